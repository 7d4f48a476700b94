#include "Aufbau.h"

#include "bereiche/termine/KalenderTipps.h"
#include "bereiche/termine/Monatsraster.h"
#include "bereiche/termine/TermineBereich.h"
#include "bereiche/termine/TermineBereichModell.h"
#include "bereiche/termine/Wochenleiste.h"
#include "bereiche/termine/Zeitraster.h"
#include "design/AuswahlPille.h"
#include "ansicht/RivurTippStil.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// The demo's appointments, counting the window loads; its change signals come from the test.
class ZaehlendeTermine final : public TermineDaten {
public:
    explicit ZaehlendeTermine(TermineDaten& innen) : m_innen(innen) {}
    int ladungen = 0;
    std::optional<Strom<Aenderung>::Sender> sender;

    QCoro::Task<QList<Termin>> termine(QDateTime von, QDateTime bis, Abbruch ab) override {
        ++ladungen;
        return m_innen.termine(std::move(von), std::move(bis), std::move(ab));
    }
    QCoro::Task<QList<Termin>> kommendeTermine(QDateTime ab, int n, Abbruch a) override {
        return m_innen.kommendeTermine(std::move(ab), n, std::move(a));
    }
    QCoro::Task<QList<Termin>> termineZumObjekt(QUuid o, Abbruch a) override { return m_innen.termineZumObjekt(o, a); }
    QCoro::Task<Termin> termin(QUuid id, Abbruch a) override { return m_innen.termin(id, std::move(a)); }
    QCoro::Task<Termin> terminAnlegen(TerminEingabe e, Abbruch a) override { return m_innen.terminAnlegen(e, a); }
    QCoro::Task<Termin> terminAendern(QUuid id, TerminEingabe e, Abbruch a) override {
        return m_innen.terminAendern(id, e, a);
    }
    QCoro::Task<Termin> terminVerschieben(QUuid id, TerminVerschiebung v, Abbruch a) override {
        return m_innen.terminVerschieben(id, v, a);
    }
    QCoro::Task<void> terminLoeschen(QUuid id, Abbruch a) override { return m_innen.terminLoeschen(id, a); }
    Strom<Aenderung> terminAenderungen() override {
        auto [strom, s] = Strom<Aenderung>::paar();
        sender = s;
        return std::move(strom);
    }

private:
    TermineDaten& m_innen;
};

// The area's view model over a model of its own on the counting source.
struct Bereich {
    explicit Bereich(const QString& name, bool kompakt = false,
                     QDateTime jetzt = QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone("Europe/Berlin")))
        : u(name, jetzt),
          zaehler(u.daten()),
          termine(zaehler, u.zustand.objekte(), Kalenderrechnung(QTimeZone("Europe/Berlin")), jetzt),
          modell({termine, u.zustand.navigation(), u.zustand.tipps(), u.uhr, [this] { return u.zustand.nutzerID(); }},
                 kompakt) {}

    bool ruhig() {
        return QTest::qWaitFor([&] { return !termine.ladeStand().istLaedt() && termine.aufgaben().laufend() == 0; },
                               2000);
    }
    int ladungenNach(const std::function<void()>& schritt) {
        const int vorher = zaehler.ladungen;
        schritt();
        EXPECT_TRUE(ruhig());
        QCoreApplication::processEvents();
        return zaehler.ladungen - vorher;
    }
    const std::optional<Navigation::Blatt>& blatt() { return u.zustand.navigation().blatt(); }

    TerminAufbau u;
    ZaehlendeTermine zaehler;
    TermineModell termine;
    TermineBereichModell modell;
};

Termin mitErsteller(std::optional<QUuid> id) {
    Termin t;
    t.id = QUuid::createUuid();
    t.erstellerID = id;
    return t;
}

}  // namespace

// Loads on coming on screen and on each change of the reload key only: a view switch in one
// week loads once, days of the loaded week none, the next week one; a change signal loads
// 0.3 s later, and a burst of signals during the wait loads once more.
TEST(TermineBereich, LadenNachSchluessel) {
    Bereich b(QStringLiteral("bereich-laden"));
    TermineModell& t = b.termine;
    t.setzeAnker(berlin(2026, 3, 6, 9));  // a Friday
    EXPECT_EQ(b.ladungenNach([&] { b.modell.erscheinen(); }), 1);
    EXPECT_EQ(b.ladungenNach([&] { b.modell.setzeAnsicht(KalenderAnsicht::tag); }), 1);
    EXPECT_EQ(b.ladungenNach([&] { b.modell.blaettern(-1); }), 0);
    EXPECT_EQ(b.ladungenNach([&] { b.modell.blaettern(1); }), 0);
    EXPECT_EQ(b.ladungenNach([&] { t.setzeAnker(berlin(2026, 3, 8, 12)); }), 0);  // Sunday
    EXPECT_EQ(b.ladungenNach([&] { b.modell.blaettern(1); }), 1);                 // Monday
    EXPECT_EQ(b.ladungenNach([&] { b.modell.heute(); }), 1);
    EXPECT_EQ(b.ladungenNach([&] { b.modell.setzeAnsicht(KalenderAnsicht::monat); }), 1);
    EXPECT_EQ(b.ladungenNach([&] { b.modell.blaettern(1); }), 1);

    ASSERT_TRUE(b.zaehler.sender);
    const int vorher = b.zaehler.ladungen;
    b.zaehler.sender->sendenNeuester({});
    QCoreApplication::processEvents();
    b.u.uhr.vorstellen(200ms);
    b.zaehler.sender->sendenNeuester({});
    b.zaehler.sender->sendenNeuester({});
    EXPECT_EQ(b.zaehler.ladungen, vorher);
    b.u.uhr.vorstellen(100ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.zaehler.ladungen == vorher + 1; }));
    b.u.uhr.vorstellen(300ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.zaehler.ladungen == vorher + 2; }));
    b.u.uhr.vorstellen(300ms);
    EXPECT_TRUE(b.ruhig());
    EXPECT_EQ(b.zaehler.ladungen, vorher + 2);

    // Away from the screen nothing follows.
    b.modell.verschwinden();
    EXPECT_EQ(b.ladungenNach([&] { b.modell.blaettern(1); }), 0);
}

// "Neuer Termin": the next full hour today, never after 23:00, 10:00 on another day in the day
// view, also on the days the clocks change.
TEST(TermineBereich, NeuerTerminBeginn) {
    struct Fall {
        QDateTime jetzt;
        KalenderAnsicht ansicht;
        QDateTime anker;
        QString erwartet;
    };
    const Fall faelle[] = {
        {berlin(2026, 3, 2, 9, 40), KalenderAnsicht::tag, berlin(2026, 3, 2, 15), QStringLiteral("2026-03-02 10:00")},
        {berlin(2026, 3, 2, 23, 30), KalenderAnsicht::tag, berlin(2026, 3, 2, 8), QStringLiteral("2026-03-02 23:00")},
        {berlin(2026, 3, 2, 9, 40), KalenderAnsicht::tag, berlin(2026, 3, 11, 8), QStringLiteral("2026-03-11 10:00")},
        {berlin(2026, 3, 2, 9, 40), KalenderAnsicht::woche, berlin(2026, 3, 11, 8), QStringLiteral("2026-03-02 10:00")},
        {berlin(2026, 3, 2, 9, 40), KalenderAnsicht::monat, berlin(2026, 5, 11, 8), QStringLiteral("2026-03-02 10:00")},
        {berlin(2026, 3, 29, 0, 30), KalenderAnsicht::tag, berlin(2026, 3, 29, 12), QStringLiteral("2026-03-29 01:00")},
        {berlin(2026, 3, 29, 4, 10), KalenderAnsicht::woche, berlin(2026, 3, 29, 12),
         QStringLiteral("2026-03-29 05:00")},
        {berlin(2026, 3, 2, 9), KalenderAnsicht::tag, berlin(2026, 3, 29, 12), QStringLiteral("2026-03-29 10:00")},
        {berlin(2026, 10, 25, 4, 10), KalenderAnsicht::tag, berlin(2026, 10, 25, 12),
         QStringLiteral("2026-10-25 05:00")},
        {berlin(2026, 3, 2, 9), KalenderAnsicht::tag, berlin(2026, 10, 25, 1), QStringLiteral("2026-10-25 10:00")},
    };
    Bereich b(QStringLiteral("bereich-neu"));
    for (const Fall& f : faelle) {
        b.u.uhr.setzen(f.jetzt);
        b.termine.setzeAnsicht(f.ansicht);
        b.termine.setzeAnker(f.anker);
        EXPECT_EQ(wandzeit(b.modell.neuerTerminBeginn()), f.erwartet) << f.jetzt.toString().toStdString();
    }
    // The sheet of the toolbar button and its id.
    b.u.uhr.setzen(berlin(2026, 3, 2, 9, 40));
    b.termine.setzeAnsicht(KalenderAnsicht::woche);
    b.modell.neuerTermin();
    const auto* neu = b.blatt()->als<Navigation::Blatt::NeuerTermin>();
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->zweck.als<TerminZweck::Neu>()->beginn, berlin(2026, 3, 2, 10));
    const QUuid id = DemoTermine::kennung(1);
    EXPECT_EQ((TerminBlatt{TerminBlatt::Termin{id}}.id()), id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ((TerminBlatt{TerminBlatt::Neu{QDateTime::fromSecsSinceEpoch(1772442000)}}.id()),
              QStringLiteral("neu-1772442000.0"));
    EXPECT_EQ((TerminBlatt{TerminBlatt::Neu{QDateTime::fromMSecsSinceEpoch(1772442000500)}}.id()),
              QStringLiteral("neu-1772442000.5"));
}

// Who may change: everybody without a creator, otherwise only the creator; nobody signed in
// only without one.
TEST(TermineBereich, Erlaubnis) {
    Bereich b(QStringLiteral("bereich-erlaubnis"));
    const QUuid ich = DemoBestand::demoNutzerID();
    EXPECT_TRUE(b.modell.darfAendern(mitErsteller(std::nullopt)));
    EXPECT_TRUE(b.modell.darfAendern(mitErsteller(ich)));
    EXPECT_FALSE(b.modell.darfAendern(mitErsteller(QUuid::createUuid())));
    b.u.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    EXPECT_TRUE(b.modell.darfAendern(mitErsteller(std::nullopt)));
    EXPECT_FALSE(b.modell.darfAendern(mitErsteller(ich)));
}

// A failed move: the banner, the old times back; the next success clears it, a second failure
// raises the counter again. Moving ends the drag tip, resizing does not.
TEST(TermineBereich, VerschiebenUndBanner) {
    Bereich b(QStringLiteral("bereich-verschieben"));
    b.modell.erscheinen();
    ASSERT_TRUE(b.ruhig());
    const Termin t = *b.termine.termin(DemoTermine::kennung(1));
    TippDienst& tipps = b.u.zustand.tipps();

    b.modell.dauerAendern(t, t.beginn, t.wirksamesEnde().addSecs(900));
    ASSERT_TRUE(b.ruhig());
    EXPECT_FALSE(tipps.beendet(TerminZiehenTipp{}));

    b.u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("terminVerschieben"));
    const Termin vorher = *b.termine.termin(t.id);
    b.modell.terminVerschieben(vorher, vorher.beginn.addSecs(3600));
    EXPECT_TRUE(tipps.beendet(TerminZiehenTipp{}));
    ASSERT_TRUE(b.ruhig());
    EXPECT_EQ(b.modell.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(b.modell.fehlerZaehler(), 1);
    EXPECT_EQ(b.termine.termin(t.id)->beginn, vorher.beginn);

    b.modell.terminVerschieben(vorher, vorher.beginn.addSecs(1800));
    EXPECT_FALSE(b.modell.meldung());
    ASSERT_TRUE(b.ruhig());
    EXPECT_FALSE(b.modell.meldung());
    EXPECT_EQ(b.termine.termin(t.id)->beginn, vorher.beginn.addSecs(1800));

    b.u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("terminVerschieben"));
    const Termin danach = *b.termine.termin(t.id);
    b.modell.terminVerschieben(danach, danach.beginn.addSecs(900));
    ASSERT_TRUE(b.ruhig());
    EXPECT_EQ(b.modell.fehlerZaehler(), 2);
    EXPECT_TRUE(b.modell.meldung());
}

// An open request: loaded, its period shown, its sheet opened, the request cleared; an id the
// source does not know gives the banner and no sheet, and the same request runs again.
TEST(TermineBereich, OeffnenAufAnfrage) {
    Bereich b(QStringLiteral("bereich-anfrage"));
    Navigation& n = b.u.zustand.navigation();
    const QUuid id = DemoTermine::kennung(1);
    n.setzeTerminOffen(id);
    b.termine.setzeAnker(berlin(2026, 6, 1));
    b.modell.erscheinen();
    EXPECT_FALSE(n.terminOffen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.blatt().has_value(); }));
    EXPECT_EQ(b.blatt()->als<Navigation::Blatt::Termin>()->id, id);
    EXPECT_TRUE(b.termine.termin(id));
    EXPECT_EQ(b.termine.anker(), b.termine.termin(id)->beginn);

    n.schliessen();
    const QUuid unbekannt = DemoTermine::kennung(999);
    for (int i = 1; i <= 2; ++i) {
        n.setzeTerminOffen(unbekannt);
        EXPECT_FALSE(n.terminOffen());
        ASSERT_TRUE(QTest::qWaitFor([&] { return b.modell.fehlerZaehler() == i; }));
        EXPECT_TRUE(b.modell.meldung());
        EXPECT_FALSE(b.blatt());
    }
}

// The banner fades in with its sentence on the clock; after the next move succeeds it fades out
// still saying it, then goes. A view switch fades the new view in.
TEST(TermineBereich, BannerUndAnsichtenBlenden) {
    Bereich b(QStringLiteral("bereich-banner"));
    KalenderTippsModell tipps(b.u.zustand.tipps(), b.u.zustand.navigation(), [] { return false; });
    TermineBereich w(b.modell, tipps, nullptr);
    w.resize(1090, 820);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(b.ruhig());
    auto* huelle = w.findChild<QWidget*>(QStringLiteral("terminMeldungHuelle"));
    auto* satz = w.findChild<QLabel*>(QStringLiteral("terminMeldung"));
    ASSERT_TRUE(huelle && satz);
    EXPECT_FALSE(huelle->isVisible());

    b.u.zustand.navigation().setzeTerminOffen(DemoTermine::kennung(999));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.modell.fehlerZaehler() == 1; }));
    ASSERT_TRUE(huelle->isVisible());
    auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(huelle->graphicsEffect());
    ASSERT_NE(effekt, nullptr);
    EXPECT_TRUE(effekt->isEnabled());
    EXPECT_LT(effekt->opacity(), 0.5);
    b.u.uhr.vorstellen(1s);
    EXPECT_TRUE(bis([&] { return !effekt->isEnabled(); }));
    const QString text = satz->text();
    EXPECT_EQ(text, b.modell.meldung().value_or(QString()));

    const Termin t = *b.termine.termin(DemoTermine::kennung(1));
    b.modell.terminVerschieben(t, t.beginn.addSecs(1800));
    EXPECT_FALSE(b.modell.meldung());
    EXPECT_TRUE(huelle->isVisible());
    EXPECT_EQ(satz->text(), text);
    b.u.uhr.vorstellen(1s);
    EXPECT_TRUE(bis([&] { return !huelle->isVisible(); }));
    ASSERT_TRUE(b.ruhig());

    // Another view comes in with a fade too.
    b.modell.setzeAnsicht(KalenderAnsicht::tag);
    QWidget* tag = w.findChild<QStackedWidget*>(QStringLiteral("termineStapel"))->currentWidget();
    ASSERT_TRUE(tag->isAncestorOf(&w.tagRaster()));
    auto* seite = qobject_cast<QGraphicsOpacityEffect*>(tag->graphicsEffect());
    ASSERT_NE(seite, nullptr);
    EXPECT_LT(seite->opacity(), 0.5);
    b.u.uhr.vorstellen(1s);
    EXPECT_TRUE(bis([&] { return !seite->isEnabled(); }));
}

// The narrow layout: a stored week view becomes the day view, the switch offers no week, the
// strip stands above the day and the header buttons stand in the area.
TEST(TermineBereich, KompaktesLayout) {
    Bereich b(QStringLiteral("bereich-kompakt"), true);
    KalenderTippsModell tipps(b.u.zustand.tipps(), b.u.zustand.navigation(), [] { return false; });
    auto* knoepfe = new QWidget;
    knoepfe->setObjectName(QStringLiteral("kopfKnoepfe"));
    TermineBereich w(b.modell, tipps, knoepfe);
    EXPECT_EQ(b.termine.ansicht(), KalenderAnsicht::woche);
    w.resize(960, 640);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(b.termine.ansicht(), KalenderAnsicht::tag);
    auto* pille = w.findChild<AuswahlPille*>(QStringLiteral("ansicht"));
    ASSERT_TRUE(pille);
    EXPECT_EQ(pille->optionen().size(), 2);
    b.modell.setzeAnsicht(KalenderAnsicht::woche);
    EXPECT_EQ(b.termine.ansicht(), KalenderAnsicht::tag);
    ASSERT_TRUE(w.wochenleiste());
    EXPECT_TRUE(w.wochenleiste()->isVisible());
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("kopfKnoepfe"))->isVisible());
    EXPECT_EQ(b.modell.titel(), QStringLiteral("Termine"));
    ASSERT_TRUE(b.ruhig());
    // A day of the strip: the anchor moves, no load.
    EXPECT_EQ(b.ladungenNach([&] { b.modell.waehlen(berlin(2026, 3, 5)); }), 0);
    // Under the strip the line names the chosen day (the area's title says only "Termine").
    auto* tagTitel = w.findChild<QLabel*>(QStringLiteral("tagTitel"));
    EXPECT_TRUE(tagTitel->isVisible());
    EXPECT_EQ(tagTitel->text(), QStringLiteral("Donnerstag, 5. März"));
    pille->waehlen(int(KalenderAnsicht::monat));
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("monatZurueck"))->isVisible());
    QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("monatWeiter")), Qt::LeftButton);
    EXPECT_EQ(b.termine.anker().date().month(), 4);
}

// The area by object name in all three views: the week with its blocks, a click into free
// space opening "Neuer Termin" at that quarter hour, the day, the month with a day click back
// to the day; a failed first load shows the error card only while the list is empty.
TEST(TermineBereich, OberflaecheInAllenAnsichten) {
    Bereich b(QStringLiteral("bereich-oberflaeche"));
    KalenderTippsModell tipps(b.u.zustand.tipps(), b.u.zustand.navigation(), [] { return false; });
    b.u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("termine"));
    TermineBereich w(b.modell, tipps, nullptr);
    w.resize(1090, 820);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(b.ruhig());
    auto* karte = w.findChild<QWidget*>(QStringLiteral("termineFehler"));
    ASSERT_TRUE(karte);
    EXPECT_TRUE(karte->isVisible());
    QTest::mouseClick(karte->findChild<QWidget*>(QStringLiteral("erneutVersuchen")), Qt::LeftButton);
    ASSERT_TRUE(b.ruhig());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.wochenRaster().isVisible(); }));
    EXPECT_EQ(b.termine.ansicht(), KalenderAnsicht::woche);

    Zeitraster& woche = w.wochenRaster();
    ASSERT_TRUE(woche.blockRechteck(DemoTermine::kennung(1)));
    EXPECT_TRUE(woche.jetztLinie());
    // Free space on Tuesday at 15:20 (no sample there).
    const double breite = Zeitraster::spaltenBreite(woche.flaeche().width(), 7);
    const QPoint frei(int(Zeitraster::rinne + 1.5 * breite), int(Zeitraster::obenRand + (15 * 60 + 20) / 60.0 * 52));
    QTest::mouseClick(&woche.flaeche(), Qt::LeftButton, {}, frei);
    const auto* neu = b.blatt() ? b.blatt()->als<Navigation::Blatt::NeuerTermin>() : nullptr;
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->zweck.als<TerminZweck::Neu>()->beginn, berlin(2026, 3, 3, 15, 15));
    b.u.zustand.navigation().schliessen();

    // A load error with appointments keeps the grid.
    b.u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("termine"));
    b.modell.erneutLaden();
    ASSERT_TRUE(b.ruhig());
    EXPECT_TRUE(b.termine.ladeStand().istFehler());
    EXPECT_FALSE(karte->isVisible());

    auto* pille = w.findChild<AuswahlPille*>(QStringLiteral("ansicht"));
    pille->waehlen(int(KalenderAnsicht::tag));
    EXPECT_TRUE(w.tagRaster().isVisible());
    EXPECT_EQ(w.tagRaster().tage(), QList<QDateTime>{berlin(2026, 3, 2)});
    EXPECT_FALSE(w.tagRaster().findChild<QWidget*>(QStringLiteral("zeitrasterKopf"))->isVisible());
    // No header row for one day: the area's title names it.
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("tagTitel"))->isVisible());

    pille->waehlen(int(KalenderAnsicht::monat));
    ASSERT_TRUE(b.ruhig());
    Monatsraster& monat = w.monatsRaster();
    EXPECT_TRUE(monat.isVisible());
    const int i = int(monat.tage().indexOf(berlin(2026, 3, 19)));
    QTest::mouseClick(&monat, Qt::LeftButton, {}, monat.zelle(i).center().toPoint());
    EXPECT_EQ(b.termine.ansicht(), KalenderAnsicht::tag);
    EXPECT_EQ(b.termine.anker(), berlin(2026, 3, 19));

    // The keys of the area.
    QTest::keyClick(&w, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(b.termine.anker(), berlin(2026, 3, 20));
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(b.termine.anker(), b.u.uhr.jetzt());
}

// The tips facility: counts and ends kept across a restart, the group order, the rules and one
// tip a day; the calendar tips' appearance counts, the mirror holding the calendar tip back and
// "Einrichten" opening the account sheet.
TEST(KalenderTipps, RegelnUndTage) {
    TerminAufbau u(QStringLiteral("tipps"));
    bool spiegel = false;
    auto tipps = std::make_unique<TippDienst>(u.einstellungen, u.uhr);
    auto modell = std::make_unique<KalenderTippsModell>(*tipps, u.zustand.navigation(), [&] { return spiegel; });
    const QString ziehen = TerminZiehenTipp{}.kennung;
    const QString kalender = KalenderTipp{}.kennung;
    auto gezeigt = [&] { return modell->aktuell() ? modell->aktuell()->kennung : QString(); };

    modell->erscheinen(false);  // no appointments: only "kalender-geoeffnet"
    EXPECT_EQ(tipps->anzahl(QStringLiteral("kalender-geoeffnet")), 1);
    EXPECT_EQ(tipps->anzahl(QStringLiteral("kalender-mit-terminen")), 0);
    modell->erscheinen(true);
    EXPECT_EQ(gezeigt(), QString());
    modell->erscheinen(true);
    EXPECT_EQ(gezeigt(), ziehen);  // second opening with appointments
    // Nothing to drag (an error card, an empty period): held back, not ended.
    modell->setzeZiehenMoeglich(false);
    EXPECT_EQ(gezeigt(), QString());
    EXPECT_FALSE(tipps->beendet(TerminZiehenTipp{}));
    modell->setzeZiehenMoeglich(true);
    EXPECT_EQ(gezeigt(), ziehen);

    // Closed: ended, and nothing else the same day.
    modell->schliessen();
    EXPECT_TRUE(tipps->beendet(TerminZiehenTipp{}));
    modell->erscheinen(true);
    EXPECT_EQ(tipps->anzahl(QStringLiteral("kalender-geoeffnet")), 4);
    EXPECT_EQ(gezeigt(), QString());

    // A restart on the next day: the ended tip stays ended, the calendar tip comes, held back
    // while the mirror is on.
    modell.reset();
    tipps = std::make_unique<TippDienst>(u.einstellungen, u.uhr);
    modell = std::make_unique<KalenderTippsModell>(*tipps, u.zustand.navigation(), [&] { return spiegel; });
    EXPECT_TRUE(tipps->beendet(TerminZiehenTipp{}));
    u.uhr.setzen(u.uhr.jetzt().addDays(1));
    spiegel = true;
    modell->erscheinen(true);
    EXPECT_EQ(gezeigt(), QString());
    spiegel = false;
    modell->erscheinen(true);
    EXPECT_EQ(gezeigt(), kalender);

    // Its card: at most 600 wide; "Einrichten" ends it and opens the account sheet.
    TestUhr uhr;
    KalenderTipps w(*modell, uhr);
    w.resize(1200, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.karte());
    EXPECT_LE(w.karte()->width(), 600);
    EXPECT_EQ(w.karte()->findChild<QLabel*>(QStringLiteral("tippTitel"))->text(),
              QStringLiteral("Auch in deinem Kalender"));
    QTest::mouseClick(w.karte()->findChild<QWidget*>(QStringLiteral("tippAktion_einrichten")), Qt::LeftButton);
    EXPECT_TRUE(tipps->beendet(KalenderTipp{}));
    EXPECT_TRUE(u.zustand.navigation().offen<Navigation::Blatt::Konto>());
    EXPECT_FALSE(modell->aktuell());
    EXPECT_FALSE(w.karte());

    // The share tip has no rule: eligible whenever the day allows.
    EXPECT_TRUE(tipps->berechtigt(TeilenTipp{}));
    EXPECT_FALSE(tipps->darfZeigen(TeilenTipp{}));
}
