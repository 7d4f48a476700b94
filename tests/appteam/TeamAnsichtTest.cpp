// The team page offscreen, driven by object names on the demo team: the five sections, the
// member menu, the member sheet's pickers, the removal question and the link block.

#include "TeamAufbau.h"

#include "bereiche/team/MitgliedBlatt.h"
#include "bereiche/team/MitgliedBlattModell.h"
#include "bereiche/team/TeamAnsicht.h"
#include "bereiche/team/TeamBild.h"
#include "daten/BildLadeDaten.h"
#include "modell/BildKachelModell.h"
#include "daten/BildDaten.h"
#include "kern/Text.h"
#include "design/Eingabe.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"
#include "modell/ModellBesitz.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Knows no address for any picture and answers at once, so the page tests show initials and do not
// wait for pictures.
class KeineBilder final : public BildDaten {
public:
    std::optional<BildAdressen> adressen(const QString&) const override { return std::nullopt; }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString, Abbruch) override { co_return std::nullopt; }
};

// The loader to go with it: a null image, nothing in memory and no bytes, each answered without
// suspending.
class KeinLader final : public BildLadeDaten {
public:
    QCoro::Task<QImage> laden(QUrl, double, double, Abbruch) override { co_return QImage(); }
    std::optional<QImage> ausSpeicher(const QUrl&, double, double) const override { return std::nullopt; }
    QCoro::Task<QByteArray> daten(QUrl, Abbruch) override { co_return QByteArray(); }
    QCoro::Task<void> vorladen(QUrl, Abbruch) override { co_return; }
};

// Receives the links that QDesktopServices would open. The handler is called by the slot's name,
// so the class needs Q_OBJECT and a slot taking a QUrl, and, being defined in a source file, the
// moc include at the end.
class MailFaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void oeffnen(const QUrl& url) { urls << url; }
};

// Shows the page in a real window on top of the shared setup. It builds a model of its own over
// the base's data, clock and scope, so tests reach the page's model through ansicht->modell().
struct Seite : TeamAufbau {
    KeineBilder bilder;
    KeinLader lader;
    // A child of fenster, which deletes it. A test may delete it earlier, since a deleted child
    // takes itself off its parent.
    TeamAnsicht* ansicht;
    QWidget fenster;

    explicit Seite(std::optional<RivurFehler> ersterFehler = std::nullopt) {
        // The dialog presets are shared by the whole process. They are reset here and in the
        // destructor, so an answer set in one test does not reach the next.
        Dialoge::Vorgabe::zuruecksetzen();
        // Armed before the page is built and shown, so that its first load is the call that fails.
        if (ersterFehler) bestand.naechsterAufrufScheitert(*ersterFehler, QStringLiteral("mitglieder"));
        // Takes over both models and is then moved into the page, which from there on owns them.
        // The references stay valid through the move, because the models are on the heap; deleting
        // the page deletes them too.
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new TeamAnsichtModell(daten, ohneTeam(), uhr, app));
        auto& kacheln = besitz.nehmen(new BildKachelModell(bilder, lader));
        ansicht = new MitModellen<TeamAnsicht>(std::move(besitz), modell, kacheln, uhr, &fenster);
        fenster.resize(700, 900);
        ansicht->resize(700, 900);
        fenster.show();
        // The time of one answer: when the constructor returns, the first load has succeeded or
        // failed.
        vor(100ms);
    }
    ~Seite() { Dialoge::Vorgabe::zuruecksetzen(); }
    template <class T = QWidget>
    T* finden(const QString& name) const {
        // Searches the whole tree below the page and gives null when nothing has the name. Tests
        // rely on that null to show that a widget is not there.
        return ansicht->findChild<T*>(name);
    }
    QWidget* zeile(const QString& id) const { return finden(QStringLiteral("teamMitglied_") + id); }
    // The entry of a member's row menu, or null if the row has no menu button or the menu no such
    // entry. The row itself has to exist.
    QAction* aktion(const QString& id, const QString& name) const {
        auto* knopf = zeile(id)->findChild<QToolButton*>(QStringLiteral("teamMitgliedMenue"));
        return knopf ? knopf->menu()->findChild<QAction*>(name) : nullptr;
    }
};

}  // namespace

// The column stands where the other account pages have theirs: 20 from the edges up to its
// width of 640, centred beyond it.
TEST(TeamAnsicht, spalteWieDieAnderenKontoseiten) {
    Seite s;
    QWidget* form = s.finden(QStringLiteral("teamFormular"));
    // One width below the column's 640 and one above it. Up to 640 the column fills the space and
    // the form starts at 20; with 1100 free it starts at (1100 - 640) / 2 + 20 = 250 and is 600
    // wide.
    for (const int breite : {520, 1100}) {
        s.ansicht->resize(breite, 900);
        // The new geometry is settled in the event loop, so it is measured after that.
        QCoreApplication::processEvents();
        // Measured at the viewport and not taken from breite, because a scroll bar would take part
        // of the width.
        const int platz = s.ansicht->viewport()->width();
        const QRect r(form->mapTo(s.ansicht->viewport(), QPoint()), form->size());
        const int spalte = std::min(platz, 640);
        EXPECT_EQ(r.left(), (platz - spalte) / 2 + 20) << breite;
        EXPECT_EQ(r.width(), spalte - 40) << breite;
    }
}

TEST(TeamAnsicht, abschnitteUndBaum) {
    Seite s;
    EXPECT_TRUE(s.finden(QStringLiteral("teamFormular"))->isVisible());
    for (const char* name : {"teamStruktur", "teamMitglieder", "teamEinladen", "teamOffen", "teamVergangen"})
        EXPECT_TRUE(s.finden(name)->isVisible()) << name;
    // The tree: the owner at the top, both others one level down with the arrow, indented 22.
    auto* wurzel = s.finden(QStringLiteral("teamKnoten_") + Kennung::klein(DemoBestand::demoNutzerID()));
    ASSERT_TRUE(wurzel);
    EXPECT_EQ(wurzel->property("tiefe").toInt(), 0);
    EXPECT_FALSE(wurzel->findChild<QWidget*>(QStringLiteral("teamKnotenPfeil")));
    auto* kind = s.finden(QStringLiteral("teamKnoten_") + e2);
    ASSERT_TRUE(kind);
    // The indent is the left margin of the row's own layout, 22 at the first level below the root.
    EXPECT_EQ(kind->layout()->contentsMargins().left(), 22);
    EXPECT_TRUE(kind->findChild<QWidget*>(QStringLiteral("teamKnotenPfeil")));
    EXPECT_EQ(kind->findChild<QLabel*>(QStringLiteral("teamKnotenZeile"))->text(), "Makler · Verkauf");
    // The own row carries the pill and the initials.
    auto* selbst = s.zeile(Kennung::klein(DemoBestand::demoNutzerID()));
    EXPECT_TRUE(selbst->findChild<QWidget*>(QStringLiteral("teamDuPille")));
    EXPECT_FALSE(s.zeile(e2)->findChild<QWidget*>(QStringLiteral("teamDuPille")));
    EXPECT_EQ(selbst->findChild<TeamBild*>()->initialen(), "HV");
    // The page has no address for any picture here, so the initials have to stand in.
    EXPECT_FALSE(selbst->findChild<TeamBild*>()->zeigtFoto());
    // For assistive technology a row is its name and its second line; the picture is skipped.
    EXPECT_EQ(s.zeile(e2)->accessibleName(),
              s.zeile(e2)->findChild<QLabel*>(QStringLiteral("teamMitgliedName"))->text() + ", " +
                  s.zeile(e2)->findChild<QLabel*>(QStringLiteral("teamMitgliedUnterzeile"))->text());
    // Cuts off everything up to the first comma, which is the name, and leaves the second line.
    EXPECT_EQ(kind->accessibleName().section(", ", 1), "Makler · Verkauf");
    QAccessibleInterface* bild = QAccessible::queryAccessibleInterface(selbst->findChild<TeamBild*>());
    ASSERT_TRUE(bild);
    // Reported as invisible and without a name, so a screen reader does not read the initials next
    // to the full name.
    EXPECT_TRUE(bild->state().invisible);
    EXPECT_EQ(bild->text(QAccessible::Name), QString());

    // No invitations: neither invitation section.
    DemoTeam::buero().mit([](DemoTeam::Buero& b) { b.einladungen.clear(); });
    s.ansicht->modell().laden();
    s.vor(100ms);
    // The sections are hidden and not deleted, so finden still returns them and isVisible is the
    // thing to ask.
    EXPECT_FALSE(s.finden(QStringLiteral("teamOffen"))->isVisible());
    EXPECT_FALSE(s.finden(QStringLiteral("teamVergangen"))->isVisible());
}

// A failed first load shows the team's own page, not the shared error card; the retry leads to the form.
TEST(TeamAnsicht, erstesLadenGescheitert) {
    Seite s(RivurFehler::keinNetz());
    auto* seite = s.finden(QStringLiteral("teamFehler"));
    ASSERT_TRUE(seite && seite->isVisible());
    // Null and not merely hidden: the shared card is not created on this page at all.
    EXPECT_FALSE(s.finden(QStringLiteral("fehlerKarte")));
    EXPECT_EQ(s.finden<QLabel>(QStringLiteral("nichtGeladenTitel"))->text(), QStringLiteral("Team nicht geladen"));
    EXPECT_EQ(s.finden<Sinnbild>(QStringLiteral("nichtGeladenSymbol"))->symbol(), QStringLiteral("person.2"));
    EXPECT_EQ(s.finden<QLabel>(QStringLiteral("nichtGeladenMeldung"))->text(), RivurFehler::keinNetz().meldung());
    // Just one call was set to fail, so the retry meets the normal demo team.
    QTest::mouseClick(s.finden(QStringLiteral("nichtGeladenErneut")), Qt::LeftButton);
    s.vor(100ms);
    EXPECT_TRUE(s.finden(QStringLiteral("teamFormular"))->isVisible());
    // Still the widget found above: the error page stays alive and is hidden when the form
    // appears.
    EXPECT_FALSE(seite->isVisible());
}

TEST(TeamAnsicht, menueVerschiebenUndEntfernen) {
    Seite s;
    const QString ich = Kennung::klein(DemoBestand::demoNutzerID());
    ASSERT_TRUE(s.aktion(ich, QStringLiteral("teamMenueHoch")));
    // The own member stands first, so moving up is shown but disabled, while removing oneself is
    // not in the menu at all. For the last row the same holds for moving down.
    EXPECT_FALSE(s.aktion(ich, QStringLiteral("teamMenueHoch"))->isEnabled());
    EXPECT_FALSE(s.aktion(ich, QStringLiteral("teamMenueEntfernen")));
    EXPECT_FALSE(s.aktion(e3, QStringLiteral("teamMenueRunter"))->isEnabled());
    EXPECT_EQ(s.zeile(e2)->findChild<QToolButton*>(QStringLiteral("teamMitgliedMenue"))->accessibleName(),
              "Aktionen für Jonas Brettschneider");

    // Triggers the action directly, without opening the menu.
    s.aktion(e3, QStringLiteral("teamMenueHoch"))->trigger();
    // The rows in the order the layout shows them.
    const auto reiheImLayout = [&] {
        // Reads the rows from the layout and not from the model, so a row left in its old place
        // would be noticed. It expects a member row in each layout item.
        QStringList l;
        auto* liste = s.finden(QStringLiteral("teamMitgliederListe"));
        for (int i = 0; i < liste->layout()->count(); ++i)
            l << liste->layout()->itemAt(i)->widget()->findChild<QLabel*>(QStringLiteral("teamMitgliedName"))->text();
        return l;
    };
    // Already right before the clock moves. The same check after the write and the reload shows
    // that the stored order does not push the rows back.
    EXPECT_EQ(reiheImLayout(), (QStringList{"Helene Varga", "Mira Okonkwo", "Jonas Brettschneider"}));
    s.vor(100ms);
    s.vor(100ms);
    EXPECT_EQ(reiheImLayout(), (QStringList{"Helene Varga", "Mira Okonkwo", "Jonas Brettschneider"}));

    // Removal asks first; the member is gone after the reload.
    Dialoge::Vorgabe::antwort(QStringLiteral("entfernen"));
    // A destructive entry of the kit's menu (red text and symbol), at the indent of the others.
    QAction* entfernen = s.aktion(e2, QStringLiteral("teamMenueEntfernen"));
    ASSERT_TRUE(entfernen);
    EXPECT_TRUE(istZerstoerend(entfernen));
    EXPECT_FALSE(entfernen->icon().isNull());
    s.aktion(e2, QStringLiteral("teamMenueEntfernen"))->trigger();
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, "Jonas Brettschneider aus dem Team entfernen?");
    // The first 100 ms answer the removal, the second the reload that takes the row away.
    s.vor(100ms);
    s.vor(100ms);
    EXPECT_FALSE(s.zeile(e2));
    EXPECT_EQ(reiheImLayout(), (QStringList{"Helene Varga", "Mira Okonkwo"}));
}

TEST(TeamAnsicht, mitgliedBlatt) {
    Seite s;
    s.aktion(e2, QStringLiteral("teamMenueBearbeiten"))->trigger();
    // Null while no sheet is open, which the end of this test uses to see it closed.
    MitgliedBlatt* blatt = s.ansicht->blatt();
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->isVisible());
    // Window modal: the sheet blocks the page's window, yet trigger has returned and the test can
    // work with it.
    EXPECT_EQ(blatt->windowModality(), Qt::WindowModal);
    EXPECT_GE(blatt->minimumWidth(), 420);
    EXPECT_GE(blatt->minimumHeight(), 420);
    auto* rolle = blatt->findChild<QComboBox*>(QStringLiteral("mitgliedRolle"));
    auto* abteilung = blatt->findChild<QComboBox*>(QStringLiteral("mitgliedAbteilung"));
    auto* chef = blatt->findChild<QComboBox*>(QStringLiteral("mitgliedVorgesetzt"));
    // The item's data holds the value that is sent; its text is the title shown to the user.
    EXPECT_EQ(rolle->currentData().toString(), "broker");
    QStringList abteilungen;
    for (int i = 0; i < abteilung->count(); ++i) abteilungen << abteilung->itemText(i);
    EXPECT_EQ(abteilungen, (QStringList{"Keine Abteilung", "Büro", "Verkauf"}));
    EXPECT_EQ(abteilung->currentText(), "Verkauf");
    QStringList chefs;
    for (int i = 0; i < chef->count(); ++i) chefs << chef->itemText(i);
    // Jonas, whose sheet this is, is not among his own possible managers.
    EXPECT_EQ(chefs, (QStringList{"Niemanden (Spitze)", "Helene Varga", "Mira Okonkwo"}));
    // The fields of the three cards start at one place.
    QCoreApplication::processEvents();
    // The left edge in the sheet's coordinates, since fields in different cards have different
    // parents and their own x values could not be compared.
    const auto links = [&](QWidget* w) { return w->mapTo(blatt, QPoint(0, 0)).x(); };
    EXPECT_EQ(links(rolle), links(abteilung));
    EXPECT_EQ(links(rolle), links(chef));
    EXPECT_EQ(links(rolle), links(blatt->findChild<QLineEdit*>(QStringLiteral("mitgliedTitel"))));
    // Each label's text sits on its field's middle line.
    for (const char* name : {"mitgliedRolle", "mitgliedTitel", "mitgliedAbteilung", "mitgliedVorgesetzt"}) {
        auto* feld = blatt->findChild<QWidget*>(QString::fromLatin1(name));
        QLabel* etikett = nullptr;
        // Finds the label through the field's accessible name, so this also proves that a screen
        // reader says the same words as the visible label. Hidden labels are skipped.
        for (QLabel* l : blatt->findChildren<QLabel*>())
            if (l->text() == feld->accessibleName() && l->isVisible()) etikett = l;
        ASSERT_TRUE(etikett) << name;
        const QRect e(etikett->mapTo(blatt, QPoint(0, 0)), etikett->size());
        const QRect f(feld->mapTo(blatt, QPoint(0, 0)), feld->size());
        EXPECT_TRUE(etikett->alignment() & Qt::AlignVCenter) << name;
        // One pixel of play, because the middle of an even height is rounded to a whole pixel.
        EXPECT_LE(std::abs(e.center().y() - f.center().y()), 1) << name;
    }

    // A new department: the text field takes the picker's place with the spring, then save:
    // the progress stands in for the button until the reload.
    blatt->findChild<QCheckBox*>(QStringLiteral("mitgliedNeueAbteilungSchalter"))->setChecked(true);
    auto* neu = blatt->findChild<QLineEdit*>(QStringLiteral("mitgliedNeueAbteilung"));
    EXPECT_TRUE(neu->isVisible());
    EXPECT_FALSE(abteilung->isVisible());
    // The effect is switched on while the field fades in and off once it rests, so isEnabled tells
    // whether the transition is still running.
    auto* blende = qobject_cast<QGraphicsOpacityEffect*>(neu->graphicsEffect());
    ASSERT_TRUE(blende);
    EXPECT_TRUE(blende->isEnabled());
    // Moves the test clock past the end of the transition; alleNachziehen then brings the running
    // ones up to it.
    s.vor(1000ms);
    Uebergang::alleNachziehen();
    EXPECT_FALSE(blende->isEnabled());
    // Typed with a blank at both ends; the request below carries "Vermietung" without them.
    QTest::keyClicks(neu, QStringLiteral(" Vermietung "));
    auto* sichern = blatt->findChild<BlattSichern*>(QStringLiteral("mitgliedSichern"));
    QTest::mouseClick(sichern->knopf(), Qt::LeftButton);
    EXPECT_TRUE(sichern->arbeitet());
    s.vor(100ms);  // the write
    // The write is done but the sheet stays until the reload has arrived, so the page behind it
    // shows the new department by the time the sheet closes.
    EXPECT_TRUE(s.ansicht->blatt());
    s.vor(100ms);  // the reload
    EXPECT_FALSE(s.ansicht->blatt());
    EXPECT_FALSE(s.ansicht->modell().bearbeiten());
    // The sheet sends all four of its fields, including the role, title and manager that were not
    // touched.
    EXPECT_EQ(s.daten.aenderungen.last().second.jsonText(),
              R"({"role":"broker","title":"Makler","department":"Vermietung","reports_to":")" +
                  Kennung::klein(DemoBestand::demoNutzerID()).toUtf8() + R"("})");
    EXPECT_EQ(
        s.finden(QStringLiteral("teamKnoten_") + e2)->findChild<QLabel*>(QStringLiteral("teamKnotenZeile"))->text(),
        "Makler · Vermietung");
}

// The page goes while the member sheet's save is on its way: the sheet and every model go with
// it, and the save, which runs in the application's scope, ends without them.
TEST(TeamAnsicht, gehtWaehrendDasBlattSichert) {
    Seite s;
    s.aktion(e2, QStringLiteral("teamMenueBearbeiten"))->trigger();
    // A QPointer turns null when its object is deleted, so these three can be asked after the page
    // is gone.
    QPointer<MitgliedBlatt> blatt = s.ansicht->blatt();
    ASSERT_TRUE(blatt);
    QPointer<MitgliedBlattModell> blattModell = &blatt->modell();
    QPointer<TeamAnsichtModell> modell = &s.ansicht->modell();
    auto* titel = blatt->findChild<QLineEdit*>(QStringLiteral("mitgliedTitel"));
    // Selects the old title, so the typed text replaces it and is not added to it.
    titel->selectAll();
    QTest::keyClicks(titel, QStringLiteral("Leitung"));
    const auto vorher = s.daten.aenderungen.size();
    auto* sichern = blatt->findChild<BlattSichern*>(QStringLiteral("mitgliedSichern"));
    QTest::mouseClick(sichern->knopf(), Qt::LeftButton);
    // The save has to be under way before the page is deleted; otherwise the rest would prove
    // nothing.
    ASSERT_TRUE(sichern->arbeitet());
    // The window lets go of the deleted page, so it is not deleted a second time at the end.
    delete s.ansicht;
    EXPECT_FALSE(blatt);
    EXPECT_FALSE(blattModell);
    EXPECT_FALSE(modell);
    // More than the write and a reload would take, so a late answer reaching for the deleted sheet
    // or model would show up here.
    s.vor(300ms);
    // One write more than before: deleting the page neither drops the save nor repeats it.
    ASSERT_EQ(s.daten.aenderungen.size(), vorher + 1);
    EXPECT_TRUE(s.daten.aenderungen.last().second.jsonText().contains(R"("title":"Leitung")"));
}

TEST(TeamAnsicht, einladenUndLinkBlock) {
    Seite s;
    // Not mailed but with a link, the one answer that brings up both the message and the link
    // block. The query and the umlaut are there for the encoding check further down.
    s.daten.einladeAntwort = EinladungErgebnis{false, QStringLiteral("https://app.rivur.example/e?t=1&x=ä")};
    auto* feld = s.finden<QLineEdit>(QStringLiteral("teamEmail"));
    auto* knopf = s.finden<Zustandsknopf>(QStringLiteral("teamEinladenKnopf"));
    EXPECT_FALSE(knopf->isEnabled());
    QTest::keyClicks(feld, QStringLiteral("neu@example.de"));
    EXPECT_TRUE(knopf->isEnabled());
    // Return in the field starts the invitation just as the button does.
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_FALSE(knopf->isEnabled());  // working
    // The first 100 ms answer the invitation, the second the reload that brings its row.
    s.vor(100ms);
    s.vor(100ms);
    EXPECT_EQ(feld->text(), QString());
    EXPECT_EQ(s.finden<QLabel>(QStringLiteral("teamMeldung"))->text(), "Mail nicht verschickt");
    EXPECT_TRUE(s.finden(QStringLiteral("teamLinkBlock"))->isVisible());
    // The new open invitation at the top; its row's button withdraws it.
    auto* offen = s.finden(QStringLiteral("teamOffen"));
    auto* zeile = offen->findChild<QWidget*>(QStringLiteral("teamEinladung_neu@example.de"));
    ASSERT_TRUE(zeile);
    // It came in with a fade that comes to rest.
    auto* blende = qobject_cast<QGraphicsOpacityEffect*>(zeile->graphicsEffect());
    ASSERT_TRUE(blende);
    s.vor(1000ms);
    Uebergang::alleNachziehen();
    EXPECT_FALSE(blende->isEnabled());

    MailFaenger faenger;
    // The handler holds for the whole process and points to a local object. It is taken off again
    // before the ASSERT, because an early return there would leave it pointing to a destroyed one.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &faenger, "oeffnen");
    QTest::mouseClick(s.finden<QAbstractButton>(QStringLiteral("teamTeilen")), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(faenger.urls.size(), 1);
    EXPECT_EQ(faenger.urls[0].scheme(), "mailto");
    // The link is encoded as a whole: a bare "&" would end the body and begin another mail field,
    // so it becomes %26, and "ä" becomes its two UTF-8 bytes, %C3%A4.
    EXPECT_EQ(faenger.urls[0].toString(QUrl::FullyEncoded),
              "mailto:?body=https%3A%2F%2Fapp.rivur.example%2Fe%3Ft%3D1%26x%3D%C3%A4");

    QTest::mouseClick(s.finden<QAbstractButton>(QStringLiteral("teamLinkKopieren")), Qt::LeftButton);
    // Copying clears the message, while the block stays for sharing or copying again.
    EXPECT_FALSE(s.finden(QStringLiteral("teamMeldung"))->isVisible());
    EXPECT_TRUE(s.finden(QStringLiteral("teamLinkBlock"))->isVisible());

    // Delete on the focused open invitation withdraws it: it moves to the past ones.
    zeile->setFocus();
    // The row is used for the last time here. After the reload it is looked up again inside each
    // section, because open and past rows carry the same object name.
    QTest::keyClick(zeile, Qt::Key_Delete);
    s.vor(100ms);
    s.vor(100ms);
    EXPECT_FALSE(offen->findChild<QWidget*>(QStringLiteral("teamEinladung_neu@example.de")));
    auto* vergangen =
        s.finden(QStringLiteral("teamVergangen"))->findChild<QWidget*>(QStringLiteral("teamEinladung_neu@example.de"));
    ASSERT_TRUE(vergangen);
    EXPECT_EQ(vergangen->findChild<QLabel*>(QStringLiteral("teamEinladungZeile"))->text(), "Zurückgezogen");
    // A past invitation offers no button for withdrawing it.
    EXPECT_FALSE(vergangen->findChild<QWidget*>(QStringLiteral("teamZurueckziehen")));
}

namespace {
// Addresses only for "mit-adresse.jpg"; the loader answers a red square for any address.
class EinBild final : public BildDaten {
public:
    // The blank entry used below is not this name either, so it has no address and keeps its
    // initials.
    std::optional<BildAdressen> adressen(const QString& eintrag) const override {
        if (eintrag != u"mit-adresse.jpg") return std::nullopt;
        const QUrl u(QStringLiteral("https://bilder.example/mit-adresse.jpg"));
        return BildAdressen{u, u};
    }
    // Gives the same answer as the direct lookup, so it does not matter which of the two the tile
    // model asks.
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString e, Abbruch) override { co_return adressen(e); }
};
// Ignores the address and the requested size. The plain red image lets a single pixel prove that
// the photo was painted.
class RoterLader final : public BildLadeDaten {
public:
    QCoro::Task<QImage> laden(QUrl, double, double, Abbruch) override {
        QImage b(64, 64, QImage::Format_RGB32);
        b.fill(Qt::red);
        co_return b;
    }
    // Nothing is ever in memory, so the photo has to come through laden.
    std::optional<QImage> ausSpeicher(const QUrl&, double, double) const override { return std::nullopt; }
    QCoro::Task<QByteArray> daten(QUrl, Abbruch) override { co_return QByteArray(); }
    QCoro::Task<void> vorladen(QUrl, Abbruch) override { co_return; }
};
}  // namespace

TEST(TeamAnsicht, mitgliedsbildFotoOderInitialen) {
    // The order of these four matters: the window goes first and takes the pictures with it, then
    // the tile model they point to, then the two sources that model uses.
    EinBild daten;
    RoterLader lader;
    BildKachelModell kacheln(daten, lader);
    QWidget fenster;
    auto* foto = new TeamBild(&kacheln, QStringLiteral("mit-adresse.jpg"), QStringLiteral("lea sommer"), 40, &fenster);
    auto* ohneAdresse = new TeamBild(&kacheln, QStringLiteral(" "), QStringLiteral("Mira"), 30, &fenster);
    // Clear of the first picture, which is 40 wide.
    ohneAdresse->move(50, 0);
    fenster.show();
    // The letters keep the case of the name: "lea sommer" gives "ls".
    EXPECT_EQ(foto->initialen(), "ls");
    // The photo comes in through the event loop, so this keeps asking for a while and does not
    // check just once.
    QTRY_VERIFY(foto->zeigtFoto());
    // The middle of the 40 pixel picture; the 30 pixel one below is read at 15, its own middle,
    // where nothing red may show.
    EXPECT_EQ(foto->grab().toImage().pixelColor(20, 20), QColor(Qt::red));
    EXPECT_FALSE(ohneAdresse->zeigtFoto());
    EXPECT_NE(ohneAdresse->grab().toImage().pixelColor(15, 15), QColor(Qt::red));
}

#include "TeamAnsichtTest.moc"
