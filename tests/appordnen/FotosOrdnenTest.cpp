#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/fotos/FotosOrdnen.h"
#include "bereiche/fotos/FotosOrdnenModell.h"
#include "bereiche/fotos/GitterFolgeModell.h"
#include "bereiche/fotos/Grossansicht.h"
#include "bereiche/fotos/UploadKachel.h"
#include "bereiche/fotos/UploadKachelnModell.h"
#include "bereiche/fotos/Zugablage.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "aufbau/ObjekteFabrik.h"
#include "daten/UploadWarteschlange.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "modell/Dialoge.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using namespace std::chrono_literals;

namespace {
struct Umfeld {
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/ordnenBlatt.json")};
    DemoBestand bestand{Uhr::system(), 0ms, QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen)};
    TestUhr uhr;
    std::unique_ptr<ObjektDetail> seite;

    Umfeld() { Dialoge::Vorgabe::zuruecksetzen(); }
    ~Umfeld() { Dialoge::Vorgabe::zuruecksetzen(); }

    // The sheet from the first sample listing's edit menu, with its watermark run done.
    FotosOrdnen* oeffnen() {
        warteAuf(zustand.objekte().ladenAusfuehren({}));
        QUuid id;
        for (const Objekt& o : bestand.objekteListe())
            if (o.bildUebersicht && o.bildUebersicht->reihenfolge.size() >= 4 &&
                !o.bildUebersicht->grundrisse.isEmpty()) {
                id = o.id();
                break;
            }
        EXPECT_FALSE(id.isNull());
        seite = std::make_unique<ObjektDetail>(objektDetailTeile(zustand, uhr), id);
        seite->resize(1100, 800);
        seite->show();
        if (!bis([&] { return seite->modell().geladen().has_value(); })) return nullptr;
        emit seite->fotosOrdnenGewuenscht();
        auto* b = qobject_cast<FotosOrdnen*>(seite->fotosOrdnenBlatt());
        if (!b) return nullptr;
        FotosOrdnenModell& m = b->modell();
        if (!bis([&] { return m.buero() && !m.stempelt() && m.laeuft() == 0 && m.schalterAktiv(); })) return nullptr;
        return b;
    }
};

QStringList eintraege(QMenu* menue) {
    QStringList r;
    for (QAction* a : menue->actions())
        if (!a->isSeparator()) r.append(a->text());
    return r;
}

}  // namespace

// The sheet on the first sample listing: stamped as it opens, its tiles by id with the title
// badge, the hide button, the context menu, the viewer, and the detail taking each saved listing.
TEST(FotosOrdnen, AufDemErstenBeispiel) {
    Umfeld u;
    FotosOrdnen* b = u.oeffnen();
    ASSERT_TRUE(b);
    FotosOrdnenModell& m = b->modell();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Fotos ordnen"));
    EXPECT_TRUE(b->isVisible());
    EXPECT_GE(b->minimumWidth(), 640);
    const int n = m.fotos().anzahl();
    ASSERT_GE(n, 4);
    EXPECT_EQ(m.stand().stempel.size(), qsizetype(n));
    EXPECT_EQ(
        b->findChild<QLabel*>(QStringLiteral("wasserzeichenText"))->text(),
        QStringLiteral("%1 von %1 Fotos tragen es. Neue Fotos bekommen es beim Hochladen. Vorgabe des Büros.").arg(n));
    EXPECT_TRUE(b->findChild<QWidget*>(QStringLiteral("ordnenGrundrisse"))->isVisible());
    EXPECT_FALSE(b->findChild<QWidget*>(QStringLiteral("ordnenPapierkorb"))->isVisible());
    EXPECT_FALSE(b->findChild<QWidget*>(QStringLiteral("ordnenLeer"))->isVisible());
    // The detail took the stamped listing.
    EXPECT_EQ(u.seite->modell().geladen()->bildUebersicht->stempel.size(), qsizetype(n));

    QListView* gitter = b->fotoGitter();
    ASSERT_EQ(gitter->model()->rowCount(), n);
    EXPECT_TRUE(gitter->model()->index(0, 0).data(OrdnenKachelnModell::TitelRolle).toBool());
    const QString etikett = gitter->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(etikett.startsWith(QStringLiteral("Foto 1"))) << etikett.toStdString();
    EXPECT_TRUE(etikett.endsWith(QStringLiteral(", Titelbild, mit Wasserzeichen"))) << etikett.toStdString();

    // The title photo's menu has no "Als Titelbild"; the second photo's has.
    std::unique_ptr<QMenu> erstes(b->fotoMenue(0, nullptr));
    EXPECT_FALSE(eintraege(erstes.get()).contains(QStringLiteral("Als Titelbild")));
    EXPECT_TRUE(eintraege(erstes.get()).contains(QStringLiteral("Wasserzeichen entfernen")));
    std::unique_ptr<QMenu> zweites(b->fotoMenue(1, nullptr));
    EXPECT_EQ(eintraege(zweites.get()).first(), QStringLiteral("Als Titelbild"));
    EXPECT_EQ(eintraege(zweites.get()).last(), QStringLiteral("In den Papierkorb"));

    // "Als Titelbild" on the second photo: it leads, keeps its tile, and the detail follows.
    const QString zweiteId = m.fotos().eintrag(1).id;
    const QString zweiterPfad = m.fotos().eintrag(1).pfad;
    zweites->findChild<QAction*>(QStringLiteral("Als Titelbild"))->trigger();
    EXPECT_EQ(m.fotos().eintrag(0).id, zweiteId);
    ASSERT_TRUE(bis([&] { return m.laeuft() == 0; }));
    EXPECT_EQ(u.seite->modell().geladen()->bildPfade().first(), zweiterPfad);

    // The hide button in the bottom-right corner of the picture.
    const QRect zelle = gitter->visualRect(gitter->model()->index(1, 0));
    const int bildHoehe = zelle.width() * 3 / 4;
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, QPoint(zelle.right() - 15, zelle.top() + bildHoehe - 15));
    EXPECT_TRUE(m.fotos().eintrag(1).versteckt);
    EXPECT_FALSE(m.fotos().eintrag(1).titel);

    // A click on the picture opens the viewer at that photo.
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, QPoint(zelle.left() + 20, zelle.top() + 20));
    ASSERT_TRUE(bis([&] { return b->grossansicht() && b->grossansicht()->isVisible(); }));
    EXPECT_EQ(m.gross()->start, m.fotos().eintrag(1).id);
    b->grossansicht()->close();
    ASSERT_TRUE(bis([&] { return !m.gross(); }));

    // Each tile reads with its name and offers the grid's commands as named actions; "Nach
    // hinten" on the first moves it one place on. "Fertig" closes; saves still queued reach the
    // detail.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(gitter);
    ASSERT_TRUE(zugang);
    ASSERT_EQ(zugang->childCount(), n);
    QAccessibleInterface* erste = zugang->child(0);
    ASSERT_TRUE(erste && erste->actionInterface());
    EXPECT_EQ(erste->text(QAccessible::Name), gitter->model()->index(0, 0).data(Qt::AccessibleTextRole).toString());
    EXPECT_EQ(erste->actionInterface()->actionNames(),
              (QStringList{QStringLiteral("Nach vorne"), QStringLiteral("Nach hinten"), QStringLiteral("Als Titelbild"),
                           QStringLiteral("In den Papierkorb")}));
    erste->actionInterface()->doAction(QStringLiteral("Nach hinten"));
    EXPECT_EQ(m.fotos().eintrag(1).pfad, zweiterPfad);
    b->findChild<QPushButton*>(QStringLiteral("ordnenFertig"))->click();
    ASSERT_TRUE(bis([&] { return !u.seite->fotosOrdnenBlatt(); }));
    ASSERT_TRUE(bis([&] { return u.seite->modell().geladen()->bildUebersicht->reihenfolge.value(1) == zweiterPfad; }));
}

// A photo upload stands after the last photo in the same grid, as wide as a photo tile. It is
// no photo: no commands, no menu, no viewer, and a drag over it is over the grid's gaps; its
// own "Weg" still reaches the queue.
TEST(FotosOrdnen, UploadNachDemLetztenFoto) {
    Umfeld u;
    FotosOrdnen* b = u.oeffnen();
    ASSERT_TRUE(b);
    FotosOrdnenModell& m = b->modell();
    const int n = m.fotos().anzahl();
    QListView* gitter = b->fotoGitter();
    // A PDF that does not open fails at once and stays as a failed tile.
    warteAuf(u.zustand.uploads().einreihen({QByteArrayLiteral("%PDF-1.4\nabgeschnitten")}, m.objekt().id(), false));
    ASSERT_TRUE(bis([&] { return gitter->model()->rowCount() == n + 1; }));
    auto* folge = qobject_cast<GitterFolgeModell*>(gitter->model());
    ASSERT_TRUE(folge);
    const QModelIndex upload = folge->index(n, 0);
    ASSERT_TRUE(folge->hinten(upload));
    ASSERT_TRUE(bis([&] { return folge->quelle(upload).data(UploadKachelnModell::FehlerRolle).toBool(); }));
    ASSERT_TRUE(bis([&] { return gitter->visualRect(upload).isValid(); }));
    EXPECT_FALSE(b->findChild<QWidget*>(QStringLiteral("ordnenLeer"))->isVisible());

    const QRect erste = gitter->visualRect(folge->index(0, 0));
    const QRect letzte = gitter->visualRect(folge->index(n - 1, 0));
    const QRect kachel = gitter->visualRect(upload);
    EXPECT_EQ(kachel.width(), erste.width());
    EXPECT_EQ(kachel.height(), erste.width() * 3 / 4);
    const int schritt = gitter->visualRect(folge->index(1, 0)).left() - erste.left();
    EXPECT_EQ(schritt, erste.width() + FotosOrdnen::abstand);
    const bool daneben = kachel.top() == letzte.top() && kachel.left() == letzte.left() + schritt;
    const bool darunter = kachel.left() == erste.left() && kachel.top() > letzte.top();
    EXPECT_TRUE(daneben || darunter) << kachel.x() << "," << kachel.y();

    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(gitter);
    ASSERT_TRUE(zugang);
    ASSERT_EQ(zugang->childCount(), n + 1);
    EXPECT_EQ(zugang->child(0)->actionInterface()->actionNames().size(), 4);
    EXPECT_TRUE(zugang->child(n)->actionInterface()->actionNames().isEmpty());
    EXPECT_TRUE(zugang->child(n)->text(QAccessible::Name).startsWith(QStringLiteral("Foto nicht hochgeladen: ")));

    // No menu, no viewer from the upload tile.
    emit gitter->customContextMenuRequested(kachel.center());
    for (QMenu* menue : b->findChildren<QMenu*>(QStringLiteral("fotoMenue"))) EXPECT_FALSE(menue->isVisible());
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, kachel.topLeft() + QPoint(12, 12));
    QTest::qWait(20);
    EXPECT_FALSE(m.gross());

    // A photo's menu asked for twice: each one deletes itself as it closes, and none is kept.
    const QPoint foto = gitter->visualRect(gitter->model()->index(0, 0)).center();
    emit gitter->customContextMenuRequested(foto);
    emit gitter->customContextMenuRequested(foto);
    QList<QPointer<QMenu>> offen;
    for (QMenu* menue : b->findChildren<QMenu*>(QStringLiteral("fotoMenue"))) offen << menue;
    EXPECT_FALSE(offen.isEmpty());
    for (const auto& menue : offen)
        if (menue) menue->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& menue : offen) EXPECT_FALSE(menue);

    // Dragging the first photo: over the second photo it is over that tile, over the upload over
    // the grid itself.
    auto* ablage = gitter->findChild<Zugablage*>();
    ASSERT_TRUE(ablage);
    m.ziehenBeginnen(m.fotos().eintrag(0).id);
    std::unique_ptr<QMimeData> daten(Zugablage::daten(m.fotos().eintrag(0).pfad));
    const auto ueber = [&](const QPoint& wo, QEvent::Type art) {
        QDragMoveEvent e(wo, Qt::MoveAction, daten.get(), Qt::LeftButton, {}, art);
        QCoreApplication::sendEvent(gitter->viewport(), &e);
        return ablage->ueber();
    };
    const QString zweite = m.fotos().eintrag(1).id;
    EXPECT_EQ(ueber(gitter->visualRect(folge->index(1, 0)).center(), QEvent::DragEnter), zweite);
    EXPECT_EQ(ueber(kachel.center(), QEvent::DragMove), QString());
    m.zug().beenden();

    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {},
                      UploadKachel::knoepfe(UploadKachel::kachel(kachel)).second.center().toPoint());
    ASSERT_TRUE(bis([&] { return gitter->model()->rowCount() == n; }));
}

// At each content width the photo grid's first row holds the columns the sheet counts for it,
// with no more than a gap's difference between the room left and right of the row.
TEST(FotosOrdnen, ZeileFuelltDieBreite) {
    Umfeld u;
    FotosOrdnen* b = u.oeffnen();
    ASSERT_TRUE(b);
    QListView* gitter = b->fotoGitter();
    const int fotos = gitter->model()->rowCount();
    // Failed uploads after the photos: more tiles than one row holds at any of the widths.
    constexpr int uploads = 10;
    for (int i = 0; i < uploads; ++i)
        warteAuf(u.zustand.uploads().einreihen({QByteArrayLiteral("%PDF-1.4\nabgeschnitten")},
                                               b->modell().objekt().id(), false));
    ASSERT_TRUE(bis([&] { return gitter->model()->rowCount() == fotos + uploads; }));
    for (const int innen : {640, 700, 779, 780, 781, 812, 900, 980}) {
        SCOPED_TRACE(innen);
        for (int i = 0; i < 4 && gitter->width() != innen; ++i) {
            b->resize(b->width() + innen - gitter->width(), b->height());
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(gitter->width(), innen);
        const auto [spalten, kachel] = FotosOrdnen::spalten(innen);
        ASSERT_LT(spalten, gitter->model()->rowCount());
        const QRect erste = gitter->visualRect(gitter->model()->index(0, 0));
        int inDerZeile = 0;
        QRect letzte;
        for (int z = 0; z < gitter->model()->rowCount(); ++z) {
            const QRect r = gitter->visualRect(gitter->model()->index(z, 0));
            if (r.top() != erste.top()) break;
            ++inDerZeile;
            letzte = r;
        }
        EXPECT_EQ(inDerZeile, spalten);
        EXPECT_EQ(erste.width(), kachel);
        // In the grid's own coordinates: its viewport starts half a gap to the left.
        const int links = erste.left() + gitter->viewport()->x();
        const int rechts = innen - 1 - (letzte.right() + gitter->viewport()->x());
        // Flush at the left; at the right the gap after the last tile and what the division of
        // the width among the columns leaves over (less than a pixel per column).
        EXPECT_EQ(links, 0);
        EXPECT_GE(rechts, FotosOrdnen::abstand);
        EXPECT_LE(rechts, FotosOrdnen::abstand + spalten) << links << " / " << rechts;
    }
}

// The first photo and the first floor plan stand flush with the hint above them, not half a
// gap in from it.
TEST(FotosOrdnen, GitterBuendigMitDemHinweis) {
    Umfeld u;
    FotosOrdnen* b = u.oeffnen();
    ASSERT_TRUE(b);
    const QWidget* hinweis = b->findChild<QWidget*>(QStringLiteral("ordnenHinweis"));
    ASSERT_TRUE(hinweis);
    const int links = hinweis->mapTo(b, QPoint(0, 0)).x();
    for (QListView* gitter : {b->fotoGitter(), b->grundrissGitter()}) {
        SCOPED_TRACE(gitter->objectName().toStdString());
        ASSERT_GT(gitter->model()->rowCount(), 0);
        const QRect erste = gitter->visualRect(gitter->model()->index(0, 0));
        EXPECT_EQ(gitter->viewport()->mapTo(b, erste.topLeft()).x(), links);
    }
}

// Trash section: "Endgültig löschen" asks; cancelling keeps the photo, confirming removes it;
// "Zurückholen" puts it at the end. A floor plan goes to the photos from its menu.
TEST(FotosOrdnen, PapierkorbUndGrundrisse) {
    Umfeld u;
    FotosOrdnen* b = u.oeffnen();
    ASSERT_TRUE(b);
    FotosOrdnenModell& m = b->modell();
    const QString a = m.fotos().eintrag(0).pfad;
    const QString c = m.fotos().eintrag(1).pfad;
    m.inDenPapierkorb(a);
    m.inDenPapierkorb(c);
    ASSERT_TRUE(bis([&] { return m.laeuft() == 0; }));
    EXPECT_TRUE(b->findChild<QWidget*>(QStringLiteral("ordnenPapierkorb"))->isVisible());
    ASSERT_EQ(b->papierkorbGitter()->model()->rowCount(), 2);

    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    std::unique_ptr<QMenu> menue(b->papierkorbMenue(0, nullptr));
    EXPECT_EQ(eintraege(menue.get()),
              (QStringList{QStringLiteral("Zurückholen"), QStringLiteral("Endgültig löschen")}));
    menue->findChild<QAction*>(QStringLiteral("Endgültig löschen"))->trigger();
    ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage());
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("Foto endgültig löschen?"));
    EXPECT_FALSE(m.endgueltigFragen());
    EXPECT_TRUE(m.stand().papierkorb.contains(a));
    EXPECT_EQ(m.laeuft(), 0);

    Dialoge::Vorgabe::antwort(QStringLiteral("endgueltig"));
    menue.reset(b->papierkorbMenue(0, nullptr));
    menue->findChild<QAction*>(QStringLiteral("Endgültig löschen"))->trigger();
    EXPECT_FALSE(m.stand().papierkorb.contains(a));
    menue.reset(b->papierkorbMenue(0, nullptr));
    menue->findChild<QAction*>(QStringLiteral("Zurückholen"))->trigger();
    EXPECT_EQ(m.stand().reihenfolge.last(), c);
    ASSERT_TRUE(bis([&] { return m.laeuft() == 0; }));
    EXPECT_FALSE(b->findChild<QWidget*>(QStringLiteral("ordnenPapierkorb"))->isVisible());

    const int plaene = b->grundrissGitter()->model()->rowCount();
    ASSERT_GE(plaene, 2);
    const QString plan = m.grundrisse().eintrag(1).pfad;
    EXPECT_EQ(m.grundrisse().eintrag(1).grundrissEtikett().left(11), QStringLiteral("Grundriss 2"));
    menue.reset(b->grundrissMenue(1, nullptr));
    EXPECT_EQ(eintraege(menue.get()), QStringList{QStringLiteral("Zu den Fotos")});
    menue->findChild<QAction*>(QStringLiteral("Zu den Fotos"))->trigger();
    EXPECT_EQ(m.grundrisse().anzahl(), plaene - 1);
    EXPECT_EQ(m.stand().reihenfolge.last(), plan);
}

// Dropped files: only local files count; the readable ones go to the queue as photos in order.
// A cut PDF of another listing shows nothing; of this listing it shows the hint.
TEST(FotosOrdnen, AblegenUndPdfHinweis) {
    Umfeld u;
    FotosOrdnen* b = u.oeffnen();
    ASSERT_TRUE(b);
    FotosOrdnenModell& m = b->modell();
    const QUuid id = m.objekt().id();
    // Dropped on the sheet: the drop is taken only when the model took its files.
    const auto ablegen = [b](const QList<QUrl>& urls) {
        QMimeData daten;
        daten.setUrls(urls);
        // Qt hands a drop to the widget the drag entered.
        QDragEnterEvent ein(QPoint(20, 20), Qt::CopyAction, &daten, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &ein);
        QDropEvent e(QPointF(20, 20), Qt::CopyAction, &daten, Qt::NoButton, Qt::NoModifier);
        e.setAccepted(urls.isEmpty());
        QCoreApplication::sendEvent(b, &e);
        return e.isAccepted();
    };
    EXPECT_FALSE(ablegen({QUrl(QStringLiteral("https://example.org/a.jpg")),
                          QUrl::fromLocalFile(testOrdner() + QStringLiteral("/fehlt.png"))}));

    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString datei = testOrdner() + QStringLiteral("/abgelegt.png");
    ASSERT_TRUE(bild.save(datei));
    // The jobs filed for this listing, however fast they leave again.
    QSet<QUuid> gesehen;
    QObject::connect(&u.zustand.uploads(), &UploadWarteschlange::geaendert, [&] {
        for (const auto& a : u.zustand.uploads().auftraegeFuer(id, false)) gesehen.insert(a.id);
    });
    EXPECT_TRUE(
        ablegen({QUrl::fromLocalFile(testOrdner() + QStringLiteral("/fehlt.png")), QUrl::fromLocalFile(datei)}));
    ASSERT_TRUE(bis([&] { return !gesehen.isEmpty(); }));
    QTest::qWait(50);
    EXPECT_EQ(gesehen.size(), 1);

    emit u.zustand.uploads().pdfGekuerzt(QUuid::createUuid(), false);
    EXPECT_FALSE(m.meldung());
    emit u.zustand.uploads().pdfGekuerzt(id, true);
    EXPECT_FALSE(m.meldung());
    emit u.zustand.uploads().pdfGekuerzt(id, false);
    EXPECT_EQ(m.meldung(), QStringLiteral("Aus langen PDFs wurden die ersten 12 Seiten übernommen. Ein ganzes Exposé "
                                          "gehört in die Unterlagen."));
}

// The picture that follows the pointer while a photo is dragged is the photo in its 120 × 90
// frame, cut at its long sides, with rounded corners that leave the frame's corners clear.
TEST(FotosOrdnen, ZiehbildFuelltSeinenRahmen) {
    Umfeld u;
    FotosOrdnen* b = u.oeffnen();
    ASSERT_TRUE(b);
    QPixmap bild;
    ASSERT_TRUE(bis([&] { return !(bild = b->ziehVorschau(0)).isNull(); }));
    EXPECT_EQ(bild.size(), FotosOrdnen::ziehGroesse);
    const QImage pixel = bild.toImage();
    EXPECT_EQ(qAlpha(pixel.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(pixel.pixel(119, 89)), 0);
    EXPECT_EQ(qAlpha(pixel.pixel(60, 45)), 255);
    // Filled to the frame's edges halfway along them.
    EXPECT_EQ(qAlpha(pixel.pixel(0, 45)), 255);
    EXPECT_EQ(qAlpha(pixel.pixel(60, 0)), 255);
    EXPECT_TRUE(b->ziehVorschau(999).isNull());
}

// A caption comes from outside: the photo's tile draws and names it as the same text without
// what reorders or hides text, and one made only of such characters shows no caption.
TEST(FotosOrdnen, FremdeUnterschriftOhneUmkehrzeichen) {
    Umfeld u;
    FotosOrdnen* b = u.oeffnen();
    ASSERT_TRUE(b);
    FotosOrdnenModell& m = b->modell();
    const QString pfad = m.fotos().eintrag(0).pfad;
    QListView* gitter = b->fotoGitter();
    struct Kachel {
        QImage bild;
        QString name;
    };
    const auto aufnahme = [&] {
        const QModelIndex i = gitter->model()->index(0, 0);
        return Kachel{gitter->viewport()->grab(gitter->visualRect(i)).toImage(),
                      i.data(Qt::AccessibleTextRole).toString()};
    };
    const auto zeigen = [&](const QString& text) {
        m.unterschriftSpeichern(pfad, text);
        EXPECT_TRUE(bis([&] { return m.laeuft() == 0 && m.stand().unterschrift(pfad) == text; }));
        // The tile's picture may still be coming: the tile as soon as two looks agree.
        Kachel k = aufnahme();
        bis([&] {
            const Kachel jetzt = aufnahme();
            return std::exchange(k, jetzt).bild == jetzt.bild;
        });
        return k;
    };
    const Kachel sauber = zeigen(QStringLiteral("Ansicht Süd"));
    const Kachel roh = zeigen(QStringLiteral("Ansicht\u200B S\u202Eüd\U000E0041"));
    EXPECT_EQ(roh.name, sauber.name);
    EXPECT_TRUE(roh.bild == sauber.bild);
    EXPECT_FALSE(zeigen(QStringLiteral("Ansicht Nord")).bild == sauber.bild);
    EXPECT_EQ(zeigen(QStringLiteral("\u3164\u2066")).name,
              QString(sauber.name).replace(QStringLiteral(", Ansicht Süd"), QString()));
}
