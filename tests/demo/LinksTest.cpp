/*
 * Checks the demo's fixed answers to links: sign-in, a new password, e-mail confirmation and
 * invitations, with the token "abgelaufen" as the refused case.
 */
#include "DemoHilfe.h"

#include "demo/DemoLinks.h"

TEST(DemoLinks, Antworten) {
    DemoUmgebung u;
    DemoLinks links{u.bestand};
    const Sitzungsstand s = warteAuf(links.sitzungAusLink(QUrl(QStringLiteral("rivur://passwort-neu#x")), {}));
    ASSERT_EQ(s.art(), Sitzungsstand::Art::angemeldet);
    EXPECT_EQ(s.nutzer()->id, DemoBestand::demoNutzerID());

    // Only the length counts, in characters a person sees: "ä" typed decomposed is one.
    warteAuf(links.passwortSetzen(QStringLiteral("abcdefgh"), {}));
    // Seven letters plus a combining mark make eight QChars but seven visible characters. A check
    // on size() would accept this text; counting visible characters refuses it like "abcdefg".
    const QString siebenZerlegt = QStringLiteral("abcdefa") + QChar(0x0308);
    for (const QString& kurz : {QStringLiteral("abcdefg"), siebenZerlegt}) {
        const RivurFehler f = fehlerVon([&] { warteAuf(links.passwortSetzen(kurz, {})); });
        EXPECT_EQ(
            f,
            RivurFehler::server(
                QStringLiteral("schwach"),
                QStringLiteral("Das Passwort ist zu schwach. Nimm mindestens 8 Zeichen mit Buchstaben und Ziffern.")));
    }

    EXPECT_TRUE(warteAuf(links.emailBestaetigen(QStringLiteral("t-1"), {})));
    EXPECT_FALSE(warteAuf(links.emailBestaetigen(QStringLiteral("abgelaufen"), {})));

    const QUuid a = warteAuf(links.einladungAnnehmen(QStringLiteral("t-1"), {}));
    EXPECT_FALSE(a.isNull());
    // Accepting the same token again succeeds and yields a different id, so callers cannot expect
    // a repeated call to return the first one.
    EXPECT_NE(a, warteAuf(links.einladungAnnehmen(QStringLiteral("t-1"), {})));
    EXPECT_EQ(fehlerVon([&] { warteAuf(links.einladungAnnehmen(QStringLiteral("abgelaufen"), {})); }),
              RivurFehler::server(std::nullopt,
                                  QStringLiteral("Diese Einladung ist abgelaufen. Bitte lass dich neu einladen.")));
    // Passes as long as nothing is thrown.
    warteAuf(links.aktivesBueroSetzen(a, {}));
}
