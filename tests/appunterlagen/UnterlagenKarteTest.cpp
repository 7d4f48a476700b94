/*
 * Drives the documents card as a live widget: the tests reach its parts by object name, click them
 * or send it drag events, then compare texts, geometry and what the model reports. A shared
 * fixture joins the card to its model and image tiles and replaces the player and the opening of
 * files with small callbacks. The motions follow the fixture's clock, so a test can look at one at
 * its start, on its way and at its end. Work done on another thread does not follow that clock and
 * has to be polled for.
 */
#include "support/Warten.h"
#include "Karte.h"
#include "support/Test.h"

#include "bereiche/unterlagen/ObjektUnterlagenKarte.h"
#include "bereiche/unterlagen/TonZeile.h"
#include "bereiche/unterlagen/UnterlagenBildAnsicht.h"
#include "demo/DemoBildLader.h"
#include "design/Beschriftung.h"
#include "design/DokumentVorschau.h"
#include "design/Darstellung.h"
#include "design/Etikett.h"
#include "design/Ruetteln.h"
#include "design/Uebergang.h"
#include "modell/BildKachelModell.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>

namespace {

// The order of the members matters: the tiles are built from k.bilder and lader, so both stand
// before them, and the card comes last so that it is destroyed first, while everything it refers
// to still exists. The callbacks capture this, so a fixture must stay where it was built.
struct KartenWidget {
    UnterlagenKarte k;
    DemoBildLader lader;
    BildKachelModell kacheln{k.bilder, lader};
    QList<QUrl> geoeffnet;
    QList<QString> pdfSeiten;
    std::unique_ptr<ObjektUnterlagenKarte> karte;

    // Whether the pages callback is set decides if a PDF's menu has the pages entry; the tests
    // check both cases.
    explicit KartenWidget(bool mitPdfSeiten = false) {
        ObjektUnterlagenKarte::Teile teile{.bilder = k.bilder, .kacheln = kacheln, .uhr = k.uhr};
        // An empty player is enough: the audio row is expected to appear all the same.
        teile.spieler = [] { return std::unique_ptr<TonSpieler>(); };
        // Only notes the address and answers true, so nothing is opened outside the test.
        teile.oeffnen = [this](const QUrl& u) {
            geoeffnet << u;
            return true;
        };
        if (mitPdfSeiten) teile.pdfSeiten = [this](const Unterlage& d) { pdfSeiten << d.name(); };
        karte = std::make_unique<ObjektUnterlagenKarte>(*k.modell, std::move(teile));
        karte->resize(720, 900);
        // Needed for the visibility checks: isVisible() is true for a child only when its
        // ancestors are shown too.
        karte->show();
    }
    // Searches the whole tree below the card and gives null when no child has both the name and
    // the type. A widget waiting for its deferred delete is still found, so checking that
    // something is gone can need zuEnde() first.
    template <class T = QWidget>
    T* finden(const QString& name) const {
        return karte->findChild<T*>(name);
    }
    // The local k hides the member of that name. A missing button fails the test but ends only
    // this helper, so the caller runs on. click() bypasses the mouse, so position and mouse
    // transparency play no part, but a disabled button ignores it.
    void klicken(const QString& name) {
        auto* k = finden<QAbstractButton>(name);
        ASSERT_TRUE(k) << name.toStdString();
        k->click();
    }
    // Takes a fixed 40 steps and checks for no result; the expectations after it have to do that.
    void warten() {
        for (int i = 0; i < 40; ++i) k.vor();
    }
    // Every motion at its end, the layout settled and what went deleted.
    void zuEnde() {
        // The order counts: the clock moves first, then the transitions catch up with it, and only
        // then can content released at their end be deleted.
        k.uhr.vorstellen(std::chrono::seconds(2));
        Uebergang::alleNachziehen();
        // Sent by hand because processEvents() alone does not deliver deferred deletes when no
        // event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A layout request climbs one widget per pass.
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    }
    // Null can mean no button, no menu or no such entry. A test for a missing entry should
    // therefore first find another entry of the same row, as the one below does with "ansehen".
    QAction* aktion(const QString& zeile, const QString& name) {
        auto* knopf = finden<QPushButton>(QStringLiteral("aktionen:") + zeile);
        if (!knopf || !knopf->menu()) return nullptr;
        return knopf->menu()->findChild<QAction*>(name);
    }
};

}  // namespace

TEST(UnterlagenKarteWidget, BloeckeDerBeispielunterlagen) {
    KartenWidget w;
    EXPECT_EQ(w.finden<QLabel>(QStringLiteral("unterlagenTitel"))->text(), QStringLiteral("Unterlagen"));
    EXPECT_EQ(w.finden<QLabel>(QStringLiteral("unterlagenAnzahl"))->text(), QStringLiteral("5"));
    for (const char* id : {"textbausteine", "dokumente", "ton", "bilder", "uebernommen", "papierkorb"})
        EXPECT_TRUE(w.finden(QStringLiteral("blockKopf-") + QLatin1String(id))) << id;
    // The count reads written of all: two finished texts and one draft give 2/3.
    EXPECT_EQ(w.finden(QStringLiteral("blockKopf-textbausteine"))->accessibleName(),
              QStringLiteral("Erzeugte Texte, 2/3"));
    // A closed block has no row widgets at all, so the lookup itself must fail; hidden rows would
    // not pass.
    EXPECT_FALSE(w.finden(QStringLiteral("zeile:Energieausweis_2021.pdf")));
    EXPECT_FALSE(w.finden(QStringLiteral("unterlagenMeldung"))->isVisible());

    // Opening one block leaves the others closed; a second click closes it.
    w.klicken(QStringLiteral("blockKopf-dokumente"));
    // Looked up straight after the click with no events run, so the rows have to be built within
    // the click.
    QWidget* zeile = w.finden(QStringLiteral("zeile:Energieausweis_2021.pdf"));
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(w.finden(QStringLiteral("zeile:Grundbuchauszug.pdf")));
    EXPECT_FALSE(w.finden(QStringLiteral("tonZeile")));
    auto* etikett = zeile->findChild<StandEtikett*>();
    ASSERT_TRUE(etikett);
    EXPECT_EQ(etikett->text(), QStringLiteral("Energieausweis"));
    EXPECT_EQ(zeile->findChild<QLabel*>(QStringLiteral("groesse"))->text(), QStringLiteral("402 KB"));
    // Without the pages sheet the PDF has no pages entry; the demo's local file no share entry.
    ASSERT_TRUE(w.aktion(QStringLiteral("Energieausweis_2021.pdf"), QStringLiteral("ansehen")));
    EXPECT_FALSE(w.aktion(QStringLiteral("Energieausweis_2021.pdf"), QStringLiteral("pdfSeiten")));
    EXPECT_FALSE(w.aktion(QStringLiteral("Energieausweis_2021.pdf"), QStringLiteral("herunterladen")));
    w.klicken(QStringLiteral("blockKopf-dokumente"));
    // The closing content stays in the tree until its motion has ended; without this step the row
    // would still be found.
    w.zuEnde();
    EXPECT_EQ(w.finden(QStringLiteral("zeile:Energieausweis_2021.pdf")), nullptr);

    // The audio note: the player row, no view entry, the name does not open.
    w.klicken(QStringLiteral("blockKopf-ton"));
    EXPECT_TRUE(w.finden(QStringLiteral("tonZeile")));
    // Its name is drawn as the others (not greyed) and takes no clicks.
    auto* tonName = w.finden<QPushButton>(QStringLiteral("oeffnen:Besichtigung Notiz.m4a"));
    EXPECT_TRUE(tonName->isEnabled());
    EXPECT_TRUE(tonName->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(w.aktion(QStringLiteral("Besichtigung Notiz.m4a"), QStringLiteral("ansehen")));
    EXPECT_TRUE(w.finden(QStringLiteral("tonTranskriptKnopf")));

    // Generated texts: two written, one draft, and the date line.
    w.klicken(QStringLiteral("blockKopf-textbausteine"));
    EXPECT_TRUE(w.finden(QStringLiteral("baustein-contactBlock")));
    EXPECT_TRUE(w.finden(QStringLiteral("bausteineDatum")));
    EXPECT_FALSE(w.finden(QStringLiteral("bausteineLeer")));
}

// Follows a PDF both ways: the pages entry hands the document to the callback, while a click on
// its name opens a viewer on a private copy.
TEST(UnterlagenKarteWidget, PdfImViewerUndSeitenEintrag) {
    KartenWidget w(true);
    w.klicken(QStringLiteral("blockKopf-dokumente"));
    EXPECT_TRUE(w.aktion(QStringLiteral("Energieausweis_2021.pdf"), QStringLiteral("pdfSeiten")));
    w.aktion(QStringLiteral("Energieausweis_2021.pdf"), QStringLiteral("pdfSeiten"))->trigger();
    EXPECT_EQ(w.pdfSeiten, QStringList{QStringLiteral("Energieausweis_2021.pdf")});

    QString kopie;
    // The signal is where the test learns the path of the copy, which it needs later to see the
    // file exist and then vanish.
    QObject::connect(w.k.modell.get(), &ObjektUnterlagenKarteModell::ansehen,
                     [&kopie](const ObjektUnterlagenKarteModell::Ansicht& a) { kopie = a.datei.pfad(); });
    w.klicken(QStringLiteral("oeffnen:Energieausweis_2021.pdf"));
    // The row keeps its indicator, hidden once the copy is made.
    auto* kreisel = w.finden(QStringLiteral("zeile:Energieausweis_2021.pdf"))
                        ->findChild<QWidget*>(QStringLiteral("oeffnetKreisel"));
    ASSERT_TRUE(kreisel);
    // Each pass moves the test clock and also gives the event loop 5 ms of real time. The deadline
    // runs in real time, so a viewer that never comes ends in the failed assertion below and not
    // in a hang.
    for (QDeadlineTimer frist(testFrist); !w.karte->ansicht() && !frist.hasExpired();) {
        w.k.vor();
        QTest::qWait(5);
    }
    // The cast gives null both when there is no viewer and when it is of another type.
    auto* vorschau = qobject_cast<DokumentVorschau*>(w.karte->ansicht());
    ASSERT_TRUE(vorschau);
    EXPECT_TRUE(vorschau->geladen());
    EXPECT_EQ(vorschau->windowModality(), Qt::WindowModal);
    ASSERT_TRUE(QFile::exists(kopie));
    vorschau->findChild<QAbstractButton*>(QStringLiteral("vorschauSchliessen"))->click();
    // The checks below are about the state after the viewer is destroyed, so its deferred delete
    // is sent first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.karte->ansicht());
    // Uses the pointer taken before the viewer opened, so the row must not be rebuilt in between.
    EXPECT_FALSE(kreisel->isVisible());
    // The private copy goes with the viewer.
    EXPECT_FALSE(QFile::exists(kopie));
}

// The sample trash holds one document, so its header goes from 1 to 2 with the move and back to 1
// with the restore.
TEST(UnterlagenKarteWidget, PapierkorbUndWiederherstellen) {
    KartenWidget w;
    w.klicken(QStringLiteral("blockKopf-dokumente"));
    w.aktion(QStringLiteral("Grundbuchauszug.pdf"), QStringLiteral("inPapierkorb"))->trigger();
    w.warten();
    EXPECT_EQ(w.k.meldung(), QStringLiteral("In den Papierkorb"));
    EXPECT_TRUE(w.finden(QStringLiteral("unterlagenMeldung"))->isVisible());
    EXPECT_EQ(w.finden(QStringLiteral("blockKopf-papierkorb"))->accessibleName(), QStringLiteral("Papierkorb, 2"));
    // The documents block is still open, so the missing row means that the document has left it,
    // not that the block is closed.
    EXPECT_FALSE(w.finden(QStringLiteral("zeile:Grundbuchauszug.pdf")));

    w.klicken(QStringLiteral("blockKopf-papierkorb"));
    EXPECT_TRUE(w.finden(QStringLiteral("papierkorb:Alter Grundriss.pdf")));
    w.klicken(QStringLiteral("wiederherstellen:Grundbuchauszug.pdf"));
    w.warten();
    EXPECT_EQ(w.k.meldung(), QStringLiteral("Wiederhergestellt"));
    // No click on the documents header comes before this: the block stayed open through both
    // changes.
    EXPECT_TRUE(w.finden(QStringLiteral("zeile:Grundbuchauszug.pdf")));
    EXPECT_EQ(w.finden(QStringLiteral("blockKopf-papierkorb"))->accessibleName(), QStringLiteral("Papierkorb, 1"));
}

TEST(UnterlagenKarteWidget, AblegenUndLeeresObjekt) {
    KartenWidget w;
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("Notiz.txt"));
    const QString xlsx = dir.filePath(QStringLiteral("Tabelle.xlsx"));
    // The files must really exist, since their content is read after the drop. Each QFile closes
    // at the end of its pass, which writes the bytes out.
    for (const QString& p : {txt, xlsx}) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("abc");
    }
    // The drag events keep only a pointer to this data, so it has to outlive both of them.
    QMimeData daten;
    daten.setUrls(
        {QUrl::fromLocalFile(txt), QUrl::fromLocalFile(xlsx), QUrl(QStringLiteral("https://fremd.example/a.pdf"))});
    QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.karte.get(), &hinein);
    EXPECT_TRUE(w.karte->ziehen());
    QDropEvent ab(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.karte.get(), &ab);
    EXPECT_FALSE(w.karte->ziehen());
    // The files are read on a worker, then sent on the test clock: until the upload has ended.
    EXPECT_TRUE(bis([&] {
        w.k.vor();
        return w.k.namen().contains(QStringLiteral("Notiz.txt")) && !w.k.meldung().isEmpty();
    }));
    w.warten();
    EXPECT_TRUE(w.k.namen().contains(QStringLiteral("Notiz.txt")));
    EXPECT_EQ(w.k.meldung(), QStringLiteral("„Tabelle.xlsx“ hat ein Format, das nicht unterstützt wird."));
    // Five sample documents and the text file give 6; the refused table and the web address add
    // nothing.
    EXPECT_EQ(w.finden<QLabel>(QStringLiteral("unterlagenAnzahl"))->text(), QStringLiteral("6"));

    // A listing without documents: the title alone and the drop zone alone.
    Objekt leer = w.k.modell->objekt();
    // Leaves the optional empty, which is not the same as a set of documents without groups.
    leer.unterlagen.reset();
    w.k.modell->setzeObjekt(leer);
    // The count label stays in the tree and is only hidden, while the block headers are gone
    // altogether.
    EXPECT_FALSE(w.finden(QStringLiteral("unterlagenAnzahl"))->isVisible());
    EXPECT_FALSE(w.finden(QStringLiteral("blockKopf-dokumente")));
    EXPECT_TRUE(w.finden(QStringLiteral("dateienAuswaehlen"))->isVisible());
    EXPECT_EQ(w.finden<QLabel>(QStringLiteral("ablageTitel"))->text(), QStringLiteral("Unterlagen ablegen"));
}

namespace {
// Sets a global switch for one scope, and the destructor resets it even when an assertion leaves
// the test early. It always goes back to false, not to the earlier value, so two of these must not
// be nested.
struct WenigBewegung {
    explicit WenigBewegung(bool an) { Darstellung::aktuell().setzeWenigerBewegung(an); }
    ~WenigBewegung() { Darstellung::aktuell().setzeWenigerBewegung(false); }
};
}  // namespace

// A block opens from no height, its content moving in from the top and fading in, and closes
// the same way back before its content goes; under reduce motion both at once.
TEST(UnterlagenKarteWidget, BloeckeOeffnenUndSchliessenMitBewegung) {
    for (const bool reduziert : {false, true}) {
        // Declared before the card, so the card is built under the setting and destroyed before it
        // is reset.
        WenigBewegung wenig(reduziert);
        KartenWidget w;
        QCoreApplication::processEvents();
        w.klicken(QStringLiteral("blockKopf-dokumente"));
        // Runs the layout without moving the clock: the content gets its height while the motion
        // still stands at its start.
        QCoreApplication::processEvents();
        // The frame grows while the content slides down inside it. With content 120 high, the
        // frame starts at height 0 and the content at y = -120; they end at 120 and 0.
        QWidget* klappe = w.finden(QStringLiteral("blockKlappe-dokumente"));
        QWidget* innen = w.finden(QStringLiteral("blockInhalt-dokumente"));
        ASSERT_TRUE(klappe && innen);
        ASSERT_GT(innen->height(), 0);
        if (!reduziert) {
            EXPECT_EQ(klappe->height(), 0);
            // Above the frame's top edge, transparent.
            EXPECT_EQ(innen->y(), -innen->height());
            auto* blende = qobject_cast<QGraphicsOpacityEffect*>(innen->graphicsEffect());
            ASSERT_TRUE(blende);
            EXPECT_DOUBLE_EQ(blende->opacity(), 0);
        }
        w.zuEnde();
        EXPECT_EQ(klappe->height(), innen->height()) << reduziert;
        EXPECT_EQ(innen->y(), 0) << reduziert;
        // At the end the fade may be either removed or just switched off; both pass.
        EXPECT_FALSE(innen->graphicsEffect() && innen->graphicsEffect()->isEnabled()) << reduziert;

        w.klicken(QStringLiteral("blockKopf-dokumente"));
        QCoreApplication::processEvents();
        // Closing, the old content stays in the rebuilt block, takes no clicks and shrinks.
        QPointer<QWidget> zu = w.finden(QStringLiteral("blockKlappe-dokumente"));
        // Under reduce motion the old content is already gone here, before the clock has moved.
        EXPECT_EQ(zu != nullptr, !reduziert);
        if (zu) {
            EXPECT_EQ(zu->parentWidget(), w.finden(QStringLiteral("block-dokumente")));
            EXPECT_TRUE(zu->testAttribute(Qt::WA_TransparentForMouseEvents));
            EXPECT_GT(zu->height(), 0);
        }
        w.zuEnde();
        // The QPointer turns null when the frame is deleted, which a plain pointer could not show.
        EXPECT_FALSE(zu) << reduziert;
        EXPECT_FALSE(w.finden(QStringLiteral("zeile:Energieausweis_2021.pdf"))) << reduziert;
    }
}

// The box's outline turns into its drag look and back with the motion (the short curve under
// reduce motion); the message line fades in on a frame of its own while the line itself keeps
// the shake.
TEST(UnterlagenKarteWidget, UmrissUndMeldungBlenden) {
    for (const bool reduziert : {false, true}) {
        WenigBewegung wenig(reduziert);
        KartenWidget w;
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("Tabelle.xlsx"));
        QFile f(xlsx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc");
        // Closed here because f lives until the end of the pass, and unwritten bytes could be
        // missing when the card reads the file.
        f.close();
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(xlsx)});
        QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.karte.get(), &hinein);
        EXPECT_DOUBLE_EQ(w.karte->ziehAnteil(), 0);
        // By 190 ms the short curve has ended, so the share must be exactly 1; the normal one only
        // has to have started.
        w.k.uhr.vorstellen(std::chrono::milliseconds(190));
        Uebergang::alleNachziehen();
        if (reduziert)
            EXPECT_DOUBLE_EQ(w.karte->ziehAnteil(), 1);
        else
            EXPECT_GT(w.karte->ziehAnteil(), 0);
        w.zuEnde();
        EXPECT_DOUBLE_EQ(w.karte->ziehAnteil(), 1) << reduziert;

        QDropEvent ab(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.karte.get(), &ab);
        EXPECT_DOUBLE_EQ(w.karte->ziehAnteil(), 1) << reduziert;
        // The file is refused: the line comes in with a fade.
        QWidget* zeile = w.finden(QStringLiteral("unterlagenMeldungZeile"));
        // Polls without moving the clock, so the fade is still at 0 when it is checked below.
        ASSERT_TRUE(bis([&] { return !w.k.meldung().isEmpty(); }));
        EXPECT_TRUE(zeile->isVisible());
        auto* blende = qobject_cast<QGraphicsOpacityEffect*>(zeile->graphicsEffect());
        ASSERT_TRUE(blende) << reduziert;
        EXPECT_DOUBLE_EQ(blende->opacity(), 0);
        // A widget can hold only one graphics effect, so fade and shake need two widgets.
        EXPECT_TRUE(qobject_cast<Ruetteleffekt*>(w.finden(QStringLiteral("unterlagenMeldung"))->graphicsEffect()));
        w.zuEnde();
        EXPECT_DOUBLE_EQ(w.karte->ziehAnteil(), 0) << reduziert;
        // The effect is switched off, not deleted, so the pointer from above can still be used.
        EXPECT_FALSE(blende->isEnabled()) << reduziert;
        EXPECT_TRUE(zeile->isVisible());
    }
}

// A document with a long name, its type and what it was taken over as: the name in one line,
// both badges beside each other under it, the row as tall as it needs.
TEST(UnterlagenKarteWidget, ArtUndUebernahmeNebeneinander) {
    KartenWidget w;
    // A copy: the changes below reach the card only through setzeObjekt().
    Objekt o = w.k.erstes();
    ASSERT_TRUE(o.unterlagen && !o.unterlagen->gruppen.isEmpty());
    ObjektUnterlagen::Gruppe& dokumente = o.unterlagen->gruppen.first();
    ASSERT_EQ(dokumente.gruppe, QStringLiteral("dokumente"));
    ObjektUnterlagen::Eintrag plaene = dokumente.eintraege.first();
    plaene.datei =
        Unterlage::neu(QStringLiteral("Grundrisse EG und DG mit Keller und Stellplatz.pdf"),
                       QStringLiteral("application/pdf"), 1840000, QStringLiteral("property-documents/grundrisse.pdf"));
    plaene.dokumentArtText = QStringLiteral("Grundriss");
    plaene.uebernommenAls = {QStringLiteral("grundriss")};
    dokumente.eintraege.append(plaene);
    w.k.modell->setzeObjekt(o);
    // Narrow enough that the long name cannot fit and has to be shortened.
    w.karte->resize(320, 900);
    w.klicken(QStringLiteral("blockKopf-dokumente"));
    w.zuEnde();
    QWidget* zeile = w.finden(QStringLiteral("zeile:Grundrisse EG und DG mit Keller und Stellplatz.pdf"));
    ASSERT_TRUE(zeile);
    const QList<StandEtikett*> etiketten = zeile->findChildren<StandEtikett*>();
    // Has to stop the test on failure, since the entries are read by index below: the type first,
    // the takeover second.
    ASSERT_EQ(etiketten.size(), 2);
    EXPECT_EQ(etiketten.at(1)->text(), QStringLiteral("Als Grundriss"));
    for (StandEtikett* e : etiketten) {
        EXPECT_TRUE(e->isVisible());
        EXPECT_GT(e->width(), 0);
        // geometry() is in the parent's coordinates, so this fails as soon as a badge is cut off
        // by its parent.
        EXPECT_TRUE(e->parentWidget()->rect().contains(e->geometry())) << e->geometry().y();
    }
    EXPECT_EQ(etiketten.at(0)->y(), etiketten.at(1)->y());
    // Neither cut off nor padded: the height is exactly what the layout asks for at this width.
    EXPECT_EQ(zeile->height(), zeile->layout()->totalHeightForWidth(zeile->width()));
    // The name in one line, shortened in its middle, its size right under it.
    auto* name = w.finden<QWidget>(QStringLiteral("oeffnen:Grundrisse EG und DG mit Keller und Stellplatz.pdf"));
    ASSERT_TRUE(name);
    auto* titel = name->findChild<Beschriftung*>();
    ASSERT_TRUE(titel);
    EXPECT_LT(titel->height(), 2 * QFontMetrics(titel->font()).height());
    const QString gezeigt = titel->gezeigterText();
    // An ellipsis together with the kept ending shows that the cut is in the middle.
    EXPECT_TRUE(gezeigt.contains(QChar(0x2026)) && gezeigt.endsWith(QStringLiteral(".pdf"))) << gezeigt.toStdString();
    EXPECT_LE(name->height(), titel->height() + name->findChild<QLabel*>(QStringLiteral("groesse"))->height() + 2);
}
