#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Between a stored colour text "#rrggbb" and an sRGB colour. Spaces and tabs around the text
// are allowed, line breaks are not; anything but a hash sign and six hex digits is nothing.
std::optional<QColor> farbeAusHex(const QString& text);
// "#rrggbb" in lower case; each component clamped to 0…1 and rounded half away from zero.
QString hexAusFarbe(const QColor& farbe);
