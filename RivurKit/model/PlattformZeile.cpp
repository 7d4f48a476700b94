/*
 * Turns a JSON list of rows into values and works out from them on which portals a listing is
 * currently live. listeAus reads the elements through lesen. aktivePortale then filters the rows
 * with istLive, drops repeated ids and sorts, and only in its last step swaps ids for display
 * names, so the order follows the ids and not the names shown.
 */
#include "model/PlattformZeile.h"

#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <algorithm>

PlattformZeile PlattformZeile::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    return {l.text(QStringLiteral("portal_id")), l.optText(QStringLiteral("status")),
            l.optText(QStringLiteral("external_listing_id")), l.optText(QStringLiteral("last_synced_at"))};
}

QList<PlattformZeile> PlattformZeile::listeAus(const JSONWert& wert) {
    auto liste = wert.listenWert();
    if (!liste) throw Dekodierfehler({}, QStringLiteral("Liste erwartet"));
    QList<PlattformZeile> zeilen;
    zeilen.reserve(liste->size());
    qsizetype i = 0;
    // The third element is read under the path "[2]". An element that throws ends the whole read,
    // so no partial list comes back.
    for (const JSONWert& e : *liste) zeilen.append(lesen(e, QStringLiteral("[%1]").arg(i++)));
    return zeilen;
}

const QMap<QString, QString>& PlattformZeile::portalNamen() {
    static const QMap<QString, QString> namen{
        {QStringLiteral("immoscout24"), QStringLiteral("ImmoScout24")},
        {QStringLiteral("immowelt"), QStringLiteral("Immowelt")},
        {QStringLiteral("ebay_kleinanzeigen"), QStringLiteral("Kleinanzeigen")},
        {QStringLiteral("immobilienscout_at"), QStringLiteral("ImmobilienScout24 AT")},
    };
    return namen;
}

bool PlattformZeile::istLive() const {
    // This portal needs an external id and a status other than "removed"; an absent status differs
    // from that text and so counts as live. The other portals are judged by a non-empty sync time
    // alone.
    if (portalID == QStringLiteral("immoscout24"))
        return externeID && !externeID->isEmpty() && status != QStringLiteral("removed");
    return zuletztUebertragen && !zuletztUebertragen->isEmpty();
}

QStringList PlattformZeile::aktivePortale(const QList<PlattformZeile>& zeilen) {
    QStringList ids;
    for (const PlattformZeile& z : zeilen)
        if (z.istLive() && !ids.contains(z.portalID)) ids.append(z.portalID);
    // Code point order: QString's operator< compares UTF-16 units, which differs only beyond the BMP.
    std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
    QStringList namen;
    // An id without an entry in the table is shown as it stands.
    for (const QString& id : ids) namen.append(portalNamen().value(id, id));
    return namen;
}

size_t qHash(const PlattformZeile& z, size_t seed) noexcept {
    return (Streuwert(seed) << z.portalID << z.status << z.externeID << z.zuletztUebertragen).wert();
}
