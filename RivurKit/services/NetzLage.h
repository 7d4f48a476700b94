#pragma once

#include "kern/Strom.h"

#include <QDateTime>
#include <QObject>

#include <optional>

// Network and offline state as the application sees it, built once by the start-up code (live:
// the platform's network watcher and the backend's offline status; demo: always online). Two
// halves: the platform's path (`netzOffline`, `sparsam` and its changes) and the state behind
// the offline banner (`offline` as taken over from the path, and the age of the newest stored
// answer on screen). Main thread only; `geaendert` follows every change of the banner's state.
class NetzLage : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The platform's network path.
    virtual bool netzOffline() const = 0;
    virtual bool sparsam() const = 0;
    // Each later change of `netzOffline` as its new value, not beginning with the current one.
    virtual Strom<bool> netzAenderungen() = 0;

    // The banner's state.
    virtual bool offline() const = 0;
    virtual void setzeOffline(bool offline) = 0;
    // The time of the newest stored answer shown since the last server contact.
    virtual std::optional<QDateTime> stand() const = 0;
    bool hinweisZeigen() const { return offline() || stand().has_value(); }

signals:
    void geaendert();
};
