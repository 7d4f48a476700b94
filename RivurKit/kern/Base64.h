#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Base64 {

// Standard Base64 (RFC 4648) read strictly: the length a multiple of 4, only the alphabet, "="
// only as the last one or two characters. Anything else (a line break, missing padding) is
// nothing; Qt's own decoder would accept a text without its padding.
std::optional<QByteArray> streng(const QString& text);

}  // namespace Base64
