/*
 * Runs a prefetch as one sequential coroutine: gate checks, a four-second wait, appointments,
 * contacts and watermark settings, then the listings one by one with their images. Each fetch goes
 * through `leise`, so a failed step is skipped while a cancellation ends the run. The appointments
 * loaded first feed `kandidaten`, which picks the listings for the loop. `m_letztes` is the state
 * shared between runs.
 */
#include "zustand/OfflineVorladen.h"

#include "kern/Versuch.h"

#include <QSet>

using namespace std::chrono_literals;

namespace {

// Runs one step whose failure does not matter; cancellation still ends the run.
template <class T>
QCoro::Task<std::optional<T>> leise(QCoro::Task<T> schritt) {
    try {
        co_return co_await std::move(schritt);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> leise(QCoro::Task<void> schritt) {
    try {
        co_await std::move(schritt);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        qCWarning(fehlerProtokoll, "Vorladen für offline: ein Schritt scheiterte: %s",
                  qPrintable(protokollText(std::current_exception())));
    }
}

}  // namespace

QList<QUuid> OfflineVorladen::kandidaten(const QList<Termin>& termine, const QList<QUuid>& liste,
                                         const QDateTime& jetzt) {
    const QDateTime ab = jetzt.addSecs(-86400), bis = jetzt.addSecs(604800);
    QList<QUuid> ids;
    QSet<QUuid> gesehen;
    auto nehmen = [&](const QUuid& id) {
        // The cap counts appointment listings first: with 25 of them, five list entries still fit.
        if (ids.size() >= hoechstensObjekte || gesehen.contains(id)) return;
        gesehen.insert(id);
        ids.append(id);
    };
    for (const Termin& t : termine)
        if (t.objektID && t.beginn > ab && t.beginn < bis) nehmen(*t.objektID);
    // `i` counts positions looked at, not ids added: if five appointment listings are also among
    // the first 20, the result holds 20 ids, not 25.
    for (qsizetype i = 0; i < liste.size() && i < ersteAusListe; ++i) nehmen(liste.at(i));
    return ids;
}

bool OfflineVorladen::weiter() const { return m_quellen.angemeldet() && !m_quellen.offline(); }

QCoro::Task<void> OfflineVorladen::ausfuehren(Abbruch abbruch) {
    const Quellen& q = m_quellen;
    if (!q.gespeichertAm) co_return;
    if (q.offline()) co_return;
    if (m_letztes && m_letztes->msecsTo(m_uhr.jetzt()) <= abstandSekunden * 1000) co_return;
    // Set before the work starts, so a second call during the wait returns above, and a run that
    // ends early uses up the interval too.
    m_letztes = m_uhr.jetzt();
    try {
        co_await m_uhr.warten(4s, abbruch);
    } catch (const Abgebrochen&) {
        // Carry on; the next step that waits ends the run when the token has fired.
    }

    QDateTime jetzt = m_uhr.jetzt();
    // Fourteen days back to sixty ahead, wider than the window `kandidaten` applies; a failed load
    // leaves the list's first entries as candidates.
    const QList<Termin> termine =
        (co_await leise(q.termine(jetzt.addSecs(-1209600), jetzt.addSecs(5184000), abbruch))).value_or(QList<Termin>{});
    if (q.kontakteLaden) co_await leise(q.kontakteLaden(abbruch));
    if (q.stempelLaden) co_await leise(q.stempelLaden(abbruch));

    jetzt = m_uhr.jetzt();
    for (const QUuid& id : kandidaten(termine, q.listenIDs(), jetzt)) {
        abbruch.pruefen();
        if (!weiter()) co_return;
        const QDateTime bekannt = q.bekannt(id).value_or(Objekt::ferneVergangenheit());
        // The outer optional means the step failed, the inner that no copy is stored; both lead to
        // a load.
        const auto gespeichert = (co_await leise(q.gespeichertAm(id, abbruch))).value_or(std::nullopt);
        // Strictly newer: a copy written at exactly the change time is fetched again. Skipping
        // also passes over the images.
        if (gespeichert && *gespeichert > bekannt) continue;
        const auto objekt = co_await leise(q.objektLaden(id, abbruch));
        if (!objekt) continue;
        // Asked per listing after its data are loaded, so saving mode drops the images alone.
        if (q.sparsam()) continue;
        const QStringList pfade = objekt->bildPfade();
        for (qsizetype i = 0; i < pfade.size() && i < bilderJeObjekt; ++i) {
            const auto adressen = (co_await leise(q.bildAdresse(pfade.at(i), abbruch))).value_or(std::nullopt);
            if (!adressen) continue;
            co_await leise(q.bildVorladen(adressen->vorschau, abbruch));
        }
    }
}
