/*
 * Tables of storage answers and the outcome that UploadAusgang::aus must derive from them:
 * finished, sign in again, rejected or later. The function gets the HTTP status, the body, an
 * optional transport error and the expected object, so no server is needed. Outcomes are compared
 * whole, including the error they carry.
 */
#include "support/Test.h"

#include "hochladen/UploadAusgang.h"

namespace {

struct Fall {
    const char* name;
    // Empty when no answer arrived at all; the outcome then names code 0.
    std::optional<int> status;
    QByteArray koerper;
    UploadAusgang erwartet;
};

// Bucket and path together, the form in which "Key" has to name the object for an upload to count
// as stored.
const QString objekt = QStringLiteral("expose-uploads/listings/a/b.jpg");

// The number is part of the compared text, so each expectation also pins which code was used: the
// body's "statusCode" if it is readable, otherwise the HTTP status.
UploadAusgang nichtDa(qint64 c) {
    return UploadAusgang::spaeter(
        RivurFehler::unbekannt(QStringLiteral("Der Speicher antwortet gerade nicht (%1).").arg(c)));
}

}  // namespace

TEST(UploadAusgang, StatusUndKoerper) {
    const UploadAusgang zuGross =
        UploadAusgang::abgelehnt(RivurFehler::server(QStringLiteral("413"), QStringLiteral("Das Foto ist zu groß.")));
    const UploadAusgang verboten = UploadAusgang::abgelehnt(RivurFehler::keinZugriff());
    // The body's code goes before the HTTP status: 400 with "413" is too large, and 400 with "409"
    // but no exact "Duplicate" is later (409). A string that is no whole 64-bit number, such as "
    // 500" or "5a0", is ignored and the 201 applies. A code given as a JSON number spoils the
    // whole body, so that 400 ends as rejected, not as too large.
    const Fall faelle[] = {
        {"201 mit dem Objekt", 201, R"({"Key":"expose-uploads/listings/a/b.jpg","Id":"1"})", UploadAusgang::fertig()},
        {"Duplicate mit Code 409", 400, R"({"statusCode":"409","error":"Duplicate"})", UploadAusgang::fertig()},
        {"409 Duplicate", 409, R"({"error":"Duplicate"})", UploadAusgang::fertig()},
        {"DUPLICATE zählt nicht", 400, R"({"statusCode":"409","error":"DUPLICATE"})", nichtDa(409)},
        {"JWT in Großbuchstaben", 400, R"({"message":"JWT expired"})", UploadAusgang::anmelden()},
        {"\"exp\"", 400, R"({"message":"claim \"exp\" failed"})", UploadAusgang::anmelden()},
        {"exp ohne Anführungszeichen", 400, R"({"message":"exp failed"})", verboten},
        {"401 leer", 401, "", UploadAusgang::anmelden()},
        {"403", 403, R"({"message":"nope"})", verboten},
        {"404", 404, "", verboten},
        {"413 kein JSON", 413, "<html>", zuGross},
        {"Code als Zahl macht den Körper unlesbar", 400, R"({"statusCode":413})", verboten},
        {"Code 413 im Körper", 400, R"({"statusCode":"413"})", zuGross},
        {"500 kein JSON", 500, "kaputt", nichtDa(500)},
        {"429", 429, "", nichtDa(429)},
        {"+200", 201, R"({"statusCode":"+200","Key":"expose-uploads/listings/a/b.jpg"})", UploadAusgang::fertig()},
        {"negativer Code", 200, R"({"statusCode":"-5"})", nichtDa(-5)},
        {"einzelnes Minus", 201, R"({"statusCode":"-","Key":"expose-uploads/listings/a/b.jpg"})",
         UploadAusgang::fertig()},
        {"Leerzeichen vorn", 201, R"({"statusCode":" 500","Key":"expose-uploads/listings/a/b.jpg"})",
         UploadAusgang::fertig()},
        {"Buchstabe", 201, R"({"statusCode":"5a0","Key":"expose-uploads/listings/a/b.jpg"})", UploadAusgang::fertig()},
        {"zu groß für 64 Bit", 201, R"({"statusCode":"99999999999999999999","Key":"expose-uploads/listings/a/b.jpg"})",
         UploadAusgang::fertig()},
        {"keine Antwort", std::nullopt, "", nichtDa(0)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(UploadAusgang::aus(f.status, f.koerper, std::nullopt, objekt), f.erwartet) << f.name;
}

// Only the storage's own answer counts as stored; everything else keeps the local file.
TEST(UploadAusgang, NurDieAntwortDesSpeichersZaehlt) {
    // Stored takes three things at once: a 2xx status, no contradicting code in the body, and a
    // "Key" equal to the object. "Duplicate" replaces them only together with a 409 and never
    // under a 502, where even a body code of 409 stays later (409).
    const Fall faelle[] = {
        {"Portalseite", 200, "<html><body>Anmelden im WLAN</body></html>", nichtDa(200)},
        {"leere 200", 200, "", nichtDa(200)},
        {"JSON ohne Objekt", 200, R"({"ok":true})", nichtDa(200)},
        {"anderes Objekt", 200, R"({"Key":"expose-uploads/listings/a/anders.jpg"})", nichtDa(200)},
        {"Objekt ohne Eimer", 200, R"({"Key":"listings/a/b.jpg"})", nichtDa(200)},
        {"Objekt als Zahl", 200, R"({"Key":7})", nichtDa(200)},
        {"5xx mit Code 200", 500, R"({"statusCode":"200","Key":"expose-uploads/listings/a/b.jpg"})", nichtDa(200)},
        {"2xx mit Fehlercode", 200, R"({"statusCode":"500","Key":"expose-uploads/listings/a/b.jpg"})", nichtDa(500)},
        {"502 Duplicate", 502, R"({"error":"Duplicate"})", nichtDa(502)},
        {"502 Duplicate mit Code 409", 502, R"({"statusCode":"409","error":"Duplicate"})", nichtDa(409)},
        {"409 leer", 409, "", nichtDa(409)},
        {"409 anderer Art", 409, R"({"statusCode":"409","error":"Conflict"})", nichtDa(409)},
        {"Duplicate ohne 409", 400, R"({"error":"Duplicate"})", UploadAusgang::abgelehnt(RivurFehler::keinZugriff())},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(UploadAusgang::aus(f.status, f.koerper, std::nullopt, objekt), f.erwartet) << f.name;
    EXPECT_EQ(UploadAusgang::aus(200, R"({"Key":""})", std::nullopt, QString()), nichtDa(200))
        << "no object to name, nothing stored";
}

// The error is passed on unchanged and the answer is not looked at: without it, this body, which
// has no "Key", would give later with code 200 instead.
TEST(UploadAusgang, TransportfehlerEntscheidetVorStatus) {
    EXPECT_EQ(UploadAusgang::aus(200, R"({"statusCode":"200"})", RivurFehler::keinNetz(), objekt),
              UploadAusgang::spaeter(RivurFehler::keinNetz()));
}
