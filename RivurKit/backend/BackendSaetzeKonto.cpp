/*
 * Builds the request bodies and reads the answers for devices, notifications, email confirmation,
 * invitations, password reset, settings, image editing and chat decisions. Bodies are assembled
 * key by key in a JSONSchreiber; optional parts are left out, except where null itself carries the
 * meaning. Most answer fields are read as optional, so a caller has to handle their absence
 * instead of expecting an exception.
 */
#include "backend/BackendSaetzeKonto.h"

#include "kern/RivurDatum.h"

namespace BackendSatz {

QByteArray GeraetMelden::json() const {
    JSONSchreiber s;
    s.setzen(u"_token", _token)
        .setzen(u"_plattform", _plattform)
        .setzen(u"_umgebung", _umgebung)
        .optional(u"_app_version", _app_version)
        .optional(u"_build", _build);
    return s.bytes();
}

QByteArray MitteilungGelesen::json() const {
    JSONSchreiber s;
    s.setzen(u"read", read);
    return s.bytes();
}

QByteArray GeraetAbmelden::json() const {
    JSONSchreiber s;
    s.setzen(u"_token", _token);
    return s.bytes();
}

QByteArray MitteilungErledigt::json() const {
    JSONSchreiber s;
    // The null is written out so that a notification can also be set back to not dismissed;
    // without the key the body would be empty.
    if (dismissed_at)
        s.setzen(u"dismissed_at", RivurDatum::iso(*dismissed_at));
    else
        s.null(u"dismissed_at");
    return s.bytes();
}

QByteArray EmailBestaetigen::json() const {
    JSONSchreiber s;
    s.setzen(u"action", QStringLiteral("confirm")).setzen(u"v", v);
    return s.bytes();
}

EmailBestaetigt EmailBestaetigt::lesen(const JSONWert& wert) {
    return {JSONLeser(wert).optText(QStringLiteral("status"))};
}

QByteArray EinladungAnnehmen::json() const {
    JSONSchreiber s;
    s.setzen(u"token", token);
    return s.bytes();
}

EinladungAngenommen EinladungAngenommen::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    // Status, message and error share one type, so a mix-up in their order would compile
    // unnoticed.
    return {l.optText(QStringLiteral("status")), l.optKennung(QStringLiteral("organization_id")),
            l.optText(QStringLiteral("message")), l.optText(QStringLiteral("error"))};
}

PasswortZuruecksetzen PasswortZuruecksetzen::aus(const QString& email, const QUrl& webBasis) {
    QUrl ziel = webBasis;
    QString pfad = ziel.path();
    // Exactly one slash must separate base and page: "/app" and "/app/" both give
    // "/app/reset-password", and an empty path gives "/reset-password". A query in the base is
    // kept, since just the path is replaced.
    if (!pfad.endsWith(u'/')) pfad += u'/';
    ziel.setPath(pfad + QStringLiteral("reset-password"));
    // Fully encoded, so that a space in the path goes out as %20.
    return {email, ziel.toString(QUrl::FullyEncoded)};
}

QByteArray PasswortZuruecksetzen::json() const {
    JSONSchreiber s;
    s.setzen(u"email", email).setzen(u"redirectTo", redirectTo);
    return s.bytes();
}

QByteArray EinstellungenSchreiben::json() const {
    JSONSchreiber s;
    // Writes the whole preferences object as given. Nothing is merged here, so it must already
    // contain the entries that are to be kept.
    s.setzen(u"user_id", user_id).setzen(u"preferences", JSONWert(preferences));
    return s.bytes();
}

// Read as text, so leading zeros survive: "0042" stays four characters. A number in its place
// fails as mistyped.
PinAntwort PinAntwort::lesen(const JSONWert& wert) { return {JSONLeser(wert).text(QStringLiteral("pin"))}; }

OkAntwort OkAntwort::lesen(const JSONWert& wert) { return {JSONLeser(wert).optWahr(QStringLiteral("ok"))}; }

QByteArray BildBearbeitung::json() const {
    JSONSchreiber s;
    s.setzen(u"storagePath", storagePath).setzen(u"mode", mode).optional(u"customPrompt", customPrompt);
    if (befund) s.setzen(u"befund", *befund);
    // The id list is sent even when empty, unlike the optional fields around it.
    s.setzen(u"entfernenIds", entfernenIds).optional(u"vermerk", vermerk).optional(u"korrektur", korrektur);
    if (lesung) s.setzen(u"lesung", *lesung);
    return s.bytes();
}

ChatAntwort ChatAntwort::lesen(const JSONWert& wert) { return {JSONLeser(wert).optText(QStringLiteral("messageId"))}; }

QByteArray ChatEntscheidung::json() const {
    JSONSchreiber s;
    s.setzen(u"patch_decision", patch_decision)
        .setzen(u"patch_decided_at", patch_decided_at.toUTC().toString(Qt::ISODateWithMs));
    if (patch_decided_fields) s.setzen(u"patch_decided_fields", JSONWert(*patch_decided_fields));
    if (applied_patch) s.setzen(u"applied_patch", JSONWert(*applied_patch));
    return s.bytes();
}

}  // namespace BackendSatz
