#include "DesignTest.h"

#include "TestPfade.h"

#include "design/Kalenderblatt.h"

#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

class KalenderblattTest : public DesignTest {};

// Pixels of Qt's weekend red (or close to it) in `bild`.
int rote(const QImage& bild) {
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) n += abstand(pixel(bild, x, y), QColor(255, 0, 0)) < 60;
    return n;
}

TEST_F(KalenderblattTest, DasFeldOeffnetEinDeutschesKalenderblatt) {
    QDateEdit feld(QDate(2026, 3, 14));
    Kalenderblatt::einrichten(feld);
    EXPECT_TRUE(feld.calendarPopup());
    auto* blatt = qobject_cast<Kalenderblatt*>(feld.calendarWidget());
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->locale().language(), QLocale::German);
    EXPECT_EQ(blatt->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(blatt->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_EQ(blatt->selectedDate(), QDate(2026, 3, 14));
    // The field's range reaches its calendar.
    feld.setMinimumDate(QDate(2026, 3, 10));
    EXPECT_EQ(blatt->minimumDate(), QDate(2026, 3, 10));
}

TEST_F(KalenderblattTest, FarbenUndPfeileFolgenDerDarstellung) {
    Kalenderblatt blatt;
    blatt.setSelectedDate(QDate(2026, 3, 14));
    auto* leiste = blatt.findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* zurueck = blatt.findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
    ASSERT_TRUE(leiste && zurueck);
    for (bool d : {false, true, false}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        EXPECT_EQ(leiste->palette().color(QPalette::Highlight), RivurFarbe::karte.fuer(d));
        EXPECT_EQ(leiste->palette().color(QPalette::HighlightedText), RivurFarbe::text.fuer(d));
        EXPECT_EQ(blatt.weekdayTextFormat(Qt::Saturday).foreground().color(), RivurFarbe::text.fuer(d));
        EXPECT_EQ(blatt.weekdayTextFormat(Qt::Sunday).foreground().color(), RivurFarbe::text.fuer(d));
        EXPECT_EQ(blatt.headerTextFormat().foreground().color(), RivurFarbe::textBlass.fuer(d));
        // The kit's chevron in the muted text colour, not the style's arrow.
        const QImage pfeil = zurueck->icon().pixmap(16, 16).toImage();
        int leise = 0;
        for (int y = 0; y < pfeil.height(); ++y)
            for (int x = 0; x < pfeil.width(); ++x) {
                const QColor c = pixel(pfeil, x, y);
                if (c.alpha() > 200) leise += abstand(c, RivurFarbe::textLeise.fuer(d)) < 30 ? 1 : -1;
            }
        EXPECT_GT(leise, 5);
        const QImage bild = malen(blatt, QSize(280, 220));
        EXPECT_EQ(rote(bild), 0);
        EXPECT_EQ(pixel(bild, 140, 8), RivurFarbe::karte.fuer(d));
        // The line around it: the line colour over the card's surface.
        const QColor linie = RivurFarbe::linie.fuer(d);
        const QColor karte = RivurFarbe::karte.fuer(d);
        const double a = linie.alphaF();
        const QColor erwartet(qRound(linie.red() * a + karte.red() * (1 - a)),
                              qRound(linie.green() * a + karte.green() * (1 - a)),
                              qRound(linie.blue() * a + karte.blue() * (1 - a)));
        EXPECT_LT(abstand(pixel(bild, 140, 0), erwartet), 6);
        EXPECT_LT(abstand(pixel(bild, 0, 110), erwartet), 6);
    }
}

// Every date field of the application is the kit's and opens the kit's calendar: none switches
// Qt's own on.
TEST_F(KalenderblattTest, KeinFeldOeffnetQtsEigenenKalender) {
    QStringList stellen;
    int felder = 0;
    for (const char* ordner : {"RivurApp", "RivurKit"}) {
        QDirIterator it(QStringLiteral(RIVUR_QUELLEN "/") + QLatin1String(ordner), {QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            if (pfad.endsWith(QStringLiteral("design/Kalenderblatt.cpp")) ||
                pfad.endsWith(QStringLiteral("design/Datumsfeld.cpp")))
                continue;
            QFile f(pfad);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray text = f.readAll();
            felder += int(text.count("new Datumsfeld("));
            if (text.contains("setCalendarPopup(") || text.contains("setCalendarWidget("))
                stellen << pfad.mid(int(qstrlen(RIVUR_QUELLEN)) + 1);
        }
    }
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(felder, 6);
}

}  // namespace
