/*
 * Turns image entries into loadable addresses and keeps references to the private bucket apart
 * from them. adressen() first asks oeffentlicheURL() for the full image and then derives the
 * preview address from that result, so an entry without a public address has no preview either.
 */
#include "bilder/BildQuelle.h"
#include "kern/json/Streuwert.h"

#include "kern/Text.h"

#include <QHashFunctions>
#include <QStringList>

size_t qHash(const BildAdressen& a, size_t seed) noexcept {
    return (Streuwert(seed) << a.original << a.vorschau).wert();
}

bool PrivatSpeicher::istPrivat(const std::optional<QString>& eintrag) {
    return eintrag && eintrag->startsWith(praefix) && eintrag->size() > praefix.size();
}

std::optional<QString> PrivatSpeicher::pfad(const QString& eintrag) {
    if (!istPrivat(eintrag)) return std::nullopt;
    QString rest = eintrag.mid(praefix.size());
    while (rest.startsWith(u'/')) rest.remove(0, 1);
    // The emptiness test runs after the slashes are gone, because "objekt-privat:/" passes
    // istPrivat() yet names no object.
    if (rest.isEmpty() || rest.contains(QStringLiteral(".."))) return std::nullopt;
    return rest;
}

std::optional<QUrl> BildQuelle::oeffentlicheURL(const QString& eintrag) const {
    const QString text = Text::getrimmt(eintrag);
    if (text.isEmpty()) return std::nullopt;
    // Tested on the trimmed text, so a private reference with leading blanks is not turned into a
    // path in the public bucket.
    if (PrivatSpeicher::istPrivat(text)) return std::nullopt;
    if (text.toLower().startsWith(u"http")) {
        const QUrl url(text);
        if (!url.isValid()) return std::nullopt;
        return url;
    }
    QStringList teile;
    // Encoding each part separately keeps "/" as the separator while "?" and "#" inside a name are
    // escaped: "/a//b c.jpg" becomes "a/b%20c.jpg".
    for (const QString& teil : text.split(u'/', Qt::SkipEmptyParts))
        teile.append(QString::fromLatin1(QUrl::toPercentEncoding(teil, "!$&'()*+,;=:@")));
    const QString voll = m_supabaseURL.toString(QUrl::FullyEncoded) + QStringLiteral("/storage/v1/object/public/") +
                         eimer + u'/' + teile.join(u'/');
    const QUrl url(voll, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

QString BildQuelle::vorschauPfad(const QString& text) {
    // The query is split off first, since a slash or dot inside it would mislead the searches
    // below.
    const qsizetype frage = text.indexOf(u'?');
    const QString pfad = frage < 0 ? text : text.left(frage);
    const QString query = frage < 0 ? QString() : text.mid(frage);
    // A preview path comes back unchanged, so applying this twice does not add the suffix twice.
    if (pfad.toLower().endsWith(u"__thumb.jpg")) return pfad + query;
    const qsizetype schraeg = pfad.lastIndexOf(u'/');
    const QString ordner = pfad.left(schraeg + 1);
    const QString name = pfad.mid(schraeg + 1);
    QString stamm = name;
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt >= 0) {
        const QString endung = name.mid(punkt + 1);
        const bool nurBuchstabenUndZiffern =
            std::all_of(endung.begin(), endung.end(), [](QChar c) { return c.isLetterOrNumber(); });
        // Only a purely alphanumeric ending is dropped: "a/b.jpg?t=1" gives "a/b__thumb.jpg?t=1",
        // but "plan.v-2" keeps its whole name before the suffix.
        if (nurBuchstabenUndZiffern) stamm = name.left(punkt);
    }
    return ordner + stamm + QStringLiteral("__thumb.jpg") + query;
}

std::optional<BildAdressen> BildQuelle::adressen(const QString& eintrag) const {
    const auto original = oeffentlicheURL(eintrag);
    if (!original) return std::nullopt;
    const QUrl vorschau(vorschauPfad(original->toString(QUrl::FullyEncoded)), QUrl::StrictMode);
    return BildAdressen{*original, vorschau.isValid() ? vorschau : *original};
}
