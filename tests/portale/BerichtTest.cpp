// Report texts of a transfer and the local gap check.

#include "support/Test.h"

#include "model/Objekt.h"
#include "portale/ObjektPortalRegeln.h"

namespace R = ObjektPortalRegeln;

namespace {

// Pins the German texts and the gap check that ObjektPortalRegeln derives from loosely typed JSON.
// A literal is parsed by j, the value or its object goes through one rule, and mostly the full
// result is compared, so wording, separators and list order count as part of the contract. The
// later tests move from merging raw data fields, through the gap check on plain arguments, to the
// gap list of a whole Objekt. The tests share no state and can run in any order.
JSONWert j(const char* text) { return JSONWert::lesen(text); }

TEST(ObjektPortalBericht, fehlerTextJeArt) {
    struct Fall {
        const char* json;
        std::optional<QString> text;
    };
    // Null, false, zero and the empty string mean "no error text". In a list or object the
    // non-blank strings are joined with " · " and numbers are skipped; an object goes by sorted
    // key, so "a" (Erste) comes before "z" (Zweite). If no usable string is left, the value itself
    // is printed as compact JSON with sorted keys.
    const Fall faelle[] = {
        {"null", std::nullopt},
        {"false", std::nullopt},
        {"true", QStringLiteral("true")},
        {"0", std::nullopt},
        {"-0.0", std::nullopt},
        {"2.0", QStringLiteral("2")},
        {"2.5", QStringLiteral("2.5")},
        {"1e16", QStringLiteral("1e+16")},
        {R"("")", std::nullopt},
        {R"("  Zeit ")", QStringLiteral("  Zeit ")},
        {R"(["a", "  ", 3, " b"])", QStringLiteral("a ·  b")},
        {R"([" ", ""])", QStringLiteral(R"([" ",""])")},
        {R"({"z":"Zweite","a":"Erste","code":400})", QStringLiteral("Erste · Zweite")},
        {R"({"b":" ","a":{"x":[1,2.5]},"c":true})", QStringLiteral(R"({"a":{"x":[1,2.5]},"b":" ","c":true})")},
    };
    for (const Fall& f : faelle) EXPECT_EQ(R::fehlerText(j(f.json)), f.text) << f.json;
    EXPECT_EQ(R::fehlerText(std::nullopt), std::nullopt);
    // Both literals are raw strings, so the backslashes are real characters: the quote and the
    // newline must come out escaped again.
    EXPECT_EQ(R::jsonText(j(R"({"q":"a\"b\n"})")), QStringLiteral(R"({"q":"a\"b\n"})"));
}

TEST(ObjektPortalBericht, fotoTexte) {
    // The arguments are h, b and g in that order. The photo count is h + b less the floor plans g:
    // 3 + 2 - 1 gives 4 photos and 1 plan. g is held between 0 and h + b, so (2, 0, 5) reports 2
    // plans and no photos, while (2, 0, -1) reports 2 photos.
    const auto fotos = [](std::optional<qint64> h, std::optional<qint64> b, std::optional<qint64> g,
                          std::optional<QStringList> f = {}) {
        return std::optional<R::Is24Fotos>(R::Is24Fotos{h, b, g, f});
    };
    EXPECT_EQ(R::fotoTexte(fotos(3, 2, 1)).anzahl, "4 Fotos und 1 Grundriss bei ImmoScout24");
    EXPECT_EQ(R::fotoTexte(fotos(12, 2, 2)).anzahl, "12 Fotos und 2 Grundrisse bei ImmoScout24");
    EXPECT_EQ(R::fotoTexte(fotos(1, std::nullopt, std::nullopt)).anzahl, "1 Foto bei ImmoScout24");
    EXPECT_EQ(R::fotoTexte(fotos(0, 0, 2)).anzahl, std::nullopt);
    EXPECT_EQ(R::fotoTexte(fotos(2, 0, 5)).anzahl, "2 Grundrisse bei ImmoScout24");
    EXPECT_EQ(R::fotoTexte(fotos(2, 0, -1)).anzahl, "2 Fotos bei ImmoScout24");
    // The blank entry is dropped before counting, so three messages remain: the first is shown and
    // the other two become "+2".
    EXPECT_EQ(R::fotoTexte(fotos(0, 0, 0, QStringList{" ", "Bild 1 zu groß", "Bild 2", "Bild 3"})).fehler,
              "Fotos: Bild 1 zu groß (+2 weitere)");
    EXPECT_EQ(R::fotoTexte(fotos(0, 0, 0, QStringList{"Nur eins"})).fehler, "Fotos: Nur eins");
    EXPECT_EQ(R::fotoTexte(fotos(0, 0, 0, QStringList{" "})).fehler, std::nullopt);
    EXPECT_EQ(R::fotoTexte(std::nullopt), R::FotoTexte{});
}

TEST(ObjektPortalBericht, kontaktSatz) {
    // Field names without a label are left out; if none has one, the sentence is empty, so no
    // half-finished text appears. Below, "fax" vanishes from the middle without disturbing the
    // commas or the final "und".
    EXPECT_EQ(R::kontaktSatz({"fax", "iban"}), QString());
    EXPECT_EQ(R::kontaktSatz({"email", "phone"}),
              "Deine Kontaktdaten (E-Mail und Telefon) haben sich seit der Übertragung geändert. Beim Portal stehen "
              "noch die alten.");
    EXPECT_EQ(R::kontaktSatz({"name", "fax", "company", "website"}),
              "Deine Kontaktdaten (Name, Firmenname und Webseite) haben sich seit der Übertragung geändert. Beim "
              "Portal stehen noch die alten.");
    EXPECT_TRUE(R::kontaktSatz({"email"}).startsWith("Deine Kontaktdaten (E-Mail) haben"));
}

TEST(ObjektPortalBericht, datenFelderFormularVorKiVorOben) {
    // Later layers win: "c" goes from 1 to 2 by aiExtracted and then to 3 by formFields. The two
    // container keys themselves don't appear in the merged result, even when aiExtracted is no
    // object, as in the next check.
    const JSONWert::Objekt d =
        R::datenFelder(j(R"({"a":1,"b":1,"c":1,"aiExtracted":{"b":2,"c":2},"formFields":{"c":3}})"));
    EXPECT_EQ(d, j(R"({"a":1,"b":2,"c":3})").alsObjekt());
    EXPECT_EQ(R::datenFelder(j(R"({"a":1,"aiExtracted":"x"})")), j(R"({"a":1})").alsObjekt());
    EXPECT_TRUE(R::datenFelder(j("[1]")).empty());
}

TEST(ObjektPortalBericht, lokaleLueckenFuerImmowelt) {
    // The lists are compared with their order, so the creation date has to come before the expiry
    // date; beide[1] below is the expiry entry alone.
    const QList<PortalLuecke> beide{{"energyCreated", "Erstellungsdatum"}, {"energyValidUntil", "Gültig bis"}};
    struct Fall {
        const char* name;
        const char* portal;
        // Without a value here, category and country are looked up in the data instead.
        std::optional<QString> kategorie, land;
        const char* daten;
        QList<PortalLuecke> luecken;
    };
    // A date passes as plain yyyy-MM-dd; "31.01.2020" and a date with a time part both count as
    // missing. An empty mainCategory gives way to property_type, and a null country to land.
    // Country names are matched despite case and surrounding spaces, so " deutschland " still asks
    // for both dates.
    const Fall faelle[] = {
        {"ohneDaten", "immowelt", {}, {}, "{}", beide},
        {"anderesPortal", "ebay_kleinanzeigen", {}, {}, "{}", {}},
        {"gueltig", "immowelt", {}, {}, R"({"energyCreated":"2020-01-31","energyValidUntil":"2030-01-30"})", {}},
        {"nurEins", "immowelt", {}, {}, R"({"energyCreated":"2020-01-31"})", {beide[1]}},
        {"deutschesDatum",
         "immowelt",
         {},
         {},
         R"({"energyCreated":"31.01.2020","energyValidUntil":"2030-01-30T00:00"})",
         beide},
        {"nichtNoetig", "immowelt", {}, {}, R"({"energyCertNotRequired":true})", {}},
        {"nichtNoetigText", "immowelt", {}, {}, R"({"energyCertNotRequired":"true"})", {}},
        {"grundstueck", "immowelt", QStringLiteral("LAND"), {}, "{}", {}},
        {"kategorieAusDaten", "immowelt", {}, {}, R"({"mainCategory":"","property_type":"Parking"})", {}},
        {"oesterreich", "immowelt", {}, QStringLiteral("AT"), "{}", {}},
        {"deutschland", "immowelt", {}, QStringLiteral(" deutschland "), "{}", beide},
        {"landAusDaten", "immowelt", {}, {}, R"({"country":null,"land":"CH"})", {}},
        {"leeresLand", "immowelt", {}, QString(), R"({"country":"Germany"})", beide},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(R::lokaleLuecken(QString::fromLatin1(f.portal), f.kategorie, f.land, j(f.daten).alsObjekt()),
                  f.luecken)
            << f.name;
}

TEST(ObjektPortalBericht, lueckenDesObjekts) {
    Objekt o = Objekt::leer(QUuid::createUuid());
    EXPECT_EQ(R::portalLuecken(o, "immowelt").size(), 2);
    o.daten = j(R"({"formFields":{"energyCreated":"2020-01-01","energyValidUntil":"2030-01-01"}})");
    EXPECT_TRUE(R::portalLuecken(o, "immowelt").isEmpty());
    o.daten = j("{}");
    // Once the server has supplied a gap map, it replaces the local check for each portal asked
    // here: immowelt has no entry and so no gaps, although the data is empty and would give two
    // locally.
    o.portalLueckenServer = QMap<QString, QList<PortalLuecke>>{{"immoscout24", {{"price", "Preis"}}}};
    EXPECT_TRUE(R::portalLuecken(o, "immowelt").isEmpty());
    EXPECT_EQ(R::portalLuecken(o, "immoscout24"), (QList<PortalLuecke>{{"price", "Preis"}}));
}

}  // namespace
