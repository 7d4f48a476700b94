/*
 * Follows a caption from text to laid-out lines. The static steps come first, on plain numbers:
 * zerlegen cuts the text into pieces, umbrechen fills lines with measured pieces, waehlen picks a
 * font variant by line count, and zeilenTexte turns piece ranges back into strings. The later
 * tests measure with real fonts and go through the widget, whose satz result depends on the width
 * it is given and on the number of lines it may use.
 */
#include "DesignTest.h"

#include "design/Knopftext.h"
#include "design/Schrift.h"

namespace {

using Stueck = Knopftext::Stueck;
using Mass = Knopftext::Mass;
using Bereich = Knopftext::Bereich;

class KnopftextTest : public DesignTest {};

// The flag of a piece says that blank space follows it in the text, even at the very end, as after
// "Leer". Runs of blanks collapse and leading ones vanish. A hyphen or slash ends a piece but
// stays on it; "-/" is kept together, while "//" is cut between the slashes. A no-break space does
// not separate, and a combining mark stays with its letter.
TEST_F(KnopftextTest, Splitting) {
    struct Fall {
        QString text;
        QList<Stueck> stuecke;
    } faelle[] = {
        {QStringLiteral("Titel / Position"),
         {{QStringLiteral("Titel"), true}, {QStringLiteral("/"), true}, {QStringLiteral("Position"), false}}},
        {QStringLiteral("Vor- und Nachname"),
         {{QStringLiteral("Vor-"), true}, {QStringLiteral("und"), true}, {QStringLiteral("Nachname"), false}}},
        {QStringLiteral("Standard-Checkliste laden"),
         {{QStringLiteral("Standard-"), false},
          {QStringLiteral("Checkliste"), true},
          {QStringLiteral("laden"), false}}},
        {QStringLiteral("  Zwei  Leer "), {{QStringLiteral("Zwei"), true}, {QStringLiteral("Leer"), true}}},
        {QString(), {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("PDF-/Bild"), {{QStringLiteral("PDF-/"), false}, {QStringLiteral("Bild"), false}}},
        {QStringLiteral("Ende-"), {{QStringLiteral("Ende-"), false}}},
        {QStringLiteral("a//b"),
         {{QStringLiteral("a/"), false}, {QStringLiteral("/"), false}, {QStringLiteral("b"), false}}},
        {QStringLiteral("10\u00A0km Umkreis"),
         {{QStringLiteral("10\u00A0km"), true}, {QStringLiteral("Umkreis"), false}}},
        {QStringLiteral("Fläche\u0308 m²"), {{QStringLiteral("Fläche\u0308"), true}, {QStringLiteral("m²"), false}}},
    };
    for (const auto& f : faelle) EXPECT_EQ(Knopftext::zerlegen(f.text), f.stuecke) << f.text.toStdString();
}

// Ranges are half open: {0, 2} holds pieces 0 and 1. The blank counts only between two pieces of
// the same line where the flag is set. At 120 the first two pieces need 130, so the line ends
// after 60, and the rest takes 70 + 4 + 40 = 114.
TEST_F(KnopftextTest, GreedyBreakingWithHalfAPointTolerance) {
    const Mass m{{60, 70, 40}, 4, {false, true, false}};  // "Standard-" "Checkliste" "laden"
    struct Fall {
        qreal breite;
        QList<Bereich> zeilen;
    } faelle[] = {
        {1000, {{0, 3}}},
        {174, {{0, 3}}},            // 60+70+4+40 exactly
        {173.5, {{0, 3}}},          // 0.5 over still fits
        {173.4, {{0, 2}, {2, 3}}},  // 0.6 over does not
        {135, {{0, 2}, {2, 3}}},
        {120, {{0, 1}, {1, 3}}},
        {50, {{0, 1}, {1, 2}, {2, 3}}},  // a piece wider than the width still gets its own line
    };
    for (const auto& f : faelle) EXPECT_EQ(Knopftext::umbrechen(m, f.breite), f.zeilen) << f.breite;
    // No pieces give no lines, not one empty line.
    EXPECT_TRUE(Knopftext::umbrechen(Mass{}, 100).isEmpty());
    EXPECT_EQ(Knopftext::umbrechen(Mass{{500}, 4, {false}}, 100), (QList<Bereich>{{0, 1}}));
}

// The first variant that stays within the line limit, with its widest piece fitting, wins;
// otherwise the last one is taken, even if it exceeds the limit or the width. The second and third
// measures are the first scaled by 0.85 and 0.75. At 100 with two lines, variant 0 fails because
// 70 + 4 + 40 = 114 is too wide, while variant 1 needs 59.5 + 3.4 + 34 = 96.9.
TEST_F(KnopftextTest, ChoiceOfVariant) {
    const QList<Mass> masse{
        {{60, 70, 40}, 4, {false, true, false}},
        {{51, 59.5, 34}, 3.4, {false, true, false}},
        {{45, 52.5, 30}, 3, {false, true, false}},
    };
    struct Fall {
        int zeilen;
        qreal breite;
        int variante;
        QList<Bereich> bereiche;
    } faelle[] = {
        {2, 135, 0, {{0, 2}, {2, 3}}},           // "Standard-Checkliste" / "laden"
        {2, 120, 0, {{0, 1}, {1, 3}}},           // "Standard-" / "Checkliste laden"
        {2, 100, 1, {{0, 1}, {1, 3}}},           // schrift needs three lines; kleiner fits in two
        {2, 70.5, 2, {{0, 1}, {1, 2}, {2, 3}}},  // three lines everywhere: the caption font anyway ...
        {3, 70.5, 0, {{0, 1}, {1, 2}, {2, 3}}},  // ... unless three lines are allowed
        {3, 69.4, 1, {{0, 1}, {1, 2}, {2, 3}}},  // 70 > 69.4 + 0.5: schrift skipped
        {2, 65, 2, {{0, 1}, {1, 2}, {2, 3}}},    // nothing fits: the caption font anyway
        {1, 20, 2, {{0, 1}, {1, 2}, {2, 3}}},
    };
    for (const auto& f : faelle) {
        const auto w = Knopftext::waehlen(masse, f.zeilen, f.breite);
        EXPECT_EQ(w.variante, f.variante) << f.zeilen << " " << f.breite;
        EXPECT_EQ(w.zeilen, f.bereiche) << f.zeilen << " " << f.breite;
    }
}

// Blanks are put back from the flags, one for each run, and left out at the end of a line: "Titel
// /" has none although its slash is flagged. An empty range still gives one entry, an empty
// string, so the strings stay in step with the ranges.
TEST_F(KnopftextTest, LineStrings) {
    const auto stuecke = Knopftext::zerlegen(QStringLiteral("Titel / Position"));
    EXPECT_EQ(Knopftext::zeilenTexte(stuecke, {{0, 3}}), QStringList{QStringLiteral("Titel / Position")});
    EXPECT_EQ(Knopftext::zeilenTexte(stuecke, {{0, 2}, {2, 3}}),
              (QStringList{QStringLiteral("Titel /"), QStringLiteral("Position")}));
    EXPECT_EQ(Knopftext::zeilenTexte(stuecke, {{1, 1}}), QStringList{QString()});
    const auto doppelt = Knopftext::zerlegen(QStringLiteral("Neue  Anfrage"));
    EXPECT_EQ(Knopftext::zeilenTexte(doppelt, {{0, 2}}), QStringList{QStringLiteral("Neue Anfrage")});
    const auto strich = Knopftext::zerlegen(QStringLiteral("Vor- und Nachname"));
    EXPECT_EQ(Knopftext::zeilenTexte(strich, {{0, 1}, {1, 3}}),
              (QStringList{QStringLiteral("Vor-"), QStringLiteral("und Nachname")}));
}

TEST_F(KnopftextTest, MeasuresOfAFont) {
    const QFont f = RivurSchrift::klein();
    const auto stuecke = Knopftext::zerlegen(QStringLiteral("Objekt anlegen"));
    const Mass m = Knopftext::messen(stuecke, f);
    const QFontMetricsF fm(f);
    EXPECT_EQ(m.stuecke, (QList<qreal>{fm.horizontalAdvance(QStringLiteral("Objekt")),
                                       fm.horizontalAdvance(QStringLiteral("anlegen"))}));
    EXPECT_GT(m.leer, 0);
    EXPECT_EQ(m.leerDanach, (QList<bool>{true, false}));
    Knopftext k(QStringLiteral("Objekt anlegen"), f, RivurSchrift::fussnote(), 2);
    // Without a width there is nothing to measure for, so the optional is empty; with one it holds
    // three variants, though only two fonts were passed in.
    EXPECT_FALSE(k.masse(0).has_value());
    ASSERT_TRUE(k.masse(100).has_value());
    EXPECT_EQ(k.masse(100)->size(), 3);
}

// Variant 0 is the normal font, 1 the smaller one, and 2 the smaller one with permission to shrink
// to 0.7 when neither fits. A limit of 0 lines counts as 1.
TEST_F(KnopftextTest, OneLineFormPicksTheFirstFontThatFits) {
    const QFont schrift = RivurSchrift::stil(Textstil::untertitel, QFont::Medium);
    const QFont kleiner = RivurSchrift::stil(Textstil::fussnote, QFont::Medium);
    const QString text = QStringLiteral("Besichtigung planen");
    const qreal gross = QFontMetricsF(schrift).horizontalAdvance(text),
                klein = QFontMetricsF(kleiner).horizontalAdvance(text);
    // The width halfway between the two only selects variant 1 if the smaller font really runs
    // narrower, so the test stops here otherwise.
    ASSERT_LT(klein, gross);
    for (int zeilen : {0, 1}) {
        Knopftext k(text, schrift, kleiner, zeilen);
        EXPECT_EQ(k.zeilen(), 1);
        EXPECT_EQ(k.einzeiligeVariante(gross), 0);
        EXPECT_EQ(k.einzeiligeVariante((gross + klein) / 2), 1);
        EXPECT_EQ(k.einzeiligeVariante(klein - 1), 2);
        const auto satz = k.satz(klein - 1);
        EXPECT_EQ(satz.schrift, kleiner);
        EXPECT_EQ(satz.minSkala, 0.7);
        EXPECT_EQ(satz.zeilen, QStringList{text});
    }
}

TEST_F(KnopftextTest, MultiLineFormFallsBackUntilMeasuredAndLabelIsTheCaption) {
    const QFont schrift = RivurSchrift::textBetont();
    Knopftext k(QStringLiteral("Standard-Checkliste laden"), schrift, RivurSchrift::fussnote(), 2);
    EXPECT_EQ(k.accessibleName(), QStringLiteral("Standard-Checkliste laden"));
    // At width 0 no break can be chosen, so the sentence keeps the normal font and leaves the
    // wrapping to whoever draws it.
    const auto vorher = k.satz(0);
    EXPECT_TRUE(vorher.umbrechen);
    EXPECT_EQ(vorher.schrift, schrift);
    const QFontMetricsF fm(schrift);
    // Just wide enough for the first two pieces but not for "laden" as well, which forces the
    // break after "Checkliste".
    const qreal breite = fm.horizontalAdvance(QStringLiteral("Standard-Checkliste")) + 1;
    const auto satz = k.satz(breite);
    EXPECT_FALSE(satz.umbrechen);
    EXPECT_EQ(satz.schrift, schrift);
    EXPECT_EQ(satz.zeilen, (QStringList{QStringLiteral("Standard-Checkliste"), QStringLiteral("laden")}));
    EXPECT_EQ(satz.minSkala, 0.85);
    // The cast drops the fraction, so 1 is added to keep the whole width at least as large as the
    // one used above. The height is two font lines, rounded up.
    EXPECT_EQ(k.heightForWidth(int(breite) + 1), int(std::ceil(2 * fm.height())));

    // An empty caption yields no lines even at a usable width and with three lines allowed.
    Knopftext leer(QString(), schrift, RivurSchrift::fussnote(), 3);
    EXPECT_TRUE(leer.satz(100).zeilen.isEmpty());
    EXPECT_EQ(leer.accessibleName(), QString());
}

}  // namespace
