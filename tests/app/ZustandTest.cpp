#include "support/Test.h"
#include "support/TestUhr.h"

#include "backend/offline/Netzwaechter.h"
#include "backend/offline/OfflineStatus.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoMitteilungen.h"
#include "fenster/FensterFabrik.h"
#include "fenster/AppRahmen.h"
#include "bereiche/mitteilungen/GlockeKnopf.h"
#include "fenster/Hauptfenster.h"
#include "kern/Aufgaben.h"
#include "kern/Text.h"
#include "services/AufzeichnenderKalender.h"
#include "services/AufzeichnenderSuchIndex.h"
#include "start/NetzLagen.h"
#include "start/live/LiveNetzLage.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

using Blatt = Navigation::Blatt;

// The open sheet when it is of kind T.
template <class T>
const T* offen(AppZustand& z) {
    return z.navigation().offen<T>();
}

using K = DemoBestand::Kennungsart;

QUuid mitteilung(int n) { return DemoBestand::kennung(K::mitteilung, n); }

// A demo state without a window: its own demo store with no delay, settings in a test file, a
// network state over a watcher and an offline status of its own.
// Waits go through QTest::qWaitFor so that a timeout fails the test (a QTRY_ macro only returns).
struct Aufbau {
    explicit Aufbau(const QString& name)
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}),
          dienste(bestand),
          zustand(umgebung()) {}
    Umgebung umgebung() {
        Umgebung u = Umgebungen::demo(dienste.dienste(), einstellungen);
        u.netz = std::make_shared<LiveNetzLage>(waechter, status);
        return u;
    }
    void anmelden() {
        zustand.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    }
    // Waits until the state's own tasks (loads it started) have ended.
    void warten() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return zustand.aufgaben().laufend() == 0; }));
    }
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    Netzwaechter waechter;
    OfflineStatus status;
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

    // With `doppelt` the server sends its first notification a second time at the end.
    bool doppelt = false;

    QCoro::Task<QList<Mitteilung>> mitteilungenLaden(Abbruch ab) override {
        ++geladen;
        QList<Mitteilung> liste = co_await m_demo.mitteilungenLaden(ab);
        if (doppelt && !liste.isEmpty()) liste.append(liste.first());
        co_return liste;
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
    Aufbau u(QStringLiteral("mitteilungenLaden"));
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
    Aufbau u(QStringLiteral("mitteilungenMarken"));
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

// An id the server sent twice: a read or handled mark changes both entries, so the count
// falls by the two; a refusal puts both back.
TEST(MitteilungenModell, MarkeTrifftJedenEintragDerKennung) {
    Aufbau u(QStringLiteral("mitteilungenDoppelt"));
    MitteilungenModell& m = u.zustand.mitteilungen();
    SignalMitteilungen daten(u.bestand);
    daten.doppelt = true;
    warteAuf(m.ladenAusfuehren(daten, {}));
    ASSERT_EQ(m.liste().size(), 6);
    const QUuid id = m.liste().first().id;
    ASSERT_EQ(m.liste().last().id, id);
    ASSERT_FALSE(m.liste().first().gelesen);
    const int ungelesen = m.ungelesen();
    const QList<Mitteilung> vorher = m.liste();

    const auto beide = [&](auto wie) { return wie(m.liste().first()) && wie(m.liste().last()); };
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("alsGelesenMarkieren"));
    QList<int> gezaehlt;
    QObject::connect(&m, &MitteilungenModell::zaehlerGesetzt, [&](int n) { gezaehlt << n; });
    warteAuf(m.alsGelesen(id, daten, {}));
    EXPECT_EQ(gezaehlt, (QList<int>{ungelesen - 2, ungelesen}));
    EXPECT_EQ(m.liste(), vorher);

    warteAuf(m.alsGelesen(id, daten, {}));
    EXPECT_TRUE(beide([](const Mitteilung& e) { return e.gelesen; }));
    EXPECT_EQ(m.ungelesen(), ungelesen - 2);
    const int aktiv = m.aktivAnzahl();
    warteAuf(m.erledigen(id, true, daten, {}));
    EXPECT_TRUE(beide([](const Mitteilung& e) { return e.erledigt.has_value(); }));
    EXPECT_EQ(m.aktivAnzahl(), aktiv - 2);
    warteAuf(m.erledigen(id, false, daten, {}));
    EXPECT_TRUE(beide([](const Mitteilung& e) { return !e.erledigt; }));
    EXPECT_EQ(m.aktivAnzahl(), aktiv);
}

// The inquiries and brokers load together; a failed inquiries read keeps both lists.
TEST(AnfragenModell, LadenUndUngelesene) {
    Aufbau u(QStringLiteral("anfragenLaden"));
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

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("anfragenLaden"));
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
    Aufbau u(QStringLiteral("anfrageZiel"));
    AppZustand& z = u.zustand;
    u.anmelden();
    const QList<Anfrage> alle = warteAuf(u.dienste.dienste().anfragen.anfragenLaden({}));
    const QUuid id = alle.last().id;

    z.spruenge().zielOeffnen(MitteilungsZiel::anfrage(id), false);
    u.warten();
    EXPECT_EQ(z.anfragen().laden(), Ladestand::fertig());
    EXPECT_EQ(z.navigation().anfrageAuswahl(), id);
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::anfragen);

    // Known now: shown at once, in the contacts area, without another load.
    z.navigation().setzeBereich(Navigation::Bereich::uebersicht);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("anfragenLaden"));
    z.spruenge().zielOeffnen(MitteilungsZiel::anfrage(alle.first().id), true);
    u.warten();
    EXPECT_EQ(z.navigation().anfrageAuswahl(), alle.first().id);
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::kontakte);
    EXPECT_TRUE(z.navigation().anfragenOffen());
    EXPECT_EQ(z.anfragen().laden(), Ladestand::fertig());

    // Unknown even after the load (which fails here): shown by its id all the same.
    const QUuid fremd = QUuid::createUuid();
    warteAuf(z.spruenge().anfrageOeffnen(fremd, false));
    EXPECT_EQ(z.navigation().anfrageAuswahl(), fremd);
    EXPECT_EQ(z.anfragen().laden(), Ladestand::fehler(RivurFehler::keinNetz()));
}

// Reloading all data loads the three models; the reset and the sign-out empty them.
TEST(AppZustand, AllesNeuLadenUndZuruecksetzen) {
    Aufbau u(QStringLiteral("allesNeu"));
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
    EXPECT_EQ(z.sitzung().stand(), Sitzungsstand::abgemeldet());
    EXPECT_TRUE(z.anfragen().liste().isEmpty());
    EXPECT_EQ(z.mitteilungen().laden(), Ladestand::nochNicht());
}

// Coming to the front reloads the notifications only, or everything while the data on screen
// come from the offline store; signed out nothing.
TEST(AppZustand, AktivierenLaedtNachDemOfflineStand) {
    for (const bool ausAblage : {false, true}) {
        SCOPED_TRACE(ausAblage);
        Aufbau u(QStringLiteral("aktivieren"));
        if (ausAblage) u.status.setzeStand(QDateTime::currentDateTimeUtc());
        u.zustand.aktivieren();
        u.warten();
        EXPECT_EQ(u.zustand.mitteilungen().laden(), Ladestand::nochNicht());

        u.anmelden();
        u.zustand.aktivieren();
        u.warten();
        EXPECT_EQ(u.zustand.mitteilungen().laden(), Ladestand::fertig());
        EXPECT_EQ(u.zustand.objekte().laden().art(), ausAblage ? Ladestand::Art::fertig : Ladestand::Art::nochNicht);
    }
}

// The main window reacts to the application coming to the front again, not to the first time.
TEST(AppZustand, HauptfensterAktiviertErstBeimZweitenMal) {
    Aufbau u(QStringLiteral("vordergrund"));
    u.anmelden();
    FensterFabrik fensterFabrik(u.zustand);
    Hauptfenster fenster(fensterFabrik);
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
    Aufbau u(QStringLiteral("netz"));
    Netzwaechter& waechter = u.waechter;
    OfflineStatus& status = u.status;
    waechter.pfadAktualisieren({Netzwaechter::Pfad::Status::unerfuellt});
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> { co_await u.zustand.netzBeobachten(ab); });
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
    const Navigation::LinkArt neuesPasswort{Navigation::LinkArt::Passwort{true}};
    {
        Aufbau u(QStringLiteral("resetAnderer"));
        AppZustand& z = u.zustand;
        z.sitzung().setzeStand(Sitzungsstand::angemeldet(Nutzer{QUuid::createUuid(), QStringLiteral("b@example.org")}));
        warteAuf(z.allesNeuLaden());
        z.navigation().setzeObjektPfad({QUuid::createUuid()});
        // Signed in, the link asks first (below); taken, it acts as it would signed out.
        z.spruenge().oeffnen(link);
        ASSERT_TRUE(z.spruenge().frage());
        z.spruenge().frageBeantwortet(z.spruenge().frage()->nummer, true);
        u.warten();
        EXPECT_EQ(z.nutzerID(), DemoBestand::demoNutzerID());
        EXPECT_EQ(z.objekte().laden(), Ladestand::nochNicht());
        EXPECT_EQ(z.anfragen().laden(), Ladestand::nochNicht());
        EXPECT_TRUE(z.navigation().objektPfad().isEmpty());
        ASSERT_TRUE(offen<Blatt::Link>(z));
        EXPECT_EQ(offen<Blatt::Link>(z)->art, neuesPasswort);
        EXPECT_FALSE(z.navigation().linkFehler());
    }
    {
        Aufbau u(QStringLiteral("resetDerselbe"));
        AppZustand& z = u.zustand;
        u.anmelden();
        warteAuf(z.allesNeuLaden());
        warteAuf(z.spruenge().passwortLinkEinloesen(QUrl(link)));
        EXPECT_EQ(z.objekte().laden(), Ladestand::fertig());
        ASSERT_TRUE(offen<Blatt::Link>(z));
        EXPECT_EQ(offen<Blatt::Link>(z)->art, neuesPasswort);
    }
    {
        Aufbau u(QStringLiteral("resetAbgelehnt"));
        AppZustand& z = u.zustand;
        z.sitzung().setzeStand(Sitzungsstand::abgemeldet());
        u.bestand.naechsterAufrufScheitert(RivurFehler::anmeldung(RivurFehler::Anmeldung::ungueltigeDaten),
                                           QStringLiteral("sitzungAusLink"));
        z.spruenge().oeffnen(link);
        u.warten();
        EXPECT_EQ(z.navigation().linkFehler(), Spruenge::resetLinkUngueltig);
        EXPECT_EQ(z.sitzung().stand(), Sitzungsstand::abgemeldet());
        EXPECT_FALSE(offen<Blatt::Link>(z));
        EXPECT_FALSE(z.navigation().wartenderLink());
    }
}

namespace {

// A reset link whose access token names `email` (the token's signature is the service's affair).
QString resetLink(const QString& email) {
    const QByteArray nutzdaten = QByteArray(R"({"sub":"1","email":")") + email.toUtf8() + "\"}";
    return QStringLiteral("https://rivur-zovadadove.de/reset-password#access_token=eyJhbGciOiJIUzI1NiJ9.") +
           QString::fromLatin1(nutzdaten.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           QStringLiteral(".c2ln&refresh_token=r&expires_in=3600&type=recovery");
}

// Every message logged while it lives, passed on as before.
struct Mitschrift {
    static inline QStringList zeilen;
    static inline QtMessageHandler weiter = nullptr;
    Mitschrift() {
        zeilen.clear();
        weiter = qInstallMessageHandler([](QtMsgType art, const QMessageLogContext& ort, const QString& text) {
            zeilen << text;
            weiter(art, ort, text);
        });
    }
    ~Mitschrift() { qInstallMessageHandler(weiter); }
};

}  // namespace

// A link from outside never changes who is signed in, or their office, unasked: while someone
// is signed in a reset or an invitation link waits for the answer, naming the accounts it knows;
// "Abbrechen" drops it and a change of the session lets it lapse. A reset link of the "rivur:"
// scheme, which any web page can hand the desktop, is no web link at all.
TEST(AppZustand, LinkVonAussenFragtAngemeldetErst) {
    using Art = Spruenge::LinkFrage::Art;
    const Mitschrift mitschrift;
    const Sitzungsstand anna = Sitzungsstand::angemeldet(Nutzer{QUuid::createUuid(), QStringLiteral("anna@buero.de")});
    struct Fall {
        QString link;
        Art art;
        std::optional<QString> konto;
    };
    const Fall faelle[] = {
        {resetLink(QStringLiteral("max@boese.example")), Art::passwort, QStringLiteral("max@boese.example")},
        {QStringLiteral("https://rivur-zovadadove.de/reset-password#access_token=kein-token&type=recovery"),
         Art::passwort, std::nullopt},
        {QStringLiteral("https://www.rivur-zovadadove.de/einladung?token=t1"), Art::einladung, std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.link.toStdString());
        Aufbau u(QStringLiteral("linkFrage"));
        AppZustand& z = u.zustand;
        u.einstellungen.entfernen(QStringLiteral("RivurWartendeEinladung"));
        z.sitzung().setzeStand(anna);
        QSignalSpy geaendert(&z.spruenge(), &Spruenge::frageGeaendert);
        z.spruenge().oeffnen(f.link);
        u.warten();
        // Nothing acted: the same session, no sheet, nothing waiting or stored.
        EXPECT_EQ(z.sitzung().stand(), anna);
        EXPECT_FALSE(offen<Blatt::Link>(z));
        EXPECT_FALSE(z.navigation().wartenderLink());
        EXPECT_FALSE(u.einstellungen.text(QStringLiteral("RivurWartendeEinladung")));
        ASSERT_TRUE(z.spruenge().frage());
        const Spruenge::LinkFrage frage = *z.spruenge().frage();
        EXPECT_EQ(frage.art, f.art);
        EXPECT_EQ(frage.angemeldet, QStringLiteral("anna@buero.de"));
        EXPECT_EQ(frage.konto, f.konto);
        EXPECT_EQ(geaendert.size(), 1);

        // "Abbrechen" drops it; an answer to a question that went does nothing.
        z.spruenge().frageBeantwortet(frage.nummer, false);
        EXPECT_FALSE(z.spruenge().frage());
        z.spruenge().frageBeantwortet(frage.nummer, true);
        u.warten();
        EXPECT_EQ(z.sitzung().stand(), anna);
        EXPECT_FALSE(z.navigation().wartenderLink());
        EXPECT_FALSE(offen<Blatt::Link>(z));

        // Asked again and the session changes before the answer: the question lapses.
        z.spruenge().oeffnen(f.link);
        ASSERT_TRUE(z.spruenge().frage());
        const quint64 zweite = z.spruenge().frage()->nummer;
        EXPECT_NE(zweite, frage.nummer);
        z.sitzung().setzeStand(Sitzungsstand::abgemeldet());
        EXPECT_FALSE(z.spruenge().frage());
        z.spruenge().frageBeantwortet(zweite, true);
        u.warten();
        EXPECT_EQ(z.sitzung().stand(), Sitzungsstand::abgemeldet());
        EXPECT_FALSE(z.navigation().wartenderLink());

        // Taken, it acts as the link does: the reset signs its account in and opens the new
        // password, the invitation opens its page.
        z.sitzung().setzeStand(anna);
        z.spruenge().oeffnen(f.link);
        ASSERT_TRUE(z.spruenge().frage());
        z.spruenge().frageBeantwortet(z.spruenge().frage()->nummer, true);
        u.warten();
        ASSERT_TRUE(offen<Blatt::Link>(z));
        if (f.art == Art::passwort) {
            EXPECT_EQ(z.nutzerID(), DemoBestand::demoNutzerID());
            EXPECT_EQ(offen<Blatt::Link>(z)->art, Navigation::LinkArt{Navigation::LinkArt::Passwort{true}});
        } else {
            EXPECT_EQ(offen<Blatt::Link>(z)->art,
                      Navigation::LinkArt{Navigation::LinkArt::Einladung{QStringLiteral("t1")}});
            EXPECT_EQ(u.einstellungen.text(QStringLiteral("RivurWartendeEinladung")), QStringLiteral("t1"));
        }
    }

    // Signed out a reset link goes straight on to its account's session; the same link in the
    // "rivur:" scheme, or from a look-alike host, is ignored.
    for (const QString& fremd :
         {QStringLiteral("rivur://rivur-zovadadove.de/reset-password#access_token=x&type=recovery"),
          QStringLiteral("rivur://www.rivur-zovadadove.de/einladung?token=t1"),
          QStringLiteral("http://rivur-zovadadove.de/reset-password#access_token=x"),
          QStringLiteral("https://rivur-zovadadove.de@evil.example/reset-password#access_token=x"),
          QStringLiteral("https://evil.example@rivur-zovadadove.de/reset-password#access_token=x"),
          QStringLiteral("https://rivur-zovadadove.de:8443/einladung?token=t1")}) {
        SCOPED_TRACE(fremd.toStdString());
        Aufbau u(QStringLiteral("linkFremd"));
        AppZustand& z = u.zustand;
        u.einstellungen.entfernen(QStringLiteral("RivurWartendeEinladung"));
        z.sitzung().setzeStand(Sitzungsstand::abgemeldet());
        z.spruenge().oeffnen(fremd);
        u.warten();
        EXPECT_EQ(z.sitzung().stand(), Sitzungsstand::abgemeldet());
        EXPECT_FALSE(z.spruenge().frage());
        EXPECT_FALSE(z.navigation().wartenderLink());
        EXPECT_FALSE(u.einstellungen.text(QStringLiteral("RivurWartendeEinladung")));
    }
    Aufbau u(QStringLiteral("linkAbgemeldet"));
    u.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    u.zustand.spruenge().oeffnen(resetLink(QStringLiteral("max@boese.example")));
    u.warten();
    EXPECT_FALSE(u.zustand.spruenge().frage());
    EXPECT_EQ(u.zustand.nutzerID(), DemoBestand::demoNutzerID());
    // A refused link says so on screen only.
    u.bestand.naechsterAufrufScheitert(RivurFehler::anmeldung(RivurFehler::Anmeldung::ungueltigeDaten),
                                       QStringLiteral("sitzungAusLink"));
    u.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    u.zustand.spruenge().oeffnen(QStringLiteral("https://rivur-zovadadove.de/reset-password#access_token=geheim-1"));
    u.warten();
    EXPECT_EQ(u.zustand.navigation().linkFehler(), Spruenge::resetLinkUngueltig);

    // No link's token reaches the log.
    for (const QString& zeile : Mitschrift::zeilen)
        for (const char* token : {"geheim-1", "kein-token", "eyJhbGciOiJIUzI1NiJ9", "token=t1", "c2ln"})
            EXPECT_FALSE(zeile.contains(QLatin1StringView(token))) << zeile.toStdString();
}

// Each new notification reloads the notifications and then the inquiries, 0.4 s later.
TEST(AppZustand, MitteilungenFolgenLaedtNachEinemSignal) {
    Aufbau u(QStringLiteral("folgen"));
    TestUhr uhr;
    AppZustand z(Umgebungen::demo(u.dienste.dienste(), u.einstellungen, uhr));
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
TEST(AppZustand, KalenderAnsichtUndKontoSeiten) {
    struct Fall {
        QString wert;
        KalenderAnsicht erwartet;
    };
    for (const Fall& f :
         {Fall{QStringLiteral("tag"), KalenderAnsicht::tag}, Fall{QStringLiteral("monat"), KalenderAnsicht::monat},
          Fall{QStringLiteral("Tag"), KalenderAnsicht::woche}, Fall{QStringLiteral("jahr"), KalenderAnsicht::woche}}) {
        SCOPED_TRACE(f.wert.toStdString());
        Aufbau u(QStringLiteral("ansicht-") + f.wert);
        u.einstellungen.setzen(QStringLiteral("RivurAnsicht"), f.wert);
        AppZustand z(Umgebungen::demo(u.dienste.dienste(), u.einstellungen));
        EXPECT_EQ(z.termine().ansicht(), f.erwartet);
    }
    EXPECT_EQ(KontoSeiten::aus(QStringLiteral("team")), KontoSeite::team);
    EXPECT_FALSE(KontoSeiten::aus(QStringLiteral("Team")));
    EXPECT_EQ(KontoSeiten::roh(KontoSeite::social), QStringLiteral("social"));
}

// One sheet at a time: opening one replaces the open one, the same one again notifies nobody,
// closing a kind that is not open leaves the open one.
TEST(Navigation, EinBlattZurZeit) {
    Navigation n;
    QSignalSpy spion(&n, &Navigation::blattGeaendert);
    EXPECT_FALSE(n.blatt());
    n.oeffnen(Blatt{Blatt::Konto{KontoSeite::team}});
    n.oeffnen(Blatt{Blatt::Konto{KontoSeite::team}});
    EXPECT_EQ(spion.count(), 1);
    ASSERT_TRUE(n.offen<Blatt::Konto>());
    EXPECT_EQ(n.offen<Blatt::Konto>()->start, KontoSeite::team);
    // Another start page is another request.
    n.oeffnen(Blatt{Blatt::Konto{}});
    EXPECT_EQ(spion.count(), 2);

    n.oeffnen(Blatt{Blatt::Bewertung{QUuid::createUuid()}});
    EXPECT_FALSE(n.offen<Blatt::Konto>());
    EXPECT_TRUE(n.offen<Blatt::Bewertung>());
    n.schliessenWenn<Blatt::Konto>();
    EXPECT_TRUE(n.offen<Blatt::Bewertung>());
    EXPECT_EQ(spion.count(), 3);
    n.schliessenWenn<Blatt::Bewertung>();
    EXPECT_FALSE(n.blatt());
    n.schliessen();
    EXPECT_EQ(spion.count(), 4);

    // The guide column stands beside a sheet.
    n.setzeGuideOffen(true);
    n.oeffnen(Blatt{Blatt::KontakteImport{}});
    EXPECT_TRUE(n.guideOffen());
    EXPECT_TRUE(n.offen<Blatt::KontakteImport>());
}

// A jump opens the sheet it names; any other jump closes the sheets jumps open and leaves the
// others; a waiting link replaces an open sheet that is no link sheet.
TEST(Navigation, SprungOeffnetDasRichtigeBlatt) {
    const QUuid a = QUuid::createUuid();
    struct Fall {
        const char* name;
        std::optional<Blatt> vorher;
        Sprung sprung;
        std::optional<Blatt> nachher;
    };
    const Fall faelle[] = {
        {"Kamera", std::nullopt, *Sprung::lesen(QStringLiteral("rivur://kamera/") + a.toString(QUuid::WithoutBraces)),
         Blatt{Blatt::Kamera{KameraZiel{a}}}},
        {"neues Objekt über dem Konto", Blatt{Blatt::Konto{}}, *Sprung::lesen(QStringLiteral("rivur://neu")),
         Blatt{Blatt::NeuesObjekt{Navigation::NeuWeg::auswahl}}},
        {"Ziel schließt die Kamera", Blatt{Blatt::Kamera{KameraZiel{a}}}, Sprung::ziel(MitteilungsZiel::objekte()),
         std::nullopt},
        {"Ziel lässt das Konto", Blatt{Blatt::Konto{}}, Sprung::ziel(MitteilungsZiel::objekte()),
         Blatt{Blatt::Konto{}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Navigation n;
        if (f.vorher) n.oeffnen(*f.vorher);
        n.springen(f.sprung);
        EXPECT_EQ(n.blatt(), f.nachher);
    }

    Aufbau u(QStringLiteral("sprungBlatt"));
    AppZustand& z = u.zustand;
    // Signed out the jump waits and opens nothing.
    z.spruenge().springen(*Sprung::lesen(QStringLiteral("rivur://neu")));
    EXPECT_FALSE(z.navigation().blatt());
    EXPECT_TRUE(z.navigation().wartenderSprung());
    u.anmelden();
    z.navigation().oeffnen(Blatt{Blatt::Konto{}});
    z.navigation().setzeWartenderLink(Navigation::LinkArt{Navigation::LinkArt::Passwort{false}});
    z.spruenge().linkZustellen();
    ASSERT_TRUE(offen<Blatt::Link>(z));
    EXPECT_EQ(offen<Blatt::Link>(z)->art.id(), QStringLiteral("passwort-false"));
    // Signing out closes the account and link sheets, not the new-listing sheet.
    warteAuf(z.abmelden());
    EXPECT_FALSE(z.navigation().blatt());
    u.anmelden();
    z.navigation().oeffnen(Blatt{Blatt::NeuesObjekt{}});
    warteAuf(z.abmelden());
    EXPECT_TRUE(offen<Blatt::NeuesObjekt>(z));
}

// An answer asked for before a reset is dropped: the late sign-in and the late restore do not
// sign anyone in after the sign-out.
TEST(AppSitzung, GenerationVerwirftSpaeteAntworten) {
    TestUhr uhr;
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/generation.json"));
    DemoBestand bestand(uhr, std::chrono::milliseconds(500), uhr.jetzt(), {});
    DemoDienste dienste(bestand);
    AppZustand z(Umgebungen::demo(dienste.dienste(), einstellungen, uhr));
    AppSitzung& s = z.sitzung();
    s.setzeStand(Sitzungsstand::abgemeldet());
    const quint64 vorher = s.generation();

    AufgabenBereich bereich;
    bool fertig = false;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        co_await s.anmelden(DemoBestand::demoNutzerEmail(), QStringLiteral("geheim"), ab);
        fertig = true;
    });
    z.zuruecksetzen();
    EXPECT_EQ(s.generation(), vorher + 1);
    uhr.vorstellen(std::chrono::seconds(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fertig; }));
    EXPECT_EQ(s.stand(), Sitzungsstand::abgemeldet());

    // Without a reset in between the same sign-in goes through.
    fertig = false;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        co_await s.anmelden(DemoBestand::demoNutzerEmail(), QStringLiteral("geheim"), ab);
        fertig = true;
    });
    uhr.vorstellen(std::chrono::seconds(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fertig; }));
    ASSERT_TRUE(s.stand());
    EXPECT_EQ(s.stand()->art(), Sitzungsstand::Art::zweiterFaktor);
    fertig = false;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        co_await s.codePruefen(QStringLiteral("123456"), ab);
        fertig = true;
    });
    uhr.vorstellen(std::chrono::seconds(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fertig; }));
    EXPECT_EQ(s.nutzerID(), DemoBestand::demoNutzerID());

    // A sign-out advances it too.
    const quint64 angemeldet = s.generation();
    warteAuf(z.abmelden());
    EXPECT_GT(s.generation(), angemeldet);

    // The code page's way back is a whole sign-out: the desktop search is emptied as well.
    AufzeichnenderSuchIndex index;
    z.desktopSuche().setzeIndex(index);
    s.setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("demo"), DemoBestand::demoNutzerEmail()));
    s.anderesKonto();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.stand() == Sitzungsstand::abgemeldet(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !index.aufrufe.isEmpty(); }));
    EXPECT_TRUE(index.aufrufe.contains(QStringLiteral("alles löschen"))) << index.aufrufe.join(u',').toStdString();
}

// The demo's network state: always online, its path never changes, the banner's offline flag
// follows what the network task sets.
TEST(NetzLage, DemoFormIstImmerOnline) {
    DemoNetzLage netz;
    QSignalSpy spion(&netz, &NetzLage::geaendert);
    EXPECT_FALSE(netz.netzOffline());
    EXPECT_FALSE(netz.sparsam());
    EXPECT_FALSE(netz.stand());
    EXPECT_FALSE(netz.hinweisZeigen());
    auto naechster = [&netz]() -> QCoro::Task<std::optional<bool>> {
        auto strom = netz.netzAenderungen();
        Abbruch nie;
        auto wert = co_await strom.naechster(nie);
        co_return wert;
    };
    EXPECT_FALSE(warteAuf(naechster()));
    netz.setzeOffline(true);
    netz.setzeOffline(true);
    EXPECT_EQ(spion.count(), 1);
    EXPECT_TRUE(netz.hinweisZeigen());

    // The state's network task ends at once on it.
    Aufbau u(QStringLiteral("demoNetz"));
    AppZustand z(Umgebungen::demo(u.dienste.dienste(), u.einstellungen));
    EXPECT_NE(dynamic_cast<DemoNetzLage*>(&z.netz()), nullptr);
    warteAuf(z.netzBeobachten({}));
    EXPECT_FALSE(z.netz().offline());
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
    Aufbau u(QStringLiteral("glocke"));
    u.anmelden();
    FensterFabrik rahmenFabrik(u.zustand);
    AppRahmen rahmen(rahmenFabrik);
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
    // The same word as the account's section of them.
    EXPECT_EQ(glocke->toolTip(), QStringLiteral("Benachrichtigungen"));
    EXPECT_EQ(glocke->accessibleName(), QStringLiteral("Benachrichtigungen"));

    auto* leiste = rahmen.findChild<QListWidget*>(QStringLiteral("seitenleiste"));
    ASSERT_NE(leiste, nullptr);
    for (int i = 0; i < leiste->count(); ++i) {
        const int n = leiste->item(i)->data(AppRahmen::zaehlerRolle).toInt();
        if (leiste->item(i)->text() == QStringLiteral("Anfragen"))
            EXPECT_EQ(n, u.zustand.anfragen().ungeleseneAnzahl());
        else
            EXPECT_EQ(n, 0) << leiste->item(i)->text().toStdString();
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
    AppZustand z(Umgebungen::demo(dienste.dienste(), einstellungen, uhr));
    AufzeichnenderKalender kalender;
    kalender.zugriff = true;
    z.kalenderSpiegel().setzeDienst(kalender);
    z.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    einstellungen.setzen(KalenderSpiegel::schluessel, Kennung::gross(DemoBestand::demoNutzerID()));

    FensterFabrik rahmenFabrik(z);

    AppRahmen rahmen(rahmenFabrik);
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
