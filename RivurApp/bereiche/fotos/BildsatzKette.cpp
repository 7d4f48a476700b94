/*
 * Shows image changes at once and saves them one after the other. Two sets carry the state:
 * m_stand is what the screen shows, m_bestaetigt what the last answer or outside set said, and
 * m_offen holds the actions between them. anwenden changes the shown set, queues the action and
 * starts the save loop if it is idle; the loop then works until the queue is empty, moving the
 * confirmed set forward or rebuilding the shown one from it.
 */
#include "bereiche/fotos/BildsatzKette.h"

#include "daten/ObjekteDaten.h"
#include "kern/Abgefangen.h"
#include "kern/WennAnders.h"

std::shared_ptr<BildsatzKette> BildsatzKette::neu(ObjekteDaten& objekte, QUuid objekt, BildUebersicht start,
                                                  Gespeichert gespeichert, AufgabenBereich& bereich) {
    // The constructor is private, out of reach of std::make_shared; a shared owner is required
    // because weiter calls shared_from_this.
    return std::shared_ptr<BildsatzKette>(
        new BildsatzKette(objekte, objekt, std::move(start), std::move(gespeichert), bereich));
}

BildsatzKette::BildsatzKette(ObjekteDaten& objekte, QUuid objekt, BildUebersicht start, Gespeichert gespeichert,
                             AufgabenBereich& bereich)
    : m_objekte(objekte),
      m_objekt(objekt),
      m_gespeichert(std::move(gespeichert)),
      m_aufgaben(bereich),
      m_stand(start),
      m_bestaetigt(std::move(start)) {}

void BildsatzKette::bereinigen(BildUebersicht& satz) {
    QStringList bleiben;
    for (const QString& p : satz.versteckt)
        if (satz.reihenfolge.contains(p)) bleiben.append(p);
    satz.versteckt = bleiben;
}

void BildsatzKette::zeigen(BildUebersicht satz) {
    setzeWennAnders(m_stand, std::move(satz), this, &BildsatzKette::standGeaendert);
}

// The local change is kept with the action because it may run again later on a different set,
// after a failure or an answer without a set. It must therefore work on whatever set it is given.
void BildsatzKette::anwenden(BildAktion aktion, Lokal lokal) {
    BildUebersicht neu = m_stand;
    lokal(neu);
    bereinigen(neu);
    m_offen.push_back({m_naechste++, std::move(aktion), std::move(lokal)});
    zeigen(std::move(neu));
    emit laeuftGeaendert();
    weiter();
}

void BildsatzKette::uebernehmen(const BildUebersicht& satz) {
    m_bestaetigt = satz;
    // Only the shown set follows the order of a running drag; the confirmed one keeps the order it
    // came with.
    const std::optional<QStringList> ordnung = m_ordnung ? m_ordnung() : std::nullopt;
    BildUebersicht gezeigt = ordnung ? satz.fotosUmsortiert(*ordnung) : satz;
    if (const std::optional<QStringList> plaene = m_grundrissOrdnung ? m_grundrissOrdnung() : std::nullopt)
        gezeigt = gezeigt.grundrisseUmsortiert(*plaene);
    zeigen(std::move(gezeigt));
}

void BildsatzKette::setzeStand(BildUebersicht satz) { zeigen(std::move(satz)); }

void BildsatzKette::nachAllem(std::function<void()> f) {
    if (m_offen.empty()) {
        f();
        return;
    }
    // Tied to the newest action's number, so actions queued later do not delay it.
    m_danach.emplace_back(m_offen.back().nummer, std::move(f));
}

void BildsatzKette::weiter() {
    // A running loop picks up new actions by itself; a second one would send two saves at once.
    if (m_sendet || m_offen.empty()) return;
    m_sendet = true;
    m_aufgaben.starten([selbst = shared_from_this()](Abbruch abbruch) -> QCoro::Task<void> {
        co_await selbst->speichern(std::move(abbruch));
    });
}

QCoro::Task<void> BildsatzKette::speichern(Abbruch abbruch) {
    // Keeps the chain alive until this save has ended, also when nothing else holds it.
    auto selbst = shared_from_this();
    // Frees the chain for the next loop on every way out. Declared after `selbst`, it is destroyed
    // first, while the chain still exists.
    struct Ende {
        BildsatzKette& k;
        ~Ende() { k.m_sendet = false; }
    } ende{*this};
    while (!m_offen.empty()) {
        // A copy, since the entry is popped below. Until the answer it stays queued and counts in
        // laeuft().
        const Offen jetzt = m_offen.front();
        std::optional<Objekt> antwort;
        std::optional<RivurFehler> fehler;
        try {
            antwort = co_await m_objekte.bilderAendern(m_objekt, jetzt.aktion, abbruch);
        } catch (...) {
            fehler = abgefangen();
        }
        m_offen.pop_front();
        if (antwort) {
            // The server's set is the confirmed one from now on; it is shown only when no
            // later action waits, whose local change it would not hold yet.
            if (antwort->bildUebersicht) {
                if (m_offen.empty())
                    uebernehmen(*antwort->bildUebersicht);
                else
                    m_bestaetigt = *antwort->bildUebersicht;
            } else {
                // An answer without a set confirms this action's own change; the shown set already
                // holds it.
                jetzt.lokal(m_bestaetigt);
                bereinigen(m_bestaetigt);
            }
            if (m_gespeichert) m_gespeichert(*antwort);
        } else {
            // If action 2 fails while 3 and 4 wait, the screen shows the confirmed set plus 3 and
            // 4.
            BildUebersicht zurueck = m_bestaetigt;
            for (const Offen& o : m_offen) {
                o.lokal(zurueck);
                bereinigen(zurueck);
            }
            zeigen(std::move(zurueck));
            emit gescheitert(*fehler);
        }
        emit laeuftGeaendert();
        beendet(jetzt.nummer);
    }
}

void BildsatzKette::beendet(quint64 nummer) {
    // Due callbacks are taken out before any runs, because one may call nachAllem and change
    // m_danach. They run after failed saves as well.
    std::vector<std::function<void()>> faellig;
    for (auto it = m_danach.begin(); it != m_danach.end();) {
        if (it->first <= nummer) {
            faellig.push_back(std::move(it->second));
            it = m_danach.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : faellig) f();
}
