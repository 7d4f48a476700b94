/*
 * Keeps the shown switch values apart from the last known stored ones and sends flips through a
 * queue. `schalten` changes the shown value, appends the flip and starts `senden` when no run is
 * active; each answer then goes through `annehmen` or `zurueck`, which bring both sets of values
 * together again. The queue and its running flag sit in a shared object, so a run can finish the
 * waiting flips after the model is destroyed.
 */
#include "bereiche/konto/KontoMitteilungenModell.h"

#include "daten/KontoEinstellungenDaten.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "konto/KontoRegeln.h"

KontoMitteilungenModell::KontoMitteilungenModell(KontoEinstellungenDaten& daten, const Katalog& katalog,
                                                 AufgabenBereich& aktionen, QObject* eltern)
    : QObject(eltern), m_daten(daten), m_katalog(katalog), m_aktionen(aktionen) {
    if (m_katalog.konto)
        for (const auto& z : m_katalog.konto->mitteilungen.zeilen)
            m_zeilen.append({z.schluessel, z.titel, z.hinweis, z.standard});
}

QString KontoMitteilungenModell::titel() const {
    if (!m_katalog.konto || m_katalog.konto->mitteilungen.titel.isEmpty())
        return KatalogKonto::standardMitteilungenTitel;
    return m_katalog.konto->mitteilungen.titel;
}

// The loaded or flipped value comes first, then the row's default, then false for a key no row
// has. Before the first load the defaults therefore show.
bool KontoMitteilungenModell::an(const QString& schluessel) const {
    if (m_werte) {
        const auto w = m_werte->find(schluessel);
        if (w != m_werte->end()) return *w;
    }
    for (const Zeile& z : m_zeilen)
        if (z.schluessel == schluessel) return z.standard;
    return false;
}

void KontoMitteilungenModell::laden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        Versuch<QHash<QString, bool>> werte = co_await versucht(m_daten.mitteilungenLaden(ab));
        if (werte) {
            annehmen(std::move(werte.wert()));
        } else {
            // A failed load still fills the values, so `geladen` turns true and the switches can
            // be used. `annehmen` reports the change before the message is set, hence the second
            // signal below.
            annehmen(KontoRegeln::mitteilungsWahl(std::nullopt, m_katalog.konto));
            m_meldung = werte.fehler().meldung();
            emit geaendert();
        }
    });
}

// The stored state has to be kept before the waiting flips are laid over it, because `zurueck`
// reads it. With {a: off, b: on} stored and a→on waiting, `m_gespeichert` keeps a off while
// `m_werte` shows a on. Of two waiting flips of one key the later wins, as `insert` replaces the
// value.
void KontoMitteilungenModell::annehmen(QHash<QString, bool> gespeichert) {
    m_gespeichert = gespeichert;
    // Flips not answered yet stay on screen.
    for (const Wechsel& w : m_versand->wartend) gespeichert.insert(w.schluessel, w.an);
    m_werte = std::move(gespeichert);
    emit geaendert();
}

// Puts the switch back only if no later flip of the same key waits. If a→on fails while a→off is
// queued, the switch stays off as the user last set it. A key without a known stored value is
// removed, so `an` falls back to the row's default.
void KontoMitteilungenModell::zurueck(const Wechsel& gescheitert, const QString& meldung) {
    bool spaeter = false;
    for (const Wechsel& w : m_versand->wartend) spaeter = spaeter || w.schluessel == gescheitert.schluessel;
    if (m_werte && !spaeter) {
        if (m_gespeichert.contains(gescheitert.schluessel))
            m_werte->insert(gescheitert.schluessel, m_gespeichert.value(gescheitert.schluessel));
        else
            m_werte->remove(gescheitert.schluessel);
    }
    m_meldung = meldung;
    ++m_fehlerZaehler;
    emit geaendert();
}

void KontoMitteilungenModell::schalten(const QString& schluessel, bool an) {
    if (m_werte) m_werte->insert(schluessel, an);
    m_meldung.reset();
    m_versand->wartend.append({schluessel, an});
    emit geaendert();
    if (!m_versand->laeuft) senden();
}

void KontoMitteilungenModell::senden() {
    // Set before the start, so that a flip made meanwhile only joins the queue and no second run
    // sends out of order.
    m_versand->laeuft = true;
    auto versand = m_versand;
    KontoEinstellungenDaten* daten = &m_daten;
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(
        this, [versand, daten](Empfaenger<KontoMitteilungenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            while (!versand->wartend.isEmpty()) {
                // A copy, since the entry is removed before its last use. It stays in the queue
                // while the request runs, so a load answered in that time still lays this flip
                // over its result.
                const Wechsel w = versand->wartend.first();
                std::optional<QHash<QString, bool>> antwort;
                std::optional<QString> meldung;
                try {
                    if (auto versuch = co_await versucht(daten->mitteilungSetzen(w.schluessel, w.an, ab)))
                        antwort = std::move(versuch.wert());
                    else
                        meldung = versuch.fehler().meldung();
                } catch (const Abgebrochen&) {
                    // Not a task's failure: the run's end, which leaves the queue to the next run.
                    versand->laeuft = false;
                    throw;
                }
                // Has to come before `annehmen` and `zurueck`: the answered flip would otherwise
                // cover the answer, or count as its own later flip and never be put back.
                versand->wartend.removeFirst();
                // Without the model there is nothing to update, but the remaining flips are still
                // sent.
                if (!selbst.lebt()) continue;
                if (antwort)
                    selbst->annehmen(std::move(*antwort));
                else
                    selbst->zurueck(w, *meldung);
            }
            // Nothing suspends between the last check of the queue and this line, so no flip can
            // be left behind without a run.
            versand->laeuft = false;
        });
}
