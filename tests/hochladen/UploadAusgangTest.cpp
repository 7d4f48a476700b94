#include "support/Test.h"

#include "hochladen/UploadAusgang.h"

namespace {

struct Fall {
    const char* name;
    std::optional<int> status;
    QByteArray koerper;
    UploadAusgang erwartet;
};

UploadAusgang nichtDa(int c) {
    return UploadAusgang::spaeter(
        RivurFehler::unbekannt(QStringLiteral("Der Speicher antwortet gerade nicht (%1).").arg(c)));
}

}  // namespace

TEST(UploadAusgang, StatusUndKoerper) {
    const UploadAusgang zuGross =
        UploadAusgang::abgelehnt(RivurFehler::server(QStringLiteral("413"), QStringLiteral("Das Foto ist zu groß.")));
    const UploadAusgang verboten = UploadAusgang::abgelehnt(RivurFehler::keinZugriff());
    const Fall faelle[] = {
        {"201", 201, R"({"Key":"x"})", UploadAusgang::fertig()},
        {"409 leer", 409, "", UploadAusgang::fertig()},
        {"Code 409 im Körper", 400, R"({"statusCode":"409","error":"x"})", UploadAusgang::fertig()},
        {"Duplicate", 400, R"({"error":"Duplicate"})", UploadAusgang::fertig()},
        {"DUPLICATE zählt nicht", 400, R"({"error":"DUPLICATE"})", verboten},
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
        {"+200", 500, R"({"statusCode":"+200"})", UploadAusgang::fertig()},
        {"negativer Code", 200, R"({"statusCode":"-5"})", nichtDa(-5)},
        {"einzelnes Minus", 201, R"({"statusCode":"-"})", UploadAusgang::fertig()},
        {"Leerzeichen vorn", 201, R"({"statusCode":" 500"})", UploadAusgang::fertig()},
        {"Buchstabe", 201, R"({"statusCode":"5a0"})", UploadAusgang::fertig()},
        {"zu groß für 64 Bit", 201, R"({"statusCode":"99999999999999999999"})", UploadAusgang::fertig()},
        {"keine Antwort", std::nullopt, "", nichtDa(0)},
    };
    for (const Fall& f : faelle) EXPECT_EQ(UploadAusgang::aus(f.status, f.koerper, std::nullopt), f.erwartet) << f.name;
}

TEST(UploadAusgang, TransportfehlerEntscheidetVorStatus) {
    EXPECT_EQ(UploadAusgang::aus(200, R"({"statusCode":"200"})", RivurFehler::keinNetz()),
              UploadAusgang::spaeter(RivurFehler::keinNetz()));
}
