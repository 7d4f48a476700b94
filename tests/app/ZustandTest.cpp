#include "support/Test.h"
#include "support/TestUhr.h"

#include "backend/offline/Netzwaechter.h"
#include "backend/offline/OfflineStatus.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoMitteilungen.h"
#include "fenster/AppRahmen.h"
#include "fenster/GlockeKnopf.h"
#include "fenster/Hauptfenster.h"
#include "kern/Aufgaben.h"
#include "kern/Text.h"
#include "services/AufzeichnenderKalender.h"
#include "zustand/AppZustand.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

using K = DemoBestand::Kennungsart;

QUuid mitteilung(int n) { return DemoBestand::kennung(K::mitteilung, n); }

// A demo state without a window: its own demo store with no delay, settings in a test file.
// Waits go through QTest::qWaitFor so that a timeout fails the test (a QTRY_ macro only returns).
struct Umgebung {
    explicit Umgebung(const QString& name)
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}),
          dienste(bestand),
          zustand(std::nullopt, einstellungen, dienste.dienste(), dienste.dienste().anmeldung, true, nullptr,
                  &dienste.dienste().links) {}
    void anmelden() {
        zustand.setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    }
    // Waits until the state's own tasks (loads it started) have ended.
    void warten() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return zustand.aufgaben().laufend() == 0; }));
    }
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
};

// The demo's notifications with a signal stream the test drives.
class SignalMitteilungen final : public MitteilungsDaten {
public:
    explicit SignalMitteilungen(DemoBestand& bestand) : m_demo(bestand) {
        auto [strom, sender] = Strom<Neu>::paar();
        m_strom.emplace(std::move(strom));
        m_sender.emplace(std::move(sender));
    }
    void neu() { m_sender->senden({}); }
    void ende() { m_sender->schliessen(); }
    int geladen = 0;

    QCoro::Task<QList<Mitteilung>> mitteilungenLaden(Abbruch ab) override {
        ++geladen;
        return m_demo.mitteilungenLaden(std::move(ab));
    }
    QCoro::Task<void> alsGelesenMarkieren(QUuid id, Abbruch ab) override {
        return m_demo.alsGelesenMarkieren(id, std::move(ab));
    }
    QCoro::Task<void> alleAlsGelesenMarkieren(Abbruch ab) override {
        return m_demo.alleAlsGelesenMarkieren(std::move(ab));
    }
    QCoro::Task<void> erledigtSetzen(QUuid id, bool e, Abbruch ab) override {
        return m_demo.erledigtSetzen(id, e, std::move(ab));
    }
    QCoro::Task<void> alleErledigen(Abbruch ab) override { return m_demo.alleErledigen(std::move(ab)); }
    QCoro::Task<void> mitteilungLoeschen(QUuid id, Abbruch ab) override {
        return m_demo.mitteilungLoeschen(id, std::move(ab));
    }
    Strom<Neu> neueMitteilungen() override { return std::move(*m_strom); }
    QCoro::Task<void> geraetMelden(PushGeraet g, Abbruch ab) override {
        return m_demo.geraetMelden(std::move(g), std::move(ab));
    }
    QCoro::Task<void> geraetAbmelden(QString t, Abbruch ab) override {
        return m_demo.geraetAbmelden(std::move(t), std::move(ab));
    }

private:
    DemoMitteilungen m_demo;
    std::optional<Strom<Neu>> m_strom;
    std::optional<Strom<Neu>::Sender> m_sender;
};

}  // namespace

// The demo's five notifications: three active unread, one of them urgent; handled ones never count.
TEST(MitteilungenModell, LadenZaehltNurAktiveUngelesene) {
    Umgebung u(QStringLiteral("mitteilungenLaden"));
    MitteilungenModell& m = u.zustand.mitteilungen();
    MitteilungsDaten& daten = u.dienste.dienste().mitteilungen;

    // A failed first load leaves the list empty.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mitteilungenLaden"));
    warteAuf(m.ladenAusfuehren(daten, {}));
    EXPECT_TRUE(m.liste().isEmpty());
    EXPECT_EQ(m.laden(), Ladestand::fehler(RivurFehler::keinNetz()));

    QList<Ladestand::Art> staende;
    QObject::connect(&m, &MitteilungenModell::ladenGeaendert, [&] { staende << m.laden().art(); });
    QSignalSpy zaehler(&m, &MitteilungenModell::zaehlerGesetzt);
    warteAuf(m.ladenAusfuehren(daten, {}));
    EXPECT_EQ(staende, (QList<Ladestand::Art>{Ladestand::Art::laedt, Ladestand::Art::fertig}));
    EXPECT_EQ(m.liste().size(), 5);
    EXPECT_EQ(m.aktiv().size(), 4);
    EXPECT_EQ(m.erledigt().size(), 1);
    EXPECT_EQ(m.ungelesen(), 3);
    EXPECT_TRUE(m.dringendUngelesen());
    ASSERT_EQ(zaehler.count(), 1);
    EXPECT_EQ(zaehler.at(0).at(0).toInt(), 3);

    // A failed reload keeps the list; the next good one goes straight to fertig.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mitteilungenLaden"));
    warteAuf(m.ladenAusfuehren(daten, {}));
    EXPECT_EQ(m.liste().size(), 5);
    EXPECT_EQ(m.laden().art(), Ladestand::Art::fehler);
    staende.clear();
    warteAuf(m.ladenAusfuehren(daten, {}));
    EXPECT_EQ(staende, QList<Ladestand::Art>{Ladestand::Art::fertig});

    // The urgent one handled: still unread ones, none urgent.
    warteAuf(m.erledigen(mitteilung(2), true, daten, {}));
    EXPECT_EQ(m.ungelesen(), 2);
    EXPECT_FALSE(m.dringendUngelesen());
    warteAuf(m.alleErledigen(daten, {}));
    EXPECT_EQ(m.ungelesen(), 0);
    EXPECT_TRUE(m.aktiv().isEmpty());

    m.zuruecksetzen();
    EXPECT_TRUE(m.liste().isEmpty());
    EXPECT_EQ(m.laden(), Ladestand::nochNicht());
}

// A refused mark puts the whole list back, says why, and counts again on the restored list.
TEST(MitteilungenModell, AbgelehnteMarkeNimmtDieAenderungZurueck) {
    Umgebung u(QStringLiteral("mitteilungenMarken"));
    MitteilungenModell& m = u.zustand.mitteilungen();
    MitteilungsDaten& daten = u.dienste.dienste().mitteilungen;
    warteAuf(m.ladenAusfuehren(daten, {}));
    const QList<Mitteilung> vorher = m.liste();

    QSignalSpy zaehler(&m, &MitteilungenModell::zaehlerGesetzt);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mitteilungLoeschen"));
    QList<int> groessen;
    QObject::connect(&m, &MitteilungenModell::listeGeaendert, [&] { groessen << static_cast<int>(m.liste().size()); });
    warteAuf(m.loeschen(mitteilung(1), daten, {}));
    EXPECT_EQ(groessen, (QList<int>{4, 5}));  // shown gone at once, back after the refusal
    EXPECT_EQ(m.liste(), vorher);
    EXPECT_EQ(m.meldung(), RivurFehler::keinNetz().meldung());
    ASSERT_EQ(zaehler.count(), 2);
    EXPECT_EQ(zaehler.at(0).at(0).toInt(), 2);
    EXPECT_EQ(zaehler.at(1).at(0).toInt(), 3);

    // Marking a read notification sends nothing and leaves the message: the armed failure
    // is still there for the next call that does send.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinZugriff(), QStringLiteral("alsGelesenMarkieren"));
    warteAuf(m.alsGelesen(mitteilung(4), daten, {}));
    EXPECT_EQ(m.meldung(), RivurFehler::keinNetz().meldung());
    warteAuf(m.alsGelesen(mitteilung(1), daten, {}));
    EXPECT_EQ(m.meldung(), RivurFehler::keinZugriff().meldung());
    EXPECT_EQ(m.ungelesen(), 3);
    // An id the list does not hold is still sent and clears the message.
    warteAuf(m.alsGelesen(QUuid::createUuid(), daten, {}));
    EXPECT_FALSE(m.meldung());
    EXPECT_EQ(m.liste(), vorher);
}

// The inquiries and brokers load together; a failure of either keeps both lists.
TEST(AnfragenModell, LadenUndUngelesene) {
    Umgebung u(QStringLiteral("anfragenLaden"));
    AnfragenModell& m = u.zustand.anfragen();
    AnfragenDaten& daten = u.dienste.dienste().anfragen;
    warteAuf(m.ladenAusfuehren(daten, {}));
    ASSERT_EQ(m.laden(), Ladestand::fertig());
    const QList<Anfrage> alle = warteAuf(daten.anfragenLaden({}));
    EXPECT_EQ(m.liste(), alle);
    EXPECT_FALSE(m.makler().isEmpty());
    const int ungelesen =
        static_cast<int>(std::count_if(alle.begin(), alle.end(), [](const Anfrage& a) { return !a.gelesen; }));
    ASSERT_GT(ungelesen, 0);
    EXPECT_EQ(m.ungeleseneAnzahl(), ungelesen);
    EXPECT_EQ(m.anfrage(alle.first().id), alle.first());
    EXPECT_FALSE(m.anfrage(QUuid::createUuid()));

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("maklerLaden"));
    warteAuf(m.ladenAusfuehren(daten, {}));
    EXPECT_EQ(m.laden(), Ladestand::fehler(RivurFehler::keinNetz()));
    EXPECT_EQ(m.liste(), alle);

    // Loading once: a model that loaded (here: failed) does not load again.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinZugriff(), QStringLiteral("anfragenLaden"));
    warteAuf(m.ladenFallsNoetig(daten, {}));
    EXPECT_EQ(m.laden(), Ladestand::fehler(RivurFehler::keinNetz()));
}

// A notification target of an inquiry loads the inquiries first only when it is not known.
TEST(AppZustand, AnfrageZielLaedtNurUnbekannte) {
    Umgebung u(QStringLiteral("anfrageZiel"));
    AppZustand& z = u.zustand;
    u.anmelden();
    const QList<Anfrage> alle = warteAuf(u.dienste.dienste().anfragen.anfragenLaden({}));
    const QUuid id = alle.last().id;

    z.zielOeffnen(MitteilungsZiel::anfrage(id), false);
    u.warten();
    EXPECT_EQ(z.anfragen().laden(), Ladestand::fertig());
    EXPECT_EQ(z.anfrageAuswahl(), id);
    EXPECT_EQ(z.bereich(), AppZustand::Bereich::anfragen);

    // Known now: shown at once, in the contacts area, without another load.
    z.setzeBereich(AppZustand::Bereich::uebersicht);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("anfragenLaden"));
    z.zielOeffnen(MitteilungsZiel::anfrage(alle.first().id), true);
    u.warten();
    EXPECT_EQ(z.anfrageAuswahl(), alle.first().id);
    EXPECT_EQ(z.bereich(), AppZustand::Bereich::kontakte);
    EXPECT_TRUE(z.anfragenOffen());
    EXPECT_EQ(z.anfragen().laden(), Ladestand::fertig());

    // Unknown even after the load (which fails here): shown by its id all the same.
    const QUuid fremd = QUuid::createUuid();
    warteAuf(z.anfrageOeffnen(fremd, false));
    EXPECT_EQ(z.anfrageAuswahl(), fremd);
    EXPECT_EQ(z.anfragen().laden(), Ladestand::fehler(RivurFehler::keinNetz()));
}

// Reloading all data loads the three models; the reset and the sign-out empty them.
TEST(AppZustand, AllesNeuLadenUndZuruecksetzen) {
    Umgebung u(QStringLiteral("allesNeu"));
    AppZustand& z = u.zustand;
    warteAuf(z.allesNeuLaden());
    EXPECT_EQ(z.objekte().laden(), Ladestand::nochNicht());  // signed out: nothing

    u.anmelden();
    warteAuf(z.allesNeuLaden());
    EXPECT_EQ(z.objekte().laden(), Ladestand::fertig());
    EXPECT_EQ(z.anfragen().laden(), Ladestand::fertig());
    EXPECT_EQ(z.mitteilungen().laden(), Ladestand::fertig());

    z.zuruecksetzen();
    for (const Ladestand* l : {&z.objekte().laden(), &z.anfragen().laden(), &z.mitteilungen().laden()})
        EXPECT_EQ(*l, Ladestand::nochNicht());
    EXPECT_TRUE(z.anfragen().liste().isEmpty());
    EXPECT_TRUE(z.mitteilungen().liste().isEmpty());

    warteAuf(z.allesNeuLaden());
    warteAuf(z.abmelden());
    EXPECT_EQ(z.stand(), Sitzungsstand::abgemeldet());
    EXPECT_TRUE(z.anfragen().liste().isEmpty());
    EXPECT_EQ(z.mitteilungen().laden(), Ladestand::nochNicht());
}

// Coming to the front reloads the notifications only, or everything while the data on screen
// come from the offline store; signed out nothing.
TEST(AppZustand, AktivierenLaedtNachDemOfflineStand) {
    for (const bool ausAblage : {false, true}) {
        SCOPED_TRACE(ausAblage);
        Umgebung u(QStringLiteral("aktivieren"));
        OfflineStatus status;
        if (ausAblage) status.setzeStand(QDateTime::currentDateTimeUtc());
        u.zustand.aktivieren(status);
        u.warten();
        EXPECT_EQ(u.zustand.mitteilungen().laden(), Ladestand::nochNicht());

        u.anmelden();
        u.zustand.aktivieren(status);
        u.warten();
        EXPECT_EQ(u.zustand.mitteilungen().laden(), Ladestand::fertig());
        EXPECT_EQ(u.zustand.objekte().laden().art(), ausAblage ? Ladestand::Art::fertig : Ladestand::Art::nochNicht);
    }
}

// The main window reacts to the application coming to the front again, not to the first time.
TEST(AppZustand, HauptfensterAktiviertErstBeimZweitenMal) {
    Umgebung u(QStringLiteral("vordergrund"));
    u.anmelden();
    Hauptfenster fenster(u.zustand);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    u.warten();
    EXPECT_EQ(u.zustand.mitteilungen().laden(), Ladestand::nochNicht());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    u.warten();
    EXPECT_EQ(u.zustand.mitteilungen().laden(), Ladestand::fertig());
}

// The offline status follows the watcher; the connection coming back while signed in reloads all.
TEST(AppZustand, NetzBeobachtenFolgtDemWaechter) {
    Umgebung u(QStringLiteral("netz"));
    Netzwaechter waechter;
    waechter.pfadAktualisieren({Netzwaechter::Pfad::Status::unerfuellt});
    OfflineStatus status;
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> { co_await u.zustand.netzBeobachten(waechter, status, ab); });
    EXPECT_TRUE(status.offline());  // the watcher's state at the start

    // Back while signed out: only the status.
    waechter.pfadAktualisieren({Netzwaechter::Pfad::Status::erfuellt});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status.offline(); }));
    EXPECT_EQ(u.zustand.objekte().laden(), Ladestand::nochNicht());

    u.anmelden();
    waechter.pfadAktualisieren({Netzwaechter::Pfad::Status::unerfuellt});
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.offline(); }));
    EXPECT_EQ(u.zustand.objekte().laden(), Ladestand::nochNicht());
    waechter.pfadAktualisieren({Netzwaechter::Pfad::Status::erfuellt});
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.zustand.objekte().laden() == Ladestand::fertig(); }));
    EXPECT_FALSE(status.offline());
    EXPECT_EQ(u.zustand.anfragen().laden(), Ladestand::fertig());
    EXPECT_EQ(u.zustand.mitteilungen().laden(), Ladestand::fertig());
}

// A password-reset link signs its user in and opens the new-password sheet; the loaded data
// go unless the same user was signed in; a refused link only says so.
TEST(AppZustand, PasswortLinkEinloesen) {
    const QString link = QStringLiteral("https://rivur-zovadadove.de/reset-password#access_token=x&type=recovery");
    const AppZustand::LinkArt neuesPasswort{AppZustand::LinkArt::Passwort{true}};
    {
        Umgebung u(QStringLiteral("resetAnderer"));
        AppZustand& z = u.zustand;
        z.setzeStand(Sitzungsstand::angemeldet(Nutzer{QUuid::createUuid(), QStringLiteral("b@example.org")}));
        warteAuf(z.allesNeuLaden());
        z.setzeObjektPfad({QUuid::createUuid()});
        z.oeffnen(link);
        u.warten();
        EXPECT_EQ(z.nutzerID(), DemoBestand::demoNutzerID());
        EXPECT_EQ(z.objekte().laden(), Ladestand::nochNicht());
        EXPECT_EQ(z.anfragen().laden(), Ladestand::nochNicht());
        EXPECT_TRUE(z.objektPfad().isEmpty());
        EXPECT_EQ(z.linkBlatt(), neuesPasswort);
        EXPECT_FALSE(z.linkFehler());
    }
    {
        Umgebung u(QStringLiteral("resetDerselbe"));
        AppZustand& z = u.zustand;
        u.anmelden();
        warteAuf(z.allesNeuLaden());
        warteAuf(z.passwortLinkEinloesen(QUrl(link)));
        EXPECT_EQ(z.objekte().laden(), Ladestand::fertig());
        EXPECT_EQ(z.linkBlatt(), neuesPasswort);
    }
    {
        Umgebung u(QStringLiteral("resetAbgelehnt"));
        AppZustand& z = u.zustand;
        z.setzeStand(Sitzungsstand::abgemeldet());
        u.bestand.naechsterAufrufScheitert(RivurFehler::anmeldung(RivurFehler::Anmeldung::ungueltigeDaten),
                                           QStringLiteral("sitzungAusLink"));
        z.oeffnen(link);
        u.warten();
        EXPECT_EQ(z.linkFehler(), AppZustand::resetLinkUngueltig);
        EXPECT_EQ(z.stand(), Sitzungsstand::abgemeldet());
        EXPECT_FALSE(z.linkBlatt());
        EXPECT_FALSE(z.wartenderLink());
    }
}

// Each new notification reloads the notifications and then the inquiries, 0.4 s later.
TEST(AppZustand, MitteilungenFolgenLaedtNachEinemSignal) {
    Umgebung u(QStringLiteral("folgen"));
    TestUhr uhr;
    AppZustand z(std::nullopt, u.einstellungen, u.dienste.dienste(), u.dienste.dienste().anmeldung, true, nullptr,
                 nullptr, uhr);
    SignalMitteilungen daten(u.bestand);
    AufgabenBereich bereich;
    bool beendet = false;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        co_await z.mitteilungenFolgen(daten, ab);
        beendet = true;
    });
    daten.neu();
    QTest::qWait(20);
    EXPECT_EQ(daten.geladen, 0);
    uhr.vorstellen(std::chrono::milliseconds(399));
    QTest::qWait(20);
    EXPECT_EQ(daten.geladen, 0);
    uhr.vorstellen(std::chrono::milliseconds(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return z.anfragen().laden() == Ladestand::fertig(); }));
    EXPECT_EQ(daten.geladen, 1);
    EXPECT_EQ(z.mitteilungen().ungelesen(), 3);

    daten.neu();
    QTest::qWait(20);  // the loop takes the signal and starts its wait
    uhr.vorstellen(std::chrono::milliseconds(400));
    ASSERT_TRUE(QTest::qWaitFor([&] { return daten.geladen == 2; }));
    daten.ende();
    ASSERT_TRUE(QTest::qWaitFor([&] { return beendet; }));
}

// Start places of the calendar view and the account page, and no live core in demo mode.
TEST(AppZustand, KalenderAnsichtKontoStartUndBackend) {
    struct Fall {
        QString wert;
        KalenderAnsicht erwartet;
    };
    for (const Fall& f :
         {Fall{QStringLiteral("tag"), KalenderAnsicht::tag}, Fall{QStringLiteral("monat"), KalenderAnsicht::monat},
          Fall{QStringLiteral("Tag"), KalenderAnsicht::woche}, Fall{QStringLiteral("jahr"), KalenderAnsicht::woche}}) {
        SCOPED_TRACE(f.wert.toStdString());
        Umgebung u(QStringLiteral("ansicht-") + f.wert);
        u.einstellungen.setzen(QStringLiteral("RivurAnsicht"), f.wert);
        AppZustand z(std::nullopt, u.einstellungen, u.dienste.dienste(), u.dienste.dienste().anmeldung, true);
        EXPECT_EQ(z.kalenderAnsicht(), f.erwartet);
    }

    Umgebung u(QStringLiteral("kontoStart"));
    AppZustand& z = u.zustand;
    EXPECT_EQ(z.backend(), nullptr);
    EXPECT_FALSE(z.kontoStart());
    QSignalSpy start(&z, &AppZustand::kontoStartGeaendert);
    z.setzeKontoStart(KontoSeite::team);
    z.setzeKontoStart(KontoSeite::team);
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(KontoSeiten::aus(QStringLiteral("team")), KontoSeite::team);
    EXPECT_FALSE(KontoSeiten::aus(QStringLiteral("Team")));
    EXPECT_EQ(KontoSeiten::roh(KontoSeite::social), QStringLiteral("social"));
}

TEST(GlockeKnopf, Abzeichen) {
    struct Fall {
        int n;
        std::optional<QString> text;
    };
    for (const Fall& f :
         {Fall{0, std::nullopt}, Fall{-1, std::nullopt}, Fall{1, QStringLiteral("1")}, Fall{9, QStringLiteral("9")},
          Fall{10, QStringLiteral("9+")}, Fall{250, QStringLiteral("9+")}})
        EXPECT_EQ(GlockeKnopf::abzeichen(f.n), f.text) << f.n;
}

// The frame on screen: the first loads fill the bell and the sidebar's inquiries badge; the
// bell opens and closes its popover, and handling everything takes the badge away.
TEST(GlockeKnopf, ImRahmen) {
    Umgebung u(QStringLiteral("glocke"));
    u.anmelden();
    AppRahmen rahmen(u.zustand);
    rahmen.resize(1200, 800);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.zustand.mitteilungen().laden() == Ladestand::fertig(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.zustand.anfragen().laden() == Ladestand::fertig(); }));

    auto* glocke = rahmen.findChild<GlockeKnopf*>(QStringLiteral("glockeKnopf"));
    ASSERT_NE(glocke, nullptr);
    EXPECT_EQ(glocke->abzeichen(), QStringLiteral("3"));
    EXPECT_TRUE(glocke->dringend());
    EXPECT_EQ(glocke->accessibleDescription(), QStringLiteral("3 ungelesen"));
    EXPECT_EQ(glocke->toolTip(), QStringLiteral("Mitteilungen"));
    EXPECT_EQ(glocke->accessibleName(), QStringLiteral("Mitteilungen"));

    auto* leiste = rahmen.findChild<QListWidget*>(QStringLiteral("seitenleiste"));
    ASSERT_NE(leiste, nullptr);
    for (int i = 0; i < leiste->count(); ++i) {
        const int n = leiste->item(i)->data(AppRahmen::zaehlerRolle).toInt();
        if (leiste->item(i)->text() == QStringLiteral("Anfragen"))
            EXPECT_EQ(n, u.zustand.anfragen().ungeleseneAnzahl());
        else EXPECT_EQ(n, 0) << leiste->item(i)->text().toStdString();
    }
    EXPECT_GT(u.zustand.anfragen().ungeleseneAnzahl(), 0);

    QTest::mouseClick(glocke, Qt::LeftButton);
    ASSERT_NE(glocke->popover(), nullptr);
    EXPECT_TRUE(glocke->offen());
    EXPECT_TRUE(glocke->popover()->isVisible());
    EXPECT_EQ(glocke->popover()->size(), QSize(420, 560));
    glocke->popover()->hide();  // a click outside closes the popup
    EXPECT_FALSE(glocke->offen());

    warteAuf(u.zustand.mitteilungen().alleErledigen(u.dienste.dienste().mitteilungen, {}));
    EXPECT_FALSE(glocke->abzeichen());
    EXPECT_FALSE(glocke->dringend());
    EXPECT_TRUE(glocke->accessibleDescription().isEmpty());
}

// The frame mirrors the appointments 2 quiet seconds after it comes on screen and after the
// listings model's appointments change; a change in between starts the wait anew.
TEST(AppRahmen, KalenderNachZweiRuhigenSekunden) {
    TestUhr uhr;
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/rahmenKalender.json"));
    einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
    DemoBestand bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {});
    DemoDienste dienste(bestand);
    AppZustand z(std::nullopt, einstellungen, dienste.dienste(), dienste.dienste().anmeldung, true, nullptr, nullptr,
                 uhr);
    AufzeichnenderKalender kalender;
    kalender.zugriff = true;
    z.setzeKalender(kalender);
    z.setzeStand(Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    einstellungen.setzen(AppZustand::kalenderSchluessel, Kennung::gross(DemoBestand::demoNutzerID()));

    AppRahmen rahmen(z);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    ASSERT_TRUE(QTest::qWaitFor([&] { return z.objekte().laden() == Ladestand::fertig(); }));
    ASSERT_FALSE(z.objekte().termine().isEmpty());
    uhr.vorstellen(std::chrono::milliseconds(1999));
    QTest::qWait(20);
    EXPECT_TRUE(kalender.aufrufe.isEmpty());
    uhr.vorstellen(std::chrono::milliseconds(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kalender.aufrufe.isEmpty(); }));
    EXPECT_TRUE(kalender.aufrufe.first().startsWith(QStringLiteral("abgleichen")))
        << kalender.aufrufe.first().toStdString();
    EXPECT_EQ(kalender.aufrufe.size(), 1);
}
