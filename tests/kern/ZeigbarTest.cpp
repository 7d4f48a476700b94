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
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.roh.toStdString());
        EXPECT_EQ(Text::zeigbar(f.roh), f.gezeigt);
    }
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
