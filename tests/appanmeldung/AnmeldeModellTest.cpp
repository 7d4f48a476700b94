// The view models of sign-in, reset request and code check against the demo on a test clock.

#include "Aufbau.h"

#include "../backend/BackendUmgebung.h"

#include "backend/BackendAnmeldung.h"

#include "bereiche/anmeldung/AnmeldeModell.h"
#include "bereiche/anmeldung/CodeModell.h"
#include "bereiche/anmeldung/PasswortVergessenModell.h"
#include "fenster/FensterFabrik.h"
#include "demo/DemoAnmeldung.h"

#include <QSignalSpy>

namespace {
const QString email = QStringLiteral("anna@example.org");
// The demo sign-in with empty fields and the live reset request with a blank address must both
// answer with this one sentence, so the two data sources have to word it alike.
const QString unvollstaendig = QStringLiteral("Bitte gib E-Mail und Passwort ein.");
}  // namespace

// Two refused attempts run on the same model: first the empty form, then a wrong password. The
// second shows that the error state does not block a new submit.
TEST(AnmeldeModell, LeeresFormularUndFalschesPasswort) {
    Aufbau u;
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    AnmeldeModell m(FensterFabrik::anmeldeTeile(z));
    EXPECT_FALSE(m.rechtlichesOffen());

    m.anmelden();
    // The clock has not moved since anmelden(), so the working state has to be set before the call
    // returns and not with the first answer.
    EXPECT_EQ(m.knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird angemeldet")));
    // 200 ms are the two demo steps of a sign-in. vor() also runs the queued wake-ups, so the
    // result has reached the model when the next lines read it.
    u.vor(200ms);
    EXPECT_EQ(m.knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(m.meldung(), unvollstaendig);
    EXPECT_EQ(z.sitzung().stand(), Sitzungsstand::abgemeldet());

    m.setzeEmail(email);
    // The demo's own constant for a refused password. The comparison with the literal further down
    // pins its value, which the screen tests type in by hand.
    m.setzePasswort(QString::fromUtf16(DemoAnmeldung::falschesPasswort));
    m.anmelden();
    // The next submit clears the sentence at once.
    EXPECT_FALSE(m.meldung());
    EXPECT_EQ(m.knopf().text(), QStringLiteral("Wird angemeldet"));
    u.vor(200ms);
    EXPECT_EQ(m.meldung(), QStringLiteral("E-Mail oder Passwort stimmt nicht."));
    // A refusal leaves both fields as they were, so the user corrects the entry instead of typing
    // it all again.
    EXPECT_EQ(m.email(), email);
    EXPECT_EQ(m.passwort(), QStringLiteral("falsch"));
    // The empty submit counts too: the data source refuses the empty form, not the model, so both
    // attempts reach it.
    EXPECT_EQ(u.anmeldung.anmeldungen, 2);
}

TEST(AnmeldeModell, GueltigeAnmeldungFuehrtZumCodeUndZweiMalStartetEinmal) {
    Aufbau u;
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    AnmeldeModell m(FensterFabrik::anmeldeTeile(z));
    m.setzeEmail(email);
    m.setzePasswort(QStringLiteral("geheim"));
    m.anmelden();
    // The second call comes while the first still runs and must be dropped. The counter goes up as
    // soon as the data source is called, so 1 proves that no second request was made.
    m.anmelden();
    EXPECT_EQ(u.anmeldung.anmeldungen, 1);
    u.vor(200ms);
    EXPECT_EQ(m.knopf(), Knopfzustand::bereit());
    EXPECT_FALSE(m.meldung());
    // A valid password does not sign in yet. The session moves on to the second factor and carries
    // the two values a CodeModell is built with, the factor and the address.
    EXPECT_EQ(z.sitzung().stand(), Sitzungsstand::zweiterFaktor(QStringLiteral("demo"), email));
}

// The request has to outlive its view model. The model is destroyed while the demo still waits,
// and the session must reach the second factor all the same, so the running task may neither need
// the model for that nor touch it afterwards.
TEST(AnmeldeModell, AnmeldungEndetAuchOhneBildschirm) {
    Aufbau u;
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    auto m = std::make_unique<AnmeldeModell>(FensterFabrik::anmeldeTeile(z));
    m->setzeEmail(email);
    m->setzePasswort(QStringLiteral("geheim"));
    m->anmelden();
    m.reset();
    u.vor(200ms);
    EXPECT_EQ(z.sitzung().stand(), Sitzungsstand::zweiterFaktor(QStringLiteral("demo"), email));
}

TEST(AnmeldeModell, RechtlichesOffenNachEinstellung) {
    Aufbau u;
    // A value that names no text still counts as a wish to open the legal sheet; only
    // Rechtstexte::startZiel finds no page for it. Without the setting the flag is false, as the
    // first test checks.
    u.einstellungen.setzen(QStringLiteral("RivurRechtliches"), QStringLiteral("gibt-es-nicht"));
    AnmeldeModell m(FensterFabrik::anmeldeTeile(u.zustand()));
    EXPECT_TRUE(m.rechtlichesOffen());
}

// The address check is the data source's: the live one refuses an empty address before sending.
TEST(PasswortVergessenModell, LeerSendetLiveNichts) {
    Aufbau u;
    BackendUmgebung live(false);
    BackendAnmeldung anmeldung(*live.backend);
    // Only the sign-in service is replaced by the live one; the other services stay on the demo.
    const Dienste dienste = ersetzt(u.dienste.dienste(), {.anmeldung = &anmeldung});
    // A state of its own, because u.zustand() would use the counting demo sign-in. It is declared
    // after the services and so destroyed before them.
    AppZustand z(Umgebungen::demo(dienste, u.einstellungen, u.uhr));
    // Two blanks instead of an empty string: they count as missing, yet the model keeps the field
    // exactly as typed.
    PasswortVergessenModell m(FensterFabrik::anmeldeTeile(z), QStringLiteral("  "));
    m.senden();
    // The live source has no demo steps to wait for, so this polls the event loop instead of
    // moving the test clock.
    QTRY_COMPARE(m.knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(m.meldung(), unvollstaendig);
    EXPECT_EQ(m.email(), QStringLiteral("  "));
    EXPECT_TRUE(live.server.anfragen().isEmpty());
}

TEST(PasswortVergessenModell, GesendetSchliesstNach1_6s) {
    Aufbau u;
    AppZustand& z = u.zustand();
    PasswortVergessenModell m(FensterFabrik::anmeldeTeile(z), email);
    QSignalSpy zu(&m, &PasswortVergessenModell::schliessen);
    m.senden();
    EXPECT_EQ(m.knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird gesendet")));
    u.vor(100ms);
    EXPECT_EQ(u.anmeldung.zuruecksetzungen, 1);
    EXPECT_EQ(m.knopf(), Knopfzustand::fertig(QStringLiteral("Gesendet")));
    EXPECT_EQ(m.meldung(), QStringLiteral("Prüfe dein Postfach für den Link zum Zurücksetzen."));
    // The delay counts from the answer, not from the submit: 100 + 1599 = 1699 ms after the submit
    // the sheet is still open, and the next millisecond closes it.
    u.vor(1599ms);
    EXPECT_EQ(zu.count(), 0);
    u.vor(1ms);
    EXPECT_EQ(zu.count(), 1);
}

TEST(PasswortVergessenModell, AbgebrocheneWarteSchliesstSofort) {
    Aufbau u;
    AppZustand& z = u.zustand();
    PasswortVergessenModell m(FensterFabrik::anmeldeTeile(z), email);
    QSignalSpy zu(&m, &PasswortVergessenModell::schliessen);
    m.senden();
    u.vor(100ms);
    ASSERT_EQ(m.knopf().fall(), Knopfzustand::Fall::fertig);
    // Cancels the tasks of the state while the model waits to close. The clock stands still here,
    // so schliessen can only come from the cancelled wait; if the model swallowed it, the sheet
    // would stay open on its sent state.
    z.aufgaben().abbrechen();
    QTRY_COMPARE(zu.count(), 1);
}

TEST(CodeModell, EingabenAlsTabelle) {
    struct Fall {
        QString eingabe;
        QString code;  // what the boxes then show
        // The codes handed to the data source, in order; empty when no check may start.
        QStringList gesendet;
    };
    // Arabic-Indic digits count as digits and go to the data source unchanged, not converted to 0
    // to 9.
    const QString arabisch = QStringLiteral("١٢٣٤٥٦");
    const QList<Fall> faelle{
        {QStringLiteral("123 456"), QStringLiteral("123456"), {QStringLiteral("123456")}},
        {QStringLiteral("Code: 123456"), QStringLiteral("123456"), {QStringLiteral("123456")}},
        {QStringLiteral("1234567"), QStringLiteral("123456"), {QStringLiteral("123456")}},
        {QStringLiteral("abcdef"), QString(), {}},
        {QStringLiteral("12345"), QStringLiteral("12345"), {}},
        {arabisch, arabisch, {arabisch}},
    };
    // Each row needs a fresh state, since a check still running from the row before would show up
    // in the counts.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe.toStdString());
        Aufbau u;
        AppZustand& z = u.zustand();
        z.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("demo"), email));
        CodeModell m(FensterFabrik::anmeldeTeile(z), QStringLiteral("demo"), email);
        m.setzeCode(f.eingabe);
        // setzeCode() filters and cuts before it decides: "Code: 123456" loses its letters, colon
        // and blank, "1234567" loses the seventh digit, and a check starts only if six digits are
        // left.
        EXPECT_EQ(m.code(), f.code);
        EXPECT_EQ(u.anmeldung.codes, f.gesendet);
        EXPECT_EQ(m.pruefe(), !f.gesendet.isEmpty());
        // Editing back to six digits while the check runs starts no second one.
        if (m.pruefe()) m.setzeCode(QStringLiteral("654321"));
        EXPECT_EQ(u.anmeldung.codes, f.gesendet);
    }
}

TEST(CodeModell, FalscherCodeLeertUndZaehltUndRichtigerMeldetAn) {
    Aufbau u;
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("demo"), email));
    CodeModell m(FensterFabrik::anmeldeTeile(z), QStringLiteral("demo"), email);
    // Setting the demo's wrong code is enough to start the check; there is no separate submit.
    m.setzeCode(QString::fromUtf16(DemoAnmeldung::falscherCode));
    EXPECT_TRUE(m.pruefe());
    u.vor(200ms);
    EXPECT_FALSE(m.pruefe());
    // A refused code is removed as a whole, so the next digits start again in the first box.
    EXPECT_EQ(m.code(), QString());
    EXPECT_EQ(m.meldung(), QStringLiteral("Der Code stimmt nicht. Nimm den aktuellen aus deiner Authenticator-App."));
    // Goes up with each refused check and keeps its value when a later code is accepted, as the
    // end of this test shows.
    EXPECT_EQ(m.fehlerZaehler(), 1);
    EXPECT_EQ(z.sitzung().stand()->art(), Sitzungsstand::Art::zweiterFaktor);

    m.setzeCode(QStringLiteral("12345"));
    EXPECT_TRUE(m.meldung());  // the sentence stays until the next check starts
    m.setzeCode(QStringLiteral("123456"));
    EXPECT_FALSE(m.meldung());
    u.vor(200ms);
    EXPECT_EQ(m.fehlerZaehler(), 1);
    EXPECT_EQ(z.sitzung().stand()->art(), Sitzungsstand::Art::angemeldet);
}

// Changing the account during a check has to end signed out whichever way the check finishes:
// through its cancelled token, or with a signed-in answer that still arrives after 300 ms and must
// not replace the signed-out state.
TEST(CodeModell, AnderesKontoWaehrendDerPruefungEndetAbgemeldet) {
    for (const bool taub : {false, true}) {
        SCOPED_TRACE(taub ? "Antwort kommt trotzdem" : "Prüfung endet mit dem Token");
        Aufbau u;
        u.anmeldung.codeTaub = taub;
        AppZustand& z = u.zustand();
        z.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("demo"), email));
        CodeModell m(FensterFabrik::anmeldeTeile(z), QStringLiteral("demo"), email);
        m.setzeCode(QStringLiteral("123456"));
        ASSERT_TRUE(m.pruefe());
        // Read just before the change of account, so that the last check counts only the sign-outs
        // which that change causes.
        const int vorher = u.anmeldung.abmeldungen;
        m.anderesKonto();
        QTRY_COMPARE(z.sitzung().stand(), Sitzungsstand::abgemeldet());
        // Moves past the 300 ms of the late answer before the state is compared again. The first
        // comparison alone could pass simply because that answer had not come yet.
        u.vor(300ms);
        QCoreApplication::processEvents();
        EXPECT_EQ(z.sitzung().stand(), Sitzungsstand::abgemeldet());
        // The sign-out, then a local one for whatever session the check may have stored.
        EXPECT_EQ(u.anmeldung.abmeldungen, vorher + 2);
    }
}
