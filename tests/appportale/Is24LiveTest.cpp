// The ImmoScout24 sign-in in live mode against the scripted server, with the browser step
// replaced by a fake that delivers a "rivur:" return.

#include "backend/BackendUmgebung.h"

#include "backend/BackendPortale.h"
#include "bereiche/portale/Is24BlattModell.h"
#include "katalog/Katalog.h"
#include "services/WebAnmeldung.h"

#include <QTimer>

namespace {

// The test runs one sign-in from verbinden() to the loaded status, against three answers queued in
// the order they are requested. The fake browser step records the address it is given and posts
// the return link to the event loop, which hands it to the same schicht the model was built with.
// Nothing moves unless events are processed, so the test pumps them until the button and then the
// status settle.
const QUuid buero = QUuid::fromString(QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}"));

TEST(Is24Live, DieWartendeAnmeldungNimmtDieRueckkehrEinmal) {
    BackendUmgebung u;
    u.backend->organisationSetzen(buero);
    BackendPortale konten{*u.backend};
    // Queues one expected POST with its 200 answer. Only the callback below gives a body to
    // expect.
    const auto funktion = [&](std::optional<JSONWert> koerper, const char* antwort) {
        TestErwartung e;
        e.methode = "POST";
        e.pfad = QStringLiteral("/functions/v1/immoscout24-connect");
        e.json = std::move(koerper);
        e.antwort = TestAntwort::json(200, antwort);
        u.server.erwarte(e);
    };
    funktion(std::nullopt, R"({"authorizeUrl":"https://is24.example/auth?oauth_token=TOK"})");
    // TOK and VER are the oauth_token and oauth_verifier of the return link below, so this body
    // shows that both were taken from the link.
    funktion(JSONWert::lesen(QByteArrayLiteral(R"({"action":"callback","oauthToken":"TOK","verifier":"VER"})")),
             R"({})");
    funktion(std::nullopt, R"({"weg":"rivur","aktiv":true})");

    const QString rueckkehr = QStringLiteral(
        "rivur://app.rivur.example/portale/immoscout-verbinden?app=1&oauth_token=TOK&oauth_verifier=VER");
    QList<QUrl> geoeffnet;
    // Declared before it is filled because the lambda captures it by reference and needs it only
    // once the browser step runs.
    std::unique_ptr<SystemBrowserAnmeldung> schicht;
    schicht = std::make_unique<SystemBrowserAnmeldung>(u.uhr, [&](const QUrl& adresse) {
        geoeffnet << adresse;
        // The browser comes back later, through the link handling.
        QTimer::singleShot(0, [&] { EXPECT_TRUE(schicht->annehmen(rueckkehr)); });
        return true;
    });
    AufgabenBereich aktionen;
    Is24BlattModell m({.daten = konten,
                       .anmeldung = *schicht,
                       .katalog = Katalog::standard(),
                       .aktionen = aktionen,
                       .webBasis = QUrl(QStringLiteral("https://app.rivur.example/")),
                       .status = std::nullopt,
                       .konfig = std::nullopt,
                       .geaendert = {}});
    m.verbinden();
    QElapsedTimer z;
    z.start();
    // A sign-in that ends in any other state runs into the time limit and fails at the assertion.
    while (m.verbindenKnopf().fall() != Knopfzustand::Fall::fertig && z.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(m.verbindenKnopf().fall(), Knopfzustand::Fall::fertig);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0], QUrl(QStringLiteral("https://is24.example/auth?oauth_token=TOK")));
    while (!m.status() && z.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(m.status());
    EXPECT_EQ(m.status()->weg, QStringLiteral("rivur"));
    // A second return is nobody's: it finishes nothing.
    EXPECT_FALSE(schicht->annehmen(rueckkehr));
    // Gives a fourth request, wrongly started by the second return, time to reach the server
    // before the count.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(u.server.anfragen().size(), 3);
    u.keineAbweichungen();
}

}  // namespace
