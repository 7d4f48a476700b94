#pragma once

#include "kern/Strom.h"

#include <QUuid>

#include <map>
#include <mutex>

class QObject;

// Watches the system's network path. `offline` and `sparsam` may be read from any thread;
// listeners get every later change of `offline` as a stream whose buffer keeps only the
// newest value. Until the first path update, and when no platform backend can be loaded, the
// watcher reports online.
class Netzwaechter {
public:
    // One path update of the platform.
    struct Pfad {
        enum class Status { erfuellt, unerfuellt, wartet };  // wartet: a connection still has to be set up
        Status status = Status::erfuellt;
        bool teuer = false;           // metered
        bool eingeschraenkt = false;  // low-data mode
    };

    Netzwaechter() = default;
    ~Netzwaechter();
    Netzwaechter(const Netzwaechter&) = delete;
    Netzwaechter& operator=(const Netzwaechter&) = delete;

    // The shared watcher, following the platform's network information (reachability
    // "disconnected" is offline, a metered connection sparsam). Made on first use, on the main thread.
    static Netzwaechter& geteilt();

    bool offline() const;
    bool sparsam() const;
    // Each later change of `offline` as its new value; does not begin with the current value.
    // Consume it on the main thread.
    Strom<bool> aenderungen();

    // Takes one path update (the platform source calls it; tests call it directly).
    void pfadAktualisieren(const Pfad& pfad);

    int horcherAnzahl() const;

    // Feeds this watcher from the platform's network information; false when no backend loads.
    bool plattformVerbinden();

private:
    struct Horcher {
        Strom<bool>::Sender sender;
        Abbruch::Waechter ende;
    };
    struct Stand {
        bool offline = false;
        bool sparsam = false;
        std::map<QUuid, std::shared_ptr<Horcher>> horcher;
    };
    mutable std::mutex m_sperre;
    Stand m_stand;
    std::shared_ptr<Netzwaechter*> m_selbst = std::make_shared<Netzwaechter*>(this);
    QObject* m_quelle = nullptr;
};
