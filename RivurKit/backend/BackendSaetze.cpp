/*
 * Turns server answers into typed records and records into request bodies. Reading goes through
 * JSONLeser, which throws Dekodierfehler on a bad field; writing collects keys in a JSONSchreiber
 * and ends with its bytes. The records keep nothing between calls, so a new field needs its key
 * here and its place in the struct.
 */
#include "backend/BackendSaetze.h"

#include "kern/Text.h"
#include "model/Kontakt.h"
#include "model/TerminEingabe.h"

namespace BackendSatz {

Wahl Wahl::lesen(const JSONWert& wert) { return {JSONLeser(wert).optKennung(QStringLiteral("id"))}; }

// Without an id this writes an object with no keys, which lesen() reads back as no choice.
QByteArray Wahl::json() const {
    JSONSchreiber s;
    if (id) s.setzen(u"id", *id);
    return s.bytes();
}

NurID NurID::lesen(const JSONWert& wert) { return {JSONLeser(wert).kennung(QStringLiteral("id"))}; }

// listeLesen puts the index before the path of a failure, so an error at "id" in the third element
// is reported at "[2].id".
QList<NurID> NurID::liste(const JSONWert& wert) { return listeLesen<NurID>(wert, &NurID::lesen); }

FehlerKoerper FehlerKoerper::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    // The values fill the struct by position. Both members have the same type, so swapping them
    // would still compile and exchange message and code.
    return {l.optText(QStringLiteral("error")), l.optText(QStringLiteral("code"))};
}

KiFehlerKoerper KiFehlerKoerper::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).optText(QStringLiteral("error"))};
}

EinstellungenZeile EinstellungenZeile::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    std::optional<JSONWert::Objekt> p;
    if (const auto w = l.optWert(QStringLiteral("preferences"))) {
        const auto o = w->objektWert();
        // A missing or null "preferences" never gets here and stays absent. A value of another
        // kind, such as a list, must fail, or it would pass for a user without settings.
        if (!o) throw Dekodierfehler(QStringLiteral("preferences"), QStringLiteral("Objekt erwartet"));
        p = *o;
    }
    return {p};
}

MitgliedZeile MitgliedZeile::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).kennung(QStringLiteral("organization_id"))};
}

ProfilZeile ProfilZeile::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).optKennung(QStringLiteral("organization_id"))};
}

QByteArray TerminNeu::json() const {
    // The input hands over its writer, not finished bytes, so that the keys below land in the same
    // object. It is held by reference and must still be alive here.
    JSONSchreiber s = eingabe.json();
    s.setzen(u"organization_id", organisation).setzen(u"user_id", nutzer).setzen(u"source", QStringLiteral("manual"));
    return s.bytes();
}

QByteArray KontaktNeu::json() const {
    JSONSchreiber s = eingabe.json();
    s.setzen(u"organization_id", organization_id).setzen(u"created_by", created_by).setzen(u"source", source);
    return s.bytes();
}

QByteArray AnfrageZuweisung::json() const {
    JSONSchreiber s;
    // No broker is written as an explicit null. Leaving the key out would give an empty object
    // that says nothing about the assignment.
    if (makler)
        s.setzen(u"assigned_to", Kennung::klein(*makler));
    else
        s.null(u"assigned_to");
    return s.bytes();
}

QByteArray Wiederherstellen::json() const {
    JSONSchreiber s;
    s.null(u"im_papierkorb_seit");
    return s.bytes();
}

}  // namespace BackendSatz
