/*
 * Keeps one sorted list of appointments in step with the data source. Loads and changes both build
 * a new list and pass it to `setzeTermine`, which notifies when it differs. Because coroutines can
 * resume after a reset or a newer load, `laden` takes a load number and the generation before
 * waiting and compares both afterwards; `anlegen` and `verschieben` compare the generation.
 * Changes finish by having the listings model read its upcoming appointments again.
 */
#include "zustand/TermineModell.h"

#include "kern/Versuch.h"
#include "zustand/ObjekteModell.h"
#include "kern/WennAnders.h"

#include <algorithm>

TermineModell::TermineModell(TermineDaten& daten, ObjekteModell& objekte, Kalenderrechnung rechnung, QDateTime anker,
                             QObject* eltern)
    : QObject(eltern), m_daten(daten), m_objekte(objekte), m_rechnung(std::move(rechnung)), m_anker(std::move(anker)) {}

void TermineModell::setzeTermine(QList<Termin> wert) {
    // Does not sort: callers pass a list already in order of start, as `laden` and `uebernehmen`
    // do by sorting first and `loeschen` by removing alone.
    setzeWennAnders(m_termine, std::move(wert), this, &TermineModell::termineGeaendert);
}

void TermineModell::setzeLadeStand(Ladestand wert) {
    setzeWennAnders(m_ladeStand, std::move(wert), this, &TermineModell::ladeStandGeaendert);
}

void TermineModell::setzeAnsicht(KalenderAnsicht wert) {
    setzeWennAnders(m_ansicht, wert, this, &TermineModell::ansichtGeaendert);
}

void TermineModell::setzeAnker(QDateTime wert) {
    setzeWennAnders(m_anker, std::move(wert), this, &TermineModell::ankerGeaendert);
}

std::pair<QDateTime, QDateTime> TermineModell::zeitraum() const {
    // The day view loads its whole week, so moving between days of one week keeps the same window.
    const KalenderAnsicht a = m_ansicht == KalenderAnsicht::tag ? KalenderAnsicht::woche : m_ansicht;
    return m_rechnung.zeitraum(a, m_anker);
}

void TermineModell::sortieren(QList<Termin>& liste) {
    // Stable, so appointments with the same start keep their relative order from one rebuild to
    // the next.
    std::stable_sort(liste.begin(), liste.end(), [](const Termin& a, const Termin& b) { return a.beginn < b.beginn; });
}

QCoro::Task<void> TermineModell::laden(Abbruch abbruch) {
    const auto [von, bis] = zeitraum();
    const std::pair<qint64, qint64> fenster{von.toMSecsSinceEpoch(), bis.toMSecsSinceEpoch()};
    const quint64 ladung = ++m_ladungen;
    // Numbers are kept per window: if load 1 asks for week A, load 2 for week B and load 3 for
    // week A again, the answers of 2 and 3 apply and that of 1 is dropped.
    m_neuesteLadung.insert(fenster, ladung);
    const quint64 generation = m_generation;
    // With appointments on show, a reload leaves the load state as it is until the answer comes.
    if (m_termine.isEmpty()) setzeLadeStand(Ladestand::laedt());
    // The generation covers resets, the number a newer load of the same window. `m_ladungen` runs
    // on across resets, so a number is not given out twice.
    auto gilt = [&] { return generation == m_generation && m_neuesteLadung.value(fenster) == ladung; };
    std::optional<Versuch<QList<Termin>>> antwort;
    try {
        antwort = co_await versucht(m_daten.termine(von, bis, abbruch));
    } catch (const Abgebrochen&) {
        // Not a task's failure: a load given up while the list was empty shows no spinner any more.
        if (gilt() && m_ladeStand.istLaedt()) setzeLadeStand(Ladestand::nochNicht());
        throw;
    }
    if (!*antwort) {
        // A failure changes the load state alone; the appointments already loaded stay.
        if (gilt()) setzeLadeStand(Ladestand::fehler(antwort->fehler()));
        co_return;
    }
    if (!gilt()) co_return;
    QList<Termin> neu;
    neu.reserve(m_termine.size() + antwort->wert().size());
    // The window is half open: an appointment starting exactly at `bis` belongs to the next window
    // and is kept. The list is read after the wait, so changes made meanwhile outside the window
    // survive.
    for (const Termin& t : std::as_const(m_termine))
        if (t.beginn < von || t.beginn >= bis) neu.append(t);
    neu.append(antwort->wert());
    sortieren(neu);
    setzeTermine(std::move(neu));
    setzeLadeStand(Ladestand::fertig());
}

void TermineModell::uebernehmen(const Termin& termin) {
    QList<Termin> neu;
    neu.reserve(m_termine.size() + 1);
    for (const Termin& t : std::as_const(m_termine))
        if (t.id != termin.id) neu.append(t);
    // Appended before the stable sort, so it lands behind others with the same start.
    neu.append(termin);
    sortieren(neu);
    setzeTermine(std::move(neu));
}

std::optional<Termin> TermineModell::termin(const QUuid& id) const {
    for (const Termin& t : m_termine)
        if (t.id == id) return t;
    return std::nullopt;
}

QList<Termin> TermineModell::termineAm(const QDateTime& tag) const {
    // Both sides are converted to the calendar's zone before the dates are compared: 23:30 UTC on
    // 1 June counts as 2 June in a zone two hours ahead.
    const QDate d = tag.toTimeZone(m_rechnung.zeitzone()).date();
    QList<Termin> am;
    for (const Termin& t : m_termine)
        if (t.beginn.toTimeZone(m_rechnung.zeitzone()).date() == d) am.append(t);
    return am;
}

QCoro::Task<Termin> TermineModell::anlegen(TerminEingabe eingabe, Abbruch abbruch) {
    const quint64 generation = m_generation;
    Termin gespeichert = co_await m_daten.terminAnlegen(std::move(eingabe), abbruch);
    // After a reset the saved appointment is still returned to the caller but stays out of the
    // emptied list.
    if (generation == m_generation) uebernehmen(gespeichert);
    co_await m_objekte.termineLaden(abbruch);
    co_return gespeichert;
}

QCoro::Task<void> TermineModell::verschieben(Termin termin, TerminVerschiebung verschiebung, Abbruch abbruch) {
    // A move to the same times ends here, without a request or a notification.
    if (verschiebung.beginn() == termin.beginn && verschiebung.ende() == termin.ende) co_return;
    const quint64 generation = m_generation;
    // The change goes into a copy; `termin` keeps the old times for putting back.
    Termin kopie = termin;
    kopie.beginn = verschiebung.beginn();
    kopie.ende = verschiebung.ende();
    uebernehmen(kopie);
    Termin gespeichert;
    try {
        gespeichert = co_await m_daten.terminVerschieben(termin.id, verschiebung, abbruch);
    } catch (...) {
        // Not a task's failure: any end of the move, a cancellation too, puts the appointment back.
        if (generation == m_generation) uebernehmen(termin);
        throw;
    }
    // The stored version replaces the provisional copy, so whatever the data source set
    // differently shows.
    if (generation == m_generation) uebernehmen(gespeichert);
    co_await m_objekte.termineLaden(abbruch);
}

QCoro::Task<void> TermineModell::loeschen(QUuid id, Abbruch abbruch) {
    // Removal waits for the data source: if this throws, the list is untouched and the upcoming
    // appointments are not read again.
    co_await m_daten.terminLoeschen(id, abbruch);
    QList<Termin> neu = m_termine;
    neu.removeIf([&](const Termin& t) { return t.id == id; });
    setzeTermine(std::move(neu));
    co_await m_objekte.termineLaden(abbruch);
}

QCoro::Task<void> TermineModell::geaendert(Termin gespeichert, Abbruch abbruch) {
    uebernehmen(gespeichert);
    co_await m_objekte.termineLaden(abbruch);
}

void TermineModell::zuruecksetzen() {
    // Raised before the setters notify, so loads still waiting already count as outdated when
    // listeners react.
    ++m_generation;
    m_neuesteLadung.clear();
    setzeTermine({});
    setzeLadeStand(Ladestand::nochNicht());
}
