#pragma once

#include "services/Kalenderspeicher.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An iCalendar file (RFC 5545) as the calendar mirror keeps it: the calendar's own properties
// and its components as read, byte for byte, and the events it writes itself. Reading unfolds,
// unescapes and reads parameters and UTC, floating and TZID times; writing folds at 75 octets
// without splitting a UTF-8 sequence and escapes every text value.
namespace ICalendar {

struct Teil {
    // The component's bytes as read; empty for an event written here.
    QByteArray roh;
    std::optional<Kalenderereignis> ereignis;
    // Written anew from `ereignis` (the mirror's own events).
    bool eigen = false;
};

struct Datei {
    // The calendar's property lines as read (unfolded), e.g. "X-WR-CALNAME:…"; empty: our own.
    QList<QByteArray> kopf;
    QString name;
    QList<Teil> teile;
};

// A new calendar of that name and colour.
Datei neu(const QString& name, const QString& farbe);
// None when the bytes are no calendar.
std::optional<Datei> lesen(const QByteArray& daten);
QByteArray schreiben(const Datei& datei, const QDateTime& stempel);

// A text as a file holds it: every line break (CR LF, CR, LF, U+0085, U+2028, U+2029) one
// LF, other control characters (C0 but the tab, DEL, C1) dropped.
QString textNormal(const QString& text);
// The normal form with RFC 5545's escapes: backslash, semicolon, comma and "\n".
QString textEscapen(const QString& text);
QString textLesen(const QString& wert);
// One content line, folded, ending in CRLF.
QByteArray zeile(const QByteArray& inhalt);

}  // namespace ICalendar
