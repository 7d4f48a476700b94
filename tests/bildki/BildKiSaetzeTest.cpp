/*
 * Checks the value types and rules around image processing and floor plans by feeding them
 * hand-written JSON, catalogs and pixels and comparing exact results. Two catalog builders supply
 * the input: one clears the optional bildKi section so that built-in fallbacks apply, the other
 * fills it with entries chosen for their edge cases. The reading tests require strict decoding,
 * the rule tests look at grouping and thresholds, and the last two judge paper colour. The
 * remembered judgements are reached through static calls, so they are shared state that outlives a
 * single test.
 */
#include "support/Test.h"

#include "bildki/BildKiSaetze.h"
#include "bildki/GrundrissZustand.h"
#include "kern/json/Dekodierfehler.h"

#include <QBuffer>
#include <QUuid>

namespace {

JSONWert json(const char* text) { return JSONWert::lesen(QByteArray(text)); }

Katalog ohneBildKi() {
    Katalog k = Katalog::standard();
    k.bildKi.reset();
    return k;
}

// Sets only the fields the tests read; the others, druckKante among them, keep the defaults of the
// struct. The blank in "grundriss ", the repeated "moebel" and the entry "nirgends" without a mode
// are deliberate inputs for exact matching and list order.
Katalog mitBildKi() {
    Katalog k = Katalog::standard();
    Katalog::BildKiKatalog b;
    b.modi = {{"entruempeln", "Entrümpeln", "t", "raum"},
              {"grundriss_neu", "Neu", "t", "grundriss"},
              {"fast", "Fast", "t", "grundriss "}};
    b.gruppen = {{"raum", "Raum"}, {"grundriss", "Grundriss"}};
    b.mitBefund = {"entruempeln", "nirgends"};
    b.vorgehakt = {{"M", {"moebel", "unordnung"}}};
    b.arten = {{"moebel", "Möbel"}, {"unordnung", "Unordnung"}, {"moebel", "Noch einmal Möbel"}};
    k.bildKi = b;
    return k;
}

// The first room has no flaeche. It reads as empty, and because the written JSON must equal the
// input, the key has to stay away on output too. A missing nordpfeil, in contrast, is an error.
TEST(PlanLesung, liestUndSchreibtGleich) {
    const JSONWert w = json(
        R"({"istGrundriss":true,"raeume":[{"name":"Küche"}],"masse":["4,21"],"texte":[],"nordpfeil":false,"vermerke":[]})");
    const PlanLesung p = PlanLesung::lesen(w);
    ASSERT_EQ(p.raeume.size(), 1);
    EXPECT_FALSE(p.raeume[0].flaeche);
    EXPECT_EQ(p.json(), w);
    EXPECT_FALSE(p.json().wertAmPfad(u"raeume")->alsListe()[0].wert("flaeche"));
    EXPECT_THROW(PlanLesung::lesen(json(R"({"istGrundriss":true,"raeume":[],"masse":[],"texte":[],"vermerke":[]})")),
                 Dekodierfehler);
}

TEST(BildKiErgebnis, liestVerschachteltUndStreng) {
    // An unknown mode and the unknown key "neu" are accepted, and absent optional blocks simply
    // stay empty.
    const auto knapp = BildKiErgebnis::lesen(json(R"({"mode":"twilight","enhancedPath":"a/b.jpg","neu":1})"));
    EXPECT_FALSE(knapp.signedUrl || knapp.masse || knapp.nachkontrolle || knapp.pruefung);
    const auto e = BildKiErgebnis::lesen(json(R"({"mode":"grundriss_bemasst","enhancedPath":"p","signedUrl":null,
        "pruefung":{"ok":false,"geprueft":0,"uebernommen":0,"abweichungen":[{"art":"a","text":"t1"},{"art":"a","text":"t2"},{"art":"a","text":"t3"}],
        "versuche":2,"lesung":{"istGrundriss":true,"raeume":[],"masse":[],"texte":[],"nordpfeil":true,"vermerke":[]}}})"));
    ASSERT_TRUE(e.pruefung);
    EXPECT_TRUE(e.pruefung->abweichend());
    // geprueft and uebernommen are both 0, yet three deviations are listed, so the count must be
    // 3. They share the art "a" and are not merged.
    EXPECT_EQ(e.pruefung->angaben(), 3);
    EXPECT_FALSE(e.pruefung->hinweise || e.pruefung->vermerk);
    ASSERT_TRUE(e.pruefung->lesung);
    EXPECT_TRUE(e.pruefung->lesung->nordpfeil);
    // An optional block may be missing, but once present it must be complete: here enhancedPath,
    // versuche and ausgabeHoehe are missing in turn, and the last case has a number in a list of
    // texts.
    for (const char* kaputt :
         {R"({"mode":"m"})",
          R"({"mode":"m","enhancedPath":"p","pruefung":{"ok":true,"geprueft":1,"uebernommen":1,"abweichungen":[]}})",
          R"({"mode":"m","enhancedPath":"p","masse":{"originalBreite":1,"originalHoehe":1,"ausgabeBreite":1}})",
          R"({"mode":"m","enhancedPath":"p","nachkontrolle":{"ok":true,"verlorenGeschuetzt":[],"nichtEntfernt":[1]}})"})
        EXPECT_THROW(BildKiErgebnis::lesen(json(kaputt)), Dekodierfehler) << kaputt;
}

TEST(BildKiErgebnis, zuKleinFuerDruck) {
    const Katalog k = ohneBildKi();
    using M = BildKiErgebnis::Masse;
    // The first two numbers are the input size, the last two the output size. Without a catalog
    // the limit lies above 1600 and at most at 1800. In the third case the input, at 1500, is
    // itself below it, so the output of 1400 is not reported.
    EXPECT_TRUE((M{4000, 3000, 1600, 1200}).zuKleinFuerDruck(k));
    EXPECT_FALSE((M{4000, 3000, 1800, 1350}).zuKleinFuerDruck(k));
    EXPECT_FALSE((M{1500, 1000, 1400, 933}).zuKleinFuerDruck(k));
    Katalog klein = mitBildKi();
    klein.bildKi->druckKante = 1500;
    EXPECT_FALSE((M{4000, 3000, 1600, 1200}).zuKleinFuerDruck(klein));
}

TEST(Bildbefund, festUnsicherGruppenUndVorgehakt) {
    const Bildbefund b = Bildbefund::lesen(json(R"({"version":1,"raumtyp":"wohnen","zustand":"bewohnt","objekte":[
        {"id":"sofa","bezeichnung":"Sofa","ort":"mitte","promptEn":"sofa","art":"moebel","verbaut":false,"begruendung":"","confidence":0.95},
        {"id":"kisten","bezeichnung":"Kisten","ort":"links","promptEn":"boxes","art":"unordnung","verbaut":false,"begruendung":"","confidence":0.92},
        {"id":"fotos","bezeichnung":"Fotos","ort":"wand","promptEn":"photos","art":"deko_persoenlich","verbaut":false,"begruendung":"","confidence":0.48},
        {"id":"stuhl","bezeichnung":"Stuhl","ort":"ecke","promptEn":"chair","art":"moebel","verbaut":false,"begruendung":"","confidence":0.5},
        {"id":"schrank","bezeichnung":"Einbauschrank","ort":"flur","promptEn":"closet","art":"moebel","verbaut":true,"begruendung":"b","confidence":0.99},
        {"id":"heizung","bezeichnung":"Heizkörper","ort":"fenster","promptEn":"radiator","art":"einbau","verbaut":false,"begruendung":"","confidence":0.9}]})"));
    EXPECT_EQ(Bildbefund::lesen(b.json()), b);
    const Katalog k = mitBildKi();
    // Ticked are only objects of the listed kinds that are recognised with enough confidence and
    // not fixed: the chair drops out at 0.5, the closet because it is built in, the photos because
    // their kind is not listed.
    EXPECT_EQ(b.vorgehakt("M", k), (QStringList{"sofa", "kisten"}));
    EXPECT_TRUE(b.vorgehakt("anders", k).isEmpty());
    QStringList fest;
    for (const auto& o : b.festeObjekte()) fest.append(o.id);
    // Either sign is enough: the closet is fixed through verbaut, the radiator through its kind
    // "einbau" although verbaut is false.
    EXPECT_EQ(fest, (QStringList{"schrank", "heizung"}));
    const auto g = b.gruppen(k);
    // Groups follow the entries in arten, so the repeated key gives a third group of its own.
    // "deko_persoenlich" has no entry and therefore no group.
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].first, "Möbel");
    EXPECT_EQ(g[0].second.size(), 2);  // sofa and chair; the built-in one stays
    EXPECT_EQ(g[2].first, "Noch einmal Möbel");

    const Katalog ohne = ohneBildKi();
    EXPECT_TRUE(b.vorgehakt("M", ohne).isEmpty());
    EXPECT_TRUE(b.gruppen(ohne).isEmpty());
    Bildbefund::Objekt o = b.objekte[0];
    // The bound itself still counts as certain: 0.6 passes, 0.59 does not.
    o.confidence = 0.6;
    EXPECT_FALSE(o.unsicher(ohne));
    o.confidence = 0.59;
    EXPECT_TRUE(o.unsicher(ohne));
    EXPECT_THROW(Bildbefund::lesen(json(R"({"version":1,"raumtyp":"r","zustand":"z","objekte":[{"id":"a"}]})")),
                 Dekodierfehler);
}

TEST(BildKiRegeln, modiUndGruppenNachGrundriss) {
    const Katalog k = mitBildKi();
    EXPECT_EQ(BildKiRegeln::modi(true, k).size(), 1);
    EXPECT_EQ(BildKiRegeln::modi(false, k).size(), 2);  // "grundriss " with a blank is a photo mode
    EXPECT_EQ(BildKiRegeln::gruppen(true, k).size(), 1);
    EXPECT_TRUE(BildKiRegeln::istGrundriss("grundriss_neu", k));
    EXPECT_FALSE(BildKiRegeln::istGrundriss("fast", k));
    EXPECT_FALSE(BildKiRegeln::istGrundriss(BildKiRegeln::wunschModus, k));
    // The answer comes from the mitBefund list alone; no mode called "nirgends" has to exist.
    EXPECT_TRUE(BildKiRegeln::brauchtBefund("nirgends", k));
    const Katalog ohne = ohneBildKi();
    EXPECT_TRUE(BildKiRegeln::modi(true, ohne).isEmpty() && BildKiRegeln::modi(false, ohne).isEmpty());
    EXPECT_FALSE(BildKiRegeln::brauchtBefund("entruempeln", ohne) || BildKiRegeln::istGrundriss("grundriss_neu", ohne));
}

// Packs each pixel as four bytes, red, green, blue and alpha. The cast to char keeps the bit
// pattern, so 255 becomes the byte 0xFF.
QByteArray pixel(std::initializer_list<std::array<int, 4>> punkte) {
    QByteArray b;
    for (const auto& p : punkte)
        for (int c : p) b.append(static_cast<char>(c));
    return b;
}

TEST(GrundrissZustand, papierUrteilNachSchwellen) {
    const Katalog k = ohneBildKi();
    struct Fall {
        std::array<int, 4> papier;
        QStringList gruende;
        double gelb, hell;
    };
    // Yellowness is the mean of red and green minus blue: (240 + 230) / 2 - 200 = 35. The expected
    // brightness fits the usual luma weights, 0.299 * 240 + 0.587 * 230 + 0.114 * 200 = 229.57,
    // rounded to 230.
    const Fall faelle[] = {{{255, 255, 255, 255}, {}, 0, 255},
                           {{240, 230, 200, 255}, {"vergilbt"}, 35, 230},
                           {{200, 200, 200, 255}, {"grau"}, 0, 200},
                           {{210, 200, 170, 255}, {"vergilbt", "grau"}, 35, 200}};
    for (const Fall& f : faelle) {
        // One dark line pixel and one paper pixel: only the paper counts.
        const auto z = GrundrissZustand::pruefen(pixel({{0, 0, 0, 255}, f.papier}), k);
        EXPECT_EQ(z.gruende, f.gruende) << f.papier[0];
        EXPECT_EQ(z.aufarbeiten, !f.gruende.isEmpty());
        EXPECT_DOUBLE_EQ(z.gelb, f.gelb);
        EXPECT_DOUBLE_EQ(z.papier, f.hell);
    }
    // Pixels with alpha 0 or 127 are skipped. With none left the result is the default state,
    // without any reason.
    EXPECT_EQ(GrundrissZustand::pruefen(pixel({{9, 9, 9, 0}, {9, 9, 9, 127}}), k), GrundrissZustand{});
    // Exactly at the bounds: yellowness 10 counts, brightness 215 does not.
    EXPECT_EQ(GrundrissZustand::pruefen(pixel({{225, 225, 215, 255}}), k).gruende, QStringList{"vergilbt"});
    EXPECT_TRUE(GrundrissZustand::pruefen(pixel({{215, 215, 215, 255}}), k).gruende.isEmpty());
    // The luma is about 214.8, which is reported as 215 but still counts as grey, so the
    // comparison must use the value before rounding.
    const auto grau = GrundrissZustand::pruefen(pixel({{216, 214, 216, 255}}), k);
    EXPECT_EQ(grau.gruende, QStringList{"grau"});
    EXPECT_EQ(grau.papier, 215);
    // A trailing part of a pixel is ignored; seven pixels give the two brightest as paper.
    EXPECT_EQ(GrundrissZustand::pruefen(pixel({{200, 200, 200, 255}}) + "\xff\xff", k).papier, 200);
    const auto sieben = GrundrissZustand::pruefen(pixel({{0, 0, 0, 255},
                                                         {0, 0, 0, 255},
                                                         {0, 0, 0, 255},
                                                         {0, 0, 0, 255},
                                                         {0, 0, 0, 255},
                                                         {250, 250, 250, 255},
                                                         {240, 240, 240, 255}}),
                                                  k);
    // The mean of the two brightest pixels, (250 + 240) / 2; the five black line pixels have no
    // influence.
    EXPECT_EQ(sieben.papier, 245);
    // The longer edge shrinks to 128 with the ratio kept, smaller images are not enlarged, and an
    // edge never falls to 0: 1 * 128 / 10000 becomes 1.
    EXPECT_EQ(GrundrissZustand::pruefGroesse(1000, 500, k), QSize(128, 64));
    EXPECT_EQ(GrundrissZustand::pruefGroesse(100, 3, k), QSize(100, 3));
    EXPECT_EQ(GrundrissZustand::pruefGroesse(10000, 1, k), QSize(128, 1));
}

TEST(GrundrissZustand, merktJedesUrteilEinmal) {
    QImage gelb(40, 30, QImage::Format_RGB32);
    gelb.fill(QColor(240, 230, 200));
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(gelb.save(&puffer, "PNG"));
    // A fresh key for each run of the test, because an entry left under a fixed key would make the
    // first lookup succeed.
    const QString schluessel = QUuid::createUuid().toString();
    EXPECT_FALSE(GrundrissZustand::gemerkt(schluessel));
    // A failed decode must not be remembered, or the readable file that follows under the same key
    // would get no judgement.
    EXPECT_FALSE(GrundrissZustand::ausDatei(schluessel, "kein Bild", ohneBildKi()));
    EXPECT_FALSE(GrundrissZustand::gemerkt(schluessel));
    const auto z = GrundrissZustand::ausDatei(schluessel, png, ohneBildKi());
    ASSERT_TRUE(z);
    EXPECT_EQ(z->gruende, QStringList{"vergilbt"});
    EXPECT_EQ(GrundrissZustand::gemerkt(schluessel), z);
    // Bytes that cannot be decoded now yield the earlier judgement, which shows that the key is
    // looked up before the data is read.
    EXPECT_EQ(GrundrissZustand::ausDatei(schluessel, "kein Bild", ohneBildKi()), z);
}

}  // namespace
