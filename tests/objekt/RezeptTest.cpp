/*
 * Pins how a photo recipe is read, normalised and written, and which file paths follow from it. A
 * recipe from JSON is brought into its allowed ranges and turned into one canonical text, and a
 * hash for recipe and source path becomes part of the edited picture's name. Recipes with the same
 * effect must therefore give the same text, whatever the order of their lists or the name of their
 * preset. The expected hashes are fixed values, so a change of algorithm or number format shows up
 * even where the code still agrees with itself.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "model/FotoRezept.h"
#include "model/WasserzeichenPfad.h"

#include <cstdio>
#include <cmath>
#include <limits>

TEST(FotoRezept, HashVektorenUnterDeutschemLocale) {
    // The process locale of the tests is German: "%.3f" would write "0,100" here.
    if (qEnvironmentVariableIsEmpty("RIVUR_TEST_C_LOCALE")) {
        char puffer[16];
        std::snprintf(puffer, sizeof puffer, "%.1f", 0.5);
        ASSERT_STREQ(puffer, "0,5") << "the test process is meant to run with a German C locale";
    }

    EXPECT_EQ(FotoRezept::fnvHex(u"abc"), QStringLiteral("1a47e90b"));
    // Fixes how a character outside ASCII enters the hash.
    EXPECT_EQ(FotoRezept::fnvHex(u"ä"), QStringLiteral("610b5af3"));
    EXPECT_EQ(WasserzeichenPfad::grundPfad(QStringLiteral("listings/abc/foto.jpg")),
              (WasserzeichenPfad::Teile{QStringLiteral("listings/abc/"), QStringLiteral("f45cdd1b4478427c")}));
    EXPECT_EQ(FotoRezept::neutral().bearbeitungsHash(QStringLiteral("listings/abc/foto.jpg")),
              QStringLiteral("6adecd37"));
    // Put together from the two results above: the directory, the sixteen digits of grundPfad, the
    // mark __ed_ and the eight digits of bearbeitungsHash.
    EXPECT_EQ(FotoRezept::neutral().bearbeiteterPfad(QStringLiteral("listings/abc/foto.jpg")),
              QStringLiteral("listings/abc/f45cdd1b4478427c__ed_6adecd37.jpg"));
    // Neutral values are written out too, with the tone values sorted by name. A missing crop is a
    // dash, and autoTone does not appear while it is off.
    EXPECT_EQ(
        FotoRezept::neutral().kanonischerText(),
        QStringLiteral(
            "v:1;p:1;rot:0;str:0;fh:0;fv:0;kv:0;kh:0;crop:-;t.brightness:0;t.contrast:0;t.exposure:0;"
            "t.highlights:0;t.saturation:0;t.shadows:0;t.tint:0;t.warmth:0;d.clarity:0;d.sharpen:0;e.vignette:0;m:[]"));
}

TEST(FotoRezept, ZahlText) {
    struct Fall {
        double x;
        int stellen;
        const char* text;
    };
    // Halves are rounded away from zero: 0.0625 gives 0.063 and -0.0005 gives -0.001. Trailing
    // zeros are dropped, and a result of zero loses its sign: -0.0004 gives "0", since "-0" would
    // make equal recipes differ in their text.
    const Fall faelle[] = {
        {0.1, 3, "0.1"},        {12, 3, "12"},          {-2.5, 3, "-2.5"},    {33.3333333, 3, "33.333"},
        {-0.0004, 3, "0"},      {-0.0005, 3, "-0.001"}, {0.0625, 3, "0.063"}, {1.0005, 3, "1.001"},
        {0.12345, 4, "0.1235"}, {0.00005, 4, "0.0001"}, {10.0004, 3, "10"},   {10.0001, 3, "10"},
        {-0.0001, 3, "0"},      {0.0003, 4, "0.0003"},  {-100, 3, "-100"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(FotoRezept::zahlText(f.x, f.stellen), QString::fromUtf8(f.text)) << f.x;
}

TEST(WasserzeichenPfad, GrundPfad) {
    struct Fall {
        const char* pfad;
        const char* basis;
    };
    // The hash replaces the plain name, while a recognised mark at its end stays readable behind
    // it. After __er_x1_twilight the closing _2 is dropped. The marked names do not share the hash
    // of fotos/abc.jpg, so copies of one photo stay apart.
    const Fall faelle[] = {
        {"fotos/abc.jpg", "4bac5b7a4de87ba1"},
        {"fotos/abc__ed_0123abcd.jpg", "3e9d79a40e9a05c7__ed_0123abcd"},
        {"fotos/abc__wm_0a1b2c3d.jpg", "1c899017c2d03cfe__wm_0a1b2c3d"},
        {"fotos/abc_stage_living.jpg", "36a5b783712cd91e_stage_living"},
        {"fotos/abc__er_x1_twilight_2.png", "2e5a92f5d8b0ec86__er_x1_twilight"},
        {"abc", "1a47e90b842d6084"},
    };
    for (const Fall& f : faelle) {
        const auto teile = WasserzeichenPfad::grundPfad(QString::fromUtf8(f.pfad));
        EXPECT_EQ(teile.basis, QString::fromUtf8(f.basis)) << f.pfad;
        EXPECT_EQ(teile.verzeichnis, QString::fromUtf8(f.pfad).contains(u'/') ? QStringLiteral("fotos/") : QString())
            << f.pfad;
    }
}

TEST(FotoRezept, BearbeiteterPfadTraegtEineMarke) {
    FotoRezept r;
    r.tone[QStringLiteral("exposure")] = 20;
    const QString erste = r.bearbeiteterPfad(QStringLiteral("fotos/abc.jpg"));
    // The same sixteen digits as for fotos/abc.jpg in the test of grundPfad: the recipe has no
    // part in them and shows in the digits behind the mark.
    EXPECT_TRUE(erste.startsWith(QStringLiteral("fotos/4bac5b7a4de87ba1__ed_"))) << erste.toStdString();
    // The source is itself an edited copy: one mark, not two.
    const QString zweite = r.bearbeiteterPfad(erste);
    EXPECT_EQ(zweite.count(QStringLiteral("__ed_")), 1) << zweite.toStdString();
    // Still another path, as the source path is a different one.
    EXPECT_NE(zweite, erste);

    struct Fall {
        const char* pfad;
        const char* ohne;
    };
    // The mark counts with exactly eight hex digits, in upper or lower case, directly before the
    // extension or the end of the name. Seven digits, or an X behind the eight, leave the path as
    // it is.
    const Fall faelle[] = {
        {"a/b__ed_0A1b2C3d.jpg", "a/b.jpg"},
        {"a/b__ed_0a1b2c3.jpg", "a/b__ed_0a1b2c3.jpg"},
        {"a/b__ed_0a1b2c3dX.jpg", "a/b__ed_0a1b2c3dX.jpg"},
        {"a/b__ed_0a1b2c3d", "a/b"},
        {"b__ed_0a1b2c3d.png", "b.png"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FotoRezept::ohneBearbeitung(QString::fromUtf8(f.pfad)), QString::fromUtf8(f.ohne)) << f.pfad;
}

TEST(FotoRezept, KanonischerTextUnabhaengigVonReihenfolgeUndNamen) {
    // a and b differ in the order of members and list entries, in presetId, and in aspectId, which
    // b lacks. None of this may reach the canonical text.
    const JSONWert a = json(
        "{'tone':{'exposure':30,'tint':-2},'redactions':[{'x':0.1,'y':0.1,'w':0.2,'h':0.2},"
        "{'x':0.5,'y':0.5,'w':0.1,'h':0.1,'kind':'blur'}],'erasures':[{'r':0.05,'pts':[[0.1,0.1]]},"
        "{'r':0.01,'pts':[[0.9,0.9],[0.8,0.8]]}],'presetId':'x','geometry':{'aspectId':'16:9'}}");
    const JSONWert b = json(
        "{'presetId':'y','erasures':[{'r':0.01,'pts':[[0.9,0.9],[0.8,0.8]]},{'r':0.05,'pts':[[0.1,0.1]]}],"
        "'redactions':[{'x':0.5,'y':0.5,'w':0.1,'h':0.1,'kind':'blur'},{'h':0.2,'w':0.2,'y':0.1,'x':0.1}],"
        "'tone':{'tint':-2,'exposure':30}}");
    const FotoRezept ra = FotoRezept::lesen(a), rb = FotoRezept::lesen(b);
    EXPECT_NE(ra, rb);
    EXPECT_EQ(ra.kanonischerText(), rb.kanonischerText());
    EXPECT_EQ(ra.bearbeiteterPfad(QStringLiteral("x/y.jpg")), rb.bearbeiteterPfad(QStringLiteral("x/y.jpg")));
    // Defaults are filled in: the first mask names neither kind nor strength and is written as
    // pixelate with 0.5. The strokes are sorted, so 0.01 comes first although a lists 0.05 first.
    // The points within a stroke keep their order, 0.9,0.9 before 0.8,0.8, because they form its
    // line.
    EXPECT_TRUE(
        ra.kanonischerText().endsWith(QStringLiteral(";m:[0.1,0.1,0.2,0.2,pixelate,0.5|0.5,0.5,0.1,0.1,blur,0.5];"
                                                     "er:[0.01:0.9,0.9 0.8,0.8|0.05:0.1,0.1]")))
        << ra.kanonischerText().toStdString();

    FotoRezept auto_ = FotoRezept::neutral();
    auto_.autoTone = true;
    // The field is appended when autoTone is on; the neutral text ends with "m:[]", so recipes
    // without it keep their text and paths.
    EXPECT_TRUE(auto_.kanonischerText().endsWith(QStringLiteral("m:[];au:1")));
}

TEST(FotoRezept, NachsichtigesLesen) {
    // Input that is not an object, or that carries another version, reads as neutral instead of
    // failing. A missing v passes as version 1, but the text '1' does not.
    EXPECT_EQ(FotoRezept::lesen(json("{}")), FotoRezept::neutral());
    EXPECT_EQ(FotoRezept::lesen(std::nullopt), FotoRezept::neutral());
    EXPECT_EQ(FotoRezept::lesen(json("[1]")), FotoRezept::neutral());
    EXPECT_EQ(FotoRezept::lesen(json("{'v':2,'autoTone':true}")), FotoRezept::neutral());
    EXPECT_EQ(FotoRezept::lesen(json("{'v':'1','autoTone':true}")), FotoRezept::neutral());
    EXPECT_TRUE(FotoRezept::lesen(json("{'v':1,'autoTone':true}")).autoTone);
    EXPECT_TRUE(FotoRezept::lesen(json("{'autoTone':true}")).autoTone);

    struct Drehung {
        const char* wert;
        int erwartet;
    };
    // Quarter turns are rounded, with halves going up, and then reduced to 0 to 3: 2.5 gives 3,
    // 2.49 gives 2, and -1 gives 3. Numeric text and true are accepted; 'x' and null count as 0.
    const Drehung drehungen[] = {{"-1", 3},       {"4", 0},   {"2.5", 3}, {"2.49", 2}, {"'1'", 1}, {"true", 1},
                                 {"-5000000", 0}, {"1.5", 2}, {"5", 1},   {"'x'", 0},  {"null", 0}};
    for (const auto& d : drehungen) {
        const QString text = QStringLiteral("{'geometry':{'rotate90':%1}}").arg(QString::fromUtf8(d.wert));
        EXPECT_EQ(FotoRezept::lesen(json(text.toUtf8().constData())).geometry.rotate90, d.erwartet) << d.wert;
    }

    const FotoRezept g =
        FotoRezept::lesen(json("{'geometry':{'straighten':20,'flipH':1,'flipV':true,'keystoneV':-300,'aspectId':''}}"));
    // Values out of range are pulled to the limit, here 15 and -100. Unlike rotate90, flipH wants
    // a real boolean, so the number 1 leaves it off.
    EXPECT_EQ(g.geometry.straighten, 15);
    EXPECT_FALSE(g.geometry.flipH);
    EXPECT_TRUE(g.geometry.flipV);
    EXPECT_EQ(g.geometry.keystoneV, -100);
    EXPECT_EQ(g.geometry.aspectId, QString());

    struct Zuschnitt {
        const char* wert;
        std::optional<FotoRezept::Zuschnitt> erwartet;
    };
    // A crop of the whole picture is the same as none, and missing members default to the whole
    // picture. x 0.5 with w 0.8 would pass the right edge, so w becomes 1 - 0.5 = 0.5. The
    // smallest side of 0.01 does not hold against that cut: with y limited to 1 no height is left,
    // and h becomes 0.
    const Zuschnitt zuschnitte[] = {
        {"{'x':0,'y':0,'w':1,'h':1}", std::nullopt},
        {"{}", std::nullopt},
        {"null", std::nullopt},
        {"{'x':0.5,'w':0.8}", FotoRezept::Zuschnitt{0.5, 0, 0.5, 1}},
        {"{'w':0.001}", FotoRezept::Zuschnitt{0, 0, 0.01, 1}},
        {"{'x':-1,'y':2}", FotoRezept::Zuschnitt{0, 1, 1, 0}},
    };
    for (const auto& z : zuschnitte) {
        const QString text = QStringLiteral("{'geometry':{'crop':%1}}").arg(QString::fromUtf8(z.wert));
        EXPECT_EQ(FotoRezept::lesen(json(text.toUtf8().constData())).geometry.crop, z.erwartet) << z.wert;
    }

    const FotoRezept t =
        FotoRezept::lesen(json("{'tone':{'exposure':30,'glow':5,'contrast':500},'detail':{'sharpen':-5,'x':1},"
                               "'effects':{'vignette':'-20','grain':3}}"));
    // The eight known tone values are present whatever the input names, and unknown ones such as
    // glow are dropped.
    EXPECT_EQ(t.tone.size(), 8);
    EXPECT_EQ(t.tonWert(QStringLiteral("exposure")), 30);
    EXPECT_EQ(t.tonWert(QStringLiteral("contrast")), 100);
    EXPECT_EQ(t.tonWert(QStringLiteral("saturation")), 0);
    EXPECT_FALSE(t.tone.contains(QStringLiteral("glow")));
    EXPECT_EQ(t.detail.keys(), (QStringList{"clarity", "sharpen"}));
    // sharpen ends at 0 below, while the vignette may be negative and is accepted as text.
    EXPECT_EQ(t.detailWert(QStringLiteral("sharpen")), 0);
    EXPECT_EQ(t.vignette(), -20);
    EXPECT_EQ(t.effects.size(), 1);
}

TEST(FotoRezept, MaskenUndStriche) {
    struct Maske {
        const char* wert;
        std::optional<FotoRezept::Maske> erwartet;
    };
    using A = FotoRezept::Maske::Art;
    // A mask without a usable position, or with a side that is too small, is dropped and not
    // repaired. The kind is matched exactly, so 'Blur' becomes pixelate, and strength is held
    // between 0.05 and 1. The width 0.09999999999999998 is 1 - 0.9 in double arithmetic.
    const Maske masken[] = {
        {"{'x':0.1,'w':0.2,'h':0.2}", std::nullopt},
        {"{'x':0.1,'y':0.1,'w':0.2,'h':0.2,'kind':'Blur','strength':0}",
         FotoRezept::Maske{0.1, 0.1, 0.2, 0.2, A::pixelate, 0.05}},
        {"{'x':0.1,'y':0.1,'w':0.2,'h':0.2,'kind':'blur'}", FotoRezept::Maske{0.1, 0.1, 0.2, 0.2, A::blur, 0.5}},
        {"{'x':0.1,'y':0.1,'w':0.0005,'h':0.2}", std::nullopt},
        {"{'x':0.9,'y':0.1,'w':0.5,'h':0.2,'strength':7}",
         FotoRezept::Maske{0.9, 0.1, 0.09999999999999998, 0.2, A::pixelate, 1}},
        {"{'x':'nan','y':0.1,'w':0.2,'h':0.2}", std::nullopt},
    };
    for (const auto& m : masken) {
        const QString text = QStringLiteral("{'redactions':[%1]}").arg(QString::fromUtf8(m.wert));
        const FotoRezept r = FotoRezept::lesen(json(text.toUtf8().constData()));
        if (m.erwartet) {
            ASSERT_EQ(r.redactions.size(), 1) << m.wert;
            EXPECT_EQ(r.redactions.first(), *m.erwartet) << m.wert;
        } else {
            EXPECT_TRUE(r.redactions.isEmpty()) << m.wert;
        }
    }

    QStringList viele;
    for (int i = 0; i < 45; ++i) viele << QStringLiteral("{'x':0.%1,'y':0,'w':0.05,'h':0.05}").arg(i % 9 + 1);
    // One unreadable entry among 45 readable ones. If the list were cut to 40 before the entries
    // are read, 39 would remain.
    viele.insert(3, QStringLiteral("{'x':1}"));
    EXPECT_EQ(FotoRezept::lesen(json(QStringLiteral("{'redactions':[%1]}").arg(viele.join(u',')).toUtf8().constData()))
                  .redactions.size(),
              40);

    const FotoRezept s =
        FotoRezept::lesen(json("{'erasures':[{'r':1,'pts':[[0.5],[0.2,0.3,9],[1.5,-1]]},{'r':'x','pts':[[0.1,0.1]]},"
                               "{'pts':[]},{'r':0.1}]}"));
    ASSERT_EQ(s.erasures.size(), 2);
    // The radius 1 is limited to 0.25. Of the points, the one with a single coordinate is skipped,
    // the extra 9 is ignored, and 1.5,-1 moves to the edge at 1,0.
    EXPECT_EQ(s.erasures[0].r, 0.25);
    EXPECT_EQ(s.erasures[0].pts, (QList<FotoRezept::Punkt>{{0.2, 0.3}, {1, 0}}));
    // The unreadable 'x' gives the default radius instead of dropping the stroke. The two strokes
    // without points are gone, which leaves two of four.
    EXPECT_EQ(s.erasures[1].r, 0.02);

    QStringList striche;
    for (int i = 0; i < 10; ++i) striche << QStringLiteral("{'pts':[[0.%1,0.5]]}").arg(i);
    // As with the masks, an unreadable entry does not use up a place: ten readable strokes remain,
    // of which eight are kept.
    striche.insert(2, QStringLiteral("{'pts':'x'}"));
    EXPECT_EQ(FotoRezept::lesen(json(QStringLiteral("{'erasures':[%1]}").arg(striche.join(u',')).toUtf8().constData()))
                  .erasures.size(),
              8);
}

TEST(FotoRezept, LangeStricheWerdenAusgeduennt) {
    // Builds a stroke of n points with x = i / n, so the last one lies at (n - 1) / n. y moves
    // around 0.5 by at most rauschen + 0.2; even with 0.3 it stays between 0 and 1, so no point is
    // moved to the edge on reading.
    auto strich = [](int n, double rauschen) {
        QStringList pts;
        for (int i = 0; i < n; ++i) {
            const double x = static_cast<double>(i) / n;
            const double y = 0.5 + rauschen * std::sin(i * 1.7) + 0.2 * std::sin(x * 6);
            pts << QStringLiteral("[%1,%2]").arg(Zahl::text(x), Zahl::text(y));
        }
        return FotoRezept::lesen(
            json(QStringLiteral("{'erasures':[{'r':0.02,'pts':[%1]}]}").arg(pts.join(u',')).toUtf8().constData()));
    };
    const FotoRezept lang = strich(500, 0.01);
    ASSERT_EQ(lang.erasures.size(), 1);
    // Refers into lang, which outlives it. zackig below has to be a copy, because the recipe that
    // strich returns is gone at the end of its statement.
    const auto& p = lang.erasures.first().pts;
    EXPECT_LE(p.size(), 120);
    EXPECT_GE(p.size(), 2);
    EXPECT_EQ(p.first().x, 0);
    // Thinning must keep both ends, otherwise the stroke would get shorter.
    EXPECT_EQ(p.last().x, 499.0 / 500);
    // 120 is the limit itself: a stroke of that length is not thinned, however noisy.
    EXPECT_EQ(strich(120, 0.05).erasures.first().pts.size(), 120);
    // Heavy noise needs several rounds with a growing tolerance and still keeps both ends.
    const auto zackig = strich(2000, 0.3).erasures.first().pts;
    EXPECT_LE(zackig.size(), 120);
    // Dropping nearly everything would satisfy the upper bound too, so a lower one is checked as
    // well.
    EXPECT_GT(zackig.size(), 20);
    EXPECT_EQ(zackig.last().x, 1999.0 / 2000);
}

TEST(FotoRezept, SchreibenUndNormalisieren) {
    const JSONWert geschrieben = FotoRezept::neutral().json();
    const auto geo = geschrieben.wert(QStringLiteral("geometry"));
    ASSERT_TRUE(geo);
    // Members without a value are written as an empty value, not left out: an absent key would not
    // compare equal here.
    EXPECT_EQ(geo->wert(QStringLiteral("crop")), JSONWert());
    EXPECT_EQ(geo->wert(QStringLiteral("aspectId")), JSONWert());
    EXPECT_EQ(geschrieben.wert(QStringLiteral("presetId")), JSONWert());
    EXPECT_EQ(FotoRezept::lesen(geschrieben), FotoRezept::neutral());
    EXPECT_EQ(FotoRezept::streng(geschrieben), FotoRezept::neutral());

    const FotoRezept voll = FotoRezept::lesen(fixture(QStringLiteral("einheit.json"))
                                                  .wert(QStringLiteral("bilder"))
                                                  ->wert(QStringLiteral("studio"))
                                                  ->wert(QStringLiteral("listings/5a4b/wohnen__ed_0a1b2c3d.jpg"))
                                                  ->wert(QStringLiteral("rezept")));
    EXPECT_EQ(FotoRezept::lesen(voll.json()), voll);
    EXPECT_EQ(FotoRezept::streng(voll.json()), voll);
    // The strict reader refuses an incomplete recipe, where lesen would fill in the defaults.
    EXPECT_THROW(FotoRezept::streng(json("{'v':1}")), Dekodierfehler);

    FotoRezept kaputt = FotoRezept::neutral();
    kaputt.tone[QStringLiteral("exposure")] = std::numeric_limits<double>::quiet_NaN();
    // JSON has no number for NaN or infinity. A single one makes the whole recipe an empty value,
    // which reads as neutral, and normalisiert has to agree with that.
    EXPECT_EQ(kaputt.json(), JSONWert());
    EXPECT_EQ(kaputt.normalisiert(), FotoRezept::neutral());
    kaputt = FotoRezept::neutral();
    kaputt.geometry.crop = FotoRezept::Zuschnitt{0, 0, std::numeric_limits<double>::infinity(), 1};
    EXPECT_EQ(kaputt.json(), JSONWert());
}

// normalisiert has to give the same recipe as writing with json() and reading the result with
// lesen, for values at, beyond and far outside the limits.
TEST(FotoRezept, NormalisiertWieGeschriebenUndGelesen) {
    using A = FotoRezept::Maske::Art;
    const double nan = std::numeric_limits<double>::quiet_NaN(), unendlich = std::numeric_limits<double>::infinity();
    const double riesig = std::numeric_limits<double>::max(), winzig = std::numeric_limits<double>::denorm_min();

    FotoRezept grenzen = FotoRezept::neutral();
    grenzen.geometry = {1000003, 40, true, false, -300, riesig, FotoRezept::Zuschnitt{-1, 2, 5, 0.001}, QString()};
    grenzen.tone[QStringLiteral("exposure")] = 500;
    grenzen.tone[QStringLiteral("tint")] = -winzig;
    grenzen.tone[QStringLiteral("glow")] = 5;
    grenzen.tone.remove(QStringLiteral("warmth"));
    grenzen.detail = {{QStringLiteral("sharpen"), -5}, {QStringLiteral("x"), 1}};
    grenzen.effects = {{QStringLiteral("vignette"), -150}};
    // Of these 50 masks the 8 with i divisible by 7 are too narrow. The 42 left still exceed the
    // limit, so dropping and cutting are both exercised.
    for (int i = 0; i < 50; ++i)
        grenzen.redactions.append({i % 10 * 0.05 - 0.2, 0.9, i % 7 == 0 ? 0.0005 : 0.5, 0.3,
                                   i % 2 ? A::blur : A::pixelate, i % 3 == 0 ? 7.0 : 0.0});
    for (int i = 0; i < 11; ++i) {
        FotoRezept::Strich s{i % 2 ? 1.0 : -3.0, {}};
        // Stroke 1 gets no points and is dropped, stroke 4 gets 500 and has to be thinned. Ten
        // strokes are left, more than are allowed.
        const int punkte = i == 1 ? 0 : (i == 4 ? 500 : 3);
        for (int k = 0; k < punkte; ++k) s.pts.append({k * 0.01 - 0.5 * (i % 3), 0.5 + 0.3 * std::sin(k * 1.7)});
        grenzen.erasures.append(s);
    }
    grenzen.presetId = QStringLiteral("grey_day");
    grenzen.autoTone = true;

    FotoRezept voll = FotoRezept::neutral();
    // The negative zeros are here for the signbit checks below. The crop covers the whole picture
    // and has to vanish, and -6 quarter turns come to 2.
    voll.geometry = {-6, -0.0, false, true, 12.5, -0.0, FotoRezept::Zuschnitt{0, 0, 1, 1}, QStringLiteral("1:1")};
    voll.tone[QStringLiteral("contrast")] = -0.0;

    FotoRezept fremdeFassung = grenzen;
    fremdeFassung.v = 2;
    FotoRezept nanPunkt = grenzen, unendlicheMaske = grenzen, unendlicheVerzerrung = FotoRezept::neutral();
    // Point 7 exists because stroke 4 has 500 points; the other strokes have at most three.
    nanPunkt.erasures[4].pts[7].y = nan;
    unendlicheMaske.redactions[40].strength = -unendlich;
    unendlicheVerzerrung.geometry.keystoneH = unendlich;

    const FotoRezept rezepte[] = {FotoRezept::neutral(), grenzen,     voll, fremdeFassung, nanPunkt, unendlicheMaske,
                                  unendlicheVerzerrung,  FotoRezept()};
    for (const FotoRezept& r : rezepte) {
        const FotoRezept erwartet = FotoRezept::lesen(r.json());
        const FotoRezept n = r.normalisiert();
        EXPECT_EQ(n, erwartet);
        EXPECT_EQ(n.kanonischerText(), erwartet.kanonischerText());
        // -0.0 and 0.0 compare equal, so the recipe comparison above cannot see a difference in
        // sign.
        EXPECT_EQ(std::signbit(n.geometry.straighten), std::signbit(erwartet.geometry.straighten));
        EXPECT_EQ(std::signbit(n.tonWert(QStringLiteral("contrast"))),
                  std::signbit(erwartet.tonWert(QStringLiteral("contrast"))));
        // A normalised recipe is already within its limits, so a second pass must change nothing.
        EXPECT_EQ(n.normalisiert(), n);
    }
    // The limits themselves, so that a comparison of two equal faults cannot pass unseen.
    const FotoRezept g = grenzen.normalisiert();
    // 1000003 modulo 4 would be 3, so a number this large is not simply reduced the way -6 is.
    EXPECT_EQ(g.geometry.rotate90, 0);
    EXPECT_EQ(g.geometry.straighten, 15);
    EXPECT_EQ(g.geometry.keystoneH, 100);
    // x -1 goes to 0 and w 5 to 1; y 2 goes to 1, which leaves no height.
    EXPECT_EQ(g.geometry.crop, (FotoRezept::Zuschnitt{0, 1, 1, 0}));
    EXPECT_EQ(g.tone.keys(), FotoRezept::neutral().tone.keys());
    EXPECT_EQ(g.tonWert(QStringLiteral("exposure")), 100);
    EXPECT_EQ(g.detailWert(QStringLiteral("sharpen")), 0);
    EXPECT_EQ(g.vignette(), -100);
    EXPECT_EQ(g.redactions.size(), FotoRezept::maxMasken);
    EXPECT_EQ(g.erasures.size(), FotoRezept::maxStriche);
    // This is stroke 4 with its 500 points: it has moved to index 3 because the empty stroke 1 is
    // gone.
    EXPECT_LE(g.erasures[3].pts.size(), FotoRezept::maxStellen);
    EXPECT_EQ(voll.normalisiert().geometry.crop, std::nullopt);
    EXPECT_EQ(voll.normalisiert().geometry.rotate90, 2);
    EXPECT_EQ(nanPunkt.normalisiert(), FotoRezept::neutral());
    EXPECT_EQ(fremdeFassung.normalisiert(), FotoRezept::neutral());
}

TEST(FotoRezept, NeutralitaetUndLooks) {
    FotoRezept nurNamen = FotoRezept::neutral();
    // The preset and the aspect are mere names here; without changed values or a crop the picture
    // stays as it is.
    nurNamen.presetId = QStringLiteral("grey_day");
    nurNamen.geometry.aspectId = QStringLiteral("1:1");
    EXPECT_TRUE(nurNamen.istNeutral());
    FotoRezept maske = FotoRezept::neutral();
    maske.redactions.append({0.1, 0.1, 0.2, 0.2, FotoRezept::Maske::Art::blur, 0.5});
    EXPECT_FALSE(maske.istNeutral());
    FotoRezept winzig = FotoRezept::neutral();
    winzig.redactions.append({0.1, 0.1, 0.0001, 0.2, FotoRezept::Maske::Art::blur, 0.5});
    EXPECT_TRUE(winzig.istNeutral());  // unreadable after normalising

    ASSERT_EQ(FotoRezept::looks().size(), 7);
    auto look = [](const QString& id) {
        for (const auto& l : FotoRezept::looks())
            if (l.id == id) return l;
        // An unknown id gives an empty look, so a wrong name shows up in the expected values
        // further down.
        return FotoRezept::Look{};
    };
    FotoRezept r = FotoRezept::neutral();
    r.detail[QStringLiteral("clarity")] = 50;
    r.autoTone = true;
    r.geometry.crop = FotoRezept::Zuschnitt{0.1, 0.1, 0.5, 0.5};
    r.effects[QStringLiteral("vignette")] = 12;
    // The look replaces the tone and detail values as a whole, so the clarity of 50 falls back to
    // 0. autoTone, the crop and the vignette are kept from r, and presetId takes the id of the
    // look.
    const FotoRezept kunst = r.mitLook(look(QStringLiteral("artificial_light")));
    EXPECT_EQ(kunst.detailWert(QStringLiteral("clarity")), 0);
    EXPECT_EQ(kunst.detailWert(QStringLiteral("sharpen")), 0);
    EXPECT_EQ(kunst.tonWert(QStringLiteral("exposure")), 8);
    EXPECT_EQ(kunst.tonWert(QStringLiteral("brightness")), 0);
    EXPECT_TRUE(kunst.autoTone);
    EXPECT_EQ(kunst.presetId, QStringLiteral("artificial_light"));
    const FotoRezept plan = kunst.mitLook(look(QStringLiteral("floorplan")));
    EXPECT_EQ(plan.tonWert(QStringLiteral("saturation")), -70);
    EXPECT_EQ(plan.tonWert(QStringLiteral("warmth")), 0);
    EXPECT_EQ(plan.geometry.crop, r.geometry.crop);
    EXPECT_EQ(plan.vignette(), 12);
    // Values are set and not added up; otherwise a second pass would push the saturation beyond
    // -70.
    EXPECT_EQ(plan.mitLook(look(QStringLiteral("floorplan"))), plan);
    FotoRezept umbenannt = plan;
    umbenannt.presetId = QStringLiteral("anders");
    // presetId is not part of the canonical text, so another preset name does not lead to another
    // file.
    EXPECT_EQ(umbenannt.kanonischerText(), plan.kanonischerText());
    EXPECT_NE(plan.kanonischerText(), kunst.kanonischerText());

    // The light goes from plan to maske: tone and preset come from plan, while the masks and the
    // geometry are those of maske. The crop of plan is therefore not carried over.
    const FotoRezept licht = plan.lichtUebertragen(maske);
    EXPECT_EQ(licht.tone, plan.tone);
    EXPECT_EQ(licht.presetId, plan.presetId);
    EXPECT_EQ(licht.redactions, maske.redactions);
    EXPECT_FALSE(licht.geometry.crop);
}
