/*
 * Covers the listings list from its plain rules up to the finished widget: display name and facts,
 * filters, marking, the ObjektListe surface, the two hint cards and the line breaking of row
 * titles. Model tests load demo data and read rows, texts and signals straight from
 * ObjektListeModell. Surface tests put ObjektListe on top of the same model, so a click is checked
 * in the widget and in the model behind it. Loading is asynchronous, so each of these tests has to
 * wait for the load state before it looks at rows. A data source that always fails provides the
 * error state.
 */
#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "backend/BildLader.h"
#include "backend/offline/BildAblage.h"
#include "bereiche/objekte/ObjektListe.h"
#include "design/Farbe.h"
#include "teile/ObjektListeModell.h"
#include "teile/ObjektZeileMaler.h"
#include "bereiche/objekte/OffMarketHinweis.h"
#include "bereiche/objekte/VerborgenImTextHinweis.h"
#include "design/Knopf.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include <QLayout>
#include "demo/DemoBestand.h"
#include "demo/DemoBilder.h"
#include "demo/DemoObjekte.h"
#include "design/AuswahlPille.h"
#include "design/Schrift.h"
#include "kern/RivurFehler.h"

#include <QLabel>
#include <QAccessible>
#include <QListView>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QAbstractButton>
#include <QTest>
#include <QToolButton>

namespace {
// The objects build on one another from top to bottom: the stock keeps using the clock, and
// objekte reads from the stock. With menge at 0 the demo holds eight listings; tests that need
// more rows pass 12.
struct Demo {
    TestUhr uhr;
    DemoBestand bestand;
    DemoObjekte objekte{bestand};
    explicit Demo(int menge = 0)
        : bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = menge}) {}
};

// Waits for the state fertig in particular. A load that fails ends in fehler and would run into
// the timeout here, so the tests for failures do their own waiting.
void geladen(ObjektListeModell& m) {
    m.laden();
    QTRY_VERIFY_WITH_TIMEOUT(m.ladeStand() == ObjektListeModell::Laden::fertig, 5000);
}

// Fails every page, so the list shows its error card.
class KaputteObjekte final : public ObjekteDaten {
public:
    // The co_return after the throw is never reached but makes the function a coroutine. Without
    // it the exception would leave the call directly instead of being delivered when the task is
    // awaited, as a real failing request would. The other overrides follow the same pattern.
    QCoro::Task<ObjektSeite> objektSeite(int, int, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return {};
    }
    QCoro::Task<Objekt> objektLaden(QUuid, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return Objekt::leer({});
    }
    QCoro::Task<Objekt> formularAendern(QUuid, DatenPatch, QString, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return Objekt::leer({});
    }
    QCoro::Task<bool> objektLoeschen(QUuid, bool, bool, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return false;
    }
    // In a task without a value a bare co_return is enough to make the function a coroutine.
    QCoro::Task<void> objektWiederherstellen(QUuid, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return;
    }
    QCoro::Task<Objekt> objektAnlegen(DatenPatch, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return Objekt::leer({});
    }
    QCoro::Task<void> sichtbarkeitAendern(QUuid, Sichtbarkeit, bool, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return;
    }
    QCoro::Task<Objekt> bilderAendern(QUuid, BildAktion, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return Objekt::leer({});
    }
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid>, Abbruch) override {
        throw RivurFehler::keinNetz();
        co_return {};
    }
};
}  // namespace

TEST(ObjektListe, AnzeigenameUndFakten) {
    Objekt o = Objekt::leer(QUuid::createUuid());
    // A title made of blanks counts as missing. With no place either, the name falls back to the
    // fixed text, and the facts line is empty.
    o.titel = QStringLiteral("   ");
    EXPECT_EQ(anzeigeName(o), QStringLiteral("Objekt ohne Titel"));
    EXPECT_EQ(faktenZeile(o), QString());
    o.ort = QStringLiteral("Kempten");
    // Once a place is known, the address takes precedence over the fixed text, but a real title,
    // trimmed, wins over both.
    EXPECT_EQ(anzeigeName(o), *o.adresse());
    o.titel = QStringLiteral(" Villa ");
    EXPECT_EQ(anzeigeName(o), QStringLiteral("Villa"));
    // One fact stands alone without a separator; the dot appears only when the living area joins
    // the rooms.
    o.zimmer = 3;
    EXPECT_FALSE(faktenZeile(o).contains(u'·'));
    o.wohnflaeche = 96;
    EXPECT_TRUE(faktenZeile(o).contains(QStringLiteral(" · ")));
}

TEST(ObjektListe, FilterNachStand) {
    using S = Objekt::Stand;
    struct Fall {
        ObjektFilter f;
        QList<S> passt;
    };
    // Every filter is checked against all five states, so a state that wrongly slips through is
    // noticed as well as one that is missing. "Alle" leaves out archived listings, and the draft
    // filter also takes in off-market and blocked ones.
    const QList<S> alle{S::online, S::entwurf, S::offMarket, S::archiviert, S::gesperrt};
    for (const Fall& fall :
         {Fall{ObjektFilter::alle, {S::online, S::entwurf, S::offMarket, S::gesperrt}},
          Fall{ObjektFilter::online, {S::online}}, Fall{ObjektFilter::entwurf, {S::entwurf, S::offMarket, S::gesperrt}},
          Fall{ObjektFilter::archiv, {S::archiviert}}})
        for (S s : alle) EXPECT_EQ(passt(fall.f, s), fall.passt.contains(s)) << titel(fall.f).toStdString() << int(s);
}

TEST(ObjektListe, DemoListeMitFilterUndZeilenOhneNeuaufbau) {
    Demo d;
    ObjektListeModell m(d.objekte);
    geladen(m);
    ASSERT_EQ(m.zeilen().alle().size(), 8);
    // Row count under the filter the model starts with, to be compared with the archive's count
    // below.
    const int ohneArchiv = m.zeilen().rowCount();
    // Attached after loading, so that only the effect of the filter change is counted.
    QSignalSpy zurueck(&m.zeilen(), &QAbstractItemModel::modelReset);
    QSignalSpy weg(&m.zeilen(), &QAbstractItemModel::rowsRemoved);
    m.setzeFilter(ObjektFilter::archiv);
    // The starting filter and the archive divide the eight listings between them: none is lost and
    // none is shown twice.
    EXPECT_EQ(ohneArchiv + m.zeilen().rowCount(), 8);
    EXPECT_GE(m.zeilen().rowCount(), 1);
    for (const Objekt* o : m.zeilen().sichtbar()) EXPECT_EQ(o->stand(), Objekt::Stand::archiviert);
    EXPECT_EQ(zurueck.count(), 0);  // the filter removes rows, it does not rebuild the list
    EXPECT_GT(weg.count(), 0);
    // Rows keep the model's order.
    m.setzeFilter(ObjektFilter::alle);
    // The expected order comes from the unfiltered list. The rows removed by the archive filter
    // have been put back by now and must stand in their old places, not at the end.
    QList<QUuid> erwartet;
    for (const Objekt& o : m.zeilen().alle())
        if (o.stand() != Objekt::Stand::archiviert) erwartet.append(o.id());
    EXPECT_EQ(m.sichtbareIds(), erwartet);
}

TEST(ObjektListe, MarkierenZaehlenUndFilterwechsel) {
    Demo d(12);
    ObjektListeModell m(d.objekte);
    geladen(m);
    m.setzeWaehlen(true);
    // With no mark yet, the counter shows an instruction instead of a zero.
    EXPECT_EQ(m.zaehlText(), QStringLiteral("Objekte antippen"));
    EXPECT_EQ(m.alleOderKeineText(), QStringLiteral("Alle"));
    m.zeileGeklickt(0);
    EXPECT_EQ(m.zaehlText(), QStringLiteral("1 gewählt"));
    EXPECT_FALSE(m.auswahl());  // marking never chooses
    // A second click on the same row takes the mark away again.
    m.zeileGeklickt(0);
    EXPECT_TRUE(m.markiert().isEmpty());

    // "Alle" adds the visible ones and keeps marks the filter hides; a filter change narrows.
    m.setzeFilter(ObjektFilter::archiv);
    const QList<QUuid> archiv = m.sichtbareIds();
    // Marks all archived listings while they are the visible ones.
    m.alleOderKeine(archiv);
    m.setzeFilter(ObjektFilter::alle);
    // Under "Alle" archived listings are hidden, so the filter change has dropped their marks.
    // Otherwise an action could hit listings the user can't see.
    EXPECT_TRUE(m.markiert().isEmpty());
    m.alleOderKeine(m.sichtbareIds());
    EXPECT_EQ(m.markiert().size(), m.sichtbareIds().size());
    EXPECT_EQ(m.zaehlText(), QString::number(m.sichtbareIds().size()) + QStringLiteral(" gewählt"));
    // The label names what the next press will do: with every visible row marked, that is removing
    // the marks, as the second call further down confirms.
    EXPECT_EQ(m.alleOderKeineText(), QStringLiteral("Keine"));
    // The chosen listings follow the list's order.
    const QList<Objekt> gewaehlt = m.gewaehlteObjekte();
    ASSERT_EQ(gewaehlt.size(), m.sichtbareIds().size());
    for (int i = 0; i < gewaehlt.size(); ++i) EXPECT_EQ(gewaehlt[i].id(), m.sichtbareIds()[i]);
    m.alleOderKeine(m.sichtbareIds());
    EXPECT_TRUE(m.markiert().isEmpty());

    // Leaves the mode with one mark set, to show that ending it clears the marks along with the
    // mode.
    m.markierungUmschalten(m.sichtbareIds().first());
    m.auswahlBeenden();
    EXPECT_FALSE(m.waehlen());
    EXPECT_TRUE(m.markiert().isEmpty());
    // The same click that toggled a mark before now chooses the listing, because the mode is off.
    m.zeileGeklickt(1);
    EXPECT_EQ(m.auswahl(), m.sichtbareIds()[1]);
    EXPECT_TRUE(m.zeilen().index(1).data(ObjektZeilenModell::AusgewaehltRolle).toBool());
    // Outside the mode the role gives an invalid value and not false, which keeps "no marking
    // going on" apart from "not marked".
    EXPECT_FALSE(m.zeilen().index(1).data(ObjektZeilenModell::MarkierungRolle).isValid());
}

TEST(ObjektListe, FehlerOhneObjekte) {
    // Declared before the model that uses it, so it is also destroyed after it.
    KaputteObjekte kaputt;
    ObjektListeModell m(kaputt);
    m.laden();
    // The error state is awaited directly, since geladen waits for success.
    QTRY_VERIFY_WITH_TIMEOUT(m.ladeStand() == ObjektListeModell::Laden::fehler, 5000);
    EXPECT_EQ(m.meldung(), RivurFehler::keinNetz().meldung());
    m.setzeWaehlen(true);  // nothing to select
    EXPECT_FALSE(m.waehlen());
}

TEST(ObjektListe, OberflaecheAuswahlmodus) {
    Demo d(12);
    DemoBilder bilder;
    // The image store works in a subfolder of the test directory, apart from other tests' files.
    BildAblage ablage(testOrdner() + QStringLiteral("/liste"));
    BildLader lader({&ablage, [] { return false; }, nullptr});
    ObjektListeModell m(d.objekte);
    ObjektListe liste(m, bilder, lader, Uhr::system());
    // Takes model, images and loader from outside. They are declared above it and so outlive the
    // widget.
    liste.resize(400, 800);
    // A fixed size makes the scroll range and the position of the bar predictable for the geometry
    // checks below.
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    // The test never calls laden(): the surface starts loading on its own.
    QTRY_VERIFY_WITH_TIMEOUT(m.ladeStand() == ObjektListeModell::Laden::fertig, 5000);
    auto* zeilen = liste.findChild<QListView*>(QStringLiteral("zeilen"));
    auto* zaehler = liste.findChild<QLabel*>(QStringLiteral("zaehler"));
    auto* auswaehlen = liste.findChild<QAbstractButton*>(QStringLiteral("auswaehlen"));
    auto* alle = liste.findChild<QToolButton*>(QStringLiteral("alleOderKeine"));
    auto* fertig = liste.findChild<QToolButton*>(QStringLiteral("fertig"));
    // All lookups go by object name, so a renamed widget stops the test here instead of at a null
    // pointer later.
    ASSERT_TRUE(zeilen && zaehler && auswaehlen && alle && fertig);
    EXPECT_TRUE(zeilen->isVisible());

    QTest::mouseClick(auswaehlen, Qt::LeftButton);
    EXPECT_TRUE(zaehler->isVisible());
    EXPECT_FALSE(auswaehlen->isVisible());
    // The count in the secondary grey, dimmed while nothing is marked.
    const auto zaehlerFarbe = [zaehler] { return zaehler->palette().color(QPalette::WindowText); };
    EXPECT_EQ(zaehlerFarbe(), RivurFarbe::textBlass.jetzt());
    // The bar floats over the rows' bottom edge: the rows pass under it instead of ending above
    // it, and the last row can still scroll clear of it.
    auto* leiste = liste.findChild<QWidget*>(QStringLiteral("auswahlLeiste"));
    ASSERT_TRUE(leiste && leiste->isVisible());
    // All positions are converted to the list's coordinates, since bar and rows have different
    // parents. QRect::bottom() is the last pixel inside the rectangle, not the one below it.
    const QRect leisteOrt(leiste->mapTo(&liste, QPoint(0, 0)), leiste->size());
    // The viewport reaches down at least to the bar's lower edge, so the rows really do run
    // underneath it.
    EXPECT_GE(zeilen->viewport()->mapTo(&liste, QPoint(0, zeilen->viewport()->height())).y(), leisteOrt.bottom());
    zeilen->scrollToBottom();
    QCoreApplication::processEvents();
    const QModelIndex letzte = m.zeilen().index(m.zeilen().rowCount() - 1);
    // Set to the maximum again after the events have been processed, in case the layout changed
    // the scroll range in between.
    zeilen->verticalScrollBar()->setValue(zeilen->verticalScrollBar()->maximum());
    // At the very end of the range the last row's lower edge must not be below the bar's top.
    EXPECT_LE(zeilen->viewport()->mapTo(&liste, zeilen->visualRect(letzte).bottomLeft()).y(), leisteOrt.top());
    // An item view gets its mouse events on the viewport, and visualRect is given in the
    // viewport's coordinates, so both have to match.
    QTest::mouseClick(zeilen->viewport(), Qt::LeftButton, {}, zeilen->visualRect(m.zeilen().index(0)).center());
    EXPECT_EQ(zaehler->text(), QStringLiteral("1 gewählt"));
    EXPECT_EQ(zaehlerFarbe(), RivurFarbe::textLeise.jetzt());
    // A marked row reads as selected to assistive technology, the others do not.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(zeilen);
    ASSERT_TRUE(zugang && zugang->tableInterface());
    // A cell that can't be obtained counts as not selected.
    auto zeileGewaehlt = [&](int zeile) {
        QAccessibleInterface* zelle = zugang->tableInterface()->cellAt(zeile, 0);
        return zelle && zelle->state().selected;
    };
    EXPECT_TRUE(zeileGewaehlt(0));
    EXPECT_FALSE(zeileGewaehlt(1));
    QTest::mouseClick(alle, Qt::LeftButton);
    EXPECT_EQ(zaehler->text(), QString::number(m.zeilen().rowCount()) + QStringLiteral(" gewählt"));
    EXPECT_EQ(alle->text(), QStringLiteral("Keine"));
    EXPECT_TRUE(zeileGewaehlt(1));
    // A marked listing saved moves to the front and stays selected; one mark toggled changes
    // that row alone. (Asked of the selection: the accessible cells keep the rows they were made for.)
    auto gewaehlt = [&](int zeile) { return zeilen->selectionModel()->isSelected(m.zeilen().index(zeile)); };
    // All rows were marked, so this second press clears them and the part below starts without
    // marks.
    QTest::mouseClick(alle, Qt::LeftButton);
    EXPECT_FALSE(gewaehlt(1));
    const QUuid gespeichert = m.sichtbareIds()[2];
    m.markierungUmschalten(gespeichert);
    // A copy of the marked third row with the same id but a changed place; the id is how the model
    // recognises it.
    Objekt neu = *m.zeilen().objekt(2);
    neu.ort = QStringLiteral("Kiel");
    m.ersetzen(neu);
    ASSERT_EQ(m.zeilen().objekt(0)->id(), gespeichert);
    EXPECT_TRUE(gewaehlt(0));
    // The selection has to follow the listing and not the row number: row 2 was selected, the
    // listing is now in row 0, and row 2 must be free again.
    for (int r = 1; r < m.zeilen().rowCount(); ++r) EXPECT_FALSE(gewaehlt(r)) << r;
    QList<std::pair<int, int>> geaendert;
    // Connected only now, so the changes from saving above don't appear in the record.
    QObject::connect(&m.zeilen(), &QAbstractItemModel::dataChanged, &liste,
                     [&](const QModelIndex& a, const QModelIndex& b) {
                         geaendert.append({a.row(), b.row()});
                     });
    m.markierungUmschalten(m.sichtbareIds()[3]);
    // Exactly one notification covering row 3 alone; a repaint of the whole list would show up as
    // a wider range or as more entries.
    EXPECT_EQ(geaendert, (QList<std::pair<int, int>>{{3, 3}}));
    EXPECT_TRUE(gewaehlt(3));
    EXPECT_TRUE(gewaehlt(0));
    QTest::mouseClick(fertig, Qt::LeftButton);
    EXPECT_FALSE(zaehler->isVisible());
    // Ending the mode must also clear the view's own selection, not just the marks in the model.
    EXPECT_FALSE(zeilen->selectionModel()->hasSelection());
    EXPECT_TRUE(auswaehlen->isVisible());

    // The demo photos load and are painted from memory.
    const QString eintrag = m.zeilen().index(0).data(ObjektZeilenModell::BildRolle).toString();
    ASSERT_FALSE(eintrag.isEmpty());
    const auto url = bilder.adressen(eintrag);
    ASSERT_TRUE(url);
    // Converts 88 logical pixels into device pixels, for example 176 at a ratio of 2.
    const double pixel = 88 * zeilen->devicePixelRatioF();
    // Loading runs in the background, so the image turns up in memory only after some turns of the
    // event loop.
    QTRY_VERIFY_WITH_TIMEOUT(lader.ausSpeicher(url->vorschau, pixel, pixel).has_value(), 5000);

    // Archive filter: the sample archived listing only.
    liste.findChild<AuswahlPille*>(QStringLiteral("filter"))->waehlen(int(ObjektFilter::archiv));
    // The pill was operated in the widget, and the model has to have taken over the filter.
    EXPECT_EQ(m.filter(), ObjektFilter::archiv);
    for (const Objekt* o : m.zeilen().sichtbar()) EXPECT_EQ(o->stand(), Objekt::Stand::archiviert);
}

// Nothing moves between the list's states: the loading cards stand where the rows will, in
// their shape; entering the selection mode keeps the title and the filter; under the archive
// with the trash entry the rows need no scrolling and start at their first, whatever the list
// was scrolled to before.
TEST(ObjektListe, OberflaecheOhneSpruenge) {
    TestUhr uhr;
    // With a pause of 500 ms on a clock that stands still, loading stays open as long as the test
    // needs to measure the placeholders.
    DemoBestand bestand(uhr, std::chrono::milliseconds(500), uhr.jetzt(), {.projekt = false, .menge = 12});
    DemoObjekte objekte(bestand);
    DemoBilder bilder;
    BildLader lader({nullptr, [] { return true; }, nullptr});
    ObjektListeModell m(objekte);
    ObjektListe liste(m, bilder, lader, Uhr::system());
    // An extra switch in the head of the list. It disappears in the selection mode, and the gap it
    // leaves is what could make the title and the filter jump.
    auto* darstellung = new AuswahlPille({{false, QStringLiteral("Liste"), QStringLiteral("list.bullet")},
                                          {true, QStringLiteral("Tabelle"), QStringLiteral("tablecells")}},
                                         false, Uhr::system());
    liste.setzeDarstellung(darstellung);
    liste.resize(400, 800);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    auto* zeilen = liste.findChild<QListView*>(QStringLiteral("zeilen"));
    auto* platzhalter = liste.findChild<QWidget*>(QStringLiteral("zeilenPlatzhalter"));
    ASSERT_TRUE(zeilen && platzhalter);
    ASSERT_TRUE(bis([&] { return platzhalter->isVisible(); }));
    // Placeholder and rows share the same origin, so the change from one to the other moves
    // nothing.
    EXPECT_EQ(platzhalter->mapTo(&liste, QPoint(0, 0)), zeilen->mapTo(&liste, QPoint(0, 0)));
    // Five cards, each as tall as a row's minimum height plus the gap that follows it.
    EXPECT_EQ(platzhalter->height(), 5 * (ObjektZeileMaler::mindestHoehe + ObjektZeileMaler::luecke));
    uhr.vorstellen(std::chrono::milliseconds(500));
    ASSERT_TRUE(bis([&] { return m.ladeStand() == ObjektListeModell::Laden::fertig && zeilen->isVisible(); }));

    auto* filter = liste.findChild<AuswahlPille*>(QStringLiteral("filter"));
    auto* titel = liste.findChild<QLabel*>(QStringLiteral("listenTitel"));
    ASSERT_TRUE(filter && titel);
    // Taken before the mode is entered, with the switch still visible.
    const QPoint filterVorher = filter->pos(), titelVorher = titel->pos();
    QTest::mouseClick(liste.findChild<QAbstractButton*>(QStringLiteral("auswaehlen")), Qt::LeftButton);
    // Without the switch being hidden, the comparison of positions would prove nothing.
    ASSERT_FALSE(darstellung->isVisible());
    // Lets a pending layout run first; otherwise the old positions would be compared with
    // themselves.
    QCoreApplication::processEvents();
    EXPECT_EQ(filter->pos(), filterVorher);
    EXPECT_EQ(titel->pos(), titelVorher);
    // Back to the normal state, so that the scrolling part starts outside the selection mode.
    QTest::mouseClick(liste.findChild<QAbstractButton*>(QStringLiteral("fertig")), Qt::LeftButton);

    // Scrolled down under "Alle", then the archive with the trash entry below its rows.
    ASSERT_GT(zeilen->verticalScrollBar()->maximum(), 0);
    // Leaves the view scrolled to its end on purpose, because that leftover position must not
    // carry over to the short archive list.
    zeilen->verticalScrollBar()->setValue(zeilen->verticalScrollBar()->maximum());
    // Gives the trash two listings, so the archive has an entry to show below its rows.
    m.setzePapierkorbAnzahl(2);
    filter->waehlen(int(ObjektFilter::archiv));
    auto* eintrag = liste.findChild<QWidget*>(QStringLiteral("papierkorbEintrag"));
    ASSERT_TRUE(bis([&] { return eintrag->isVisible(); }));
    QCoreApplication::processEvents();
    ASSERT_GE(m.zeilen().rowCount(), 1);
    EXPECT_EQ(zeilen->verticalScrollBar()->maximum(), 0);
    // If the old scroll position had been kept, the first row would lie above the viewport and its
    // top would be negative.
    EXPECT_EQ(zeilen->visualRect(m.zeilen().index(0)).top(), 0);
    EXPECT_GE(eintrag->y(), zeilen->mapTo(&liste, QPoint(0, zeilen->height())).y());
}

TEST(ObjektListe, OberflaecheFehlerkarte) {
    KaputteObjekte kaputt;
    DemoBilder bilder;
    BildLader lader({nullptr, [] { return true; }, nullptr});
    ObjektListeModell m(kaputt);
    ObjektListe liste(m, bilder, lader, Uhr::system());
    liste.show();
    auto* meldung = liste.findChild<QLabel*>(QStringLiteral("fehlerMeldung"));
    // Showing the widget is enough to start the load, which fails here and brings up the card.
    QTRY_VERIFY_WITH_TIMEOUT(meldung->isVisible(), 5000);
    EXPECT_EQ(meldung->text(), RivurFehler::keinNetz().meldung());
    // Without any listing there is nothing to mark, so the button that enters the mode is
    // disabled.
    EXPECT_FALSE(liste.findChild<QAbstractButton*>(QStringLiteral("auswaehlen"))->isEnabled());
    // The card's button loads again: the state passes through loading back to the failure.
    QSignalSpy stand(&m, &ObjektListeModell::ladeStandGeaendert);
    QTest::mouseClick(liste.findChild<QAbstractButton*>(QStringLiteral("erneutVersuchen")), Qt::LeftButton);
    // At least two changes are awaited, one into loading and one back to the failure. The state
    // alone wouldn't do, since it already was fehler before the click.
    QTRY_VERIFY_WITH_TIMEOUT(stand.count() >= 2, 5000);
    EXPECT_EQ(m.ladeStand(), ObjektListeModell::Laden::fehler);
}

TEST(VerborgenImTextHinweis, SymboleDesBaukastensUndUmrandeterKnopf) {
    // The street by its exact kind only; every other kind (a capital letter, ß, empty) is money.
    QList<Objekt::VerborgenImText> befunde;
    for (const char* art : {"strasse", "Strasse", "straße", "", "preis"})
        befunde.append({QString::fromUtf8(art), {}, QStringLiteral("Satz")});
    TestUhr uhr;
    VerborgenImTextHinweis karte(befunde, uhr);
    for (int i = 0; i < befunde.size(); ++i) {
        // The symbols are numbered in the order of the findings, so the index ties each symbol to
        // its finding.
        auto* zeichen = karte.findChild<Sinnbild*>(QStringLiteral("verborgenSymbol%1").arg(i));
        // Stops before the symbol is read if a finding got no icon of its own.
        ASSERT_NE(zeichen, nullptr) << i;
        // Only index 0, the exact "strasse", gets the map symbol. "Strasse" and "straße" are not
        // normalised and fall to the euro sign like "preis" does.
        EXPECT_EQ(zeichen->symbol(), i == 0 ? QStringLiteral("mappin.slash") : QStringLiteral("eurosign")) << i;
    }
    auto* knopf = karte.findChild<QAbstractButton*>(QStringLiteral("textePassen"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), QStringLiteral("Texte anpassen"));
    EXPECT_EQ(knopfArt(knopf), KnopfArt::umrandet);
    QSignalSpy gedrueckt(&karte, &VerborgenImTextHinweis::textePassen);
    knopf->click();
    EXPECT_EQ(gedrueckt.count(), 1);
    // Its press shrinks the button on the card's clock: nothing moves until that clock does.
    auto* rivur = qobject_cast<RivurKnopf*>(knopf);
    ASSERT_NE(rivur, nullptr);
    // The card is never shown in this test, so it is given its preferred size by hand before the
    // press.
    karte.resize(karte.sizeHint());
    QTest::mousePress(knopf, Qt::LeftButton);
    EXPECT_EQ(rivur->skala(), 1.0);
    // Half a second on the card's clock is enough for the press to reach its final scale.
    uhr.vorstellen(std::chrono::milliseconds(500));
    EXPECT_DOUBLE_EQ(rivur->skala(), Bewegung::Skala::druck);
    QTest::mouseRelease(knopf, Qt::LeftButton);
    // Press and release together make a full click, so the signal has now come twice: once from
    // click() above and once from here.
    EXPECT_EQ(gedrueckt.count(), 2);
}

TEST(OffMarketHinweis, TexteAusDemKatalogOhneErsatz) {
    struct Fall {
        std::optional<KatalogTexte> texte;
        QString titel, text;
    };
    // 2000 characters without a blank, which must come back from the card in full length.
    const QString lang(2000, u'x');
    // Title and text are independent: a missing one stays empty and is not replaced by a default.
    // Without any catalogue texts both are empty.
    for (const Fall& f : {Fall{std::nullopt, {}, {}},
                          Fall{KatalogTexte{{QStringLiteral("eigenTitel"), QStringLiteral("Off-Market")}},
                               QStringLiteral("Off-Market"),
                               {}},
                          Fall{KatalogTexte{{QStringLiteral("eigenText"), lang}}, {}, lang}}) {
        OffMarketHinweis karte(f.texte);
        EXPECT_EQ(karte.titel(), f.titel);
        EXPECT_EQ(karte.text(), f.text);
    }
    // A long text wraps instead of being cut: narrower means taller.
    QString woerter;
    // These words have blanks between them, so the text can wrap, unlike the long run of x above.
    for (int i = 0; i < 200; ++i) woerter += QStringLiteral("Wort ");
    OffMarketHinweis karte(KatalogTexte{{QStringLiteral("eigenText"), woerter}});
    // At a tenth of the width the text needs many more lines. Asking for just over twice the
    // height leaves room for margins and the title's share, yet fails if the text is cut to a
    // fixed height.
    EXPECT_GT(karte.layout()->heightForWidth(200), 2 * karte.layout()->heightForWidth(2000));
}

// A row's title: two lines at most, broken between words, the rest cut with "…"; each line
// fits the width.
TEST(ObjektZeileMaler, TitelInZweiZeilen) {
    // Font, metrics and width are the same for breaking and for measuring, otherwise the width
    // check below would say nothing.
    const QFont schrift = RivurSchrift::textBetont();
    const QFontMetricsF m(schrift);
    const qreal breite = 240;
    struct Fall {
        QString titel;
        int zeilen;
        bool gekuerzt;
    };
    // The cases range from a title that fits one line to one too long for two. The 80 W have no
    // blank to break at and must still be cut into two lines, and a title of blanks gives no line
    // at all.
    for (const Fall& f : {Fall{QStringLiteral("Stadthaus am Lech"), 1, false},
                          Fall{QStringLiteral("Einfamilienhaus am Ortsrand mit großem Garten"), 2, false},
                          Fall{QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick, Dachterrasse, "
                                              "Tiefgarage und Blick auf die Allgäuer Alpen"),
                               2, true},
                          Fall{QString(80, QLatin1Char('W')), 2, true}, Fall{QStringLiteral("   "), 0, false}}) {
        const QStringList z = ObjektZeileMaler::titelZeilen(f.titel, schrift, breite);
        ASSERT_EQ(z.size(), f.zeilen) << f.titel.toStdString();
        // Half a pixel of tolerance absorbs rounding in the fractional text widths.
        for (const QString& zeile : z) EXPECT_LE(m.horizontalAdvance(zeile), breite + 0.5) << zeile.toStdString();
        if (f.zeilen == 2) {
            // The ellipsis stands at the end of the last line exactly when something was left out.
            EXPECT_EQ(z.last().endsWith(QChar(0x2026)), f.gekuerzt) << z.last().toStdString();
            if (!f.gekuerzt) {
                // Joined with a blank, the two lines must give the whole title again, so no word
                // is lost or split at the break.
                EXPECT_EQ(z.join(QLatin1Char(' ')), f.titel.simplified());
            }
        }
        // The title of 80 W is left out here, because without a blank there is no word boundary to
        // break at.
        if (f.zeilen == 2 && f.titel.contains(QLatin1Char(' '))) {
            EXPECT_TRUE(f.titel.startsWith(z.first())) << "bricht zwischen Wörtern";
        }
    }
    // A title from outside loses what reorders or hides text before it is laid out.
    EXPECT_EQ(ObjektZeileMaler::titelZeilen(QStringLiteral("Villa\u202E am See\u200B fdp.exe"), schrift, breite),
              QStringList{QStringLiteral("Villa am See fdp.exe")});
}
