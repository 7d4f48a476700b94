/*
 * Reads notifications from the server's JSON and works out which place in the app one leads to.
 * listeLesen takes the raw bytes and hands each entry to lesen, which fills gaps with defaults so
 * that sparse entries still load. MitteilungsZiel::aus chooses the target from type, reference
 * kind and id.
 */
#include "mitteilungen/Mitteilung.h"

#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <QTimeZone>

std::optional<MitteilungsZiel> MitteilungsZiel::aus(const QString& typ, const std::optional<QString>& bezug,
                                                    const std::optional<QUuid>& bezugID) {
    // Comes before the check of bezug, so this type finds its listing even without a reference
    // kind; without an id it is treated like any other type.
    if (typ == u"LISTING_INCOMPLETE" && bezugID) return objekt(*bezugID, true);
    if (!bezug) return std::nullopt;
    const QString& b = *bezug;
    if (b == u"listing") {
        // A listing needs its id, whereas inquiries and appointments pass on an absent one and a
        // contact without an id leads to the contact list.
        if (bezugID) return objekt(*bezugID, false);
        return std::nullopt;
    }
    if (b == u"listing_inquiry") return anfrage(bezugID);
    if (b == u"appointment") return termin(bezugID);
    if (b == u"contact") {
        if (bezugID) return kontakt(*bezugID);
        return kontakte();
    }
    if (b == u"contact_import") return kontakte();
    if (b == u"import_job") return objekte();
    return std::nullopt;
}

QDateTime Mitteilung::fruehesteZeit() { return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC); }

Mitteilung Mitteilung::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    Mitteilung m;
    // The id is the one mandatory key.
    m.id = l.kennung(QStringLiteral("id"));
    m.typ = l.optText(QStringLiteral("type")).value_or(QString());
    m.titel = l.optText(QStringLiteral("title")).value_or(QString());
    m.text = l.optText(QStringLiteral("message")).value_or(QString());
    m.dringlichkeit = l.optText(QStringLiteral("priority")).value_or(QString());
    m.bezug = l.optText(QStringLiteral("entity_type"));
    if (const auto roh = l.optText(QStringLiteral("entity_id"))) m.bezugID = Kennung::lesen(*roh);
    m.gelesen = l.optWahr(QStringLiteral("read")).value_or(false);
    m.erledigt = l.optDatum(QStringLiteral("dismissed_at"));
    // An entry without a creation date gets the earliest time, so it counts as older than dated
    // ones.
    m.erstellt = l.optDatum(QStringLiteral("created_at")).value_or(fruehesteZeit());
    return m;
}

QList<Mitteilung> Mitteilung::listeLesen(const QByteArray& bytes) {
    const JSONWert wert = JSONWert::lesen(bytes);
    const auto liste = wert.listenWert();
    if (!liste) throw Dekodierfehler({}, QStringLiteral("Eine Liste erwartet."));
    QList<Mitteilung> ergebnis;
    ergebnis.reserve(liste->size());
    qsizetype i = 0;
    // The position goes into the path, "[0]" for the first entry. An entry that cannot be read
    // ends the whole call, as nothing is caught here.
    for (const JSONWert& e : *liste) ergebnis.append(lesen(e, QStringLiteral("[%1]").arg(i++)));
    return ergebnis;
}

bool Mitteilung::istDringend() const {
    // Upper-casing first makes "high" and "HIGH" equal; an empty or unknown priority is not
    // urgent.
    const QString gross = dringlichkeit.toUpper();
    return gross == u"HIGH" || gross == u"URGENT" || gross == u"CRITICAL";
}
