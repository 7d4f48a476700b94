// The withdrawal form's model: checks and focus, messages per field, one submission at a time,
// the demo receipt, and a live receipt from the scripted server.

#include "Aufbau.h"

#include "../backend/BackendUmgebung.h"

#include "backend/BackendWiderruf.h"
#include "teile/WiderrufModell.h"
#include "katalog/Katalog.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace {
// Goes into the model or service under test and comes back word for word in the questions line of
// both receipts.
const QString support = QStringLiteral("hilfe@rivur.example");

// Members are built from top to bottom, so the services and the task scope exist before the model
// that is handed them, and the spy attaches last. They are destroyed in reverse, which takes the
// model down before the scope and the services. Keep this order when adding members.
struct Form {
    Aufbau u;
    AufgabenBereich bereich;
    WiderrufModell m{u.dienste.dienste().widerruf, Katalog::standard(), support, bereich};
    QSignalSpy fokus{&m, &WiderrufModell::fokus};
    // Needs at least one recorded signal, because last() on an empty list is invalid. The first
    // test therefore asserts the signal count before calling it.
    WiderrufFeld letzterFokus() const { return fokus.last().at(0).value<WiderrufFeld>(); }
};
}  // namespace

TEST(WiderrufModell, PruefungFokusUndMeldungenProFeld) {
    Form f;
    f.m.senden();
    // The errors come in form order, name before email, and the focus goes to the first of them.
    EXPECT_EQ(f.m.fehler(), (WiderrufFehlerListe{{WiderrufFeld::name, WiderrufRegeln::nameFehlt},
                                                 {WiderrufFeld::email, WiderrufRegeln::emailFehlt}}));
    // One press counts as one shake, although two fields failed.
    EXPECT_EQ(f.m.ruetteln(), 1);
    ASSERT_EQ(f.fokus.count(), 1);
    EXPECT_EQ(f.letzterFokus(), WiderrufFeld::name);
    // A failed check starts no submission, so the button stays ready instead of showing work.
    EXPECT_EQ(f.m.knopf(), Knopfzustand::bereit());

    // Editing a field removes only its message.
    f.m.setzeName(QStringLiteral("A"));
    EXPECT_FALSE(f.m.fehlerFuer(WiderrufFeld::name));
    EXPECT_EQ(f.m.fehlerFuer(WiderrufFeld::email), WiderrufRegeln::emailFehlt);

    struct Fall {
        QString name, email, vertrag;
        WiderrufFeld fokus;
    };
    // Each case breaks one field and keeps the other two valid, so exactly one error and one focus
    // target can result: first an address without a domain, then a contract text of 1001
    // characters.
    const QList<Fall> faelle{
        {QStringLiteral("Anna Muster"), QStringLiteral("anna@"), QString(), WiderrufFeld::email},
        {QStringLiteral("Anna Muster"), QStringLiteral("anna@example.org"), QString(1001, u'v'), WiderrufFeld::vertrag},
    };
    for (const Fall& fall : faelle) {
        f.m.setzeName(fall.name);
        f.m.setzeEmail(fall.email);
        f.m.setzeVertrag(fall.vertrag);
        f.m.senden();
        EXPECT_EQ(f.m.fehler().size(), 1);
        EXPECT_EQ(f.letzterFokus(), fall.fokus);
    }
    // One shake from the empty form and one from each of the two cases: 1 + 2 = 3.
    EXPECT_EQ(f.m.ruetteln(), 3);
    EXPECT_EQ(f.m.knopf(), Knopfzustand::bereit());
}

TEST(WiderrufModell, DemoBelegUndEinDruckWaehrendDerUebermittlung) {
    Form f;
    f.m.setzeName(QStringLiteral("Anna Muster"));
    // The space in front and the tab behind pass the check; the mail sentence further down shows
    // the address without them.
    f.m.setzeEmail(QStringLiteral(" anna@example.org\t"));
    f.m.senden();
    // The busy state is set within senden() itself, before any event runs. That is what lets the
    // next press be ignored.
    EXPECT_EQ(f.m.knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird übermittelt")));
    f.m.senden();  // ignored while the first one runs
    f.u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("widerrufen"));
    f.u.vor(100ms);
    // The failure switch was queued after the first call had started its wait: the first call
    // takes it, so exactly one call ran.
    EXPECT_EQ(f.m.knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(f.m.meldung(), QStringLiteral("Keine Verbindung. Bitte prüfen Sie Ihre Internetverbindung und versuchen "
                                            "Sie es noch einmal."));
    // The failed submission shakes once, and the ignored second press added nothing.
    EXPECT_EQ(f.m.ruetteln(), 1);
    EXPECT_EQ(f.m.name(), QStringLiteral("Anna Muster"));

    f.m.setzeVertrag(QStringLiteral("Objekt 7"));
    EXPECT_TRUE(f.m.meldung());  // only the next press clears it
    f.m.senden();
    EXPECT_FALSE(f.m.meldung());
    f.u.vor(100ms);
    ASSERT_TRUE(f.m.beleg());
    EXPECT_EQ(f.m.knopf(), Knopfzustand::fertig(QStringLiteral("Eingegangen")));
    EXPECT_EQ(f.m.beleg()->nummer, QStringLiteral("W-1001"));
    EXPECT_EQ(f.m.beleg()->zugang, f.u.uhr.jetzt());
    EXPECT_EQ(f.m.mailSatz(), QStringLiteral("Die Eingangsbestätigung haben wir an anna@example.org geschickt."));
    EXPECT_EQ(f.m.fragenZeile(),
              QStringLiteral("Fragen? Schreiben Sie an hilfe@rivur.example und nennen Sie die Vorgangsnummer W-1001."));
}

// The form says "Sie" throughout; none of its failure sentences may fall back to the app's "du".
TEST(WiderrufModell, FehlersaetzeSiezen) {
    // A sentence sent by the server is shown as it is, while the other failures get wording of the
    // form's own.
    const QString serverText = QStringLiteral("Bitte geben Sie Ihren Namen an.");
    for (const RivurFehler& fehler :
         {RivurFehler::keinNetz(), RivurFehler::keinZugriff(), RivurFehler::unbekannt(QStringLiteral("kaputt")),
          RivurFehler::anmeldung(RivurFehler::Anmeldung::zuVieleVersuche)}) {
        const QString satz = WiderrufModell::meldungFuer(fehler);
        SCOPED_TRACE(satz.toStdString());
        EXPECT_NE(satz, fehler.meldung());
        EXPECT_TRUE(satz.contains(QStringLiteral("Sie")));
        // The word boundaries make this hit whole words: "versuch" matches the familiar imperative
        // but not "versuchen", and "prüfe" does not match inside "prüfen". The \w* after "dein"
        // also takes in forms such as "deine" and "deinen".
        const QRegularExpression du(QStringLiteral("\\b([Dd]u|[Dd]ein\\w*|[Dd]ir|versuch|[Pp]rüfe)\\b"));
        EXPECT_FALSE(du.match(satz).hasMatch());
    }
    EXPECT_EQ(WiderrufModell::meldungFuer(RivurFehler::server(QStringLiteral("400"), serverText)), serverText);
}

TEST(WiderrufModell, LiveBelegOhneNummerUndZeit) {
    BackendUmgebung u(false);
    BackendWiderruf daten{*u.backend, QStringLiteral("app.rivur.example"), support};
    TestErwartung e;
    e.pfad = QStringLiteral("/functions/v1/vertrag-widerrufen");
    // The address travels exactly as typed, with both pairs of spaces; the trimmed form appears
    // only in the sentence checked below. The host in "quelle" is the one given to the service
    // above.
    e.json = JSONWert::lesen(R"({"name":"Anna Muster","email":"  anna@example.org  ","vertrag":"","website":"",)"
                             R"("quelle":{"host":"app.rivur.example","pfad":"/widerruf"}})");
    // The reply carries neither number nor time, so the receipt must equal a default one, and
    // "bestaetigt" being false selects the sentence about a separate mail.
    e.antwort = TestAntwort::json(200, R"({"ok":true,"bestaetigt":false})");
    u.server.erwarte(e);
    AufgabenBereich bereich;
    WiderrufModell m(daten, Katalog::standard(), support, bereich);
    m.setzeName(QStringLiteral("Anna Muster"));
    m.setzeEmail(QStringLiteral("  anna@example.org  "));
    m.senden();
    // The reply arrives through the real event loop and not on a test clock, so this polls for up
    // to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m.beleg().has_value(), 5000);
    u.keineAbweichungen();
    EXPECT_EQ(*m.beleg(), WiderrufBeleg{});
    EXPECT_EQ(m.mailSatz(),
              QStringLiteral("Die Bestätigung per E-Mail an anna@example.org schicken wir Ihnen gesondert. Ihr "
                             "Widerruf ist trotzdem eingegangen."));
    // Without a number the half sentence about it is dropped instead of being printed with a gap.
    EXPECT_EQ(m.fragenZeile(), QStringLiteral("Fragen? Schreiben Sie an hilfe@rivur.example."));
}
