/*
 * Tests the push service, its connection to the application state and the window delegate over
 * demo data and recording fakes, so no real desktop bus is needed. A test builds a fixture, moves
 * the session through it, and compares what the fakes recorded with the state's models. Clicks
 * start work in the service's own tasks, so tests let these finish before reading results. Two
 * tests also attach the service to the state, so that loads and resets done there reach the badge
 * or the desktop; the others hand over only the state's parts.
 */
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "kern/Text.h"
#include "push/AppDelegat.h"
#include "push/PushDienst.h"
#include "support/TestUhr.h"
#include "services/DesktopMitteilungen.h"
#include "support/Test.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

// A demo state with the push service over recording fakes; settings in a fresh test file.
struct Aufbau {
    // Members are initialised in declaration order, so the service exists before there is a state
    // to give it. Connecting therefore waits for the body, when the session, models and navigation
    // are built.
    explicit Aufbau(const QString& name)
        : einstellungen(neueDatei(name)),
          push(einstellungen, anzeige, server, zaehler),
          bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen)) {
        // The parts alone; `setzePush` also connects the badge count.
        push.anschliessen(PushAnschluss::Teile{zustand.sitzung(), zustand.mitteilungen(), zustand.anfragen(),
                                               zustand.navigation(), zustand.dienste(), zustand.istDemo()});
    }
    // Static because it runs while the first member is still being initialised. Removing a
    // leftover file keeps answers stored by an earlier fixture of the same name out of the new
    // one.
    static QString neueDatei(const QString& name) {
        const QString datei = testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json");
        QFile::remove(datei);
        return datei;
    }
    // Changes the session, then tells the service and waits for that call to end. Tasks the
    // service started on the side may still be running afterwards; `warten` is for those.
    void stand(std::optional<Sitzungsstand> s) {
        zustand.sitzung().setzeStand(s);
        warteAuf(push.sitzungGeaendert(s));
    }
    void anmelden() {
        stand(Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    }
    // Runs the event loop until the service counts no running task. A timeout is recorded as a
    // failure but does not end the test.
    void warten() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return push.aufgaben().laufend() == 0; }));
    }
    // Allowed: switched on once with a server on the bus.
    void erlauben() { ASSERT_TRUE(warteAuf(push.einschalten())); }

    // The service is built from these four, so they stand before it and are destroyed after it.
    Einstellungen einstellungen;
    AufzeichnendeMitteilungsAnzeige anzeige;
    AufzeichnenderMitteilungsServer server;
    AufzeichnenderStartzaehler zaehler;
    PushDienst push;  // outlives the state, as in the application
    // Each of these three is built from the one above it; changing their order would use a member
    // before its construction.
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
};

// Either part may be empty, which lets a test look at the two effects of a click, marking as read
// and opening a place, one at a time.
PushNutzlast nutzlast(std::optional<QUuid> mitteilung, std::optional<MitteilungsZiel> ziel) {
    return PushNutzlast{mitteilung, ziel};
}

// Everything distinguishing follows from n, so equal n means the same notification: n = 3 gives an
// id ending in 000000000003, padded to twelve decimal digits, and the title "Mitteilung 3". The
// word "Geheimer" in the text is a marker that a test later looks for in what was handed to the
// desktop.
Mitteilung mitteilung(int n, bool gelesen = false, bool erledigt = false,
                      QString prioritaet = QStringLiteral("NORMAL")) {
    Mitteilung m;
    m.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    m.titel = QStringLiteral("Mitteilung %1").arg(n);
    m.text = QStringLiteral("Geheimer Text %1").arg(n);
    m.dringlichkeit = prioritaet;
    m.bezug = QStringLiteral("listing_inquiry");
    m.bezugID = QUuid::fromString(QStringLiteral("10000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    m.gelesen = gelesen;
    if (erledigt) m.erledigt = QDateTime::fromSecsSinceEpoch(1000);
    // One minute per n makes a larger n the newer one: 10 is created at 1'700'000'600 and 17 at
    // 1'700'001'020. The newest-first expectation rests on this.
    m.erstellt = QDateTime::fromSecsSinceEpoch(1'700'000'000 + n * 60);
    return m;
}

// Notifications whose list the test sets, with a signal stream the test drives.
class EchtzeitMitteilungen final : public MitteilungsDaten {
public:
    // Stream and sender come as a connected pair; the stream is later given to the consumer while
    // the sender stays here for the test.
    EchtzeitMitteilungen() {
        auto [strom, sender] = Strom<Neu>::paar();
        m_strom.emplace(std::move(strom));
        m_sender.emplace(std::move(sender));
    }
    // The signal carries no notification. The consumer has to load to see a change, so set `liste`
    // before calling this.
    void neu() { m_sender->senden({}); }
    QList<Mitteilung> liste;
    int geladen = 0;

    // Counts the call before returning a copy, so a raised `geladen` says that a load began, not
    // that its result has been taken over.
    QCoro::Task<QList<Mitteilung>> mitteilungenLaden(Abbruch) override {
        ++geladen;
        co_return QList<Mitteilung>(liste);
    }
    // The writing calls succeed at once and leave `liste` as the test set it.
    QCoro::Task<void> alsGelesenMarkieren(QUuid, Abbruch) override { co_return; }
    QCoro::Task<void> alleAlsGelesenMarkieren(Abbruch) override { co_return; }
    QCoro::Task<void> erledigtSetzen(QUuid, bool, Abbruch) override { co_return; }
    QCoro::Task<void> alleErledigen(Abbruch) override { co_return; }
    QCoro::Task<void> mitteilungLoeschen(QUuid, Abbruch) override { co_return; }
    // Moves the stream out, so one instance serves a single follower.
    Strom<Neu> neueMitteilungen() override { return std::move(*m_strom); }
    QCoro::Task<void> geraetMelden(PushGeraet, Abbruch) override { co_return; }
    QCoro::Task<void> geraetAbmelden(QString, Abbruch) override { co_return; }

private:
    std::optional<Strom<Neu>> m_strom;
    std::optional<Strom<Neu>::Sender> m_sender;
};

}  // namespace

// A click without a full sign-in is held in a single slot, survives the steps of the sign-in, and
// is delivered and cleared once the session counts as signed in.
TEST(PushDienst, KlickOhneAnmeldungWartetBisZurNaechsten) {
    Aufbau u(QStringLiteral("wartet"));
    const QUuid objekt = QUuid::createUuid();
    const QUuid kontakt = QUuid::createUuid();

    // This click comes before the service has been told of any session at all.
    u.push.oeffnen(nutzlast(std::nullopt, MitteilungsZiel::objekt(objekt)));
    u.stand(Sitzungsstand::abgemeldet());
    u.push.oeffnen(nutzlast(std::nullopt, MitteilungsZiel::kontakt(kontakt)));  // the later one wins
    u.stand(Sitzungsstand::zweiterFaktor(QStringLiteral("f1"), QStringLiteral("a@b.de")));
    EXPECT_FALSE(u.zustand.navigation().offenesZiel().has_value()) << "the second factor is still pending";
    ASSERT_TRUE(u.push.wartend().has_value());

    u.anmelden();
    EXPECT_EQ(u.zustand.navigation().offenesZiel(), MitteilungsZiel::kontakt(kontakt));
    EXPECT_FALSE(u.push.wartend().has_value());
    u.warten();

    // Signed out again: the state is forgotten, a click waits once more.
    u.zustand.navigation().setzeOffenesZiel(std::nullopt);
    u.stand(Sitzungsstand::abgemeldet());
    EXPECT_FALSE(u.push.verbunden());
    u.push.oeffnen(nutzlast(std::nullopt, MitteilungsZiel::objekt(objekt)));
    // The open target was emptied above, so a value here could only come from this click.
    EXPECT_FALSE(u.zustand.navigation().offenesZiel().has_value());
    EXPECT_TRUE(u.push.wartend().has_value());
}

// The id and the target of a click act independently: the first marks as read, the second opens a
// place, and either one brings a reload.
TEST(PushDienst, KlickMarkiertUndLaedtNeu) {
    Aufbau u(QStringLiteral("markiert"));
    u.anmelden();
    MitteilungenModell& m = u.zustand.mitteilungen();
    warteAuf(m.ladenAusfuehren(u.dienste.dienste().mitteilungen, {}));
    const auto ungelesen = std::find_if(m.liste().cbegin(), m.liste().cend(),
                                        [](const Mitteilung& x) { return !x.gelesen && !x.erledigt; });
    ASSERT_NE(ungelesen, m.liste().cend());
    // Copied, because the reload may replace the list and leave the iterator pointing nowhere.
    const QUuid id = ungelesen->id;
    const int vorher = m.ungelesen();

    // A notification id without target: marked read and reloaded, no place opened.
    QSignalSpy geladen(&m, &MitteilungenModell::ladenGeaendert);
    u.push.oeffnen(nutzlast(id, std::nullopt));
    u.warten();
    EXPECT_FALSE(u.zustand.navigation().offenesZiel().has_value());
    EXPECT_EQ(m.ungelesen(), vorher - 1);
    const auto nun =
        std::find_if(m.liste().cbegin(), m.liste().cend(), [&](const Mitteilung& x) { return x.id == id; });
    ASSERT_NE(nun, m.liste().cend());
    EXPECT_TRUE(nun->gelesen);

    // A target without notification id: opened, reloaded, nothing marked.
    const int zwischen = m.ungelesen();
    // Makes the coming reload fail. The unread count then stays as it was, and the error left in
    // the model is the proof that a load was attempted.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mitteilungenLaden"));
    u.push.oeffnen(nutzlast(std::nullopt, MitteilungsZiel::objekte()));
    EXPECT_EQ(u.zustand.navigation().offenesZiel(), MitteilungsZiel::objekte());
    u.warten();
    EXPECT_EQ(m.ungelesen(), zwischen);
    EXPECT_EQ(m.laden(), Ladestand::fehler(RivurFehler::keinNetz())) << "the reload ran";
}

// The steps build on each other through the same settings and fakes: never asked, refused,
// allowed, switched off. Their order matters.
TEST(PushDienst, ErlaubnisUndZaehler) {
    Aufbau u(QStringLiteral("erlaubnis"));
    // Never switched on: open, the bus is not asked, the badge is left alone.
    warteAuf(u.push.erlaubnisPruefen());
    EXPECT_EQ(u.push.erlaubnis(), PushDienst::Erlaubnis::offen);
    EXPECT_EQ(u.server.fragen, 0);
    u.push.zaehlerSetzen(3);
    EXPECT_TRUE(u.zaehler.werte.isEmpty());

    // Switched on without a notification server: refused, remembered as asked.
    u.server.da = false;
    EXPECT_FALSE(warteAuf(u.push.einschalten()));
    EXPECT_EQ(u.push.erlaubnis(), PushDienst::Erlaubnis::abgelehnt);
    EXPECT_EQ(u.einstellungen.wahr(PushDienst::gefragtSchluessel), true);
    u.push.zaehlerSetzen(3);
    EXPECT_TRUE(u.zaehler.werte.isEmpty());

    // With a server and signed in: allowed, the badge shows the unread count.
    u.server.da = true;
    // `einschalten` is not called again here. With the question remembered and a server now
    // present, the sign-in itself arrives at allowed.
    u.anmelden();
    EXPECT_EQ(u.push.erlaubnis(), PushDienst::Erlaubnis::erlaubt);
    // The service is not attached to the state in this test, so the load changes the unread count
    // without reaching the badge. The one recorded value is from the sign-in.
    warteAuf(u.zustand.mitteilungen().ladenAusfuehren(u.dienste.dienste().mitteilungen, {}));
    EXPECT_EQ(u.zaehler.werte, QList<int>{0}) << "the sign-in hands the count of the empty list";
    u.zaehler.werte.clear();
    const int fragen = u.server.fragen;
    EXPECT_TRUE(warteAuf(u.push.einschalten()));
    EXPECT_EQ(u.server.fragen, fragen) << "already allowed: nothing is asked";
    EXPECT_EQ(u.zaehler.werte, QList<int>{u.zustand.mitteilungen().ungelesen()});

    // Switched off: 0, whatever the count; kept across a new service.
    warteAuf(u.push.ausschalten());
    u.push.zaehlerSetzen(5);
    // After the clear above, the list holds the unread count from switching on, then 0 from
    // switching off, then 0 in place of the 5. Skipping the first leaves the two zeros.
    EXPECT_EQ(u.zaehler.werte.mid(1), (QList<int>{0, 0}));
    // A second service over the same settings knows the choice, so it is kept there and not in the
    // object.
    PushDienst zweiter(u.einstellungen, u.anzeige, u.server, u.zaehler);
    EXPECT_TRUE(zweiter.ausgeschaltet());

    u.push.erklaerungAusblenden();
    EXPECT_TRUE(PushDienst(u.einstellungen, u.anzeige, u.server, u.zaehler).erklaerungWeg());
}

TEST(PushDienst, NeueMitteilungenAufDemDesktop) {
    // One row of the table: the list after a load, the two circumstances that silence the desktop,
    // and the titles expected. An empty `titel` means nothing may be shown.
    struct Fall {
        const char* name;
        QList<Mitteilung> nachher;
        bool ersterLaden = false;
        bool aus = false;
        QStringList titel;  // shown, in this order
    };
    // Number 1 is unread in both lists and must still not be shown, since it was known before the
    // load.
    const QList<Mitteilung> vorher{mitteilung(1), mitteilung(2, true)};
    QList<Mitteilung> acht = vorher;
    // Adds 10 to 17, eight new ones. Only 17 down to 13 are expected; the three oldest are left
    // out.
    for (int n = 10; n < 18; ++n) acht.append(mitteilung(n));
    const QList<Fall> faelle{
        {"erster Laden", vorher + QList<Mitteilung>{mitteilung(3)}, true, false, {}},
        {"eine neue", vorher + QList<Mitteilung>{mitteilung(3)}, false, false, {QStringLiteral("Mitteilung 3")}},
        {"neu aber gelesen", vorher + QList<Mitteilung>{mitteilung(3, true)}, false, false, {}},
        {"neu aber erledigt", vorher + QList<Mitteilung>{mitteilung(3, false, true)}, false, false, {}},
        {"acht neue: fünf, die neuesten zuerst",
         acht,
         false,
         false,
         {QStringLiteral("Mitteilung 17"), QStringLiteral("Mitteilung 16"), QStringLiteral("Mitteilung 15"),
          QStringLiteral("Mitteilung 14"), QStringLiteral("Mitteilung 13")}},
        {"ausgeschaltet", vorher + QList<Mitteilung>{mitteilung(3)}, false, true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Built anew for each row, so neither recorded notifications nor a stored switch carry
        // over to the next.
        Aufbau u(QStringLiteral("neue"));
        u.erlauben();
        if (f.aus) warteAuf(u.push.ausschalten());
        u.anmelden();
        u.push.neueZeigen(vorher, f.nachher, f.ersterLaden);
        QStringList titel;
        for (const auto& g : u.anzeige.gezeigt) titel.append(g.titel);
        EXPECT_EQ(titel, f.titel);
        u.warten();
    }

    // What a shown one carries: urgency and the user-info a click routes by; never the text.
    Aufbau u(QStringLiteral("neueInhalt"));
    u.erlauben();
    u.anmelden();
    const Mitteilung dringend = mitteilung(4, false, false, QStringLiteral("urgent"));
    u.push.neueZeigen({}, {dringend}, false);
    ASSERT_EQ(u.anzeige.gezeigt.size(), 1);
    EXPECT_TRUE(u.anzeige.gezeigt[0].dringend);
    // Reads the user-info back through the payload parser, so writing and reading are checked
    // against each other.
    const auto gelesen = PushNutzlast::aus(u.anzeige.gezeigt[0].nutzerInfo);
    ASSERT_TRUE(gelesen.has_value());
    EXPECT_EQ(gelesen->mitteilung, dringend.id);
    EXPECT_EQ(gelesen->ziel, dringend.ziel());
    // Turning the whole map into JSON also finds the marker in nested values.
    EXPECT_FALSE(QString::fromUtf8(QJsonDocument::fromVariant(u.anzeige.gezeigt[0].nutzerInfo).toJson())
                     .contains(QStringLiteral("Geheimer")));
    u.warten();

    // Sign-out closes what is still shown.
    warteAuf(u.push.abmelden());
    EXPECT_TRUE(u.anzeige.offen.isEmpty());
    EXPECT_EQ(u.anzeige.geschlossen, 1);
}

TEST(PushDienst, AmZustandZaehlerUndAbmelden) {
    Aufbau u(QStringLiteral("amZustand"));
    u.zustand.setzePush(u.push);
    u.erlauben();
    u.anmelden();
    // Drops what the sign-in recorded, so the last value below belongs to the load.
    u.zaehler.werte.clear();
    MitteilungenModell& m = u.zustand.mitteilungen();
    MitteilungsDaten& daten = u.dienste.dienste().mitteilungen;
    warteAuf(m.ladenAusfuehren(daten, {}));
    ASSERT_GT(m.ungelesen(), 0);
    EXPECT_EQ(u.zaehler.werte.last(), m.ungelesen());

    u.zustand.zuruecksetzen();
    EXPECT_EQ(u.zaehler.werte.last(), 0) << "a reset clears the badge";

    // All read on an empty list still calls and hands 0 to the badge.
    const qsizetype vorher = u.zaehler.werte.size();
    warteAuf(m.alleGelesen(daten, {}));
    EXPECT_EQ(u.zaehler.werte.size(), vorher + 1);
    EXPECT_EQ(u.zaehler.werte.last(), 0);
    // The model was already empty, so its own 0 would prove nothing. A fresh load shows that the
    // demo store itself has no unread ones left.
    warteAuf(m.ladenAusfuehren(daten, {}));
    EXPECT_EQ(m.ungelesen(), 0) << "the data source was called";

    // Sign-out in demo mode leaves the desktop's notifications to the session's end.
    u.anzeige.zeigen(QStringLiteral("x"), false, {});
    warteAuf(u.zustand.abmelden());
    EXPECT_EQ(u.anzeige.geschlossen, 0);
    EXPECT_EQ(u.zaehler.werte.last(), 0);
}

// The delegate looks for a visible window at intervals of the test clock and opens one itself if
// none appears. It also passes clicks on to the service.
TEST(AppDelegat, HauptfensterPruefungUndKlick) {
    Aufbau u(QStringLiteral("delegat"));
    TestUhr uhr;
    int blicke = 0;
    int geoeffnet = 0;
    QStringList vorgeholt;
    bool sichtbarAb3 = true;
    // The first callback counts every look, even when it answers no, and reports a window from the
    // third look on while `sichtbarAb3` holds.
    AppDelegat delegat(u.push, u.anzeige,
                       AppDelegat::Fenster{[&] { return ++blicke >= 3 && sichtbarAb3; }, [&] { ++geoeffnet; },
                                           [&](const QString& t) { vorgeholt.append(t); }},
                       uhr);
    delegat.gestartet();
    // The short wait lets the delegate reach its next pause before the clock moves. Five steps are
    // more than the three looks needed, so a check that went on would be noticed.
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(5);
        uhr.vorstellen(std::chrono::milliseconds(400));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegat.aufgaben().laufend() == 0; }));
    EXPECT_EQ(blicke, 3) << "the check stops at the first visible window";
    EXPECT_EQ(geoeffnet, 0);

    sichtbarAb3 = false;
    blicke = 0;
    delegat.gestartet();
    // Four steps make 1600 ms and must not open anything yet; the fifth, at 2000 ms, opens the
    // window once after five looks.
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(5);
        uhr.vorstellen(std::chrono::milliseconds(400));
    }
    QTest::qWait(5);
    EXPECT_EQ(geoeffnet, 0);
    uhr.vorstellen(std::chrono::milliseconds(400));
    EXPECT_TRUE(QTest::qWaitFor([&] { return geoeffnet == 1; }));
    EXPECT_EQ(blicke, 5);

    // A click without our entry does nothing; one with it goes to the service (signed out: it
    // waits) and brings the window forward with the token.
    u.anzeige.klicken({{QStringLiteral("fremd"), 1}}, QStringLiteral("t0"));
    EXPECT_TRUE(vorgeholt.isEmpty());
    EXPECT_FALSE(u.push.wartend().has_value());
    const Mitteilung m = mitteilung(5);
    u.anzeige.klicken(PushDienst::nutzerInfo(m), QStringLiteral("t1"));
    EXPECT_EQ(vorgeholt, QStringList{QStringLiteral("t1")});
    ASSERT_TRUE(u.push.wartend().has_value());
    EXPECT_EQ(u.push.wartend()->mitteilung, m.id);
    u.anmelden();
    // Without this, two empty targets would compare as equal and the next check would pass for
    // nothing.
    ASSERT_TRUE(m.ziel().has_value());
    EXPECT_EQ(u.zustand.navigation().offenesZiel(), m.ziel());
    u.warten();
}

// Follows the whole path: a signal triggers a load, the new list is compared with the previous
// one, and only the difference reaches the desktop.
TEST(PushDienst, EchtzeitLadenZeigtNurNeue) {
    Aufbau u(QStringLiteral("echtzeit"));
    u.zustand.setzePush(u.push);
    u.erlauben();
    u.anmelden();
    // Declared before the task area, so that it outlives the task that refers to it.
    EchtzeitMitteilungen daten;
    daten.liste = {mitteilung(1)};
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> { co_await u.zustand.mitteilungenFolgen(daten, ab); });

    daten.neu();  // the first load after the sign-in shows nothing
    // The load counter rises before the list is taken over, so the wait also asks for the
    // inquiries to be loaded.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return daten.geladen >= 1 && u.zustand.anfragen().laden() == Ladestand::fertig(); }));
    EXPECT_TRUE(u.anzeige.gezeigt.isEmpty());

    // Number 1 is still unread but known from the first load, so only number 2 may appear.
    daten.liste.prepend(mitteilung(2));
    daten.neu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !u.anzeige.gezeigt.isEmpty(); }));
    ASSERT_EQ(u.anzeige.gezeigt.size(), 1);
    EXPECT_EQ(u.anzeige.gezeigt[0].titel, QStringLiteral("Mitteilung 2"));
    u.warten();
    bereich.abbrechen();
}
