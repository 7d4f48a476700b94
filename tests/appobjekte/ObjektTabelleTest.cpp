#include "support/Test.h"
#include "support/Kontrast.h"
#include "support/TestUhr.h"

#include "bereiche/objekte/ObjektTabelle.h"
#include "design/Tabelle.h"
#include "backend/BildLader.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBilder.h"
#include "design/AuswahlPille.h"
#include "design/Schrift.h"
#include "demo/DemoObjekte.h"
#include "katalog/Katalog.h"
#include "kern/Einstellungen.h"
#include "kern/Format.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The photos of the "Objekt" column: demo images, no disk cache.
struct TabellenBilder {
    DemoBilder bilder;
    BildLader lader{{nullptr, [] { return true; }, nullptr}};
};
Objekt objekt(const QString& titel, std::optional<double> preis, std::optional<QString> ort = std::nullopt,
              std::optional<double> zimmer = std::nullopt) {
    Objekt o = Objekt::leer(QUuid::createUuid());
    o.titel = titel;
    o.preis = preis;
    o.ort = std::move(ort);
    o.zimmer = zimmer;
    return o;
}

QStringList spalte(const ObjektTabelleModell& m, int s) {
    QStringList texte;
    for (int r = 0; r < m.rowCount(); ++r) texte.append(m.index(r, s).data().toString());
    return texte;
}

QStringList titel(const ObjektTabelleModell& m) { return spalte(m, ObjektTabelleModell::objekt); }
}  // namespace

TEST(ObjektTabelle, LeereWerteZuletztInBeidenRichtungen) {
    ObjektTabelleModell m(Katalog::standard());
    m.setzen({objekt(QStringLiteral("Ohne"), std::nullopt, QStringLiteral("  ")),
              objekt(QStringLiteral("Null"), 0, QStringLiteral("Bonn")),
              objekt(QStringLiteral("Teuer"), 900000, QStringLiteral("Aachen")),
              objekt(QStringLiteral("Mittel"), 300000)});
    m.sort(ObjektTabelleModell::preis, Qt::AscendingOrder);
    EXPECT_EQ(titel(m), (QStringList{"Null", "Mittel", "Teuer", "Ohne"}));
    m.sort(ObjektTabelleModell::preis, Qt::DescendingOrder);
    EXPECT_EQ(titel(m), (QStringList{"Teuer", "Mittel", "Null", "Ohne"}));
    // A blank place counts as empty.
    m.sort(ObjektTabelleModell::ort, Qt::AscendingOrder);
    EXPECT_EQ(titel(m).mid(0, 2), (QStringList{"Teuer", "Null"}));
    m.sort(ObjektTabelleModell::ort, Qt::DescendingOrder);
    EXPECT_EQ(titel(m).mid(0, 2), (QStringList{"Null", "Teuer"}));
    // Ties of the first comparator are broken by the one before it (price, descending).
    EXPECT_EQ(titel(m).mid(2), (QStringList{"Mittel", "Ohne"}));
}

// The table sorts with keys prepared once and a new click re-sorts the shown order by its column
// alone: the result is always the order of the comparators chained (empty last, ties by the
// listings' order), through a run of clicks over titles with numbers and case, equal and empty
// places and prices.
TEST(ObjektTabelle, SortierungGleichDerVerkettetenVergleicher) {
    const QStringList titelListe{"Haus 10", "haus 9", "Haus 9", "  ", "Äcker", "acker", "Zelt", "Haus 100"};
    const QList<std::optional<QString>> orte{std::nullopt, QStringLiteral("Bonn"), QStringLiteral("bonn"),
                                             QStringLiteral(" "), QStringLiteral("Aachen")};
    const QList<std::optional<double>> preise{std::nullopt, 0, 250000, 250000, 99};
    QList<Objekt> objekte;
    for (int i = 0; i < 40; ++i)
        objekte.append(objekt(titelListe[i % titelListe.size()], preise[(i * 3) % preise.size()],
                              orte[(i * 7) % orte.size()], i % 4 ? std::optional<double>(i % 5) : std::nullopt));
    ObjektTabelleModell m(Katalog::standard());
    m.setzen(objekte);
    using M = ObjektTabelleModell;
    const QList<std::pair<M::Spalte, Qt::SortOrder>> klicks{
        {M::preis, Qt::AscendingOrder},  {M::objekt, Qt::AscendingOrder},  {M::ort, Qt::DescendingOrder},
        {M::zimmer, Qt::AscendingOrder}, {M::objekt, Qt::DescendingOrder}, {M::preis, Qt::DescendingOrder},
        {M::ort, Qt::AscendingOrder}};
    QList<TabellenZeile> ungeordnet;
    for (const Objekt& o : objekte) ungeordnet.append(TabellenZeile::aus(o, Katalog::standard()));
    for (const auto& [spalte, richtung] : klicks) {
        // A click is one layout change that carries the views' indexes along with their rows.
        const QPersistentModelIndex gemerkt = m.index(7, ObjektTabelleModell::ort);
        const QUuid gemerktId = gemerkt.data(ObjektTabelleModell::IdRolle).toUuid();
        QSignalSpy umgestellt(&m, &QAbstractItemModel::layoutChanged);
        QSignalSpy verschoben(&m, &QAbstractItemModel::rowsMoved);
        m.sort(spalte, richtung);
        EXPECT_EQ(umgestellt.count(), 1);
        EXPECT_EQ(verschoben.count(), 0);
        EXPECT_EQ(gemerkt.data(ObjektTabelleModell::IdRolle).toUuid(), gemerktId);
        EXPECT_EQ(gemerkt.column(), int(ObjektTabelleModell::ort));
        QList<TabellenZeile> erwartet = ungeordnet;
        std::stable_sort(erwartet.begin(), erwartet.end(), [&](const TabellenZeile& a, const TabellenZeile& b) {
            for (const auto& v : m.sortierung()) {
                const auto c = v.vergleichen(a, b);
                if (c != 0) return c < 0;
            }
            return false;
        });
        QList<QUuid> ist, soll;
        for (const TabellenZeile& z : m.zeilen()) ist.append(z.id);
        for (const TabellenZeile& z : erwartet) soll.append(z.id);
        EXPECT_EQ(ist, soll) << "nach Spalte " << int(spalte);
    }
}

// A sort by a text column after new listings arrive follows their texts, also when there are as
// many as before.
TEST(ObjektTabelle, NeueObjekteNeuSortiert) {
    ObjektTabelleModell m(Katalog::standard());
    m.setzen({objekt(QStringLiteral("B"), 1), objekt(QStringLiteral("A"), 2), objekt(QStringLiteral("C"), 3)});
    m.sort(ObjektTabelleModell::objekt, Qt::AscendingOrder);
    ASSERT_EQ(titel(m), (QStringList{"A", "B", "C"}));
    m.setzen({objekt(QStringLiteral("Zelt"), 1), objekt(QStringLiteral("Mühle"), 2), objekt(QStringLiteral("Alm"), 3)});
    EXPECT_EQ(titel(m), (QStringList{"Alm", "Mühle", "Zelt"}));
    m.sort(ObjektTabelleModell::objekt, Qt::DescendingOrder);
    EXPECT_EQ(titel(m), (QStringList{"Zelt", "Mühle", "Alm"}));
    m.sort(ObjektTabelleModell::preis, Qt::AscendingOrder);
    m.sort(ObjektTabelleModell::objekt, Qt::AscendingOrder);
    EXPECT_EQ(titel(m), (QStringList{"Alm", "Mühle", "Zelt"}));
}

// A click under a filter sorts the filtered rows alone; the filter's end brings the others back
// in the order clicked.
TEST(ObjektTabelle, SortierenUnterFilter) {
    Objekt archiv = objekt(QStringLiteral("Alm"), 1);
    archiv.sichtbarkeit = Sichtbarkeit::archiviert();
    ObjektTabelleModell m(Katalog::standard());
    m.setzen({objekt(QStringLiteral("Mühle"), 2), archiv, objekt(QStringLiteral("Zelt"), 3),
              objekt(QStringLiteral("Bach"), 4)});
    EXPECT_EQ(titel(m), (QStringList{"Mühle", "Zelt", "Bach"}));
    m.setzeFilter(ObjektFilter::archiv);
    m.sort(ObjektTabelleModell::objekt, Qt::DescendingOrder);
    EXPECT_EQ(titel(m), (QStringList{"Alm"}));
    m.setzeFilter(ObjektFilter::alle);
    m.sort(ObjektTabelleModell::objekt, Qt::AscendingOrder);
    EXPECT_EQ(titel(m), (QStringList{"Bach", "Mühle", "Zelt"}));
    m.setzeFilter(ObjektFilter::entwurf);
    EXPECT_EQ(titel(m), (QStringList{"Bach", "Mühle", "Zelt"}));
}

TEST(ObjektTabelle, Zellen) {
    ObjektTabelleModell m(Katalog::standard());
    m.setzen({objekt(QStringLiteral("A"), std::nullopt, std::nullopt, 2.5),
              objekt(QStringLiteral("B"), 0, std::nullopt, 3),
              objekt(QStringLiteral("  "), 1, QStringLiteral("Kempten"))});
    m.sort(ObjektTabelleModell::objekt, Qt::AscendingOrder);
    EXPECT_EQ(titel(m), (QStringList{"A", "B", "Kempten"}));
    EXPECT_EQ(spalte(m, ObjektTabelleModell::zimmer), (QStringList{"2,5", "3", "–"}));
    EXPECT_EQ(spalte(m, ObjektTabelleModell::preis).mid(0, 2), (QStringList{"–", "Preis auf Anfrage"}));
    EXPECT_EQ(spalte(m, ObjektTabelleModell::stand).first(), standText(Objekt::leer({}).stand()));
}

// "Geändert" counts from the injected clock, however far it lies from the machine's; a later
// appearance takes the clock's time again.
TEST(ObjektTabelle, GeaendertZaehltVonDerUhr) {
    TestUhr uhr(QDateTime(QDate(2031, 5, 4), QTime(10, 0), QTimeZone::utc()));
    DemoBestand bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = 4});
    DemoObjekte daten(bestand);
    ObjektListeModell quelle(daten);
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/tabelle-uhr.json"));
    TabellenBilder b;
    ObjektTabelle tabelle(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    quelle.laden();
    QTRY_VERIFY_WITH_TIMEOUT(tabelle.modell().rowCount() > 0, 5000);
    auto erwartet = [&] {
        QStringList texte;
        for (const QUuid& id : tabelle.modell().ids())
            for (const Objekt& o : quelle.zeilen().alle())
                if (o.id() == id) texte.append(Format::relativ(o.geaendertAm, uhr.jetzt()));
        return texte;
    };
    const QStringList vorher = spalte(tabelle.modell(), ObjektTabelleModell::geaendert);
    EXPECT_EQ(vorher, erwartet());
    EXPECT_FALSE(vorher.contains(Format::relativ(quelle.zeilen().alle().first().geaendertAm)));
    uhr.vorstellen(std::chrono::hours(24 * 40));
    tabelle.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(spalte(tabelle.modell(), ObjektTabelleModell::geaendert), erwartet());
    EXPECT_NE(spalte(tabelle.modell(), ObjektTabelleModell::geaendert), vorher);
}

TEST(ObjektTabelle, MenuUndUntertitel) {
    using A = MenuEintrag::Art;
    auto arten = [](const QList<MenuEintrag>& m) {
        QList<A> a;
        for (const auto& e : m) a.append(e.art);
        return a;
    };
    EXPECT_EQ(tabellenMenu(0, ObjektFilter::alle), (QList<MenuEintrag>{{A::neu, QStringLiteral("Neues Objekt …")}}));
    EXPECT_EQ(arten(tabellenMenu(1, ObjektFilter::alle)),
              (QList<A>{A::oeffnen, A::fenster, A::trenner, A::preis, A::archivieren, A::loeschen}));
    EXPECT_EQ(tabellenMenu(1, ObjektFilter::alle)[1].text, QStringLiteral("In eigenem Fenster öffnen"));
    const auto mehrere = tabellenMenu(3, ObjektFilter::archiv);
    EXPECT_EQ(arten(mehrere), (QList<A>{A::fenster, A::trenner, A::preis, A::loeschen}));
    EXPECT_EQ(mehrere[0].text, QStringLiteral("In eigenen Fenstern öffnen"));

    struct Fall {
        int zeilen, gewaehlt;
        const char* text;
    };
    for (const Fall& f : {Fall{0, 0, "0 Objekte"}, Fall{1, 1, "1 Objekt"}, Fall{12, 1, "12 Objekte"},
                          Fall{12, 3, "3 von 12 Objekte gewählt"}})
        EXPECT_EQ(tabellenUntertitel(f.zeilen, f.gewaehlt), QString::fromUtf8(f.text));
}

// The columns fill the width without cutting the last one: "Objekt" takes what the others
// leave, never less than its minimum; one photo-high line per row.
TEST(ObjektTabelle, SpaltenPassenInDieBreite) {
    TestUhr uhr;
    DemoBestand bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = 4});
    DemoObjekte daten(bestand);
    ObjektListeModell quelle(daten);
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/tabelle-breite.json"));
    TabellenBilder b;
    ObjektTabelle tabelle(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    quelle.laden();
    QTRY_VERIFY_WITH_TIMEOUT(tabelle.modell().rowCount() > 0, 5000);
    auto* ansicht = tabelle.findChild<QTableView*>(QStringLiteral("tabelle"));
    ASSERT_TRUE(ansicht);
    QHeaderView* kopf = ansicht->horizontalHeader();
    for (int breite : {1010, 1300}) {
        tabelle.resize(breite, 600);
        tabelle.show();
        QCoreApplication::processEvents();
        EXPECT_GT(kopf->sectionSize(ObjektTabelleModell::objekt), ObjektTabelle::objektMindestBreite) << breite;
        EXPECT_EQ(kopf->length(), ansicht->viewport()->width()) << breite;
    }
    // Narrower than the columns' ideal widths but wide enough for their minimums: every column
    // stays in view; place, price and state keep what their texts need (not below their
    // minimums), the others give up width first, never below their titles.
    tabelle.resize(820, 600);
    QCoreApplication::processEvents();
    EXPECT_LE(kopf->length(), ansicht->viewport()->width());
    for (int s = 0; s < ObjektTabelleModell::spaltenAnzahl; ++s) {
        const bool schluessel =
            s == ObjektTabelleModell::ort || s == ObjektTabelleModell::preis || s == ObjektTabelleModell::stand;
        if (schluessel)
            EXPECT_GE(kopf->sectionSize(s),
                      std::max(ObjektTabelle::mindestBreite(s), static_cast<Tabelle*>(ansicht)->wunsch(s)))
                << s;
        else
            EXPECT_GE(kopf->sectionSize(s), static_cast<TabellenKopf*>(kopf)->titelBreite(s)) << s;
    }
    // There the price column's longest texts still stand uncut within the cell's margins.
    const int innen = kopf->sectionSize(ObjektTabelleModell::preis) - 2 * ObjektTabelle::zellenRand;
    for (const QString& text : {QStringLiteral("Preis auf Anfrage"), QStringLiteral("12.500 € / Monat")})
        EXPECT_EQ(QFontMetricsF(RivurSchrift::klein()).elidedText(text, Qt::ElideRight, innen), text);
    // Narrower than the minimums together (the window's smallest size): the columns give up
    // width down to their titles, so none is cut and the sorted "Geändert" stays in view.
    tabelle.resize(680, 600);
    QCoreApplication::processEvents();
    const int sicht = ansicht->viewport()->width();
    int minimum = 0;
    for (int s = 0; s < ObjektTabelleModell::spaltenAnzahl; ++s) minimum += ObjektTabelle::mindestBreite(s);
    ASSERT_LT(sicht, minimum);
    EXPECT_EQ(kopf->length(), sicht);
    EXPECT_EQ(ansicht->horizontalScrollBar()->maximum(), 0);
    auto* tabellenKopf = static_cast<TabellenKopf*>(kopf);
    for (int s = 0; s < ObjektTabelleModell::spaltenAnzahl; ++s)
        EXPECT_GE(kopf->sectionSize(s), tabellenKopf->titelBreite(s)) << s;
    EXPECT_LE(kopf->sectionViewportPosition(ObjektTabelleModell::geaendert) +
                  kopf->sectionSize(ObjektTabelleModell::geaendert),
              sicht);
    // Hiding a column gives its room back: the rest reach their minimums again.
    for (int s : {int(ObjektTabelleModell::art), int(ObjektTabelleModell::flaeche), int(ObjektTabelleModell::zimmer)})
        kopf->hideSection(s);
    QCoreApplication::processEvents();
    for (int s : {int(ObjektTabelleModell::ort), int(ObjektTabelleModell::preis), int(ObjektTabelleModell::geaendert)})
        EXPECT_GE(kopf->sectionSize(s), ObjektTabelle::mindestBreite(s)) << s;
    for (int s : {int(ObjektTabelleModell::art), int(ObjektTabelleModell::flaeche), int(ObjektTabelleModell::zimmer)})
        kopf->showSection(s);
    tabelle.resize(1010, 600);
    QCoreApplication::processEvents();
    EXPECT_LE(kopf->sectionViewportPosition(ObjektTabelleModell::geaendert) +
                  kopf->sectionSize(ObjektTabelleModell::geaendert),
              ansicht->viewport()->width());
    EXPECT_EQ(ansicht->rowHeight(0), ObjektTabelle::zeilenHoehe);
    EXPECT_TRUE(qobject_cast<QToolButton*>(tabelle.findChild<QWidget*>(QStringLiteral("neuesObjekt"))));
}

// The same rows in the same width give the same widths, whatever width the table had before
// over the same settings: the widths fitted to a narrow window are not kept as asked for.
TEST(ObjektTabelle, GleicheZeilenGleicheBreiten) {
    TestUhr uhr;
    DemoBestand bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = 7});
    DemoObjekte daten(bestand);
    ObjektListeModell quelle(daten);
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/tabelle-gleich.json"));
    TabellenBilder b;
    quelle.laden();
    QTRY_VERIFY_WITH_TIMEOUT(!quelle.zeilen().alle().isEmpty(), 5000);
    auto breiten = [&](int breite, std::function<void(ObjektTabelle&)> vorher) {
        ObjektTabelle tabelle(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
        tabelle.show();
        if (vorher) vorher(tabelle);
        tabelle.resize(breite, 600);
        QCoreApplication::processEvents();
        QHeaderView* kopf = tabelle.findChild<QTableView*>(QStringLiteral("tabelle"))->horizontalHeader();
        QList<int> ergebnis;
        for (int s = 0; s < ObjektTabelleModell::spaltenAnzahl; ++s) ergebnis.append(kopf->sectionSize(s));
        return ergebnis;
    };
    const QList<int> erst = breiten(1300, {});
    breiten(680, {});
    EXPECT_EQ(breiten(1300, {}), erst);
    // Also within one table: narrowed and widened again.
    EXPECT_EQ(breiten(1300,
                      [](ObjektTabelle& t) {
                          t.resize(700, 600);
                          QCoreApplication::processEvents();
                      }),
              erst);
    // At that width no listing's name, place or state is cut.
    ObjektTabelle tabelle(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    tabelle.resize(1300, 600);
    tabelle.show();
    QCoreApplication::processEvents();
    auto* ansicht = tabelle.findChild<QTableView*>(QStringLiteral("tabelle"));
    for (int r = 0; r < tabelle.modell().rowCount(); ++r)
        for (int s : {int(ObjektTabelleModell::ort), int(ObjektTabelleModell::art), int(ObjektTabelleModell::stand)}) {
            const QModelIndex i = tabelle.modell().index(r, s);
            EXPECT_LE(ansicht->itemDelegate()->sizeHint({}, i).width(), ansicht->columnWidth(s)) << r << " " << s;
        }
}

TEST(ObjektTabelle, OberflaecheAuswahlMenuUndSpalten) {
    TestUhr uhr;
    DemoBestand bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = 12});
    DemoObjekte daten(bestand);
    ObjektListeModell quelle(daten);
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/tabelle.json"));
    TabellenBilder b;
    auto tabelle = std::make_unique<ObjektTabelle>(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    tabelle->resize(1200, 700);
    tabelle->show();
    quelle.laden();
    QTRY_VERIFY_WITH_TIMEOUT(tabelle->modell().rowCount() > 3, 5000);
    auto* ansicht = tabelle->findChild<QTableView*>(QStringLiteral("tabelle"));
    ASSERT_TRUE(ansicht);
    const QList<QUuid> ids = tabelle->modell().ids();

    // A right click outside the selection acts on that row alone; "Preis ändern …" selects it.
    tabelle->setzeAuswahl({ids[0], ids[1]});
    EXPECT_EQ(tabelle->untertitel(), QStringLiteral("2 von %1 Objekte gewählt").arg(ids.size()));
    EXPECT_EQ(tabelle->menuIds(1), (QList<QUuid>{ids[0], ids[1]}));
    EXPECT_EQ(tabelle->menuIds(2), QList<QUuid>{ids[2]});
    QSignalSpy aktionen(tabelle.get(), &ObjektTabelle::aktionGewuenscht);
    std::unique_ptr<QMenu> menu(tabelle->kontextMenu(tabelle->menuIds(2), nullptr));
    QAction* preis = nullptr;
    QAction* loeschen = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == QStringLiteral("Preis ändern …")) preis = a;
        if (a->text() == QStringLiteral("Löschen …")) loeschen = a;
    }
    ASSERT_TRUE(preis);
    // Deleting is drawn as the destructive entry; nothing else is.
    ASSERT_TRUE(loeschen);
    for (QAction* a : menu->actions())
        EXPECT_EQ(a->property("rivurZerstoerend").toBool(), a == loeschen) << a->text().toStdString();
    preis->trigger();
    EXPECT_EQ(tabelle->auswahl(), QList<QUuid>{ids[2]});
    ASSERT_EQ(aktionen.count(), 1);
    EXPECT_EQ(aktionen.at(0).at(0).value<TabellenAktion>(), TabellenAktion::preis);

    // Delete key: with a selection the delete sheet is asked for, without nothing happens.
    ansicht->setFocus();
    QTest::keyClick(ansicht, Qt::Key_Delete);
    EXPECT_EQ(aktionen.count(), 2);
    tabelle->setzeAuswahl({});
    QTest::keyClick(ansicht, Qt::Key_Delete);
    EXPECT_EQ(aktionen.count(), 2);

    // A filter change keeps only the selected listings it still shows; the subtitle follows.
    tabelle->setzeAuswahl(ids.mid(0, 3));
    tabelle->findChild<AuswahlPille*>(QStringLiteral("filter"))->waehlen(int(ObjektFilter::online));
    QList<QUuid> online;
    for (const TabellenZeile& z : tabelle->modell().zeilen())
        if (ids.mid(0, 3).contains(z.id)) online.append(z.id);
    const QList<QUuid> bleibt = tabelle->auswahl();
    EXPECT_EQ(QSet<QUuid>(bleibt.begin(), bleibt.end()), QSet<QUuid>(online.begin(), online.end()));
    EXPECT_LT(bleibt.size(), 3);
    EXPECT_EQ(tabelle->untertitel(), tabellenUntertitel(tabelle->modell().rowCount(), int(online.size())));

    // Moved columns come back in a new table.
    ansicht->horizontalHeader()->moveSection(ObjektTabelleModell::ort, ObjektTabelleModell::geaendert);
    const int stelle = ansicht->horizontalHeader()->visualIndex(ObjektTabelleModell::ort);
    tabelle = std::make_unique<ObjektTabelle>(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    EXPECT_EQ(tabelle->findChild<QTableView*>(QStringLiteral("tabelle"))
                  ->horizontalHeader()
                  ->visualIndex(ObjektTabelleModell::ort),
              stelle);
}

TEST(ObjektTabelle, SpaltenAusblendenUeberdauertNeustart) {
    TestUhr uhr;
    DemoBestand bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = 3});
    DemoObjekte daten(bestand);
    ObjektListeModell quelle(daten);
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/spalten.json"));
    TabellenBilder b;
    auto kopf = [](ObjektTabelle& t) {
        return t.findChild<QTableView*>(QStringLiteral("tabelle"))->horizontalHeader();
    };
    auto eintrag = [](QMenu& m, const char* kennung) {
        return m.findChild<QAction*>(QStringLiteral("spalte-") + QLatin1String(kennung));
    };

    // A value stored before columns could be hidden (only a moved column) keeps every column visible.
    auto tabelle = std::make_unique<ObjektTabelle>(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    kopf(*tabelle)->moveSection(ObjektTabelleModell::art, ObjektTabelleModell::geaendert);
    tabelle = std::make_unique<ObjektTabelle>(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    for (int s = 0; s < ObjektTabelleModell::spaltenAnzahl; ++s) EXPECT_FALSE(kopf(*tabelle)->isSectionHidden(s)) << s;

    // The header menu offers every column; "Objekt" is checked and cannot be switched off.
    std::unique_ptr<QMenu> menu(tabelle->spaltenMenu(nullptr));
    EXPECT_EQ(menu->actions().size(), ObjektTabelleModell::spaltenAnzahl);
    QAction* objekt = eintrag(*menu, "objekt");
    ASSERT_TRUE(objekt);
    EXPECT_EQ(objekt->text(), QStringLiteral("Objekt"));
    EXPECT_TRUE(objekt->isChecked());
    EXPECT_FALSE(objekt->isEnabled());
    objekt->trigger();
    EXPECT_FALSE(kopf(*tabelle)->isSectionHidden(ObjektTabelleModell::objekt));

    QAction* ort = eintrag(*menu, "ort");
    QAction* zimmer = eintrag(*menu, "zimmer");
    ASSERT_TRUE(ort && zimmer);
    EXPECT_EQ(ort->text(), QStringLiteral("Ort"));
    ort->trigger();
    zimmer->trigger();
    EXPECT_TRUE(kopf(*tabelle)->isSectionHidden(ObjektTabelleModell::ort));
    const int stelle = kopf(*tabelle)->visualIndex(ObjektTabelleModell::art);

    // A new table over the same settings: still hidden, the order kept, and the menu shows it.
    menu.reset();
    tabelle = std::make_unique<ObjektTabelle>(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    EXPECT_TRUE(kopf(*tabelle)->isSectionHidden(ObjektTabelleModell::ort));
    EXPECT_TRUE(kopf(*tabelle)->isSectionHidden(ObjektTabelleModell::zimmer));
    EXPECT_FALSE(kopf(*tabelle)->isSectionHidden(ObjektTabelleModell::preis));
    EXPECT_EQ(kopf(*tabelle)->visualIndex(ObjektTabelleModell::art), stelle);
    menu.reset(tabelle->spaltenMenu(nullptr));
    EXPECT_FALSE(eintrag(*menu, "ort")->isChecked());
    EXPECT_TRUE(eintrag(*menu, "preis")->isChecked());

    // Shown again, and that too is remembered.
    eintrag(*menu, "ort")->trigger();
    menu.reset();
    tabelle = std::make_unique<ObjektTabelle>(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    EXPECT_FALSE(kopf(*tabelle)->isSectionHidden(ObjektTabelleModell::ort));
    EXPECT_TRUE(kopf(*tabelle)->isSectionHidden(ObjektTabelleModell::zimmer));
}

// Without rows: a spinner while loading; once loaded the house with "Noch keine Objekte" and
// its line under "Alle", only "Hier ist gerade nichts" under any other filter.
TEST(ObjektTabelle, OhneZeilenKreiselOderHinweis) {
    TestUhr uhr;
    DemoBestand bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = 2});
    DemoObjekte daten(bestand);
    ObjektListeModell quelle(daten);
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/tabelle-leer.json"));
    TabellenBilder b;
    ObjektTabelle tabelle(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    tabelle.resize(900, 600);
    tabelle.show();
    auto* kreisel = tabelle.findChild<QWidget*>(QStringLiteral("tabelleLaedt"));
    auto* titel = tabelle.findChild<QLabel*>(QStringLiteral("leerHinweis"));
    auto* zeile = tabelle.findChild<QLabel*>(QStringLiteral("leerText"));
    ASSERT_TRUE(kreisel && titel && zeile);

    quelle.setzeLadeStand(ObjektListeModell::Laden::laedt);
    EXPECT_TRUE(kreisel->isVisible());
    EXPECT_FALSE(titel->isVisible());

    quelle.setzeObjekte({});
    EXPECT_FALSE(kreisel->isVisible());
    EXPECT_TRUE(titel->isVisible());
    // The header stays above the empty state.
    auto* ansicht = tabelle.findChild<QTableView*>(QStringLiteral("tabelle"));
    ASSERT_TRUE(ansicht);
    EXPECT_TRUE(ansicht->isVisible());
    EXPECT_TRUE(ansicht->horizontalHeader()->isVisible());
    EXPECT_GE(titel->mapTo(ansicht, QPoint(0, 0)).y(), ansicht->horizontalHeader()->height());
    EXPECT_EQ(titel->text(), QStringLiteral("Noch keine Objekte"));
    EXPECT_TRUE(zeile->isVisible());
    EXPECT_EQ(zeile->text(), QStringLiteral("Leg dein erstes über das Plus an."));

    tabelle.findChild<AuswahlPille*>(QStringLiteral("filter"))->waehlen(int(ObjektFilter::archiv));
    EXPECT_EQ(titel->text(), QStringLiteral("Hier ist gerade nichts"));
    EXPECT_FALSE(zeile->isVisible());
}

// A selected row in the selection colour, its text in the colour that reads on it, in both
// appearances (the cells once kept their quiet colour on a solid gold band).
TEST(ObjektTabelle, AuswahlBleibtLesbar) {
    TestUhr uhr;
    DemoBestand bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = 3});
    DemoObjekte daten(bestand);
    ObjektListeModell quelle(daten);
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/tabelle-auswahl.json"));
    TabellenBilder b;
    AuswahlBild bild(testOrdner());
    ObjektTabelle tabelle(quelle, Katalog::standard(), einstellungen, b.bilder, b.lader, uhr);
    tabelle.resize(1200, 500);
    tabelle.show();
    quelle.laden();
    QTRY_VERIFY_WITH_TIMEOUT(tabelle.modell().rowCount() > 0, 5000);
    auto* ansicht = tabelle.findChild<QTableView*>(QStringLiteral("tabelle"));
    ASSERT_TRUE(ansicht);
    for (bool dunkel : {false, true})
        EXPECT_GE(bild.kontrastAufAuswahl(
                      *ansicht, 0,
                      {ObjektTabelleModell::ort, ObjektTabelleModell::preis, ObjektTabelleModell::geaendert}, dunkel),
                  4.5)
            << dunkel;
}
