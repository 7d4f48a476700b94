// The state's side of the desktop notifications over a recording connection: what it hands
// over and calls without knowing the push service.

#include "support/Test.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

namespace {

// These tests attach a recorder to an AppZustand that runs on demo services, then drive the state
// and compare what reached the recorder. Aufbau connects the recorder first and signs the demo
// user in afterwards, so each test starts from a signed-in session. Counts and sign-outs arrive
// only through calls the state makes itself.
struct AufzeichnenderAnschluss final : PushAnschluss {
    std::optional<Teile> teile;
    QList<int> zaehler;
    int abmeldungen = 0;
    // The session state each sign-out found: the close comes before the session ends.
    QList<std::optional<Sitzungsstand>> standBeimAbmelden;
    QList<std::pair<int, bool>> neue;  // (new count after the reload, first load)

    // Teile refers to the state's own models, so the optional is filled by emplace; reference
    // members rule out assignment.
    void anschliessen(Teile t) override { teile.emplace(t); }
    void zaehlerSetzen(int anzahl) override { zaehler.append(anzahl); }
    QCoro::Task<void> abmelden(Abbruch) override {
        ++abmeldungen;
        // Reads the session through the handed-over parts, so anschliessen must have run before
        // any sign-out.
        standBeimAbmelden.append(teile->sitzung.stand());
        co_return;
    }
    QCoro::Task<void> sitzungGeaendert(std::optional<Sitzungsstand>, Abbruch) override { co_return; }
    void neueZeigen(const QList<Mitteilung>&, const QList<Mitteilung>& nachher, bool ersterLaden) override {
        neue.append({int(nachher.size()), ersterLaden});
    }
};

struct Aufbau {
    // The random UUID gives each setup its own settings file, so no setting carries over between
    // runs.
    explicit Aufbau(bool demo)
        : einstellungen(testOrdner() + QStringLiteral("/push-anschluss-") +
                        QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json")),
          bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}),
          dienste(bestand),
          zustand(umgebung(demo)) {
        zustand.setzePush(anschluss);
        zustand.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    }
    // Both cases use the demo services; only the flag differs, so false takes the path outside the
    // demo without a backend. Called while zustand is being initialised, it needs einstellungen
    // and dienste to be declared before it.
    Umgebung umgebung(bool demo) {
        Umgebung u = Umgebungen::demo(dienste.dienste(), einstellungen);
        u.demo = demo;
        return u;
    }

    Einstellungen einstellungen;
    AufzeichnenderAnschluss anschluss;  // outlives the state, as in the application
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
};

}  // namespace

TEST(PushAnschluss, BekommtTeileUndZaehler) {
    Aufbau u(true);
    ASSERT_TRUE(u.anschluss.teile.has_value());
    EXPECT_EQ(&u.anschluss.teile->sitzung, &u.zustand.sitzung());
    EXPECT_EQ(&u.anschluss.teile->mitteilungen, &u.zustand.mitteilungen());
    EXPECT_EQ(&u.anschluss.teile->navigation, &u.zustand.navigation());
    EXPECT_TRUE(u.anschluss.teile->demo);

    MitteilungenModell& m = u.zustand.mitteilungen();
    warteAuf(m.ladenAusfuehren(u.dienste.dienste().mitteilungen, {}));
    // Without an unread notification the comparison below could pass on a mere zero.
    ASSERT_GT(m.ungelesen(), 0);
    ASSERT_FALSE(u.anschluss.zaehler.isEmpty());
    EXPECT_EQ(u.anschluss.zaehler.last(), m.ungelesen());

    // A reset empties the badge.
    const qsizetype vorher = u.anschluss.zaehler.size();
    u.zustand.zuruecksetzen();
    // The old size is the index of the first count recorded after the reset: with 2 entries
    // before, at(2) must exist and be 0.
    ASSERT_GT(u.anschluss.zaehler.size(), vorher);
    EXPECT_EQ(u.anschluss.zaehler.at(vorher), 0);
}

TEST(PushAnschluss, AbmeldenSchliesstNurAusserhalbDerDemo) {
    for (const bool demo : {true, false}) {
        SCOPED_TRACE(demo);
        Aufbau u(demo);
        warteAuf(u.zustand.abmelden());
        EXPECT_EQ(u.zustand.sitzung().stand(), Sitzungsstand::abgemeldet());
        EXPECT_EQ(u.anschluss.abmeldungen, demo ? 0 : 1);
        if (!demo) {
            ASSERT_EQ(u.anschluss.standBeimAbmelden.size(), 1);
            ASSERT_TRUE(u.anschluss.standBeimAbmelden.first().has_value());
            // The session is signed out by now, yet the recorder saw it signed in, which proves
            // the order.
            EXPECT_EQ(u.anschluss.standBeimAbmelden.first()->art(), Sitzungsstand::Art::angemeldet);
        }
    }
}
