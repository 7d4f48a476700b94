/*
 * Replaces a name in two passes, first the full name and then its last part alone. In the other
 * order the full name would no longer be found. Matching runs on the copy from `Muster::suchbar`,
 * while the result is cut from the original text at the same positions.
 */
#include "kern/NamenErsetzen.h"

#include "kern/Muster.h"
#include "kern/Text.h"

#include <QRegularExpression>

namespace NamenErsetzen {

QString wortErsetzen(const QString& text, const QString& wort, const QString& ersatz) {
    // The character after the word is only looked at, not consumed, so it can also be the one
    // before the next hit: in "Max Max" both words match.
    const QRegularExpression ausdruck(
        QStringLiteral("(^|[^\\p{L}])") + QRegularExpression::escape(wort) + QStringLiteral("(?=$|[^\\p{L}])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (!ausdruck.isValid()) return text;

    // Built by hand: the character before the word stays, the replacement goes in literally.
    QString ergebnis;
    qsizetype anfang = 0;
    bool getroffen = false;
    auto treffer = ausdruck.globalMatch(Muster::suchbar(text));
    while (treffer.hasNext()) {
        getroffen = true;
        const QRegularExpressionMatch t = treffer.next();
        // For "Hi Max!" group 1 is the space and ends at 3, so "Hi " is copied, the replacement
        // follows, `anfang` becomes 6 and "!" is left for the end.
        ergebnis += QStringView(text).mid(anfang, t.capturedEnd(1) - anfang);
        ergebnis += ersatz;
        anfang = t.capturedEnd();
    }
    if (!getroffen) return text;
    ergebnis += QStringView(text).mid(anfang);
    return ergebnis;
}

std::optional<QString> ersetzen(const std::optional<QString>& text, const QString& name, const QString& ersatz) {
    if (!text) return std::nullopt;
    if (text->isEmpty()) return text;
    const QString getrimmt = Text::getrimmt(name);
    if (getrimmt.size() < 2) return text;

    const QString ergebnis = wortErsetzen(*text, getrimmt, ersatz);
    QStringList teile;
    qsizetype anfang = -1;
    // Runs one step past the end, where the end itself counts as a separator and closes the last
    // part.
    for (qsizetype i = 0; i <= getrimmt.size(); ++i) {
        const bool trenner = i == getrimmt.size() || getrimmt.at(i).isSpace();
        if (!trenner && anfang < 0) anfang = i;
        if (trenner && anfang >= 0) {
            teile.append(getrimmt.mid(anfang, i - anfang));
            anfang = -1;
        }
    }
    // "Max Muster" also loses a lone "Muster"; "Max Alt" keeps a lone "Alt", which has only three
    // units.
    if (teile.size() >= 2 && teile.last().size() >= 4) return wortErsetzen(ergebnis, teile.last(), ersatz);
    return ergebnis;
}

}  // namespace NamenErsetzen
