#include "DesignTest.h"

#include "TestPfade.h"
#include "support/Warten.h"

#include "design/Datumsfeld.h"
#include "design/Kalenderblatt.h"
#include "design/Stil.h"

#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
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
        const QImage bild = malen(blatt, QSize(280, 260));
        EXPECT_EQ(rote(bild), 0);
        EXPECT_EQ(pixel(bild, 140, 8), RivurFarbe::karte.fuer(d));
    }
}

// The cell of `tag` in the days' table (the first one showing that number) in `blatt`'s
// coordinates.
QRect zelle(Kalenderblatt& blatt, int tag) {
    auto* tabelle = blatt.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!tabelle) return {};
    QAbstractItemModel* m = tabelle->model();
    for (int zeile = 1; zeile < m->rowCount(); ++zeile)
        for (int spalte = 0; spalte < m->columnCount(); ++spalte) {
            const QModelIndex i = m->index(zeile, spalte);
            if (m->data(i).toInt() == tag) {
                const QRect r = tabelle->visualRect(i);
                return QRect(tabelle->viewport()->mapTo(&blatt, r.topLeft()), r.size());
            }
        }
    return {};
}

int naheIn(const QImage& bild, const QRect& r, const QColor& farbe) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += abstand(pixel(bild, x, y), farbe) < 40;
    return n;
}

// Drawn as the kit's card in both appearances: clear rounded corners and an edge that shows, the
// weekday names in the caption grey on the card (no band of their own), the chosen day on a disc
// in the tint with its number on it, today in the tint with a ring, other days without any tint.
// The open popup is cut to the card's shape.
TEST_F(KalenderblattTest, ZeichnetSichAlsKarteMitGewaehltemTagUndHeute) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        Kalenderblatt blatt;
        blatt.setSelectedDate(QDate(2026, 3, 14));
        blatt.setzeHeute(QDate(2026, 3, 2));
        const QImage bild = malen(blatt, QSize(300, 270));
        const QColor karte = RivurFarbe::karte.fuer(d);
        const QColor gold = RivurFarbe::gold.fuer(d);
        EXPECT_EQ(pixel(bild, 0, 0).alpha(), 0) << pixel(bild, 0, 0).name(QColor::HexArgb).toStdString();
        EXPECT_EQ(pixel(bild, bild.width() - 1, bild.height() - 1).alpha(), 0);
        EXPECT_GT(abstand(pixel(bild, 150, 0), karte), 8);
        EXPECT_GT(abstand(pixel(bild, 0, 135), karte), 8);

        const QRect gewaehlt = zelle(blatt, 14);
        const QRect heute = zelle(blatt, 2);
        const QRect anderer = zelle(blatt, 10);
        ASSERT_FALSE(gewaehlt.isEmpty() || heute.isEmpty() || anderer.isEmpty());
        // A disc: most of the cell's middle in the tint, the number on it in the colour on gold.
        const QRect mitte = QRect(0, 0, 16, 16).translated(gewaehlt.center() - QPoint(8, 8));
        EXPECT_GT(naheIn(bild, mitte, gold), 16 * 16 / 3);
        EXPECT_GT(naheIn(bild, mitte, d ? RivurFarbe::aufGold.fuer(d) : RivurFarbe::weiss.fuer(d)), 4);
        // Today: a ring in the tint around its number, the inside on the card.
        EXPECT_GT(naheIn(bild, heute, gold), 20);
        EXPECT_LT(naheIn(bild, heute, gold), naheIn(bild, gewaehlt, gold) / 2);
        EXPECT_EQ(naheIn(bild, anderer, gold), 0);

        // The weekday names: the card behind them, their letters in the caption grey.
        auto* tabelle = blatt.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_TRUE(tabelle);
        const QRect kopfZelle = tabelle->visualRect(tabelle->model()->index(0, 3));
        const QRect kopf(tabelle->viewport()->mapTo(&blatt, kopfZelle.topLeft()), kopfZelle.size());
        EXPECT_EQ(pixel(bild, kopf.left() + 1, kopf.top() + 1), karte);
        EXPECT_GT(naheIn(bild, kopf, RivurFarbe::textBlass.fuer(d)), 3);
        EXPECT_LE(naheIn(bild, kopf, RivurFarbe::text.fuer(d)), naheIn(bild, kopf, RivurFarbe::textBlass.fuer(d)));
    }
    // The open popup: translucent where the display composites, so that the card's rounded edge
    // is drawn smooth; else cut to the rounded card, the card filling it to the cut.
    for (const bool zusammen : {true, false}) {
        SCOPED_TRACE(zusammen ? "zusammengesetzt" : "nicht zusammengesetzt");
        RivurStil::zusammengesetztVorgeben(zusammen);
        const auto zurueck = qScopeGuard([] { RivurStil::zusammengesetztVorgeben(std::nullopt); });
        QWidget fenster;
        auto* feld = new Datumsfeld(&fenster);
        feld->setDate(QDate(2026, 3, 14));
        feld->resize(180, feld->sizeHint().height());
        fenster.resize(400, 400);
        fenster.show();
        feld->kalenderOeffnen();
        QWidget* offen = feld->calendarWidget()->window();
        ASSERT_TRUE(bis([&] { return offen->isVisible(); }));
        ASSERT_NE(offen, feld->calendarWidget());
        EXPECT_EQ(offen->testAttribute(Qt::WA_TranslucentBackground), zusammen);
        EXPECT_EQ(offen->mask().isEmpty(), zusammen);
        if (!zusammen) {
            EXPECT_FALSE(offen->mask().contains(QPoint(0, 0)));
            EXPECT_TRUE(offen->mask().contains(QPoint(offen->width() / 2, 0)));
            // Just inside the cut at a corner: the card, not what lies behind the window.
            const QImage bild = feld->calendarWidget()->grab().toImage();
            EXPECT_EQ(pixel(bild, 1, 1), RivurFarbe::karte.jetzt());
        }
        offen->hide();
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
