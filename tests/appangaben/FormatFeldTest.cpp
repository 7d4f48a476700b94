/*
 * Tests FormatFeld, a text field with formatting buttons, a preview and a short confirmation
 * message. Feld plays the owner: it stores each reported text and sets it again, so the caret
 * checks also prove that this round trip leaves the selection alone. The buttons work on the
 * input's current selection, which the tests set by character positions. The confirmation's time
 * runs on the test clock.
 */
#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "formular/FormatFeld.h"
#include "kern/Einstellungen.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QStackedWidget>
#include <QTextEdit>

namespace {
struct Feld {
    TestUhr uhr;
    FormatFeld feld{QStringLiteral("Beschreibung"), false, uhr};
    // Filled only by the signal, so it shows what an owner would have received.
    QString text;  // the owner's text
    Feld() {
        QObject::connect(&feld, &FormatFeld::textGeaendert, &feld, [this](const QString& t) {
            text = t;
            feld.setzeText(t);
        });
        feld.show();
    }
    void klick(const char* knopf) {
        QTest::mouseClick(feld.findChild<QWidget*>(QStringLiteral("knopf_") + QLatin1String(knopf)), Qt::LeftButton);
    }
    // The first position sets the anchor and the second extends the selection to ende, which is
    // exclusive. Equal values give a bare caret.
    void auswahl(int start, int ende) {
        QTextCursor c = feld.eingabe()->textCursor();
        c.setPosition(start);
        c.setPosition(ende, QTextCursor::KeepAnchor);
        feld.eingabe()->setTextCursor(c);
    }
};
}  // namespace

TEST(FormatFeld, FettOhneAuswahlSetztDenCursorZwischenDieSterne) {
    Feld f;
    f.klick("fett");
    EXPECT_EQ(f.text, QStringLiteral("****"));
    // Position 2 lies between the two pairs of stars, so the next typed letter is already bold.
    EXPECT_EQ(f.feld.bereich(), std::make_pair(qsizetype(2), qsizetype(2)));
    EXPECT_EQ(f.feld.gedrueckt(), 1);
}

TEST(FormatFeld, KnoepfeWirkenAufDieAuswahl) {
    Feld f;
    f.feld.setzeText(QStringLiteral("ein haus"));
    // With just a caret the whole word is taken. "haus" moves from positions 4 to 8 to 6 to 10
    // because of the two stars before it, and it stays selected, so the second click finds the
    // stars and removes them.
    f.auswahl(5, 5);  // caret inside "haus"
    f.klick("fett");
    EXPECT_EQ(f.text, QStringLiteral("ein **haus**"));
    EXPECT_EQ(f.feld.bereich(), std::make_pair(qsizetype(6), qsizetype(10)));
    f.klick("fett");
    EXPECT_EQ(f.text, QStringLiteral("ein haus"));

    f.feld.setzeText(QStringLiteral("Erste\nZweite"));
    // 0 to 12 covers both lines, five letters, the line break and six letters. Each line gets its
    // own number, and the same button takes them away again.
    f.auswahl(0, 12);
    f.klick("nummer");
    EXPECT_EQ(f.text, QStringLiteral("1. Erste\n2. Zweite"));
    f.klick("nummer");
    EXPECT_EQ(f.text, QStringLiteral("Erste\nZweite"));

    // Ctrl+I while the input has the focus.
    f.auswahl(0, 5);
    QTest::keyClick(f.feld.eingabe(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(f.text, QStringLiteral("*Erste*\nZweite"));
}

TEST(FormatFeld, ErsetzterTextWirktAmEnde) {
    Feld f;
    f.feld.setzeText(QStringLiteral("ein sehr langer Text"));
    // The selection ends at 20, beyond the five characters of the text that replaces it. The old
    // range must not be used any more: bold goes to the end, which puts the caret at 5 + 2 = 7.
    f.auswahl(4, 20);
    f.feld.setzeText(QStringLiteral("kurz "));  // the owner replaced the text
    f.klick("fett");
    EXPECT_EQ(f.text, QStringLiteral("kurz ****"));
    EXPECT_EQ(f.feld.bereich(), std::make_pair(qsizetype(7), qsizetype(7)));
}

TEST(FormatFeld, VorschauSperrtDieLeiste) {
    Feld f;
    f.feld.setzeText(QStringLiteral("   \n  "));
    QTest::mouseClick(f.feld.findChild<QWidget*>(QStringLiteral("vorschauSchalter")), Qt::LeftButton);
    EXPECT_TRUE(f.feld.vorschau());
    EXPECT_FALSE(f.feld.findChild<QWidget*>(QStringLiteral("formatLeiste"))->isEnabled());
    auto* vorschau = f.feld.findChild<QTextEdit*>(QStringLiteral("vorschau"));
    EXPECT_TRUE(vorschau->isVisible());
    // Text made of white space alone counts as empty and shows the catalogue's placeholder.
    EXPECT_EQ(vorschau->toPlainText(), Katalog::standard().textFormat.texte.leer);
    EXPECT_GE(vorschau->height(), 112);
    // Calls the action directly, past the disabled bar, as a shortcut might; the text must stay
    // unchanged during the preview.
    f.feld.anwenden(TextFormat::Knopf::fett);
    EXPECT_EQ(f.feld.text(), QStringLiteral("   \n  "));

    f.feld.setzeText(QStringLiteral("**Lage** top\n\n- eins\n- zwei"));
    // The open preview follows a new text at once, with the markup resolved and list items shown
    // as bullets.
    EXPECT_EQ(vorschau->toPlainText(), QStringLiteral("Lage top\n• eins\n• zwei"));
}

// The hidden preview takes no room: while editing, the field is as high as its input.
TEST(FormatFeld, EingabeOhneLueckeDarunter) {
    Feld f;
    auto* stapel = f.feld.findChild<QStackedWidget*>();
    ASSERT_TRUE(stapel);
    // Lets the layout settle on its new size before heights are compared.
    f.feld.adjustSize();
    EXPECT_EQ(stapel->height(), f.feld.eingabe()->height());
    // The preview keeps its own room.
    QTest::mouseClick(f.feld.findChild<QWidget*>(QStringLiteral("vorschauSchalter")), Qt::LeftButton);
    f.feld.adjustSize();
    EXPECT_GE(stapel->height(), 112);
}

TEST(FormatFeld, VorschauVorgabeUndBestaetigung) {
    Einstellungen e(testOrdner() + QStringLiteral("/format.json"));
    // Without a stored setting the preview is off by default.
    EXPECT_FALSE(FormatFeld::vorschauVorgabe(e));
    e.setzen(QStringLiteral("RivurFormatVorschau"), true);
    EXPECT_TRUE(FormatFeld::vorschauVorgabe(e));

    Feld f;
    f.feld.melden(QStringLiteral("Eins"));
    f.uhr.vorstellen(std::chrono::milliseconds(1000));
    f.feld.melden(QStringLiteral("Zwei"));
    EXPECT_EQ(f.feld.bestaetigung(), QStringLiteral("Zwei"));
    // Now 2500 ms after "Eins" but only 1500 ms after "Zwei". The first wait has run out and must
    // not clear the newer message; another 1000 ms ends the second one too.
    f.uhr.vorstellen(std::chrono::milliseconds(1500));
    // Gives the expired wait a chance to run, otherwise the next check could pass simply because
    // nothing had happened yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.feld.bestaetigung(), QStringLiteral("Zwei"));  // the first one's wait ended, the second stays
    f.uhr.vorstellen(std::chrono::milliseconds(1000));
    ASSERT_TRUE(bis([&] { return bool(!f.feld.bestaetigung()); }));
}
