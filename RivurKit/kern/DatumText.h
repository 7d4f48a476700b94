#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Dates as German text through ICU's de_DE data, whatever the user's locale: the fields of a
// skeleton ("EEEEdMMMM", "dMMM", "MMMMy") in the order and punctuation the locale gives them.
// The moment is shown as the clock in `zone` reads it.
namespace DatumText {
QString deutsch(const QDateTime& moment, const QTimeZone& zone, QStringView skelett);
// The abbreviated weekday as a date names it ("Mo.", "Di.", …), not the standalone form
// without the period that a skeleton of the weekday alone gives.
QString wochentagKurz(const QDateTime& moment, const QTimeZone& zone);
// Hours and minutes, two digits each, 24-hour clock ("14:00").
QString uhrzeit(const QDateTime& moment, const QTimeZone& zone);
}  // namespace DatumText
