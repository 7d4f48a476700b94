// The kit's date field: a text field with the calendar symbol, no spin arrows; its symbol and the
// keyboard open the kit's calendar.

#include "DesignTest.h"

#include "support/Warten.h"

#include "design/Datumsfeld.h"
#include "design/Kalenderblatt.h"
#include "design/Stil.h"

#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

class DatumsfeldTest : public DesignTest {
protected:
    RivurStil stil;
};

// No spin buttons: neither the field's own setting nor the style gives them a place, and the
// trailing end shows the calendar symbol in the quiet text colour on the card's fill, where Qt
// would draw its arrows. Both appearances, day and day with time.
TEST_F(DatumsfeldTest, ShowsItsDateWithTheCalendarSymbolAndNoSpinArrows) {
    for (const bool d : {false, true})
        for (const Datumsfeld::Art art : {Datumsfeld::Art::tag, Datumsfeld::Art::tagUndZeit}) {
            SCOPED_TRACE(d ? "dunkel" : "hell");
            dunkel(d);
            QWidget fenster;
            fenster.setStyle(&stil);
            auto* feld = new Datumsfeld(art, &fenster);
            feld->setStyle(&stil);
            // A style set on a widget does not reach its children: its line edit takes it too.
            feld->findChild<QLineEdit*>()->setStyle(&stil);
            feld->setDateTime(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
            feld->resize(std::max(feld->sizeHint().width(), 180), feld->sizeHint().height());
            fenster.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
            EXPECT_EQ(feld->buttonSymbols(), QAbstractSpinBox::NoButtons);
            EXPECT_TRUE(feld->calendarPopup());
            EXPECT_TRUE(qobject_cast<Kalenderblatt*>(feld->calendarWidget()));
            EXPECT_EQ(feld->text(),
                      art == Datumsfeld::Art::tag ? QStringLiteral("14.03.2026") : QStringLiteral("14.03.2026 09:30"));
            // The trailing end is the calendar's symbol, not a spin box's up and down.
            QStyleOptionComboBox option;
            option.initFrom(feld);
            option.editable = true;
            option.subControls = QStyle::SC_All;
            for (const int y : {4, feld->height() / 2, feld->height() - 5})
                EXPECT_EQ(stil.hitTestComplexControl(QStyle::CC_ComboBox, &option, QPoint(feld->width() - 12, y), feld),
                          QStyle::SC_ComboBoxArrow);
            // The line edit holds the whole text beside the symbol, and paints no panel of its own.
            const auto* zeile = feld->findChild<QLineEdit*>();
            ASSERT_TRUE(zeile);
            EXPECT_GE(zeile->width(), zeile->fontMetrics().horizontalAdvance(feld->text()) + 4);
            feld->clearFocus();
            EXPECT_GE(feld->height(), 32);  // as high as a text field
            const QImage bild = malenAuf(*feld, feld->size(), RivurFarbe::flaeche.jetzt());
            const int mitte = bild.height() / 2;
            EXPECT_LE(abstand(pixel(bild, zeile->geometry().right() - 2, mitte), RivurFarbe::karte.jetzt()), 2);
            // The symbol's ink at the trailing end, in the quiet colour; above and below it the fill.
            int tinte = 0;
            for (int y = mitte - 7; y <= mitte + 7; ++y)
                for (int x = bild.width() - 24; x < bild.width() - 8; ++x)
                    tinte += abstand(pixel(bild, x, y), RivurFarbe::textLeise.jetzt()) < 50;
            EXPECT_GT(tinte, 12);
            EXPECT_LE(abstand(pixel(bild, bild.width() - 16, 3), RivurFarbe::karte.jetzt()), 2);
            EXPECT_LE(abstand(pixel(bild, bild.width() - 16, bild.height() - 4), RivurFarbe::karte.jetzt()), 2);
        }
}

// A click on the symbol opens the calendar, as Alt+Down and F4 do; the arrow keys step the part
// under the cursor; a disabled field opens nothing.
TEST_F(DatumsfeldTest, SymbolAndKeyboardOpenTheKitsCalendar) {
    QWidget fenster;
    fenster.setStyle(&stil);
    auto* feld = new Datumsfeld(&fenster);
    feld->setStyle(&stil);
    feld->setDate(QDate(2026, 3, 14));
    feld->resize(180, feld->sizeHint().height());
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QWidget* blatt = feld->calendarWidget();
    ASSERT_TRUE(blatt);
    const auto offen = [&] { return blatt->window()->isVisible(); };
    QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(feld->width() - 14, feld->height() / 2));
    EXPECT_TRUE(bis(offen));
    blatt->window()->hide();
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(bis(offen));
    blatt->window()->hide();
    QTest::keyClick(feld, Qt::Key_F4);
    EXPECT_TRUE(bis(offen));
    blatt->window()->hide();
    // A click on the text places the cursor there, no calendar.
    QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(12, feld->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(offen());
    feld->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(feld, Qt::Key_Up);
    EXPECT_EQ(feld->date(), QDate(2026, 3, 15));
    feld->setEnabled(false);
    feld->kalenderOeffnen();
    QCoreApplication::processEvents();
    EXPECT_FALSE(offen());
}

}  // namespace
