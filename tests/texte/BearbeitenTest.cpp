/*
 * Runs each editing button on a small text and compares the resulting text and selection with a
 * table of expected pairs. Each case writes text and selection as one marked string, which lesen
 * splits into an edit, anwenden transforms and zeigen writes back as a marked string. A failure
 * therefore shows a misplaced selection as readily as wrong text. The last two tests cover the raw
 * names of the buttons and selections that reach outside the text.
 */
#include "support/Test.h"

#include "kern/TextFormat.h"

using namespace TextFormat;

namespace {

// Selections written into the text: "[" and "]" around a selection, "|" for a caret.
Bearbeitung lesen(const QString& markiert) {
    Bearbeitung b{markiert, 0, 0};
    // The bracket form is looked for first, so a "|" in a text with a selection would stay an
    // ordinary character. A string with neither mark does not work: left(-1) and mid(0) would each
    // give the whole text.
    const qsizetype auf = markiert.indexOf(u'[');
    if (auf >= 0) {
        const qsizetype zu = markiert.indexOf(u']', auf);
        b.text = markiert.left(auf) + markiert.mid(auf + 1, zu - auf - 1) + markiert.mid(zu + 1);
        b.start = auf;
        // Dropping "[" shifts everything behind it by one: "a[bc]d" has "]" at 4 and becomes
        // "abcd" with the selection 1 to 3.
        b.ende = zu - 1;
        return b;
    }
    const qsizetype cursor = markiert.indexOf(u'|');
    b.text = markiert.left(cursor) + markiert.mid(cursor + 1);
    b.start = b.ende = cursor;
    return b;
}

// Reverses lesen. An empty selection comes out as a caret, so expected values must write "|" and
// not "[]".
QString zeigen(const Bearbeitung& b) {
    if (b.start == b.ende) return b.text.left(b.start) + u'|' + b.text.mid(b.start);
    return b.text.left(b.start) + u'[' + b.text.mid(b.start, b.ende - b.start) + u']' + b.text.mid(b.ende);
}

struct Fall {
    Knopf knopf;
    const char16_t* vorher;
    const char16_t* nachher;
};

class Befehl : public ::testing::TestWithParam<Fall> {};

TEST_P(Befehl, AufAuswahl) {
    const Fall& f = GetParam();
    const Bearbeitung ein = lesen(QString::fromUtf16(f.vorher));
    const Bearbeitung aus = anwenden(f.knopf, ein.text, ein.start, ein.ende);
    EXPECT_EQ(zeigen(aus), QString::fromUtf16(f.nachher))
        << rohwert(f.knopf).toStdString() << " auf " << zeigen(ein).toStdString();
}

// A caret inside a word takes in the word; elsewhere it gets an empty pair of marks, which a
// second press removes. Blanks at the edges of a selection stay outside the marks. Stars count
// whether they lie inside or outside the selection, and three stars are bold plus italic, so each
// button takes away just its own share.
INSTANTIATE_TEST_SUITE_P(
    Zeichen, Befehl,
    ::testing::Values(
        Fall{Knopf::fett, u"Der Gar|ten", u"Der **[Garten]**"}, Fall{Knopf::fett, u"a | b", u"a **|** b"},
        Fall{Knopf::fett, u"|", u"**|**"}, Fall{Knopf::fett, u"**|**", u"|"},
        Fall{Knopf::fett, u"[ Garten ]", u" **[Garten]** "}, Fall{Knopf::fett, u"a[   ]b", u"a   **|**b"},
        Fall{Knopf::fett, u"[**Garten**]", u"[Garten]"}, Fall{Knopf::fett, u"**[Garten]**", u"[Garten]"},
        Fall{Knopf::fett, u"**Gar|ten**", u"[Garten]"}, Fall{Knopf::fett, u"[Haus-_tür2] x", u"**[Haus-_tür2]** x"},
        Fall{Knopf::kursiv, u"**[Garten]**", u"***[Garten]***"},
        Fall{Knopf::kursiv, u"***[Garten]***", u"**[Garten]**"}, Fall{Knopf::fett, u"***[Garten]***", u"*[Garten]*"},
        Fall{Knopf::kursiv, u"[**Garten**]", u"*[**Garten**]*"}, Fall{Knopf::kursiv, u"*[Garten]*", u"[Garten]"},
        Fall{Knopf::kursiv, u"[*Garten*]", u"[Garten]"}, Fall{Knopf::kursiv, u"[**]", u"*[**]*"}));

// Capitals turn into a capitalised word, other letters into capitals. "straße" grows from 6 to 7
// units, so the end of the selection has to move with it.
INSTANTIATE_TEST_SUITE_P(
    Schreibweise, Befehl,
    ::testing::Values(Fall{Knopf::gross, u"[garten]", u"[GARTEN]"}, Fall{Knopf::gross, u"[GARTEN]", u"[Garten]"},
                      Fall{Knopf::gross, u"[Garten]", u"[GARTEN]"}, Fall{Knopf::gross, u"[123]", u"[123]"},
                      Fall{Knopf::gross, u"[straße]", u"[STRASSE]"},
                      Fall{Knopf::gross, u"ä😀 [straße] x", u"ä😀 [STRASSE] x"},
                      Fall{Knopf::gross, u"[12 ÄPFEL]", u"[12 Äpfel]"},
                      Fall{Knopf::gross, u"gar|ten und", u"[GARTEN] und"}, Fall{Knopf::gross, u"a | b", u"a | b"}));

// The selection grows to whole lines, but a line it merely touches at its start, as in "[a\n]b",
// stays out. Marks come off when all the non-blank lines carry the button's kind; otherwise each
// gets one, and blank lines are not counted.
INSTANTIATE_TEST_SUITE_P(
    Liste, Befehl,
    ::testing::Values(
        Fall{Knopf::rivur, u"Kel|ler", u"[• Keller]"}, Fall{Knopf::rivur, u"[• A\n• B]", u"[A\nB]"},
        Fall{Knopf::nummer, u"[• A\n• B]", u"[1. A\n2. B]"}, Fall{Knopf::rivur, u"[1. A\n2) B]", u"[• A\n• B]"},
        Fall{Knopf::nummer, u"[A\n\nB]", u"[1. A\n\n2. B]"}, Fall{Knopf::nummer, u"[1. A\n\n2. B]", u"[A\n\nB]"},
        Fall{Knopf::rivur, u"[– a\n* b\n- c]", u"[• a\n• b\n• c]"}, Fall{Knopf::rivur, u"[• a\n  b]", u"[• a\n• b]"},
        Fall{Knopf::rivur, u"Vor\nmi[tte\nen]de\nNach", u"Vor\n[• mitte\n• ende]\nNach"},
        Fall{Knopf::rivur, u"a\n|\nb", u"a\n• |\nb"}, Fall{Knopf::nummer, u"a\n  |\nb", u"a\n1. |  \nb"},
        Fall{Knopf::rivur, u"|\nabc", u"• |\nabc"}, Fall{Knopf::rivur, u"[a\n]b", u"[• a]\nb"}));

TEST(Knopf, RohwerteUndReihenfolge) {
    EXPECT_EQ(alleKnoepfe(), (QList<Knopf>{Knopf::fett, Knopf::kursiv, Knopf::gross, Knopf::rivur, Knopf::nummer}));
    // Each raw name must lead back to its button; the lookup is case-sensitive, as "Fett" below
    // shows.
    for (Knopf k : alleKnoepfe()) EXPECT_EQ(knopf(rohwert(k)), k);
    EXPECT_EQ(rohwert(Knopf::rivur), QStringLiteral("rivur"));
    EXPECT_EQ(knopf(u"Fett"), std::nullopt);
    EXPECT_EQ(knopf(u""), std::nullopt);
}

TEST(Knopf, AuswahlAusserhalbDesTextsWirdBegrenzt) {
    // The range -3 to 99 is cut to 0 to 4, and the two opening stars then move it to 2 to 6.
    const Bearbeitung b = zeichenUmschalten(QStringLiteral("Haus"), -3, 99, QStringLiteral("**"));
    EXPECT_EQ(b, (Bearbeitung{QStringLiteral("**Haus**"), 2, 6}));
}

}  // namespace
