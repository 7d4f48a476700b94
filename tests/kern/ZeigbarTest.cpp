#include "support/Test.h"

#include "kern/Zeigbar.h"

// Names from outside as shown: what reorders or hides text goes, control characters become a
// blank, everything a person reads (emoji sequences with their joiners, accents, flags) stays.
TEST(Zeigbar, UnsichtbaresUndUmkehrendesEntfernt) {
    const struct {
        QString roh;
        QString gezeigt;
    } faelle[] = {
        {QStringLiteral("Rechnung\u202Efdp.desktop"), QStringLiteral("Rechnungfdp.desktop")},
        {QStringLiteral("\u202Aa\u202Bb\u202Cc\u202Dd"), QStringLiteral("abcd")},
        {QStringLiteral("\u2066x\u2067y\u2068z\u2069"), QStringLiteral("xyz")},
        {QStringLiteral("a\u200Eb\u200Fc\u061Cd"), QStringLiteral("abcd")},
        {QStringLiteral("Ex\u200Bpo\u2060se\uFEFF.pdf"), QStringLiteral("Expose.pdf")},
        {QStringLiteral("Zeile\nzwei\tdrei\u0007\u0085"), QStringLiteral("Zeile zwei drei  ")},
        // Controls: nothing to remove.
        {QStringLiteral("Grundriss EG.pdf"), QStringLiteral("Grundriss EG.pdf")},
        {QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 Familie"),
         QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 Familie")},
        {QStringLiteral("Caf\u00E9 e\u0301 \U0001F1E9\U0001F1EA \u0645\u0631\u062D\u0628\u0627"),
         QStringLiteral("Caf\u00E9 e\u0301 \U0001F1E9\U0001F1EA \u0645\u0631\u062D\u0628\u0627")},
        {QString(), QString()},
        // Tag characters show nothing outside a flag's tag sequence; the flag keeps its own.
        {QStringLiteral("Mai\U000E0041\U000E007Fer"), QStringLiteral("Maier")},
        {QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F England"),
         QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F England")},
        {QStringLiteral("\U0001F3F4\U000E0067\U000E0062 offen"), QStringLiteral("\U0001F3F4 offen")},
        {QStringLiteral("\U0001F3F4\U000E007F leer"), QStringLiteral("\U0001F3F4 leer")},
        {QStringLiteral("A\U000E0067\U000E007F\U0001F3F4"), QStringLiteral("A\U0001F3F4")},
        // Fillers and format controls that show as nothing.
        {QStringLiteral("\u3164\uFFA0\u115F\u1160Kim"), QStringLiteral("Kim")},
        {QStringLiteral("Lo\U0001BCA0\U0001BCA3ra"), QStringLiteral("Lora")},
        {QStringLiteral("Ton\U0001D173\U0001D17Aart"), QStringLiteral("Tonart")},
        // A lone surrogate is not a character that hides anything.
        {QString(QChar(0xD834)) + QStringLiteral("x"), QString(QChar(0xD834)) + QStringLiteral("x")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.roh.toStdString());
        EXPECT_EQ(Text::zeigbar(f.roh), f.gezeigt);
    }
}

// A name that the cleaning leaves empty or blank shows the word for a missing name.
TEST(Zeigbar, LeerGewordenerNameZeigtErsatz) {
    const QString ersatz = QStringLiteral("Ohne Namen");
    EXPECT_EQ(Text::zeigbarOder(QStringLiteral("\u3164\uFFA0"), ersatz), ersatz);
    EXPECT_EQ(Text::zeigbarOder(QStringLiteral("\u202E \U000E0041"), ersatz), ersatz);
    EXPECT_EQ(Text::zeigbarOder(QString(), ersatz), ersatz);
    EXPECT_EQ(Text::zeigbarOder(QStringLiteral("\u202EAnna"), ersatz), QStringLiteral("Anna"));
}

// The start of a long text: cleaned like the whole, no longer than asked, never cut inside a
// grapheme, and what is hidden at its beginning does not use up the room.
TEST(Zeigbar, AnfangBegrenztUndGanzeZeichen) {
    const QString familie = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString lang = QStringLiteral("ab") + familie.repeated(100);
    EXPECT_EQ(Text::zeigbarerAnfang(lang, 10), QStringLiteral("ab") + familie);  // a second would pass 10 units
    const QString akzente = QStringLiteral("e\u0301\u0302").repeated(50);
    EXPECT_EQ(Text::zeigbarerAnfang(akzente, 8), QStringLiteral("e\u0301\u0302").repeated(2));
    EXPECT_EQ(Text::zeigbarerAnfang(QString(5000, QChar(0x200B)) + QStringLiteral("Rechnung\u202Efdp"), 100),
              QStringLiteral("Rechnungfdp"));
    EXPECT_EQ(Text::zeigbarerAnfang(QStringLiteral("eins\nzwei\u0007"), 100, true), QStringLiteral("eins\nzwei "));
    EXPECT_EQ(Text::zeigbarerAnfang(QStringLiteral("eins\nzwei"), 100), QStringLiteral("eins zwei"));
    // One grapheme longer than the limit is cut, but not inside a surrogate pair.
    const QString zalgo = QStringLiteral("a") + QString(40, QChar(0x0301)) + QStringLiteral("\U0001F600");
    EXPECT_LE(Text::zeigbarerAnfang(zalgo, 20).size(), 20);
    EXPECT_FALSE(Text::zeigbarerAnfang(QStringLiteral("\U0001F600").repeated(3), 3).back().isHighSurrogate());
}

// A text of several lines keeps its line breaks; the rest as above.
TEST(Zeigbar, MitZeilenBehaeltZeilenumbrueche) {
    const struct {
        QString roh;
        QString gezeigt;
    } faelle[] = {
        {QStringLiteral("Rechnung\u202Efdp.desktop\nzweite Zeile"),
         QStringLiteral("Rechnungfdp.desktop\nzweite Zeile")},
        {QStringLiteral("eins\r\nzwei\rdrei\u2028vier\tf\u00FCnf\u2029"),
         QStringLiteral("eins\r\nzwei\rdrei\u2028vier\tf\u00FCnf\u2029")},
        {QStringLiteral("a\u0007b\u0085c\u000Bd"), QStringLiteral("a b c d")},
        {QStringLiteral("\u2067\n\u2069"), QStringLiteral("\n")},
        {QStringLiteral("Grundriss EG.pdf\nSeite 2"), QStringLiteral("Grundriss EG.pdf\nSeite 2")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.roh.toStdString());
        EXPECT_EQ(Text::zeigbarMitZeilen(f.roh), f.gezeigt);
    }
}
