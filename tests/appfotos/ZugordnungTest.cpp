#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/fotos/Zugablage.h"
#include "bereiche/fotos/Zugordnung.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QStringListModel>
#include <QTest>

namespace {

// A list with the three hooks, recording every save.
struct Liste {
    QStringList ids{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    QList<QStringList> gesichert;
    int ordnungGelesen = 0;
    Zugordnung::Handlung handlung() {
        return {[this] {
                    ++ordnungGelesen;
                    return ids;
                },
                [this](int von, int nach) { ids.move(von, nach > von ? nach - 1 : nach); },
                [this](const QStringList& vorher) { gesichert.append(vorher); }};
    }
};

QStringList teile(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

// One table of drags: each row a tile dragged, the steps ("+x" enter x, "-x" leave x, "=" the
// empty id; "w" waits 1.5 s, "k" waits 1 s; "e" ends), the order at the end, whether the drag
// still runs, and the saves (each the order from before).
TEST(Zugordnung, Tabelle) {
    struct Fall {
        const char* name;
        const char* zieht;
        const char* schritte;
        const char* ende;
        bool laeuft;
        int gesichert;
    };
    const QList<Fall> faelle = {
        {"a ueber c", "a", "+c", "b c a d", true, 0},
        {"d ueber b", "d", "+b", "a d b c", true, 0},
        {"ueber sich", "b", "+b", "a b c d", true, 0},
        {"ueber die Luecken", "b", "+=", "a b c d", true, 0},
        {"hin und zurueck", "a", "+c -c +b e", "a b c d", false, 0},
        {"abgelegt", "a", "+c e", "b c a d", false, 1},
        {"draussen losgelassen", "a", "+c -c w", "b c a d", false, 1},
        {"draussen, kurz", "a", "+c -c k", "b c a d", true, 0},
        {"zurueck binnen 1,5 s", "a", "+c -c k += w", "b c a d", true, 0},
        {"losgelassen ohne Ziel", "a", "e", "a b c d", false, 0},
    };
    for (const Fall& f : faelle) {
        TestUhr uhr;
        Zugordnung zug(uhr);
        Liste l;
        zug.beginnen(QString::fromLatin1(f.zieht), l.handlung());
        for (const QString& s : teile(f.schritte)) {
            const QString ziel = s.mid(1) == QStringLiteral("=") ? QString() : s.mid(1);
            if (s.startsWith(QLatin1Char('+'))) zug.betreten(ziel);
            if (s.startsWith(QLatin1Char('-'))) zug.verlassen(ziel);
            if (s == QStringLiteral("w")) uhr.vorstellen(std::chrono::milliseconds(1500));
            if (s == QStringLiteral("k")) uhr.vorstellen(std::chrono::milliseconds(1000));
            if (s == QStringLiteral("e")) zug.beenden();
            QTest::qWait(0);
        }
        EXPECT_EQ(l.ids, teile(f.ende)) << f.name;
        EXPECT_EQ(zug.laeuft(), f.laeuft) << f.name;
        EXPECT_EQ(l.gesichert.size(), f.gesichert) << f.name;
        if (f.gesichert) {
            EXPECT_EQ(l.gesichert.first(), teile("a b c d")) << f.name;
        }
    }
}

// A second drag ends the first and saves its changed order; a registered drag that never
// entered a target calls no hook at its end.
TEST(Zugordnung, ZweiterZugUndOhneZiel) {
    TestUhr uhr;
    Zugordnung zug(uhr);
    Liste l;
    zug.beginnen(QStringLiteral("a"), l.handlung());
    zug.betreten(QStringLiteral("c"));
    zug.beginnen(QStringLiteral("d"), l.handlung());
    ASSERT_EQ(l.gesichert.size(), 1);
    EXPECT_EQ(l.gesichert.first(), teile("a b c d"));
    EXPECT_EQ(zug.vorher(), teile("b c a d"));
    EXPECT_FALSE(zug.laeuft());
    EXPECT_EQ(zug.gezogen(), QStringLiteral("d"));
    const int gelesen = l.ordnungGelesen;
    zug.beenden();
    EXPECT_EQ(l.ordnungGelesen, gelesen);
    EXPECT_EQ(l.gesichert.size(), 1);
    EXPECT_FALSE(zug.nimmtAn());
}

// Drops on a grid's viewport: text from elsewhere is refused, our drag moves the tile under
// the pointer and a drop ends it with one save.
TEST(Zugordnung, AblageAufDemRaster) {
    TestUhr uhr;
    Zugordnung zug(uhr);
    Liste l;
    QStringListModel modell(l.ids);
    QListView raster;
    raster.setModel(&modell);
    raster.resize(200, 300);
    raster.show();
    Zugablage ablage(raster, zug, [](const QModelIndex& i) { return i.data().toString(); });
    auto ort = [&](int zeile) { return raster.visualRect(modell.index(zeile)).center(); };
    auto ziehen = [&](QEvent::Type art, QPoint punkt, const QMimeData* daten) {
        if (art == QEvent::Drop) {
            QDropEvent e(punkt, Qt::MoveAction, daten, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(raster.viewport(), &e);
            return e.isAccepted();
        }
        QDragMoveEvent e(punkt, Qt::MoveAction, daten, Qt::LeftButton, Qt::NoModifier,
                         art == QEvent::DragEnter ? QEvent::DragEnter : QEvent::DragMove);
        if (art == QEvent::DragEnter) {
            QDragEnterEvent ein(punkt, Qt::MoveAction, daten, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(raster.viewport(), &ein);
            return ein.isAccepted();
        }
        QApplication::sendEvent(raster.viewport(), &e);
        return e.isAccepted();
    };

    QMimeData fremd;
    fremd.setText(QStringLiteral("a"));
    std::unique_ptr<QMimeData> unser(Zugablage::daten(QStringLiteral("a")));
    EXPECT_EQ(unser->text(), QStringLiteral("a"));
    // Nothing registered: even our own format is refused.
    EXPECT_FALSE(ziehen(QEvent::DragEnter, ort(0), unser.get()));
    zug.beginnen(QStringLiteral("a"), l.handlung());
    EXPECT_FALSE(ziehen(QEvent::DragEnter, ort(2), &fremd));
    EXPECT_EQ(l.ids, teile("a b c d"));
    EXPECT_TRUE(ziehen(QEvent::DragEnter, ort(0), unser.get()));
    EXPECT_TRUE(zug.laeuft());
    EXPECT_TRUE(ziehen(QEvent::DragMove, ort(2), unser.get()));
    EXPECT_EQ(l.ids, teile("b c a d"));
    // The gaps below the tiles are the container.
    EXPECT_TRUE(ziehen(QEvent::DragMove, QPoint(100, 290), unser.get()));
    EXPECT_EQ(ablage.ueber(), QString());
    EXPECT_EQ(l.ids, teile("b c a d"));
    EXPECT_TRUE(ziehen(QEvent::Drop, QPoint(100, 290), unser.get()));
    EXPECT_FALSE(zug.nimmtAn());
    ASSERT_EQ(l.gesichert.size(), 1);
    EXPECT_EQ(l.gesichert.first(), teile("a b c d"));
}
