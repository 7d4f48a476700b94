/*
 * Tests the parser of the light markup and the helpers around it. Each table case sends one text
 * through dokument, whose result the two bild functions turn into a short line of text, and
 * through klartext, which gives the text without marks. Structure and plain text are thus checked
 * from the same input. The tests after the table take up single helpers: splitting, trimming,
 * removing list marks, detecting format, and absent or damaged text.
 */
#include "support/Test.h"

#include "kern/TextFormat.h"

using namespace TextFormat;

namespace {

// A compact picture of a parsed text: paragraphs joined by " ¶ ", blocks by " ";
// T(...) text lines, L(...) bullet items, N<start>(...) numbered items, lines and items
// joined by " | "; {b:..} bold, {i:..} italic, {bi:..} both.
QString bild(const Stuecke& stuecke) {
    QString aus;
    for (const Stueck& s : stuecke) {
        // Both flags have to be asked for first, or a piece that is bold and italic would show up
        // as merely bold.
        if (s.fett && s.kursiv)
            aus += QStringLiteral("{bi:") + s.text + u'}';
        else if (s.fett)
            aus += QStringLiteral("{b:") + s.text + u'}';
        else if (s.kursiv)
            aus += QStringLiteral("{i:") + s.text + u'}';
        else
            aus += s.text;
    }
    return aus;
}

QString bild(const QList<Absatz>& dok) {
    QStringList absaetze;
    for (const Absatz& absatz : dok) {
        QStringList bloecke;
        for (const Block& b : absatz) {
            QStringList teile;
            // Text blocks keep their content in zeilen, lists in posten; the rest of the picture
            // is built alike for both.
            for (const Stuecke& z : b.art == Block::Art::text ? b.zeilen : b.posten) teile.append(bild(z));
            // The start number is part of the picture, so a list that begins at the wrong number
            // fails the comparison.
            const QString kopf = b.art == Block::Art::text ? QStringLiteral("T")
                                 : b.geordnet              ? QStringLiteral("N%1").arg(b.start)
                                                           : QStringLiteral("L");
            bloecke.append(kopf + u'(' + teile.join(QStringLiteral(" | ")) + u')');
        }
        absaetze.append(bloecke.join(u' '));
    }
    return absaetze.join(QStringLiteral(" ¶ "));
}

// Input, expected picture and expected plain text; the last one differs from the input even
// without emphasis where list marks or line ends are unified.
struct Fall {
    const char16_t* text;
    const char16_t* struktur;
    const char16_t* klar;
};

class Markup : public ::testing::TestWithParam<Fall> {};

TEST_P(Markup, StrukturUndKlartext) {
    const Fall& f = GetParam();
    const QString text = QString::fromUtf16(f.text);
    // Adds the input to the message, since the picture alone does not show which marks were read.
    EXPECT_EQ(bild(dokument(text)), QString::fromUtf16(f.struktur)) << text.toStdString();
    EXPECT_EQ(klartext(text), QString::fromUtf16(f.klar)) << text.toStdString();
}

// Single stars next to a letter outside stay text ("a*b*c"), double stars work inside a word. A
// numbered list has to begin with 1; later numbers are not kept, so 1 and 7 come out as 1 and 2.
// One dash line alone is text, two in a row are a list. A mark needs a blank behind it, and "100."
// is too long for one. "\r\n" ends a line, a lone "\r" does not, and a line of blanks separates
// paragraphs like an empty one.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Markup,
    ::testing::Values(
        // Emphasis
        Fall{u"**Lage**, *ruhig*", u"T({b:Lage}, {i:ruhig})", u"Lage, ruhig"},
        Fall{u"***Neu***", u"T({bi:Neu})", u"Neu"},
        Fall{u"**Ein *kleiner* Garten**", u"T({b:Ein }{bi:kleiner}{b: Garten})", u"Ein kleiner Garten"},
        Fall{u"a*b*c", u"T(a*b*c)", u"a*b*c"}, Fall{u"2*3*4", u"T(2*3*4)", u"2*3*4"},
        Fall{u"** x**", u"T(** x**)", u"** x**"}, Fall{u"**x **", u"T(**x **)", u"**x **"},
        Fall{u"**x", u"T(**x)", u"**x"},
        Fall{u"Haus**tür** und Haus*tür*", u"T(Haus{b:tür} und Haus*tür*)", u"Haustür und Haus*tür*"},
        Fall{u"**a*b**", u"T({b:a*b})", u"a*b"}, Fall{u"*a* *b*", u"T({i:a} {i:b})", u"a b"},
        // Numbered lists
        Fall{u"1. Keller\n2. Garten", u"N1(Keller | Garten)", u"1. Keller\n2. Garten"},
        Fall{u"2. Garten", u"T(2. Garten)", u"2. Garten"},
        Fall{u"1. Keller\n7. Garten", u"N1(Keller | Garten)", u"1. Keller\n2. Garten"},
        Fall{u"1) Keller\n01. Garten", u"N1(Keller | Garten)", u"1. Keller\n2. Garten"},
        Fall{u"x\n3. b\n4. c", u"T(x | 3. b | 4. c)", u"x\n3. b\n4. c"},
        Fall{u"100. Keller", u"T(100. Keller)", u"100. Keller"}, Fall{u"1.Keller", u"T(1.Keller)", u"1.Keller"},
        Fall{u"0. Keller", u"T(0. Keller)", u"0. Keller"},
        // Bullets and dashes
        Fall{u"– Keller", u"T(– Keller)", u"– Keller"},
        Fall{u"– Keller\n— Garten", u"L(Keller | Garten)", u"• Keller\n• Garten"},
        Fall{u"– a\nx\n– b", u"T(– a | x | – b)", u"– a\nx\n– b"}, Fall{u"- Keller", u"L(Keller)", u"• Keller"},
        Fall{u"* Keller", u"L(Keller)", u"• Keller"}, Fall{u"*Keller*", u"T({i:Keller})", u"Keller"},
        Fall{u"  ● **Keller**  ", u"L({b:Keller})", u"• Keller"}, Fall{u"• a\rb", u"T(• a\rb)", u"• a\rb"},
        // Blocks and paragraphs
        Fall{u"• A\n1. B", u"L(A) N1(B)", u"• A\n1. B"},
        Fall{u"• A\nText\n• B", u"L(A) T(Text) L(B)", u"• A\nText\n• B"},
        Fall{u"Zeile eins\r\nZeile zwei", u"T(Zeile eins | Zeile zwei)", u"Zeile eins\nZeile zwei"},
        Fall{u"• a\n\n• b", u"L(a) ¶ L(b)", u"• a\n\n• b"}, Fall{u"• a\n \n• b", u"L(a) ¶ L(b)", u"• a\n\n• b"},
        Fall{u"a\r\n\t\r\n\r\nb", u"T(a) ¶ T(b)", u"a\n\nb"},
        Fall{u"**Lage**\n\n• ruhig\n• hell", u"T({b:Lage}) ¶ L(ruhig | hell)", u"Lage\n\n• ruhig\n• hell"},
        Fall{u"", u"", u""}));

// An absent text behaves like an empty one in each of these functions, so callers need no check of
// their own.
TEST(TextFormat, AbwesenderText) {
    EXPECT_TRUE(dokument(std::nullopt).isEmpty());
    EXPECT_EQ(klartext(std::nullopt), QString());
    EXPECT_TRUE(absaetze(std::nullopt).isEmpty());
    EXPECT_FALSE(hatFormat(std::nullopt));
}

TEST(TextFormat, Absaetze) {
    // Several blank lines make one break, the single line break stays within its paragraph, and
    // the blank lines at the end add no empty paragraph.
    EXPECT_EQ(absaetze(QStringLiteral("  a\nb \n\n\n  c  \n \n")),
              (QStringList{QStringLiteral("a\nb"), QStringLiteral("c")}));
}

TEST(TextFormat, ZeilenKennzeichnenStrichListen) {
    // The blank line is left out, so four lines give three entries.
    const QList<Zeile> z = zeilen(QStringLiteral("– a\n– b\n\n  Text  "));
    ASSERT_EQ(z.size(), 3);
    // The second argument records that the mark was a dash, which matters because a dash counts as
    // a list mark only together with a neighbour.
    EXPECT_EQ(z[0], Zeile::alsRivur(QStringLiteral("a"), true));
    EXPECT_EQ(z[1], Zeile::alsRivur(QStringLiteral("b"), true));
    EXPECT_EQ(z[2], Zeile::alsText(QStringLiteral("Text")));
    // A line read by itself keeps its number 12, although a document would not begin a list with
    // it.
    EXPECT_EQ(zeile(QStringLiteral(" 12) zwölf ")), Zeile::alsNummer(QStringLiteral("zwölf"), 12));
}

// The markup has its own idea of white space: U+00A0, U+FEFF, U+2029 and U+3000 are trimmed,
// U+200B and U+0085 are not. QString::trimmed cannot replace it, as it removes U+0085 and keeps
// U+FEFF.
TEST(TextFormat, BeschneidenNachDemLeerraumDesMarkups) {
    EXPECT_EQ(beschneiden(QStringLiteral("\u00A0Haus\uFEFF")), QStringLiteral("Haus"));
    EXPECT_EQ(beschneiden(QStringLiteral("\u200BHaus\u2029")), QStringLiteral("\u200BHaus"));
    EXPECT_EQ(beschneiden(QStringLiteral("\u0085Haus\u3000")), QStringLiteral("\u0085Haus"));
    EXPECT_EQ(beschneiden(QStringLiteral(" \t\r\n ")), QString());
    // Cuts at the end alone; the two blanks in front stay.
    EXPECT_EQ(endeBeschneiden(QStringLiteral("  Haus \u2028\n")), QStringLiteral("  Haus"));
}

// Stricter than the parser: the mark has to stand at the very start with white space behind it,
// and a number needs a full stop. "1) hell" therefore stays as it is, although the parser reads
// such a line as a list item.
TEST(TextFormat, OhneListenzeichen) {
    EXPECT_EQ(ohneListenzeichen(QStringLiteral("• ruhig")), QStringLiteral("ruhig"));
    EXPECT_EQ(ohneListenzeichen(QStringLiteral("12.\u00A0hell")), QStringLiteral("hell"));
    EXPECT_EQ(ohneListenzeichen(QStringLiteral("1) hell")), QStringLiteral("1) hell"));
    EXPECT_EQ(ohneListenzeichen(QStringLiteral("•hell")), QStringLiteral("•hell"));
    EXPECT_EQ(ohneListenzeichen(QStringLiteral(" • hell")), QStringLiteral(" • hell"));
}

// Follows the parser and not the mere presence of marks: "a * b" and "2. Garten" contain some but
// are read as plain text. A list in a later paragraph is enough for true.
TEST(TextFormat, HatFormat) {
    EXPECT_TRUE(hatFormat(QStringLiteral("• a")));
    EXPECT_TRUE(hatFormat(QStringLiteral("*a*")));
    EXPECT_TRUE(hatFormat(QStringLiteral("Text\n\n1. a")));
    EXPECT_FALSE(hatFormat(QStringLiteral("a * b")));
    EXPECT_FALSE(hatFormat(QStringLiteral(" \n\t ")));
    EXPECT_FALSE(hatFormat(QStringLiteral("2. Garten")));
}

TEST(TextFormat, EinzelnesSurrogatBleibtUndStoertDieSucheNicht) {
    QString text = QStringLiteral("**ab** *c*");
    // Position 3 is the "b" within the bold run; a high surrogate without its partner makes the
    // string invalid UTF-16.
    text[3] = QChar(0xD800);
    const QList<Absatz> dok = dokument(text);
    ASSERT_EQ(dok.size(), 1);
    ASSERT_EQ(dok[0][0].zeilen.size(), 1);
    const Stuecke& s = dok[0][0].zeilen[0];
    // Bold, the blank between and italic make three pieces, so the search went on behind the
    // damaged character, and the character itself is kept.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], (Stueck{QStringLiteral("a") + QChar(0xD800), true, false}));
    EXPECT_EQ(s[2], (Stueck{QStringLiteral("c"), false, true}));
}

}  // namespace
