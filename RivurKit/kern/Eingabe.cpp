/*
 * Picks a short code out of typed text or tests the rough shape of an address.
 */
#include "kern/Eingabe.h"

#include <QList>

namespace Eingabe {

QString code(const QString& aus) {
    QString ergebnis;
    int anzahl = 0;
    // Code points, not UTF-16 units: a digit beyond U+FFFF counts once and is not cut in half.
    const QList<uint> zeichen = aus.toUcs4();
    for (const uint z : zeichen) {
        if (anzahl == 6) break;
        if (QChar::isDigit(z) || QChar::category(z) == QChar::Number_Letter ||
            QChar::category(z) == QChar::Number_Other) {
            const char32_t c = z;
            ergebnis += QString::fromUcs4(&c, 1);
            ++anzahl;
        }
    }
    return ergebnis;
}

bool istEmail(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype at = t.indexOf(u'@');
    // Covers both a missing "@" (-1) and one at the start (0).
    if (at <= 0) return false;
    const QString rest = t.mid(at + 1);
    if (!rest.contains(u'.') || rest.startsWith(u'.') || rest.endsWith(u'.')) return false;
    return !t.contains(u' ');
}

}  // namespace Eingabe
