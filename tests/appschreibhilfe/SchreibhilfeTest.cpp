/*
 * Follows the writing help from a menu entry to the sheet that shows the answer, with every answer
 * fed by hand. The menu model turns the field's text and the remembered tone and portal into a
 * request; the sheet's model sends a request to SkriptSchreiben, which records it and keeps the
 * sending end of its stream. A test then sends text, closes the stream or lets it fail, and runs
 * the event loop before it checks state, text and widgets. Accepting a text in the menu model
 * writes it back to the field.
 */
#include "support/Test.h"
#include "support/TestUhr.h"
#include "ansicht/FehlerKarte.h"

#include "formular/FormatFeld.h"
#include "formular/SchreibhilfeBlatt.h"
#include "formular/SchreibhilfeBlattModell.h"
#include "design/Farbe.h"
#include "formular/SchreibhilfeMenue.h"
#include "formular/SchreibhilfeMenueModell.h"
#include "daten/SchreibDaten.h"
#include "formular/FormularWerte.h"
#include "formular/FormularZeilen.h"
#include "kern/Einstellungen.h"
#include "kern/RivurFehler.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

namespace {

using Stand = SchreibhilfeBlattModell::Stand;

// Every request and its stream, which the test feeds by hand.
class SkriptSchreiben final : public SchreibDaten {
public:
    // Both lists grow together, one entry per request, so sender[1] feeds the second request of a
    // test, whichever model made it.
    QList<SchreibAuftrag> auftraege;
    QList<Strom<QString>::Sender> sender;
    Strom<QString> schreiben(SchreibAuftrag auftrag) override {
        auftraege << auftrag;
        auto [strom, s] = Strom<QString>::paar();
        sender << s;
        // The move has to be spelled out: strom is a structured binding, and returning one by name
        // would copy it.
        return std::move(strom);
    }
};

// What a sender sends reaches the model through the event loop, so checks on text or state come
// after this call.
void laufen() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The standard catalog has to hold "descriptionText", as the result of the lookup is dereferenced
// directly.
KatalogSchreibhilfe::Feld beschreibung() {
    return *Katalog::standard().schreibhilfe.feld(QStringLiteral("descriptionText"));
}

class SchreibhilfeTest : public ::testing::Test {
protected:
    // Comes before einstellungen, whose file lies in this folder. Members are destroyed in reverse
    // order, so the settings are gone before the folder is removed.
    QTemporaryDir ordner;
    Einstellungen einstellungen{ordner.filePath(QStringLiteral("e.ini"))};
    // Plays the form field for menue(), whose callbacks read and write it.
    QString feldText;
    QStringList gemeldet;
    TestUhr uhr;
    SkriptSchreiben daten;

    std::unique_ptr<SchreibhilfeMenueModell> menue() {
        auto m = std::make_unique<SchreibhilfeMenueModell>(
            beschreibung(), [this] { return feldText; }, [this](const QString& t) { feldText = t; },
            [] {
                return JSONWert::Objekt{{QStringLiteral("rooms"), JSONWert(3)}};
            },
            einstellungen);
        // The connection lives as long as m does, and the slot uses the fixture, which outlasts
        // the local variable a test keeps m in.
        QObject::connect(m.get(), &SchreibhilfeMenueModell::uebernommen, [this](const QString& t) {
            EXPECT_EQ(feldText, t);  // the field is written first
            gemeldet << t;
        });
        return m;
    }

    // A null uebernommen drops the accepted text. A list passed in is held by pointer and has to
    // outlive the model.
    std::unique_ptr<SchreibhilfeBlattModell> blatt(SchreibAuftrag a, QStringList* uebernommen = nullptr) {
        return std::make_unique<SchreibhilfeBlattModell>(daten, QStringLiteral("Titel"), QStringLiteral("Beschreibung"),
                                                         std::move(a), false, [uebernommen](const QString& t) {
                                                             if (uebernommen) *uebernommen << t;
                                                         });
    }
};

}  // namespace

TEST_F(SchreibhilfeTest, RequestsCarryTheRememberedToneAndPortal) {
    auto m = menue();
    QList<SchreibhilfeMenueModell::Auftrag> auftraege;
    QObject::connect(m.get(), &SchreibhilfeMenueModell::oeffnen,
                     [&](const SchreibhilfeMenueModell::Auftrag& a) { auftraege << a; });
    feldText = QStringLiteral(" \n ");
    EXPECT_FALSE(m->hatText());
    // The request goes out although the field is blank: the model does not hold it back, disabling
    // entries is left to the menu.
    m->starten(QStringLiteral("generate"), QStringLiteral("Text schreiben"));
    ASSERT_EQ(auftraege.size(), 1);
    EXPECT_EQ(auftraege[0].schreib.aktion, QStringLiteral("generate"));
    EXPECT_EQ(auftraege[0].schreib.feld, QStringLiteral("description"));
    EXPECT_EQ(auftraege[0].schreib.text, QStringLiteral(" \n "));  // untrimmed
    EXPECT_FALSE(auftraege[0].schreib.ton);
    EXPECT_FALSE(auftraege[0].schreib.portal);
    EXPECT_TRUE(auftraege[0].schreib.formular);
    // With no tone remembered yet, none of them carries the mark for the last one used.
    for (const KatalogEintrag& t : m->hilfe().toene) EXPECT_FALSE(m->tonTitel(t).contains(QStringLiteral(" · ")));

    // Written straight into the settings, as if a portal had been chosen earlier; the next request
    // picks it up.
    einstellungen.setzen(SchreibhilfeMenueModell::portalSchluessel, QStringLiteral("immowelt"));
    feldText = QStringLiteral("Helle Wohnung");
    EXPECT_TRUE(m->hatText());
    // Does two things at once: it opens a "tone" request and remembers the tone, which then marks
    // its entry and goes along with the later "improve" requests.
    m->tonWaehlen({QStringLiteral("premium"), QStringLiteral("Hochwertig")});
    ASSERT_EQ(auftraege.size(), 2);
    EXPECT_EQ(auftraege[1].schreib.aktion, QStringLiteral("tone"));
    EXPECT_EQ(auftraege[1].schreib.ton, QStringLiteral("premium"));
    EXPECT_EQ(auftraege[1].schreib.portal, QStringLiteral("immowelt"));
    EXPECT_EQ(auftraege[1].titel, QStringLiteral("Tonalität: Hochwertig"));
    EXPECT_EQ(m->tonTitel({QStringLiteral("premium"), QStringLiteral("Hochwertig")}),
              QStringLiteral("Hochwertig · zuletzt"));
    m->starten(QStringLiteral("improve"), QStringLiteral("Text verbessern"));
    // The same action twice gives two requests with ids of their own, so the second can be told
    // from the first.
    m->starten(QStringLiteral("improve"), QStringLiteral("Text verbessern"));
    ASSERT_EQ(auftraege.size(), 4);
    EXPECT_EQ(auftraege[2].schreib.ton, QStringLiteral("premium"));
    EXPECT_NE(auftraege[2].id, auftraege[3].id);

    // A value of the wrong form counts as none.
    einstellungen.setzen(SchreibhilfeMenueModell::tonSchluessel, QStringList{QStringLiteral("x")});
    EXPECT_TRUE(m->letzterTon().isEmpty());

    m->uebernehmen(QStringLiteral("Neuer Text"));
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("Neuer Text")});
    EXPECT_EQ(SchreibhilfeMenueModell::symbol(QStringLiteral("shorten")), QStringLiteral("scissors"));
    // An unknown action gets the general symbol instead of an empty one.
    EXPECT_EQ(SchreibhilfeMenueModell::symbol(QStringLiteral("unbekannt")), QStringLiteral("sparkles"));
}

TEST_F(SchreibhilfeTest, ABlankFieldDisablesWhatNeedsText) {
    feldText = QStringLiteral("   ");
    const auto menueModell = menue();
    SchreibhilfeMenue knopf(*menueModell, daten, uhr);
    // Emitting the signal updates the entries for the current field text without opening the menu.
    knopf.menu()->aboutToShow();
    const auto aktion = [&](const QString& n) { return knopf.menu()->findChild<QAction*>(n); };
    ASSERT_TRUE(aktion(QStringLiteral("aktion-generate")));
    // Writing a new text and explaining the field work without any text; improving, tones and
    // portals need some to work on.
    EXPECT_TRUE(aktion(QStringLiteral("aktion-generate"))->isEnabled());
    EXPECT_FALSE(aktion(QStringLiteral("aktion-improve"))->isEnabled());
    EXPECT_FALSE(knopf.menu()->findChild<QMenu*>(QStringLiteral("schreibhilfeToene"))->isEnabled());
    EXPECT_FALSE(knopf.menu()->findChild<QMenu*>(QStringLiteral("schreibhilfePortale"))->isEnabled());
    EXPECT_TRUE(aktion(QStringLiteral("aktion-explain"))->isEnabled());
    EXPECT_EQ(knopf.accessibleName(), QStringLiteral("KI"));
    // The short form drops the visible label, leaving text() empty.
    knopf.setzeVoll(false);
    EXPECT_TRUE(knopf.text().isEmpty());

    // Gold while usable, pale on a field that cannot be edited.
    const auto farbe = [&] { return knopf.palette().color(QPalette::Disabled, QPalette::ButtonText); };
    // farbe() reads the palette's Disabled group even while the button is enabled. It is gold
    // here, so a button disabled on its own would not turn pale.
    EXPECT_EQ(farbe(), RivurFarbe::gold.jetzt());
    QWidget feld;
    knopf.setParent(&feld);
    // Disabling a parent disables its children in Qt, and the button answers by changing its
    // palette; enabling the parent brings the gold back.
    feld.setEnabled(false);
    EXPECT_EQ(farbe(), RivurFarbe::textBlass.jetzt());
    feld.setEnabled(true);
    EXPECT_EQ(knopf.palette().color(QPalette::ButtonText), RivurFarbe::gold.jetzt());
    // feld is declared after knopf and so destroyed first. It would delete its child, a button on
    // the stack, unless the button is taken out before.
    knopf.setParent(nullptr);
}

TEST_F(SchreibhilfeTest, ReopeningBuildsTheSubmenusAnewWithoutKeepingTheOld) {
    feldText = QStringLiteral("   ");
    const auto menueModell = menue();
    SchreibhilfeMenue knopf(*menueModell, daten, uhr);
    // Set after the button was built on a blank field, so the enabled submenus below show that
    // opening the menu reads the field again.
    feldText = QStringLiteral("Helle Wohnung");
    knopf.menu()->aboutToShow();
    // The second opening is the point of the test: a submenu left over from the first would make
    // findChildren() return two of the same name.
    knopf.menu()->aboutToShow();
    for (const QString& name : {QStringLiteral("schreibhilfeToene"), QStringLiteral("schreibhilfePortale")}) {
        const auto menues = knopf.menu()->findChildren<QMenu*>(name);
        ASSERT_EQ(menues.size(), 1) << name.toStdString();
        EXPECT_TRUE(menues.first()->isEnabled()) << name.toStdString();
    }
}

TEST_F(SchreibhilfeTest, TheRunsStates) {
    QStringList uebernommen;
    auto m = blatt(SchreibAuftrag(QStringLiteral("improve"), QStringLiteral("description")), &uebernommen);
    // A run starts here, not in the constructor, so the sender exists only from this line on.
    m->laden();
    EXPECT_EQ(m->stand(), Stand::schreibt);
    EXPECT_FALSE(m->zaehler());
    daten.sender[0].senden(QStringLiteral("Helle"));
    // Each element carries the whole text so far and replaces the one before. Were the elements
    // joined, the text would read "Helle Helle Wohnung \n".
    daten.sender[0].senden(QStringLiteral(" Helle Wohnung \n"));
    laufen();
    EXPECT_EQ(m->text(), QStringLiteral(" Helle Wohnung \n"));
    EXPECT_EQ(m->stand(), Stand::schreibt);
    // Text is there, but it may still change, so it can be accepted only after the stream has
    // closed.
    EXPECT_FALSE(m->kannUebernehmen());
    daten.sender[0].schliessen();
    laufen();
    EXPECT_EQ(m->stand(), Stand::fertig);
    EXPECT_EQ(m->fertigZaehler(), 1);
    m->uebernehmen();
    // The second call does nothing, so a double click cannot hand the text over twice. Outer
    // blanks and the line break are passed on as they came.
    m->uebernehmen();
    EXPECT_EQ(uebernommen, QStringList{QStringLiteral(" Helle Wohnung \n")});  // unchanged, once

    // "Neu schreiben" empties the text at once; a failure after elements keeps them hidden.
    auto f = blatt(SchreibAuftrag(QStringLiteral("improve"), QStringLiteral("description")));
    f->laden();
    // Index 1, because the fixture's list goes on counting over both models in this test.
    daten.sender[1].senden(QStringLiteral("Teil"));
    daten.sender[1].scheitern(std::make_exception_ptr(RivurFehler::keinNetz()));
    laufen();
    EXPECT_EQ(f->stand(), Stand::fehler);
    EXPECT_EQ(f->fehlerText(), RivurFehler::keinNetz().meldung());
    // The counter still knows the four characters of "Teil" after the failure, although that text
    // cannot be accepted.
    EXPECT_EQ(f->zaehler(), QStringLiteral("4 Zeichen"));
    EXPECT_FALSE(f->kannUebernehmen());
    EXPECT_EQ(f->fehlerZaehler(), 1);
    f->laden();
    EXPECT_TRUE(f->text().isEmpty());
    EXPECT_EQ(f->stand(), Stand::schreibt);
    daten.sender[2].schliessen();  // nothing came
    laufen();
    EXPECT_EQ(f->stand(), Stand::fehler);
    EXPECT_EQ(f->fehlerText(), SchreibhilfeBlattModell::keinText);
}

TEST_F(SchreibhilfeTest, ACancelledRunNeverWritesIntoTheNext) {
    auto m = blatt(SchreibAuftrag(QStringLiteral("improve"), QStringLiteral("description")));
    m->laden();
    daten.sender[0].senden(QStringLiteral("alter Lauf"));
    laufen();
    m->laden();  // "Neu schreiben" while the first still streams
    // The first stream can still send and close, but its run has been replaced: neither its text
    // nor its end may reach the model. Otherwise "spät" would show up as the answer of the new
    // run, or that run would count as finished.
    daten.sender[0].senden(QStringLiteral("spät"));
    daten.sender[0].schliessen();
    laufen();
    EXPECT_TRUE(m->text().isEmpty());
    EXPECT_EQ(m->stand(), Stand::schreibt);
    daten.sender[1].schliessen();
    laufen();
    EXPECT_EQ(m->stand(), Stand::fehler);  // the new run brought nothing: no stale text counts
    EXPECT_TRUE(m->text().isEmpty());
    EXPECT_FALSE(m->kannUebernehmen());
}

TEST_F(SchreibhilfeTest, ShortenedTitleAndExplanation) {
    auto t = blatt(SchreibAuftrag(QStringLiteral("improve"), QStringLiteral("title")));
    EXPECT_TRUE(t->alsTitel());
    t->laden();
    // The second element is shorter than the first and still replaces it whole, as happens when a
    // title is shortened at the end.
    daten.sender[0].senden(QStringLiteral("Sonnige Altbauwohnung mit Balkon im Zentrum"));
    daten.sender[0].senden(QStringLiteral("Sonnige Altbauwohnung"));
    daten.sender[0].schliessen();
    laufen();
    EXPECT_EQ(t->text(), QStringLiteral("Sonnige Altbauwohnung"));

    auto e = std::make_unique<SchreibhilfeBlattModell>(
        daten, QStringLiteral("Erklärung"), QStringLiteral("Titel"),
        SchreibAuftrag(QStringLiteral("explain"), QStringLiteral("title")), true, [](const QString&) {});
    // The request names the title field, yet an explanation counts neither as a title nor as
    // formatted text.
    EXPECT_FALSE(e->alsTitel());
    EXPECT_FALSE(e->formatiert());
    SchreibhilfeBlatt b(*e, uhr);
    // Showing the sheet starts the run, so sender[1] exists below without a call to laden().
    b.show();
    laufen();
    EXPECT_EQ(b.findChild<QAbstractButton*>(QStringLiteral("schreibhilfeSchliessen"))->text(),
              QStringLiteral("Schließen"));
    // An explanation is there to be read: the sheet offers closing and asking anew, but no button
    // to accept it.
    EXPECT_FALSE(b.findChild<QAbstractButton*>(QStringLiteral("schreibhilfeUebernehmen")));
    daten.sender[1].senden(QStringLiteral("In den Titel gehört …"));
    daten.sender[1].schliessen();
    laufen();
    // Even with the answer complete, an explanation has no counter.
    EXPECT_FALSE(b.modell().zaehler());
    EXPECT_FALSE(b.findChild<QWidget*>(QStringLiteral("schreibhilfeHinweis"))->isVisibleTo(&b));
    EXPECT_TRUE(b.findChild<QWidget*>(QStringLiteral("schreibhilfeNeu"))->isVisibleTo(&b));
}

TEST_F(SchreibhilfeTest, TheCounterAgainstAPortalLimit) {
    const qint64 grenze = 6000;  // the catalog's ImmoScout24 limit
    struct Fall {
        SchreibAuftrag auftrag;
        QString text;
        QString zaehler;
        bool ueber;
    };
    // The limit applies to a known portal together with the description: 6000 characters are
    // within it, 6001 are over. For the title or an unknown portal the plain count is shown. The
    // last case counts characters as a reader sees them: the thumb with its skin tone and the "e"
    // with its combining accent take six UTF-16 units but count as 2.
    const QList<Fall> faelle{
        {SchreibAuftrag(QStringLiteral("portal"), QStringLiteral("description"), std::nullopt, std::nullopt,
                        QStringLiteral("immoscout24")),
         QString(grenze, u'a'), QStringLiteral("6000 / 6000 Zeichen"), false},
        {SchreibAuftrag(QStringLiteral("portal"), QStringLiteral("description"), std::nullopt, std::nullopt,
                        QStringLiteral("immoscout24")),
         QString(grenze + 1, u'a'), QStringLiteral("6001 / 6000 Zeichen"), true},
        {SchreibAuftrag(QStringLiteral("portal"), QStringLiteral("title"), std::nullopt, std::nullopt,
                        QStringLiteral("immoscout24")),
         QStringLiteral("abc"), QStringLiteral("3 Zeichen"), false},
        {SchreibAuftrag(QStringLiteral("portal"), QStringLiteral("description"), std::nullopt, std::nullopt,
                        QStringLiteral("unbekannt")),
         QStringLiteral("abc"), QStringLiteral("3 Zeichen"), false},
        {SchreibAuftrag(QStringLiteral("improve"), QStringLiteral("description")), QStringLiteral("👍🏽e\u0301"),
         QStringLiteral("2 Zeichen"), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zaehler.toStdString());
        auto m = blatt(f.auftrag);
        m->laden();
        // Each case adds another sender to the shared list, so the last one belongs to this case.
        // Its stream stays open: the counter already works while the text is being written.
        daten.sender.last().senden(f.text);
        laufen();
        EXPECT_EQ(m->zaehler(), f.zaehler);
        EXPECT_EQ(m->ueberGrenze(), f.ueber);
    }
}

// A form with writing help, as the section editor is.
class HilfeWerte final : public FormularWerte {
public:
    // Null stands for a form without writing help. The test sets it between building two rows, so
    // it is the state at building time that counts for a row.
    SchreibDaten* daten = nullptr;
    QMap<QString, QString> texte;
    QString textWert(const QString& k) const override { return texte.value(k); }
    bool wahrWert(const QString&) const override { return false; }
    QStringList listenWerte(const QString&) const override { return {}; }
    void setzeText(const QString& k, const QString& t) override { texte[k] = t; }
    void setzeWahr(const QString&, bool) override {}
    void setzeListe(const QString&, const QStringList&) override {}
    bool unlesbar(const QString&) const override { return false; }
    std::optional<QString> einheit(const Feld&) const override { return std::nullopt; }
    // Only the description can be formatted here, so the row for "notizen" differs in this as well
    // as in its key.
    bool formatierbar(const QString& k) const override { return k == u"descriptionText"; }
    const Katalog& katalog() const override { return Katalog::standard(); }
    SchreibDaten* schreibDaten() const override { return daten; }
};

TEST_F(SchreibhilfeTest, TextRowsGetTheMenuOnlyWithWritingHelp) {
    HilfeWerte werte;
    KatalogObjektAbschnitt::Feld beschreibungFeld;
    beschreibungFeld.schluessel = QStringLiteral("descriptionText");
    beschreibungFeld.titel = QStringLiteral("Beschreibung");
    beschreibungFeld.eingabe = KatalogObjektAbschnitt::Eingabe::langtext;
    KatalogObjektAbschnitt::Feld ohne = beschreibungFeld;
    ohne.schluessel = QStringLiteral("notizen");
    QWidget form;
    // Built while werte.daten is still null: the same field that gets the menu two lines further
    // down has none here.
    FeldZeile* ohneHilfe = feldZeileBauen(werte, beschreibungFeld, uhr, &form);
    EXPECT_FALSE(ohneHilfe->findChild<SchreibhilfeMenue*>());
    werte.daten = &daten;
    FeldZeile* mitHilfe = feldZeileBauen(werte, beschreibungFeld, uhr, &form);
    FeldZeile* fremd = feldZeileBauen(werte, ohne, uhr, &form);
    EXPECT_FALSE(fremd->findChild<SchreibhilfeMenue*>());
    auto* feld = mitHilfe->findChild<FormatFeld*>();
    ASSERT_TRUE(feld && feld->schreibhilfe());
    form.show();
    // The button's label depends on the width of the field: 400 pixels leave the short form, 600
    // bring the full one. Resizing has to switch it both ways without the row being built again.
    feld->resize(400, 300);
    EXPECT_FALSE(feld->schreibhilfe()->voll());
    feld->resize(600, 300);
    EXPECT_TRUE(feld->schreibhilfe()->voll());
    // Takes the whole way back: the menu's model writes the text into the form's values, and the
    // field then shows its confirmation.
    feld->schreibhilfe()->modell().uebernehmen(QStringLiteral("Vorschlag"));
    EXPECT_EQ(werte.texte.value(QStringLiteral("descriptionText")), QStringLiteral("Vorschlag"));
    EXPECT_EQ(feld->bestaetigung(), QStringLiteral("Vorschlag übernommen"));
}

// While the answer streams in, the sheet shows the text so far in its box (formatted: bold
// without its asterisks), not an empty card.
TEST_F(SchreibhilfeTest, TheSheetShowsTheTextAsItStreams) {
    auto m = std::make_unique<SchreibhilfeBlattModell>(
        daten, QStringLiteral("Titel"), QStringLiteral("Beschreibung"),
        SchreibAuftrag(QStringLiteral("improve"), QStringLiteral("description")), true,
        std::function<void(const QString&)>());
    SchreibhilfeBlatt blatt(*m, uhr);
    blatt.resize(600, 500);
    blatt.show();
    laufen();
    // Showing the sheet has started exactly one run. The assertion also guards the index access
    // that follows.
    ASSERT_EQ(daten.sender.size(), 1);
    daten.sender[0].senden(QStringLiteral("Helle Wohnung **unter dem Dach**"));
    laufen();
    EXPECT_EQ(m->stand(), Stand::schreibt);
    QWidget* kasten = blatt.findChild<QWidget*>(QStringLiteral("schreibhilfeKasten"));
    ASSERT_TRUE(kasten);
    EXPECT_TRUE(kasten->isVisible());
    QStringList sichtbar;
    // Visible alone is not enough: a label squeezed to no width or height shows nothing, so only
    // those with a real size count.
    for (QLabel* l : kasten->findChildren<QLabel*>())
        if (l->isVisible() && l->width() > 0 && l->height() > 0) sichtbar << l->text();
    ASSERT_FALSE(sichtbar.isEmpty());
    // The labels are joined first, so the check does not depend on how many of them the sheet
    // spreads the text over.
    EXPECT_TRUE(sichtbar.join(u'\n').contains(QStringLiteral("unter dem Dach")));
    EXPECT_FALSE(sichtbar.join(u'\n').contains(QStringLiteral("**")));
    daten.sender[0].schliessen();
    laufen();
}

// A failed run's card keeps its own height in the sheet: its title, sentence and button stand
// together, not spread over the room the text box's page gives the stack.
TEST_F(SchreibhilfeTest, TheErrorCardKeepsItsLinesTogether) {
    auto m = std::make_unique<SchreibhilfeBlattModell>(
        daten, QStringLiteral("Titel"), QStringLiteral("Beschreibung"),
        SchreibAuftrag(QStringLiteral("improve"), QStringLiteral("description")), true,
        std::function<void(const QString&)>());
    SchreibhilfeBlatt blatt(*m, uhr);
    // Much higher than the card needs, so a layout that stretched it would be caught by the
    // comparison with its size hint.
    blatt.resize(600, 700);
    blatt.show();
    laufen();
    ASSERT_EQ(daten.sender.size(), 1);
    daten.sender[0].scheitern(std::make_exception_ptr(RivurFehler::keinNetz()));
    laufen();
    ASSERT_EQ(m->stand(), Stand::fehler);
    auto* karte = blatt.findChild<QWidget*>(QStringLiteral("schreibhilfeFehler"));
    ASSERT_TRUE(karte && karte->isVisible());
    EXPECT_LE(karte->height(), karte->sizeHint().height() + 4);
    const auto* titel = karte->findChild<QWidget*>(QStringLiteral("fehlerTitel"));
    const auto* knopf = karte->findChild<QWidget*>(QStringLiteral("erneutVersuchen"));
    ASSERT_TRUE(titel && knopf);
    // From the bottom of the title to the top of the button, both in the card's coordinates. The
    // sentence has to fit in between, hence 80 pixels and not just a small gap.
    EXPECT_LT(knopf->mapTo(karte, QPoint(0, 0)).y() - titel->mapTo(karte, QPoint(0, titel->height())).y(), 80);
    // A lost connection carries the connection's symbol; an answer without text does not.
    auto* fehlerKarte = qobject_cast<FehlerKarte*>(karte);
    ASSERT_TRUE(fehlerKarte);
    EXPECT_EQ(fehlerKarte->symbol(), QStringLiteral("wifi.exclamationmark"));
    // Starts a second run in the same sheet. The check at the end uses the card found earlier, so
    // the sheet has to keep that widget and change its symbol when the reason for the failure
    // changes.
    m->laden();
    laufen();
    ASSERT_EQ(daten.sender.size(), 2);
    // Closes without having sent anything, which counts as a failure with its own sentence and not
    // as an empty result.
    daten.sender[1].schliessen();
    laufen();
    ASSERT_EQ(m->fehlerText(), SchreibhilfeBlattModell::keinText);
    EXPECT_EQ(fehlerKarte->symbol(), QStringLiteral("exclamationmark.bubble"));
}

// The counter of a text far past the portal's limit stays on one line beside "Neu schreiben"
// (it broke after its count when the whole text came at once).
TEST_F(SchreibhilfeTest, TheCounterPastTheLimitStaysOnOneLine) {
    auto m = std::make_unique<SchreibhilfeBlattModell>(
        daten, QStringLiteral("Titel"), QStringLiteral("Beschreibung"),
        SchreibAuftrag(QStringLiteral("portal"), QStringLiteral("description"), std::nullopt, std::nullopt,
                       QStringLiteral("immowelt")),
        true, std::function<void(const QString&)>());
    SchreibhilfeBlatt blatt(*m, uhr);
    blatt.resize(540, 600);
    blatt.show();
    laufen();
    ASSERT_EQ(daten.sender.size(), 1);
    QStringList absaetze;
    // 50 pieces of 119 characters and 49 separators of two make 6048 characters, marks included.
    // They go out as a single element, so the counter jumps from nothing to its longest form in
    // one step.
    for (int i = 0; i < 50; ++i)
        absaetze << QStringLiteral(
            "**Hell und gepflegt.**\n\nDie Wohnung bietet 3,5 Zimmer auf 96 m² in einem Gebäude "
            "von 2004.\n\n- Fußbodenheizung\n- Parkett");
    daten.sender[0].senden(absaetze.join(QStringLiteral("\n\n")));
    daten.sender[0].schliessen();
    laufen();
    ASSERT_TRUE(m->ueberGrenze());
    auto* zaehler = blatt.findChild<QLabel*>(QStringLiteral("schreibhilfeZaehler"));
    ASSERT_TRUE(zaehler && zaehler->isVisible());
    // The room inside the label has to hold the whole counter as a single run of text; with less,
    // it would wrap or be cut off.
    EXPECT_GE(zaehler->contentsRect().width(), zaehler->fontMetrics().horizontalAdvance(zaehler->text()));
}
