/*
 * Exercises the exposé rules as plain values: small JSON texts go through json() into the variant
 * list, the answer reader and the settings, and the results are compared whole. Catalogues start
 * from Katalog::standard() and are changed on local copies, so the tests share no state and can
 * run in any order. Much of the input is deliberately odd, such as null, a wrong type or stray
 * whitespace, because the fallbacks are what these cases pin down.
 */
#include "support/Test.h"

#include "expose/ExposeEinstellungen.h"
#include "expose/ExposeSaetze.h"
#include "kern/json/Dekodierfehler.h"

namespace {

JSONWert json(const char* text) { return JSONWert::lesen(QByteArray(text)); }

// The preselected "teaser" stands second on purpose: a lookup that merely took the first entry
// would give "magazin" and be noticed.
Katalog mitVarianten() {
    Katalog k = Katalog::standard();
    k.exposeVarianten = Katalog::ExposeVarianten{
        "teaser", "eigen", {{"magazin", "magazin", "Magazin", "Viele Bilder"}, {"teaser", "teaser", "Teaser", "Kurz"}}};
    return k;
}

TEST(ExposeVarianten, katalogListeUndEigeneVarianten) {
    const Katalog k = mitVarianten();
    // None of these holds an object under "variants", so the catalogue's list comes back unchanged
    // instead of an error.
    for (const char* ohne : {"null", "[]", R"({})", R"({"variants":[]})", R"({"variants":"x"})"})
        EXPECT_EQ(ExposeVarianten::alle(json(ohne), k), k.exposeVarianten->liste) << ohne;
    // "teaser" is already in the catalogue and is not added twice, so 2 + 2 gives 4. The new keys
    // follow the catalogue's entries in sorted order, "aa" before "zz", and their values (1, null)
    // do not matter.
    const auto alle = ExposeVarianten::alle(json(R"({"variants":{"zz":1,"teaser":{},"aa":null}})"), k);
    ASSERT_EQ(alle.size(), 4);
    EXPECT_EQ(alle[2], (ExposeVariante{"aa", "eigen", "aa", "Eigene Variante"}));
    EXPECT_EQ(alle[3].key, "zz");
    EXPECT_EQ(ExposeVarianten::vorgewaehlt(alle, k)->key, "teaser");

    Katalog fremd = k;
    // A default that names no entry falls back to the first of the list.
    fremd.exposeVarianten->standard = "fehlt";
    EXPECT_EQ(ExposeVarianten::vorgewaehlt(alle, fremd)->key, "magazin");
    Katalog ohne = k;
    // Without variants in the catalogue, stored ones are not offered either, and an empty list has
    // no preselection.
    ohne.exposeVarianten.reset();
    EXPECT_TRUE(ExposeVarianten::alle(json(R"({"variants":{"a":1}})"), ohne).isEmpty());
    EXPECT_FALSE(ExposeVarianten::vorgewaehlt({}, ohne));
}

TEST(ExposePhase, texteNachSekunden) {
    // A limit belongs to the later text: 3.99 s still shows the first one, 4 s the second.
    const std::pair<double, const char*> faelle[] = {
        {0, "Fotos vorbereiten …"},  {3.99, "Fotos vorbereiten …"},        {4, "Seiten setzen …"},
        {14, "PDF wird erstellt …"}, {30, "Viele Fotos, gleich fertig …"}, {60, "Dauert länger als üblich …"}};
    for (const auto& [s, text] : faelle) EXPECT_EQ(ExposePhase::text(s), QString::fromUtf8(text)) << s;
    EXPECT_EQ(ExposeKarten::text(ExposeKarte::alsText), "Lage als Text");
}

TEST(ExposeAntwort, liestStrengUndBautFehler) {
    const auto a = ExposeAntwort::lesen(
        json(R"({"pdf_url":"https://cdn.example.org/e.pdf","map_status":"fallback_text","filename":null})"));
    EXPECT_EQ(a.pdf_url, QUrl("https://cdn.example.org/e.pdf"));
    EXPECT_EQ(a.map_status, ExposeKarte::alsText);
    EXPECT_FALSE(a.filename);
    // An unknown status, a host with a space, a number as code and an array at the top all throw;
    // none is quietly read as a missing field.
    for (const char* kaputt :
         {R"({"map_status":"kaputt"})", R"({"pdf_url":"http://a b"})", R"({"error_code":5})", "[]"})
        EXPECT_THROW(ExposeAntwort::lesen(json(kaputt)), Dekodierfehler) << kaputt;

    struct Fall {
        int status;
        const char* koerper;
        RivurFehler fehler;
    };
    // A code in the body wins over the HTTP status, even over 200 or 401; its message is
    // error_message, then error, then the fixed text. Without a code the status decides: 503 and
    // 546 mean the server's limit, whatever text came along, 401 means no access, and 500 and 0
    // count as no connection.
    const Fall faelle[] = {
        {502, R"({"error_code":"ZU_VIELE_FOTOS","error":"Zu viele Fotos."})",
         RivurFehler::server("ZU_VIELE_FOTOS", "Zu viele Fotos.")},
        {200, R"({"error_code":"X","error_message":"M","error":"E"})", RivurFehler::server("X", "M")},
        {401, R"({"error_code":"X"})", RivurFehler::server("X", ExposeTexte::nichtErstellt)},
        {503, "", RivurFehler::server("SERVER_GRENZE", ExposeTexte::grenze)},
        {546, R"({"error":"nur Text"})", RivurFehler::server("SERVER_GRENZE", ExposeTexte::grenze)},
        {401, "<html>", RivurFehler::keinZugriff()},
        {500, "", RivurFehler::server(std::nullopt, ExposeTexte::keineVerbindung)},
        {0, "", RivurFehler::server(std::nullopt, ExposeTexte::keineVerbindung)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ExposeAntwort::fehler(f.status, f.koerper), f.fehler) << f.status << f.koerper;
}

TEST(ExposeEinstellungen, vorgabenUndGespeicherteWerte) {
    Katalog k = Katalog::standard();
    ASSERT_TRUE(k.exposeEinstellungen);
    k.exposeEinstellungen->vorgaben = {{"agent_bio", JSONWert(u"Vorgabe")}, {"primary_color", JSONWert(u"#112233")}};
    // A stored null gives way to the default where there is one ("agent_bio") and otherwise reads
    // as null ("neu"); a stored colour beats its default. With nothing stored, just the two
    // defaults remain.
    const auto e =
        ExposeEinstellungen::aus(json(R"({"agent_bio":null,"neu":null,"primary_color":"#abcdef"})").alsObjekt(), k);
    EXPECT_EQ(e.text("agent_bio"), "Vorgabe");
    EXPECT_EQ(e.werte.wert("neu"), JSONWert());
    EXPECT_EQ(e.text("primary_color"), "#abcdef");
    EXPECT_EQ(ExposeEinstellungen::aus(std::nullopt, k).werte.size(), 2);
    k.exposeEinstellungen.reset();
    EXPECT_TRUE(ExposeEinstellungen::aus(std::nullopt, k).werte.empty());
}

TEST(ExposeEinstellungen, speicherSatzHatGenauZweiundzwanzigSchluessel) {
    ExposeEinstellungen e;
    // In the raw string, \n reaches the JSON parser as an escape and becomes a real line break in
    // the value.
    e.werte =
        json(R"({"commission_text":" \n","primary_color":" #aabbcc ","website":"makler.de\n","accent_color":"#aabbcc\n",
        "agent_name":"  Lena  ","show_legal":"false","show_energy":false,"logo_path":"logos/a.png",
        "watermark_enabled":true,"checklist_template":[]})")
            .alsObjekt();
    // Ten keys go in and two are dropped, so 14 of the 22 are filled in by bereinigt().
    const JSONWert::Objekt p = e.bereinigt();
    EXPECT_EQ(p.size(), 22);
    // Blank text becomes null, whereas the missing font_style becomes an empty string.
    EXPECT_EQ(p.wert("commission_text"), JSONWert());
    EXPECT_EQ(p.wert("primary_color"), JSONWert(u"#aabbcc"));
    EXPECT_EQ(p.wert("website"), JSONWert(u"makler.de"));
    // Colours lose spaces but keep a line break, unlike website; istHexFarbe() then rejects such a
    // value.
    EXPECT_EQ(p.wert("accent_color"), JSONWert(u"#aabbcc\n"));
    EXPECT_EQ(p.wert("agent_name"), JSONWert(u"Lena"));
    EXPECT_EQ(p.wert("font_style"), JSONWert(u""));
    // The string "false" is no boolean, so the switch falls back to true, just as the missing
    // show_location does. A real false is kept.
    EXPECT_EQ(p.wert("show_legal"), JSONWert(true));
    EXPECT_EQ(p.wert("show_location"), JSONWert(true));
    EXPECT_EQ(p.wert("show_energy"), JSONWert(false));
    EXPECT_EQ(p.wert("logo_path"), JSONWert(u"logos/a.png"));
    EXPECT_EQ(p.wert("agent_photo_path"), JSONWert());
    EXPECT_FALSE(p.enthaelt("watermark_enabled") || p.enthaelt("checklist_template"));

    ExposeEinstellungen b = e;
    // Neither watermark_config nor the spaces around the name count as a deviation, although the
    // plain comparison still tells the two apart. A flipped switch does count.
    b.werte.setzen("watermark_config", JSONWert(u"anders"));
    b.setzeText("agent_name", "Lena ");
    EXPECT_FALSE(e.weichtAb(b));
    EXPECT_NE(e, b);
    b.setzeSchalter("show_energy", true);
    EXPECT_TRUE(e.weichtAb(b));
}

TEST(ExposeEinstellungen, farbenUndWasserzeichen) {
    // Full-width digits and letters pass as hex, and spaces or tabs around the colour are
    // tolerated.
    for (const char16_t* gut : {u"#A1b2C3", u" \t#a1b2c3 ", u"#ＡＢ１２ｃｄ"})
        EXPECT_TRUE(ExposeEinstellungen::istHexFarbe(QString::fromUtf16(gut)));
    // The last one has seven UTF-16 units like a valid colour, but its seventh is a combining
    // accent, so checking the length alone would let it through.
    for (const char16_t* schlecht :
         {u"a1b2c3", u"#a1b2c", u"#a1b2cg", u"#a1b2c3\n", u"#abc", u"rot", u"#a1b2c3d", u"#a1b2c\u0301"})
        EXPECT_FALSE(ExposeEinstellungen::istHexFarbe(QString::fromUtf16(schlecht)))
            << QString::fromUtf16(schlecht).toStdString();

    ExposeEinstellungen e;
    EXPECT_FALSE(e.farbenGueltig());
    e.setzeText("primary_color", "#000000");
    e.setzeText("accent_color", "#FFFFFF");
    EXPECT_TRUE(e.farbenGueltig());
    EXPECT_FALSE(e.wasserzeichenAktiv());
    EXPECT_FALSE(e.wasserzeichenKonfiguration());
    // Set directly in werte to get a string in: only a JSON true switches the watermark on.
    e.werte.setzen("watermark_enabled", JSONWert(u"true"));
    EXPECT_FALSE(e.wasserzeichenAktiv());
    e.setzeSchalter("watermark_enabled", true);
    EXPECT_TRUE(e.wasserzeichenAktiv());
    // A blank path counts as none; others are trimmed.
    e.setzeText("watermark_logo_path", "   ");
    EXPECT_FALSE(e.wasserzeichenLogoPfad());
    e.setzeText("watermark_logo_path", " watermarks/a.png ");
    EXPECT_EQ(e.wasserzeichenLogoPfad(), "watermarks/a.png");
}

}  // namespace
