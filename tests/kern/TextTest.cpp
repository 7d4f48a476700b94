/*
 * Pins down the text helpers with fixed inputs: trimming, counting and cutting by graphemes,
 * strict reading and writing of identifiers, and number parsing and formatting that ignore the
 * locale. Readers answer unusable input with an empty optional, so the tests tell a refusal from a
 * value such as zero.
 */
#include "support/Test.h"

#include "kern/Text.h"

#include <cmath>

TEST(Text, NilWennLeerUndTrims) {
    EXPECT_EQ(nilWennLeer(QStringLiteral("  Hauptstraße 5\n")), QStringLiteral("Hauptstraße 5"));
    // Blanks inside the text are kept; just the ends are trimmed.
    EXPECT_EQ(nilWennLeer(QStringLiteral("a  b")), QStringLiteral("a  b"));
    EXPECT_FALSE(nilWennLeer(QStringLiteral("   ")).has_value());
    EXPECT_FALSE(nilWennLeer(QString()).has_value());
    // No-break space, em space and line separator count as white space too.
    EXPECT_FALSE(nilWennLeer(QStringLiteral("\u00A0\u2003\t\r\n\u2028")).has_value());
    EXPECT_FALSE(nilWennLeer(std::optional<QString>()).has_value());

    // Blanks only: line breaks stay.
    EXPECT_EQ(Text::ohneLeerzeichen(QStringLiteral(" \t\u00A0a b\n ")), QStringLiteral("a b\n"));
    // The byte-order mark is no white space, except for the trim that names it.
    EXPECT_EQ(Text::getrimmt(QStringLiteral("\uFEFFx ")), QStringLiteral("\uFEFFx"));
    // The blank behind the mark has to go as well, so the trim may not stop once the mark is
    // removed.
    EXPECT_EQ(Text::getrimmtMitBOM(QStringLiteral("\uFEFF x\n")), QStringLiteral("x"));
}

TEST(Text, ZeichenZaehlenNachGraphemen) {
    EXPECT_EQ(Text::zeichenAnzahl(QString()), 0);
    EXPECT_EQ(Text::zeichenAnzahl(QStringLiteral("abc")), 3);
    // e + combining acute, a flag of two regional indicators, a family emoji with joiners.
    const QString text = QStringLiteral("e\u0301") + QStringLiteral("\U0001F1E9\U0001F1EA") +
                         QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    // Three graphemes in 2 + 4 + 8 = 14 UTF-16 units, so size() would be no substitute.
    EXPECT_EQ(Text::zeichenAnzahl(text), 3);
    EXPECT_EQ(Text::ersteZeichen(text, 2), QStringLiteral("e\u0301\U0001F1E9\U0001F1EA"));
    EXPECT_EQ(Text::ersteZeichen(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    EXPECT_EQ(Text::ersteZeichen(QStringLiteral("ab"), 0), QString());
}

TEST(Kennung, StrengLesenUndSchreiben) {
    const auto id = Kennung::lesen(u"A1B2C3D4-E5F6-4711-8000-00000000ABCD");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(Kennung::klein(*id), QStringLiteral("a1b2c3d4-e5f6-4711-8000-00000000abcd"));
    EXPECT_EQ(Kennung::gross(*id), QStringLiteral("A1B2C3D4-E5F6-4711-8000-00000000ABCD"));
    EXPECT_EQ(Kennung::lesen(u"a1b2c3d4-e5f6-4711-8000-00000000abcd"), id);
    // All zeros is a valid reading; success shows in the optional, not in a null check on the
    // value.
    EXPECT_TRUE(Kennung::lesen(u"00000000-0000-0000-0000-000000000000").has_value());
    // Refused are braces, absent hyphens, a digit beyond f, an underscore for a hyphen and empty
    // text.
    for (const char16_t* falsch :
         {u"{a1b2c3d4-e5f6-4711-8000-00000000abcd}", u"a1b2c3d4e5f6471180000000000abcd",
          u"a1b2c3d4-e5f6-4711-8000-00000000abcg", u"a1b2c3d4-e5f6-4711-8000_00000000abcd", u""}) {
        EXPECT_FALSE(Kennung::lesen(falsch).has_value()) << QString::fromUtf16(falsch).toStdString();
    }
}

TEST(Zahl, LesenUnabhaengigVomGebietsschema) {
    // The test main runs with a German process locale where the machine has one.
    EXPECT_EQ(Zahl::lesen(u"0.5"), 0.5);
    EXPECT_EQ(Zahl::lesen(u"-12.25e2"), -1225.0);
    EXPECT_EQ(Zahl::lesen(u"+3"), 3.0);
    // Too large a number reads as infinity and too small a one as 0; neither is a refusal.
    EXPECT_TRUE(std::isinf(*Zahl::lesen(u"1e999")));
    EXPECT_EQ(Zahl::lesen(u"1e-999"), 0.0);
    for (const char16_t* falsch : {u"", u" 1", u"1 ", u"0,5", u"1.2.3", u"+-1", u"++1", u"٣", u"0x10", u"1e"}) {
        EXPECT_FALSE(Zahl::lesen(falsch).has_value()) << QString::fromUtf16(falsch).toStdString();
    }
    EXPECT_EQ(Zahl::text(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(Zahl::text(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(Zahl::text(1e15), QStringLiteral("1e+15"));
    EXPECT_EQ(Zahl::festText(0.1, 3), QStringLiteral("0.100"));
    // -1.5 lies exactly halfway and becomes -2, not -1.
    EXPECT_EQ(Zahl::festText(-1.5, 0), QStringLiteral("-2"));
}
