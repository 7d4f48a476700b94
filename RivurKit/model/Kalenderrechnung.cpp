/*
 * Turns moments into calendar days and clock minutes of one zone, computes there, and turns the
 * result back into moments. Days are stepped as dates and begun with startOfDay, while times of
 * day pass through plusMinuten into ortszeit, which settles clock changes. Dragging works on
 * minutes since midnight, which plusMinuten carries over into neighbouring days. Separately,
 * Tagesraster sorts a day's appointments, splits them into overlapping groups and shares the width
 * among each group's columns.
 */
#include "model/Kalenderrechnung.h"

#include "kern/DatumText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 tagSekunden = 86400;

// Halves away from zero.
qint64 runden(double x) { return qint64(std::round(x)); }

// Division rounded down for a positive b, where plain division would round towards zero. In
// plusMinuten, -30 minutes gives day -1 and rest 1410, so 23:30 of the day before.
qint64 abrunden(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// An invalid zone is replaced by UTC, so the conversions below have a zone to work in.
Kalenderrechnung::Kalenderrechnung(QTimeZone zeitzone) : m_zone(std::move(zeitzone)) {
    if (!m_zone.isValid()) m_zone = QTimeZone::utc();
}

QDateTime Kalenderrechnung::ortszeit(QDate datum, QTime uhrzeit) const {
    // The clock reading taken as UTC; the zone's offsets half a day before and after it cover
    // the one change a day may hold.
    const QDateTime wand(datum, uhrzeit, QTimeZone::utc());
    const qint64 w = wand.toSecsSinceEpoch();
    const int vorher = m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(w - tagSekunden / 2, QTimeZone::utc()));
    const int nachher = m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(w + tagSekunden / 2, QTimeZone::utc()));
    std::optional<qint64> erste;
    for (int versatz : {vorher, nachher}) {
        // In Berlin, 02:30 on the autumn change day fits both offsets: +2 h gives 00:30 UTC and +1
        // h gives 01:30 UTC, and the smaller one is the first occurrence. In spring neither
        // candidate reads 02:30, so the offset before the gap gives 01:30 UTC, shown as 03:30.
        const qint64 kandidat = w - versatz;
        const QDateTime k = QDateTime::fromSecsSinceEpoch(kandidat, m_zone);
        if (k.date() == datum && k.time() == uhrzeit && (!erste || kandidat < *erste)) erste = kandidat;
    }
    // A clock time the change skips: the offset before the gap moves it forward by the gap.
    const qint64 s = erste ? *erste : w - vorher;
    QDateTime ergebnis = QDateTime::fromSecsSinceEpoch(s, m_zone);
    return ergebnis.addMSecs(uhrzeit.msec());
}

QDateTime Kalenderrechnung::tagesbeginn(const QDateTime& datum) const { return tag(datum).startOfDay(m_zone); }

QDateTime Kalenderrechnung::plusTage(const QDateTime& datum, int n) const {
    return tag(datum).addDays(n).startOfDay(m_zone);
}

// Only the day of `datum` counts, its time of day is dropped. 1500 minutes split into one day and
// 60 minutes, so 01:00 on the following day.
QDateTime Kalenderrechnung::plusMinuten(const QDateTime& datum, int n) const {
    const qint64 tage = abrunden(n, 1440);
    const int rest = int(n - tage * 1440);
    return ortszeit(tag(datum).addDays(tage), QTime(rest / 60, rest % 60));
}

QDateTime Kalenderrechnung::wochenbeginn(const QDateTime& datum) const {
    const QDate d = tag(datum);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday goes back six days.
    return d.addDays(1 - d.dayOfWeek()).startOfDay(m_zone);
}

std::pair<QDateTime, QDateTime> Kalenderrechnung::zeitraum(KalenderAnsicht ansicht, const QDateTime& anker) const {
    switch (ansicht) {
    case KalenderAnsicht::tag: return {tagesbeginn(anker), plusTage(anker, 1)};
    case KalenderAnsicht::woche: {
        const QDateTime von = wochenbeginn(anker);
        return {von, plusTage(von, 7)};
    }
    case KalenderAnsicht::monat: {
        const QDate d = tag(anker);
        const QDateTime von = wochenbeginn(QDate(d.year(), d.month(), 1).startOfDay(m_zone));
        // Six full weeks whatever the month: with the first on a Sunday, six days precede it, and
        // 6 + 31 = 37 days no longer fit into five weeks.
        return {von, plusTage(von, 42)};
    }
    }
    return {anker, anker};
}

QDateTime Kalenderrechnung::blaettern(KalenderAnsicht ansicht, const QDateTime& anker, int n) const {
    const QDateTime lokal = anker.toTimeZone(m_zone);
    QDate d = lokal.date();
    switch (ansicht) {
    case KalenderAnsicht::tag: d = d.addDays(n); break;
    case KalenderAnsicht::woche: d = d.addDays(qint64(n) * 7); break;
    // addMonths shortens to the last day of the target month: 31 January plus one month is the end
    // of February, and paging back from there does not return to the 31st.
    case KalenderAnsicht::monat: d = d.addMonths(n); break;
    }
    if (!d.isValid()) return anker;
    return ortszeit(d, lokal.time());
}

QList<QDateTime> Kalenderrechnung::tage(const QDateTime& von, const QDateTime& bis) const {
    QList<QDateTime> liste;
    // Steps by calendar day, not by 24 hours, so days of 23 or 25 hours appear once. `bis` is
    // exclusive: at midnight its own day is left out, later in the day it is included.
    for (QDateTime t = tagesbeginn(von); t < bis; t = plusTage(t, 1)) liste.append(t);
    return liste;
}

QString Kalenderrechnung::titel(KalenderAnsicht ansicht, const QDateTime& anker) const {
    switch (ansicht) {
    case KalenderAnsicht::tag: return DatumText::deutsch(anker, m_zone, u"EEEEdMMMM");
    case KalenderAnsicht::woche: {
        const QDateTime start = wochenbeginn(anker);
        const QDateTime ende = plusTage(start, 6);
        const QString kw = QStringLiteral("KW %1 · ").arg(tag(anker).weekNumber());
        // Within one month only the end carries the month name; a week across two months names
        // both in short form.
        if (tag(start).month() == tag(ende).month())
            return kw + QString::number(tag(start).day()) + QStringLiteral(".–") +
                   DatumText::deutsch(ende, m_zone, u"dMMMM");
        return kw + DatumText::deutsch(start, m_zone, u"dMMM") + QStringLiteral(" – ") +
               DatumText::deutsch(ende, m_zone, u"dMMM");
    }
    case KalenderAnsicht::monat: return DatumText::deutsch(anker, m_zone, u"MMMMy");
    }
    return {};
}

// The clock reading, not the time elapsed: 10:00 is 600 even on a day that lost an hour. Seconds
// are dropped.
int Kalenderrechnung::minutenSeitMitternacht(const QDateTime& datum) const {
    const QTime t = datum.toTimeZone(m_zone).time();
    return t.hour() * 60 + t.minute();
}

int Kalenderrechnung::gerasterteMinuten(double minuten) {
    if (!std::isfinite(minuten)) return 0;
    const qint64 m = runden(minuten / schrittMinuten) * schrittMinuten;
    // 67 minutes snap to 60 and 68 to 75. The upper limit keeps a drop at the bottom edge on the
    // same day, since 1440 would already be the next midnight.
    return int(std::clamp<qint64>(m, 0, 1425));
}

QDateTime Kalenderrechnung::verschobenerBeginn(const Termin& termin, const QDateTime& tag, double versatz) const {
    // The resulting time is snapped, not the shift: 09:10 moved by 20 minutes is 570 and lands at
    // 09:30. Resizing below snaps the shift instead, so there 09:10 moved by 20 becomes 09:25.
    const int m = gerasterteMinuten(minutenSeitMitternacht(termin.beginn) + versatz);
    return plusMinuten(tag, m);
}

std::optional<std::pair<QDateTime, QDateTime>> Kalenderrechnung::groesseGeaendert(const Termin& termin, Kante kante,
                                                                                  double versatz) const {
    if (!termin.ende || *termin.ende <= termin.beginn || !std::isfinite(versatz)) return std::nullopt;
    const qint64 d = runden(versatz / schrittMinuten) * schrittMinuten;
    const qint64 s = minutenSeitMitternacht(termin.beginn);
    // The end as the clock reads it, counted from the start's day, so that an appointment across
    // a change of the clocks keeps its end where the clock shows it.
    const qint64 e = minutenSeitMitternacht(*termin.ende) + tag(termin.beginn).daysTo(tag(*termin.ende)) * 1440;
    // The lower edge stays at least one step after the start. With 22:00 to 01:00, s is 1320 and e
    // is 1500, so dragging far up stops at 1335, which is 22:15.
    if (kante == Kante::unten)
        return std::pair{termin.beginn, plusMinuten(termin.beginn, int(std::max(e + d, s + schrittMinuten)))};
    // The upper edge is first held at midnight of the start's day, then capped one step before the
    // end.
    return std::pair{plusMinuten(termin.beginn, int(std::min(e - schrittMinuten, std::max<qint64>(0, s + d)))),
                     *termin.ende};
}

QDateTime Kalenderrechnung::amTag(const Termin& termin, const QDateTime& ziel) const {
    return plusMinuten(ziel, minutenSeitMitternacht(termin.beginn));
}

// Works in the device's time zone, not in a Kalenderrechnung's. An exact hour also moves on: 10:00
// gives 11:00.
QDateTime naechsteVolleStunde(const QDateTime& datum) {
    const QDateTime lokal = datum.toLocalTime();
    const QDateTime stunde =
        lokal.addSecs(-(lokal.time().minute() * 60 + lokal.time().second())).addMSecs(-lokal.time().msec());
    return stunde.addSecs(3600);
}

namespace Tagesraster {

// The result is keyed by appointment id. The lists hold pointers into `termine`, which stays
// unchanged during the call. At equal starts the longer appointment comes first and so takes the
// column further left.
QHash<QUuid, Rasterplatz> plaetze(const QList<Termin>& termine) {
    QList<const Termin*> sortiert;
    sortiert.reserve(termine.size());
    for (const Termin& t : termine) sortiert.append(&t);
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const Termin* a, const Termin* b) {
        if (a->beginn != b->beginn) return a->beginn < b->beginn;
        return a->wirksamesEnde() > b->wirksamesEnde();
    });
    QHash<QUuid, Rasterplatz> ergebnis;
    QList<const Termin*> gruppe;
    QDateTime gruppenEnde;
    // Places one group: each column remembers the end of its last appointment, and an appointment
    // takes the first column free at its start. For 9:00–11:00, 9:30–10:00 and 10:00–12:00 the
    // third reuses column 1, so two columns of width 0.5 suffice.
    auto schliessen = [&] {
        QList<QDateTime> spalten;
        QList<int> spalteVon;
        for (const Termin* t : gruppe) {
            int i = 0;
            while (i < spalten.size() && spalten[i] > t->beginn) ++i;
            if (i == spalten.size())
                spalten.append(t->wirksamesEnde());
            else
                spalten[i] = t->wirksamesEnde();
            spalteVon.append(i);
        }
        const double k = double(spalten.size());
        for (int j = 0; j < gruppe.size(); ++j) ergebnis.insert(gruppe[j]->id, {spalteVon[j] / k, 1.0 / k});
        gruppe.clear();
    };
    for (const Termin* t : sortiert) {
        // An appointment starting exactly when the group ends opens a new group, so neighbours
        // that merely touch keep the full width.
        if (!gruppe.isEmpty() && t->beginn >= gruppenEnde) schliessen();
        if (gruppe.isEmpty()) gruppenEnde = t->wirksamesEnde();
        gruppe.append(t);
        // The maximum is needed because an earlier, longer appointment can outlast the later ones.
        gruppenEnde = std::max(gruppenEnde, t->wirksamesEnde());
    }
    // The last group has no successor that would close it.
    if (!gruppe.isEmpty()) schliessen();
    return ergebnis;
}

}  // namespace Tagesraster
