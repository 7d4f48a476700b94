/*
 * Reading trims blanks, checks the shape and gathers the digits into one 24-bit number; writing
 * converts to RGB and formats each component on its own, dropping alpha.
 */
#include "design/HexFarbe.h"

#include <algorithm>
#include <cmath>

namespace {
bool leer(QChar c) { return c == u' ' || c == u'\t'; }

int hexZiffer(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}
}  // namespace

std::optional<QColor> farbeAusHex(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && leer(text[anfang])) ++anfang;
    while (ende > anfang && leer(text[ende - 1])) --ende;
    // The length test comes first, so an empty or blank text is rejected before a character is
    // read.
    if (ende - anfang != 7 || text[anfang] != u'#') return std::nullopt;
    quint32 v = 0;
    for (qsizetype i = anfang + 1; i < ende; ++i) {
        const int z = hexZiffer(text[i]);
        if (z < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "#1a2b3c" gives 0x1a2b3c, so red is
        // 0x1a, or 26.
        v = (v << 4) | quint32(z);
    }
    return QColor::fromRgbF(float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f,
                            1.0f);
}

QString hexAusFarbe(const QColor& farbe) {
    const QColor s = farbe.toRgb();
    const auto teil = [](float x) {
        // The negated test also turns NaN into 0 before it can reach lround.
        if (!(x > 0)) return 0;
        return int(std::lround(double(std::min(x, 1.0f)) * 255.0));
    };
    return QStringLiteral("#%1%2%3")
        .arg(teil(s.redF()), 2, 16, QLatin1Char('0'))
        .arg(teil(s.greenF()), 2, 16, QLatin1Char('0'))
        .arg(teil(s.blueF()), 2, 16, QLatin1Char('0'));
}
