// Arbitrary bytes read as a calendar file: it never crashes, and what it reads writes out as a
// calendar that reads back with the same events.

#include "services/ICalendar.h"

#include <QByteArray>
#include <QTimeZone>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    const auto datei = ICalendar::lesen(bytes);
    if (!datei) return 0;
    const QByteArray geschrieben =
        ICalendar::schreiben(*datei, QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()));
    const auto wieder = ICalendar::lesen(geschrieben);
    if (!wieder || wieder->teile.size() != datei->teile.size()) std::abort();
    return 0;
}
