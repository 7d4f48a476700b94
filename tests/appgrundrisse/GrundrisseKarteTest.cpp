#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "bereiche/fotos/BeschreibungAendern.h"
#include "bereiche/fotos/GitterFolgeModell.h"
#include "bereiche/fotos/Grossansicht.h"
#include "aufbau/ObjektGrundrisseFabrik.h"
#include "bereiche/fotos/ObjektGrundrisseKarte.h"
#include "bereiche/fotos/ObjektGrundrisseKarteModell.h"
#include "bereiche/fotos/UploadKachel.h"
#include "bereiche/fotos/UploadKachelnModell.h"
#include "bereiche/fotos/Zugablage.h"
#include "aufbau/ObjekteFabrik.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Darstellung.h"
#include "design/Uebergang.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

using namespace std::chrono_literals;

namespace {
struct Umfeld {
    TestUhr uhr;
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/grundrisse-karte.json")};
    DemoBestand bestand{uhr, 100ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen, uhr)};
    QList<Objekt> gespeichert;

    Objekt objekt(int plaene) {
        for (const Objekt& o : bestand.objekteListe())
            if (int(o.bildUebersicht ? o.bildUebersicht->grundrisse.size() : 0) == plaene) return o;
        ADD_FAILURE() << "kein Beispiel mit " << plaene << " Grundrissen";
        return Objekt::leer(QUuid::createUuid());
    }
    std::unique_ptr<ObjektGrundrisseKarte> karte(const Objekt& o) {
        std::unique_ptr<ObjektGrundrisseKarte> k(grundrisseKarteBauen(
            zustand, o, [this](const Objekt& neu) { gespeichert.append(neu); }, nullptr));
        k->resize(640, 700);
        k->show();
        QCoreApplication::processEvents();
        return k;
    }
    bool laufen(const std::function<bool()>& fertig) {
        for (int i = 0; i < 400; ++i) {
            if (fertig()) return true;
            uhr.vorstellen(50ms);
            QCoreApplication::processEvents();
        }
        return fertig();
    }
};

template <class T = QWidget>
T* kind(QWidget& w, const QString& name) {
    return w.findChild<T*>(name);
}

QStringList eintraege(QMenu* menue) {
    QStringList l;
    for (QAction* a : menue->actions()) l.append(a->isSeparator() ? QStringLiteral("|") : a->text());
    return l;
}
}  // namespace

// The first sample listing: three plan tiles with their spoken names, the count, the order
// hint, no empty card and no undo bar; the menu of the third plan by its actions.
TEST(GrundrisseKarte, DreiPlaene) {
    Umfeld u;
    auto k = u.karte(u.objekt(3));
    QListView* gitter = kind<QListView>(*k, QStringLiteral("grundrisseGitter"));
    ASSERT_TRUE(gitter);
    ASSERT_EQ(gitter->model()->rowCount(), 3);
    EXPECT_TRUE(gitter->isVisible());
    EXPECT_EQ(gitter->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Grundriss 1, Dachgeschoss"));
    EXPECT_EQ(gitter->model()->index(2, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Grundriss 3"));
    EXPECT_EQ(kind<QLabel>(*k, QStringLiteral("grundrisseZahl"))->text(), QStringLiteral("3"));
    EXPECT_TRUE(kind(*k, QStringLiteral("grundrisseHinweis"))->isVisible());
    EXPECT_FALSE(kind(*k, QStringLiteral("grundrisseLeer"))->isVisible());
    EXPECT_FALSE(kind(*k, QStringLiteral("grundrisseRueckgaengigLeiste"))->isVisible());
    // All three tiles stand in one row at this width.
    EXPECT_EQ(gitter->visualRect(gitter->model()->index(2, 0)).top(),
              gitter->visualRect(gitter->model()->index(0, 0)).top());

    std::unique_ptr<QMenu> menue(k->planMenue(2, k.get()));
    EXPECT_EQ(eintraege(menue.get()), (QStringList{"Beschreibung", "Bearbeiten", "Aufarbeiten", "|", "Nach vorne", "|",
                                                   "Zu den Fotos", "Entfernen"}));
}

// The first plan stands flush with the card's hint, not half a gap in from it.
TEST(GrundrisseKarte, GitterBuendigMitDemHinweis) {
    Umfeld u;
    auto k = u.karte(u.objekt(3));
    QListView* gitter = kind<QListView>(*k, QStringLiteral("grundrisseGitter"));
    QWidget* hinweis = kind(*k, QStringLiteral("grundrisseHinweis"));
    ASSERT_TRUE(gitter && hinweis);
    const QRect erste = gitter->visualRect(gitter->model()->index(0, 0));
    EXPECT_EQ(gitter->viewport()->mapTo(k.get(), erste.topLeft()).x(), hinweis->mapTo(k.get(), QPoint(0, 0)).x());
}

// Removing by the menu shows the undo bar; "Rückgängig" brings the plan back at its place.
TEST(GrundrisseKarte, EntfernenUndRueckgaengig) {
    Umfeld u;
    auto k = u.karte(u.objekt(3));
    const QStringList anfang = k->modell().stand().grundrisse;
    std::unique_ptr<QMenu> menue(k->planMenue(1, k.get()));
    QAction* weg = menue->findChild<QAction*>(QStringLiteral("Entfernen"));
    ASSERT_TRUE(weg);
    weg->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(k->gitter()->model()->rowCount(), 2);
    EXPECT_TRUE(kind(*k, QStringLiteral("grundrisseRueckgaengigLeiste"))->isVisible());
    ASSERT_TRUE(u.laufen([&] { return k->modell().laeuft() == 0; }));
    QTest::mouseClick(kind<QAbstractButton>(*k, QStringLiteral("grundrisseRueckgaengig")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The bar fades out with the gentle motion on the clock and is hidden at its end.
    QWidget* leiste = kind(*k, QStringLiteral("grundrisseRueckgaengigLeiste"));
    if (!Bewegung::reduziert()) {
        EXPECT_TRUE(leiste->isVisible());
        u.uhr.vorstellen(std::chrono::seconds(2));
        Uebergang::alleNachziehen();
    }
    EXPECT_FALSE(leiste->isVisible());
    ASSERT_TRUE(u.laufen([&] { return k->modell().laeuft() == 0; }));
    EXPECT_EQ(k->modell().stand().grundrisse, anfang);
    EXPECT_EQ(u.gespeichert.last().bildUebersicht->grundrisse, anfang);
}

// A failed save shows the sentence under the grid and shakes the card.
TEST(GrundrisseKarte, FehlerMeldung) {
    Umfeld u;
    auto k = u.karte(u.objekt(3));
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bilderAendern"));
    k->modell().umstellen(k->modell().stand().grundrisse[0], 1);
    ASSERT_TRUE(u.laufen([&] { return k->modell().laeuft() == 0; }));
    QCoreApplication::processEvents();
    auto* meldung = kind<QLabel>(*k, QStringLiteral("grundrisseMeldung"));
    EXPECT_TRUE(meldung->isVisible());
    EXPECT_EQ(meldung->text(), RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(kind(*k, QStringLiteral("grundrisseHinweis"))->isVisible());
    EXPECT_EQ(k->modell().fehlerZaehler(), 1);
}

// A listing without plans: the empty card with its long text, no count, no hint.
TEST(GrundrisseKarte, Leer) {
    Umfeld u;
    auto k = u.karte(u.objekt(0));
    EXPECT_TRUE(kind(*k, QStringLiteral("grundrisseLeer"))->isVisible());
    EXPECT_TRUE(
        kind<QLabel>(*k, QStringLiteral("grundrisseLeerText"))->text().contains(QStringLiteral("Fotos ordnen")));
    EXPECT_FALSE(kind(*k, QStringLiteral("grundrisseGitter"))->isVisible());
    EXPECT_FALSE(kind(*k, QStringLiteral("grundrisseZahl"))->isVisible());
    EXPECT_FALSE(kind(*k, QStringLiteral("grundrisseHinweis"))->isVisible());
}

// A click on a tile opens the viewer on that plan; "Beschreibung" opens the caption editor,
// whose save stores the caption.
TEST(GrundrisseKarte, GrossUndBeschreibung) {
    Umfeld u;
    auto k = u.karte(u.objekt(3));
    QListView* gitter = k->gitter();
    const QRect zelle = gitter->visualRect(gitter->model()->index(1, 0));
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, zelle.center() - QPoint(0, zelle.height() / 4));
    QCoreApplication::processEvents();
    ASSERT_TRUE(k->grossansicht());
    EXPECT_EQ(k->modell().gross()->start, k->modell().stand().grundrissKacheln()[1].id);
    k->grossansicht()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(k->modell().gross());

    std::unique_ptr<QMenu> menue(k->planMenue(2, k.get()));
    menue->findChild<QAction*>(QStringLiteral("Beschreibung"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(k->beschreibung()->ziel());
    const QString pfad = k->beschreibung()->ziel()->pfad;
    k->beschreibung()->setzeZiel(BeschreibungZiel{pfad, {}, {}, {}});
    k->beschreibung()->sichern();
    QCoreApplication::processEvents();
    EXPECT_FALSE(k->modell().beschreibung());
}

// The listing page puts the card into its floor-plans anchor, and a save reaches the page.
TEST(GrundrisseKarte, AufDerObjektseite) {
    Umfeld u;
    const Objekt o = u.objekt(3);
    u.zustand.objekte().ersetzen(o);
    ObjektDetail seite(objektDetailTeile(u.zustand, u.uhr), o.id());
    seite.resize(1100, 800);
    seite.show();
    ASSERT_TRUE(u.laufen([&] { return seite.grundrisse() != nullptr; }));
    QWidget* anker = seite.anker(QStringLiteral("grundrisse"));
    ASSERT_TRUE(anker);
    EXPECT_TRUE(anker->isAncestorOf(seite.grundrisse()));
    auto* karte = qobject_cast<ObjektGrundrisseKarte*>(seite.grundrisse());
    ASSERT_TRUE(karte);
    ObjektGrundrisseKarteModell& m = karte->modell();
    m.umstellen(m.stand().grundrisse[0], 1);
    const QStringList neu = m.stand().grundrisse;
    ASSERT_TRUE(u.laufen([&] { return m.laeuft() == 0; }));
    ASSERT_TRUE(seite.modell().geladen());
    EXPECT_EQ(seite.modell().geladen()->bildUebersicht->grundrisse, neu);

    // Files over the card: the dashed frame stands 8 beyond the card on every side, over the
    // page around it, and goes with the files.
    m.setzeDateiDrueber(true);
    auto* rahmen = seite.findChild<QWidget*>(QStringLiteral("grundrisseAblageRahmen"));
    ASSERT_TRUE(rahmen);
    EXPECT_TRUE(rahmen->isVisible());
    const QRect um(karte->mapTo(rahmen->parentWidget(), QPoint(-8, -8)), karte->size() + QSize(16, 16));
    EXPECT_EQ(rahmen->geometry(), um);
    // Nothing of it is cut off by the widget it stands on.
    EXPECT_TRUE(rahmen->parentWidget()->rect().contains(rahmen->geometry()));
    m.setzeDateiDrueber(false);
    EXPECT_FALSE(rahmen->isVisible());
}

namespace {
struct WenigBewegung {
    explicit WenigBewegung(bool an) { Darstellung::aktuell().setzeWenigerBewegung(an); }
    ~WenigBewegung() { Darstellung::aktuell().setzeWenigerBewegung(false); }
};

QByteArray jpeg() {
    QImage b(80, 60, QImage::Format_RGB32);
    b.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "JPG");
    return bytes;
}
}  // namespace

// A plan moved: every tile starts where it stood and glides to its new cell, on the gentle
// spring or, under reduce motion, on the short curve (done after 0.18 s).
TEST(GrundrisseKarte, KachelnGleitenZuIhrenPlaetzen) {
    for (const bool reduziert : {false, true}) {
        WenigBewegung wenig(reduziert);
        Umfeld u;
        auto k = u.karte(u.objekt(3));
        QListView* gitter = k->gitter();
        auto ids = [&] {
            QStringList l;
            for (int i = 0; i < gitter->model()->rowCount(); ++i)
                l << gitter->model()->index(i, 0).data(OrdnenKachelnModell::IdRolle).toString();
            return l;
        };
        const QStringList vorher = ids();
        const int spalte = gitter->gridSize().width();
        ASSERT_GT(spalte, 0);
        k->modell().umstellen(k->modell().stand().grundrisse[0], 2);
        QCoreApplication::processEvents();
        const QStringList nachher = ids();
        ASSERT_NE(nachher, vorher);
        // All three in one row: each is drawn at its old cell.
        for (const QString& id : vorher)
            EXPECT_EQ(k->kachelVersatz(id), QPointF((vorher.indexOf(id) - nachher.indexOf(id)) * spalte, 0))
                << id.toStdString() << reduziert;
        const QString erster = vorher.first();
        ASSERT_FALSE(k->kachelVersatz(erster).isNull());
        u.uhr.vorstellen(std::chrono::milliseconds(190));
        Uebergang::alleNachziehen();
        EXPECT_EQ(k->kachelVersatz(erster).isNull(), reduziert) << reduziert;
        u.uhr.vorstellen(std::chrono::seconds(2));
        Uebergang::alleNachziehen();
        for (const QString& id : vorher) EXPECT_EQ(k->kachelVersatz(id), QPointF()) << reduziert;
        ASSERT_TRUE(u.laufen([&] { return k->modell().laeuft() == 0; }));
    }
}

// A floor-plan upload that finishes leaves its tile fading out over the card until the motion
// ends; the plan it became stands in the grid.
TEST(GrundrisseKarte, UploadKachelGehtMitBlende) {
    for (const bool reduziert : {false, true}) {
        WenigBewegung wenig(reduziert);
        Umfeld u;
        const Objekt o = u.objekt(3);
        auto k = u.karte(o);
        QListView* uploads = k->gitter();
        // Jobs another test left in the shared queue folder may stand beside this one.
        auto geladen = u.zustand.uploads().laden();
        ASSERT_TRUE(bis([&] { return u.zustand.uploads().geladen(); }));
        const int vorher = 3 + int(u.zustand.uploads().auftraegeFuer(o.id(), true).size());
        auto auftrag = u.zustand.uploads().einreihen({jpeg()}, o.id(), true);
        // Filed (its file work runs on the thread pool); the demo's upload waits on the clock.
        ASSERT_TRUE(bis([&] { return uploads->model()->rowCount() == vorher + 1; })) << reduziert;
        EXPECT_EQ(k->abgehendeUploads(), 0);
        int gegangen = 0;
        ASSERT_TRUE(bis([&] {
            u.uhr.vorstellen(20ms);
            gegangen = vorher + 1 - uploads->model()->rowCount();
            return gegangen > 0;
        })) << reduziert;
        EXPECT_EQ(k->abgehendeUploads(), gegangen) << reduziert;
        u.uhr.vorstellen(std::chrono::milliseconds(190));
        Uebergang::alleNachziehen();
        EXPECT_EQ(k->abgehendeUploads(), reduziert ? 0 : gegangen) << reduziert;
        u.uhr.vorstellen(std::chrono::seconds(2));
        Uebergang::alleNachziehen();
        EXPECT_EQ(k->abgehendeUploads(), 0) << reduziert;
    }
}

// A plan upload stands after the last plan in the plans' grid, a tile of the plans' width at
// 4:3 with the grid's gaps; it is not dragged over, gives no menu and opens no viewer, and its
// "Weg" takes it away. A last row of uploads only ends the grid at their bottom.
TEST(GrundrisseKarte, UploadNachDemLetztenPlan) {
    Umfeld u;
    auto k = u.karte(u.objekt(3));
    QListView* gitter = k->gitter();
    auto* folge = qobject_cast<GitterFolgeModell*>(gitter->model());
    ASSERT_TRUE(folge);
    const int plaene = 3;
    ASSERT_EQ(folge->rowCount(), plaene);
    // A PDF that does not open fails at once and stays as a failed tile.
    warteAuf(
        u.zustand.uploads().einreihen({QByteArrayLiteral("%PDF-1.4\nabgeschnitten")}, k->modell().objekt().id(), true));
    // Jobs another test left in the shared queue folder may stand beside this one: the failed
    // tile is the one to take away.
    int gescheitert = -1;
    ASSERT_TRUE(bis([&] {
        for (int i = plaene; i < folge->rowCount(); ++i)
            if (folge->quelle(folge->index(i, 0)).data(UploadKachelnModell::FehlerRolle).toBool()) gescheitert = i;
        return gescheitert >= 0;
    }));
    const int anzahl = folge->rowCount();
    for (int i = 0; i < anzahl; ++i) EXPECT_EQ(folge->hinten(folge->index(i, 0)), i >= plaene) << i;
    const QModelIndex upload = folge->index(plaene, 0);
    ASSERT_TRUE(bis([&] { return gitter->isVisible() && gitter->visualRect(upload).isValid(); }));

    const QRect erste = gitter->visualRect(folge->index(0, 0));
    const QRect letzte = gitter->visualRect(folge->index(plaene - 1, 0));
    const QRect kachel = gitter->visualRect(upload);
    const int schritt = gitter->visualRect(folge->index(1, 0)).left() - erste.left();
    EXPECT_EQ(schritt, erste.width() + ObjektGrundrisseKarte::spaltenAbstand);
    EXPECT_EQ(kachel.width(), erste.width());
    EXPECT_EQ(kachel.height(), erste.width() * 3 / 4);
    const bool daneben = kachel.top() == letzte.top() && kachel.left() == letzte.left() + schritt;
    const bool darunter = kachel.left() == erste.left() &&
                          kachel.top() == letzte.top() + letzte.height() + ObjektGrundrisseKarte::zeilenAbstand;
    EXPECT_TRUE(daneben || darunter) << kachel.x() << "," << kachel.y();
    if (darunter && anzahl == plaene + 1) {
        EXPECT_EQ(gitter->height(), kachel.bottom() + 1);
    }

    // No menu, no viewer from an upload tile; a plan dragged over it is over the grid itself.
    emit gitter->customContextMenuRequested(kachel.center());
    for (QMenu* menue : k->findChildren<QMenu*>(QStringLiteral("planMenue"))) EXPECT_FALSE(menue->isVisible());
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, kachel.topLeft() + QPoint(12, 12));
    QCoreApplication::processEvents();
    EXPECT_FALSE(k->modell().gross());
    auto* ablage = gitter->findChild<Zugablage*>();
    ASSERT_TRUE(ablage);
    ASSERT_TRUE(k->modell().ziehbar());
    const OrdnenKachel& erster = k->modell().kacheln().eintrag(0);
    k->modell().zug().beginnen(erster.id, k->modell().handlung());
    std::unique_ptr<QMimeData> daten(Zugablage::daten(erster.pfad));
    const auto ueber = [&](const QPoint& wo, QEvent::Type art) {
        QDragMoveEvent e(wo, Qt::MoveAction, daten.get(), Qt::LeftButton, {}, art);
        QCoreApplication::sendEvent(gitter->viewport(), &e);
        return ablage->ueber();
    };
    // Entering a plan moves the dragged one there: read the plan before.
    const QString zweiter = k->modell().kacheln().eintrag(1).id;
    EXPECT_EQ(ueber(gitter->visualRect(folge->index(1, 0)).center(), QEvent::DragEnter), zweiter);
    EXPECT_EQ(ueber(kachel.center(), QEvent::DragMove), QString());
    k->modell().zug().beenden();

    const QRect weg = gitter->visualRect(folge->index(gescheitert, 0));
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {},
                      UploadKachel::knoepfe(UploadKachel::kachel(weg)).second.center().toPoint());
    ASSERT_TRUE(bis([&] { return folge->rowCount() == anzahl - 1; }));
    EXPECT_EQ(k->modell().kacheln().rowCount(), plaene);
}

// A wheel over the plans is left to the page around the card: the grid, whose cells reach a
// row gap past its height, does not scroll itself (it cut the tiles' tops).
TEST(GrundrisseKarte, RadGehtZurSeite) {
    Umfeld u;
    auto k = u.karte(u.objekt(3));
    QListView* gitter = k->gitter();
    const QPoint mitte = gitter->viewport()->rect().center();
    for (const int schritte : {1, 3}) {
        QWheelEvent rad(mitte, gitter->viewport()->mapToGlobal(mitte), QPoint(), QPoint(0, -120 * schritte),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gitter->viewport(), &rad);
        EXPECT_FALSE(rad.isAccepted()) << schritte;
        EXPECT_EQ(gitter->verticalScrollBar()->value(), 0) << schritte;
    }
}

// A plan's caption comes from outside: its tile draws and names it as the same text without what
// reorders or hides text, and one made only of such characters shows the plan's own name.
TEST(GrundrisseKarte, FremdeUnterschriftOhneUmkehrzeichen) {
    Umfeld u;
    auto k = u.karte(u.objekt(3));
    QListView* gitter = k->gitter();
    const QString pfad = k->modell().stand().grundrissKacheln()[1].pfad;
    struct Kachel {
        QImage bild;
        QString name;
    };
    const auto zeigen = [&](const QString& text) {
        k->modell().unterschriftSpeichern(pfad, text);
        EXPECT_TRUE(u.laufen([&] { return k->modell().stand().unterschrift(pfad) == text; }));
        u.laufen([] { return false; });  // the tiles' pictures and the save settle
        const QModelIndex i = gitter->model()->index(1, 0);
        return Kachel{gitter->viewport()->grab(gitter->visualRect(i)).toImage(),
                      i.data(Qt::AccessibleTextRole).toString()};
    };
    const Kachel sauber = zeigen(QStringLiteral("Erdgeschoss"));
    const Kachel roh = zeigen(QStringLiteral("Erd\u202Egeschoss\u200B\U000E0041"));
    EXPECT_EQ(sauber.name, QStringLiteral("Grundriss 2, Erdgeschoss"));
    EXPECT_EQ(roh.name, sauber.name);
    EXPECT_TRUE(roh.bild == sauber.bild);
    EXPECT_FALSE(zeigen(QStringLiteral("Obergeschoss")).bild == sauber.bild);
    EXPECT_EQ(zeigen(QStringLiteral("\u3164\u2067")).name, QStringLiteral("Grundriss 2"));
}
