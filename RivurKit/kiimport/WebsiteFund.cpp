/*
 * Reads the answer of a website scan and prepares addresses typed by the user. linkGueltig judges
 * the cleaned form from linkBereinigt, so what is checked is the text that is sent, while
 * linkAnzeige shortens an address for display.
 */
#include "kiimport/WebsiteFund.h"

#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <QUrl>

WebsiteFund::Marke WebsiteFund::Marke::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    return {l.optText(QStringLiteral("companyName")), l.optText(QStringLiteral("phone")),
            l.optText(QStringLiteral("email")), l.optText(QStringLiteral("address"))};
}

WebsiteFund WebsiteFund::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    WebsiteFund f;
    f.blocked = l.wahr(QStringLiteral("blocked"));
    f.blockedReason = l.optText(QStringLiteral("blockedReason"));
    f.homepageUrl = l.text(QStringLiteral("homepageUrl"));
    f.listingUrls = l.texte(QStringLiteral("listingUrls"));
    if (auto m = l.optWert(QStringLiteral("branding")))
        f.branding = Marke::lesen(*m, l.pfad(QStringLiteral("branding")));
    f.renderAvailable = l.optWahr(QStringLiteral("renderAvailable"));
    return f;
}

QString linkBereinigt(const QString& eingabe) {
    const QString t = Text::getrimmt(eingabe);
    return t.contains(QLatin1String("://")) ? t : QStringLiteral("https://") + t;
}

bool linkGueltig(const QString& eingabe) {
    const QUrl url(linkBereinigt(eingabe), QUrl::StrictMode);
    if (!url.isValid()) return false;
    const QString schema = url.scheme().toLower();
    if (schema != QLatin1String("http") && schema != QLatin1String("https")) return false;
    const QString host = url.host(QUrl::FullyEncoded);
    // The dot must lie inside the host: "example.de" passes, "localhost" and "example." do not.
    return !host.isEmpty() && host.contains(u'.') && !host.startsWith(u'.') && !host.endsWith(u'.');
}

QString linkAnzeige(const QString& adresse) {
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid()) return adresse;
    const QString pfad = url.path(QUrl::FullyEncoded);
    return url.host(QUrl::FullyEncoded) + (pfad.isEmpty() || pfad == QLatin1String("/") ? QStringLiteral("/") : pfad);
}
