// The kit's date field: a text field with the calendar symbol, no spin arrows; its symbol and the
// keyboard open the kit's calendar.

#include "DesignTest.h"

#include "support/Warten.h"

#include "design/Datumsfeld.h"
#include "design/Kalenderblatt.h"
#include "design/Stil.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimeZone>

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

// The calendar opens inside the field's window where the screen has room past its bottom: below
// a field with room below it, above one near the window's bottom edge, shifted up where neither
// fits; across, inside its right edge.
TEST_F(DatumsfeldTest, KalenderBleibtImFenster) {
    // The test screen is 600 high: Qt's own choice would be below in each case.
    enum class Wo { darunter, darueber, verschoben };
    struct Fall {
        int fensterHoehe, feldY;
        Wo wo;
    };
    for (const Fall& f : {Fall{580, 20, Wo::darunter}, Fall{300, -2, Wo::darueber}, Fall{300, 120, Wo::verschoben}}) {
        QWidget fenster;
        fenster.setStyle(&stil);
        fenster.setGeometry(40, 0, 300, f.fensterHoehe);
        auto* feld = new Datumsfeld(&fenster);
        feld->setStyle(&stil);
        feld->setDate(QDate(2026, 4, 1));
        const int hoehe = feld->sizeHint().height();
        // A negative place counts from the window's bottom edge.
        feld->setGeometry(150, f.feldY < 0 ? f.fensterHoehe - hoehe + f.feldY : f.feldY, 140, hoehe);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        QWidget* popup = feld->calendarWidget()->window();
        feld->kalenderOeffnen();
        ASSERT_TRUE(bis([&] { return popup->isVisible(); })) << int(f.wo);
        QCoreApplication::processEvents();
        const QRect raum(fenster.mapToGlobal(QPoint(0, 0)), fenster.size());
        const QRect platz(feld->mapToGlobal(QPoint(0, 0)), feld->size());
        const QRect ort = popup->geometry();
        EXPECT_TRUE(raum.contains(ort)) << int(f.wo) << " " << ort.y() << "+" << ort.height();
        if (f.wo == Wo::darunter) {
            // Where Qt put it, at the field's lower edge.
            EXPECT_NEAR(ort.top(), platz.bottom() + 1, 4) << platz.bottom();
        } else if (f.wo == Wo::darueber) {
            EXPECT_EQ(ort.bottom(), platz.top() - 1);
        } else {
            EXPECT_LT(ort.top(), platz.bottom());
            EXPECT_GT(ort.bottom(), platz.top());
        }
        popup->hide();
    }
}

// What the reading gives, without the field: a year of two or four digits only, and no moment for
// a time the clock skips in Berlin (the last Sunday of March, 02:00 to 03:00); the hour the
// clock repeats in October is a moment.
TEST(DatumsfeldLesen, JahreUndZeitumstellung) {
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const QDateTime bisher(QDate(2026, 1, 10), QTime(9, 30), berlin);
    const struct {
        const char* text;
        Datumsfeld::Art art;
        QDateTime erwartet;  // invalid: none
    } faelle[] = {
        {"1.1.0", Datumsfeld::Art::tag, {}},
        {"1.1.202", Datumsfeld::Art::tag, {}},
        {"1.1.20260", Datumsfeld::Art::tag, {}},
        {"1.1.026", Datumsfeld::Art::tag, {}},
        {"1.1.26", Datumsfeld::Art::tag, QDateTime(QDate(2026, 1, 1), QTime(0, 0), berlin)},
        {"29.03.2026 02:30", Datumsfeld::Art::tagUndZeit, {}},
        {"29.03.2026 02:00", Datumsfeld::Art::tagUndZeit, {}},
        {"29.03.2026 01:59", Datumsfeld::Art::tagUndZeit, QDateTime(QDate(2026, 3, 29), QTime(1, 59), berlin)},
        {"29.03.2026 03:00", Datumsfeld::Art::tagUndZeit, QDateTime(QDate(2026, 3, 29), QTime(3, 0), berlin)},
        {"25.10.2026 02:30", Datumsfeld::Art::tagUndZeit, QDateTime(QDate(2026, 10, 25), QTime(2, 30), berlin)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const auto gelesen = Datumsfeld::lesen(QString::fromUtf8(f.text), f.art, bisher);
        if (!f.erwartet.isValid()) {
            EXPECT_FALSE(gelesen) << gelesen->toString(Qt::ISODate).toStdString();
            continue;
        }
        ASSERT_TRUE(gelesen);
        EXPECT_TRUE(gelesen->isValid());
        EXPECT_EQ(*gelesen, f.erwartet);
    }
    // A day without a time in the gap's day keeps the earlier time where it exists.
    const QDateTime nachts(QDate(2026, 1, 10), QTime(2, 30), berlin);
    EXPECT_FALSE(Datumsfeld::lesen(QStringLiteral("29.3.2026"), Datumsfeld::Art::tagUndZeit, nachts));
    EXPECT_EQ(Datumsfeld::lesen(QStringLiteral("30.3.2026"), Datumsfeld::Art::tagUndZeit, nachts),
              QDateTime(QDate(2026, 3, 30), QTime(2, 30), berlin));
}

// A typed date is read whole, as people type it, when the agent leaves the field (Tab) or presses
// Enter; a text that is no date keeps the old value and says so under the field.
TEST_F(DatumsfeldTest, TakesTypedDatesAsTypedAndRefusesImpossibleOnes) {
    struct Fall {
        const char* getippt;
        Datumsfeld::Art art;
        QDateTime erwartet;  // invalid: refused, the old value stays
        bool mitEnter = false;
    };
    const QDateTime alt(QDate(2025, 7, 14), QTime(9, 30));
    const auto tag = [](int t, int m, int j, int h = 0, int min = 0) {
        return QDateTime(QDate(j, m, t), QTime(h, min));
    };
    const Fall faelle[] = {
        {"15.03.2026", Datumsfeld::Art::tag, tag(15, 3, 2026)},
        {"5.3.2026", Datumsfeld::Art::tag, tag(5, 3, 2026)},
        {"05.03.2026", Datumsfeld::Art::tag, tag(5, 3, 2026)},
        {"5.3.26", Datumsfeld::Art::tag, tag(5, 3, 2026)},
        {"1.12.85", Datumsfeld::Art::tag, tag(1, 12, 1985)},
        {"15032026", Datumsfeld::Art::tag, tag(15, 3, 2026)},
        {"050326", Datumsfeld::Art::tag, tag(5, 3, 2026), true},
        {"31.12.2026", Datumsfeld::Art::tag, tag(31, 12, 2026), true},
        {"29.02.2028", Datumsfeld::Art::tag, tag(29, 2, 2028)},
        {"31.02.2026", Datumsfeld::Art::tag, {}},
        {"29.02.2026", Datumsfeld::Art::tag, {}, true},
        {"00.00.0000", Datumsfeld::Art::tag, {}},
        {"13.13.2026", Datumsfeld::Art::tag, {}},
        {"5.3", Datumsfeld::Art::tag, {}},
        {"5.3.202", Datumsfeld::Art::tag, {}},
        {"1503202", Datumsfeld::Art::tag, {}},
        // With the time: typed after the date, else the old time stays.
        {"15.03.2026 8:05", Datumsfeld::Art::tagUndZeit, tag(15, 3, 2026, 8, 5)},
        {"5.3.26 17:45", Datumsfeld::Art::tagUndZeit, tag(5, 3, 2026, 17, 45), true},
        {"15032026 1745", Datumsfeld::Art::tagUndZeit, tag(15, 3, 2026, 17, 45)},
        {"5.3.2026", Datumsfeld::Art::tagUndZeit, tag(5, 3, 2026, 9, 30)},
        {"15.03.2026 24:10", Datumsfeld::Art::tagUndZeit, {}},
        {"31.04.2026 10:00", Datumsfeld::Art::tagUndZeit, {}},
    };
    QWidget fenster;
    fenster.resize(400, 200);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        auto* feld = new Datumsfeld(f.art, &fenster);
        auto* danach = new QLineEdit(&fenster);
        danach->move(0, 120);
        feld->show();
        danach->show();
        feld->setDateTime(alt);
        const QString altText = feld->text();
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        feld->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(bis([&] { return feld->hasFocus(); }));
        QSignalSpy geaendert(feld, &QDateTimeEdit::dateTimeChanged);
        // As a keyboard sends them: Shift pressed alone before the colon.
        for (const QChar c : QString::fromUtf8(f.getippt)) {
            if (c == u':') {
                QTest::keyPress(feld, Qt::Key_Shift);
                QTest::keyClick(feld, c.toLatin1(), Qt::ShiftModifier);
                QTest::keyRelease(feld, Qt::Key_Shift);
            } else {
                QTest::keyClick(feld, c.toLatin1());
            }
        }
        // While typing the field shows what was typed and keeps its value.
        EXPECT_EQ(feld->findChild<QLineEdit*>()->text(), QString::fromUtf8(f.getippt));
        EXPECT_EQ(feld->dateTime(), alt);
        if (f.mitEnter)
            QTest::keyClick(feld, Qt::Key_Return);
        else
            QTest::keyClick(feld, Qt::Key_Tab);
        if (!f.mitEnter) {
            EXPECT_TRUE(bis([&] { return danach->hasFocus(); }));
        }
        auto* satz = fenster.findChild<QLabel*>(QStringLiteral("datumsfeldFehler"));
        if (f.erwartet.isValid()) {
            EXPECT_EQ(feld->dateTime(), f.erwartet);
            EXPECT_EQ(feld->text(), QLocale(QLocale::German).toString(f.erwartet, feld->displayFormat()));
            EXPECT_EQ(geaendert.count(), 1);
            EXPECT_TRUE(feld->fehler().isEmpty());
            EXPECT_TRUE(!satz || !satz->isVisible());
        } else {
            EXPECT_EQ(feld->dateTime(), alt);
            EXPECT_EQ(feld->text(), altText);
            EXPECT_EQ(geaendert.count(), 0);
            EXPECT_EQ(feld->fehler(), QStringLiteral("„%1“ ist kein gültiges Datum. Das bisherige Datum bleibt.")
                                          .arg(QString::fromUtf8(f.getippt)));
            // The sentence stands right under the field, in view.
            ASSERT_TRUE(satz);
            EXPECT_TRUE(satz->isVisible());
            EXPECT_EQ(satz->text(), feld->fehler());
            EXPECT_EQ(satz->mapTo(&fenster, QPoint(0, 0)), feld->mapTo(&fenster, QPoint(0, feld->height() + 2)));
            // The next input takes the sentence away.
            feld->setFocus();
            ASSERT_TRUE(bis([&] { return feld->hasFocus(); }));
            QTest::keyClick(feld, Qt::Key_1);
            EXPECT_FALSE(satz->isVisible());
            EXPECT_TRUE(feld->fehler().isEmpty());
            QTest::keyClick(feld, Qt::Key_Escape);
            EXPECT_EQ(feld->dateTime(), alt);
            EXPECT_EQ(feld->text(), altText);
        }
        delete feld;
        delete danach;
        EXPECT_FALSE(fenster.findChild<QLabel*>(QStringLiteral("datumsfeldFehler")));
    }

    // In a column (here the field in a row of its own with a button) the sentence takes its
    // own line below the field's row and moves what follows down; it covers nothing.
    QWidget spalte;
    auto* l = new QVBoxLayout(&spalte);
    auto* reihe = new QHBoxLayout;
    auto* feld = new Datumsfeld(&spalte);
    feld->setDate(QDate(2025, 7, 14));
    reihe->addWidget(feld);
    reihe->addWidget(new QPushButton(QStringLiteral("Leeren"), &spalte));
    l->addLayout(reihe);
    auto* danach = new QLineEdit(&spalte);
    l->addWidget(danach);
    l->addStretch();
    spalte.resize(400, 300);
    spalte.show();
    spalte.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&spalte));
    feld->setFocus();
    ASSERT_TRUE(bis([&] { return feld->hasFocus(); }));
    QTest::keyClicks(feld, QStringLiteral("31.02.2026"));
    QTest::keyClick(feld, Qt::Key_Tab);
    auto* satz = spalte.findChild<QLabel*>(QStringLiteral("datumsfeldFehler"));
    ASSERT_TRUE(satz);
    EXPECT_EQ(feld->date(), QDate(2025, 7, 14));
    EXPECT_TRUE(bis([&] {
        return satz->isVisible() && satz->geometry().top() >= feld->geometry().bottom() &&
               danach->geometry().top() >= satz->geometry().bottom();
    }));
    EXPECT_EQ(satz->parentWidget(), &spalte);
}

}  // namespace
