/*
 * Tests how watermark settings are read from JSON, when a stamping plan exists, where the mark
 * lands, what stamping does to the pixels and how stamped files are named. The small helpers turn
 * JSON text into the settings types, so a case is one literal and its expected result. Reading
 * comes first because the later steps work on its clamped and defaulted values; the geometry cases
 * check the arithmetic that the stamping test then confirms on a real JPEG. The naming cases stand
 * apart and work on path strings alone.
 */
#include "support/Test.h"

#include "model/WasserzeichenPfad.h"
#include "wasserzeichen/Wasserzeichen.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>

namespace {

Wasserzeichen lesen(const QByteArray& json) { return Wasserzeichen::ausKonfiguration(JSONWert::lesen(json)); }

ExposeEinstellungen einstellungen(const QByteArray& json) {
    ExposeEinstellungen e;
    // The result of objektWert() is dereferenced unchecked, so callers must pass the text of a
    // JSON object.
    e.werte = *JSONWert::lesen(json).objektWert();
    return e;
}

}  // namespace

TEST(Wasserzeichen, KonfigurationLesen) {
    for (const QByteArray& leer : {QByteArray("null"), QByteArray("3"), QByteArray("[1]"), QByteArray("{}")})
        EXPECT_EQ(lesen(leer), Wasserzeichen::standard()) << leer.toStdString();
    EXPECT_EQ(Wasserzeichen::ausKonfiguration(std::nullopt), Wasserzeichen::standard());
    EXPECT_EQ(Wasserzeichen::standard().groesse, 16);
    EXPECT_EQ(Wasserzeichen::standard().text.farbe, QStringLiteral("#ffffff"));

    struct Fall {
        const char* json;
        double groesse;
    };
    // Numeric text is trimmed and parsed, and text that is no finite number gives the default 16.
    // A present null or false counts as 0 and is raised to the minimum 2, while 100 is cut to 60.
    for (const Fall& f :
         {Fall{R"({"sizePct":"12"})", 12}, Fall{R"({"sizePct":" 12 "})", 12}, Fall{R"({"sizePct":"12%"})", 16},
          Fall{R"({"sizePct":null})", 2}, Fall{R"({"sizePct":false})", 2}, Fall{R"({"sizePct":100})", 60},
          Fall{R"({"sizePct":"inf"})", 16}, Fall{R"({"sizePct":"nan"})", 16}})
        EXPECT_EQ(lesen(f.json).groesse, f.groesse) << f.json;

    // Out-of-range numbers move to the nearest limit instead of the default: opacity 0 becomes
    // 0.05, margin -3 becomes 0, tile gap 1 becomes 2. Anchors are compared with case, so
    // "Bottom-left" falls back to bottom-right.
    const Wasserzeichen w =
        lesen(R"({"opacity":0,"marginPct":-3,"tileGapPct":1,"logoEnabled":"false","anchor":"Bottom-left",
        "text":{"bold":null,"fontFamily":"Sans","color":"#ABC","content":"x","anchor":"top-center"}})");
    EXPECT_EQ(w.deckkraft, 0.05);
    EXPECT_EQ(w.rand, 0);
    EXPECT_EQ(w.kachelAbstand, 2);
    EXPECT_TRUE(w.logoAn) << "a non-empty string is true";
    EXPECT_EQ(w.anker, QStringLiteral("bottom-right"));
    EXPECT_FALSE(w.text.fett) << "a present null is false";
    EXPECT_EQ(w.text.schrift, QStringLiteral("sans"));
    EXPECT_EQ(w.text.farbe, QStringLiteral("#ABC"));
    EXPECT_EQ(w.text.anker, QStringLiteral("top-center"));
    EXPECT_FALSE(lesen(R"({"logoEnabled":0})").logoAn);
    EXPECT_EQ(lesen(R"({"tileGapPct":250})").kachelAbstand, 100);
    // Rejected in turn: no leading #, five digits, a digit outside hex, and a number in place of a
    // string.
    for (const char* farbe : {R"("abcdef")", R"("#abcde")", R"("#abcdeg")", "123456"})
        EXPECT_EQ(lesen(QByteArray(R"({"text":{"color":)") + farbe + "}}").text.farbe, QStringLiteral("#ffffff"))
            << farbe;

    // The emoji takes two UTF-16 units, which makes 161. The cut at 160 splits the pair, and the
    // half left over must become U+FFFD.
    const QString emoji = QString(159, u'a') + QString::fromUtf8("😀");
    EXPECT_EQ(lesen(R"({"text":{"content":")" + emoji.toUtf8() + "\"}}").text.inhalt,
              QString(159, u'a') + QChar(0xFFFD));
    EXPECT_EQ(lesen(R"({"text":{"content":")" + QByteArray(200, 'b') + "\"}}").text.inhalt.size(), 160);

    EXPECT_EQ(Wasserzeichen::ausKonfiguration(Wasserzeichen::standard().json()), Wasserzeichen::standard());
    // Limits apply on reading only: json() writes 75 as it stands, and reading it back gives 60.
    Wasserzeichen gross;
    gross.groesse = 75;
    EXPECT_EQ(gross.json().wert(QStringLiteral("sizePct")), JSONWert(75.0));
    EXPECT_EQ(Wasserzeichen::ausKonfiguration(gross.json()).groesse, 60);
}

TEST(Wasserzeichen, Stempelplan) {
    // A fragment without outer braces, so that each case can put its own watermark_enabled in
    // front.
    const QByteArray textAn = R"("watermark_config":{"logoEnabled":false,"text":{"enabled":true,"content":"Büro"}})";
    EXPECT_FALSE(Stempelplan::aus(einstellungen(R"({"watermark_enabled":true})"), std::nullopt, false))
        << "logo without a path";
    EXPECT_FALSE(Stempelplan::aus(
        einstellungen(R"({"watermark_enabled":true,"watermark_config":{"text":{"enabled":true,"content":"  "}}})"),
        std::nullopt, false));
    const auto nurText = Stempelplan::aus(
        einstellungen("{\"watermark_enabled\":true,\"logo_path\":\"a.png\"," + textAn + "}"), std::nullopt, false);
    ASSERT_TRUE(nurText);
    EXPECT_FALSE(nurText->logoPfad);
    EXPECT_TRUE(Stempelplan::aus(einstellungen("{\"watermark_enabled\":false," + textAn + "}"), std::nullopt, true))
        << "forced";
    // Only a real boolean switches stamping on here, unlike logoEnabled, where any non-empty
    // string counts as true.
    EXPECT_FALSE(
        Stempelplan::aus(einstellungen("{\"watermark_enabled\":\"true\"," + textAn + "}"), std::nullopt, false));
    EXPECT_FALSE(Stempelplan::aus(einstellungen("{\"watermark_enabled\":true," + textAn + "}"), false, false))
        << "the listing says no";
    // A blank watermark_logo_path falls through to logo_path, which is trimmed before use.
    const auto logo = Stempelplan::aus(
        einstellungen(R"({"watermark_enabled":true,"watermark_logo_path":"  ","logo_path":" l/o.png\n"})"),
        std::nullopt, false);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->logoPfad, QStringLiteral("l/o.png"));
}

TEST(Wasserzeichen, Lage) {
    // The last argument is the margin. 60 % of 1000 is 600 wide, but 1000 - 2 * 250 leaves 500,
    // and the 2:1 shape then gives 250 high.
    EXPECT_EQ(Wasserzeichen::logoGroesse(1000, 800, 200, 100, 60, 250), QSizeF(500, 250));
    // 2 % of 100 would be 2 pixels; the width never drops below 8 here.
    EXPECT_EQ(Wasserzeichen::logoGroesse(100, 800, 100, 100, 2, 4).width(), 8);
    // 16 % gives 160 by 640, too high for 300 - 2 * 40 = 220, so the width shrinks to 220 / 4 =
    // 55.
    EXPECT_EQ(Wasserzeichen::logoGroesse(1000, 300, 100, 400, 16, 40), QSizeF(55, 220));
    EXPECT_EQ(Wasserzeichen::ankerLage(QStringLiteral("bottom-right"), 1000, 800, 160, 80, 40), QPointF(800, 680));
    // (1001 - 160) / 2 is 420.5, rounded to a whole pixel.
    EXPECT_EQ(Wasserzeichen::ankerLage(QStringLiteral("center"), 1001, 800, 160, 80, 40).x(), 421);
    EXPECT_EQ(Wasserzeichen::ankerLage(QStringLiteral("center-left"), 1000, 800, 160, 80, 40), QPointF(40, 360));
    // An unknown anchor name is centred on both axes.
    EXPECT_EQ(Wasserzeichen::ankerLage(QStringLiteral("left"), 1000, 800, 160, 80, 40), QPointF(420, 360));
    EXPECT_EQ(Wasserzeichen::farbe(QStringLiteral("#abc")), QColor(0xaa, 0xbb, 0xcc));
    // With eight digits the first pair is alpha, as in Qt's #AARRGGBB, and it is dropped.
    EXPECT_EQ(Wasserzeichen::farbe(QStringLiteral("#11223344")), QColor(0x22, 0x33, 0x44));
    EXPECT_EQ(Wasserzeichen::farbe(QStringLiteral("#ｆｆ0000")), QColor(255, 255, 255))
        << "full-width digits draw white";
}

TEST(Wasserzeichen, StempelnMitLogo) {
    QImage foto(500, 300, QImage::Format_RGB32);
    foto.fill(Qt::white);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    foto.save(&b, "JPG");
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::black);
    Wasserzeichen w;
    // Full opacity makes the logo area plain black, so the grey limits below only have to allow
    // for JPEG loss.
    w.deckkraft = 1;
    const auto ergebnis = w.stempeln(jpeg, logo);
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(QSize(ergebnis->breite, ergebnis->hoehe), QSize(500, 300));
    const QImage gestempelt = QImage::fromData(ergebnis->jpeg);
    EXPECT_EQ(QImage::fromData(ergebnis->vorschau).size(), QSize(500, 300)) << "never enlarged";
    // 16 % of 500 = 80 wide, 40 high, margin 20: bottom-right at (400, 240).
    EXPECT_LT(qGray(gestempelt.pixel(440, 260)), 40);
    EXPECT_GT(qGray(gestempelt.pixel(380, 260)), 215);
    EXPECT_FALSE(w.stempeln("kein bild", logo));
    EXPECT_FALSE(w.stempeln({}, logo));
}

TEST(WasserzeichenPfad, GestempelteNamen) {
    const QString id = QStringLiteral("9f8e7d6c");
    // The stem gives way to 16 hex digits that differ even though every source here starts with
    // abc. Edit and stage suffixes stay, an older __wm_ mark is replaced rather than stacked, the
    // trailing _2 goes, and the ending is .jpg even for a PNG source.
    const std::pair<const char*, const char*> faelle[] = {
        {"fotos/abc.jpg", "fotos/4bac5b7a4de87ba1__wm_9f8e7d6c.jpg"},
        {"fotos/abc__ed_0123abcd.jpg", "fotos/3e9d79a40e9a05c7__ed_0123abcd__wm_9f8e7d6c.jpg"},
        {"fotos/abc__wm_0a1b2c3d.jpg", "fotos/1c899017c2d03cfe__wm_9f8e7d6c.jpg"},
        {"fotos/abc_stage_living.jpg", "fotos/36a5b783712cd91e_stage_living__wm_9f8e7d6c.jpg"},
        {"fotos/abc__er_x1_twilight_2.png", "fotos/2e5a92f5d8b0ec86__er_x1_twilight__wm_9f8e7d6c.jpg"},
        {"abc", "1a47e90b842d6084__wm_9f8e7d6c.jpg"},
    };
    for (const auto& [quelle, ziel] : faelle)
        EXPECT_EQ(WasserzeichenPfad::stempelPfad(QString::fromLatin1(quelle), id), QString::fromLatin1(ziel));
    const QString neu = WasserzeichenPfad::neueKennung();
    // The size is checked as well because $ in the pattern would also match before a final
    // newline.
    EXPECT_EQ(neu.size(), 8);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}$")).match(neu).hasMatch());
}
