// A whole live session against the scripted server: sign-in, switching desktop notifications
// on and off, sign-out. This computer registers no device: "geraet_melden" and
// "geraet_abmelden" are never requested.

#include "backend/BackendUmgebung.h"
#include "backend/Endpunkte.h"

#include "backend/BackendDienste.h"
#include "push/PushDienst.h"
#include "services/DesktopMitteilungen.h"
#include "start/live/LiveUmgebung.h"
#include "support/Test.h"
#include "zustand/AppZustand.h"

namespace {
// Builds an access token for the test user whose "aal" claim states a sign-in with one factor.
QString zugang() {
    JSONWert::Objekt claims;
    claims.setzen(QStringLiteral("sub"), JSONWert(testNutzerId));
    claims.setzen(QStringLiteral("aal"), JSONWert(QStringLiteral("aal1")));
    return testToken(claims);
}
}  // namespace

TEST(PushSitzung, MeldetKeinGeraetAn) {
    auto u = std::make_unique<EndpunktUmgebung>(true, false);
    TestServer& server = u->server;
    // Taken from the test clock, so that `expires_at` agrees with the 3600 seconds of
    // `expires_in`.
    const QDateTime ablauf = u->uhr.jetzt().addSecs(3600);
    server.setzeStandard([ablauf](const TestAnfrage& a) {
        if (a.pfad == QStringLiteral("/auth/v1/token"))
            return TestAntwort::json(200, "{\"access_token\":\"" + zugang().toLatin1() +
                                              "\",\"token_type\":\"bearer\",\"expires_in\":3600,\"expires_at\":" +
                                              QByteArray::number(ablauf.toSecsSinceEpoch()) +
                                              ",\"refresh_token\":\"erneuerung-1\",\"user\":" + nutzerJSON() + "}");
        // The token path must be matched before this prefix, which would cover it too and answer
        // without a session.
        if (a.pfad.startsWith(QStringLiteral("/auth/"))) return TestAntwort::json(200, "{}");
        return TestAntwort::json(200, "[]");
    });
    // Only the backend moves out; the server and the clock stay in `u` and are used to the end.
    BackendDienste live(std::move(u->backend));

    // The random name gives a settings file without earlier answers.
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/push-sitzung-") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json"));
    AufzeichnendeMitteilungsAnzeige anzeige;
    AufzeichnenderMitteilungsServer benachrichtigung;
    AufzeichnenderStartzaehler zaehler;
    PushDienst push(einstellungen, anzeige, benachrichtigung, zaehler);
    {
        // The inner block destroys the state before the request log is read, while the service and
        // the backend still exist.
        AppZustand z(Umgebungen::live(live.dienste(), einstellungen, live.kern(), u->uhr));
        z.setzePush(push);

        // `laufen` drives the task, and `fertig` tells whether it completed; stopping here keeps
        // later steps from using half a sign-in.
        auto anmelden = u->laufen(z.sitzung().anmelden(QStringLiteral("makler@example.de"), QStringLiteral("geheim")));
        ASSERT_TRUE(anmelden.fertig());
        ASSERT_TRUE(z.sitzung().stand());
        ASSERT_EQ(z.sitzung().stand()->art(), Sitzungsstand::Art::angemeldet);
        ASSERT_TRUE(u->laufen(push.sitzungGeaendert(z.sitzung().stand())).fertig());
        auto ein = u->laufen(push.einschalten());
        ASSERT_TRUE(ein.fertig());
        EXPECT_EQ(push.erlaubnis(), PushDienst::Erlaubnis::erlaubt);
        // Switching on, switching off and signing out are the steps where a device might be
        // reported, so all three run before the log is checked.
        ASSERT_TRUE(u->laufen(push.ausschalten()).fertig());
        EXPECT_TRUE(push.ausgeschaltet());
        ASSERT_TRUE(u->laufen(z.abmelden()).fertig());
        EXPECT_EQ(z.sitzung().stand()->art(), Sitzungsstand::Art::abgemeldet);
    }

    // With an empty log the loop below would pass without checking anything.
    ASSERT_FALSE(server.anfragen().isEmpty());
    bool token = false;
    for (const TestAnfrage& a : server.anfragen()) {
        // Seeing the token request shows that the sign-in really went through this server.
        token = token || a.pfad == QStringLiteral("/auth/v1/token");
        // The common part "geraet" covers both device calls at once.
        EXPECT_FALSE(a.pfad.contains(QStringLiteral("geraet"))) << a.pfad.toStdString();
    }
    EXPECT_TRUE(token);
}
