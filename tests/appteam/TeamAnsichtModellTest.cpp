// The team page's view model against the demo team on a test clock: its three contents, the
// invite form with its address check and the three answers (one through the live source on
// the scripted server), withdrawing, removing, and moves.

#include "TeamAufbau.h"

#include "../backend/BackendUmgebung.h"

#include "backend/BackendTeam.h"
#include "kern/RivurFehler.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>

using Inhalt = TeamAnsichtModell::Inhalt;

TEST(TeamAnsichtModell, ladenFehlerUndErneutVersuchen) {
    TeamAufbau t;
    // Fails one call of that name and no more. It is armed before erscheinen, which starts the
    // load, so the first load meets it and the retry further down succeeds.
    t.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mitglieder"));
    EXPECT_EQ(t.m->inhalt(), Inhalt::laedt);
    t.m->erscheinen();
    t.vor(100ms);
    EXPECT_EQ(t.m->inhalt(), Inhalt::fehler);
    EXPECT_EQ(t.m->ladeFehler(), RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(t.m->geladen());
    EXPECT_EQ(t.m->liste().anzahl(), 0);

    // The retry keeps the error on screen until its answer is there.
    t.m->laden();
    // Half of the demo team's answer time: the retry is under way but nothing has arrived, and the
    // second 50 ms complete it.
    t.vor(50ms);
    EXPECT_EQ(t.m->inhalt(), Inhalt::fehler);
    t.vor(50ms);
    EXPECT_EQ(t.m->inhalt(), Inhalt::formular);
    EXPECT_FALSE(t.m->ladeFehler());
    EXPECT_EQ(t.namen(), (QStringList{"Helene Varga", "Jonas Brettschneider", "Mira Okonkwo"}));
    EXPECT_EQ(t.offen(), QStringList{"lea.sommer@example.de"});
    EXPECT_EQ(t.m->vergangene().anzahl(), 1);
    // One root with two members below it, the tree made of the same three people as the list.
    EXPECT_EQ(t.m->baum().rowCount(), 1);
    EXPECT_EQ(t.m->baum().rowCount(t.m->baum().index(0, 0)), 2);

    // A failed reload after a success goes into the message line; the lists stay.
    t.bestand.naechsterAufrufScheitert(RivurFehler::server(QStringLiteral("500"), QStringLiteral("Kaputt.")),
                                       QStringLiteral("einladungen"));
    // Now the invitations call fails and not the members call. One failing part is enough to fail
    // the load, but the earlier data keeps the form on screen.
    t.m->laden();
    t.vor(100ms);
    EXPECT_EQ(t.m->inhalt(), Inhalt::formular);
    EXPECT_EQ(t.m->meldung(), QStringLiteral("Kaputt."));
    EXPECT_EQ(t.m->liste().anzahl(), 3);
    EXPECT_EQ(t.m->offene().anzahl(), 1);
    // A successful load leaves the message standing.
    t.m->laden();
    t.vor(100ms);
    EXPECT_EQ(t.m->meldung(), QStringLiteral("Kaputt."));
}

TEST(TeamAnsichtModell, adresspruefung) {
    // One address case: knopfAktiv is the button before the start, gesendet what reaches the data
    // source, and meldung tells a rejection with a message from a start that silently does
    // nothing.
    struct Fall {
        QString eingabe;
        bool knopfAktiv;
        std::optional<QString> gesendet;  // none: rejected with the message, or nothing at all
        bool meldung;
    };
    // The last three differ in their blanks. Three spaces leave the button off, two line breaks
    // turn it on, yet neither sends or reports anything. The last address goes out trimmed, with
    // its capitals kept.
    const QList<Fall> faelle{
        {"@example.com", true, std::nullopt, true},
        {"anna@example", true, std::nullopt, true},
        {"anna@.example.com", true, std::nullopt, true},
        {"anna@example.com.", true, std::nullopt, true},
        {"an na@example.com", true, std::nullopt, true},
        {"   ", false, std::nullopt, false},
        {"\n\n", true, std::nullopt, false},
        {"  Anna@Example.com \t", true, QStringLiteral("Anna@Example.com"), false},
    };
    // A new setup for each case, so the sent addresses and the shake counter start from nothing.
    for (const Fall& f : faelle) {
        TeamAufbau t;
        t.geladen();
        t.m->setzeEmail(f.eingabe);
        EXPECT_EQ(t.m->einladenMoeglich(), f.knopfAktiv) << f.eingabe.toStdString();
        t.m->einladungStarten();
        // Runs what is queued without moving the clock; the request is recorded when it is made,
        // so its answer is not needed.
        t.vor(0ms);
        EXPECT_EQ(t.daten.eingeladen, f.gesendet ? QStringList{*f.gesendet} : QStringList()) << f.eingabe.toStdString();
        // A rejection shakes the field once, keeps the text exactly as typed for correcting, and
        // leaves the button ready.
        if (f.meldung) {
            EXPECT_EQ(t.m->meldung(), QStringLiteral("Bitte eine gültige E-Mail-Adresse eingeben."));
            EXPECT_EQ(t.m->ruetteln(), 1);
            EXPECT_EQ(t.m->email(), f.eingabe);
            EXPECT_EQ(t.m->einladeKnopf(), Knopfzustand::bereit());
        } else if (!f.gesendet) {
            EXPECT_FALSE(t.m->meldung()) << f.eingabe.toStdString();
            EXPECT_EQ(t.m->ruetteln(), 0);
        }
    }
}

TEST(TeamAnsichtModell, gemailteEinladung) {
    TeamAufbau t;
    t.geladen();
    t.m->setzeEmail(QStringLiteral("neu@example.de"));
    t.m->einladungStarten();
    // The working state is there right after the start, before any time has passed, and it is what
    // makes the second start below do nothing: one address is recorded, not two.
    EXPECT_EQ(t.m->einladeKnopf(), Knopfzustand::arbeitet(QStringLiteral("Wird gesendet")));
    t.m->einladungStarten();  // Return again while sending
    t.vor(100ms);
    EXPECT_EQ(t.daten.eingeladen, QStringList{"neu@example.de"});
    EXPECT_EQ(t.m->email(), QString());
    EXPECT_EQ(t.m->einladeKnopf(), Knopfzustand::fertig(QStringLiteral("Gesendet")));
    // Read when the invitation's answer is in. The reload has already begun by then, so the number
    // stays the same over the next 100 ms, in which its answer arrives and no second load starts.
    const int laeufe = t.daten.mitgliederLaeufe;
    t.vor(100ms);  // the reload
    EXPECT_EQ(t.daten.mitgliederLaeufe, laeufe);
    // The new invitation stands above the older one.
    EXPECT_EQ(t.offen(), (QStringList{"neu@example.de", "lea.sommer@example.de"}));
    // The button turned to "Gesendet" 100 ms ago, so this brings it to 1699 ms; the 1 ms after
    // that completes 1700 and it is ready again.
    t.vor(1599ms);
    EXPECT_EQ(t.m->einladeKnopf().fall(), Knopfzustand::Fall::fertig);
    t.vor(1ms);
    EXPECT_EQ(t.m->einladeKnopf(), Knopfzustand::bereit());
    EXPECT_FALSE(t.m->meldung());
}

TEST(TeamAnsichtModell, gescheiterteEinladung) {
    TeamAufbau t;
    t.geladen();
    const int laeufe = t.daten.mitgliederLaeufe;
    t.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("einladen"));
    t.m->setzeEmail(QStringLiteral("neu@example.de"));
    t.m->einladungStarten();
    t.vor(100ms);
    EXPECT_EQ(t.m->einladeKnopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(t.m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(t.m->ruetteln(), 1);
    EXPECT_EQ(t.m->email(), QStringLiteral("neu@example.de"));
    // Longer than the 1700 ms after which a sent button resets. The error state does not run out
    // by itself, and a failed invitation causes no reload.
    t.vor(2000ms);
    EXPECT_EQ(t.daten.mitgliederLaeufe, laeufe);
    EXPECT_EQ(t.m->einladeKnopf().fall(), Knopfzustand::Fall::fehler);
}

TEST(TeamAnsichtModell, nichtGemailtUeberDieLiveQuelle) {
    BackendUmgebung u;
    u.backend->organisationSetzen(QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}")));
    BackendTeam daten(*u.backend);
    // The handler below holds this by reference, so assigning a new text later changes the next
    // answer without installing another handler.
    QByteArray einladeAntwort = R"({"emailed":false,"acceptUrl":"https://app.rivur.example/einladung?t=a&b=1"})";
    // The n-th read of the invitations answers n of them, so that a test sees which load arrived.
    int lesen = 0;
    // Answers by the end of the path: the invitation, the list of invitations, and an empty list
    // for everything else, so the team has no members here.
    u.server.setzeStandard([&](const TestAnfrage& a) {
        if (a.pfad.endsWith(u"send-invitation")) return TestAntwort::json(200, einladeAntwort);
        if (!a.pfad.endsWith(u"org_invitations")) return TestAntwort::json(200, "[]");
        QByteArrayList zeilen;
        ++lesen;
        // The index becomes the last digit of the id, so the rows of one answer differ: the second
        // read gives ids ending in 0 and 1.
        for (int i = 0; i < lesen; ++i)
            zeilen << R"({"id":"4f9a0d1e-2b3c-4d5e-8f60-71829300000)" + QByteArray::number(i) +
                          R"(","email":"x@example.de","status":"pending","created_at":"2026-12-20T10:00:00Z"})";
        return TestAntwort::json(200, '[' + zeilen.join(',') + ']');
    });
    // Declared before the model, as are the source and the environment, so the model goes first.
    AufgabenBereich app;
    TeamAnsichtModell m(daten, ohneTeam(), u.uhr, app);
    // Until the n-th load has arrived, then past the button's wait.
    const auto bisGeladen = [&](int n) {
        QElapsedTimer z;
        z.start();
        // The answers come through the event loop and not from the test clock, so this waits in
        // real time. The limit of 5 seconds turns a load that does not come into failed checks and
        // not a hanging test.
        while (m.einladungen().size() != n && z.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // 2 seconds on the test clock exceed the 1700 ms the button stays in its sent state.
        u.uhr.vorstellen(2s);
        QCoreApplication::processEvents();
    };
    // Nothing has been loaded up to here, so the first read of the invitations is the reload that
    // this invitation causes, and the second read belongs to the second one.
    m.setzeEmail(QStringLiteral("neu@example.de"));
    m.einladungStarten();
    bisGeladen(1);
    // An invitation that was not mailed still counts as made: the button does not show an error
    // and the field is emptied, while the message and the link tell the user what is left to do.
    EXPECT_EQ(m.einladeKnopf(), Knopfzustand::bereit());
    EXPECT_EQ(m.meldung(), QStringLiteral("Mail nicht verschickt"));
    EXPECT_EQ(m.link(), QStringLiteral("https://app.rivur.example/einladung?t=a&b=1"));
    EXPECT_EQ(m.email(), QString());
    EXPECT_EQ(m.offene().anzahl(), 1);  // reloaded

    // Copying clears the message but keeps the link, so it can be copied again.
    m.linkKopieren();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://app.rivur.example/einladung?t=a&b=1"));
    EXPECT_FALSE(m.meldung());
    EXPECT_TRUE(m.link());

    // Without a link: the message, no link block; the next start removed the old link.
    einladeAntwort = R"({"emailed":false})";
    m.setzeEmail(QStringLiteral("zwei@example.de"));
    m.einladungStarten();
    EXPECT_FALSE(m.link());
    bisGeladen(2);
    EXPECT_EQ(m.meldung(), QStringLiteral("Mail nicht verschickt"));
    EXPECT_FALSE(m.link());
    EXPECT_EQ(u.server.abweichungen(), QStringList());
}

TEST(TeamAnsichtModell, zurueckziehenUndEntfernen) {
    TeamAufbau t;
    t.geladen();
    // Kept because the invitation leaves the open list; the second withdrawal below needs the id
    // again.
    const QUuid lea = t.m->offene().eintrag(0).id;
    t.m->zurueckziehen(lea);
    // 100 ms for the withdrawal and 100 ms for the reload that moves the entry.
    t.vor(200ms);
    EXPECT_TRUE(t.offen().isEmpty());
    // One past invitation from the demo team plus the withdrawn one, which stands first.
    ASSERT_EQ(t.m->vergangene().anzahl(), 2);
    EXPECT_EQ(t.m->vergangene().anzeige(0).zweitzeile, QStringLiteral("Zurückgezogen"));

    t.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("einladungZurueckziehen"));
    // The invitation is already withdrawn, yet the model passes the call on, so the armed failure
    // is met. The message is a fixed opening followed by the error's own sentence.
    t.m->zurueckziehen(lea);
    t.vor(200ms);
    EXPECT_EQ(t.m->meldung(),
              QStringLiteral("Einladung konnte nicht zurückgezogen werden: ") + RivurFehler::keinNetz().meldung());

    // Removal: the question first; confirming closes it before the request.
    t.m->entfernenFragen(e3);
    EXPECT_EQ(t.m->entfernenTitel(), QStringLiteral("Mira Okonkwo aus dem Team entfernen?"));
    // Cancelling closes the question, and 200 ms later nothing has been removed: asking alone
    // sends no request.
    t.m->entfernenAbbrechen();
    EXPECT_FALSE(t.m->entfernen());
    t.vor(200ms);
    EXPECT_TRUE(t.daten.entfernt.isEmpty());

    // Optional so that a hook that did not run can be told from a closed question: empty compares
    // unequal to false, and the check below would fail.
    std::optional<bool> frageOffen;
    // Looks at the question from inside the removal call, the one moment that shows the order:
    // closed first, then sent.
    t.daten.beimEntfernen = [&] { frageOffen = t.m->entfernen().has_value(); };
    t.m->entfernenFragen(e3);
    t.m->mitgliedEntfernen();
    EXPECT_FALSE(t.m->entfernen());
    t.vor(200ms);
    EXPECT_EQ(frageOffen, false);
    EXPECT_EQ(t.namen(), (QStringList{"Helene Varga", "Jonas Brettschneider"}));

    t.bestand.naechsterAufrufScheitert(RivurFehler::keinZugriff(), QStringLiteral("mitgliedEntfernen"));
    t.m->entfernenFragen(e2);
    t.m->mitgliedEntfernen();
    t.vor(200ms);
    EXPECT_EQ(t.m->meldung(),
              QStringLiteral("Mitglied konnte nicht entfernt werden: ") + RivurFehler::keinZugriff().meldung());
    // The failed removal leaves both remaining members in the list.
    EXPECT_EQ(t.m->liste().anzahl(), 2);
}

TEST(TeamAnsichtModell, verschieben) {
    TeamAufbau t;
    TeamMitglied a = teamMitglied("a", "Anna", "owner");
    a.isSelf = true;
    // Put into the demo store before the first load, which then reads these three in place of the
    // usual team.
    DemoTeam::buero().setzen({{a, teamMitglied("b", "Bert"), teamMitglied("c", "Cleo")}, {}});
    t.geladen();
    ASSERT_EQ(t.namen(), (QStringList{"Anna", "Bert", "Cleo"}));

    // Index 1 is Bert, who changes places with Anna above him.
    t.m->menueWaehlen(1, TeamTexte::MenueEintrag::Art::hoch);
    // At once, before anything is stored, and both writes sent together.
    EXPECT_EQ(t.namen(), (QStringList{"Bert", "Anna", "Cleo"}));
    // Lets both requests start without an answer to either. Counted from zero the new order is
    // Bert 0, Anna 1, Cleo 2, and Bert's place needs no write.
    t.vor(0ms);
    ASSERT_EQ(t.daten.aenderungen.size(), 2);
    EXPECT_EQ(t.daten.aenderungen[0].first, "a");
    EXPECT_EQ(t.daten.aenderungen[0].second.jsonText(), R"({"sort_order":1})");
    EXPECT_EQ(t.daten.aenderungen[1].first, "c");
    EXPECT_EQ(t.daten.aenderungen[1].second.jsonText(), R"({"sort_order":2})");
    // Read while both writes are still open. The first 100 ms answer them, the second 100 ms the
    // reload, which has to confirm the order already shown.
    const int laeufe = t.daten.mitgliederLaeufe;
    t.vor(100ms);
    t.vor(100ms);
    EXPECT_GT(t.daten.mitgliederLaeufe, laeufe);
    EXPECT_EQ(t.namen(), (QStringList{"Bert", "Anna", "Cleo"}));
    EXPECT_FALSE(t.m->meldung());

    // One of two writes fails: its sentence, the other one stored, the server's order shown.
    t.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mitgliedAendern"));
    t.m->verschieben(2, -1);  // Cleo up: Anna to 2, Cleo to 1
    EXPECT_EQ(t.namen(), (QStringList{"Bert", "Cleo", "Anna"}));
    t.vor(100ms);
    t.vor(100ms);
    EXPECT_EQ(t.m->meldung(), RivurFehler::keinNetz().meldung());
    // Taken from the demo store itself, to compare what is stored with what the page shows.
    const QList<TeamMitglied> gespeichert = DemoTeam::buero().kopie().mitglieder;
    // The stored place of a member, or empty for an unknown id, which equals neither number
    // compared below.
    const auto reihe = [&](const QString& id) {
        for (const TeamMitglied& m : gespeichert)
            if (m.userId == id) return m.sortOrder;
        return std::optional<qint64>();
    };
    // Before: Anna 1, Cleo 2; the writes Cleo to 1 and Anna to 2: exactly one is stored.
    EXPECT_NE(reihe("a") == 2, reihe("c") == 1);
    // Either way Anna and Cleo share a number, so the expected order is worked out with the
    // sorting rule and not written down as fixed names.
    QStringList server;
    for (const TeamMitglied& m : TeamRegeln::sortiert(gespeichert)) server << m.name;
    EXPECT_EQ(t.namen(), server);
}
