/*
 * Checks how JSON answers about a property import and about IS24 listings become typed values, and
 * which German texts are made from them. The reading tests feed short JSON texts to the lesen
 * functions and compare fields, or expect a Dekodierfehler when a required field is missing or has
 * the wrong type. The text tests need no JSON: they set fields on an object or pass a list and
 * compare the sentence.
 */
#include "support/Test.h"

#include "bestand/BestandVorschau.h"
#include "bestand/Is24Objekt.h"

namespace {

JSONWert json(const char* text) { return JSONWert::lesen(QByteArray(text)); }

TEST(BestandVorschau, brauchtObjekteUndAnhaenge) {
    const auto v = BestandVorschau::lesen(
        json(R"({"objekte":2,"anhaenge":[{"pfad":"a.jpg","ziel":"bild"},{"pfad":"b.pdf","ziel":"dokument"}],"x":1})"));
    EXPECT_EQ(v.objekte, 2);
    EXPECT_EQ(v.anhaenge, (QList<BestandVorschau::Anhang>{{"a.jpg", "bild"}, {"b.pdf", "dokument"}}));
    EXPECT_TRUE(BestandVorschau::lesen(json(R"({"objekte":0,"anhaenge":[]})")).anhaenge.isEmpty());

    // Each text breaks one rule: no list, a null count, a fractional count, a count given as text,
    // and an attachment without its ziel. Nothing is converted or filled in with a default.
    for (const char* kaputt :
         {R"({"objekte":2})", R"({"objekte":null,"anhaenge":[]})", R"({"objekte":1.5,"anhaenge":[]})",
          R"({"objekte":"2","anhaenge":[]})", R"({"objekte":1,"anhaenge":[{"pfad":"a.jpg"}]})"})
        EXPECT_THROW(BestandVorschau::lesen(json(kaputt)), Dekodierfehler) << kaputt;
}

TEST(BestandErgebnis, liestOptionaleFelderUndVerlangtListenJeZeile) {
    const auto e = BestandErgebnis::lesen(json(R"({"status":"completed","totalParsed":2,"accepted":1,"rejected":1,
        "results":[{"externalId":"OBJ-1","listingId":"6F1C2A3B-0000-4000-8000-00000000ABCD","decision":"ACCEPTED","warnings":["Kein Preis"],"errors":[],"bilder":3},
                   {"listingId":null,"decision":"REJECTED","warnings":[],"errors":["Adresse fehlt"]}]})"));
    EXPECT_EQ(e.status, "completed");
    EXPECT_EQ(e.totalParsed, 2);
    // This tests presence, not value: a field that is present with 0 would fail here too.
    EXPECT_FALSE(e.jobId || e.skipped || e.failed || e.bilder);
    ASSERT_EQ(e.results.size(), 2);
    // The JSON has the id in capitals. Comparing as QUuid makes the case of the hex digits
    // irrelevant.
    EXPECT_EQ(e.results[0].listingId, QUuid::fromString(QStringLiteral("6f1c2a3b-0000-4000-8000-00000000abcd")));
    EXPECT_EQ(e.results[0].bilder, 3);
    EXPECT_TRUE(e.results[0].angenommen());
    EXPECT_FALSE(e.results[1].externalId || e.results[1].listingId);
    EXPECT_EQ(e.results[1].errors, QStringList{"Adresse fehlt"});

    const auto voll = BestandErgebnis::lesen(json(
        R"({"jobId":"j1","status":"s","totalParsed":0,"accepted":0,"rejected":0,"skipped":1,"failed":2,"bilder":3,"results":[]})"));
    EXPECT_EQ(voll.jobId, "j1");
    EXPECT_EQ(voll.skipped, 1);
    EXPECT_EQ(voll.failed, 2);
    EXPECT_EQ(voll.bilder, 3);

    // Caught by hand because the path inside the error is checked as well. It names the row by its
    // index from 0, so a maintainer can find the broken row in a long answer.
    try {
        BestandErgebnis::lesen(json(
            R"({"status":"s","totalParsed":1,"accepted":1,"rejected":0,"results":[{"decision":"ACCEPTED","errors":[]}]})"));
        FAIL();
    } catch (const Dekodierfehler& f) {
        EXPECT_EQ(f.pfad(), "results[0].warnings");
    }
    // A null or absent listingId is accepted above, but a text that is no UUID is an error and
    // does not quietly become empty.
    EXPECT_THROW(
        BestandErgebnis::lesen(json(
            R"({"status":"s","totalParsed":1,"accepted":1,"rejected":0,"results":[{"decision":"A","warnings":[],"errors":[],"listingId":"keine"}]})")),
        Dekodierfehler);
}

TEST(HochgeladeneDatei, schreibtNurVorhandeneFelder) {
    // Compared as bytes, so absent fields must be left out and not written as null, and the order
    // pfad, typ, groesse is fixed.
    EXPECT_EQ(HochgeladeneDatei("property-images/a.jpg").json().bytes(), R"({"pfad":"property-images/a.jpg"})");
    const HochgeladeneDatei voll("property-documents/b.pdf", "application/pdf", 1234);
    EXPECT_EQ(voll.json().bytes(), R"({"pfad":"property-documents/b.pdf","typ":"application/pdf","groesse":1234})");
    EXPECT_EQ(HochgeladeneDatei::lesen(voll.json().wert()), voll);
}

TEST(Is24Objekt, liestDieListeDesKontos) {
    const auto o =
        Is24Objekt::lesen(json(R"({"id":"158204714","titel":"Altbau","plz":"87439","ort":"Kempten","preis":1150.5,
        "waehrung":"EUR","vermarktung":"rent","objektart":"apartment","zustand":"ACTIVE","online":true,"rivurObjekt":"00000000-0000-4000-8000-000000000001"})"));
    EXPECT_EQ(o, Is24Objekt("158204714", "Altbau", "87439", "Kempten", 1150.5, "EUR", "rent", "apartment", "ACTIVE",
                            true, QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001"))));
    const auto knapp = Is24Objekt::lesen(json(R"({"id":"1","titel":"T","online":null})"));
    // A null counts like an absent field, so online has three states: true, false and unknown.
    EXPECT_FALSE(knapp.online || knapp.rivurObjekt || knapp.preis);
    // An empty optional is not equal to false, so this also proves that the value was present.
    EXPECT_EQ(Is24Objekt::lesen(json(R"({"id":"1","titel":"T","online":false})")).online, false);
    EXPECT_THROW(Is24Objekt::lesen(json(R"({"titel":"T"})")), Dekodierfehler);
    // The id must be text; a JSON number is refused even though its digits would make a valid id.
    EXPECT_THROW(Is24Objekt::lesen(json(R"({"id":158204714,"titel":"T"})")), Dekodierfehler);
}

TEST(Is24Uebernahme, liestDieAntwort) {
    const auto u = Is24Uebernahme::lesen(json(R"({"status":"ergaenzt","felder":["rooms"],"hinweise":null})"));
    EXPECT_EQ(u, Is24Uebernahme("ergaenzt", std::nullopt, std::nullopt, std::nullopt, QStringList{"rooms"}));
    EXPECT_THROW(Is24Uebernahme::lesen(json(R"({"felder":[]})")), Dekodierfehler);
    EXPECT_THROW(Is24Uebernahme::lesen(json(R"({"status":"x","felder":[1]})")), Dekodierfehler);
}

TEST(Is24Texte, standText) {
    struct Fall {
        std::optional<bool> online;
        std::optional<QString> zustand;
        QString text;
    };
    // online being true wins over any zustand. Otherwise zustand decides without regard to case,
    // and only a known false adds "nicht veröffentlicht" to an active listing. An unknown state
    // such as PAUSED comes back in lower case, and a missing or empty one gives an empty text.
    const QList<Fall> faelle{
        {true, "INACTIVE", "online"},
        {false, "active", "aktiv, nicht veröffentlicht"},
        {std::nullopt, "ACTIVE", "aktiv"},
        {false, "INACTIVE", "deaktiviert"},
        {std::nullopt, "Draft", "Entwurf"},
        {false, "ARCHIVED", "archiviert"},
        {false, "PAUSED", "paused"},
        {false, std::nullopt, ""},
        {std::nullopt, "", ""},
    };
    for (const auto& f : faelle) {
        Is24Objekt o("1", "T");
        o.online = f.online;
        o.zustand = f.zustand;
        EXPECT_EQ(o.standText(), f.text) << f.zustand.value_or("-").toStdString();
    }
}

TEST(Is24Texte, artText) {
    Is24Objekt o("1", "T");
    EXPECT_EQ(o.artText(), "");
    // The lookup is case sensitive: "apartment" is translated, while "Apartment" is as unknown as
    // "castle" and comes back unchanged.
    for (const auto& [art, text] : QList<std::pair<QString, QString>>{{"land", "Grundstück"},
                                                                      {"apartment", "Wohnung"},
                                                                      {"room", "Zimmer"},
                                                                      {"Apartment", "Apartment"},
                                                                      {"castle", "castle"}}) {
        o.objektart = art;
        EXPECT_EQ(o.artText(), text);
    }
}

TEST(Is24Texte, ergaenztText) {
    // Known fields are named first and the rest only counted at the end. A label appears once, so
    // rooms twice gives one "Zimmer" and the two energy fields share "Energiekennwert", but
    // unknown names are counted with repeats: pool twice makes 2. "Rooms" with a capital is
    // unknown.
    const QList<std::pair<QStringList, QString>> faelle{
        {{}, "Nichts zu ergänzen, alle Angaben waren schon da."},
        {{"primaryEnergy", "yearBuilt", "pool"}, "Ergänzt: Energieträger, Baujahr, 1 weitere Angabe."},
        {{"pool", "sauna"}, "Ergänzt: 2 weitere Angaben."},
        {{"energyConsumption", "energyDemand", "sourceFiles"}, "Ergänzt: Energiekennwert, PDFs als Unterlagen."},
        {{"pool", "pool", "rooms", "rooms"}, "Ergänzt: Zimmer, 2 weitere Angaben."},
        {{"Rooms"}, "Ergänzt: 1 weitere Angabe."},
    };
    for (const auto& [felder, satz] : faelle) EXPECT_EQ(Is24Uebernahme::ergaenztText(felder), satz);
}

}  // namespace
