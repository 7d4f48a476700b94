// The security page's view model against the demo account settings on a test clock: the
// password check, the demo's refusals and a change, the reset link, the factor block.

#include "Aufbau.h"

#include "bereiche/konto/SicherheitModell.h"
#include "demo/DemoKontoEinstellungen.h"
#include "katalog/Katalog.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

using Fall = SicherheitModell::Knopf::Fall;

struct Seite {
    TestUhr uhr;
    // The demo answers without delay, so the clock is moved only where the time the success text
    // stays is tested.
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    DemoKontoEinstellungen::Speicher speicher{"konto"};
    DemoKontoEinstellungen konto{bestand, speicher};
    std::optional<QString> email = QStringLiteral("anna@example.org");
    AufgabenBereich aktionen;
    // The model takes its parts as one struct. The account's e-mail comes through a function, so
    // resetting `email` later takes effect on the finished model.
    SicherheitModell modell{{.konto = konto,
                             .anmeldung = dienste.dienste().anmeldung,
                             .kontoEmail = [this] { return email; },
                             .katalog = Katalog::standard(),
                             .uhr = uhr,
                             .aktionen = aktionen}};

    // Fills the three fields through the setters. Nothing is checked or sent until
    // `passwortSpeichern()`.
    void eingeben(const QString& alt, const QString& neu, const QString& wiederholt) {
        modell.setzeAlt(alt);
        modell.setzeNeu(neu);
        modell.setzeWiederholt(wiederholt);
    }
    // Keeps the event loop running until no action is left in `aktionen`. If the wait runs out,
    // the test is marked as failed but goes on.
    void warten() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return aktionen.laufend() == 0; }));
    }
};

}  // namespace

TEST(Sicherheit, PruefungUndAblehnungenDerDemo) {
    Seite s;
    // The check refuses before anything is sent.
    s.eingeben(QStringLiteral("x"), QStringLiteral("kurz"), QStringLiteral("kurz"));
    // Both new entries agree, so the refusal cannot come from a mismatch between them.
    s.modell.passwortSpeichern();
    ASSERT_TRUE(s.modell.passwortMeldung());
    EXPECT_EQ(s.modell.fehlerZaehler(), 1);
    EXPECT_EQ(s.modell.passwortZustand().fall, Fall::bereit);
    // Read without running the event loop in between: an action started by the call would still be
    // counted here.
    EXPECT_EQ(s.aktionen.laufend(), 0);

    struct Ablehnung {
        QString alt, neu;
    };
    const QString lang = QStringLiteral("ein-langes-neues");
    // Two refusals that come from the demo: first a wrong current password, then the right one
    // given again as the new one.
    for (const Ablehnung& a : {Ablehnung{QStringLiteral("falsch-falsch"), lang},
                               Ablehnung{DemoKontoEinstellungen::demoPasswort, DemoKontoEinstellungen::demoPasswort}}) {
        // The counter already stands at 1 from the check above, so each row is measured against
        // its own start: 1 to 2, then 2 to 3.
        const int vorher = s.modell.fehlerZaehler();
        s.eingeben(a.alt, a.neu, a.neu);
        s.modell.passwortSpeichern();
        s.warten();
        ASSERT_TRUE(s.modell.passwortMeldung()) << a.alt.toStdString();
        EXPECT_EQ(s.modell.passwortMeldung()->titel, s.modell.text(QStringLiteral("toastPasswordFailed")));
        EXPECT_TRUE(s.modell.passwortMeldung()->text && !s.modell.passwortMeldung()->text->isEmpty());
        EXPECT_EQ(s.modell.fehlerZaehler(), vorher + 1);
        EXPECT_EQ(s.modell.passwortZustand().fall, Fall::bereit);
        EXPECT_EQ(s.modell.neu(), a.neu);  // the typed passwords stay
    }

    // The demo's current password changes it: fields emptied, the success text for 2 s.
    QSignalSpy geleert(&s.modell, &SicherheitModell::felderGeleert);
    s.eingeben(DemoKontoEinstellungen::demoPasswort, lang, lang);
    s.modell.passwortSpeichern();
    QTRY_COMPARE(s.modell.passwortZustand().fall, Fall::fertig);
    EXPECT_EQ(s.modell.passwortZustand().text, s.modell.text(QStringLiteral("toastPasswordChanged")));
    EXPECT_EQ(geleert.count(), 1);
    EXPECT_TRUE(s.modell.neu().isEmpty());
    EXPECT_EQ(s.modell.erfolgZaehler(), 1);
    // The message of the last refusal is gone once a change succeeds.
    EXPECT_FALSE(s.modell.passwortMeldung());
    s.uhr.vorstellen(1999ms);
    // Lets anything already due run, so a success text that ended before its 2 s would be noticed.
    // At 1999 ms it still stands, and the next millisecond ends it.
    QCoreApplication::processEvents();
    EXPECT_EQ(s.modell.passwortZustand().fall, Fall::fertig);
    s.uhr.vorstellen(1ms);
    QTRY_COMPARE(s.modell.passwortZustand().fall, Fall::bereit);
}

TEST(Sicherheit, ZuruecksetzLink) {
    // Not named `Fall`, because that would hide the alias for the button's states, which this test
    // needs further down.
    struct Fall2 {
        QString text;
        std::optional<std::pair<QString, QString>> zeilen;
    };
    // The text is split after its question mark, which stays on the first line, while the blank
    // behind it is dropped. With no question mark, or with two, there is no clear place to split
    // and the result is empty.
    for (const Fall2& f : {Fall2{QStringLiteral("Passwort vergessen? Link per Mail"),
                                 std::pair{QStringLiteral("Passwort vergessen?"), QStringLiteral("Link per Mail")}},
                           Fall2{QStringLiteral("Link per Mail senden"), std::nullopt},
                           Fall2{QStringLiteral("Eins? Zwei? Drei"), std::nullopt}})
        EXPECT_EQ(SicherheitModell::linkZeilen(f.text), f.zeilen) << f.text.toStdString();

    Seite s;
    EXPECT_TRUE(s.modell.linkZeigen());
    s.modell.linkSenden();
    s.warten();
    EXPECT_EQ(s.modell.linkZustand().fall, Fall::fertig);
    EXPECT_EQ(s.modell.linkText(), s.modell.text(QStringLiteral("passwordForgotSent")));
    // Without an account e-mail there is no button, and nothing is sent.
    Seite ohne;
    ohne.email.reset();
    EXPECT_FALSE(ohne.modell.linkZeigen());
    // Called directly, past the missing button: the model itself has to ignore it, and its state
    // stays `bereit`.
    ohne.modell.linkSenden();
    EXPECT_EQ(ohne.modell.linkZustand().fall, Fall::bereit);
}

TEST(Sicherheit, FaktorBlock) {
    // With both optional values empty the name falls back to "Authenticator" and there is no
    // "since" text.
    ZweiFaktor f{QStringLiteral("f"), std::nullopt, std::nullopt};
    EXPECT_EQ(SicherheitModell::faktorName(f), QStringLiteral("Authenticator"));
    EXPECT_EQ(SicherheitModell::seitText(f), std::nullopt);
    // Noon in Berlin is 11:00 UTC on this day, so the date is 5 March in every zone from UTC-11 to
    // UTC+12 and the expected text does not hang on the machine's zone.
    f.angelegt = QDateTime(QDate(2026, 3, 5), QTime(12, 0), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(SicherheitModell::seitText(f), QStringLiteral("Seit 5. März 2026"));

    Seite s;
    // A failed first load ends without factor and with the sentence.
    s.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("faktorenLaden"));
    s.modell.laden();
    // `faktoren()` without a value means not loaded yet, while an empty list means loaded and none
    // found. A failure also ends in the empty list, and it is not counted.
    QTRY_VERIFY(s.modell.faktoren());
    EXPECT_TRUE(s.modell.faktoren()->isEmpty());
    EXPECT_TRUE(s.modell.faktorMeldung());
    EXPECT_EQ(s.modell.fehlerZaehler(), 0);

    // A fresh page, so that its counters start at zero. The demo begins with one factor.
    Seite t;
    t.modell.laden();
    QTRY_VERIFY(t.modell.faktoren() && !t.modell.faktoren()->isEmpty());
    // A refused removal keeps the list; its sentence stays after a later reload.
    t.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("faktorEntfernen"));
    t.modell.entfernen();
    t.warten();
    EXPECT_EQ(t.modell.faktoren()->size(), 1);
    ASSERT_TRUE(t.modell.faktorMeldung());
    EXPECT_EQ(t.modell.fehlerZaehler(), 1);
    // The failure was set for one call only, so the second removal goes through. The sentence of
    // the first stays, and the success is counted on its own.
    t.modell.entfernen();
    t.warten();
    EXPECT_TRUE(t.modell.faktoren()->isEmpty());
    EXPECT_TRUE(t.modell.faktorMeldung());
    EXPECT_EQ(t.modell.erfolgZaehler(), 1);
}
