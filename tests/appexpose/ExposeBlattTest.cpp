// The exposé sheet: its view model on the demo exposé with a test clock (progress texts, title,
// preselection, success, failure, back to the layout choice, server file names), printing into
// a PDF file, and the sheet offscreen with its share menu.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/expose/ExposeBlatt.h"
#include "bereiche/expose/ExposeBlattModell.h"
#include "teile/PdfAktionen.h"
#include "bereiche/expose/PDFVorschau.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoExpose.h"
#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "kern/Medien.h"
#include "modell/Dialoge.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

struct Aufbau {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    Katalog katalog = Katalog::standard();
    AufgabenBereich aktionen;

    Objekt erstes() const { return bestand.objekteListe().first(); }
    std::unique_ptr<ExposeBlattModell> modell(const Objekt& o, ExposeDaten* daten = nullptr) {
        return std::make_unique<ExposeBlattModell>(
            ExposeBlattModell::Teile{daten ? *daten : dienste.dienste().expose, katalog, uhr, aktionen}, o);
    }
    void vor(std::chrono::milliseconds dauer = 0ms) {
        uhr.vorstellen(dauer);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    // Through the render (2 s in the demo) and the pause after "Fertig".
    void fertig() {
        vor(DemoExpose::dauer);
        vor(ExposeBlattModell::fertigPause);
    }
};

// An exposé source that answers with a given file name.
class NamenExpose final : public ExposeDaten {
public:
    QString name;
    QCoro::Task<ExposeErgebnis> exposeErstellen(QUuid, ExposeVariante v, Abbruch) override {
        co_return ExposeErgebnis{DemoExpose::pdf(QStringLiteral("Test"), v.titel), name, ExposeKarte::alsText};
    }
};

// A two-page PDF: a portrait page with a mark in its top half, a landscape page with a dark
// left third. Nothing paints the background, so the pages render transparent.
QByteArray quellPdf() {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter w(&puffer);
    w.setResolution(72);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Portrait);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    p.fillRect(QRectF(100, 100, 100, 100), Qt::black);
    w.setPageOrientation(QPageLayout::Landscape);
    w.newPage();
    const QRect r = p.viewport();
    p.fillRect(QRectF(0, 0, r.width() / 3.0, r.height()), Qt::black);
    p.end();
    return daten;
}

QString ausgabe(const QStringList& argumente, const QString& programm) {
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(ExposeBlattModell, KnopftextNachVergangenerZeit) {
    Aufbau a;
    auto m = a.modell(a.erstes());
    m->vorwaehlen();
    EXPECT_EQ(m->knopfAnzeige(a.uhr.jetzt()), Knopfzustand::bereit());
    m->erstellen();
    EXPECT_EQ(m->knopf(), Knopfzustand::arbeitet(QStringLiteral("Fotos vorbereiten …")));
    const QDateTime start = *m->gestartet();
    const QList<std::pair<int, QString>> tabelle{
        {0, QStringLiteral("Fotos vorbereiten …")},
        {3990, QStringLiteral("Fotos vorbereiten …")},
        {4000, QStringLiteral("Seiten setzen …")},
        {14000, QStringLiteral("PDF wird erstellt …")},
        {30000, QStringLiteral("Viele Fotos, gleich fertig …")},
        {60000, QStringLiteral("Dauert länger als üblich …")},
    };
    for (const auto& [ms, text] : tabelle)
        EXPECT_EQ(m->knopfAnzeige(start.addMSecs(ms)), Knopfzustand::arbeitet(text)) << ms;
    EXPECT_FALSE(m->kannErstellen());
}

TEST(ExposeBlattModell, TitelAdresseOderErsatz) {
    Aufbau a;
    Objekt o = a.erstes();
    o.titel = QStringLiteral("  Villa am See \n");
    EXPECT_EQ(a.modell(o)->titel(), QStringLiteral("Villa am See"));
    o.titel = QStringLiteral("   ");
    o.strasse = QStringLiteral("Lindenstraße 4");
    o.plz = QStringLiteral("87561");
    o.ort = QStringLiteral("Oberstdorf");
    EXPECT_EQ(a.modell(o)->titel(), QStringLiteral("Lindenstraße 4, 87561 Oberstdorf"));
    o.strasse.reset();
    o.plz.reset();
    o.ort.reset();
    EXPECT_EQ(a.modell(o)->titel(), QStringLiteral("Objekt ohne Titel"));
}

TEST(ExposeBlattModell, Vorauswahl) {
    Aufbau a;
    const auto& liste = a.katalog.exposeVarianten->liste;
    {
        auto m = a.modell(a.erstes());
        EXPECT_FALSE(m->auswahl());
        m->vorwaehlen();
        ASSERT_TRUE(m->auswahl());
        EXPECT_EQ(m->auswahl()->key, a.katalog.exposeVarianten->standard);
        // A press on another row is kept; coming on screen again changes nothing.
        m->waehlen(liste.last());
        m->vorwaehlen();
        EXPECT_EQ(*m->auswahl(), liste.last());
    }
    {
        a.katalog.exposeVarianten->standard = QStringLiteral("gibt-es-nicht");
        auto m = a.modell(a.erstes());
        m->vorwaehlen();
        ASSERT_TRUE(m->auswahl());
        EXPECT_EQ(*m->auswahl(), m->varianten().first());
    }
    {
        a.katalog.exposeVarianten.reset();
        auto m = a.modell(a.erstes());
        m->vorwaehlen();
        EXPECT_TRUE(m->varianten().isEmpty());
        EXPECT_FALSE(m->auswahl());
        EXPECT_FALSE(m->kannErstellen());
        m->erstellen();
        EXPECT_EQ(m->knopf(), Knopfzustand::bereit());
    }
}

TEST(ExposeBlattModell, ErfolgSchreibtPrivateDateiUndZeigtErgebnis) {
    Aufbau a;
    auto m = a.modell(a.erstes());
    m->vorwaehlen();
    m->erstellen();
    a.vor(DemoExpose::dauer);
    EXPECT_EQ(m->knopf(), Knopfzustand::fertig(QStringLiteral("Fertig")));
    EXPECT_FALSE(m->ergebnisZeigen());  // the short pause first
    a.vor(ExposeBlattModell::fertigPause);
    ASSERT_TRUE(m->ergebnisZeigen());
    const QString pfad = m->datei()->pfad();
    const QString privat = *PrivateDatei::ordner();
    EXPECT_TRUE(pfad.startsWith(privat + u'/')) << pfad.toStdString();
    EXPECT_FALSE(pfad.contains(QStringLiteral("/Expose/")));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), m->ergebnis()->pdf);
    EXPECT_EQ(QFileInfo(pfad).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_EQ(m->pillenText(), m->auswahl()->titel + QStringLiteral(" · Mit Karte"));
    EXPECT_EQ(m->pillenSymbol(), QStringLiteral("map"));

    // "Layout": the choice again, the button ready, choice and file kept.
    const auto auswahl = m->auswahl();
    m->zurueck();
    EXPECT_FALSE(m->ergebnisZeigen());
    EXPECT_EQ(m->knopf(), Knopfzustand::bereit());
    EXPECT_EQ(m->auswahl(), auswahl);
    EXPECT_TRUE(QFile::exists(pfad));

    // The next result of the same name replaces the file; the model's going removes it.
    m->erstellen();
    a.fertig();
    ASSERT_TRUE(m->ergebnisZeigen());
    EXPECT_NE(m->datei()->pfad(), pfad);
    EXPECT_FALSE(QFile::exists(pfad));
    const QString zweiter = m->datei()->pfad();
    m.reset();
    EXPECT_FALSE(QFile::exists(zweiter));
}

TEST(ExposeBlattModell, FehlerUndNeuerVersuch) {
    Aufbau a;
    auto m = a.modell(a.erstes());
    m->vorwaehlen();
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("exposeErstellen"));
    m->erstellen();
    a.fertig();
    EXPECT_EQ(m->knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    ASSERT_TRUE(m->meldung());
    EXPECT_EQ(*m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(m->ergebnisZeigen());
    // Another row, another press: the red line goes before the new request.
    m->waehlen(m->varianten().last());
    m->erstellen();
    EXPECT_FALSE(m->meldung());
    EXPECT_TRUE(m->knopf().laeuft());
    a.fertig();
    EXPECT_TRUE(m->ergebnisZeigen());
}

TEST(ExposeBlattModell, ServerNameNurLetzterTeil) {
    Aufbau a;
    NamenExpose daten;
    const QList<std::pair<QString, QString>> faelle{
        {QStringLiteral("../x.pdf"), QStringLiteral("x.pdf")},
        {QStringLiteral("/etc/../../passwd.pdf"), QStringLiteral("passwd.pdf")},
        {QStringLiteral("a\\b.pdf"), QStringLiteral("b.pdf")},
        {QString(), QStringLiteral("Expose.pdf")},
        {QStringLiteral(".."), QStringLiteral("Expose.pdf")},
        {QStringLiteral("."), QStringLiteral("Expose.pdf")},
    };
    for (const auto& [name, erwartet] : faelle) {
        daten.name = name;
        auto m = a.modell(a.erstes(), &daten);
        m->vorwaehlen();
        m->erstellen();
        a.vor(ExposeBlattModell::fertigPause);
        ASSERT_TRUE(m->ergebnisZeigen()) << name.toStdString();
        EXPECT_EQ(m->datei()->name(), erwartet);
        EXPECT_EQ(QFileInfo(m->datei()->pfad()).dir().dirName().size(), 36);  // a folder of its own
        EXPECT_EQ(m->pillenSymbol(), QStringLiteral("map.slash"));
        EXPECT_TRUE(m->pillenText().endsWith(QStringLiteral(" · Lage als Text")));
    }
    EXPECT_EQ(druckName(QStringLiteral("Expose-magazin.pdf")), QStringLiteral("Expose-magazin"));
    EXPECT_EQ(druckName(QStringLiteral("Expose")), QStringLiteral("Expose"));
}

TEST(ExposeBlattModell, SchliessenWaehrendDerAnfrage) {
    Aufbau a;
    auto m = a.modell(a.erstes());
    m->vorwaehlen();
    m->erstellen();
    m.reset();
    a.fertig();  // the request ends; nothing is touched
    EXPECT_EQ(a.uhr.wartende(), 0);
}

// Printing into a PDF file: every page, white where the source is transparent, the landscape
// page turned onto portrait paper; the job carries the file's name.
TEST(PdfDrucken, SeitenWeissUndGedreht) {
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("druck.pdf"));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ziel);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Portrait);
    ASSERT_TRUE(pdfDrucken(quellPdf(), QStringLiteral("Expose-magazin"), drucker));
    EXPECT_EQ(drucker.docName(), QStringLiteral("Expose-magazin"));
    EXPECT_FALSE(pdfDrucken(QByteArray("kein pdf"), QStringLiteral("x"), drucker));

    const QString info = ausgabe({ziel}, QStringLiteral("pdfinfo"));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    const QString seiten =
        ausgabe({QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), ziel},
                QStringLiteral("pdfinfo"));
    EXPECT_TRUE(seiten.contains(QStringLiteral("(A4)"))) << seiten.toStdString();

    ASSERT_TRUE(Medien::modul()) << Medien::fehler().toStdString();
    const std::unique_ptr<PdfDokument> aus = Medien::modul()->pdfDatei(ziel);
    ASSERT_EQ(aus->seiten(), 2);
    for (int i = 0; i < 2; ++i) {
        const QSizeF s = aus->seitenGroesse(i);
        EXPECT_LT(s.width(), s.height()) << i;  // portrait paper
    }
    // Page 1: opaque white away from the mark (a transparent source page renders clear), dark
    // at the mark.
    const QImage eins = aus->zeichnen(0, QSize(210, 297)).convertToFormat(QImage::Format_ARGB32);
    const QColor leer = eins.pixelColor(105, 250);
    EXPECT_EQ(leer.alpha(), 255);
    EXPECT_GT(leer.lightness(), 245);
    EXPECT_LT(eins.pixelColor(50, 50).lightness(), 80);
    // Page 2: the dark left third of the landscape page lies along the top after a quarter turn.
    const QImage zwei = aus->zeichnen(1, QSize(210, 297)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_LT(zwei.pixelColor(105, 30).lightness(), 80);
    EXPECT_GT(zwei.pixelColor(105, 250).lightness(), 245);
    EXPECT_EQ(zwei.pixelColor(105, 250).alpha(), 255);
}

// The sheet offscreen: the layout rows with the preselection, the make button, the result with
// the pill, print, save and mail through the seams, and "Layout" back.
TEST(ExposeBlatt, ErgebnisDruckenTeilen) {
    Dialoge::Vorgabe::zuruecksetzen();
    Aufbau a;
    auto m = a.modell(a.erstes());
    QList<std::pair<QString, QStringList>> gestartet;
    bool mitMail = true;
    PdfStarter starter{[&](const QString& p) {
                           return mitMail && p == u"xdg-email" ? QStringLiteral("/usr/bin/xdg-email") : QString();
                       },
                       [&](const QString& p, const QStringList& args) {
                           gestartet.append({p, args});
                           return true;
                       },
                       [](const QString&) { return true; }};
    ExposeBlatt blatt(*m, a.uhr, starter);
    blatt.resize(620, 720);
    blatt.show();
    auto* zeile =
        blatt.findChild<QAbstractButton*>(QStringLiteral("exposeZeile-") + a.katalog.exposeVarianten->standard);
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(zeile->isChecked());
    for (const char* n : {"exposeLayout", "exposeDrucken", "exposeTeilen"})
        EXPECT_FALSE(blatt.findChild<QToolButton*>(QLatin1String(n))->isVisible()) << n;
    auto* knopf = blatt.findChild<Zustandsknopf*>(QStringLiteral("exposeErstellen"));
    ASSERT_TRUE(knopf);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(knopf->sichtbarerText(), QStringLiteral("Fotos vorbereiten …"));
    EXPECT_FALSE(zeile->isEnabled());
    a.fertig();
    auto* seiten = blatt.findChild<QStackedWidget*>();
    EXPECT_EQ(seiten->currentWidget()->objectName(), QStringLiteral("exposeErgebnis"));
    EXPECT_EQ(blatt.vorschau()->dokument()->seiten(), 2);
    EXPECT_EQ(blatt.vorschau()->ladungen(), 1);
    blatt.vorschau()->anwenden(m->ergebnis()->pdf);  // the same bytes: no new load
    EXPECT_EQ(blatt.vorschau()->ladungen(), 1);
    // Printing and sharing are no confirmation: the whole toolbar in one weight.
    const int gewicht = blatt.findChild<QAbstractButton*>(QStringLiteral("exposeSchliessen"))->font().weight();
    for (const char* n : {"exposeLayout", "exposeDrucken", "exposeTeilen"}) {
        EXPECT_TRUE(blatt.findChild<QToolButton*>(QLatin1String(n))->isVisible()) << n;
        EXPECT_EQ(blatt.findChild<QToolButton*>(QLatin1String(n))->font().weight(), gewicht) << n;
    }

    QTemporaryDir ordner;
    Dialoge::Vorgabe::druck(ordner.filePath(QStringLiteral("gedruckt.pdf")));
    blatt.findChild<QToolButton*>(QStringLiteral("exposeDrucken"))->click();
    EXPECT_EQ(Medien::modul()->pdfDatei(ordner.filePath(QStringLiteral("gedruckt.pdf")))->seiten(), 2);

    QMenu* menue = blatt.teilenMenue();
    QStringList texte;
    for (QAction* act : menue->actions()) texte << act->text();
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Sichern unter …"), QStringLiteral("Per E-Mail senden …"),
                                  QStringLiteral("Mit Standardprogramm öffnen")}));
    const QString kopie = ordner.filePath(QStringLiteral("kopie.pdf"));
    Dialoge::Vorgabe::speicherort(kopie);
    menue->findChild<QAction*>(QStringLiteral("exposeSichern"))->trigger();
    QFile f(kopie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), m->ergebnis()->pdf);
    // A place that cannot be written says so in a sentence about the exposé.
    Dialoge::Vorgabe::speicherort(ordner.filePath(QStringLiteral("fehlt/kopie.pdf")));
    menue->findChild<QAction*>(QStringLiteral("exposeSichern"))->trigger();
    ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage());
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("Exposé"));
    EXPECT_TRUE(
        Dialoge::Vorgabe::letzteFrage()->text.startsWith(QStringLiteral("Das Exposé konnte nicht gesichert werden: ")))
        << Dialoge::Vorgabe::letzteFrage()->text.toStdString();
    menue->findChild<QAction*>(QStringLiteral("exposeMailen"))->trigger();
    ASSERT_EQ(gestartet.size(), 1);
    EXPECT_EQ(gestartet[0].first, QStringLiteral("/usr/bin/xdg-email"));
    EXPECT_EQ(gestartet[0].second, (QStringList{QStringLiteral("--attach"), m->datei()->pfad()}));
    mitMail = false;
    EXPECT_FALSE(blatt.teilenMenue()->findChild<QAction*>(QStringLiteral("exposeMailen")));

    blatt.findChild<QToolButton*>(QStringLiteral("exposeLayout"))->click();
    EXPECT_EQ(seiten->currentIndex(), 0);
    EXPECT_EQ(knopf->sichtbarerText(), QStringLiteral("PDF erstellen"));
    EXPECT_FALSE(blatt.findChild<QToolButton*>(QStringLiteral("exposeDrucken"))->isVisible());
    Dialoge::Vorgabe::zuruecksetzen();
}

// "Teilen" pressed three times after "PDF erstellen": closed with Escape, then with an entry
// chosen, then with Escape again. Each press opens a live menu of its own; a menu that ended
// itself is gone before the next press, which neither touches it nor leaves one behind.
TEST(ExposeBlatt, TeilenDreimalMitEscapeUndEintrag) {
    Dialoge::Vorgabe::zuruecksetzen();
    Aufbau a;
    auto m = a.modell(a.erstes());
    int geoeffnet = 0;
    PdfStarter starter{[](const QString&) { return QString(); },
                       [](const QString&, const QStringList&) { return true; },
                       [&](const QString&) { return ++geoeffnet, true; }};
    ExposeBlatt blatt(*m, a.uhr, starter);
    blatt.resize(620, 720);
    blatt.show();
    QTest::mouseClick(blatt.findChild<Zustandsknopf*>(QStringLiteral("exposeErstellen")), Qt::LeftButton);
    a.fertig();
    auto* teilen = blatt.findChild<QToolButton*>(QStringLiteral("exposeTeilen"));
    ASSERT_TRUE(teilen && teilen->isVisible());
    const auto offen = [&] {
        QMenu* menue = nullptr;
        for (QMenu* x : blatt.findChildren<QMenu*>(QStringLiteral("exposeTeilenMenue")))
            if (x->isVisible()) menue = x;
        return menue;
    };
    // What the event loop does between two presses: the closed menu's deferred deletion.
    const auto zwischen = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const bool eintrag : {false, true, false}) {
        SCOPED_TRACE(eintrag ? "Eintrag" : "Escape");
        QTest::mouseClick(teilen, Qt::LeftButton);
        QPointer<QMenu> menue = offen();
        ASSERT_TRUE(menue);
        if (eintrag) {
            QAction* oeffnen = menue->findChild<QAction*>(QStringLiteral("exposeOeffnen"));
            ASSERT_TRUE(oeffnen);
            QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(oeffnen).center());
        } else {
            QTest::keyClick(menue, Qt::Key_Escape);
        }
        zwischen();
        EXPECT_FALSE(menue && menue->isVisible());
        EXPECT_EQ(offen(), nullptr);
    }
    EXPECT_EQ(geoeffnet, 1);
    // Closing menus leave none behind.
    EXPECT_LE(blatt.findChildren<QMenu*>(QStringLiteral("exposeTeilenMenue")).size(), 1);
    Dialoge::Vorgabe::zuruecksetzen();
}
