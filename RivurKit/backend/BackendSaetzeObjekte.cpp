/*
 * Turns the listing and import records into JSON request bodies and reads the few answers that
 * belong to them. Each json() fills a JSONSchreiber of its own and returns the finished bytes, and
 * each lesen() wraps the answer in a JSONLeser and takes one optional key. The records share no
 * state, so the calls need no order among themselves.
 */
#include "backend/BackendSaetzeObjekte.h"

namespace BackendSatz {

QByteArray ObjektNeu::json() const {
    JSONSchreiber s;
    s.setzen(u"organization_id", organization_id).setzen(u"formular", JSONWert(formular));
    return s.bytes();
}

// The wire keys differ from the field names: `aenderung` goes out as "formular_aenderung" and
// `stand` as "erwarteter_stand", the version text unchanged.
QByteArray ObjektAenderung::json() const {
    JSONSchreiber s;
    s.setzen(u"formular_aenderung", JSONWert(aenderung)).setzen(u"erwarteter_stand", stand);
    return s.bytes();
}

ObjektGeloescht ObjektGeloescht::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).optWahr(QStringLiteral("papierkorb"))};
}

QByteArray SichtbarkeitAendern::json() const {
    JSONSchreiber s;
    s.setzen(u"visibility", visibility);
    return s.bytes();
}

SichtbarkeitGeaendert SichtbarkeitGeaendert::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).optKennung(QStringLiteral("id"))};
}

// "vorschau" is fixed to true here and has no field in the record; the takeover body below does
// not carry the key.
QByteArray OpenImmoVorschau::json() const {
    JSONSchreiber s;
    s.setzen(u"xml", xml).setzen(u"vorschau_fuer", vorschau_fuer).setzen(u"vorschau", true);
    return s.bytes();
}

QByteArray OpenImmoUebernahme::json() const {
    JSONSchreiber s;
    s.setzen(u"xml", xml)
        .setzen(u"organization_id", organization_id)
        .setzen(u"country_profile", country_profile)
        .setzen(u"dateien", JSONWert(dateien));
    return s.bytes();
}

LaenderProfil LaenderProfil::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).optText(QStringLiteral("country_profile"))};
}

QByteArray Is24Koerper::json() const {
    JSONSchreiber s;
    s.setzen(u"action", action).setzen(u"organizationId", organizationId).optional(u"is24Id", is24Id);
    return s.bytes();
}

QByteArray ImportAnmeldung::json() const {
    // Each file is written to bytes first, in list order; roh() then puts the joined list into the
    // body as JSON that is already written.
    QList<QByteArray> eintraege;
    for (const ImportDatei& d : dateien) {
        JSONSchreiber e;
        e.setzen(u"name", d.name).setzen(u"type", d.type).setzen(u"size", d.size);
        eintraege.append(e.bytes());
    }
    JSONSchreiber optionen;
    optionen.setzen(u"locale", QStringLiteral("de-DE"));
    JSONSchreiber s;
    s.roh(u"dateien", jsonListe(eintraege)).setzen(u"options", optionen);
    return s.bytes();
}

QByteArray UploadsGemeldet::json() const {
    JSONWert::Liste idxs;
    for (qint64 i : _idxs) idxs.append(JSONWert(i));
    JSONSchreiber s;
    s.setzen(u"_job_id", _job_id).setzen(u"_idxs", JSONWert(idxs));
    return s.bytes();
}

QByteArray ImportAnstossen::json() const {
    JSONSchreiber s;
    s.setzen(u"jobId", jobId);
    return s.bytes();
}

QByteArray ImportAbbrechen::json() const {
    JSONSchreiber s;
    s.setzen(u"_job_id", _job_id);
    return s.bytes();
}

WebseiteLesen WebseiteLesen::aus(const QString& eingabe) {
    if (eingabe.contains(u"://")) return {eingabe};
    return {QStringLiteral("https://") + eingabe};
}

QByteArray WebseiteLesen::json() const {
    JSONSchreiber s;
    s.setzen(u"url", url);
    return s.bytes();
}

QByteArray ExposeRendern::json() const {
    JSONSchreiber s;
    s.setzen(u"listingId", listingId).setzen(u"variant", variant).setzen(u"variantKey", variantKey);
    return s.bytes();
}

}  // namespace BackendSatz
