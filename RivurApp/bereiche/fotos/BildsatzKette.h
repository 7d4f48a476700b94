#pragma once

#include "kern/Aufgaben.h"
#include "model/BildAktion.h"
#include "model/BildUebersicht.h"
#include "model/Objekt.h"

#include <QObject>
#include <QUuid>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class ObjekteDaten;

// The save pipeline of one listing's image set: each action changes the shown set at once and
// is saved behind every action queued before it, strictly one at a time. An answer replaces
// the shown set only when nothing is queued after it. A failed save shows the last confirmed
// set (the opening set, the latest answer, or a set taken over from outside) with the local
// changes of the actions still queued applied in order, so a refused change never comes back.
// The chain is held by shared pointers: a screen that closes leaves the queued saves running,
// and every successful one still reaches `gespeichert`. Main thread only.
class BildsatzKette : public QObject, public std::enable_shared_from_this<BildsatzKette> {
    Q_OBJECT
public:
    using Lokal = std::function<void(BildUebersicht&)>;
    using Gespeichert = std::function<void(const Objekt&)>;
    // The tile ids on screen while a drag runs; none otherwise.
    using Ordnung = std::function<std::optional<QStringList>()>;

    // The saves run in `bereich`, which outlives the screen (the state's scope).
    static std::shared_ptr<BildsatzKette> neu(ObjekteDaten& objekte, QUuid objekt, BildUebersicht start,
                                              Gespeichert gespeichert, AufgabenBereich& bereich);

    const BildUebersicht& stand() const { return m_stand; }
    const BildUebersicht& bestaetigt() const { return m_bestaetigt; }
    QUuid objekt() const { return m_objekt; }
    // Saves queued or running.
    int laeuft() const { return int(m_offen.size()); }

    // Applies `lokal` to the shown set at once (hidden entries no longer in the order leave
    // `versteckt`) and queues the save of `aktion`.
    void anwenden(BildAktion aktion, Lokal lokal);
    // A set from outside (an answer, the upload queue): confirmed and shown, in the tile order
    // on screen while a drag runs.
    void uebernehmen(const BildUebersicht& satz);
    // A change on screen only (a drag's live moves); saved later by an action.
    void setzeStand(BildUebersicht satz);
    void setzeOrdnung(Ordnung ordnung) { m_ordnung = std::move(ordnung); }
    // The same for the floor-plan tiles: a set taken while a plan is dragged keeps their order.
    void setzeGrundrissOrdnung(Ordnung ordnung) { m_grundrissOrdnung = std::move(ordnung); }
    // Runs `f` once every save queued so far has ended (at once when none is queued).
    void nachAllem(std::function<void()> f);

signals:
    void standGeaendert();
    void laeuftGeaendert();
    // A save failed; the shown set is back to the confirmed one.
    void gescheitert(const RivurFehler& fehler);

private:
    struct Offen {
        quint64 nummer;
        BildAktion aktion;
        Lokal lokal;
    };

    BildsatzKette(ObjekteDaten& objekte, QUuid objekt, BildUebersicht start, Gespeichert gespeichert,
                  AufgabenBereich& bereich);
    static void bereinigen(BildUebersicht& satz);
    void zeigen(BildUebersicht satz);
    void weiter();
    QCoro::Task<void> speichern(Abbruch abbruch);
    void beendet(quint64 nummer);

    ObjekteDaten& m_objekte;
    QUuid m_objekt;
    Gespeichert m_gespeichert;
    AufgabenBereich& m_aufgaben;
    BildUebersicht m_stand;
    BildUebersicht m_bestaetigt;
    std::deque<Offen> m_offen;
    quint64 m_naechste = 1;
    bool m_sendet = false;
    Ordnung m_ordnung;
    Ordnung m_grundrissOrdnung;
    std::vector<std::pair<quint64, std::function<void()>>> m_danach;
};
