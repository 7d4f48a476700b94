/*
 * Checks the contact table from its row model up to the widget and the area that hosts it. A data
 * double serves a list set by the test and records what bulk actions receive; a fixture loads that
 * list into the shared contacts model, on which the table model sorts, filters, selects and words
 * its messages. The later tests show real widgets over the same fixture and compare widget state
 * with model state. Time comes from a settable test clock, and dialogs are answered in advance
 * through a static default, which the tests that use it reset before and after.
 */
#include "support/Test.h"
#include "support/Kontrast.h"
#include "support/TestUhr.h"

#include "bereiche/kontakte/KontaktTabelle.h"
#include "bereiche/kontakte/KontaktTabelleModell.h"
#include "design/Tabelle.h"
#include "kern/Einstellungen.h"
#include "kern/RivurFehler.h"
#include "modell/Dialoge.h"
#include "zustand/Navigation.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The one "now" of these tests: contacts are stamped with it and the test clock starts at it, so
// due dates can be given as offsets.
const QDateTime jetzt(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// Each call makes a fresh random id, so contacts of the same name stay distinct, and copies put
// into a list can still be found by the id of the original.
Kontakt kontakt(const QString& name, const QString& art = QStringLiteral("a")) {
    Kontakt k;
    k.id = QUuid::createUuid();
    k.name = name;
    k.art = art;
    k.geaendert = jetzt;
    k.erstellt = jetzt;
    return k;
}

// The contacts it is given, counting its reads; bulk actions answer a fixed count or fail.
class Feste final : public KontakteDaten, public KontakteMehrfachDaten {
public:
    // What the next read returns; a test may change it between two loads.
    QList<Kontakt> liste;
    // Goes up before a load error is thrown, so failed reads count too.
    int gelesen = 0;
    MehrfachErgebnis ergebnis;
    // Makes artSetzen and loeschen fail; reads have their own ladeFehler, so one side can fail
    // while the other works.
    std::optional<RivurFehler> fehler;
    std::optional<RivurFehler> ladeFehler;
    // The ids of the latest artSetzen or loeschen, replaced on each call and noted before a
    // possible failure.
    QList<QUuid> ids;
    QString art;

    QCoro::Task<QList<Kontakt>> kontakte(Abbruch) override {
        ++gelesen;
        if (ladeFehler) throw *ladeFehler;
        co_return QList<Kontakt>(liste);
    }
    // The calls for single contacts and links finish at once with empty values and record nothing.
    QCoro::Task<Kontakt> kontaktAnlegen(KontaktEingabe, Abbruch) override { co_return Kontakt{}; }
    QCoro::Task<Kontakt> kontaktAendern(QUuid, KontaktEingabe, Abbruch) override { co_return Kontakt{}; }
    QCoro::Task<QList<QUuid>> verknuepfteObjekte(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<void> verknuepfen(QUuid, QUuid, Abbruch) override { co_return; }
    QCoro::Task<void> verknuepfungLoesen(QUuid, QUuid, Abbruch) override { co_return; }
    QCoro::Task<QList<Termin>> termineZumKontakt(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<void> kontaktLoeschen(QUuid, Abbruch) override { co_return; }
    QCoro::Task<MehrfachErgebnis> artSetzen(QList<QUuid> i, QString a, Abbruch) override {
        ids = i;
        art = a;
        if (fehler) throw *fehler;
        co_return ergebnis;
    }
    // Unlike the other two bulk calls, this one notes no ids and does not look at fehler.
    QCoro::Task<MehrfachErgebnis> schlagworteAendern(QList<Kontakt>, QStringList, QStringList, Abbruch) override {
        co_return ergebnis;
    }
    QCoro::Task<MehrfachErgebnis> loeschen(QList<QUuid> i, Abbruch) override {
        ids = i;
        if (fehler) throw *fehler;
        co_return ergebnis;
    }
};

// The labels run against the ids, "a" being "Zeta" and "z" being "Alpha", so sorting by id instead
// of by label would show up as the reverse order.
const QList<KatalogEintrag> arten{{QStringLiteral("a"), QStringLiteral("Zeta")},
                                  {QStringLiteral("z"), QStringLiteral("Alpha")}};

// The member order matters: the table model holds on to the members above it, so it is declared
// last and destroyed first.
struct Aufbau {
    TestUhr uhr{jetzt};
    Feste daten;
    Navigation navigation;
    KontakteModell kontakte;
    std::unique_ptr<KontaktTabelleModell> modell;

    explicit Aufbau(QList<Kontakt> liste = {}) {
        daten.liste = std::move(liste);
        // Built in the body, once everything it refers to exists. The double is passed twice, as
        // the source of contacts and as the target of bulk actions.
        modell = std::make_unique<KontaktTabelleModell>(kontakte, daten, daten, navigation, arten, uhr);
    }
    void laden() {
        // The task is kept in a variable until loading has finished.
        auto lauf = kontakte.ladenAusfuehren(daten);
        QTRY_VERIFY(kontakte.laden().istFertig());
    }
    // Turns places in the double's current list into ids, in the order given. After an entry is
    // removed, the same place means another contact, so an id needed later has to be fetched
    // before.
    QList<QUuid> ids(std::initializer_list<int> plaetze) const {
        QList<QUuid> l;
        for (int i : plaetze) l.append(daten.liste[i].id);
        return l;
    }
};

// The names in the order the rows now stand, read from the entries and not from the cell text.
QStringList namen(const KontaktTabellenZeilen& z) {
    QStringList n;
    for (int i = 0; i < z.anzahl(); ++i) n.append(z.eintrag(i).name);
    return n;
}

// The display text of one column from top to bottom, as a view would get it.
QStringList spalte(const KontaktTabellenZeilen& z, int s) {
    QStringList n;
    for (int i = 0; i < z.anzahl(); ++i) n.append(z.index(i, s).data().toString());
    return n;
}

}  // namespace

TEST(KontaktTabelle, SortiertLeereZuletztInBeidenRichtungen) {
    // "Anna 10" against "anna 2" covers two rules at once: case does not count, and digits compare
    // as numbers, so 2 comes before 10.
    Kontakt zehn = kontakt(QStringLiteral("Anna 10"), QStringLiteral("a"));
    Kontakt zwei = kontakt(QStringLiteral("anna 2"), QStringLiteral("z"));
    // Leading spaces are ignored for the order but kept in the name; a name of nothing but spaces
    // counts as empty and goes last.
    Kontakt bernd = kontakt(QStringLiteral("   Bernd"), QStringLiteral("a"));
    Kontakt leer = kontakt(QStringLiteral("   "), QStringLiteral("z"));
    Kontakt clara = kontakt(QStringLiteral("clara"), QStringLiteral("a"));
    zehn.wiedervorlage = jetzt.addDays(3);
    clara.wiedervorlage = jetzt.addDays(-1);
    bernd.schlagworte = {QStringLiteral("Garten"), QStringLiteral("Kempten")};
    zwei.schlagworte = {QStringLiteral("Altbau")};
    Aufbau a({zehn, zwei, bernd, leer, clara});
    a.laden();
    auto& z = a.modell->zeilen();

    struct Fall {
        KontaktTabellenZeilen::Spalte spalte;
        Qt::SortOrder order;
        QStringList namen;
    };
    // The cases build on each other and must keep this order. After the sort by kind the rows are
    // anna 2, blank, clara, Bernd, Anna 10; sorting by follow-up puts clara (a day ago) and Anna
    // 10 (in three days) first, and the three without a date follow as they stood: anna 2, blank,
    // Bernd. Turning the direction swaps only the two dated rows.
    const QList<Fall> faelle{
        {KontaktTabellenZeilen::name, Qt::AscendingOrder, {"anna 2", "Anna 10", "   Bernd", "clara", "   "}},
        {KontaktTabellenZeilen::name, Qt::DescendingOrder, {"clara", "   Bernd", "Anna 10", "anna 2", "   "}},
        // By the kind's label: "Alpha" (z) before "Zeta" (a); ties keep the previous order.
        {KontaktTabellenZeilen::art, Qt::AscendingOrder, {"anna 2", "   ", "clara", "   Bernd", "Anna 10"}},
        {KontaktTabellenZeilen::wiedervorlage, Qt::AscendingOrder, {"clara", "Anna 10", "anna 2", "   ", "   Bernd"}},
        {KontaktTabellenZeilen::wiedervorlage, Qt::DescendingOrder, {"Anna 10", "clara", "anna 2", "   ", "   Bernd"}},
        {KontaktTabellenZeilen::schlagworte, Qt::DescendingOrder, {"   Bernd", "anna 2", "Anna 10", "clara", "   "}},
    };
    EXPECT_EQ(namen(z), faelle[0].namen) << "starts by name ascending";
    for (const Fall& f : faelle) {
        z.sort(f.spalte, f.order);
        EXPECT_EQ(namen(z), f.namen) << f.spalte << " " << f.order;
    }
    // The last case left the rows sorted by tags, descending: a contact without tags stands at the
    // end and shows a dash, and several tags are joined by a comma.
    EXPECT_EQ(spalte(z, KontaktTabellenZeilen::schlagworte).last(), QStringLiteral("–"));
    EXPECT_EQ(spalte(z, KontaktTabellenZeilen::schlagworte).first(), QStringLiteral("Garten, Kempten"));
}

// The prepared keys order rows exactly as chaining the LeereZuletzt comparators does.
// Names from outside show in the table's cells and tips without what reorders or hides text;
// an ordinary name as it stands.
TEST(KontaktTabelle, NamenOhneUmkehrzeichen) {
    // U+202E makes the text after it run right to left, so "regreb" would read as "berger" on
    // screen. Only the control characters are dropped; the letters stay in their stored order,
    // which gives "Anna regreb".
    Aufbau a({kontakt(QStringLiteral("Anna \u202Eregreb\u202C"), QStringLiteral("a")),
              kontakt(QStringLiteral("Bernd\u2066 \u200FMeier\u2069"), QStringLiteral("a")),
              kontakt(QStringLiteral("Clara Öztürk"), QStringLiteral("a"))});
    a.laden();
    auto& z = a.modell->zeilen();
    ASSERT_EQ(z.anzahl(), 3);
    QStringList gezeigt;
    for (int i = 0; i < z.anzahl(); ++i) {
        const QModelIndex zelle = z.index(i, KontaktTabellenZeilen::name);
        EXPECT_EQ(zelle.data(Qt::ToolTipRole), zelle.data(Qt::DisplayRole));
        gezeigt << zelle.data().toString();
    }
    // Sorted here so that the comparison does not depend on the table's own order.
    gezeigt.sort();
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Anna regreb"), QStringLiteral("Bernd Meier"),
                                    QStringLiteral("Clara Öztürk")}));
}

TEST(KontaktTabelle, SortierungWieDieVergleicher) {
    QList<Kontakt> liste;
    // Pairs that differ only in case, umlaut, leading spaces or number, plus two blank ones.
    // Eleven names over 60 contacts repeat, so later sort keys have ties to break.
    const QStringList namen{"Zoe", "  zoe", "", "Ärger 3", "arger 12", "Arger 3", "Öl", "ol", "b2", "B10", " "};
    for (int i = 0; i < 60; ++i) {
        Kontakt k = kontakt(namen[i % namen.size()], i % 3 ? QStringLiteral("a") : QStringLiteral("z"));
        // Every fourth contact has no date, and the others share five times an hour apart, which
        // gives both empty values and many ties.
        if (i % 4) k.wiedervorlage = jetzt.addSecs(3600 * (i % 5));
        if (i % 5 == 0) k.email = QStringLiteral("p%1@beispiel.de").arg(i % 7);
        k.geaendert = jetzt.addSecs(-60 * (i % 6));
        liste.append(k);
    }
    Aufbau a(liste);
    a.laden();
    auto& z = a.modell->zeilen();
    // The sorts run one after the other on the same rows, so each new column goes in front of an
    // order that the earlier ones have left.
    for (auto [s, o] : {std::pair{KontaktTabellenZeilen::email, Qt::DescendingOrder},
                        {KontaktTabellenZeilen::wiedervorlage, Qt::AscendingOrder},
                        {KontaktTabellenZeilen::name, Qt::DescendingOrder},
                        {KontaktTabellenZeilen::geaendert, Qt::AscendingOrder}}) {
        z.sort(s, o);
        QList<KontaktTabellenZeile> erwartet;
        // Starts from the loaded order each time and applies the whole chain at once. This must
        // come to the same result as the table's step by step sorting.
        for (const Kontakt& k : liste) erwartet.append(KontaktTabellenZeile::aus(k, arten));
        std::stable_sort(erwartet.begin(), erwartet.end(), [&](const auto& x, const auto& y) {
            // The first comparator that sees a difference decides. If none does, neither row is
            // less and the stable sort leaves the two in loaded order.
            for (const auto& v : z.sortierung())
                if (const auto c = v.vergleichen(x, y); c != 0) return c < 0;
            return false;
        });
        QList<QUuid> ids;
        for (const auto& e : erwartet) ids.append(e.id);
        // Compares ids, because the names repeat and would hide two swapped rows.
        EXPECT_EQ(z.ids(), ids) << s;
    }
}

TEST(KontaktTabelle, UntertitelUndLoeschTitel) {
    QList<Kontakt> zwoelf;
    for (int i = 0; i < 12; ++i) zwoelf.append(kontakt(QStringLiteral("K %1").arg(i)));
    Aufbau a(zwoelf);
    a.laden();
    auto& m = *a.modell;
    EXPECT_EQ(m.untertitel(), QStringLiteral("12 Kontakte"));
    // One chosen contact leaves the plain count in place, though the delete title already speaks
    // of it.
    m.setzeAuswahl(a.ids({0}));
    EXPECT_EQ(m.untertitel(), QStringLiteral("12 Kontakte"));
    EXPECT_EQ(m.loeschenTitel(), QStringLiteral("1 Kontakt löschen?"));
    m.setzeAuswahl(a.ids({0, 4, 7}));
    EXPECT_EQ(m.untertitel(), QStringLiteral("3 von 12 Kontakte gewählt"));
    EXPECT_EQ(m.loeschenTitel(), QStringLiteral("3 Kontakte löschen?"));
    // Only "K 11" matches, so the three chosen contacts (K 0, K 4, K 7) fall out of the selection
    // and the subtitle goes back to a count, now in the singular.
    m.setzeSuche(QStringLiteral("K 11"));
    EXPECT_EQ(m.untertitel(), QStringLiteral("1 Kontakt"));
}

TEST(KontaktTabelle, KontextMenueJeNachKontakt) {
    Kontakt nackt = kontakt(QStringLiteral("Ohne alles"));
    // An address of spaces counts as none, so the menu for this contact has no mail entry.
    nackt.email = QStringLiteral("   ");
    Kontakt voll = kontakt(QStringLiteral("Mit allem"));
    voll.email = QStringLiteral(" voll@beispiel.de ");
    voll.telefon = QStringLiteral("  0831 123  ");
    Kontakt schief = kontakt(QStringLiteral("Schief"));
    // In a mailto: link a "?" begins the header fields, so this address would add a cc. No mail
    // entry is offered for it.
    schief.email = QStringLiteral("a@b.de?cc=c@d.de");
    Aufbau a({nackt, voll, schief});
    a.laden();
    using A = KontaktMenuEintrag::Art;
    // Reduces the menu to the kinds of its entries, in order; inside this test the name hides the
    // catalogue of the same name.
    auto arten = [&](const QList<QUuid>& ids) {
        QList<A> l;
        for (const auto& e : a.modell->menu(ids)) l.append(e.art);
        return l;
    };
    EXPECT_EQ(arten({}), QList<A>{A::neu});
    EXPECT_EQ(arten(a.ids({0})), (QList<A>{A::oeffnen, A::trenner, A::kontaktart, A::loeschen}));
    EXPECT_EQ(arten(a.ids({1})), (QList<A>{A::oeffnen, A::email, A::telefon, A::trenner, A::kontaktart, A::loeschen}));
    EXPECT_EQ(arten(a.ids({2})), (QList<A>{A::oeffnen, A::trenner, A::kontaktart, A::loeschen}));
    // An id the model does not know gets the same entries as a selection of several: nothing that
    // needs the contact itself.
    EXPECT_EQ(arten({QUuid::createUuid()}), (QList<A>{A::kontaktart, A::loeschen}));
    EXPECT_EQ(arten(a.ids({0, 1})), (QList<A>{A::kontaktart, A::loeschen}));
    // Spaces around the address and the number are cut off before use.
    EXPECT_EQ(a.modell->mailAdresse(a.ids({1}).first()), QUrl(QStringLiteral("mailto:voll@beispiel.de")));
    EXPECT_EQ(a.modell->telefon(a.ids({1}).first()), QStringLiteral("0831 123"));
}

TEST(KontaktTabelle, ArtFuerMehrereMitTeilfehler) {
    Aufbau a({kontakt("A"), kontakt("B"), kontakt("C"), kontakt("D")});
    a.laden();
    auto& m = *a.modell;
    // Loading has already read once, so the reads below are counted from here.
    const int vorher = a.daten.gelesen;
    // Two done and one not, the numbers that return in the message.
    a.daten.ergebnis = {2, 1};
    // In the model's order, whatever order they were chosen in; an unknown id is skipped.
    m.artSetzen({a.ids({2}).first(), QUuid::createUuid(), a.ids({0}).first(), a.ids({1}).first()}, "z");
    QTRY_VERIFY(m.rueckmeldung().has_value());
    EXPECT_EQ(a.daten.ids, a.ids({0, 1, 2}));
    EXPECT_EQ(a.daten.art, QStringLiteral("z"));
    EXPECT_EQ(*m.rueckmeldung(), QStringLiteral("2 erledigt, 1 nicht. Bitte noch einmal versuchen."));
    // A partial success has changed something, so the contacts are read again, and exactly once.
    EXPECT_EQ(a.daten.gelesen, vorher + 1);

    m.rueckmeldungSchliessen();
    a.daten.ergebnis = {3, 0};
    m.artSetzen(a.ids({0, 1, 2}), "a");
    // Full success leaves no message to wait for, so the second reload serves as the sign that the
    // action is through.
    QTRY_COMPARE(a.daten.gelesen, vorher + 2);
    EXPECT_FALSE(m.rueckmeldung().has_value());

    // Failing as a whole: the sentence, no reload, the selection stays.
    m.setzeAuswahl(a.ids({3}));
    a.daten.fehler = RivurFehler::keinNetz();
    m.loeschen();
    QTRY_VERIFY(m.rueckmeldung().has_value());
    EXPECT_EQ(*m.rueckmeldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(a.daten.gelesen, vorher + 2);
    EXPECT_EQ(m.auswahl(), a.ids({3}));
}

TEST(KontaktTabelle, AuswahlNurBeiSucheFilterUndAktionBeschnitten) {
    Kontakt x = kontakt("Anna Berg"), y = kontakt("Bernd Tal", "z"), z = kontakt("Clara Berg", "z");
    Aufbau a({x, y, z});
    a.laden();
    auto& m = *a.modell;
    // Taken before the search, to compare with the same label while the search is active. Only
    // Anna has kind "a", hence "Zeta (1)".
    const QString zeta = m.artEintrag(arten[0]);
    m.setzeAuswahl(a.ids({0, 1, 2}));
    // Matches "Anna Berg" and "Clara Berg" whatever the case; Bernd leaves the list and with it
    // the selection.
    m.setzeSuche(QStringLiteral("berg"));
    EXPECT_EQ(m.auswahl(), a.ids({0, 2}));
    EXPECT_EQ(m.artEintrag(arten[0]), zeta) << "the counts ignore the search";
    EXPECT_EQ(zeta, QStringLiteral("Zeta (1)"));
    // Clearing the search brings Bernd's row back but does not select him again.
    m.setzeSuche({});
    EXPECT_EQ(m.auswahl(), a.ids({0, 2}));
    // Of the two still chosen only Clara is of kind "z", so the filter drops Anna.
    m.setzeArt(QStringLiteral("z"));
    EXPECT_EQ(m.auswahl(), a.ids({2}));
    m.setzeArt(std::nullopt);

    // A reload without the contact keeps its id selected until the next bulk action.
    m.setzeAuswahl(a.ids({0, 1}));
    // Fetched before the removal, because place 1 belongs to Clara afterwards.
    const QUuid weg = a.ids({1}).first();
    a.daten.liste.removeAt(1);
    m.neuLaden();
    QTRY_COMPARE(m.zeilen().anzahl(), 2);
    EXPECT_EQ(m.auswahl(), (QList<QUuid>{a.ids({0}).first(), weg}));
    // The vanished contact still counts among the chosen, so two of two are reported although only
    // one chosen row is in the table.
    EXPECT_EQ(m.untertitel(), QStringLiteral("2 von 2 Kontakte gewählt"));
    a.daten.ergebnis = {1, 0};
    m.loeschen();
    // The bulk action leaves the vanished id out: only Anna's is sent, and the selection shrinks
    // to one. The double removes nothing, so Anna is still there after the delete.
    QTRY_COMPARE(m.auswahl().size(), 1);
    EXPECT_EQ(a.daten.ids, a.ids({0}));
}

TEST(KontaktTabelle, LeereZustaende) {
    Aufbau a;
    using I = KontaktTabelleModell::Inhalt;
    // Before the first load the table counts as loading, not as empty, although it has no rows in
    // either case.
    EXPECT_EQ(a.modell->inhalt(), I::laedt);
    EXPECT_EQ(a.modell->untertitel(), QString());  // no count before one is known
    a.laden();
    EXPECT_EQ(a.modell->inhalt(), I::keine);
    EXPECT_EQ(a.modell->untertitel(), QStringLiteral("0 Kontakte"));
    Aufbau kaputt;
    kaputt.daten.ladeFehler = RivurFehler::keinNetz();
    {
        auto lauf = kaputt.kontakte.ladenAusfuehren(kaputt.daten);
        // The error state is reached through a real load, because the table model takes its
        // content state from the contacts model.
        QTRY_VERIFY(kaputt.kontakte.laden().istFehler());
    }
    EXPECT_EQ(kaputt.modell->inhalt(), I::fehler);
    EXPECT_EQ(kaputt.modell->untertitel(), QString());
    Aufbau b({kontakt("Anna")});
    b.laden();
    EXPECT_EQ(b.modell->inhalt(), I::tabelle);
    // Contacts exist but none fits the search, which is told apart from having none at all.
    b.modell->setzeSuche(QStringLiteral("xyz"));
    EXPECT_EQ(b.modell->inhalt(), I::passtNicht);
}

TEST(KontaktTabelle, WiedervorlageFaelligAbJetzt) {
    Kontakt frueher = kontakt("Früher"), spaeter = kontakt("Später"), gestern = kontakt("Gestern"),
            genau = kontakt("Genau");
    frueher.wiedervorlage = jetzt.addSecs(-60);
    spaeter.wiedervorlage = jetzt.addSecs(3600);
    gestern.wiedervorlage = jetzt.addDays(-1);
    // Exactly now already counts as due.
    genau.wiedervorlage = jetzt;
    Aufbau a({frueher, spaeter, gestern, genau});
    a.laden();
    auto& z = a.modell->zeilen();
    QMap<QString, bool> faellig;
    for (int i = 0; i < z.anzahl(); ++i)
        faellig[z.eintrag(i).name] =
            z.index(i, KontaktTabellenZeilen::wiedervorlage).data(KontaktTabellenZeilen::FaelligRolle).toBool();
    EXPECT_EQ(faellig, (QMap<QString, bool>{{"Früher", true}, {"Später", false}, {"Gestern", true}, {"Genau", true}}));
    // The clock moves from 9:00 to 11:00, past the 10:00 of "Später"; jetztErneuern then makes the
    // rows take up the new time.
    a.uhr.setzen(jetzt.addSecs(7200));
    z.jetztErneuern();
    EXPECT_TRUE(z.index(z.zeileVon(spaeter.id), KontaktTabellenZeilen::wiedervorlage)
                    .data(KontaktTabellenZeilen::FaelligRolle)
                    .toBool());
}

namespace {

// Settings in a temporary folder and the table widgets over them. The folder is declared first,
// because the settings file lies in it, and so it is removed last.
struct Oberflaeche {
    QTemporaryDir ordner;
    // Held by pointer so that a test can replace it with a new object reading the same file, as
    // after a restart.
    std::unique_ptr<Einstellungen> einstellungen =
        std::make_unique<Einstellungen>(ordner.filePath(QStringLiteral("einstellungen.ini")));
    // Links land here instead of being opened, so a test can see which ones were asked for.
    QList<QUrl> geoeffnet;

    // The callback captures this object, and the table refers to the model and the clock, so the
    // returned table has to be destroyed before all three. The tests declare it last for that
    // reason.
    std::unique_ptr<KontaktTabelle> tabelle(KontaktTabelleModell& m, Uhr& uhr) {
        auto t =
            std::make_unique<KontaktTabelle>(m, *einstellungen, uhr, [this](const QUrl& u) { geoeffnet.append(u); });
        t->resize(1100, 600);
        t->show();
        return t;
    }
};

QAction* eintrag(QMenu* menu, const QString& name) {
    // findChildren goes down the whole tree, so entries of submenus are found as well. With no
    // match the result is nullptr, which one test uses to show that an entry is absent.
    for (QAction* a : menu->findChildren<QAction*>())
        if (a->objectName() == name) return a;
    return nullptr;
}

}  // namespace

TEST(KontaktTabelleOberflaeche, SpaltenBleibenSortierungNicht) {
    Oberflaeche o;
    Aufbau a({kontakt("B"), kontakt("A")});
    a.laden();
    {
        auto t = o.tabelle(*a.modell, a.uhr);
        // Made without a parent, so the test owns the menu and has to delete it.
        std::unique_ptr<QMenu> menu(t->spaltenMenu(nullptr));
        EXPECT_EQ(eintrag(menu.get(), "spalte-name"), nullptr) << "Name cannot be hidden";
        QAction* telefon = eintrag(menu.get(), "spalte-telefon");
        ASSERT_NE(telefon, nullptr);
        telefon->toggle();
        auto* kopf = t->findChild<QTableView*>("tabelle")->horizontalHeader();
        EXPECT_TRUE(kopf->isSectionHidden(KontaktTabellenZeilen::telefon));
        // moveSection takes visual places, not column numbers, so the column's present place is
        // looked up first.
        kopf->moveSection(kopf->visualIndex(KontaktTabellenZeilen::geaendert), 1);
        // Emitting the header's signal stands in for a click on the column title.
        kopf->sectionClicked(KontaktTabellenZeilen::wiedervorlage);
        EXPECT_EQ(a.modell->zeilen().ersteSpalte(), KontaktTabellenZeilen::wiedervorlage);
    }
    // Written out and read back from the same file by a new object, so what the second table shows
    // comes from disk and not from memory.
    o.einstellungen->sichern();
    o.einstellungen = std::make_unique<Einstellungen>(o.ordner.filePath(QStringLiteral("einstellungen.ini")));
    // A new model too, since the sort order lives there. Columns hidden or moved return from the
    // settings, while sorting starts again at the name.
    Aufbau b({kontakt("B"), kontakt("A")});
    b.laden();
    auto t = o.tabelle(*b.modell, b.uhr);
    auto* kopf = t->findChild<QTableView*>("tabelle")->horizontalHeader();
    EXPECT_TRUE(kopf->isSectionHidden(KontaktTabellenZeilen::telefon));
    EXPECT_FALSE(kopf->isSectionHidden(KontaktTabellenZeilen::name));
    EXPECT_EQ(kopf->visualIndex(KontaktTabellenZeilen::geaendert), 1);
    EXPECT_EQ(kopf->sortIndicatorSection(), int(KontaktTabellenZeilen::name));
    EXPECT_EQ(kopf->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(namen(b.modell->zeilen()), (QStringList{"A", "B"}));

    // A value that is no header state is ignored.
    o.einstellungen->setzenDaten(KontaktTabelle::spaltenSchluessel, QByteArray("kein Zustand"));
    auto neu = o.tabelle(*b.modell, b.uhr);
    auto* neuKopf = neu->findChild<QTableView*>("tabelle")->horizontalHeader();
    // With the unreadable value ignored, the columns are back to their default, where all are
    // shown.
    for (int s = 0; s < KontaktTabellenZeilen::spaltenAnzahl; ++s) EXPECT_FALSE(neuKopf->isSectionHidden(s)) << s;
}

TEST(KontaktTabelleOberflaeche, MenueTastenUndFragen) {
    // The preset answers and the last question are static and would carry over from another test.
    Dialoge::Vorgabe::zuruecksetzen();
    Oberflaeche o;
    Kontakt a1 = kontakt("Anna"), b1 = kontakt("Bernd"), c1 = kontakt("Clara");
    b1.telefon = QStringLiteral("  0831 55 ");
    b1.email = QStringLiteral("bernd@beispiel.de");
    Aufbau a({a1, b1, c1});
    a.laden();
    auto t = o.tabelle(*a.modell, a.uhr);
    auto* tabelle = t->findChild<QTableView*>("tabelle");
    a.modell->setzeAuswahl({a1.id, c1.id});
    // A selection set in the model reaches the view.
    EXPECT_EQ(tabelle->selectionModel()->selectedRows().size(), 2);

    // The context menu at a row outside the selection acts on that row alone.
    const QList<QUuid> ids = a.modell->menuIds(b1.id);
    EXPECT_EQ(ids, QList<QUuid>{b1.id});
    // Clara belongs to the selection, so a menu opened on her row acts on all chosen contacts.
    EXPECT_EQ(a.modell->menuIds(c1.id), (QList<QUuid>{a1.id, c1.id}));
    std::unique_ptr<QMenu> menu(t->kontextMenu(ids, nullptr));
    eintrag(menu.get(), "menu-telefon")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0831 55"));
    eintrag(menu.get(), "menu-email")->trigger();
    EXPECT_EQ(o.geoeffnet, QList<QUrl>{QUrl(QStringLiteral("mailto:bernd@beispiel.de"))});
    // Has to be set before the entry is triggered, because the question is asked and answered
    // within that call.
    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    eintrag(menu.get(), "menu-loeschen")->trigger();
    ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage().has_value());
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("1 Kontakt löschen?"));
    // The delete entry first makes the menu's contact the selection, in place of Anna and Clara,
    // so the question counts one.
    EXPECT_EQ(a.modell->auswahl(), QList<QUuid>{b1.id});
    EXPECT_EQ(tabelle->selectionModel()->selectedRows().size(), 1);
    // "Neuer Kontakt …" waits for the contact form.
    std::unique_ptr<QMenu> leer(t->kontextMenu({}, nullptr));
    EXPECT_TRUE(leer->isEmpty());
    t->neuAnbieten(true);
    std::unique_ptr<QMenu> neu(t->kontextMenu({}, nullptr));
    EXPECT_NE(eintrag(neu.get(), "menu-neu"), nullptr);

    // The kind for three contacts from the menu, then the delete key and its confirmation.
    a.daten.ergebnis = {3, 0};
    // Given as Clara, Anna, Bernd, the ids arrive as Anna, Bernd, Clara: bulk actions follow the
    // model's order.
    std::unique_ptr<QMenu> drei(t->kontextMenu({c1.id, a1.id, b1.id}, nullptr));
    eintrag(drei.get(), "setze-z")->trigger();
    QTRY_COMPARE(a.daten.ids.size(), 3);
    EXPECT_EQ(a.daten.ids, (QList<QUuid>{a1.id, b1.id, c1.id}));

    tabelle->setFocus();
    a.modell->setzeAuswahl({c1.id, a1.id});
    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    // Emptied so that the two ids awaited below can only come from this delete.
    a.daten.ids.clear();
    QTest::keyClick(tabelle, Qt::Key_Delete);
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("2 Kontakte löschen?"));
    QTRY_COMPARE(a.daten.ids.size(), 2);

    // Return opens the first selected contact.
    a.modell->setzeAuswahl({c1.id, a1.id});
    // Clara was named first in the selection and is opened, although Anna stands above her in the
    // table.
    QTest::keyClick(tabelle, Qt::Key_Return);
    EXPECT_EQ(a.navigation.kontaktPfad(), QList<QUuid>{c1.id});
    Dialoge::Vorgabe::zuruecksetzen();
}

TEST(KontaktTabelleOberflaeche, TeilfehlerZeigtMeldung) {
    Dialoge::Vorgabe::zuruecksetzen();
    Oberflaeche o;
    Aufbau a({kontakt("A"), kontakt("B"), kontakt("C")});
    a.laden();
    auto t = o.tabelle(*a.modell, a.uhr);
    a.daten.ergebnis = {2, 1};
    // Answers the alert in advance, so that no dialog waits for a user.
    Dialoge::Vorgabe::antwort(QStringLiteral("ok"));
    a.modell->artSetzen(a.ids({0, 1, 2}), QStringLiteral("z"));
    // The message comes only once the bulk action has finished, so the alert is waited for.
    QTRY_VERIFY(Dialoge::Vorgabe::letzteFrage().has_value());
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("Kontakte"));
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->text,
              QStringLiteral("2 erledigt, 1 nicht. Bitte noch einmal versuchen."));
    EXPECT_FALSE(a.modell->rueckmeldung().has_value()) << "closing the alert clears the message";
    Dialoge::Vorgabe::zuruecksetzen();
}

#include "bereiche/kontakte/KontaktListeModell.h"
#include "bereiche/kontakte/KontakteBereich.h"

// In table mode the area shows the table; a chosen contact is pushed over it and "Zurück"
// leads back; switching to the table again starts it afresh.
TEST(KontaktTabelleOberflaeche, BereichZeigtTabelleUndDetailDarueber) {
    Oberflaeche o;
    Kontakt anna = kontakt("Anna");
    Aufbau a({anna, kontakt("Bernd")});
    a.laden();
    // List and table get the same contacts and the same navigation, so a contact chosen in one
    // place is known to the other.
    KontaktListeModell liste(a.kontakte, a.daten, a.daten, a.navigation, arten, a.uhr);
    KontakteBereich bereich(liste, a.navigation, a.uhr);
    // Belongs to the area as its child and is deleted with it.
    auto* tabellenModell = new KontaktTabelleModell(a.kontakte, a.daten, a.daten, a.navigation, arten, a.uhr, &bereich);
    bereich.setzeTabelle(new KontaktTabelle(*tabellenModell, *o.einstellungen, a.uhr, {}), *tabellenModell);
    bereich.resize(1000, 600);
    bereich.show();
    // Gives false for a missing widget as well as for a hidden one, so it can be asked before the
    // page exists.
    auto sichtbar = [&](const char* name) {
        auto* w = bereich.findChild<QWidget*>(name);
        return w && w->isVisible();
    };
    EXPECT_TRUE(sichtbar("kontaktListe"));
    EXPECT_FALSE(sichtbar("kontaktTabelle"));
    // The list column keeps its width in selection mode, and the switch to the table ends that mode.
    auto* spalte = bereich.findChild<QWidget*>("kontaktListenSpalte");
    const int breite = spalte->width();
    liste.setzeWaehlen(true);
    liste.markieren(anna.id);
    // Lets a pending layout run; without it an altered width might not show yet.
    QApplication::processEvents();
    EXPECT_EQ(spalte->width(), breite);
    bereich.tabelleZeigen(true);
    EXPECT_FALSE(liste.waehlen());
    EXPECT_TRUE(liste.markiert().isEmpty());
    EXPECT_TRUE(sichtbar("kontaktTabelle"));
    EXPECT_FALSE(sichtbar("kontaktListe"));

    auto* tabelle = bereich.findChild<QTableView*>("tabelle");
    // Row 0 is Anna, since the table starts sorted by name. visualRect counts in viewport
    // coordinates, which is why the clicks go to the viewport.
    const QPoint zeile = tabelle->visualRect(tabellenModell->zeilen().index(0, 0)).center();
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, zeile);
    QTest::mouseDClick(tabelle->viewport(), Qt::LeftButton, {}, zeile);
    EXPECT_EQ(a.navigation.kontaktPfad(), QList<QUuid>{anna.id});
    EXPECT_TRUE(sichtbar("kontaktUeberTabelle"));
    EXPECT_TRUE(sichtbar("kontaktDetail"));
    EXPECT_FALSE(sichtbar("kontaktTabelle"));
    bereich.findChild<QPushButton*>("zurTabelle")->click();
    EXPECT_TRUE(a.navigation.kontaktPfad().isEmpty());
    EXPECT_TRUE(sichtbar("kontaktTabelle"));

    // This search would leave Anna out. It is set so that the next switch to the table has
    // something to clear, and both rows must be back then.
    tabellenModell->setzeSuche(QStringLiteral("Bernd"));
    bereich.tabelleZeigen(false);
    a.navigation.setzeKontaktPfad({anna.id});
    EXPECT_TRUE(sichtbar("kontaktDetail")) << "the detail is back beside the list";
    bereich.tabelleZeigen(true);
    EXPECT_TRUE(tabellenModell->suche().isEmpty());
    EXPECT_EQ(tabellenModell->zeilen().anzahl(), 2);
}

// The shown columns fit the table's width, wide or narrow, also after a column was hidden; a
// selection leaves the headers plain; import and "Neuer Kontakt" carry their labels as in the list.
TEST(KontaktTabelleOberflaeche, SpaltenPassenInDieBreite) {
    Oberflaeche o;
    Aufbau a({kontakt("Anna"), kontakt("Bernd")});
    a.laden();
    auto t = o.tabelle(*a.modell, a.uhr);
    t->neuAnbieten(true);
    t->show();
    auto* tabelle = t->findChild<QTableView*>("tabelle");
    QHeaderView* kopf = tabelle->horizontalHeader();
    // Resizes the table, lets the layout settle and checks that the shown columns fit without any
    // scroll range. The right edge is the largest over all sections, as columns can be moved and
    // the last by number need not be the outermost. Returns the width of "Name" for comparison.
    const auto passt = [&](int breite) {
        t->resize(breite, 500);
        QApplication::processEvents();
        const int platz = tabelle->viewport()->width();
        int rechts = 0;
        for (int s = 0; s < KontaktTabellenZeilen::spaltenAnzahl; ++s)
            if (!kopf->isSectionHidden(s))
                rechts = std::max(rechts, kopf->sectionViewportPosition(s) + kopf->sectionSize(s));
        EXPECT_LE(rechts, platz) << breite;
        EXPECT_EQ(tabelle->horizontalScrollBar()->maximum(), 0) << breite;
        return kopf->sectionSize(KontaktTabellenZeilen::name);
    };
    // Room beyond what the columns ask for goes to "Name", none is left beside the last column.
    EXPECT_GT(passt(1200), 210);
    const int mittel = passt(900);
    EXPECT_GE(mittel, 150);
    // Narrower than the minimums together: the columns give up width down to their titles, so
    // every column, "Geändert" the last, stays in view and no title is cut.
    t->resize(640, 500);
    QApplication::processEvents();
    // The seven minimum widths add up to 726, the first being the 150 of "Name".
    const int mindestens = 150 + 80 + 120 + 100 + 90 + 96 + 90;
    // Makes sure that the table really is too narrow for the minimums; otherwise the checks below
    // would prove nothing about shrinking.
    ASSERT_LT(tabelle->viewport()->width(), mindestens);
    passt(640);
    auto* tabellenKopf = static_cast<TabellenKopf*>(kopf);
    // Each column may shrink to the width of its title but not below.
    for (int s = 0; s < KontaktTabellenZeilen::spaltenAnzahl; ++s)
        EXPECT_GE(kopf->sectionSize(s), tabellenKopf->titelBreite(s)) << s;
    // The width of "Name" before a column goes, measured at the same table width as afterwards.
    const int vorher = passt(800);
    std::unique_ptr<QMenu> menu(t->spaltenMenu(nullptr));
    eintrag(menu.get(), "spalte-telefon")->toggle();
    EXPECT_TRUE(kopf->isSectionHidden(KontaktTabellenZeilen::telefon));
    QApplication::processEvents();
    EXPECT_GT(kopf->sectionSize(KontaktTabellenZeilen::name), vorher);  // the others take the room
    passt(800);

    EXPECT_FALSE(kopf->highlightSections());
    for (const char* name : {"importieren", "neuerKontakt"}) {
        auto* knopf = t->findChild<QToolButton*>(name);
        ASSERT_NE(knopf, nullptr) << name;
        EXPECT_NE(knopf->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
        EXPECT_FALSE(knopf->text().isEmpty()) << name;
    }
}

// A selected row in the selection colour, the name and the quiet cells in the colour that reads
// on it, in both appearances.
TEST(KontaktTabelleOberflaeche, AuswahlBleibtLesbar) {
    Oberflaeche o;
    Kontakt anna = kontakt("Anna");
    // Gives the e-mail cell of row 0 a text whose colour can be measured.
    anna.email = QStringLiteral("anna@beispiel.de");
    Aufbau a({anna, kontakt("Bernd")});
    a.laden();
    AuswahlBild bild(QString(o.ordner.path()));
    auto t = o.tabelle(*a.modell, a.uhr);
    auto* tabelle = t->findChild<QTableView*>("tabelle");
    ASSERT_TRUE(tabelle);
    // Lets the table finish its layout before its row is measured.
    QApplication::processEvents();
    // The contrast on the selected row has to reach 4.5 in the light as well as the dark
    // appearance, over the name, kind and e-mail cells.
    for (bool dunkel : {false, true})
        EXPECT_GE(bild.kontrastAufAuswahl(
                      *tabelle, 0,
                      {KontaktTabellenZeilen::name, KontaktTabellenZeilen::art, KontaktTabellenZeilen::email}, dunkel),
                  4.5)
            << dunkel;
}
