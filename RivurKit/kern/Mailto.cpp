/*
 * Turns one plain address into a mailto URL, or into nothing as soon as a check fails.
 */
#include "kern/Mailto.h"

#include "kern/Text.h"

namespace Mailto {

std::optional<QUrl> an(const QString& adresse) {
    const QString a = Text::getrimmt(adresse);
    if (a.isEmpty() || a.count(u'@') != 1 || a.startsWith(u'@') || a.endsWith(u'@')) return std::nullopt;
    static const QString verboten = QStringLiteral("?&%#,;<>");
    for (const QChar c : a)
        if (c.isSpace() || c.category() == QChar::Other_Control || verboten.contains(c)) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(a, QUrl::DecodedMode);
    // Reading the path back and comparing it turns away an address that the URL class altered
    // while taking it in.
    if (!url.isValid() || url.path(QUrl::FullyDecoded) != a) return std::nullopt;
    return url;
}

}  // namespace Mailto
