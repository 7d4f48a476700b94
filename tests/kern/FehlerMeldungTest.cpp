/*
 * Fixes the German sentence a user sees for each kind of error listed here. Errors made by the app
 * map to set sentences, while a server error passes its own message through. The table compares
 * whole texts, so any change of wording in meldung() has to be made here as well.
 */
#include "support/Test.h"

#include "kern/RivurFehler.h"

namespace {

using A = RivurFehler::Anmeldung;

TEST(FehlerMeldung, JederFallHatSeinenSatz) {
    // The text given to unbekannt must not reach the user: with the SSL detail or with nothing,
    // the same general sentence comes out.
    const std::pair<RivurFehler, QString> faelle[] = {
        {RivurFehler::anmeldung(A::eingabeUnvollstaendig), QStringLiteral("Bitte gib E-Mail und Passwort ein.")},
        {RivurFehler::anmeldung(A::ungueltigeDaten), QStringLiteral("E-Mail oder Passwort stimmt nicht.")},
        {RivurFehler::anmeldung(A::emailNichtBestaetigt),
         QStringLiteral("Deine E-Mail-Adresse ist noch nicht bestätigt. Prüfe dein Postfach, auch den Spam-Ordner.")},
        {RivurFehler::anmeldung(A::zuVieleVersuche),
         QStringLiteral("Zu viele Versuche. Warte kurz und versuch es dann noch einmal.")},
        {RivurFehler::anmeldung(A::codeFalsch),
         QStringLiteral("Der Code stimmt nicht. Nimm den aktuellen aus deiner Authenticator-App.")},
        {RivurFehler::anmeldung(A::keinZweiterFaktor),
         QStringLiteral("Für dein Konto ist kein zweiter Faktor eingerichtet. Melde dich einmal im Web an.")},
        {RivurFehler::unbekannt(QStringLiteral("QNetworkReply 99: SSL handshake failed")),
         QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal.")},
        {RivurFehler::unbekannt({}), QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal.")},
        {RivurFehler::keinNetz(), QStringLiteral("Keine Verbindung. Prüfe dein Internet und versuch es noch einmal.")},
        {RivurFehler::keinZugriff(), QStringLiteral("Dafür fehlt dir der Zugriff. Melde dich ab und wieder an.")},
    };
    // On a failure what() tells which error was being checked.
    for (const auto& [fehler, satz] : faelle) EXPECT_EQ(fehler.meldung(), satz) << fehler.what();
}

TEST(FehlerMeldung, ServerNachrichtUnveraendertOhneCode) {
    // The leading spaces, quotes and final newline would reveal any trimming or escaping.
    const QString nachricht = QStringLiteral("  Zeile 3: \"price\" fehlt\n");
    EXPECT_EQ(RivurFehler::server(QStringLiteral("PGRST204"), nachricht).meldung(), nachricht);
    // The code for an outdated state does not replace the server's message either.
    const RivurFehler veraltet =
        RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("Jemand war schneller."));
    EXPECT_EQ(veraltet.meldung(), QStringLiteral("Jemand war schneller."));
    // With neither code nor message the result stays empty; the general sentence of unbekannt does
    // not step in.
    EXPECT_EQ(RivurFehler::server(std::nullopt, QString()).meldung(), QString());
}

}  // namespace
