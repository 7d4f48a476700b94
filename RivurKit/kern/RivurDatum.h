#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Dates as the backend writes and reads them.
namespace RivurDatum {
// Reads the backend's ISO 8601 shapes (blank for "T", microseconds, zone of hours only, plain
// day = midnight UTC, no zone = UTC). Nothing when the text cannot be read.
std::optional<QDateTime> lesen(const QString& text);
// ISO 8601 in UTC with "Z" and whole seconds, as request bodies carry dates.
QString iso(const QDateTime& datum);
}  // namespace RivurDatum
