/*
 * Converts the contact, appointment, inquiry, mail, history and text block records between structs
 * and JSON. The reading functions build their struct by position, so the order of the values must
 * follow the declaration. The change bodies carry just the fields they change, while the bodies
 * for new rows also name the organization or the acting user. Imported contacts are the exception
 * in form: they stay writers until zeilenJSON joins them into one array.
 */
#include "backend/BackendSaetzeKontakte.h"

#include "kern/RivurDatum.h"
#include "kern/Text.h"

namespace BackendSatz {

TerminTextZeile TerminTextZeile::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    return {l.kennung(QStringLiteral("id")), l.optText(QStringLiteral("title")), l.optText(QStringLiteral("notes"))};
}

QByteArray TerminTextAenderung::json() const {
    JSONSchreiber s;
    // If both are absent the body is an empty object, so whether there is anything to change has
    // to be decided before this call.
    s.optional(u"title", title).optional(u"notes", notes);
    return s.bytes();
}

VerknuepfungZeile VerknuepfungZeile::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).kennung(QStringLiteral("listing_id"))};
}

QByteArray VerknuepfungNeu::json() const {
    JSONSchreiber s;
    s.setzen(u"contact_id", contact_id).setzen(u"listing_id", listing_id).setzen(u"organization_id", organization_id);
    return s.bytes();
}

EntfernteVerknuepfung EntfernteVerknuepfung::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).kennung(QStringLiteral("contact_id"))};
}

KontaktName KontaktName::lesen(const JSONWert& wert) { return {JSONLeser(wert).optText(QStringLiteral("name"))}; }

QByteArray KontaktArtAenderung::json() const {
    JSONSchreiber s;
    s.setzen(u"contact_type", contact_type);
    return s.bytes();
}

QByteArray SchlagworteAenderung::json() const {
    JSONSchreiber s;
    // The list is written even when empty. To add "B" to a contact tagged "A", tags must hold
    // both, since nothing is merged here.
    s.setzen(u"tags", tags);
    return s.bytes();
}

QByteArray KontaktlisteLesen::json() const {
    JSONSchreiber s;
    // Base64 is plain ASCII, so fromLatin1 loses nothing. It makes four characters of every three
    // bytes: a 3 MB file adds about 4 MB to the body.
    s.setzen(u"name", name).setzen(u"inhalt", QString::fromLatin1(inhalt.toBase64()));
    if (mapping) s.setzen(u"mapping", mapping->json());
    s.optional(u"organization_id", organization_id);
    return s.bytes();
}

// Returns the writer so that the caller decides when to take the bytes. Absent email, phone and
// notes are left out, so two rows of one batch can differ in their keys; tags are written even
// when empty.
JSONSchreiber ImportierterKontakt::json() const {
    JSONSchreiber s;
    s.setzen(u"name", name)
        .setzen(u"contact_type", contact_type)
        .optional(u"email", email)
        .optional(u"phone", phone)
        .optional(u"notes", notes)
        .setzen(u"tags", tags)
        .setzen(u"source", source)
        .setzen(u"organization_id", organization_id)
        .setzen(u"created_by", created_by);
    return s;
}

QByteArray zeilenJSON(const QList<ImportierterKontakt>& zeilen) {
    QList<QByteArray> teile;
    teile.reserve(zeilen.size());
    // The rows keep the order of the input list.
    for (const ImportierterKontakt& z : zeilen) teile.append(z.json().bytes());
    return jsonListe(teile);
}

QByteArray AnfrageGelesen::json() const {
    JSONSchreiber s;
    s.setzen(u"read_at", RivurDatum::iso(read_at));
    return s.bytes();
}

QByteArray AnfrageStatus::json() const {
    JSONSchreiber s;
    s.setzen(u"status", status);
    return s.bytes();
}

QByteArray AnfrageUebernahme::json() const {
    JSONSchreiber s;
    s.setzen(u"inquiry_id", inquiry_id).setzen(u"contact_type", contact_type).setzen(u"link_listing", link_listing);
    return s.bytes();
}

AnfrageUebernommen AnfrageUebernommen::lesen(const JSONWert& wert, const QDateTime& jetzt) {
    // The lambda supplies the second argument, because unterLesen calls its reader with the value
    // alone. Capturing jetzt by reference is fine here, as the lambda runs before this function
    // returns. A failure inside the contact is reported with the path of "contact" in front.
    return {unterLesen(JSONLeser(wert), QStringLiteral("contact"),
                       [&](const JSONWert& e) { return Kontakt::lesen(e, jetzt); })};
}

QByteArray MailKoerper::json() const {
    JSONSchreiber s;
    s.setzen(u"ziel_typ", ziel_typ)
        .setzen(u"ziel_id", ziel_id)
        .setzen(u"betreff", Text::getrimmt(betreff))
        .setzen(u"text", Text::getrimmt(text));
    return s.bytes();
}

GesendeteMail GesendeteMail::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    // The id and time are taken as text, without checking their format. Missing metadata stays
    // absent, whereas an empty metadata object gives a Daten whose three fields are absent.
    GesendeteMail m{l.text(QStringLiteral("id")), l.text(QStringLiteral("occurred_at")), std::nullopt};
    if (const auto d = l.optObjekt(QStringLiteral("metadata")))
        m.metadata = Daten{d->optText(QStringLiteral("an")), d->optText(QStringLiteral("betreff")),
                           d->optText(QStringLiteral("text"))};
    return m;
}

EreignisZeile EreignisZeile::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    // The metadata is kept as a raw value because no shape is demanded of it here; GesendeteMail
    // reads the same column as an object with known keys.
    return {l.text(QStringLiteral("id")), l.text(QStringLiteral("event_type")), l.optText(QStringLiteral("actor_id")),
            l.text(QStringLiteral("occurred_at")), l.optWert(QStringLiteral("metadata"))};
}

AkteurName AkteurName::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    return {l.text(QStringLiteral("actor_id")), l.optText(QStringLiteral("display_name"))};
}

QByteArray Ereignis::json() const {
    JSONSchreiber s;
    s.setzen(u"event_type", event_type)
        .setzen(u"actor_id", actor_id)
        .setzen(u"entity_type", entity_type)
        .setzen(u"entity_id", entity_id)
        .setzen(u"metadata", JSONWert(metadata));
    return s.bytes();
}

QByteArray BausteinNeu::json() const {
    JSONSchreiber s;
    s.setzen(u"field", field)
        .setzen(u"title", title)
        .setzen(u"body", body)
        .setzen(u"sort_order", sort_order)
        .setzen(u"organization_id", organization_id)
        .setzen(u"created_by", created_by);
    return s.bytes();
}

QByteArray BausteinAenderung::json() const {
    JSONSchreiber s;
    // The sort order, organization and creator of BausteinNeu are not part of a change.
    s.setzen(u"field", field).setzen(u"title", title).setzen(u"body", body);
    return s.bytes();
}

}  // namespace BackendSatz
