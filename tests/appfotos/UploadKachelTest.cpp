/*
 * Follows an upload job from the queue through the list model to the painted tile. The tests build
 * a Kacheln fixture, file bytes with einreihen, and then read the model's roles or click the
 * delegate inside a shown QListView. Time passes only when a test advances the clock, so a good
 * image stays pending while a damaged PDF gives a failed job. The image fitting is checked on its
 * own, as pure geometry.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "../hochladen/PdfMuster.h"
#include "bereiche/fotos/UploadKachel.h"
#include "bereiche/fotos/UploadKachelnModell.h"
#include "daten/UploadWarteschlange.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Uebergang.h"
#include "kern/Aufgaben.h"
#include "start/NetzLagen.h"

#include <QBuffer>
#include <QDir>
#include <QListView>
#include <QTest>

namespace {

QByteArray jpeg() {
    QImage b(80, 40, QImage::Format_RGB32);
    b.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "JPG");
    return bytes;
}

QByteArray kaputtesPdf() {
    QByteArray k = PdfMuster::farbseiten({Qt::red});
    // Only the first 60 bytes remain, too little for a readable PDF, which is what puts the job
    // into its failed state.
    k.truncate(60);
    return k;
}

// Member order matters: the stock refers to the clock and the services to the stock, so each must
// be built before, and destroyed after, what uses it.
struct Kacheln {
    // The demo answers after a pause on a clock that never moves: filed jobs stay as filed.
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(1000), QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    DemoNetzLage netz;
    std::unique_ptr<UploadWarteschlange> q;
    const QUuid objekt = QUuid::createUuid();
    explicit Kacheln(const QString& name) {
        const QString ordner = testOrdner() + QStringLiteral("/kacheln-") + name;
        // The table test reuses one name for every row; clearing the folder before the queue is
        // built keeps one row's files out of the next.
        QDir(ordner).removeRecursively();
        UploadUmgebung u(uhr);
        u.ordner = ordner;
        q = std::make_unique<UploadWarteschlange>(dienste.dienste().uploads, dienste.dienste().objekte, u);
    }
};

}  // namespace

// One table of job state × offline × kind: visible text, tooltip, accessible name, preview.
TEST(UploadKachel, ZustandUndOffline) {
    struct Fall {
        bool fehler;
        bool offline;
        bool grundriss;
        QString text;
        QString tipp;
        QString name;
        bool bild;
    };
    const QString satz = UploadWarteschlange::pdfFehler;
    // Being offline changes the wording of a waiting job only. The last row is offline and failed,
    // and the failure wins: same text and tooltip as online, no preview.
    const QList<Fall> faelle = {
        {false, false, false, {}, {}, QStringLiteral("Foto wird hochgeladen"), true},
        {false,
         true,
         false,
         {},
         QStringLiteral("Wartet auf Verbindung"),
         QStringLiteral("Foto wartet auf Verbindung"),
         true},
        {false, false, true, {}, {}, QStringLiteral("Grundriss wird hochgeladen"), true},
        {true, false, true, QStringLiteral("Nicht hochgeladen"), satz,
         QStringLiteral("Grundriss nicht hochgeladen: ") + satz, false},
        {true, true, false, QStringLiteral("Nicht hochgeladen"), satz,
         QStringLiteral("Foto nicht hochgeladen: ") + satz, false},
    };
    for (const Fall& f : faelle) {
        Kacheln k(QStringLiteral("tabelle"));
        UploadKachelnModell m(*k.q, k.netz, k.objekt, f.grundriss);
        // The model already exists when the job is filed, so its row has to arrive through the
        // queue's change, not through the initial fill.
        warteAuf(k.q->einreihen({f.fehler ? kaputtesPdf() : jpeg()}, k.objekt, f.grundriss));
        k.netz.setzeOffline(f.offline);
        ASSERT_EQ(m.rowCount(), 1);
        const QModelIndex i = m.index(0);
        EXPECT_EQ(i.data(Qt::DisplayRole).toString(), f.text) << f.name.toStdString();
        EXPECT_EQ(i.data(Qt::ToolTipRole).toString(), f.tipp) << f.name.toStdString();
        EXPECT_EQ(i.data(Qt::AccessibleTextRole).toString(), f.name) << f.name.toStdString();
        EXPECT_EQ(!i.data(UploadKachelnModell::BildRolle).value<QImage>().isNull(), f.bild) << f.name.toStdString();
    }
    // The other kind's jobs are not this list's.
    Kacheln k(QStringLiteral("art"));
    UploadKachelnModell fotos(*k.q, k.netz, k.objekt, false);
    warteAuf(k.q->einreihen({jpeg()}, k.objekt, true));
    EXPECT_EQ(fotos.rowCount(), 0);
}

// Fitted for a floor plan, filling for a photo.
TEST(UploadKachel, BildFlaeche) {
    const QRectF rahmen(0, 0, 120, 90);
    // Fitting takes the smaller scale, min(120/200, 90/100) = 0.6: 120 by 60, leaving 15 above and
    // below.
    EXPECT_EQ(UploadKachel::bildFlaeche({200, 100}, rahmen, true), QRectF(0, 15, 120, 60));
    // Filling takes the larger scale, 0.9: 180 by 90, so 30 hang over at the left and right.
    EXPECT_EQ(UploadKachel::bildFlaeche({200, 100}, rahmen, false), QRectF(-30, 0, 180, 90));
}

// "Nochmal" and "Weg" on a painted failed tile reach the queue; an unknown job does nothing.
TEST(UploadKachel, KnoepfeErreichenDieSchlange) {
    Kacheln k(QStringLiteral("knoepfe"));
    UploadKachelnModell m(*k.q, k.netz, k.objekt, true);
    // Two failed jobs: the first is removed, the second is left over for the retry.
    warteAuf(k.q->einreihen({kaputtesPdf(), kaputtesPdf()}, k.objekt, true));
    QListView raster;
    raster.setModel(&m);
    raster.setViewMode(QListView::IconMode);
    raster.setGridSize(QSize(170, 130));
    auto* kachel = new UploadKachel(raster, k.uhr);
    raster.setItemDelegate(kachel);
    raster.resize(400, 300);
    raster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&raster));
    // A tile comes in with a fade on the clock: at first only the view's ground shows where it
    // stands, at the end its veil.
    const auto mitte = [&] {
        Uebergang::alleNachziehen();
        const QImage bild = raster.viewport()->grab().toImage();
        // The grabbed image is in device pixels while visualRect is logical, hence the factor.
        return bild.pixelColor((QPointF(raster.visualRect(m.index(0)).center()) * bild.devicePixelRatio()).toPoint());
    };
    const QColor grund = mitte();
    k.uhr.vorstellen(std::chrono::seconds(2));
    EXPECT_NE(mitte(), grund);

    // Read before the click, because removing the first job moves this one up to row 0.
    const QUuid zweiter = m.index(1).data(UploadKachelnModell::IdRolle).toUuid();
    const QRect r0 = raster.visualRect(m.index(0));
    const auto [nochmal, weg] = UploadKachel::knoepfe(UploadKachel::kachel(r0));
    QTest::mouseClick(raster.viewport(), Qt::LeftButton, {}, weg.center().toPoint());
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.index(0).data(UploadKachelnModell::IdRolle).toUuid(), zweiter);
    const QRect r1 = raster.visualRect(m.index(0));
    const auto knoepfe1 = UploadKachel::knoepfe(UploadKachel::kachel(r1));
    // Collects the second job's state at every change, since the retry soon fails again and the
    // end state alone would look as if nothing had happened.
    QList<UploadWarteschlange::Stand::Art> staende;
    QObject::connect(k.q.get(), &UploadWarteschlange::geaendert, [&] {
        for (const auto& a : k.q->auftraege())
            if (a.id == zweiter) staende.append(a.stand.art);
    });
    QTest::mouseClick(raster.viewport(), Qt::LeftButton, {}, knoepfe1.first.center().toPoint());
    // The queue took the retry: the job waited again (its lost bytes then fail it anew).
    EXPECT_EQ(staende.value(0), UploadWarteschlange::Stand::Art::wartet);

    const auto vorher = k.q->auftraege();
    m.nochmal(QUuid::createUuid());
    m.weg(QUuid::createUuid());
    EXPECT_EQ(k.q->auftraege(), vorher);
}
