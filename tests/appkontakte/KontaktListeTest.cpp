/*
 * Exercises the contact list from its row model up to the painted rows and the whole contacts
 * area, against an in-memory demo store and a clock the tests move by hand. Most tests build a
 * Demo, take a list model from it and load the contacts. They then drive the model through search,
 * kind filter, marks and bulk actions, and compare the rows as plain strings. Widget tests look up
 * children by object name and send real key and mouse events. The models hold on to objects inside
 * Demo, so each test declares Demo first and lets it be destroyed last.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/kontakte/KontaktListe.h"
#include "bereiche/kontakte/KontaktListeModell.h"
#include "bereiche/kontakte/KontaktZeile.h"
#include "bereiche/kontakte/KontakteBereich.h"
#include "bereiche/kontakte/SchlagwortBlatt.h"
#include "demo/DemoBestand.h"
#include "design/Uebergang.h"
#include "demo/DemoDienste.h"
#include "katalog/Katalog.h"
#include "modell/Dialoge.h"
#include "zustand/Navigation.h"

#include <QAbstractButton>
#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeZone>
#include <QToolButton>

namespace {

// The members build on each other in this order: the store reads the clock and the services read
// the store. Reordering them would initialise one from another that does not exist yet. The delay
// of zero milliseconds keeps the demo calls from waiting.
struct Demo {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    Navigation navigation;
    KontakteModell kontakte;

    // A null pointer takes the bulk actions of the demo services; otherwise the given object
    // answers them and must outlive the model.
    std::unique_ptr<KontaktListeModell> liste(KontakteMehrfachDaten* mehrfach = nullptr) {
        return std::make_unique<KontaktListeModell>(kontakte, dienste.kontakte(),
                                                    mehrfach ? *mehrfach : dienste.kontakteMehrfach(), navigation,
                                                    Katalog::standard().kontaktarten, uhr);
    }
    // Starts the load and processes events until it is finished, so the caller finds the rows in
    // place. It suits loads that succeed; a test that expects an error starts the load itself and
    // waits for istFehler().
    void laden() {
        auto lauf = kontakte.ladenAusfuehren(dienste.kontakte());
        QTRY_VERIFY(kontakte.laden().istFertig());
    }
};

// The titles and names of the rows as shown, sections as "# title".
QStringList zeilen(KontaktZeilenModell& m) {
    // Anything that is not a section is read through its contact pointer, so call this once the
    // list is loaded and not while placeholder rows stand in it.
    QStringList z;
    for (int i = 0; i < m.anzahl(); ++i) {
        const auto& e = m.eintrag(i);
        z.append(e.art == KontaktZeilenEintrag::Art::abschnitt ? QStringLiteral("# ") + e.titel() : e.kontakt->name);
    }
    return z;
}

// Answers every bulk action with a fixed count.
class FesteMehrfach final : public KontakteMehrfachDaten {
public:
    MehrfachErgebnis ergebnis;
    // The ids in the order the action handed them over, which lets a test check the order as well
    // as the choice.
    QList<QUuid> ids;
    QCoro::Task<MehrfachErgebnis> artSetzen(QList<QUuid> i, QString, Abbruch) override {
        ids = i;
        co_return ergebnis;
    }
    QCoro::Task<MehrfachErgebnis> schlagworteAendern(QList<Kontakt> k, QStringList, QStringList, Abbruch) override {
        // Appends where the other two actions replace, so ids from an earlier call stay in front.
        for (const Kontakt& x : k) ids.append(x.id);
        co_return ergebnis;
    }
    QCoro::Task<MehrfachErgebnis> loeschen(QList<QUuid> i, Abbruch) override {
        ids = i;
        co_return ergebnis;
    }
};

}  // namespace

// Covers the states before loading, then how search and kind filter together decide sections,
// order and row count.
TEST(KontaktListe, AbschnitteNachSucheUndArt) {
    Demo d;
    auto m = d.liste();
    // Placeholder rows while never loaded.
    EXPECT_EQ(m->inhalt(), KontaktListeModell::Inhalt::platzhalter);
    EXPECT_EQ(m->zeilen().anzahl(), 6);
    EXPECT_TRUE(m->zeilen().eintrag(0).platzhalter);
    d.laden();
    const int alle = int(d.kontakte.liste().size());

    // Only the beginning of the rows is compared with anfang, while zeilen is the exact total;
    // together they also catch surplus rows further down.
    struct Fall {
        QString suche;
        std::optional<QString> art;
        QStringList anfang;
        int zeilen;
    };
    // The total alle + 4 in the first case is two section titles plus the two due contacts, which
    // stand once more under "Alle Kontakte". With a search or a kind set there are no titles and
    // no repeats, so the total is the plain number of hits.
    const QList<Fall> faelle{
        // Due ones on top, earliest first; the rest under "Alle Kontakte".
        {QString(),
         std::nullopt,
         {QStringLiteral("# Heute melden"), QStringLiteral("Lena Fischbacher"), QStringLiteral("Familie Reindl"),
          QStringLiteral("# Alle Kontakte")},
         alle + 4},
        // Blanks list all, without the due section and without a title.
        {QStringLiteral("  "), std::nullopt, {d.kontakte.liste().first().name}, alle},
        {QString(), QStringLiteral("buyer"), {QStringLiteral("Familie Reindl"), QStringLiteral("Lena Fischbacher")}, 2},
        {QStringLiteral("VOGLER"), std::nullopt, {QStringLiteral("Katrin Vogler")}, 1},
        {QStringLiteral("hormann"), std::nullopt, {}, 0},
    };
    // All cases run on one model. Both search and kind are set each time, so none inherits a
    // filter from the case before.
    for (const Fall& f : faelle) {
        m->setzeSuche(f.suche);
        m->setzeArt(f.art);
        const QStringList z = zeilen(m->zeilen());
        EXPECT_EQ(z.mid(0, f.anfang.size()), f.anfang) << f.suche.toStdString();
        EXPECT_EQ(z.size(), f.zeilen) << f.suche.toStdString();
    }
    // Relies on the last case, whose search finds nothing; a new case with hits has to go before
    // it.
    EXPECT_EQ(m->inhalt(), KontaktListeModell::Inhalt::leer);
    EXPECT_EQ(m->leerText(), QStringLiteral("Kein Kontakt passt dazu."));
    // A kind the catalogue does not know is shown by its own key instead of as an empty text.
    EXPECT_EQ(m->artText(QStringLiteral("unbekannt")), QStringLiteral("unbekannt"));
}

// The due section is made ready once per change of the contacts: a follow-up that comes due as
// the clock moves joins it at the next keystroke, a changed follow-up at once; the first and the
// last row of each section take their place in the card.
TEST(KontaktListe, HeuteMeldenFolgtUhrUndAenderungen) {
    Demo d;
    auto m = d.liste();
    d.laden();
    // Reads the list at the time of the call and returns a copy that can be edited freely. A name
    // that is not found gives a contact with a null id, which the assertion below catches.
    const auto kontakt = [&d](const QString& name) {
        for (const Kontakt& k : d.kontakte.liste())
            if (k.name == name) return k;
        return Kontakt{};
    };
    Kontakt vogler = kontakt(QStringLiteral("Katrin Vogler"));
    ASSERT_FALSE(vogler.id.isNull());
    // Two hours ahead is not due yet. The clock later moves three hours, which takes it one hour
    // past this time.
    vogler.wiedervorlage = d.uhr.jetzt().addSecs(2 * 3600);
    d.kontakte.uebernehmen(vogler);
    const QStringList vorher{QStringLiteral("# Heute melden"), QStringLiteral("Lena Fischbacher"),
                             QStringLiteral("Familie Reindl"), QStringLiteral("# Alle Kontakte")};
    // The new follow-up lies in the future, so the due section still has its two contacts.
    EXPECT_EQ(zeilen(m->zeilen()).mid(0, 4), vorher);

    d.uhr.vorstellen(std::chrono::hours(3));
    // Moving the clock does not rebuild the rows by itself here; a changed search does. Setting
    // "a" and clearing it again ends on the same unfiltered list, now judged by the new time.
    m->setzeSuche(QStringLiteral("a"));
    m->setzeSuche(QString());
    const QStringList danach{QStringLiteral("# Heute melden"), QStringLiteral("Lena Fischbacher"),
                             QStringLiteral("Familie Reindl"), QStringLiteral("Katrin Vogler"),
                             QStringLiteral("# Alle Kontakte")};
    EXPECT_EQ(zeilen(m->zeilen()).mid(0, 5), danach);
    // A reference to the live row model, so the checks after the next change see the new rows
    // without fetching it again.
    const auto& z = m->zeilen();
    // Row 0 is the first title, rows 1 to 3 are the due contacts, row 4 is the second title and
    // row 5 opens the full list. The first and last marks therefore restart after each title, and
    // the highlight ends with the due section.
    EXPECT_TRUE(z.eintrag(1).erste && !z.eintrag(1).letzte && z.eintrag(1).hervorheben);
    EXPECT_TRUE(!z.eintrag(2).erste && !z.eintrag(2).letzte);
    EXPECT_TRUE(!z.eintrag(3).erste && z.eintrag(3).letzte);
    EXPECT_TRUE(z.eintrag(5).erste && !z.eintrag(5).hervorheben);
    EXPECT_TRUE(z.eintrag(z.anzahl() - 1).letzte);
    // The same contact stands in both sections under two ids.
    EXPECT_NE(z.schluessel(3), vogler.id);
    // The contact's own id belongs to its row in the full list, from row 5 on; the row in the due
    // section carries a different key. Looking up by contact id therefore does not land in the due
    // section.
    EXPECT_GE(z.zeileVon(vogler.id), 5);

    Kontakt lena = kontakt(QStringLiteral("Lena Fischbacher"));
    // Without a follow-up the contact leaves the due section as soon as the change is taken over,
    // with no search in between. The second due contact moves up to row 1 and must become the
    // first of the card.
    lena.wiedervorlage.reset();
    d.kontakte.uebernehmen(lena);
    EXPECT_EQ(zeilen(m->zeilen()).mid(0, 4),
              (QStringList{QStringLiteral("# Heute melden"), QStringLiteral("Familie Reindl"),
                           QStringLiteral("Katrin Vogler"), QStringLiteral("# Alle Kontakte")}));
    EXPECT_TRUE(z.eintrag(1).erste && z.eintrag(2).letzte);
}

// One contact changed in the model's list: only its rows repaint, and afterwards every row shows
// the contact of the list as it is now, not of the copy the rows were made from (which the list
// view model then frees), with or without a search and its two ways of setting the rows.
TEST(KontaktListe, GeaenderterKontaktZeigtDieNeueListe) {
    // The empty search gives the rows with sections and repeats, "a" the flat list of hits, so
    // both ways of setting the rows are run.
    for (const QString& suche : {QString(), QStringLiteral("a")}) {
        SCOPED_TRACE(suche.toStdString());
        Demo d;
        auto m = d.liste();
        d.laden();
        m->setzeSuche(suche);
        const KontaktZeilenModell& z = m->zeilen();
        ASSERT_GT(z.anzahl(), 3);
        // Skips the section title, if there is one, to reach the first contact row.
        int zeile = 0;
        while (z.eintrag(zeile).art != KontaktZeilenEintrag::Art::kontakt) ++zeile;
        // A copy, because taking the change over replaces the record that the row points to.
        Kontakt k = *z.eintrag(zeile).kontakt;
        k.telefon = QStringLiteral("+49 831 999999");
        // The spies start after loading and searching, so they count what the one change causes
        // and nothing earlier.
        QSignalSpy geaendert(&m->zeilen(), &QAbstractItemModel::dataChanged);
        QSignalSpy eingefuegt(&m->zeilen(), &QAbstractItemModel::rowsInserted);
        d.kontakte.uebernehmen(k);
        // Each signal carries the first and the last changed index. A signal from row 1 to row 1
        // counts 1, one from row 1 to row 3 counts 3, so a repaint of too many rows shows up in
        // the sum.
        int neuGezeichnet = 0;
        for (const QList<QVariant>& s : geaendert)
            neuGezeichnet += s[1].value<QModelIndex>().row() - s[0].value<QModelIndex>().row() + 1;
        EXPECT_EQ(eingefuegt.size(), 0);
        const QList<Kontakt>& jetzt = d.kontakte.liste();
        int seineZeilen = 0;  // a due contact stands in both sections
        for (int i = 0; i < z.anzahl(); ++i) {
            const KontaktZeilenEintrag& e = z.eintrag(i);
            if (e.art != KontaktZeilenEintrag::Art::kontakt) continue;
            // The pointer must lie inside the storage of the current list. Comparing contents
            // would not be enough, since a row still pointing to the old copy could show equal
            // values for all unchanged contacts.
            EXPECT_TRUE(e.kontakt >= jetzt.constData() && e.kontakt < jetzt.constData() + jetzt.size()) << i;
            seineZeilen += e.kontakt->id == k.id;
        }
        EXPECT_EQ(neuGezeichnet, seineZeilen);
        // Without a search the first contact row is a due one, so its contact also stands in the
        // full list, which makes 2. A search drops the due section and leaves 1.
        EXPECT_EQ(seineZeilen, suche.isEmpty() ? 2 : 1);
        EXPECT_EQ(z.eintrag(zeile).kontakt->telefon, k.telefon);
    }
}

// Tells a failed first load, which has nothing to show, from a failed reload, which leaves the
// loaded list standing.
TEST(KontaktListe, LadestaendeUndFehlerkarte) {
    Demo d;
    auto m = d.liste();
    // Makes the next call of that name fail once; the retry below then succeeds without further
    // setup.
    d.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kontakte"));
    auto lauf = d.kontakte.ladenAusfuehren(d.dienste.kontakte());
    QTRY_VERIFY(d.kontakte.laden().istFehler());
    EXPECT_EQ(m->inhalt(), KontaktListeModell::Inhalt::fehler);
    EXPECT_EQ(m->fehlerText(), RivurFehler::keinNetz().meldung());
    // The retry loads; a failed reload later keeps the list without a message.
    m->neuLaden();
    QTRY_VERIFY(d.kontakte.laden().istFertig());
    EXPECT_EQ(m->inhalt(), KontaktListeModell::Inhalt::liste);
    d.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kontakte"));
    m->neuLaden();
    QTRY_VERIFY(d.kontakte.laden().istFehler());
    // The load state reports an error, yet the model goes on showing the list because contacts
    // were loaded before.
    EXPECT_EQ(m->inhalt(), KontaktListeModell::Inhalt::liste);
    EXPECT_FALSE(m->rueckmeldung());
}

// Walks the marks through filter, search, "Alle" and "Keine", and the end of selection mode; each
// step builds on the marks the previous one left.
TEST(KontaktListe, MarkierenAlleKeineUndTexte) {
    Demo d;
    auto m = d.liste();
    d.laden();
    m->setzeWaehlen(true);
    EXPECT_EQ(m->leistenText(), QStringLiteral("Kontakte antippen"));
    // This contact is not of the kind "buyer", so the filter set below hides it while its mark
    // remains.
    const QUuid vogler = d.kontakte.gefiltert(QStringLiteral("Vogler"), std::nullopt).first().id;
    m->markieren(vogler);
    EXPECT_EQ(m->leistenText(), QStringLiteral("1 gewählt"));
    EXPECT_EQ(m->loeschenTitel(), QStringLiteral("1 Kontakt löschen?"));
    // "Alle" adds the visible ones; the hidden mark stays and counts.
    m->setzeArt(QStringLiteral("buyer"));
    // The label depends on the visible rows: both buyers are still unmarked, so it offers "Alle"
    // although one hidden contact is marked. Pressing it gives 1 hidden + 2 visible = 3.
    EXPECT_EQ(m->alleOderKeineText(), QStringLiteral("Alle"));
    m->alleOderKeine();
    EXPECT_EQ(m->leistenText(), QStringLiteral("3 gewählt"));
    EXPECT_EQ(m->loeschenTitel(), QStringLiteral("3 Kontakte löschen?"));
    EXPECT_EQ(m->alleOderKeineText(), QStringLiteral("Keine"));
    // The search may hide marked rows for a moment; the three marks have to survive that.
    m->setzeSuche(QStringLiteral("x"));
    m->setzeSuche(QString());
    EXPECT_EQ(m->markiert().size(), 3);
    // "Keine" drops every mark, also the hidden one.
    m->alleOderKeine();
    EXPECT_TRUE(m->markiert().isEmpty());
    // With nothing visible it reads "Alle" and empties the marks.
    m->markieren(vogler);
    m->setzeSuche(QStringLiteral("niemand"));
    EXPECT_EQ(m->alleOderKeineText(), QStringLiteral("Alle"));
    m->alleOderKeine();
    EXPECT_TRUE(m->markiert().isEmpty());
    // A tap marks in selection mode and chooses outside it.
    m->setzeSuche(QString());
    m->setzeArt(std::nullopt);
    // Looked up after the filters are cleared, since row numbers change with them. Selection mode
    // leaves the rows where they are, so the same number also serves for the second tap.
    const int zeile = m->zeilen().zeileVon(vogler);
    m->zeileGetippt(zeile);
    EXPECT_TRUE(m->markiert().contains(vogler));
    EXPECT_TRUE(d.navigation.kontaktPfad().isEmpty());
    // Leaving selection mode drops the marks, and the next tap opens the contact instead of
    // marking it.
    m->setzeWaehlen(false);
    EXPECT_TRUE(m->markiert().isEmpty());
    m->zeileGetippt(zeile);
    EXPECT_EQ(d.navigation.kontaktPfad(), QList<QUuid>{vogler});
}

// Uses the fixed bulk answer, so that full and partial success can be chosen without touching the
// demo store.
TEST(KontaktListe, ErgebnisseDerMehrfachAktionen) {
    Demo d;
    FesteMehrfach fest;
    auto m = d.liste(&fest);
    d.laden();
    // A copy taken up front, so the expected ids do not depend on what an action does to the
    // contacts afterwards.
    const QList<Kontakt> liste = d.kontakte.liste();
    // Records the busy state at each signal. The expected {true, false} means it rises once and
    // falls once, without repeats in between.
    QList<bool> arbeitet;
    QObject::connect(m.get(), &KontaktListeModell::arbeitetGeaendert, [&] { arbeitet.append(m->arbeitet()); });
    struct Fall {
        MehrfachErgebnis ergebnis;
        bool waehlenDanach;
        std::optional<QString> meldung;
    };
    // The first number counts the contacts done, the second those not done. {5, 0} ends selection
    // mode silently; {3, 2} keeps the mode and all five marks and reports both numbers.
    const QList<Fall> faelle{
        {{5, 0}, false, std::nullopt},
        {{3, 2}, true, QStringLiteral("3 erledigt, 2 nicht. Bitte noch einmal versuchen.")},
    };
    for (const Fall& f : faelle) {
        fest.ergebnis = f.ergebnis;
        // Each case starts without a message and in selection mode, which a complete success
        // switches off.
        m->rueckmeldungSchliessen();
        m->setzeWaehlen(true);
        // Marked out of the model's order; the action gets them in its order.
        for (int i : {4, 0, 2, 1, 3}) m->markieren(liste[i].id);
        arbeitet.clear();
        m->artSetzen(QStringLiteral("seller"));
        QTRY_VERIFY(!m->arbeitet());
        EXPECT_EQ(arbeitet, (QList<bool>{true, false}));
        // Marked as 4, 0, 2, 1, 3 but handed over as 0, 1, 2, 3, 4: the order comes from the
        // contact list and not from the order of tapping.
        EXPECT_EQ(fest.ids, (QList<QUuid>{liste[0].id, liste[1].id, liste[2].id, liste[3].id, liste[4].id}));
        EXPECT_EQ(m->waehlen(), f.waehlenDanach);
        EXPECT_EQ(m->rueckmeldung(), f.meldung);
        EXPECT_EQ(m->markiert().size(), f.waehlenDanach ? 5 : 0);
    }
}

// Two cases in which nothing is changed: an action refused as a whole, and marks whose contacts
// are gone.
TEST(KontaktListe, FehlschlagUndNichtsMehrMarkiert) {
    Demo d;
    auto m = d.liste();
    d.laden();
    m->setzeWaehlen(true);
    const QUuid id = d.kontakte.liste().first().id;
    m->markieren(id);
    // Failure as a whole: the sentence, no reload, marks kept.
    d.bestand.naechsterAufrufScheitert(RivurFehler::server(std::nullopt, KontakteMehrfachDaten::keinerGeaendert()),
                                       QStringLiteral("artSetzen"));
    // This second failure is a probe. Should the failed action trigger a reload, the reload would
    // use it up and the load state would turn to an error, which the check of istFertig() below
    // would show.
    d.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kontakte"));
    m->artSetzen(QStringLiteral("seller"));
    QTRY_VERIFY(!m->arbeitet());
    EXPECT_EQ(m->rueckmeldung(), KontakteMehrfachDaten::keinerGeaendert());
    EXPECT_TRUE(m->waehlen());
    EXPECT_TRUE(m->markiert().contains(id));
    EXPECT_TRUE(d.kontakte.laden().istFertig());  // not reloaded: the queued load failure still waits
    // Nothing of the marks left in the model: nothing happens.
    m->rueckmeldungSchliessen();
    // Empties the contacts while the mark is still set, so the deletion finds no contact for it.
    // It must then neither become busy nor leave a message.
    d.kontakte.zuruecksetzen();
    m->loeschen();
    EXPECT_FALSE(m->arbeitet());
    EXPECT_FALSE(m->rueckmeldung());
}

// Runs the bulk actions through the demo services and checks the contacts themselves, where the
// fixed answer only shows the model's reaction.
TEST(KontaktListe, ArtUndSchlagworteAufDenDemoDaten) {
    Demo d;
    auto m = d.liste();
    d.laden();
    m->setzeWaehlen(true);
    // Holds ids rather than references into the list, as these stay usable when the action changes
    // the contacts.
    QList<QUuid> drei;
    for (int i = 0; i < 3; ++i) drei.append(d.kontakte.liste()[i].id);
    for (const QUuid& id : drei) m->markieren(id);
    m->artSetzen(QStringLiteral("partner"));
    // The end of selection mode is the sign of complete success, so this wait covers both the
    // action and its result.
    QTRY_VERIFY(!m->waehlen());
    for (const QUuid& id : drei) EXPECT_EQ(d.kontakte.kontakt(id)->art, QStringLiteral("partner"));

    m->setzeWaehlen(true);
    m->markieren(drei[0]);
    m->markieren(drei[2]);
    // The first list is added, the second removed. The later search in lower case finds the two
    // tagged contacts, so tags take part in the search and case does not matter.
    m->schlagworteAendern({QStringLiteral("Seeblick")}, {});
    QTRY_VERIFY(!m->waehlen());
    EXPECT_EQ(d.kontakte.gefiltert(QStringLiteral("seeblick"), std::nullopt).size(), 2);
}

TEST(KontaktListe, SchlagwortBlatt) {
    struct Fall {
        QString text;
        QStringList erwartet;
    };
    // The text is split at commas, each part is trimmed and empty parts fall away; "Garten,,
    // Kempten ," gives two entries. Duplicates stay, as "a, a" shows, and a text with nothing but
    // commas and blanks gives no entry at all.
    const QList<Fall> faelle{
        {QStringLiteral(" ,\t, ,"), {}},
        {QStringLiteral("Garten,, Kempten ,"), {QStringLiteral("Garten"), QStringLiteral("Kempten")}},
        {QStringLiteral("a, a"), {QStringLiteral("a"), QStringLiteral("a")}},
    };
    for (const Fall& f : faelle) {
        // A fresh sheet for each mode, so that no result or text carries over.
        for (bool entfernen : {false, true}) {
            SchlagwortBlatt blatt(2, Uhr::system());
            QList<std::pair<QStringList, QStringList>> ergebnisse;
            // The signal hands over the added and the removed tags as two lists; the mode decides
            // which one is filled and the other must be empty.
            QObject::connect(&blatt, &SchlagwortBlatt::fertig, [&](const QStringList& h, const QStringList& e) {
                ergebnisse.append({h, e});
            });
            blatt.setzeEntfernen(entfernen);
            auto* feld = blatt.findChild<QLineEdit*>(QStringLiteral("schlagwortFeld"));
            auto* knopf = blatt.findChild<QPushButton*>(QStringLiteral("uebernehmen"));
            feld->setText(f.text);
            EXPECT_EQ(knopf->isEnabled(), !f.erwartet.isEmpty());
            EXPECT_EQ(knopf->text(), entfernen ? QStringLiteral("Entfernen") : QStringLiteral("Hinzufügen"));
            // Return in the field has to act like the button, including doing nothing while the
            // button is disabled.
            QTest::keyClick(feld, Qt::Key_Return);
            if (f.erwartet.isEmpty()) {
                EXPECT_TRUE(ergebnisse.isEmpty());
                // No result was sent, so there is none to look at below.
                continue;
            }
            ASSERT_EQ(ergebnisse.size(), 1);
            EXPECT_EQ(entfernen ? ergebnisse[0].second : ergebnisse[0].first, f.erwartet);
            EXPECT_TRUE((entfernen ? ergebnisse[0].first : ergebnisse[0].second).isEmpty());
        }
    }
    // The singular belongs to 1 alone; 0 takes the plural like 2.
    EXPECT_EQ(SchlagwortBlatt::hinweis(0), QStringLiteral("Gilt für 0 Kontakte."));
    EXPECT_EQ(SchlagwortBlatt::hinweis(1), QStringLiteral("Gilt für 1 Kontakt."));
    EXPECT_EQ(SchlagwortBlatt::hinweis(2), QStringLiteral("Gilt für 2 Kontakte."));
}

TEST(KontaktListe, ZeilenTexte) {
    const QTimeZone berlin("Europe/Berlin");
    // A fixed moment in a named time zone, so that "Gestern", "Heute" and "Morgen" do not depend
    // on the machine or the day of the run.
    const QDateTime jetzt(QDate(2026, 3, 4), QTime(10, 0), berlin);
    Kontakt k;
    k.name = QStringLiteral("Erika Muster");
    k.email = QStringLiteral("erika@beispiel.de");
    k.telefon = QStringLiteral("0170 1");
    k.wiedervorlageNotiz = QStringLiteral("Zurückrufen");
    struct Fall {
        std::optional<QDateTime> wann;
        QString tag;
        QString untertitel;
        QString name;
    };
    // The day word follows the calendar day, while being due follows the exact time. One hour
    // later is still "Heute" but not due, so the row shows kind and e-mail. The same moment
    // already counts as due and shows the note instead, as does the day before.
    const QList<Fall> faelle{
        {jetzt.addSecs(3600), QStringLiteral("Heute"), QStringLiteral("Käufer · erika@beispiel.de"),
         QStringLiteral("Wiedervorlage Heute")},
        {jetzt, QStringLiteral("Heute"), QStringLiteral("Zurückrufen"), QStringLiteral("Wiedervorlage fällig")},
        {jetzt.addDays(-1), QStringLiteral("Gestern"), QStringLiteral("Zurückrufen"),
         QStringLiteral("Wiedervorlage fällig")},
        {jetzt.addDays(1), QStringLiteral("Morgen"), QStringLiteral("Käufer · erika@beispiel.de"),
         QStringLiteral("Wiedervorlage Morgen")},
    };
    for (const Fall& f : faelle) {
        k.wiedervorlage = f.wann;
        EXPECT_EQ(KontaktZeile::tagText(k, jetzt), f.tag);
        EXPECT_EQ(KontaktZeile::untertitel(k, QStringLiteral("Käufer"), jetzt), f.untertitel);
        EXPECT_EQ(KontaktZeile::abzeichenName(k, jetzt), f.name);
    }
    // With no follow-up and no e-mail the phone number takes the second place; with neither, the
    // kind stands alone without the separating dot.
    k.email.reset();
    k.wiedervorlage.reset();
    EXPECT_EQ(KontaktZeile::untertitel(k, QStringLiteral("Käufer"), jetzt), QStringLiteral("Käufer · 0170 1"));
    k.telefon.reset();
    EXPECT_EQ(KontaktZeile::untertitel(k, QStringLiteral("Käufer"), jetzt), QStringLiteral("Käufer"));
}

// The row's name and e-mail come from outside: drawn and named as the same texts without what
// reorders or hides text; a name made only of such characters shows "Ohne Namen", as a contact
// without a name does.
TEST(KontaktListe, FremdeTexteOhneUmkehrzeichen) {
    const QDateTime jetzt(QDate(2026, 3, 4), QTime(10, 0), QTimeZone("Europe/Berlin"));
    // Built by hand instead of through the list model, so one row can be shown without store or
    // loading. The clock callbacks return the fixed moment.
    KontaktZeilenModell m(
        Katalog::standard().kontaktarten, [](const QUuid&) { return std::optional<bool>(); },
        [](const QUuid&) { return false; }, [jetzt] { return jetzt; });
    KontaktZeileMaler maler([jetzt] { return jetzt; });
    struct Zeile {
        QImage bild;
        QStringList texte;
    };
    // Puts one contact into the model, paints its row into an image and collects the texts, so two
    // contacts can be compared both by pixels and by what is read aloud.
    const auto zeigen = [&](const QString& name, const QString& email) {
        Kontakt k;
        // The same id each time, so the id cannot be the reason for a difference between two
        // pictures.
        k.id = QUuid::fromString(QStringLiteral("8a0f4c2e-1b3d-4e5f-9a7b-000000000001"));
        k.name = name;
        k.email = email;
        KontaktZeilenEintrag e;
        e.schluessel = k.id;
        // The entry points to the local contact, and the model is given the address of the local
        // entry; both end with this function. That is why the model is emptied again before
        // returning.
        e.kontakt = &k;
        e.erste = e.letzte = true;
        m.setzen(QList<KontaktZeilenVerweis>{{&e}});
        const QModelIndex i = m.index(0, 0);
        QStyleOptionViewItem option;
        // Takes the height from the delegate and fixes the width at 360, so the pictures have
        // comparable sizes.
        option.rect = QRect(QPoint(0, 0), maler.sizeHint(option, i).expandedTo(QSize(360, 0)));
        option.rect.setWidth(360);
        QImage bild(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        QPainter p(&bild);
        maler.paint(&p, option, i);
        // Painting has to be finished before the image is copied into the result.
        p.end();
        Zeile z{bild,
                {i.data(Qt::DisplayRole).toString(), i.data(Qt::AccessibleTextRole).toString(),
                 i.data(KontaktZeileMaler::initialenRolle).toString()}};
        m.setzen(QList<KontaktZeilenVerweis>{});
        return z;
    };
    // The name carries a right-to-left override (U+202E) and an invisible tag character (U+E0041),
    // the e-mail a zero-width space (U+200B).
    const Zeile roh = zeigen(QStringLiteral("Erika\u202E Muster\U000E0041"), QStringLiteral("erika@bei\u200Bspiel.de"));
    const Zeile sauber = zeigen(QStringLiteral("Erika Muster"), QStringLiteral("erika@beispiel.de"));
    EXPECT_EQ(roh.texte, sauber.texte);
    EXPECT_TRUE(roh.bild == sauber.bild);
    // The counter-check: another name must give another picture, otherwise the equal pictures
    // above would prove nothing.
    EXPECT_FALSE(zeigen(QStringLiteral("Erika Mustermann"), QStringLiteral("erika@beispiel.de")).bild == sauber.bild);
    // Three Hangul fillers. They are letters by their Unicode category but draw nothing, so a test
    // for blanks alone would take them for a name.
    const Zeile leer = zeigen(QStringLiteral("\u3164\uFFA0\u115F"), QStringLiteral("erika@beispiel.de"));
    const Zeile ohneNamen = zeigen(QStringLiteral("Ohne Namen"), QStringLiteral("erika@beispiel.de"));
    EXPECT_EQ(leer.texte.first(), QStringLiteral("Ohne Namen"));
    EXPECT_EQ(leer.texte, ohneNamen.texte);
    EXPECT_TRUE(leer.bild == ohneNamen.bild);
}

// Runs the whole area the way a user does, with real events; the steps share one window and depend
// on their order.
TEST(KontaktListe, BereichPerObjektnamen) {
    Demo d;
    auto m = d.liste();
    KontakteBereich bereich(*m, d.navigation, d.uhr);
    bereich.resize(1000, 700);
    bereich.show();
    bereich.activateWindow();
    // Focus and key shortcuts need an active window, so the test stops here if it does not get
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bereich));
    // The test starts no load itself; the area does so.
    QTRY_VERIFY(d.kontakte.laden().istFertig());
    auto* detail = bereich.findChild<QWidget*>(QStringLiteral("keinKontakt"));
    EXPECT_TRUE(detail->isVisible());
    EXPECT_LE(bereich.findChild<KontaktListe*>()->width(), 400);

    // Typing filters at once.
    auto* suche = bereich.findChild<QLineEdit*>(QStringLiteral("suche"));
    // The rows are compared straight after the last key, without waiting, so filtering must be
    // done within the key event.
    QTest::keyClicks(suche, QStringLiteral("vogler"));
    EXPECT_EQ(zeilen(m->zeilen()), QStringList{QStringLiteral("Katrin Vogler")});
    suche->clear();

    // The kind filter: its entry carries the count, the chip clears it.
    auto* filtern = bereich.findChild<QToolButton*>(QStringLiteral("filtern"));
    auto* kaeufer = filtern->menu()->findChild<QAction*>(QStringLiteral("art-buyer"));
    // Emitted by hand because the menu is not opened here; the text with the count is read after
    // it.
    emit filtern->menu()->aboutToShow();
    EXPECT_TRUE(kaeufer->text().endsWith(QStringLiteral(" (2)"))) << kaeufer->text().toStdString();
    kaeufer->trigger();
    auto* chip = bereich.findChild<QAbstractButton*>(QStringLiteral("filterChip"));
    EXPECT_TRUE(chip->isVisible());
    EXPECT_EQ(chip->text(), m->artText(QStringLiteral("buyer")));
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_FALSE(m->art());
    EXPECT_FALSE(chip->isVisible());

    // The new-contact keys work from anywhere in the window (the focus outside the list too), and
    // only outside selection mode.
    int neu = 0;
    QObject::connect(&bereich, &KontakteBereich::neuGewuenscht, [&] { ++neu; });
    auto* liste = bereich.findChild<QListView*>(QStringLiteral("kontaktZeilen"));
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(neu, 1);
    // Stands in for any widget of the window outside the list, to show that the shortcut does not
    // depend on the list's focus. It is deleted before the mouse clicks below, which it could
    // otherwise cover.
    auto* anderswo = new QPushButton(QStringLiteral("anderswo"), &bereich);
    anderswo->show();
    anderswo->setFocus();
    ASSERT_TRUE(anderswo->hasFocus());
    QTest::keyClick(anderswo, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(neu, 2);
    delete anderswo;
    bereich.findChild<QAction*>(QStringLiteral("auswaehlen"))->trigger();
    QTest::keyClick(liste, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // Still 2: the keys have no effect in selection mode.
    EXPECT_EQ(neu, 2);

    auto* leistenText = bereich.findChild<QLabel*>(QStringLiteral("leistenText"));
    EXPECT_EQ(leistenText->text(), QStringLiteral("Kontakte antippen"));
    EXPECT_FALSE(bereich.findChild<QToolButton*>(QStringLiteral("leisteLoeschen"))->isEnabled());
    // The number of contacts before deleting; after it the list must be two shorter.
    const int zwei = int(d.kontakte.liste().size());
    // The clicks aim at the rows' rectangles in the viewport, so the rows have to be scrolled into
    // view first.
    liste->scrollToTop();
    const QModelIndex erste = m->zeilen().index(m->zeilen().zeileVon(d.kontakte.liste()[0].id));
    const QModelIndex zweite = m->zeilen().index(m->zeilen().zeileVon(d.kontakte.liste()[1].id));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(erste).center());
    EXPECT_EQ(leistenText->text(), QStringLiteral("1 gewählt"));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(zweite).center());
    EXPECT_EQ(leistenText->text(), QStringLiteral("2 gewählt"));

    // Deleting after the question, answered through the seam.
    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    QTest::mouseClick(bereich.findChild<QToolButton*>(QStringLiteral("leisteLoeschen")), Qt::LeftButton);
    QTRY_VERIFY(!m->waehlen());
    EXPECT_EQ(int(d.kontakte.liste().size()), zwei - 2);

    // Choosing a contact shows the detail column's page.
    m->zeileGetippt(m->zeilen().zeileVon(d.kontakte.liste()[0].id));
    EXPECT_FALSE(detail->isVisible());
}

// Entering selection mode: the bar rises from 8 pixels below while it fades in, the mark symbols
// scale in; leaving: both go the same way and the bar is hidden at the end. A marked row tells
// assistive technologies its texts and the mark.
TEST(KontaktListe, AuswahlBewegtSichAufDerUhr) {
    Demo d;
    auto m = d.liste();
    KontakteBereich bereich(*m, d.navigation, d.uhr);
    bereich.resize(1000, 700);
    bereich.show();
    QTRY_VERIFY(d.kontakte.laden().istFertig());
    auto* rahmen = bereich.findChild<QWidget*>(QStringLiteral("leistenRahmen"));
    auto* leiste = bereich.findChild<QWidget*>(QStringLiteral("leiste"));
    auto* liste = bereich.findChild<QListView*>(QStringLiteral("kontaktZeilen"));
    auto* maler = qobject_cast<KontaktZeileMaler*>(liste->itemDelegate());
    ASSERT_TRUE(rahmen && leiste && maler);
    EXPECT_FALSE(rahmen->isVisible());
    // No effect, or a disabled one, means the bar is drawn normally, so it counts as fully opaque.
    const auto deckkraft = [leiste] {
        auto* e = qobject_cast<QGraphicsOpacityEffect*>(leiste->graphicsEffect());
        return e && e->isEnabled() ? e->opacity() : 1.0;
    };
    // Moves the test clock and then lets all running transitions catch up with it. No real time
    // passes, so the states in between can be checked exactly.
    const auto weiter = [&d](int ms) {
        d.uhr.vorstellen(std::chrono::milliseconds(ms));
        Uebergang::alleNachziehen();
    };

    m->setzeWaehlen(true);
    EXPECT_TRUE(rahmen->isVisible());
    // The top margin of 8 pushes the bar down at the start. At the end the 8 has moved to the
    // bottom margin, so the bar rises while the frame keeps the same total margin.
    EXPECT_EQ(rahmen->layout()->contentsMargins().top(), 8);
    EXPECT_DOUBLE_EQ(deckkraft(), 0.0);
    EXPECT_DOUBLE_EQ(maler->markenAuftritt(), 0.0);
    weiter(100);
    EXPECT_GT(deckkraft(), 0.0);
    EXPECT_LT(deckkraft(), 1.0);
    // 2100 milliseconds in all, well past the end of the movement, so the final values hold
    // exactly.
    weiter(2000);
    EXPECT_EQ(rahmen->layout()->contentsMargins(), QMargins(20, 0, 20, 8));
    EXPECT_DOUBLE_EQ(deckkraft(), 1.0);
    EXPECT_DOUBLE_EQ(maler->markenAuftritt(), 1.0);

    const Kontakt vogler = d.kontakte.gefiltert(QStringLiteral("Vogler"), std::nullopt).first();
    m->markieren(vogler.id);
    const QString zugang = m->zeilen().index(m->zeilen().zeileVon(vogler.id)).data(Qt::AccessibleTextRole).toString();
    EXPECT_EQ(zugang, QStringLiteral("Katrin Vogler, ") + m->artText(vogler.art) +
                          QStringLiteral(" · k.vogler@anlage-beispiel.de, ausgewählt"));

    m->setzeWaehlen(false);
    weiter(100);
    // On leaving, the frame must stay visible while the bar still moves; hiding it at once would
    // cut the movement off.
    EXPECT_TRUE(rahmen->isVisible());
    EXPECT_GT(maler->markenAuftritt(), 0.0);
    weiter(2000);
    EXPECT_FALSE(rahmen->isVisible());
    EXPECT_DOUBLE_EQ(maler->markenAuftritt(), 0.0);
    // The same row read again after leaving, now without the spoken mark at its end.
    EXPECT_EQ(
        m->zeilen().index(m->zeilen().zeileVon(vogler.id)).data(Qt::AccessibleTextRole).toString(),
        QStringLiteral("Katrin Vogler, ") + m->artText(vogler.art) + QStringLiteral(" · k.vogler@anlage-beispiel.de"));
}

// A search that hides rows scattered over a long list changes the rows by rows, never by a
// reset, and keeps the display values of the rows that stay.
// The toolbar never mixes a titled button with one cut to its symbol: where the three titles do
// not fit beside "Kontakte", all three show their symbols alone at one width, evenly spaced.
TEST(KontaktListe, WerkzeugeAlleMitTitelOderAlleAlsSymbol) {
    Demo d;
    auto m = d.liste();
    KontaktListe liste(*m, d.uhr);
    liste.show();
    // 340 is too narrow for the three titles, 600 has room for them. Going from narrow to wide
    // also checks that the titles come back.
    for (const int breite : {340, 600}) {
        liste.resize(breite, 600);
        // Resizing only posts the layout work. It has to be delivered before styles and positions
        // are measured, or the old geometry would be read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QList<QToolButton*> knoepfe;
        for (const char* name : {"mehr", "filtern", "neuerKontakt"})
            knoepfe.append(liste.findChild<QToolButton*>(QLatin1String(name)));
        SCOPED_TRACE(breite);
        const bool schmal = breite == 340;
        for (QToolButton* k : knoepfe) {
            ASSERT_TRUE(k);
            EXPECT_EQ(k->toolButtonStyle(), schmal ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
            // No button may be narrower than it asks to be, as its title or symbol would be cut.
            EXPECT_GE(k->width(), k->sizeHint().width());
            // In the narrow form the tooltip is the remaining place where the title can be read.
            EXPECT_FALSE(k->toolTip().isEmpty());
        }
        if (schmal) {
            EXPECT_EQ(knoepfe[0]->width(), knoepfe[2]->width());
            // QRect::right() lies one pixel inside the real edge. Both gaps are measured the same
            // way, so that pixel cancels out.
            EXPECT_EQ(knoepfe[1]->x() - knoepfe[0]->geometry().right(),
                      knoepfe[2]->x() - knoepfe[1]->geometry().right());
        }
    }
}

TEST(KontaktListe, LangeListeGefiltert) {
    Demo d;
    // Replaces the stored contacts before the load, so the model sees just these 300. None has a
    // follow-up, so there are no titles or repeats and row numbers equal list positions.
    d.bestand.kontakte.mit([](QList<Kontakt>& liste) {
        liste.clear();
        for (int i = 0; i < 300; ++i) {
            Kontakt k;
            k.id = QUuid::createUuid();
            // Names alternate between "gerade" and "ungerade". Searching for "ungerade" hits the
            // 150 odd ones; "gerade" would hit all 300, since it is contained in the other word.
            k.name = QStringLiteral("Kontakt %1 %2")
                         .arg(i)
                         .arg(i % 2 ? QStringLiteral("ungerade") : QStringLiteral("gerade"));
            k.art = QStringLiteral("buyer");
            liste.append(k);
        }
    });
    auto m = d.liste();
    d.laden();
    // Created after loading, so the rows set by the load itself do not count.
    QSignalSpy neu(&m->zeilen(), &QAbstractItemModel::modelReset);
    QSignalSpy weg(&m->zeilen(), &QAbstractItemModel::rowsRemoved);
    m->setzeSuche(QStringLiteral("ungerade"));
    QStringList erwartet;
    const QList<Kontakt> treffer = d.kontakte.gefiltert(QStringLiteral("ungerade"), std::nullopt);
    for (const Kontakt& k : treffer) erwartet << k.name;
    EXPECT_EQ(zeilen(m->zeilen()), erwartet);
    EXPECT_EQ(m->zeilen().index(0).data(KontaktZeileMaler::initialenRolle).toString(), treffer[0].initialen());
    EXPECT_EQ(m->zeilen().index(0).data(KontaktZeileMaler::artTextRolle).toString(), m->artText(treffer[0].art));
    // Each of the 150 hidden rows stands between rows that stay, so none can be joined with
    // another and each is removed by its own signal.
    EXPECT_EQ(weg.size(), 150);
    // The first and the last row take their place in the card, the one row of a narrow search both.
    KontaktZeilenModell& z = m->zeilen();
    EXPECT_TRUE(z.eintrag(0).erste && !z.eintrag(0).letzte);
    EXPECT_TRUE(!z.eintrag(1).erste && !z.eintrag(1).letzte);
    EXPECT_TRUE(!z.eintrag(149).erste && z.eintrag(149).letzte);
    // Leaves one row, "Kontakt 77 ungerade", which must be both first and last of the card.
    m->setzeSuche(QStringLiteral("kontakt 77 "));
    ASSERT_EQ(z.anzahl(), 1);
    EXPECT_TRUE(z.eintrag(0).erste && z.eintrag(0).letzte);
    m->setzeSuche(QString());
    EXPECT_EQ(m->zeilen().anzahl(), 300);
    EXPECT_EQ(zeilen(z).first(), QStringLiteral("Kontakt 0 gerade"));
    // Widening again has to correct these marks on rows that stayed as well as on those put back
    // in.
    EXPECT_TRUE(z.eintrag(0).erste && !z.eintrag(0).letzte && !z.eintrag(1).erste);
    EXPECT_TRUE(z.eintrag(299).letzte && !z.eintrag(298).letzte);
    // Covers all three changes of the search since loading; a reset would cost the view its scroll
    // position and selection.
    EXPECT_EQ(neu.size(), 0);
}

// A list that holds one id twice (a server's fault) shows it once, the first record that the
// search lets through, however the search narrows and widens it.
TEST(KontaktListe, DoppelteKennungEinmal) {
    Demo d;
    const QUuid doppelt = QUuid::createUuid();
    d.bestand.kontakte.mit([&](QList<Kontakt>& liste) {
        liste.clear();
        const QList<std::pair<QUuid, QString>> saetze{{doppelt, QStringLiteral("Anna Garten")},
                                                      {QUuid::createUuid(), QStringLiteral("Bernd Balkon")},
                                                      {doppelt, QStringLiteral("Clara Garten")}};
        for (const auto& [id, name] : saetze) {
            Kontakt k;
            k.id = id;
            k.name = name;
            k.art = QStringLiteral("buyer");
            liste.append(k);
        }
    });
    auto m = d.liste();
    d.laden();
    // The contact list itself keeps all three records; the repeated id is dropped when the rows
    // are made.
    ASSERT_EQ(d.kontakte.liste().size(), 3);
    // "garten" hits both records of the repeated id and shows the first. "clara" hits only the
    // second, which then has to appear, so the choice is made among the hits and not once for the
    // whole list.
    const QList<std::pair<QString, QStringList>> faelle{
        {QString(), {QStringLiteral("Anna Garten"), QStringLiteral("Bernd Balkon")}},
        {QStringLiteral("garten"), {QStringLiteral("Anna Garten")}},
        {QString(), {QStringLiteral("Anna Garten"), QStringLiteral("Bernd Balkon")}},
        {QStringLiteral("clara"), {QStringLiteral("Clara Garten")}},
        {QStringLiteral("balkon"), {QStringLiteral("Bernd Balkon")}},
        {QString(), {QStringLiteral("Anna Garten"), QStringLiteral("Bernd Balkon")}},
    };
    // The order of the cases matters, as each search starts from the rows the one before left: it
    // narrows, widens, and swaps one record of the id for the other.
    for (const auto& [suche, erwartet] : faelle) {
        m->setzeSuche(suche);
        EXPECT_EQ(zeilen(m->zeilen()), erwartet) << suche.toStdString();
    }
}
