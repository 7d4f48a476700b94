#pragma once

#include "model/KalenderAnsicht.h"
#include "model/Termin.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QTimeZone>
#include <QUuid>

#include <optional>
#include <utility>

// The date arithmetic of the appointments calendar in one time zone fixed when it is made: ISO
// weeks from Monday, the periods of the three views, their headings, minutes of the day and the
// 15-minute grid of moving and resizing. A time of day is always built from the date and the
// clock reading in the zone, so on the days the clocks change a block dropped at 10:00 lands at
// 10:00: a clock time the change skips moves forward by the gap, a repeated one takes its first
// occurrence. Durations are elapsed time.
class Kalenderrechnung {
public:
    enum class Kante { oben, unten };
    static constexpr int schrittMinuten = 15;
    static constexpr int stundenImRaster = 24;

    explicit Kalenderrechnung(QTimeZone zeitzone = QTimeZone::systemTimeZone());

    const QTimeZone& zeitzone() const { return m_zone; }

    QDateTime tagesbeginn(const QDateTime& datum) const;
    QDateTime plusTage(const QDateTime& datum, int n) const;
    // The clock time n minutes after midnight of the date's day (n may pass midnight).
    QDateTime plusMinuten(const QDateTime& datum, int n) const;
    // Monday 00:00 of the date's ISO week.
    QDateTime wochenbeginn(const QDateTime& datum) const;
    // The period shown: von belongs to it, bis does not.
    std::pair<QDateTime, QDateTime> zeitraum(KalenderAnsicht ansicht, const QDateTime& anker) const;
    // The anchor moved by n days, weeks or months, keeping its clock time.
    QDateTime blaettern(KalenderAnsicht ansicht, const QDateTime& anker, int n) const;
    QList<QDateTime> tage(const QDateTime& von, const QDateTime& bis) const;
    QString titel(KalenderAnsicht ansicht, const QDateTime& anker) const;
    int minutenSeitMitternacht(const QDateTime& datum) const;
    // Steps of 15, from 0 to 1425 (23:45).
    static int gerasterteMinuten(double minuten);
    QDateTime verschobenerBeginn(const Termin& termin, const QDateTime& tag, double versatz) const;
    // The new (beginn, ende) of dragging an edge; none for an appointment without a later end.
    std::optional<std::pair<QDateTime, QDateTime>> groesseGeaendert(const Termin& termin, Kante kante,
                                                                    double versatz) const;
    QDateTime amTag(const Termin& termin, const QDateTime& tag) const;

    // The moment the clock in the zone shows `uhrzeit` on `datum`.
    QDateTime ortszeit(QDate datum, QTime uhrzeit) const;

private:
    QDate tag(const QDateTime& datum) const { return datum.toTimeZone(m_zone).date(); }
    QTimeZone m_zone;
};

// The start of the next full hour: the hour's start plus one elapsed hour.
QDateTime naechsteVolleStunde(const QDateTime& datum);

// The horizontal place of an appointment in its day column, as fractions of the width.
struct Rasterplatz {
    double links = 0;
    double breite = 1;
    static Rasterplatz voll() { return {}; }
    friend bool operator==(const Rasterplatz&, const Rasterplatz&) = default;
};

// Side-by-side columns for the overlapping appointments of one day column.
namespace Tagesraster {
QHash<QUuid, Rasterplatz> plaetze(const QList<Termin>& termine);
}
