#pragma once

#include "kern/Aufgaben.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Uhr;

// Live reordering of a list of tiles with text ids while one of them is dragged. The owner
// registers a drag with its three hooks; each target the drag enters moves the dragged entry
// to that target's place; the end hands the order from before the drag to `sichern` once, and
// only when the order changed. The container around the tiles is the target with the empty id.
// A drag that left every target ends on its own 1.5 s later. Main thread only.
class Zugordnung : public QObject {
    Q_OBJECT
public:
    struct Handlung {
        std::function<QStringList()> ordnung;
        // A list move: the target counts in the list before the entry is taken out.
        std::function<void(int von, int nach)> verschieben;
        std::function<void(const QStringList& vorher)> sichern;
    };

    static constexpr std::chrono::milliseconds nachVerlassen{1500};

    explicit Zugordnung(Uhr& uhr, QObject* eltern = nullptr);

    // A tile starts a drag: a registered one ends first, then this one is registered with the
    // order the hooks give now.
    void beginnen(const QString& id, Handlung handlung);
    // The drag entered a target.
    void betreten(const QString& ziel);
    // The drag left a target; without a target entered meanwhile it ends after `nachVerlassen`.
    void verlassen(const QString& ziel);
    // Ends the registered drag; a running one that changed the order calls `sichern`.
    void beenden();

    // A drop is taken only while a drag of ours is registered.
    bool nimmtAn() const { return m_gezogen.has_value(); }
    const std::optional<QString>& gezogen() const { return m_gezogen; }
    bool laeuft() const { return m_laeuft; }
    const QStringList& vorher() const { return m_vorher; }
    const QSet<QString>& flaechen() const { return m_flaechen; }

signals:
    void gezogenGeaendert();
    void laeuftGeaendert();

private:
    void setzeGezogen(std::optional<QString> id);
    void setzeLaeuft(bool laeuft);

    Uhr& m_uhr;
    std::optional<QString> m_gezogen;
    bool m_laeuft = false;
    QStringList m_vorher;
    QSet<QString> m_flaechen;
    std::optional<Handlung> m_handlung;
    AufgabenBereich m_aufgaben{this};
};
