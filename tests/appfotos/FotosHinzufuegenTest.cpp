#include "support/FeindlicheDateien.h"
#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "../hochladen/PdfMuster.h"
#include "bereiche/fotos/FotosHinzufuegen.h"
#include "bereiche/fotos/FotosHinzufuegenModell.h"
#include "daten/UploadWarteschlange.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "hochladen/UploadPaket.h"
#include "kern/Aufgaben.h"
#include "modell/Dialoge.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

namespace {

QByteArray jpeg(QColor farbe = QColor(200, 120, 40)) {
    QImage b(64, 48, QImage::Format_RGB32);
    b.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "JPG");
    return bytes;
}

QByteArray pdf(int seiten, bool verschluesselt = false) {
    QList<QByteArray> s;
    for (int i = 0; i < seiten; ++i) s.append("/MediaBox [0 0 60 40]");
    return PdfMuster::seiten(s, verschluesselt);
}

// A queue of its own on the demo, never started: its jobs stay as filed.
struct Schlange {
    // The demo answers after a pause on a clock that never moves: filed jobs stay as filed.
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(1000), QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    std::unique_ptr<UploadWarteschlange> q;
    AufgabenBereich bereich;
    const QUuid objekt = QUuid::createUuid();
    explicit Schlange(const QString& name) {
        const QString ordner = testOrdner() + QStringLiteral("/hinzufuegen-") + name;
        QDir(ordner).removeRecursively();
        UploadUmgebung u(uhr);
        u.ordner = ordner;
        q = std::make_unique<UploadWarteschlange>(dienste.dienste().uploads, dienste.dienste().objekte, u);
    }
    QList<UploadWarteschlange::Auftrag> auftraege(bool grundriss) const { return q->auftraegeFuer(objekt, grundriss); }
};

QString datei(const QString& name, const QByteArray& inhalt) {
    const QString pfad = testOrdner() + QLatin1Char('/') + name;
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
}

}  // namespace

// The PDF step in floor-plan mode: PDFs replaced in place by their first twelve pages, the
// hint for a cut and for one that did not open (which wins), no failed job of its own.
TEST(FotosHinzufuegen, PdfSchritt) {
    struct Fall {
        const char* name;
        QList<QByteArray> daten;
        int bilder;
        std::optional<QString> hinweis;
    };
    // A real image (its preparation succeeds whenever the queue gets to it) with a PDF mark
    // behind the first 1024 bytes: it stays one image.
    QByteArray spaet = jpeg();
    spaet.append(QByteArray(2000, ' '));
    spaet.append("%PDF-1.4");
    const QList<Fall> faelle = {
        {"3 Seiten, JPEG, 20 Seiten", {pdf(3), jpeg(), pdf(20)}, 16, FotosHinzufuegenModell::gekuerzt()},
        {"gesperrt und 20 Seiten", {pdf(2, true), pdf(20)}, 12, FotosHinzufuegenModell::nichtGeoeffnet},
        {"12 Seiten", {pdf(12)}, 12, std::nullopt},
        {"13 Seiten", {pdf(13)}, 12, FotosHinzufuegenModell::gekuerzt()},
        {"Marke nach 1024 Bytes", {spaet}, 1, std::nullopt},
        {"nichts", {}, 0, std::nullopt},
    };
    for (const Fall& f : faelle) {
        Schlange s(QString::fromLatin1(f.name).remove(QLatin1Char(' ')).remove(QLatin1Char(',')));
        const auto hinweis = warteAuf(FotosHinzufuegenModell::bilderAusDaten(f.daten, s.objekt, *s.q, {}));
        EXPECT_EQ(hinweis, f.hinweis) << f.name;
        const auto jobs = s.auftraege(true);
        EXPECT_EQ(jobs.size(), f.bilder) << f.name;
        for (const auto& a : jobs) EXPECT_NE(a.stand.art, UploadWarteschlange::Stand::Art::fehler) << f.name;
        EXPECT_TRUE(s.auftraege(false).isEmpty()) << f.name;
    }
    EXPECT_TRUE(FotosHinzufuegenModell::gekuerzt().contains(QStringLiteral("die ersten 12 Seiten")));
}

// The order survives: page 1 to 3, the JPEG, then the long PDF's pages.
TEST(FotosHinzufuegen, ReihenfolgeDerBilder) {
    Schlange s(QStringLiteral("reihe"));
    const QByteArray bild = jpeg(Qt::red);
    warteAuf(FotosHinzufuegenModell::bilderAusDaten({pdf(3), bild, pdf(2)}, s.objekt, *s.q, {}));
    const auto jobs = s.auftraege(true);
    ASSERT_EQ(jobs.size(), 6);
    // The raw file of the fourth job holds the JPEG unchanged.
    QFile roh(s.q->ordner() + QLatin1Char('/') + UploadOrdner::dateiname(jobs[3].id, UploadOrdner::Teil::roh));
    ASSERT_TRUE(roh.open(QIODevice::ReadOnly));
    EXPECT_EQ(roh.readAll(), bild);
}

// Files: only local ones, in their order, missing ones left out.
TEST(FotosHinzufuegen, DatenAusDateien) {
    const QString a = datei(QStringLiteral("hinzu-a.jpg"), "AAA");
    const QString b = datei(QStringLiteral("hinzu-b.jpg"), "BB");
    const auto g = warteAuf(FotosHinzufuegenModell::datenAusDateien(
        {QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.org/x.jpg")),
         QUrl::fromLocalFile(testOrdner() + QStringLiteral("/fehlt.jpg")), QUrl::fromLocalFile(a)},
        {}));
    EXPECT_EQ(g.daten, (QList<QByteArray>{"BB", "AAA"}));
    EXPECT_TRUE(g.abgelehnt.isEmpty());
}

// Dropped or picked hostile items: each refused at once with its sentence, off the main thread;
// one sound item among them does not let the others through.
TEST(FotosHinzufuegen, FeindlicheDateienUndKontrolle) {
    const QString ordner = testOrdner() + QStringLiteral("/hinzu-feindlich");
    const auto faelle = feindlicheDateien(ordner);
    QList<QUrl> adressen{QUrl::fromLocalFile(guteDatei(ordner, QStringLiteral("gut.jpg"), "JPEG"))};
    for (const FeindlicheDatei& f : faelle) adressen << QUrl::fromLocalFile(f.pfad);
    const auto g = warteAuf(FotosHinzufuegenModell::datenAusDateien(adressen, {}));
    EXPECT_EQ(g.daten, QList<QByteArray>{"JPEG"});
    EXPECT_EQ(g.abgelehnt,
              (QStringList{QStringLiteral("„rohr.jpg“ ist keine Datei."), QStringLiteral("„null.jpg“ ist keine Datei."),
                           QStringLiteral("„riesig.jpg“ ist zu groß (mehr als 100 MB)."),
                           QStringLiteral("„ordner.jpg“ ist keine Datei.")}));
    ASSERT_TRUE(g.hinweis().has_value());
}

// The menu: photo mode files photos and never hints; floor-plan mode hints; the button is
// replaced by the spinner and disabled while reading; the Pictures folder for "Aus Fotos".
TEST(FotosHinzufuegen, Menue) {
    Dialoge::Vorgabe::zuruecksetzen();
    for (bool grundriss : {false, true}) {
        Schlange s(grundriss ? QStringLiteral("menueG") : QStringLiteral("menueF"));
        QStringList hinweise;
        FotosHinzufuegenModell m(s.objekt, grundriss, *s.q, s.bereich, [&](const QString& h) { hinweise.append(h); });
        FotosHinzufuegen menue(m, Uhr::system());
        menue.show();
        EXPECT_EQ(menue.knopf()->text(), grundriss ? QStringLiteral("Hinzufügen") : QStringLiteral("Fotos hinzufügen"));
        const QString lang = datei(QStringLiteral("hinzu-lang.pdf"), pdf(13));
        const QString foto = datei(QStringLiteral("hinzu-foto.jpg"), jpeg());
        // The worker may finish before the task awaits it, so the reading state is seen as it is
        // announced (after the menu's own handler), not polled after the call.
        bool sahLesen = false;
        const auto verbindung = QObject::connect(&m, &FotosHinzufuegenModell::liestGeaendert, &menue, [&] {
            if (m.liest())
                sahLesen = !menue.isEnabled() &&
                           menue.findChild<QWidget*>(QStringLiteral("fotosHinzufuegenLaedt"))->isVisible();
        });
        Dialoge::Vorgabe::dateien({lang, foto});
        menue.ausDateien();
        ASSERT_TRUE(bis([&] { return !m.liest(); }));
        QObject::disconnect(verbindung);
        EXPECT_TRUE(sahLesen);
        EXPECT_TRUE(menue.isEnabled());
        // Photo mode hands the bytes on unlooked-at: the PDF becomes the queue's own job.
        EXPECT_EQ(s.auftraege(grundriss).size(), 13);
        EXPECT_EQ(hinweise, grundriss ? QStringList{FotosHinzufuegenModell::gekuerzt()} : QStringList{});

        Dialoge::Vorgabe::dateien({foto});
        menue.ausFotos();
        EXPECT_EQ(Dialoge::letzterOrdner(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        ASSERT_TRUE(bis([&] { return !m.liest(); }));
        EXPECT_EQ(s.auftraege(grundriss).size(), 14);
    }
    Dialoge::Vorgabe::zuruecksetzen();
}
