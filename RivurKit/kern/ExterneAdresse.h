#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <limits>
#include <optional>

// Typed web addresses made canonical: http and https only, parsed like a browser does for
// these schemes, with IPv4 addresses treated as host names, IPv6 literals refused and
// non-ASCII host labels only lowercased before Punycode. Pure functions.
namespace ExterneAdresse {

// What an agent typed, as one canonical address; "https://" is assumed when no scheme is
// given. Nothing when it is not a usable web address.
std::optional<QString> normalisiert(const std::optional<QString>& text);
// An absolute http or https address rebuilt in canonical form; nothing when it is none.
std::optional<QString> kanonisch(const QString& text);
// The canonical host: percent escapes decoded, labels lowercased, non-ASCII labels as
// "xn--" and Punycode; nothing for an empty or forbidden host, and for a label over 63 or a
// host over 253 characters (counted after decoding, before Punycode; a final "." not counted).
std::optional<QString> rechnername(const QString& host);
// The Punycode of one label without prefix; nothing on overflow.
std::optional<QString> punycode(const QString& label);
// The path with dot segments resolved and each segment encoded; always starts with "/".
QString pfad(const QString& pfad);

// Percent encoders over the UTF-8 bytes: controls, bytes from 0x7F on and each set's
// characters become "%XX"; "%" itself is never encoded.
QString nutzerKodiert(const QString& text);
QString segmentKodiert(const QString& text);
QString abfrageKodiert(const QString& text);
QString fragmentKodiert(const QString& text);

}  // namespace ExterneAdresse

// No limit on the number of splits of pfadTeile.
inline constexpr qsizetype keineGrenze = std::numeric_limits<qsizetype>::max();

// Cuts a path at every "/" and "\". After `hoechstensTeilungen` splits the rest forms the
// last part. With empty parts kept, "" gives one empty part and "/a" gives "" and "a"; with
// empty parts dropped, "" gives none (and dropped parts count as no split).
QStringList pfadTeile(QStringView text, qsizetype hoechstensTeilungen, bool leereWeglassen);
