/*
 * Checks the model behind the page of one contact: its view, the addresses it opens, the follow-up
 * day, linked listings, appointments, mails and deletion. A test sets up a SeitenAufbau with the
 * shared models, clock, navigation and data layer, and lets the page work on its sources. Changes
 * run as coroutines, so tests look at the page right after a call, let the event loop run through
 * warten or ablaufen, and look again. Errors are armed beforehand under the name of the backend
 * call that is to fail. Two counters on the page tell the outcomes apart: erledigtZaehler for
 * successes, fehlerZaehler for failures.
 */
#include "SeitenAufbau.h"

#include "bereiche/anfragen/AnfrageDetailModell.h"
#include "kern/RivurFehler.h"

namespace {

// Pages made from one fixture share its contacts. The tests declare the fixture first, so a page
// is destroyed before what it works on.
std::unique_ptr<KontaktDetailModell> seite(SeitenAufbau& u, const QUuid& id) {
    return std::make_unique<KontaktDetailModell>(id, u.quellen());
}

// The zone is given explicitly so that the expected days do not depend on the time zone of the
// machine running the tests.
QDateTime berlin(int j, int m, int t, int h = 0, int min = 0) {
    return QDateTime(QDate(j, m, t), QTime(h, min), QTimeZone("Europe/Berlin"));
}

}  // namespace

// Spinner while the contacts are not loaded, "not found" once they are (or failed).
TEST(KontaktDetailModell, AnsichtFolgtDemLadestand) {
    SeitenAufbau u;
    const QUuid fremd = QUuid::createUuid();
    auto m = seite(u, fremd);
    // Before loading, an unknown id and a contact still to come look the same, so the page must
    // not say "not found" yet.
    EXPECT_EQ(m->ansicht(), KontaktDetailModell::Ansicht::laedt);
    u.laden();
    // The same page object changes its answer once the shared contacts are loaded; it does not
    // have to be built again.
    EXPECT_EQ(m->ansicht(), KontaktDetailModell::Ansicht::nichtGefunden);
    const Kontakt k = u.anlegen({});
    EXPECT_EQ(seite(u, k.id)->ansicht(), KontaktDetailModell::Ansicht::kontakt);
}

// Only one plain address becomes a "mailto:" address, built as a path, never by joining.
TEST(KontaktDetailModell, MailAdresseNurFuerEineSchlichteAdresse) {
    // An adresse of nullopt means that the input must be refused as a whole, not repaired.
    struct Fall {
        std::optional<QString> email;
        std::optional<QString> adresse;
    };
    // Blanks around an address are trimmed, blanks inside refuse it. The other refused rows hold
    // characters with a meaning in a mailto address or a mail header: "?" and "&" add fields such
    // as bcc, "," and ";" separate recipients, "%40" decodes to a second "@", "#" starts a
    // fragment and a line break starts a new header. Empty and absent input both give no address.
    const Fall faelle[] = {
        {QStringLiteral("erika@beispiel.de"), QStringLiteral("mailto:erika@beispiel.de")},
        {QStringLiteral("  erika@beispiel.de "), QStringLiteral("mailto:erika@beispiel.de")},
        {QStringLiteral("a@b.de?bcc=x@y.de&body=Hallo"), std::nullopt},
        {QStringLiteral("a@b.de&cc=x@y.de"), std::nullopt},
        {QStringLiteral("erika muster@beispiel.de"), std::nullopt},
        {QStringLiteral("a@b.de,c@d.de"), std::nullopt},
        {QStringLiteral("a@b.de;c@d.de"), std::nullopt},
        {QStringLiteral("Erika <a@b.de>"), std::nullopt},
        {QStringLiteral("a%40b@c.de"), std::nullopt},
        {QStringLiteral("a@b.de#x"), std::nullopt},
        {QStringLiteral("a@b.de\nBcc: x@y.de"), std::nullopt},
        {QStringLiteral("kein-at.de"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto url = KontaktDetailModell::mailAdresse(f.email);
        SCOPED_TRACE(f.email.value_or(QStringLiteral("<none>")).toStdString());
        // This has to stop the test on a mismatch, because the lines below read f.adresse whenever
        // url has a value.
        ASSERT_EQ(url.has_value(), f.adresse.has_value());
        if (url) {
            // The fully encoded form is compared so that a character escaped on the way shows up
            // as a difference.
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), *f.adresse);
            EXPECT_TRUE(url->query().isEmpty());
        }
    }
}

// The quick actions dial the digits and "+" of the number; a desktop without a program says so.
TEST(KontaktDetailModell, SchnellaktionenOeffnenAdressen) {
    SeitenAufbau u;
    u.laden();
    KontaktEingabe e;
    // Blanks, brackets and the hyphen drop out while every digit stays, the bracketed 0 included:
    // "+49", "0831", "123", "45" and "6" join to +490831123456.
    e.telefon = QStringLiteral("+49 (0831) 123-45 6");
    e.email = QStringLiteral("erika@beispiel.de");
    const Kontakt k = u.anlegen(e);
    auto m = seite(u, k.id);
    m->anrufen();
    m->nachrichtSchreiben();
    m->mailProgrammOeffnen();
    ASSERT_EQ(u.geoeffnet.size(), 3);
    EXPECT_EQ(u.geoeffnet[0].toString(), QStringLiteral("tel:+490831123456"));
    EXPECT_EQ(u.geoeffnet[1].toString(), QStringLiteral("sms:+490831123456"));
    EXPECT_EQ(u.geoeffnet[2].toString(), QStringLiteral("mailto:erika@beispiel.de"));
    EXPECT_FALSE(m->meldung());
    // From here on opening an address fails, as on a desktop with no program for "tel:".
    u.oeffnenGelingt = false;
    m->anrufen();
    EXPECT_EQ(m->meldung(),
              QStringLiteral("Auf diesem Rechner ist kein Programm für Anrufe oder Nachrichten eingerichtet."));
    EXPECT_EQ(m->fehlerZaehler(), 1);
    // A mail sent since takes the sentence away.
    m->mailGesendet();
    EXPECT_FALSE(m->meldung());
}

// Days ahead are calendar days from the start of today, also late at night and over the
// changes of the clocks.
TEST(KontaktDetailModell, TagAbHeuteZaehltKalendertage) {
    struct Fall {
        QDateTime jetzt;
        int tage;
        QDateTime erwartet;
    };
    // The first row is only 30 minutes before the next day, so adding 24 hours to the time would
    // miss midnight. The others cross the changes of 29 March and 25 October: 72 hours from the
    // start of 28 March end at 01:00 on 31 March, and 168 hours from the start of 24 October end
    // at 23:00 on 30 October.
    const Fall faelle[] = {
        {berlin(2026, 3, 2, 23, 30), 1, berlin(2026, 3, 3)},     {berlin(2026, 3, 28, 12, 0), 1, berlin(2026, 3, 29)},
        {berlin(2026, 3, 28, 12, 0), 3, berlin(2026, 3, 31)},    {berlin(2026, 10, 24, 12, 0), 1, berlin(2026, 10, 25)},
        {berlin(2026, 10, 24, 23, 59), 7, berlin(2026, 10, 31)},
    };
    for (const Fall& f : faelle) {
        const QDateTime tag = KontaktDetailModell::tagAbHeute(f.jetzt, f.tage);
        // QDateTime compares instants, whatever zone each side carries, so the next line also
        // reads the clock in Berlin.
        EXPECT_EQ(tag, f.erwartet) << f.jetzt.toString(Qt::ISODate).toStdString() << " +" << f.tage;
        EXPECT_EQ(tag.toTimeZone(QTimeZone("Europe/Berlin")).time(), QTime(0, 0));
    }
}

// "Erledigt" clears date and note and asks for a new reminder; choosing the day it already
// has does not; a failure keeps the contact, shows the sentence and counts.
TEST(KontaktDetailModell, WiedervorlageSetzen) {
    SeitenAufbau u(100ms);
    u.laden();
    KontaktEingabe e;
    // Three days ahead on the fixture's clock is the same start of day that wiedervorlageSetzen(3)
    // works out below, so that call picks the day already set.
    e.wiedervorlage = KontaktDetailModell::tagAbHeute(u.uhr.jetzt(), 3);
    e.wiedervorlageNotiz = QStringLiteral("Finanzierung klären");
    e.schlagworte = {QStringLiteral("Garten")};
    const Kontakt k = u.anlegen(e);
    auto m = seite(u, k.id);

    m->wiedervorlageSetzen(3);
    EXPECT_TRUE(m->arbeitet());
    ASSERT_TRUE(u.warten([&] { return !m->arbeitet(); }));
    ASSERT_EQ(u.daten.gesendet.size(), 1);
    EXPECT_FALSE(u.daten.gesendet[0].wiedervorlageNeuMelden);
    // A change sends the contact's other fields along. The tags stand for them here: if they were
    // left out, setting a date would lose them.
    EXPECT_EQ(u.daten.gesendet[0].schlagworte, QStringList{QStringLiteral("Garten")});
    EXPECT_EQ(m->erledigtZaehler(), 1);

    // No number of days is how the page is told "Erledigt".
    m->wiedervorlageSetzen(std::nullopt);
    ASSERT_TRUE(u.warten([&] { return !m->arbeitet(); }));
    ASSERT_EQ(u.daten.gesendet.size(), 2);
    EXPECT_FALSE(u.daten.gesendet[1].wiedervorlage);
    EXPECT_TRUE(u.daten.gesendet[1].wiedervorlageNotiz.isEmpty());
    EXPECT_TRUE(u.daten.gesendet[1].wiedervorlageNeuMelden);
    EXPECT_FALSE(m->kontakt()->wiedervorlage);

    // The armed error is used up by one call, which is why the same change goes through further
    // down without any reset.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kontaktAendern"));
    m->wiedervorlageSetzen(1);
    ASSERT_TRUE(u.warten([&] { return !m->arbeitet(); }));
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(m->fehlerZaehler(), 1);
    EXPECT_EQ(m->erledigtZaehler(), 2);
    // The refused date must not stay on the page as if it had been saved.
    EXPECT_FALSE(m->kontakt()->wiedervorlage);
    // The next change clears the sentence as it starts.
    m->wiedervorlageSetzen(1);
    EXPECT_FALSE(m->meldung());
    ASSERT_TRUE(u.warten([&] { return !m->arbeitet(); }));
    EXPECT_EQ(m->kontakt()->wiedervorlage, KontaktDetailModell::tagAbHeute(u.uhr.jetzt(), 1));
}

// Loading the links; linking shows the row at once; of two quick links whose first fails only
// the first is taken back; unlinking puts a refused id back at its place and accepts a link
// someone else already removed.
TEST(KontaktDetailModell, VerknuepfenUndLoesen) {
    SeitenAufbau u(100ms);
    u.laden();
    const QList<Objekt> alle = u.demoObjekte();
    ASSERT_GE(alle.size(), 4);
    const Kontakt k = u.anlegen({});
    auto m = seite(u, k.id);
    // No value means not loaded yet, which differs from a loaded list without entries.
    EXPECT_FALSE(m->objektIDs());
    m->erscheinen();
    ASSERT_TRUE(u.warten([&] { return m->objektIDs().has_value(); }));
    const QList<QUuid> vorher = *m->objektIDs();

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("verknuepfen"));
    QList<Objekt> neu;
    // Only listings not linked so far are taken, as linking one again could not show a new row.
    for (const Objekt& o : alle)
        if (!vorher.contains(o.id()) && neu.size() < 2) neu.append(o);
    ASSERT_EQ(neu.size(), 2);
    m->verknuepfen(neu[0]);
    m->verknuepfen(neu[1]);
    // Both rows stand at the end before the backend has answered either call.
    EXPECT_EQ(*m->objektIDs(), vorher + QList<QUuid>({neu[0].id(), neu[1].id()}));
    u.ablaufen();
    // The failed row is taken out by its id. Putting back the list from before the first call
    // would also drop the second link, which succeeded.
    EXPECT_EQ(*m->objektIDs(), vorher + QList<QUuid>{neu[1].id()});
    EXPECT_EQ(m->objektMeldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(m->fehlerZaehler(), 1);
    EXPECT_EQ(m->erledigtZaehler(), 1);

    // The backend's link list agrees with the page.
    QList<QUuid> gespeichert;
    // The lambda captures nothing because the closure is gone after this statement while the
    // coroutine may still be suspended. Its parameters live in the coroutine frame, and the
    // references point to objects that outlast the wait.
    auto t = [](KontakteDaten& d, QUuid id, QList<QUuid>& aus) -> QCoro::Task<void> {
        aus = co_await d.verknuepfteObjekte(id, {});
    }(u.daten, k.id, gespeichert);
    u.ablaufen();
    EXPECT_EQ(gespeichert, *m->objektIDs());

    const QList<QUuid> stand = *m->objektIDs();
    // With two or more links, putting the first one back at the end would give a different order
    // and be noticed.
    ASSERT_GE(stand.size(), 2);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("verknuepfungLoesen"));
    m->verknuepfungLoesen(stand[0]);
    EXPECT_FALSE(m->objektIDs()->contains(stand[0]));
    // Starting the next change has already cleared the sentence left by the failed link.
    EXPECT_FALSE(m->objektMeldung());
    u.ablaufen();
    EXPECT_EQ(*m->objektIDs(), stand);
    EXPECT_EQ(m->fehlerZaehler(), 2);

    // This error says the link is already gone, which is what unlinking wanted. So the row stays
    // away, with no sentence and no count.
    u.bestand.naechsterAufrufScheitert(RivurFehler::verknuepfungFehlt(), QStringLiteral("verknuepfungLoesen"));
    m->verknuepfungLoesen(stand[0]);
    u.ablaufen();
    EXPECT_FALSE(m->objektIDs()->contains(stand[0]));
    EXPECT_FALSE(m->objektMeldung());
    EXPECT_EQ(m->fehlerZaehler(), 2);
}

// A row opens the listing alone in the listings area.
TEST(KontaktDetailModell, ObjektOeffnenSetztNurDiesesObjekt) {
    SeitenAufbau u;
    u.navigation.setzeBereich(Navigation::Bereich::kontakte);
    // Two ids are on the path beforehand, so appending would leave three and replacing only the
    // last would leave two.
    u.navigation.setzeObjektPfad({QUuid::createUuid(), QUuid::createUuid()});
    auto m = seite(u, QUuid::createUuid());
    const QUuid o = QUuid::createUuid();
    m->objektOeffnen(o);
    EXPECT_EQ(u.navigation.objektPfad(), QList<QUuid>{o});
    EXPECT_EQ(u.navigation.bereich(), Navigation::Bereich::objekte);
}

// Planning at 16:45 proposes 17:00 with the contact; only a saved form and every closed detail
// reload the appointments.
TEST(KontaktDetailModell, TerminePlanenUndNachladen) {
    SeitenAufbau u;
    u.laden();
    const Kontakt k = u.anlegen({});
    // The clock has to be set before terminPlanen, which takes the proposed start from it: the
    // next full hour after 16:45 is 17:00.
    u.uhr.setzen(berlin(2026, 3, 2, 16, 45));
    auto m = seite(u, k.id);
    m->erscheinen();
    ASSERT_TRUE(u.warten([&] { return m->termine().has_value(); }));
    EXPECT_TRUE(m->termine()->isEmpty());
    // The first load has already asked once or more, so later checks count from here.
    const int gefragt = u.daten.termineGefragt;

    m->terminPlanen();
    ASSERT_TRUE(m->terminVorlage());
    const TerminEingabe& e = m->terminVorlage()->eingabe;
    EXPECT_EQ(e.titel, QStringLiteral("Termin mit Erika Muster"));
    EXPECT_EQ(e.beginn, berlin(2026, 3, 2, 17, 0));
    EXPECT_FALSE(e.ende);
    EXPECT_FALSE(e.objektID);
    EXPECT_EQ(e.kontaktID, k.id);
    // No appointment means the form was closed without saving: the proposal goes away and nothing
    // is asked again.
    m->terminFertig(std::nullopt);
    u.ablaufen();
    EXPECT_FALSE(m->terminVorlage());
    EXPECT_EQ(u.daten.termineGefragt, gefragt);

    m->terminPlanen();
    Termin t;
    t.id = QUuid::createUuid();
    t.beginn = e.beginn;
    m->terminFertig(t);
    u.ablaufen();
    EXPECT_EQ(u.daten.termineGefragt, gefragt + 1);

    m->terminOeffnen(t);
    EXPECT_EQ(m->terminBlatt(), t.id);
    // The calendar's model had not been given this appointment before, so terminOeffnen must have
    // put it there for the detail to find by id.
    EXPECT_TRUE(u.termine.termin(t.id));
    // Closing passes no result, so the page cannot tell whether the detail changed something and
    // reloads each time.
    m->terminDetailZu();
    u.ablaufen();
    EXPECT_FALSE(m->terminBlatt());
    EXPECT_EQ(u.daten.termineGefragt, gefragt + 2);
}

// A sent mail counts and reloads; a failed reload keeps the mails under the error line.
TEST(KontaktDetailModell, MailsNachDemSenden) {
    SeitenAufbau u;
    u.laden();
    KontaktEingabe e;
    e.email = QStringLiteral("erika@beispiel.de");
    const Kontakt k = u.anlegen(e);
    const MailAuftrag auftrag = KontaktDetailModell::mailAuftrag(k);
    EXPECT_TRUE(auftrag.vorschlag.betreff.isEmpty());
    EXPECT_EQ(auftrag.vorschlag.text, QStringLiteral("Guten Tag Erika Muster,\n\n"));
    EXPECT_EQ(auftrag.empfaenger, QStringLiteral("erika@beispiel.de"));

    auto m = seite(u, k.id);
    // The page counts as loading even before it appears, so an empty history is not shown too
    // early.
    EXPECT_TRUE(m->mailsLaden());
    m->erscheinen();
    ASSERT_TRUE(u.warten([&] { return !m->mailsLaden(); }));
    EXPECT_TRUE(m->mails()->isEmpty());

    MailEntwurf entwurf{QStringLiteral("Termin"), QStringLiteral("Hallo")};
    bool gesendet = false;
    // The mail goes straight through the data layer, so the page learns of it only from
    // mailGesendet below.
    auto t = [](AnfragenDaten& d, MailZiel z, MailEntwurf e, bool& fertig) -> QCoro::Task<void> {
        co_await d.mailSenden(z, e, {});
        fertig = true;
    }(u.dienste.anfragen(), auftrag.ziel, entwurf, gesendet);
    ASSERT_TRUE(u.warten([&] { return gesendet; }));
    m->mailGesendet();
    EXPECT_EQ(m->erledigtZaehler(), 1);
    ASSERT_TRUE(u.warten([&] { return m->mails()->size() == 1; }));

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mailsLaden"));
    m->mailGesendet();
    ASSERT_TRUE(u.warten([&] { return m->mailFehler().has_value(); }));
    EXPECT_EQ(*m->mailFehler(),
              QStringLiteral("Der Mail-Verlauf ließ sich nicht laden. ") + RivurFehler::keinNetz().meldung());
    EXPECT_EQ(m->mails()->size(), 1);
}

// Deleting takes every occurrence of the id off the path and empties the calendar's model;
// while it runs a second deletion does nothing; a failure tells the sentence.
TEST(KontaktDetailModell, Loeschen) {
    SeitenAufbau u(100ms);
    u.laden();
    const Kontakt k = u.anlegen({});
    const QUuid anderer = QUuid::createUuid();
    // The id stands on both sides of another contact, so removing just the first or the last
    // occurrence would leave a page for a deleted contact.
    u.navigation.setzeKontaktPfad({k.id, anderer, k.id});
    Termin t;
    t.id = QUuid::createUuid();
    t.beginn = u.uhr.jetzt();
    // The calendar starts filled and marked as loaded; otherwise emptying it after the deletion
    // could not be seen.
    u.termine.setzeTermine({t});
    u.termine.setzeLadeStand(Ladestand::fertig());
    auto m = seite(u, k.id);

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kontaktLoeschen"));
    m->loeschen();
    EXPECT_TRUE(m->loescht());
    ASSERT_TRUE(u.warten([&] { return !m->loescht(); }));
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(m->fehlerZaehler(), 1);
    EXPECT_TRUE(u.kontakte.kontakt(k.id));
    // A failed deletion must leave the calendar alone; it is emptied only after success.
    EXPECT_EQ(u.termine.termine().size(), 1);

    m->loeschen();
    m->loeschen();
    ASSERT_TRUE(u.warten([&] { return !m->loescht(); }));
    EXPECT_FALSE(u.kontakte.kontakt(k.id));
    EXPECT_EQ(u.navigation.kontaktPfad(), QList<QUuid>{anderer});
    EXPECT_TRUE(u.termine.termine().isEmpty());
    EXPECT_TRUE(u.termine.ladeStand().istNochNicht());
    // The contacts still count as loaded, so the open page turns to "not found" by itself.
    EXPECT_EQ(m->ansicht(), KontaktDetailModell::Ansicht::nichtGefunden);
}
