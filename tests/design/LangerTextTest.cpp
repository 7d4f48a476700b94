#include "support/Test.h"
#include "support/TestUhr.h"

#include "design/Beschriftung.h"
#include "design/LangerText.h"
#include "design/Schrift.h"

#include <QAbstractButton>
#include <QApplication>
#include <QVBoxLayout>

namespace {

// The labels of `t` with their texts, in order.
QStringList teile(const LangerText& t) {
    QStringList aus;
    for (const Beschriftung* b : t.findChildren<Beschriftung*>()) aus << b->text();
    return aus;
}

}  // namespace

// A message of five megabytes shows its first part at once and the rest part by part on demand;
// every character is in the parts, in order, none twice.
TEST(LangerText, FuenfMegabyteTeilweise) {
    QString text;
    const QString absatz =
        QStringLiteral("Guten Tag, wir interessieren uns sehr für die Wohnung am Park. ").repeated(40);
    while (text.size() < 5 * 1024 * 1024) text += absatz + u'\n';
    TestUhr uhr;
    LangerText lang(text, RivurSchrift::text, std::nullopt, uhr);
    lang.benannt(QStringLiteral("nachricht"));
    lang.resize(400, 100);
    lang.show();
    (void)lang.heightForWidth(400);
    (void)lang.grab();
    EXPECT_LE(lang.gezeigt(), LangerText::teilGroesse);
    EXPECT_GT(lang.gezeigt(), LangerText::teilGroesse / 2);
    ASSERT_EQ(teile(lang).size(), 1);
    EXPECT_EQ(lang.findChild<Beschriftung*>(QStringLiteral("nachricht"))->text().size(), teile(lang)[0].size());
    auto* weiter = lang.findChild<QAbstractButton*>(QStringLiteral("langerTextWeiter"));
    ASSERT_TRUE(weiter && weiter->isVisible());
    EXPECT_EQ(weiter->text(), QStringLiteral("Weiterlesen"));
    weiter->click();
    EXPECT_EQ(teile(lang).size(), 2);
    EXPECT_LE(lang.gezeigt(), 2 * LangerText::teilGroesse);
    // Cut at the line breaks: each part is a paragraph's end.
    qsizetype ab = 0;
    for (const QString& t : teile(lang)) {
        EXPECT_EQ(text.mid(ab, t.size()), t);
        ab += t.size();
        if (ab < text.size() && text.at(ab) == u'\n') ++ab;
    }
    EXPECT_EQ(ab, lang.gezeigt());

    // A short text is one label and no button.
    LangerText kurz(QStringLiteral("Ist die Wohnung noch frei?"), RivurSchrift::text, std::nullopt, uhr);
    EXPECT_EQ(teile(kurz), QStringList{QStringLiteral("Ist die Wohnung noch frei?")});
    EXPECT_FALSE(kurz.findChild<QAbstractButton*>(QStringLiteral("langerTextWeiter")));
}

// Where a part ends: at a line break, else a blank near its end, else between two characters,
// never inside a pair of surrogates or before a combining mark.
TEST(LangerText, Schnitte) {
    const qsizetype n = 100;
    struct Fall {
        const char* name;
        QString text;
        qsizetype erwartet;
    };
    const QString ohne = QString(n * 2, u'x');
    QString paar = QString(n - 1, u'x') + QStringLiteral("😀") + ohne;
    QString marke = QString(n - 1, u'x') + QStringLiteral("e\u0301") + ohne;
    // Characters of several code units each, with the part's end falling inside them.
    const QString familie = QString(n - 3, u'x') + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") + ohne;
    const QString flagge = QString(n - 3, u'x') + QStringLiteral("\U0001F1E9\U0001F1EA") + ohne;
    // A run of flags, the part's end in the last one's second half: they pair from the run's start.
    const QString flaggen = u'x' + QStringLiteral("\U0001F1E9\U0001F1EA").repeated(60) + ohne;
    const QString jamo = QString(n - 1, u'x') + QStringLiteral("\u1100\u1161\u11A8") + ohne;  // one syllable
    const QList<Fall> faelle{
        {"Zeilenumbruch", QString(70, u'a') + u'\n' + QString(20, u' ') + ohne, 71},
        {"Leerzeichen", QString(90, u'a') + u' ' + ohne, 91},
        {"kein Halt", ohne, n},
        {"Surrogatpaar", paar, n - 1},
        {"Kombinierendes Zeichen", marke, n - 1},
        {"kürzer", QStringLiteral("kurz"), 4},
        {"Emoji-Folge", familie, n - 3},
        {"Flagge", flagge, n - 3},
        {"Flaggen hintereinander", flaggen, n - 3},
        {"Hangul aus Jamo", jamo, n - 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(LangerText::schnitt(f.text, 0, n), f.erwartet);
    }
    EXPECT_EQ(LangerText::anfang(ohne, 10), QString(10, u'x') + QChar(0x2026));
    EXPECT_EQ(LangerText::anfang(QStringLiteral("kurz"), 10), QStringLiteral("kurz"));
    EXPECT_EQ(LangerText::anfang(flagge, n - 1), QString(n - 3, u'x') + QChar(0x2026));
    // A single character longer than the whole part goes whole.
    const QString zalgo = u'a' + QString(300, QChar(0x0301)) + u'b';
    EXPECT_EQ(LangerText::schnitt(zalgo, 0, n), 301);
    EXPECT_EQ(LangerText::anfang(zalgo, 10), zalgo.left(301) + QChar(0x2026));
}

// A word of ten thousand characters in a long text: no part is wider than the room it is given,
// and each line of it ends at the edge with "…"; a text of short words keeps its width.
TEST(LangerText, LangesWortNichtBreiterAlsDasFenster) {
    for (const bool lang : {true, false}) {
        SCOPED_TRACE(lang ? "long word" : "short words");
        const QString text = lang ? QStringLiteral("Anfang ") + QString(10000, u'W') + QStringLiteral(" Ende")
                                  : QStringLiteral("Guten Tag, wir interessieren uns für die Wohnung. ").repeated(20);
        TestUhr uhr;
        QWidget fenster;
        auto* spalte = new QVBoxLayout(&fenster);
        auto* t = new LangerText(text, RivurSchrift::text, std::nullopt, uhr, &fenster);
        spalte->addWidget(t);
        fenster.resize(648, 400);
        fenster.show();
        QApplication::processEvents();
        EXPECT_LE(fenster.width(), 648);
        const auto beschriftungen = t->findChildren<Beschriftung*>();
        ASSERT_FALSE(beschriftungen.isEmpty());
        bool gekuerzt = false;
        for (const Beschriftung* b : beschriftungen) {
            EXPECT_LE(b->width(), 648);
            if (!lang) {
                EXPECT_EQ(b->gezeigterText(), b->text());  // wrapped by Qt, nothing cut
                continue;
            }
            const QFontMetrics fm(b->font());
            for (const QString& zeile : b->gezeigterText().split(u'\n')) {
                EXPECT_LE(fm.horizontalAdvance(zeile), b->contentsRect().width());
                gekuerzt = gekuerzt || zeile.endsWith(QChar(0x2026));
            }
        }
        EXPECT_EQ(gekuerzt, lang);
        (void)fenster.grab();
    }
}

// A word longer than a line ends with "…" at the label's edge instead of running past it; a text
// of words that fit is drawn as Qt lays it out.
TEST(Beschriftung, LangesWortAmRandGekuerzt) {
    const QString wort = QString(10000, u'W');
    Beschriftung b(QStringLiteral("Anfrage von ") + wort + QStringLiteral(" zur Wohnung"), RivurSchrift::text,
                   std::nullopt);
    b.setWordWrap(true);
    b.resize(240, b.heightForWidth(240));
    b.show();
    const QString gezeigt = b.gezeigterText();
    ASSERT_NE(gezeigt, b.text());
    EXPECT_TRUE(gezeigt.contains(QChar(0x2026)));
    const QFontMetrics fm(b.font());
    for (const QString& zeile : gezeigt.split(u'\n')) EXPECT_LE(fm.horizontalAdvance(zeile), b.contentsRect().width());
    EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("Anfrage von")));
    EXPECT_TRUE(gezeigt.endsWith(QStringLiteral("zur Wohnung")));
    (void)b.grab();

    Beschriftung kurz(QStringLiteral("Anfrage von Anna Berger zur Wohnung am Park"), RivurSchrift::text, std::nullopt);
    kurz.setWordWrap(true);
    kurz.resize(120, kurz.heightForWidth(120));
    EXPECT_EQ(kurz.gezeigterText(), kurz.text());
}
