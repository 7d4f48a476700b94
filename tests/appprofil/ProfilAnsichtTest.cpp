// The profile editor driven offscreen by object names: its three states and the retry, the
// jump mark, typing and saving, a picked picture, skills and career rows, the eyes.

#include "Aufbau.h"

#include "bereiche/profil/ProfilAnsicht.h"
#include "teile/ProfilBildModell.h"
#include "bereiche/profil/WerdegangBlatt.h"
#include "daten/BildDaten.h"
#include "design/AuswahlPille.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"
#include "kern/Versprechen.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include "design/Beschriftung.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Inherits the set-up so that model, clock and scope exist before the view is built and are
// destroyed after it.
struct Seite : ProfilAufbau {
    explicit Seite(std::optional<QString> marke = std::nullopt) : ProfilAufbau(std::move(marke)) {
        // The prepared dialog answers are shared by the whole process; without the reset, one
        // test's answers would reach the next.
        Dialoge::Vorgabe::zuruecksetzen();
        // A fixed size keeps the form taller than its viewport, which the jump test relies on for
        // its scroll range.
        ansicht.resize(900, 640);
    }
    BildQuellenDaten bilder{BildQuelle(QUrl(QStringLiteral("https://bilder.example")))};
    ProfilBildModell avatar{bilder, {}, 400};
    ProfilBildModell titelbild{bilder, {}, 1600};
    // Declared after the picture models because it is constructed with them.
    ProfilAnsicht ansicht{modell, avatar, titelbild, Katalog::standard(), uhr, anwendung};

    template <class T = QWidget>
    T* kind(const QString& name) {
        // Searches all descendants. A missing name is reported as a failure that includes the
        // name, but the test goes on, so callers count on the child being there.
        T* w = ansicht.findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // The state is read from the stack's current page: "profilLaedt", "profilFehler" or
    // "profilFormular".
    QString seite() { return kind<QStackedWidget>(QStringLiteral("profilStapel"))->currentWidget()->objectName(); }
    QString status() { return kind<QLabel>(QStringLiteral("status"))->text(); }
    void zeigen() {
        // Showing the view is what starts the load; the tests here never call the model's
        // `gezeigt` themselves.
        ansicht.show();
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST(ProfilAnsicht, LadenFehlerErneutUndKeinZweitesLaden) {
    Seite s;
    // Fails only the first load, so the retry further down gets the real profile.
    s.scheitert(RivurFehler::keinNetz(), QStringLiteral("laden"));
    s.zeigen();
    EXPECT_EQ(s.seite(), QStringLiteral("profilLaedt"));
    s.vor(100ms);
    EXPECT_EQ(s.seite(), QStringLiteral("profilFehler"));
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("profilLadeFehler"))->text(), RivurFehler::keinNetz().meldung());
    // The profile's own page, not the shared error card.
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("nichtGeladenTitel"))->text(), QStringLiteral("Profil nicht geladen"));
    EXPECT_EQ(s.kind<Sinnbild>(QStringLiteral("nichtGeladenSymbol"))->symbol(),
              QStringLiteral("person.crop.circle.badge.exclamationmark"));
    EXPECT_FALSE(s.ansicht.findChild<QWidget*>(QStringLiteral("fehlerKarte")));
    // The retry goes back through the loading page instead of leaving the error up until the
    // answer arrives.
    QTest::mouseClick(s.kind<QAbstractButton>(QStringLiteral("profilErneut")), Qt::LeftButton);
    EXPECT_EQ(s.seite(), QStringLiteral("profilLaedt"));
    s.vor(100ms);
    EXPECT_EQ(s.seite(), QStringLiteral("profilFormular"));
    EXPECT_EQ(s.status(), QStringLiteral("Alles gespeichert"));
    // Nothing has been edited after a load, so there is nothing to save.
    EXPECT_FALSE(s.kind<Zustandsknopf>(QStringLiteral("speichern"))->isEnabled());
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("kopfName"))->text(), QStringLiteral("Helene Varga"));
    EXPECT_TRUE(s.kind<QWidget>(QStringLiteral("zeile_email"))->isVisible());

    // From here on any recorded call would come from showing the view again; a loaded profile must
    // not be fetched twice, as that could overwrite edits.
    s.daten.aufrufe.clear();
    s.ansicht.hide();
    s.zeigen();
    s.vor(100ms);
    EXPECT_TRUE(s.daten.aufrufe.isEmpty());
}

TEST(ProfilAnsicht, SprungmarkeSocialRolltNachEinerDrittelSekunde) {
    // "social" is expected to scroll; "werdegang" is the counter-case that opens the same page and
    // must stay at the top.
    for (const auto& marke :
         {std::optional<QString>(QStringLiteral("social")), std::optional<QString>(QStringLiteral("werdegang"))}) {
        Seite s(marke);
        s.zeigen();
        s.vor(100ms);
        QScrollBar* leiste = s.ansicht.flaeche()->verticalScrollBar();
        // Without a scroll range the bar would stay at 0 in any case and the checks below would
        // prove nothing.
        ASSERT_GT(leiste->maximum(), 0);
        // Brackets the delay: at 340 ms after the load the page is still at the top, and the step
        // to 360 ms takes it past the start of the jump.
        s.vor(340ms);
        EXPECT_EQ(leiste->value(), 0);
        s.vor(20ms);
        s.vor(2000ms);
        // Real waiting, because Qt's own timers do not follow the test clock.
        QTest::qWait(60);
        const std::optional<int> ziel = s.ansicht.sprungZiel(QStringLiteral("social"));
        ASSERT_TRUE(ziel);
        // A target of 0 would let the "social" case pass without any scrolling.
        EXPECT_GT(*ziel, 0);
        EXPECT_EQ(leiste->value(), marke == QStringLiteral("social") ? *ziel : 0);
    }
}

TEST(ProfilAnsicht, TippenUndSpeichern) {
    Seite s;
    s.zeigen();
    s.vor(100ms);
    s.daten.aufrufe.clear();
    auto* feld = s.kind<QLineEdit>(QStringLiteral("feld_headline"));
    // Not edited, a value shows its beginning; typing goes to the end after End.
    EXPECT_EQ(feld->cursorPosition(), 0);
    // With the cursor at 0 the exclamation mark would land in front, and the `endsWith` check
    // after saving would fail.
    QTest::keyClick(feld, Qt::Key_End);
    QTest::keyClicks(feld, QStringLiteral("!"));
    EXPECT_EQ(s.status(), QStringLiteral("Nicht gespeicherte Änderungen"));
    // The header follows the working copy at once, before anything is saved.
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("kopfHeadline"))->text(), s.modell.stand()->formular.headline);
    auto* knopf = s.kind<Zustandsknopf>(QStringLiteral("speichern"));
    EXPECT_TRUE(knopf->isEnabled());
    QTest::mouseClick(knopf, Qt::LeftButton);
    s.vor(100ms);
    // Two steps, since saving and the reload after it each wait 100 ms in the demo.
    s.vor(100ms);
    EXPECT_EQ(s.status(), QStringLiteral("Alles gespeichert"));
    // Only a form field changed, so `stammSpeichern` is absent from the list.
    EXPECT_EQ(s.daten.aufrufe, (QStringList{QStringLiteral("formularSpeichern"), QStringLiteral("laden")}));
    EXPECT_TRUE(s.modell.gespeichert()->formular.headline.endsWith(u'!'));

    // An invalid contact e-mail: the message in the bar, the next keystroke removes it.
    auto* email = s.kind<QLineEdit>(QStringLiteral("feld_contactEmail"));
    email->clear();
    QTest::keyClicks(email, QStringLiteral("ohne-at"));
    QTest::mouseClick(knopf, Qt::LeftButton);
    // No clock step is needed: the address is rejected before any request goes out.
    EXPECT_EQ(s.status(), ProfilFormular::emailMeldung);
    // "ohne-atx" is still invalid. The message goes because of the edit itself, not because the
    // address became acceptable.
    QTest::keyClicks(email, QStringLiteral("x"));
    EXPECT_EQ(s.status(), QStringLiteral("Nicht gespeicherte Änderungen"));
}

TEST(ProfilAnsicht, BildWaehlenOderAbbrechen) {
    Seite s;
    s.zeigen();
    s.vor(100ms);
    s.daten.aufrufe.clear();
    // An empty selection stands for a cancelled file dialog.
    Dialoge::Vorgabe::dateien({});
    QTest::mouseClick(s.kind<QAbstractButton>(QStringLiteral("avatarWaehlen")), Qt::LeftButton);
    EXPECT_FALSE(s.modell.bildLaedt());
    // Proves that the dialog did open; otherwise a click without effect would look the same as a
    // cancelled choice.
    EXPECT_TRUE(Dialoge::Vorgabe::gefragt().contains(QStringLiteral("Profilbild hochladen")));

    Dialoge::Vorgabe::dateien({bildDatei()});
    QTest::mouseClick(s.kind<QAbstractButton>(QStringLiteral("titelbildWaehlen")), Qt::LeftButton);
    // Busy marks are kept per picture: the cover's shows while the avatar's stays hidden.
    EXPECT_TRUE(s.kind<QWidget>(QStringLiteral("titelbildLaedt"))->isVisible());
    EXPECT_FALSE(s.kind<QWidget>(QStringLiteral("avatarLaedt"))->isVisible());
    // Polls in real time because the upload call need not have been made by the time the click
    // returns. Only once it is recorded does advancing the clock complete the demo's answer.
    QTRY_VERIFY(s.daten.aufrufe.contains(QStringLiteral("bildHochladen")));
    s.vor(100ms);
    EXPECT_FALSE(s.kind<QWidget>(QStringLiteral("titelbildLaedt"))->isVisible());
    EXPECT_EQ(s.kind<QAbstractButton>(QStringLiteral("titelbildWaehlen"))->accessibleName(),
              QStringLiteral("Titelbild ändern"));
    EXPECT_EQ(s.titelbild.pfad(), s.modell.bildPfad(ProfilBildArt::cover));
    // A picture is stored by its own call, so it leaves no unsaved form change behind.
    EXPECT_EQ(s.status(), QStringLiteral("Alles gespeichert"));
}

TEST(ProfilAnsicht, FaehigkeitenUndWerdegang) {
    Seite s;
    s.zeigen();
    s.vor(100ms);
    // Counts afresh on each call, since chips are added and removed during the test. One that is
    // still fading out is counted too.
    auto chips = [&] { return s.ansicht.findChildren<QWidget*>(QStringLiteral("chip")).size(); };
    EXPECT_EQ(chips(), 3);
    // The endorsement count shows from 1 on.
    EXPECT_EQ(s.ansicht.findChildren<QLabel*>(QStringLiteral("chipZahl")).size(), 3);
    EXPECT_EQ(s.kind<QLabel>(QStringLiteral("neueFaehigkeitTitel"))->text(), QStringLiteral("Fähigkeit"));
    auto* plus = s.kind<QPushButton>(QStringLiteral("faehigkeitHinzufuegen"));
    EXPECT_FALSE(plus->isEnabled());
    QTest::keyClicks(s.kind<QLineEdit>(QStringLiteral("neueFaehigkeit")), QStringLiteral("Besichtigung"));
    EXPECT_TRUE(plus->isEnabled());
    QTest::mouseClick(plus, Qt::LeftButton);
    // The field is emptied on the press, before the data source has answered.
    EXPECT_EQ(s.kind<QLineEdit>(QStringLiteral("neueFaehigkeit"))->text(), QString());
    s.vor(100ms);
    EXPECT_EQ(chips(), 4);
    EXPECT_EQ(s.ansicht.findChildren<QLabel*>(QStringLiteral("chipZahl")).size(), 3);  // the new one has 0
    const auto chip = [&](const QString& name) -> QWidget* {
        // All chips share one object name, so a single chip is told apart by its `name` property.
        for (QWidget* c : s.ansicht.findChildren<QWidget*>(QStringLiteral("chip")))
            if (c->property("name").toString() == name) return c;
        return nullptr;
    };
    // The new chip springs in and comes to rest; the others stay as they were.
    ASSERT_TRUE(chip(QStringLiteral("Besichtigung")));
    auto* ein = qobject_cast<QGraphicsOpacityEffect*>(chip(QStringLiteral("Besichtigung"))->graphicsEffect());
    ASSERT_TRUE(ein);
    EXPECT_TRUE(ein->isEnabled());
    EXPECT_LT(ein->opacity(), 1.0);
    for (QWidget* c : s.ansicht.findChildren<QWidget*>(QStringLiteral("chip")))
        if (c != chip(QStringLiteral("Besichtigung"))) {
            // An effect on an old chip would mean that the whole row was animated again rather
            // than just the new entry.
            EXPECT_FALSE(c->graphicsEffect()) << c->property("name").toString().toStdString();
        }
    s.vor(1000ms);
    // Moving the clock alone does not redraw a transition; this brings the running ones to the
    // state due at the new time.
    Uebergang::alleNachziehen();
    // At rest the effect is switched off but stays attached, so `ein` is still valid here.
    EXPECT_FALSE(ein->isEnabled());
    QAbstractButton* entfernen = nullptr;
    // The remove buttons share an object name as well; the accessible name says which skill each
    // belongs to.
    for (QToolButton* b : s.ansicht.findChildren<QToolButton*>(QStringLiteral("chipEntfernen")))
        if (b->accessibleName() == QStringLiteral("Besichtigung entfernen")) entfernen = b;
    ASSERT_TRUE(entfernen);
    QTest::mouseClick(entfernen, Qt::LeftButton);
    // This step only brings the answer to the deletion; the fade starts after it.
    s.vor(100ms);
    // It leaves with the spring: still there while it fades, gone once the fade has ended.
    s.vor(100ms);
    Uebergang::alleNachziehen();
    ASSERT_TRUE(chip(QStringLiteral("Besichtigung")));
    EXPECT_LT(qobject_cast<QGraphicsOpacityEffect*>(chip(QStringLiteral("Besichtigung"))->graphicsEffect())->opacity(),
              1.0);
    s.vor(1000ms);
    Uebergang::alleNachziehen();
    QCoreApplication::processEvents();
    EXPECT_FALSE(chip(QStringLiteral("Besichtigung")));
    EXPECT_EQ(chips(), 3);
    // Skills are stored straight away by their own calls and never count as unsaved changes of the
    // form.
    EXPECT_EQ(s.status(), QStringLiteral("Alles gespeichert"));

    // A new career entry through the sheet.
    auto* liste = s.kind<QListView>(QStringLiteral("werdegangListe"));
    EXPECT_EQ(liste->model()->rowCount(), 2);
    QTest::mouseClick(s.kind<QAbstractButton>(QStringLiteral("werdegangNeu")), Qt::LeftButton);
    WerdegangBlatt* blatt = s.ansicht.offenesBlatt();
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->windowTitle(), QStringLiteral("Neuer Eintrag"));
    // The sheet is no wider than its page; its fields start at one place, the kinds' picker runs
    // across the row below its label, wide enough for its longest title at the common size; the
    // description shows three lines at least.
    QCoreApplication::processEvents();
    // Geometry is read only after the event pass above, when the sheet has been laid out.
    EXPECT_LE(blatt->width(), s.ansicht.window()->width());
    EXPECT_GE(blatt->width(), 440);
    const auto links = [&](const char* name) {
        QWidget* w = blatt->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        // Positions are converted to the sheet's coordinates, as the fields may have different
        // parents. A missing field gives -1 after the failure is reported.
        return w ? w->mapTo(blatt, QPoint(0, 0)).x() : -1;
    };
    EXPECT_EQ(links("werdegangTitelFeld"), links("werdegangOrganisation"));
    auto* art = blatt->findChild<AuswahlPille*>(QStringLiteral("werdegangArt"));
    auto* titelFeld = blatt->findChild<QWidget*>(QStringLiteral("werdegangTitelFeld"));
    ASSERT_TRUE(art && titelFeld);
    EXPECT_LT(links("werdegangArt"), links("werdegangTitelFeld"));
    // Equal right edges show that the picker fills the row up to where the title field ends,
    // though it starts further left.
    EXPECT_EQ(art->mapTo(blatt, QPoint(art->width(), 0)).x(),
              titelFeld->mapTo(blatt, QPoint(titelFeld->width(), 0)).x());
    // Measured in the bold weight of a selected title, so no option outgrows its segment when it
    // is chosen.
    QFont gewaehlt = RivurSchrift::stil(Textstil::untertitel, QFont::DemiBold);
    gewaehlt.setPixelSize(art->beschriftungsGroesse());
    for (const AuswahlPille::Option& o : art->optionen())
        EXPECT_LE(QFontMetricsF(gewaehlt).horizontalAdvance(o.titel), art->segmentBreite(art->index(o.wert)) - 8)
            << o.titel.toStdString();
    auto* beschreibung = blatt->findChild<QPlainTextEdit*>(QStringLiteral("werdegangBeschreibung"));
    ASSERT_TRUE(beschreibung);
    EXPECT_GE(beschreibung->viewport()->height(), 3 * beschreibung->fontMetrics().lineSpacing());
    // A switch shows or hides its date row with the spring (under reduce motion within 0.18 s).
    auto* hatBeginn = blatt->findChild<QCheckBox*>(QStringLiteral("werdegangHatBeginn"));
    auto* beginn = blatt->findChild<QWidget*>(QStringLiteral("werdegangBeginn"));
    ASSERT_TRUE(hatBeginn && beginn);
    EXPECT_FALSE(beginn->isVisible());
    for (const bool reduziert : {false, true}) {
        // The setting applies to the whole application, so it has to be put back after the loop.
        Darstellung::aktuell().setzeWenigerBewegung(reduziert);
        hatBeginn->setChecked(true);
        EXPECT_TRUE(beginn->isVisible());
        // The row is visible at once but grows by raising its maximum height, which therefore
        // starts below the size hint.
        EXPECT_LT(beginn->maximumHeight(), beginn->sizeHint().height());
        // 200 ms lies just past the 0.18 s of reduced motion and well before the spring ends, so
        // one step separates the two modes.
        s.vor(200ms);
        Uebergang::alleNachziehen();
        // Comparing with `reduziert` checks both directions: the limit must be gone under reduced
        // motion and still be in force otherwise.
        EXPECT_EQ(beginn->maximumHeight() == QWIDGETSIZE_MAX, reduziert) << reduziert;
        s.vor(1000ms);
        Uebergang::alleNachziehen();
        QCoreApplication::processEvents();
        // QWIDGETSIZE_MAX is Qt's value for no limit. A leftover limit would stop the row from
        // following its layout later.
        EXPECT_EQ(beginn->maximumHeight(), QWIDGETSIZE_MAX);
        // Lifting the limit only permits the height; the layout applies it in a later event pass.
        QTRY_VERIFY(beginn->height() >= beginn->sizeHint().height());
        hatBeginn->setChecked(false);
        EXPECT_TRUE(beginn->isVisible());  // shrinking
        s.vor(1000ms);
        Uebergang::alleNachziehen();
        EXPECT_FALSE(beginn->isVisible());
        // The limit is lifted after hiding as well, so the next round starts from a clean state.
        EXPECT_EQ(beginn->maximumHeight(), QWIDGETSIZE_MAX);
    }
    Darstellung::aktuell().setzeWenigerBewegung(false);
    auto* sichern = blatt->findChild<QPushButton*>(QStringLiteral("blattSichernKnopf"));
    // The title is required: the button stays off until something is typed there.
    EXPECT_FALSE(sichern->isEnabled());
    QTest::keyClicks(blatt->findChild<QLineEdit*>(QStringLiteral("werdegangTitelFeld")), QStringLiteral("Gutachterin"));
    EXPECT_TRUE(sichern->isEnabled());
    QTest::mouseClick(sichern, Qt::LeftButton);
    s.vor(100ms);
    QTRY_VERIFY(!s.ansicht.offenesBlatt());
    EXPECT_EQ(liste->model()->rowCount(), 3);
    const QModelIndex letzte = liste->model()->index(2, 0);
    EXPECT_EQ(letzte.data().toString(), QStringLiteral("Gutachterin"));
    // The kind was left as preset, and "briefcase" is the symbol that goes with it.
    EXPECT_EQ(letzte.data(WerdegangListe::symbolRolle).toString(), QStringLiteral("briefcase"));
    // The model has to drop its sheet state together with the window, or it would still count the
    // sheet as open.
    EXPECT_FALSE(s.modell.werdegangBlatt());

    // Delete on the current row removes it once the data source confirms.
    liste->setCurrentIndex(letzte);
    QTest::keyClick(liste, Qt::Key_Delete);
    EXPECT_EQ(liste->model()->rowCount(), 3);
    s.vor(100ms);
    EXPECT_EQ(liste->model()->rowCount(), 2);

    // With the last entry gone the add button stands alone on the card, without a hairline.
    QWidget* karte = s.kind<QWidget>(QStringLiteral("werdegangNeu"))->parentWidget()->parentWidget();
    // Only direct children are taken, so hairlines nested deeper in the card do not affect the
    // count.
    const auto linien = karte->findChildren<Haarlinie*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(linien.size(), 1);
    // Checked while entries remain, so that the hidden line at the end is a real change.
    EXPECT_TRUE(linien.first()->isVisible());
    for (int i = 0; i < 2; ++i) {
        // Row 0 each time, because the next entry moves up once the first is gone.
        liste->setCurrentIndex(liste->model()->index(0, 0));
        QTest::keyClick(liste, Qt::Key_Delete);
        s.vor(100ms);
    }
    EXPECT_EQ(liste->model()->rowCount(), 0);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_FALSE(linien.first()->isVisible());
}

TEST(ProfilAnsicht, AugenImPrivatenProfil) {
    Seite s;
    s.zeigen();
    s.vor(100ms);
    auto augen = [&] {
        QList<QToolButton*> a;
        // Every eye is reached through the model's own key list, so a new key without a button
        // fails here.
        for (const QString& k : ProfilModell::augen()) a << s.kind<QToolButton>(QStringLiteral("auge_") + k);
        return a;
    };
    auto* hinweis = s.kind<QLabel>(QStringLiteral("sichtbarkeitsHinweis"));
    // Kept to check that switching back restores exactly this text.
    const QString oeffentlich = hinweis->text();
    QTest::mouseClick(s.kind<QCheckBox>(QStringLiteral("feld_isPublic")), Qt::LeftButton);
    EXPECT_FALSE(s.modell.stand()->formular.isPublic);
    for (QToolButton* a : augen()) {
        EXPECT_FALSE(a->isEnabled());
        // The eyes are dimmed as well as disabled; the cast relies on each of them carrying an
        // opacity effect.
        EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(a->graphicsEffect())->opacity(), 0.4);
    }
    EXPECT_TRUE(hinweis->text().startsWith(QStringLiteral("Dein Profil ist privat.")));
    QTest::mouseClick(s.kind<QCheckBox>(QStringLiteral("feld_isPublic")), Qt::LeftButton);
    EXPECT_EQ(hinweis->text(), oeffentlich);
    auto* fax = s.kind<QToolButton>(QStringLiteral("auge_fax"));
    EXPECT_TRUE(fax->isEnabled());
    // The accessible name tells the present state, not what a click would do.
    EXPECT_EQ(fax->accessibleName(), QStringLiteral("Privat"));
    QTest::mouseClick(fax, Qt::LeftButton);
    EXPECT_EQ(fax->accessibleName(), QStringLiteral("Öffentlich sichtbar"));
    EXPECT_EQ(s.status(), QStringLiteral("Nicht gespeicherte Änderungen"));

    // The symbol is replaced by a cross-fade with the spring, under reduce motion within 0.18 s.
    for (const bool reduziert : {false, true}) {
        Darstellung::aktuell().setzeWenigerBewegung(reduziert);
        // Read before the click, since each pass toggles the eye and the two passes start from
        // opposite symbols.
        const bool vorher = fax->property("symbol").toString() == QStringLiteral("eye");
        QTest::mouseClick(fax, Qt::LeftButton);
        EXPECT_EQ(fax->property("symbol").toString(), vorher ? QStringLiteral("eye.slash") : QStringLiteral("eye"));
        // The symbol's name changes at once, while `symbolAnteil` runs up to 1 as the new symbol
        // fades in.
        EXPECT_LT(fax->property("symbolAnteil").toDouble(), 1.0);
        s.vor(200ms);
        Uebergang::alleNachziehen();
        // After 200 ms the fade must be complete under reduced motion and still running with the
        // spring.
        EXPECT_EQ(fax->property("symbolAnteil").toDouble() >= 1.0, reduziert) << reduziert;
        s.vor(1000ms);
        Uebergang::alleNachziehen();
        EXPECT_DOUBLE_EQ(fax->property("symbolAnteil").toDouble(), 1.0);
    }
    Darstellung::aktuell().setzeWenigerBewegung(false);
}

// Every section header starts where the rows' titles do, and the address eye at the end of its
// header stands in the column of the contact rows' eyes.
TEST(ProfilAnsicht, KoepfeUndAdressAugeInDenSpaltenDerZeilen) {
    Seite s;
    s.zeigen();
    s.vor(100ms);
    // Uses the contents rectangle, so a label's inner margins do not count. Global coordinates
    // make widgets with different parents comparable.
    const auto links = [](QWidget* w) { return w->mapToGlobal(w->contentsRect().topLeft()).x(); };
    const auto rechts = [](QWidget* w) { return w->mapToGlobal(w->rect().topRight()).x(); };
    auto* titel =
        s.kind<QWidget>(QStringLiteral("zeile_addressStreet"))->findChild<QLabel*>(QStringLiteral("feldTitel"));
    ASSERT_TRUE(titel);
    const auto koepfe = s.ansicht.findChildren<QLabel*>(QStringLiteral("formAbschnittKopf"));
    // Also makes sure that the loop below has headers to check.
    ASSERT_GE(koepfe.size(), 7);
    for (QLabel* k : koepfe) {
        // A hidden header may not have been laid out, so its position would say nothing.
        if (!k->isVisible()) continue;
        EXPECT_EQ(links(k), links(titel)) << k->text().toStdString();
    }
    // The right edge of one contact row's eye sets the column that all the others, the address eye
    // included, are measured against.
    const int spalte = rechts(s.kind<QToolButton>(QStringLiteral("auge_xing")));
    for (const QString& k : ProfilModell::augen())
        EXPECT_EQ(rechts(s.kind<QToolButton>(QStringLiteral("auge_") + k)), spalte) << k.toStdString();
    // The address eye sits in the section's header row rather than in a contact row, so its
    // alignment does not follow from the rows' own layout.
    EXPECT_EQ(s.kind<QToolButton>(QStringLiteral("auge_address"))->parentWidget()->objectName(),
              QStringLiteral("formAbschnittKopfZeile"));
}

// The save bar: a new status fades in over the old place with the spring (under reduce motion
// within 0.18 s). The bar itself keeps its height: the two lines the status may take are lower
// than the save button beside them, so a long message changes nothing but the text.
TEST(ProfilAnsicht, SpeicherleisteBlendetDenStatusUm) {
    for (const bool reduziert : {false, true}) {
        SCOPED_TRACE(reduziert ? "reduziert" : "voll");
        Darstellung::aktuell().setzeWenigerBewegung(reduziert);
        // Built anew for each mode, so the second pass starts with a saved profile and no fade
        // left over.
        Seite s;
        s.zeigen();
        s.vor(100ms);
        auto* glas = s.kind(QStringLiteral("speicherLeiste"));
        auto* text = s.kind<QLabel>(QStringLiteral("status"));
        auto deckkraft = [text] {
            auto* e = qobject_cast<QGraphicsOpacityEffect*>(text->graphicsEffect());
            // A missing or disabled effect draws the text fully, so it counts as opacity 1.
            return e && e->isEnabled() ? e->opacity() : 1.0;
        };
        // Taken with the short status, as the reference for the long message at the end.
        const int hoehe = glas->height();
        auto* feld = s.kind<QLineEdit>(QStringLiteral("feld_headline"));
        QTest::keyClick(feld, Qt::Key_End);
        QTest::keyClicks(feld, QStringLiteral("!"));
        EXPECT_EQ(s.status(), QStringLiteral("Nicht gespeicherte Änderungen"));
        // Read before the clock moves, so it shows the start of the fade.
        EXPECT_LT(deckkraft(), 0.5);
        s.vor(200ms);
        Uebergang::alleNachziehen();
        // The same 200 ms step as for the other transitions: finished only under reduced motion.
        EXPECT_EQ(deckkraft() == 1.0, reduziert);
        s.vor(1000ms);
        Uebergang::alleNachziehen();
        EXPECT_EQ(deckkraft(), 1.0);

        // Repeated four times so that the message is too long for one line of the bar.
        s.scheitert(RivurFehler::server(std::nullopt,
                                        QStringLiteral("Der Server hat die Änderung nicht angenommen, ").repeated(4)),
                    QStringLiteral("formularSpeichern"));
        QTest::mouseClick(s.kind<Zustandsknopf>(QStringLiteral("speichern")), Qt::LeftButton);
        // Only brings the failed answer. The new fade has just begun, hence the low opacity below.
        s.vor(100ms);
        ASSERT_TRUE(s.status().startsWith(QStringLiteral("Der Server")));
        EXPECT_LT(deckkraft(), 0.5);
        s.vor(1000ms);
        Uebergang::alleNachziehen();
        QCoreApplication::processEvents();
        EXPECT_EQ(deckkraft(), 1.0);
        // More than one line spacing plus 2 pixels means that the text really wraps; otherwise the
        // equal bar height would prove nothing.
        EXPECT_GT(text->heightForWidth(text->width()), text->fontMetrics().lineSpacing() + 2) << "two lines";
        EXPECT_EQ(glas->maximumHeight(), QWIDGETSIZE_MAX) << "at rest the bar follows its layout";
        EXPECT_EQ(glas->height(), hoehe);
    }
    Darstellung::aktuell().setzeWenigerBewegung(false);
}

// A picture's fetch runs in the picture model's own scope: the model going while the fetch waits
// ends it there, and the answer coming afterwards reaches nothing.
TEST(ProfilBildModell, EndeWaehrendDesHolens) {
    ProfilAufbau a;
    BildQuellenDaten bilder{BildQuelle(QUrl(QStringLiteral("https://bilder.example")))};
    // Declared before the model and fulfilled only after its end, so the fetch is certainly
    // waiting when the model goes.
    Versprechen<QByteArray> antwort;
    bool weitergelaufen = false;
    auto modell = std::make_unique<ProfilBildModell>(
        bilder,
        [&](QUrl, Abbruch ab) -> QCoro::Task<QByteArray> {
            QByteArray bytes = co_await antwort.warten(ab);
            // Reached only if the coroutine resumes normally after the wait, which makes it the
            // witness for the last check.
            weitergelaufen = true;
            co_return bytes;
        },
        400);
    modell->setzePfad(QStringLiteral("profil/avatar.jpg"));
    a.vor(0ms);
    // Confirms that the fetch is under way; without it the test could pass with no fetch started.
    ASSERT_EQ(modell->zustand(), ProfilBildModell::Zustand::laedt);
    // Destroying the model ends its scope and with it the waiting fetch.
    modell.reset();
    // The content does not matter, since these bytes must not get past the wait.
    antwort.erfuellen(QByteArray("kein Bild"));
    a.vor(0ms);
    EXPECT_FALSE(weitergelaufen);
}
