/*
 * Turns the valuation's numbers into German display text, with the currency code choosing both the
 * locale and, for amounts, the symbol. A non-finite value is caught before any rounding, so it
 * ends as a dash or as an unsigned zero percent.
 */
#include "bewertung/BewertungTexte.h"

#include <cmath>

namespace {

// The percent sign as German locales place it: after a no-break space.
const QString prozentZeichen = QStringLiteral("\u00A0%");

QString symbol(const QString& waehrung) {
    if (waehrung == QLatin1String("EUR")) return QStringLiteral("€");
    if (waehrung == QLatin1String("USD")) return QStringLiteral("$");
    if (waehrung == QLatin1String("GBP")) return QStringLiteral("£");
    return waehrung;
}

}  // namespace

QLocale BewertungFormat::gebiet() const {
    return waehrung == QLatin1String("CHF") ? QLocale(QLocale::German, QLocale::Switzerland)
                                            : QLocale(QLocale::German, QLocale::Germany);
}

QString BewertungFormat::zahl(double wert) const {
    const QLocale l = gebiet();
    if (!std::isfinite(wert)) return QStringLiteral("–");
    // Rounding comes first so that it also decides the digit count: 12.04 becomes 12.0 and prints
    // as 12, while 12.06 becomes 12.1 and prints as 12,1.
    const double gerundet = std::round(wert * 10.0) / 10.0;
    return l.toString(gerundet, 'f', gerundet == std::trunc(gerundet) ? 0 : 1);
}

QString BewertungFormat::prozent(double wert) const {
    const QLocale l = gebiet();
    if (!std::isfinite(wert)) return l.toString(0) + prozentZeichen;
    const double gerundet = std::round(wert * 10.0) / 10.0;
    // Catches small values too: -0.04 rounds to -0.0, which equals 0, and so prints without a
    // minus sign.
    if (gerundet == 0) return l.toString(0) + prozentZeichen;
    const QString betrag = l.toString(std::abs(gerundet), 'f', gerundet == std::trunc(gerundet) ? 0 : 1);
    // A negative value takes the minus sign, not the hyphen.
    return (gerundet > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) + betrag + prozentZeichen;
}

QString BewertungFormat::betrag(double wert) const {
    if (!std::isfinite(wert)) return QStringLiteral("–");
    return gebiet().toCurrencyString(wert, symbol(waehrung), 0);
}
