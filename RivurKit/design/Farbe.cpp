/*
 * Turns an adaptive colour's two stored values into a concrete QColor for a given or the current
 * appearance, and looks up topic colours.
 */
#include "design/Farbe.h"

#include <QHash>

QColor Farbe::fuer(bool dunkelWert) const {
    // fromRgb ignores the top byte, so 0xA87412 is not read as transparent; the alpha comes from
    // the next step.
    QColor c = QColor::fromRgb(dunkelWert ? dunkel : hell);
    c.setAlphaF(static_cast<float>(dunkelWert ? alphaDunkel : alphaHell));
    return c;
}

QColor Farbe::jetzt() const { return fuer(Darstellung::aktuell().erscheinung()); }

QColor Farbe::mit(double deckkraft) const {
    QColor c = jetzt();
    // Scales the colour's own alpha: linie at 0.08 with 0.5 gives about 0.04.
    c.setAlphaF(static_cast<float>(c.alphaF() * deckkraft));
    return c;
}

Farbe RivurFarbe::bereich(const std::optional<QString>& schluessel) {
    if (!schluessel) return neutral;
    static const QHash<QString, Farbe> tabelle{
        {QStringLiteral("recht"), {0xA87412, 0xE0B050}},     {QStringLiteral("objekte"), {0x2E7D52, 0x5CC48A}},
        {QStringLiteral("bedienung"), {0x2F74A8, 0x6FB2E6}}, {QStringLiteral("kontakte"), {0x6E52B0, 0xA98BEB}},
        {QStringLiteral("termine"), {0xB0435F, 0xEC7E9C}},   {QStringLiteral("netzwerk"), {0x1E7F8C, 0x55C2CF}},
    };
    return tabelle.value(*schluessel, neutral);
}

QColor RivurFarbe::cgFarbe(quint32 hex, double alpha) {
    QColor c((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}
