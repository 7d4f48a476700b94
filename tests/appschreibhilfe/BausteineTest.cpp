/*
 * Exercises text blocks from the menu button through the form to the management sheet, over demo
 * data driven by a hand-moved clock. The fixture loads one model before each test, and menu, form
 * and sheet reach it through an access object, so a block saved in a form turns up in an open
 * sheet without a direct call between them. Saves, deletes and loads finish in the event loop,
 * which is why the tests run laufen() before they check such results. Dialog answers and failing
 * calls have to be preset before the action that meets them.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "formular/BausteinFormular.h"
#include "formular/BausteinFormularModell.h"
#include "formular/BausteinMenue.h"
#include "formular/BausteineVerwalten.h"
#include "formular/BausteineVerwaltenModell.h"
#include "formular/FormatFeld.h"
#include "demo/DemoBausteine.h"
#include "demo/DemoBestand.h"
#include "formular/FormularWerte.h"
#include "formular/FormularZeilen.h"
#include "kern/RivurFehler.h"
#include "modell/Dialoge.h"
#include "zustand/BausteineModell.h"
#include "design/Sinnbild.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

using namespace std::chrono_literals;

namespace {

// Several passes, because handling one event can post the next: a finished call changes a model,
// which then updates a widget. It only works off what is pending and does not wait for time to
// pass.
void laufen() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

// The declaration order matters: bestand takes uhr, daten takes bestand, and zugang takes modell,
// daten and dauer. C++ builds members from top to bottom, so moving one up would hand it objects
// that are not built yet. Each test gets a fresh fixture, so no block or message carries over.
class BausteineTest : public ::testing::Test {
protected:
    TestUhr uhr;
    // With a delay of 0ms a call finishes within laufen(), without the clock being moved.
    // ASaveOutlivesItsForm needs a call that stays open and builds its own store for that.
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoBausteine daten{bestand};
    BausteineModell modell;
    AufgabenBereich dauer;
    BausteinZugang zugang{modell, daten, dauer};
    // Plays the form field: menue() hands out a reader and a writer for it, so a test sets it
    // before an action and reads the outcome here.
    QString feldText;
    QStringList gemeldet;

    // A failed ASSERT in SetUp makes the test framework skip the test body, so no test runs on a
    // model that is not loaded.
    void SetUp() override {
        warteAuf(modell.ladenAusfuehren(daten, Abbruch{}));
        ASSERT_EQ(modell.laden().art, BausteineModell::Laden::Art::fertig);
    }
    // The callbacks capture the fixture, so the button must not outlive the test; callers keep it
    // in a local variable.
    std::unique_ptr<BausteinMenue> menue(const QString& topf = QStringLiteral("description")) {
        return std::make_unique<BausteinMenue>(
            topf, zugang, [this] { return feldText; }, [this](const QString& t) { feldText = t; },
            [this](const QString& m) { gemeldet << m; }, uhr);
    }
    const KatalogTextbausteine& texte() const { return Katalog::standard().textbausteine; }
};

// Every call draws a new id, so two blocks with the same text are still different blocks. The
// result is in no model until a test adds it.
Textbaustein block(const QString& text) {
    return Textbaustein{QUuid::createUuid(), QStringLiteral("description"), QStringLiteral("B"), text, 0, std::nullopt};
}

}  // namespace

TEST_F(BausteineTest, InsertingAsksOnlyWhenTheFieldHoldsText) {
    auto m = menue();
    // Whitespace alone counts as an empty field: saving it as a block is disabled, and inserting
    // replaces it without asking. The block loses its outer line breaks on the way, "\nSatz.\n"
    // becoming "Satz.".
    feldText = QStringLiteral(" \n ");
    // Emitting the signal by hand brings the entries up to date with feldText without opening a
    // popup.
    m->menu()->aboutToShow();
    EXPECT_FALSE(m->menu()->findChild<QAction*>(QStringLiteral("bausteinSpeichern"))->isEnabled());
    m->waehlen(block(QStringLiteral("\nSatz.\n")));  // no question: no preset answer is needed
    EXPECT_EQ(feldText, QStringLiteral("Satz."));
    EXPECT_EQ(gemeldet, QStringList{texte().menue.inserted});

    struct Fall {
        QString antwort, ergebnis;
        int meldungen;
    };
    // Appending drops the field's trailing blanks and leaves one empty line between the parts:
    // "Text  " and "\nSatz.\n" give "Text\n\nSatz.". Cancelling keeps even the two blanks and
    // reports nothing.
    for (const Fall& f : {Fall{QStringLiteral("ersetzen"), QStringLiteral("Satz."), 1},
                          Fall{QStringLiteral("anhaengen"), QStringLiteral("Text\n\nSatz."), 1},
                          Fall{QStringLiteral("abbrechen"), QStringLiteral("Text  "), 0}}) {
        SCOPED_TRACE(f.antwort.toStdString());
        feldText = QStringLiteral("Text  ");
        gemeldet.clear();
        Dialoge::Vorgabe::antwort(f.antwort);
        m->waehlen(block(QStringLiteral("\nSatz.\n")));
        EXPECT_EQ(feldText, f.ergebnis);
        EXPECT_EQ(gemeldet.size(), f.meldungen);
    }
}

TEST_F(BausteineTest, TheMenuListsTheGroupsBlocks) {
    feldText = QStringLiteral("Etwas");
    auto m = menue();
    m->menu()->aboutToShow();
    const QList<QAction*> aktionen = m->menu()->actions();
    ASSERT_FALSE(aktionen.isEmpty());
    EXPECT_EQ(aktionen.first()->text(),
              texte().menue.menuLabel + QStringLiteral(" · ") + texte().topfText(QStringLiteral("description")));
    // This id comes from the demo data, so the test depends on that block staying in the
    // "description" group.
    EXPECT_TRUE(m->menu()->findChild<QAction*>(QStringLiteral("baustein-00000000-0000-4000-c000-000000000001")));
    EXPECT_FALSE(m->menu()->findChild<QAction*>(QStringLiteral("bausteineLeer")));
    EXPECT_TRUE(m->menu()->findChild<QAction*>(QStringLiteral("bausteinSpeichern"))->isEnabled());

    // For an unknown group the heading shows the raw key, and a placeholder entry takes the place
    // of the blocks.
    auto leer = menue(QStringLiteral("unbekannt"));
    leer->menu()->aboutToShow();
    EXPECT_TRUE(leer->menu()->findChild<QAction*>(QStringLiteral("bausteineLeer")));
    EXPECT_EQ(leer->menu()->actions().first()->text(), texte().menue.menuLabel + QStringLiteral(" · unbekannt"));
}

TEST_F(BausteineTest, TheFormProposesANameAndSavesIntoTheModel) {
    using Art = BausteinFormularModell::Art;
    QList<Textbaustein> fertig;
    auto merken = [&](const Textbaustein& b) { fertig << b; };
    // The proposed name is the first line without its list mark, so "- Heller Wohnraum\nmehr"
    // gives "Heller Wohnraum".
    BausteinFormularModell liste(Art::speichern, zugang, QStringLiteral("description"), std::nullopt,
                                 QStringLiteral("- Heller Wohnraum\nmehr"), merken);
    EXPECT_EQ(liste.titel(), QStringLiteral("Heller Wohnraum"));
    // A first line that is too long is cut to 59 characters plus the ellipsis, 60 in all.
    const QString lang = QString(70, u'x');
    BausteinFormularModell langer(Art::speichern, zugang, QStringLiteral("description"), std::nullopt, lang, merken);
    EXPECT_EQ(langer.titel(), QString(59, u'x') + QStringLiteral("…"));

    BausteinFormularModell neu(Art::neu, zugang, QStringLiteral("misc"), std::nullopt, {}, merken);
    // A name set by hand has a different limit from a proposed one: 200 characters are cut to 120,
    // with no ellipsis.
    neu.setzeTitel(QString(200, u'n'));
    EXPECT_EQ(neu.titel(), QString(120, u'n'));
    neu.setzeTitel(QStringLiteral("  \n "));
    neu.setzeText(QStringLiteral("Text"));
    EXPECT_FALSE(neu.kannSichern());
    int geschlossen = 0;
    QObject::connect(&neu, &BausteinFormularModell::schliessen, [&] { ++geschlossen; });
    neu.setzeTitel(QStringLiteral("Einleitung Wohnung"));
    // This form saves before neu does, so the block it clashes with was loaded with the demo data.
    // neu uses the name in another group, "misc", and is accepted further down.
    BausteinFormularModell doppelt(Art::neu, zugang, QStringLiteral("description"), std::nullopt, {}, merken);
    doppelt.setzeTitel(QStringLiteral("einleitung wohnung"));  // the demo compares names by case
    doppelt.setzeText(QStringLiteral("Noch einer"));
    doppelt.sichern();
    laufen();
    EXPECT_EQ(doppelt.meldung(), texte().verwaltung.doppelt);
    EXPECT_EQ(doppelt.fehlerZaehler(), 1);
    // A refused save ends the working state, so the form can be corrected and saved again.
    EXPECT_FALSE(doppelt.arbeitet());

    // Counted right before the save, so the check does not depend on how many blocks the demo data
    // holds. All forms here share merken, so a single entry in fertig also shows that the refused
    // save never called it.
    const qsizetype vorher = modell.liste().size();
    neu.sichern();
    laufen();
    EXPECT_EQ(geschlossen, 1);
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(modell.liste().size(), vorher + 1);
}

TEST_F(BausteineTest, ASaveOutlivesItsForm) {
    // The 450ms run on the test's clock, so the save stays open until vorstellen() and the form
    // can be closed in the middle of it.
    DemoBestand langsam{uhr, 450ms, uhr.jetzt(), {}};
    DemoBausteine langsamDaten{langsam};
    BausteinZugang z{modell, langsamDaten, dauer};
    // Declared outside the inner block because the callback writes to it after the form and its
    // model are gone.
    QList<Textbaustein> fertig;
    {
        auto m = std::make_unique<BausteinFormularModell>(
            BausteinFormularModell::Art::speichern, z, QStringLiteral("misc"), std::nullopt,
            QStringLiteral("Übergabe nach Absprache."), [&](const Textbaustein& b) { fertig << b; });
        // Declared after m and therefore destroyed before it, as the form works on *m.
        BausteinFormular form(*m, uhr);
        form.show();
        m->sichern();
        EXPECT_TRUE(m->arbeitet());
        form.reject();  // Escape while saving is refused
        EXPECT_TRUE(form.isVisible());
    }  // the form goes while the save runs
    // One second is past the 450ms, so the pending save completes now, with nothing left of the
    // form.
    uhr.vorstellen(1s);
    laufen();
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(modell.fuer(QStringLiteral("misc")).size(), 1);
}

// A form with text blocks, as the section editor is.
class BlockWerte final : public FormularWerte {
public:
    // Not owned, and null by default. The object it points to has to outlive the rows built from
    // these values.
    const BausteinZugang* zugang = nullptr;
    QMap<QString, QString> texte;
    QString textWert(const QString& k) const override { return texte.value(k); }
    bool wahrWert(const QString&) const override { return false; }
    QStringList listenWerte(const QString&) const override { return {}; }
    void setzeText(const QString& k, const QString& t) override { texte[k] = t; }
    void setzeWahr(const QString&, bool) override {}
    void setzeListe(const QString&, const QStringList&) override {}
    bool unlesbar(const QString&) const override { return false; }
    std::optional<QString> einheit(const Feld&) const override { return std::nullopt; }
    // True for every key, so a row without the block menu below cannot be put down to a field
    // without formatting.
    bool formatierbar(const QString&) const override { return true; }
    const Katalog& katalog() const override { return Katalog::standard(); }
    const BausteinZugang* bausteinZugang() const override { return zugang; }
};

TEST_F(BausteineTest, TheFieldShowsTheMenuOnceLoadedAndLoadsAgainWhenShown) {
    // A model of its own, since the fixture's is already loaded and the first load has to fail
    // here.
    BausteineModell frisch;
    BausteinZugang z{frisch, daten, dauer};
    BlockWerte werte;
    werte.zugang = &z;
    KatalogObjektAbschnitt::Feld f;
    f.schluessel = QStringLiteral("descriptionText");
    f.titel = QStringLiteral("Beschreibung");
    f.eingabe = KatalogObjektAbschnitt::Eingabe::langtext;
    KatalogObjektAbschnitt::Feld ohneTopf = f;
    // The two rows differ in their key alone, so it is the key that decides whether a row gets the
    // menu.
    ohneTopf.schluessel = QStringLiteral("notiz");
    QWidget form;
    EXPECT_FALSE(feldZeileBauen(werte, ohneTopf, uhr, &form)->findChild<BausteinMenue*>());
    auto* feld = feldZeileBauen(werte, f, uhr, &form)->findChild<FormatFeld*>();
    ASSERT_TRUE(feld && feld->bausteine());
    // Set before show(), because showing the form starts the load. It hits one call only: the load
    // on the second show goes through.
    bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bausteineLaden"));
    form.show();
    laufen();
    EXPECT_EQ(frisch.laden().art, BausteineModell::Laden::Art::fehler);
    // isVisibleTo() tells whether the button itself is hidden, whatever the state of the form
    // around it.
    EXPECT_FALSE(feld->bausteine()->isVisibleTo(&form));
    form.hide();
    form.show();  // shown again: loads again
    laufen();
    EXPECT_EQ(frisch.laden().art, BausteineModell::Laden::Art::fertig);
    EXPECT_TRUE(feld->bausteine()->isVisibleTo(&form));
    feld->resize(300, 200);
    EXPECT_FALSE(feld->bausteine()->voll());
}

TEST_F(BausteineTest, ManagementListsDeletesAndAsksFirst) {
    BausteineVerwaltenModell verwaltenModell(QStringLiteral("misc"), zugang);
    BausteineVerwalten blatt(verwaltenModell, uhr);
    blatt.show();
    laufen();
    auto* leer = blatt.findChild<QWidget*>(QStringLiteral("bausteineLeer"));
    EXPECT_TRUE(leer->isVisible());  // the group has no block yet
    // Saved by a separate form while the sheet is open; the sheet hears of the new block through
    // the shared model.
    BausteinFormularModell neu(BausteinFormularModell::Art::neu, zugang, QStringLiteral("misc"), std::nullopt, {}, {});
    neu.setzeTitel(QStringLiteral("Übergabe"));
    neu.setzeText(QStringLiteral("**Übergabe** nach Absprache.\n\n1. Termin\n2. Schlüssel"));
    neu.sichern();
    laufen();
    ASSERT_EQ(blatt.liste()->count(), 1);
    EXPECT_FALSE(leer->isVisible());
    // The row's preview is stored under Qt::UserRole + 1: the bold marks are gone, line breaks
    // have become single spaces, and the numbering stays.
    EXPECT_EQ(blatt.liste()->item(0)->data(Qt::UserRole + 1).toString(),
              QStringLiteral("Übergabe nach Absprache. 1. Termin 2. Schlüssel"));
    // With true only the first line holding text is kept: the empty lines are skipped, the
    // emphasis is dropped, "- " becomes "• ", and "- zwei" is left out.
    EXPECT_EQ(BausteineVerwaltenModell::einzeilig(QStringLiteral("\n\n- *eins*\n- zwei"), true),
              QStringLiteral("• eins"));
    EXPECT_EQ(blatt.modell().loeschenFrage(modell.fuer(QStringLiteral("misc"))[0]),
              QString(texte().verwaltung.loeschenText).replace(QStringLiteral("{titel}"), QStringLiteral("Übergabe")));

    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    blatt.loeschenFragen(0);
    laufen();
    EXPECT_EQ(blatt.liste()->count(), 1);

    // Fails a single call: this delete leaves the row and sets a message, while the same delete
    // below succeeds and clears it.
    bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bausteinLoeschen"));
    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    blatt.loeschenFragen(0);
    laufen();
    EXPECT_EQ(blatt.modell().meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(blatt.liste()->count(), 1);
    EXPECT_EQ(blatt.modell().fehlerZaehler(), 1);

    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    blatt.loeschenFragen(0);
    laufen();
    EXPECT_FALSE(blatt.modell().meldung());
    EXPECT_EQ(blatt.liste()->count(), 0);
    EXPECT_TRUE(leer->isVisible());
    EXPECT_EQ(blatt.findChild<QWidget*>(QStringLiteral("bausteineBestaetigung"))->accessibleName(), texte().geloescht);
}

namespace {
// Where `w` stands in `blatt`, in its coordinates.
QRect ortIn(const QWidget& blatt, const QWidget* w) { return QRect(w->mapTo(&blatt, QPoint(0, 0)), w->size()); }
}  // namespace

// The management keeps its section together at the sheet's size: the footer right below the
// empty line or the rows, a failed delete as a section with its symbol below the footer, and the
// room left over below them all, not between them.
TEST_F(BausteineTest, ManagementKeepsItsSectionTogether) {
    BausteineVerwaltenModell verwaltenModell(QStringLiteral("misc"), zugang);
    BausteineVerwalten blatt(verwaltenModell, uhr);
    blatt.resize(520, 560);
    blatt.show();
    laufen();
    const auto* leer = blatt.findChild<QWidget*>(QStringLiteral("bausteineLeer"));
    const auto* hinweis = blatt.findChild<QWidget*>(QStringLiteral("bausteineHinweis"));
    ASSERT_TRUE(leer && hinweis);
    // Measured from the bottom of one widget to the top of the next, so spare height that the
    // layout put between them would show up here.
    EXPECT_LT(ortIn(blatt, hinweis).top() - ortIn(blatt, leer).bottom(), 24);
    for (const QString& titel : {QStringLiteral("Übergabe"), QStringLiteral("Anfahrt")}) {
        BausteinFormularModell neu(BausteinFormularModell::Art::neu, zugang, QStringLiteral("misc"), std::nullopt, {},
                                   {});
        neu.setzeTitel(titel);
        neu.setzeText(QStringLiteral("Nach Absprache."));
        neu.sichern();
        laufen();
    }
    ASSERT_EQ(blatt.liste()->count(), 2);
    laufen();
    // Takes the end of the last row, not of the list widget, since a list taller than its rows
    // would hide a gap. visualItemRect() answers in viewport coordinates, hence the mapping from
    // the viewport.
    const QRect letzte = blatt.liste()->visualItemRect(blatt.liste()->item(1));
    const int zeilenEnde = blatt.liste()->viewport()->mapTo(&blatt, letzte.bottomLeft()).y();
    EXPECT_GE(ortIn(blatt, hinweis).top(), zeilenEnde);
    EXPECT_LT(ortIn(blatt, hinweis).top() - zeilenEnde, 24);

    bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bausteinLoeschen"));
    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    blatt.loeschenFragen(0);
    laufen();
    const auto* meldung = blatt.findChild<Statuszeile*>();
    ASSERT_TRUE(meldung);
    ASSERT_TRUE(meldung->isVisible());
    EXPECT_EQ(meldung->textFeld()->text(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(meldung->sinnbild()->symbol(), QStringLiteral("exclamationmark.circle"));
    const QRect ort = ortIn(blatt, meldung);
    EXPECT_GT(ort.top(), ortIn(blatt, hinweis).bottom());
    EXPECT_LT(ort.top() - ortIn(blatt, hinweis).bottom(), 32);
    EXPECT_GT(blatt.height() - ort.bottom(), 200);  // not pinned to the sheet's foot
}

// The form's format bar is as high as its buttons, however much room the sheet leaves.
TEST_F(BausteineTest, TheFormsFormatBarKeepsItsHeight) {
    BausteinFormularModell formModell(BausteinFormularModell::Art::neu, zugang, QStringLiteral("misc"), std::nullopt,
                                      {}, {});
    BausteinFormular form(formModell, uhr);
    // Far higher than the content needs, so a bar that took a share of the spare height would
    // exceed the 40 pixels below.
    form.resize(520, 700);
    form.show();
    laufen();
    const auto* leiste = form.findChild<QWidget*>(QStringLiteral("formatLeiste"));
    ASSERT_TRUE(leiste);
    EXPECT_LE(leiste->height(), 40);
}

// The menu of a field near the window's right edge stays inside the window, however long a
// block's first line: the line is elided instead.
TEST_F(BausteineTest, TheMenuStaysInsideTheWindow) {
    // Goes straight into the model without a save. The text has no line break, so all of it is the
    // first line the menu has to shorten.
    modell.hinzufuegen(block(QStringLiteral("Sehr lange erste Zeile ") + QString(40, u'x') +
                             QStringLiteral(" mit noch viel mehr Text, der nie in ein Menü passt")));
    QWidget fenster;
    fenster.resize(480, 400);
    auto m = menue();
    // The window becomes the parent, but m is declared later and so destroyed first, which takes
    // it off the window's child list. The other way round, both would delete the button.
    m->setParent(&fenster);
    m->move(fenster.width() - m->sizeHint().width() - 4, 20);
    fenster.show();
    laufen();
    // popup() returns at once, unlike exec(), so the test can go on and measure the open menu.
    m->menu()->popup(m->mapToGlobal(QPoint(0, m->height())));
    laufen();
    ASSERT_TRUE(m->menu()->isVisible());
    const QRect innen(fenster.mapToGlobal(QPoint(0, 0)), fenster.size());
    const QRect g = m->menu()->geometry();
    EXPECT_LE(g.right(), innen.right()) << g.right() << " " << innen.right();
    EXPECT_GE(g.left(), innen.left());
    m->menu()->hide();
}
