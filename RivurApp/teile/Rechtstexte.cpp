/*
 * Stateless helpers shared by the legal texts pages. They turn a stored setting into a start
 * destination, cut a hint into clean lines, recognise callback lines and build the link that
 * belongs to them. Input that does not fit gives an empty optional or an empty list.
 */
#include "teile/Rechtstexte.h"

#include "kern/Einstellungen.h"
#include "design/Oeffner.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace Rechtstexte {

std::optional<RechtlichesZiel> startZiel(const Einstellungen& einstellungen, const Katalog& katalog) {
    const auto wert = einstellungen.text(QStringLiteral("RivurRechtliches"));
    if (!wert) return std::nullopt;
    if (*wert == QLatin1String("widerruf")) return RechtlichesZiel::widerruf();
    // A catalog without a list of texts runs the loop zero times; the temporary list lives until
    // the loop ends.
    for (const Katalog::Rechtstext& t : katalog.rechtstexte.value_or(QList<Katalog::Rechtstext>()))
        if (t.slug == *wert) return RechtlichesZiel::zuText(t);
    return std::nullopt;
}

QStringList hinweisZeilen(const QString& hinweis) {
    QStringList zeilen;
    for (const QString& stueck : hinweis.split(u'\n', Qt::SkipEmptyParts)) {
        qsizetype a = 0, e = stueck.size();
        // The space category takes in the no-break space but not the tab, which is tested apart.
        // Six characters made of blank, tab, "A b" and blank give a = 2 and e = 5, so three are
        // kept.
        auto blank = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
        while (a < e && blank(stueck.at(a))) ++a;
        while (e > a && blank(stueck.at(e - 1))) --e;
        if (e > a) zeilen << stueck.mid(a, e - a);
    }
    return zeilen;
}

std::optional<QString> rueckruf(const QString& zeile) {
    static const QRegularExpression muster(QStringLiteral("^(Rückruf|Callback):\\s*(.+)$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    // The pattern's two keywords start with R or C, so other lines skip the match. A new keyword
    // needs its first letter here too.
    if (!zeile.startsWith(u'R') && !zeile.startsWith(u'C')) return std::nullopt;
    const auto treffer = muster.match(zeile);
    if (!treffer.hasMatch()) return std::nullopt;
    return treffer.captured(1);
}

QUrl rueckrufAdresse(const QString& seitenHost) {
    QUrl adresse;
    adresse.setScheme(QStringLiteral("https"));
    adresse.setHost(seitenHost);
    adresse.setPath(QStringLiteral("/impressum"));
    adresse.setFragment(QStringLiteral("rueckruf"));
    return adresse;
}

QString rueckrufLabel(const QString& seitenHost) {
    const QString domain = seitenHost.startsWith(QLatin1String("www.")) ? seitenHost.mid(4) : seitenHost;
    return QStringLiteral("Formular auf ") + domain;
}

int zeichen(const QString& text, int bis) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    int anzahl = 0;
    while (anzahl < bis && f.toNextBoundary() > 0) ++anzahl;
    return anzahl;
}

bool oeffnen(const QUrl& adresse) { return Oeffner::adresse(adresse, Oeffner::web); }

}  // namespace Rechtstexte
