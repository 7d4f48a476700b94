/*
 * Checks the demo's text templates: the three samples in their order, then changing and deleting
 * them. The second test works on one store throughout, so each step sees the result of the one
 * before.
 */
#include "LeuteHilfe.h"

TEST(DemoBausteine, BeispieleInTabellenfolge) {
    LeuteUmgebung u;
    const QList<Textbaustein> alle = *warteAuf(u.bausteine.bausteineLaden({}));
    ASSERT_EQ(alle.size(), 3);
    EXPECT_EQ(Kennung::klein(alle[0].id), QStringLiteral("00000000-0000-4000-c000-000000000001"));
    EXPECT_EQ(alle[0].topf, QStringLiteral("description"));
    EXPECT_EQ(alle[1].text.split(u'\n').size(), 3);
    EXPECT_EQ(alle[2].titel, QStringLiteral("Lage Kempten Altstadt"));
    for (const Textbaustein& b : alle) {
        EXPECT_EQ(b.reihenfolge, 0);
        EXPECT_EQ(b.erstellt, std::nullopt);
    }
}

TEST(DemoBausteine, AendernUndDoppelteImGleichenTopf) {
    LeuteUmgebung u;
    const QList<Textbaustein> vorher = *warteAuf(u.bausteine.bausteineLaden({}));
    const Textbaustein zwei = vorher[1];
    // The title is already taken in this pot by another template, so the change is refused and the
    // list stays as it was.
    EXPECT_EQ(fehlerVon([&] {
                  warteAuf(u.bausteine.bausteinAendern(zwei.id, QStringLiteral("description"),
                                                       QStringLiteral("Einleitung Wohnung"), zwei.text, {}));
              }),
              DemoBausteine::doppelt());
    EXPECT_EQ(*warteAuf(u.bausteine.bausteineLaden({})), vorher);

    // The first template may take this title in capitals: a template does not count as a duplicate
    // of itself. The text is trimmed on the way.
    const Textbaustein eins = warteAuf(u.bausteine.bausteinAendern(
        vorher[0].id, vorher[0].topf, QStringLiteral("EINLEITUNG WOHNUNG"), QStringLiteral(" neu "), {}));
    EXPECT_EQ(eins.text, QStringLiteral("neu"));
    EXPECT_EQ(eins.reihenfolge, vorher[0].reihenfolge);
    EXPECT_EQ(warteAuf(u.bausteine.bausteineLaden({}))->at(0), eins);  // in its place

    warteAuf(u.bausteine.bausteinLoeschen(eins.id, {}));
    const RivurFehler fehlt =
        fehlerVon([&] { warteAuf(u.bausteine.bausteinAendern(eins.id, eins.topf, eins.titel, eins.text, {})); });
    EXPECT_EQ(fehlt, RivurFehler::unbekannt(QStringLiteral("Vorlage nicht gefunden")));
    // Deleting a template that is already gone is no error, while changing it is.
    warteAuf(u.bausteine.bausteinLoeschen(eins.id, {}));
}
