// Text fields of the kit: one look (the card's fill, a hairline, the fields' radius), growing
// fields without a stray scroll bar, form labels on their field's text line.

#include "DesignTest.h"

#include "design/Eingabe.h"
#include "design/Stil.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace {

class FeldTest : public DesignTest {
protected:
    RivurStil stil;
};

// Line and text edits alike: the card's fill inside, the hairline along the edge, the corner
// free, in both appearances, over a surface that is not the card's.
TEST_F(FeldTest, EveryTextFieldTakesTheCardsFillWithAHairline) {
    for (const bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        const QColor hinten = RivurFarbe::flaeche.jetzt();
        const QColor karte = RivurFarbe::karte.jetzt();
        const QColor haar = ueber(RivurFarbe::linie.jetzt(), karte);
        QLineEdit zeile;
        QPlainTextEdit text;
        for (QWidget* feld : std::initializer_list<QWidget*>{&zeile, &text}) {
            SCOPED_TRACE(feld->metaObject()->className());
            feld->setStyle(&stil);
            const QImage bild = malenAuf(*feld, QSize(200, 60), hinten);
            EXPECT_LE(abstand(pixel(bild, 100, 30), karte), 2);
            EXPECT_LE(abstand(pixel(bild, 100, 0), haar), 3);
            EXPECT_LE(abstand(pixel(bild, 0, 30), haar), 3);
            EXPECT_LE(abstand(pixel(bild, 0, 0), hinten), 2);
            // The radius: inside the arc at half of it, outside it on the diagonal near the corner.
            const int r = int(RivurStil::feldRadius);
            EXPECT_LE(abstand(pixel(bild, r / 2, r / 2), karte), 3);
            EXPECT_LE(abstand(pixel(bild, 1, 1), hinten), 12);
        }
    }
}

// A field that grows from one to four lines shows no scroll bar while its text fits, holds its
// lines exactly, and scrolls only beyond four.
TEST_F(FeldTest, GrowingFieldShowsNoScrollBarUntilItsLastLine) {
    QWidget fenster;
    fenster.setStyle(&stil);
    auto* feld = new QPlainTextEdit(&fenster);
    feld->setStyle(&stil);
    feld->setFixedWidth(240);
    wachsendeZeilen(feld, 1, 4);
    fenster.resize(260, 200);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    const int zeile = feld->fontMetrics().lineSpacing();
    const int eine = feld->height();
    EXPECT_EQ(eine, zeilenHoehe(feld, 1));
    EXPECT_FALSE(feld->verticalScrollBar()->isVisible());
    // The viewport holds the line whole: nothing to scroll.
    EXPECT_GE(feld->viewport()->height(), zeile);
    EXPECT_EQ(feld->verticalScrollBar()->maximum(), 0);
    feld->setPlainText(QStringLiteral("eins\nzwei\ndrei"));
    QCoreApplication::processEvents();
    EXPECT_EQ(feld->height(), zeilenHoehe(feld, 3));
    EXPECT_FALSE(feld->verticalScrollBar()->isVisible());
    EXPECT_EQ(feld->verticalScrollBar()->maximum(), 0);
    feld->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    QCoreApplication::processEvents();
    EXPECT_EQ(feld->height(), zeilenHoehe(feld, 4));
    EXPECT_TRUE(feld->verticalScrollBar()->isVisible());
    // A long line wraps: its lines count.
    feld->setPlainText(QString(60, QLatin1Char('w')).replace(QLatin1String("ww"), QLatin1String("w ")));
    QCoreApplication::processEvents();
    EXPECT_GT(feld->height(), eine);
    feld->setPlainText(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(feld->height(), eine);
    EXPECT_FALSE(feld->verticalScrollBar()->isVisible());
}

// A form's labels stand on their fields' text lines: beside a line edit and a taller drop-down
// their middle is the field's middle; beside a text edit, its first line's.
TEST_F(FeldTest, FormLabelsStandOnTheirFieldsTextLine) {
    QWidget fenster;
    fenster.setStyle(&stil);
    auto* form = new QFormLayout(&fenster);
    auto* name = new QLineEdit(&fenster);
    auto* hoch = new QLineEdit(&fenster);
    hoch->setMinimumHeight(50);
    auto* notiz = new QPlainTextEdit(&fenster);
    notiz->setFixedHeight(120);
    form->addRow(QStringLiteral("Name"), name);
    form->addRow(QStringLiteral("Adresse"), hoch);
    form->addRow(QStringLiteral("Notiz"), notiz);
    formZeilenAusrichten(form);
    fenster.resize(400, 300);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    const auto label = [&](QWidget* feld) { return qobject_cast<QLabel*>(form->labelForField(feld)); };
    // The label's text is centred in its box: the box's middle is its text's middle.
    for (QLineEdit* f : {name, hoch}) {
        SCOPED_TRACE(label(f)->text().toStdString());
        EXPECT_NEAR(label(f)->geometry().center().y(), f->geometry().center().y(), 1);
    }
    const int ersteZeile = notiz->geometry().top() + notiz->frameWidth() + int(notiz->document()->documentMargin()) +
                           notiz->fontMetrics().height() / 2;
    EXPECT_NEAR(label(notiz)->geometry().center().y(), ersteZeile, 1);
    // Without the kit's alignment Qt sets a label near a tall field's top.
    QWidget ohne;
    auto* roh = new QFormLayout(&ohne);
    auto* feld = new QLineEdit(&ohne);
    feld->setMinimumHeight(50);
    roh->addRow(QStringLiteral("Adresse"), feld);
    ohne.resize(400, 100);
    ohne.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ohne));
    EXPECT_GT(std::abs(roh->labelForField(feld)->geometry().center().y() - feld->geometry().center().y()), 3);
}

}  // namespace
