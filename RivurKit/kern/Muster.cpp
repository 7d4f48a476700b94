/*
 * Prepares patterns and texts for the regular expression engine: patterns are compiled ahead of
 * use, and texts are rid of lone surrogates without shifting a position.
 */
#include "kern/Muster.h"

namespace Muster {

QRegularExpression bauen(const QString& muster, QRegularExpression::PatternOptions optionen) {
    QRegularExpression ausdruck(muster, optionen | QRegularExpression::UseUnicodePropertiesOption);
    // Compiles now instead of during the first match.
    ausdruck.optimize();
    return ausdruck;
}

QString suchbar(const QString& text) {
    const qsizetype n = text.size();
    const QChar* d = text.constData();
    qsizetype i = 0;
    // Fast path: most texts are well-formed.
    for (; i < n; ++i) {
        if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (d[i].isSurrogate()) break;
    }
    if (i == n) return text;
    QString kopie = text;
    QChar* k = kopie.data();
    // Goes on from the first lone unit, since those before it are well-formed. For "a", a high
    // surrogate, "b", `i` starts at 1 and the copy still has three units.
    for (; i < n; ++i) {
        if (k[i].isHighSurrogate() && i + 1 < n && k[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (k[i].isSurrogate()) k[i] = QChar(QChar::ReplacementCharacter);
    }
    return kopie;
}

}  // namespace Muster
