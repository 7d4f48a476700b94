/*
 * Checks the rules and the behaviour of an inquiry's detail model without building its view. The
 * first tests call static functions with fixed input; the others take a DetailAufbau, usually load
 * the inquiries, create a detail model for one id, trigger an action and wait for the asynchronous
 * result. Results are then read both from the detail model and from what it shares with the rest
 * of the app, such as the inquiry list, the contacts and the navigation. A refusal has to be armed
 * on the store before the call it is meant to hit, and a signal spy connected before the action.
 * Fixtures built with 20 ms keep a call pending long enough to check the state in between.
 */
#include "DetailAufbau.h"

#include "teile/KorrespondenzKarte.h"
#include "bereiche/objekte/ObjektDetailModell.h"
#include "daten/AnfragenDaten.h"

#include <QSignalSpy>
#include <QTimeZone>

namespace {

// Empty arguments leave the field as Objekt::leer set it, so a test names only the parts it is
// about. The id is random for each call, so nothing may depend on its value.
Objekt objektMit(const QString& titel, const QString& plz = {}, const QString& ort = {}, const QString& strasse = {}) {
    Objekt o = Objekt::leer(QUuid::createUuid());
    o.titel = titel;
    if (!plz.isEmpty()) o.plz = plz;
    if (!ort.isEmpty()) o.ort = ort;
    if (!strasse.isEmpty()) o.strasse = strasse;
    return o;
}

// A moment in a fixed zone, so that the days on which the clocks change are the same whatever zone
// the machine is set to.
QDateTime berlin(QDate tag, QTime zeit) { return QDateTime(tag, zeit, QTimeZone("Europe/Berlin")); }

}  // namespace

// The dial text drops spaces, brackets and hyphens but keeps a leading plus, and the addresses are
// built from that text. Words without a digit give an empty text, while a missing number stays
// nullopt; neither yields a tel address.
TEST(AnfrageDetailRegeln, WaehltextUndAdressen) {
    struct Fall {
        std::optional<QString> telefon;
        std::optional<QString> waehl;
        bool adresse;
    };
    const Fall faelle[] = {
        {QStringLiteral("+49 (0) 171-234 56 78"), QStringLiteral("+4901712345678"), true},
        {QStringLiteral("0151 2378 4410"), QStringLiteral("015123784410"), true},
        {QStringLiteral("keine Angabe"), QString(), false},
        {std::nullopt, std::nullopt, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.telefon.value_or(QStringLiteral("(keine)")).toStdString());
        const auto waehl = AnfrageDetailModell::waehlText(f.telefon);
        EXPECT_EQ(waehl, f.waehl);
        const auto tel = AnfrageDetailModell::adresse(QStringLiteral("tel"), waehl);
        EXPECT_EQ(tel.has_value(), f.adresse);
        if (tel) {
            EXPECT_EQ(tel->toString(), QStringLiteral("tel:") + *f.waehl);
        }
        const auto sms = AnfrageDetailModell::adresse(QStringLiteral("sms"), waehl);
        if (sms) {
            EXPECT_EQ(sms->toString(), QStringLiteral("sms:") + *f.waehl);
        }
    }
}

// The label falls back in steps: the trimmed title, then the address, then "Objekt ohne Titel".
// Plain "Objekt" is kept for the case that there is no listing at all.
TEST(AnfrageDetailRegeln, ObjektLabel) {
    EXPECT_EQ(AnfrageDetailModell::objektLabel(std::nullopt), QStringLiteral("Objekt"));
    EXPECT_EQ(AnfrageDetailModell::objektLabel(objektMit(QStringLiteral("  Altbau am See \n"))),
              QStringLiteral("Altbau am See"));
    // A title of blanks counts as none, so street, postcode and town take its place.
    EXPECT_EQ(
        AnfrageDetailModell::objektLabel(objektMit(QStringLiteral("   "), QStringLiteral("87509"),
                                                   QStringLiteral("Immenstadt"), QStringLiteral("Marienplatz 4"))),
        QStringLiteral("Marienplatz 4, 87509 Immenstadt"));
    EXPECT_EQ(AnfrageDetailModell::objektLabel(objektMit(QStringLiteral(" "))), QStringLiteral("Objekt ohne Titel"));
}

// A viewing is planned at 10:00 of the next calendar day, one hour long, whatever the hour and
// the weekday, also the day before the clocks change.
TEST(AnfrageDetailRegeln, BesichtigungAmNaechstenTagUmZehn) {
    struct Fall {
        QDateTime jetzt;
        QDate tag;
    };
    // The calendar day counts, not elapsed time: 23:59 on the 2nd gives the 3rd, and two minutes
    // later the answer is already the 4th. The last two rows cross a clock change: noon plus a
    // fixed 22 hours would land on 11:00 in March and on 9:00 in October instead of 10:00.
    const Fall faelle[] = {
        {berlin(QDate(2026, 3, 2), QTime(23, 59)), QDate(2026, 3, 3)},
        {berlin(QDate(2026, 3, 3), QTime(0, 1)), QDate(2026, 3, 4)},
        {berlin(QDate(2026, 3, 6), QTime(15, 0)), QDate(2026, 3, 7)},  // a Friday
        {berlin(QDate(2026, 3, 28), QTime(12, 0)), QDate(2026, 3, 29)},
        {berlin(QDate(2026, 10, 24), QTime(12, 0)), QDate(2026, 10, 25)},
    };
    // Only the two ids are set; the time, the title and the place of the viewing must come from
    // the other arguments.
    Anfrage a;
    a.id = QUuid::createUuid();
    a.objektID = QUuid::createUuid();
    const QUuid kontakt = QUuid::createUuid();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.jetzt.toString(Qt::ISODate).toStdString());
        const TerminEingabe e = AnfrageDetailModell::besichtigungsEingabe(a, kontakt, std::nullopt, f.jetzt);
        const QDateTime lokal = e.beginn.toTimeZone(QTimeZone("Europe/Berlin"));
        EXPECT_EQ(lokal.date(), f.tag);
        EXPECT_EQ(lokal.time(), QTime(10, 0));
        ASSERT_TRUE(e.ende);
        // Elapsed seconds and the wall clock are both checked. They agree even on the changeover
        // days, because the clocks change at night, before 10:00.
        EXPECT_EQ(e.beginn.secsTo(*e.ende), 3600);
        EXPECT_EQ(e.ende->toTimeZone(QTimeZone("Europe/Berlin")).time(), QTime(11, 0));
        // Without a listing at hand the title uses the general label and the place is empty, yet
        // the listing's id is still carried over from the inquiry.
        EXPECT_EQ(e.titel, QStringLiteral("Besichtigung: Objekt"));
        EXPECT_EQ(e.ort, QString());
        EXPECT_EQ(e.objektID, a.objektID);
        EXPECT_EQ(e.kontaktID, kontakt);
        EXPECT_FALSE(e.fuerTeam);
        EXPECT_FALSE(e.erinnerungMinuten);
    }
    const Objekt ohne = objektMit(QStringLiteral(" "));
    EXPECT_EQ(AnfrageDetailModell::besichtigungsEingabe(a, kontakt, ohne, faelle[0].jetzt).titel,
              QStringLiteral("Besichtigung: Objekt ohne Titel"));
    // No street is given here, so the place must be just postcode and town, without a stray comma
    // in front.
    const Objekt mit = objektMit(QStringLiteral("Altbau"), QStringLiteral("87509"), QStringLiteral("Immenstadt"));
    const TerminEingabe e = AnfrageDetailModell::besichtigungsEingabe(a, kontakt, mit, faelle[0].jetzt);
    EXPECT_EQ(e.titel, QStringLiteral("Besichtigung: Altbau"));
    EXPECT_EQ(e.ort, QStringLiteral("87509 Immenstadt"));
}

// Opened while the inquiries still load: the loading state, then the inquiry; the read mark ran
// before the list held it, so the inquiry stays unread, and its thread is loaded all the same.
TEST(AnfrageDetail, GeoeffnetWaehrendDasLadenLaeuft) {
    DetailAufbau u;
    auto d = u.detail(AnfragenAufbau::anfrage(3));
    EXPECT_EQ(d->ansicht(), AnfrageDetailModell::Ansicht::laedt);
    d->erscheinen();
    // This wait has to come before u.laden(): the thread must arrive while the inquiries are still
    // not loaded.
    ASSERT_TRUE(u.warten([&] { return d->verlauf().has_value(); }));
    u.laden();
    EXPECT_EQ(d->ansicht(), AnfrageDetailModell::Ansicht::anfrage);
    EXPECT_EQ(d->verlauf()->size(), 1);
    const auto a = d->anfrage();
    ASSERT_TRUE(a);
    // The listing is not loaded in the listings model: task B fetched it once the inquiry came.
    ASSERT_TRUE(u.warten([&] { return d->nachgeladen().has_value(); }));
    // The fetched listing must be the one the inquiry points to.
    EXPECT_EQ(d->objekt()->id(), a->objektID);
}

// Appearing does two things: it takes the unread mark off the shared inquiry and loads the thread.
TEST(AnfrageDetail, OeffnenMarkiertGelesenUndLaedtDenVerlauf) {
    DetailAufbau u;
    u.laden();
    // Read before erscheinen(), since that call changes the count. Inquiry 1 starts unread, so
    // exactly one is taken off.
    const int vorher = u.modell.ungeleseneAnzahl();
    auto d = u.detail(AnfragenAufbau::anfrage(1));
    d->erscheinen();
    // A thread that came back without mails still has a value, so has_value() means "loaded" and
    // not "has mails".
    ASSERT_TRUE(u.warten([&] { return d->verlauf().has_value(); }));
    EXPECT_EQ(u.modell.ungeleseneAnzahl(), vorher - 1);
    EXPECT_FALSE(u.eintrag(1).ungelesen());
    EXPECT_FALSE(d->verlaufLaedt());
    // Its own message first, no mails yet.
    EXPECT_EQ(KorrespondenzKarte::eintraege(*d->anfrage(), d->verlauf()).size(), 1);
    EXPECT_EQ(d->mailAuftrag().empfaengerName, QStringLiteral("Jana Pfister"));
}

// Two ways lead to "not found": a loaded list that lacks the id, and a list whose load failed.
TEST(AnfrageDetail, NichtGefunden) {
    DetailAufbau u;
    u.laden();
    EXPECT_EQ(u.detail(QUuid::createUuid())->ansicht(), AnfrageDetailModell::Ansicht::nichtGefunden);

    // A second fixture, because the first has already loaded its inquiries and the failure must
    // hit the first load.
    DetailAufbau f;
    f.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("anfragenLaden"));
    AnfragenAufbau::Lauf l(f.ladenAufgabe());
    ASSERT_TRUE(f.warten([&] { return l.fertig(); }));
    // The failed state is confirmed first. The detail must then leave its loading state, although
    // no list ever arrived.
    ASSERT_TRUE(f.modell.laden().istFehler());
    EXPECT_EQ(f.detail(AnfragenAufbau::anfrage(1))->ansicht(), AnfrageDetailModell::Ansicht::nichtGefunden);
}

// A failed reload of the thread keeps the mails and shows the sentence with them.
TEST(AnfrageDetail, FehlgeschlagenesNachladenBehaeltDieMails) {
    DetailAufbau u;
    u.laden();
    auto d = u.detail(AnfragenAufbau::anfrage(3));
    d->erscheinen();
    ASSERT_TRUE(u.warten([&] { return d->verlauf().has_value(); }));
    const QList<Nachricht> alt = *d->verlauf();
    // Armed only after the first load is in, otherwise that load would take the failure and there
    // would be no mails to keep.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mailsLaden"));
    d->mailGesendet();
    // The wait is for the error: verlauf() already holds the old mails, so waiting for it would
    // end at once.
    ASSERT_TRUE(u.warten([&] { return d->verlaufFehler().has_value(); }));
    EXPECT_EQ(*d->verlauf(), alt);
    EXPECT_TRUE(d->verlaufFehler()->startsWith(QStringLiteral("Der Mail-Verlauf ließ sich nicht laden. Keine")));
    EXPECT_FALSE(d->verlaufLaedt());
}

// A reply marks a new inquiry contacted; one already contacted keeps its state. Each raises the
// success counter once.
TEST(AnfrageDetail, GesendeteAntwort) {
    DetailAufbau u;
    u.laden();
    for (int n : {1, 3, 6}) {
        SCOPED_TRACE(n);
        // Copied before the reply, because the same entry is changed by it. Inquiry 1 goes in as
        // neu and must come out as kontaktiert; any other state has to come out as it went in.
        const Anfrage::Stand vorher = u.eintrag(n).stand;
        auto d = u.detail(AnfragenAufbau::anfrage(n));
        QSignalSpy erfolg(d.get(), &AnfrageDetailModell::erfolgreich);
        d->mailGesendet();
        // Counter and signal are checked before any waiting: success is reported within
        // mailGesendet() itself and does not depend on the thread's reload.
        EXPECT_EQ(d->erfolgZaehler(), 1);
        EXPECT_EQ(erfolg.size(), 1);
        ASSERT_TRUE(u.warten([&] { return d->verlauf().has_value(); }));
        EXPECT_EQ(u.eintrag(n).stand, vorher == Anfrage::Stand::neu ? Anfrage::Stand::kontaktiert : vorher);
    }
}

// The reply is prepared in two steps: antworten() starts it, and antwortBereit tells that the mail
// order can be read, with the listing settled for its subject line.
TEST(AnfrageDetail, AntwortVorschlagNenntDasObjekt) {
    DetailAufbau u;
    u.laden();
    u.listingsLaden();
    auto d = u.detail(AnfragenAufbau::anfrage(4));  // no name
    QSignalSpy bereit(d.get(), &AnfrageDetailModell::antwortBereit);
    d->antworten();
    ASSERT_TRUE(u.warten([&] { return bereit.size() == 1; }));
    const MailAuftrag m = d->mailAuftrag();
    EXPECT_EQ(m.ziel, MailZiel::anfrage(AnfragenAufbau::anfrage(4)));
    // A missing name stays nullopt, and the greeting then closes after "Guten Tag" without one.
    EXPECT_FALSE(m.empfaengerName);
    EXPECT_EQ(m.empfaenger, QStringLiteral("anfrage.wohnung@beispielpost.de"));
    EXPECT_EQ(m.vorschlag.betreff, QStringLiteral("Ihre Anfrage: ") + AnfrageDetailModell::objektLabel(d->objekt()));
    EXPECT_TRUE(m.vorschlag.text.startsWith(QStringLiteral("Guten Tag,\n\n")));
}

// A listing neither loaded nor fetchable: the reply still opens and names "Objekt".
TEST(AnfrageDetail, ObjektNichtZuHolen) {
    DetailAufbau u;
    u.laden();
    auto d = u.detail(AnfragenAufbau::anfrage(1));
    // The listings were not loaded, so antworten() has to fetch this one, and that fetch is
    // refused.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektLaden"));
    QSignalSpy bereit(d.get(), &AnfrageDetailModell::antwortBereit);
    d->antworten();
    ASSERT_TRUE(u.warten([&] { return bereit.size() == 1; }));
    EXPECT_FALSE(d->objekt());
    EXPECT_EQ(d->mailAuftrag().vorschlag.betreff, QStringLiteral("Ihre Anfrage: Objekt"));
    // The refused fetch stays silent: the user asked for a reply and gets it, so no error sentence
    // appears.
    EXPECT_FALSE(d->meldung());
}

// The names are looked up by id, so each agent in the model must be found in the hash.
TEST(AnfrageDetail, MaklerNamenErsterGewinnt) {
    DetailAufbau u;
    u.laden();
    auto d = u.detail(AnfragenAufbau::anfrage(1));
    const QList<Makler> makler = u.modell.makler();
    ASSERT_FALSE(makler.isEmpty());
    const QHash<QUuid, QString> namen = d->maklerNamen();
    for (const Makler& m : makler) EXPECT_TRUE(namen.contains(m.id));
    // Two agents with one id: the first name stays.
    QList<Makler> doppelt{{makler[0].id, QStringLiteral("Erste")}, {makler[0].id, QStringLiteral("Zweite")}};
    // Inserting into a QHash replaces the value of an existing key, so simply inserting in list
    // order would leave "Zweite" here.
    QHash<QUuid, QString> erwartet{{makler[0].id, QStringLiteral("Erste")}};
    EXPECT_EQ(ObjektDetailModell::maklerNamen(doppelt), erwartet);
}

// Deleting closes the detail, but the shared selection is cleared only if it pointed to the
// deleted inquiry.
TEST(AnfrageDetail, LoeschenLeertNurDieEigeneAuswahl) {
    for (bool ausgewaehlt : {true, false}) {
        SCOPED_TRACE(ausgewaehlt);
        DetailAufbau u(20ms);
        u.laden();
        const QUuid id = AnfragenAufbau::anfrage(2);
        const QUuid andere = AnfragenAufbau::anfrage(1);
        u.navigation.setzeAnfrageAuswahl(ausgewaehlt ? id : andere);
        auto d = u.detail(id);
        QSignalSpy zu(d.get(), &AnfrageDetailModell::schliessen);
        d->loeschen();
        // Readable only because the deletion is still pending; the flag must be down again once
        // schliessen has come.
        EXPECT_TRUE(d->arbeitet());
        ASSERT_TRUE(u.warten([&] { return zu.size() == 1; }));
        EXPECT_FALSE(u.modell.anfrage(id));
        // With inquiry 2 selected the selection ends up empty; with inquiry 1 selected it still
        // names inquiry 1.
        EXPECT_EQ(u.navigation.anfrageAuswahl(), ausgewaehlt ? std::nullopt : std::optional(andere));
        EXPECT_FALSE(d->arbeitet());
    }
}

// The same refusal twice gives the same sentence, so only the counter and the signal can tell a
// view that it failed again.
TEST(AnfrageDetail, ZweiFehlgeschlageneLoeschungen) {
    DetailAufbau u;
    u.laden();
    auto d = u.detail(AnfragenAufbau::anfrage(2));
    QSignalSpy fehl(d.get(), &AnfrageDetailModell::fehlgeschlagen);
    for (int i = 1; i <= 2; ++i) {
        // Armed in each round, since one arming covers a single call.
        u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("loeschen"));
        d->loeschen();
        ASSERT_TRUE(u.warten([&] { return !d->arbeitet(); }));
        EXPECT_EQ(d->fehlerZaehler(), i);
    }
    EXPECT_EQ(fehl.size(), 2);
    EXPECT_EQ(d->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_TRUE(u.modell.anfrage(AnfragenAufbau::anfrage(2)));
}

// The take-over: "Wird übernommen" with the busy flag, then the taken-over inquiry; a refusal
// shows "Nicht übernommen" and the sentence, and a new press tries again.
TEST(AnfrageDetail, Uebernahme) {
    DetailAufbau u(20ms);
    u.laden();
    const QUuid id = AnfragenAufbau::anfrage(1);
    auto d = u.detail(id);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("alsKontaktUebernehmen"));
    d->uebernehmen();
    // Checked straight after the press, before the store has answered.
    EXPECT_EQ(d->uebernahme(), Knopfzustand::arbeitet(QStringLiteral("Wird übernommen")));
    EXPECT_TRUE(d->arbeitet());
    ASSERT_TRUE(u.warten([&] { return !d->arbeitet(); }));
    EXPECT_EQ(d->uebernahme(), Knopfzustand::fehler(QStringLiteral("Nicht übernommen")));
    EXPECT_EQ(d->fehlerZaehler(), 1);
    EXPECT_FALSE(u.eintrag(1).kontaktID);

    d->uebernehmen();
    // The new press removes the old sentence at once, not only when it succeeds.
    EXPECT_FALSE(d->meldung());
    ASSERT_TRUE(u.warten([&] { return !d->arbeitet(); }));
    EXPECT_EQ(d->uebernahme(), Knopfzustand::bereit());
    ASSERT_TRUE(u.eintrag(1).kontaktID);
    // The new contact stands first in the contact list, and the inquiry refers to it by id.
    EXPECT_EQ(u.kontakte.liste().first().id, *u.eintrag(1).kontaktID);

    // Each viewing plan is a template of its own.
    d->besichtigungPlanen();
    // The template carries an id of its own beside the input, so a view can tell a second press
    // from the first even if the input is the same. terminFertig() clears it.
    ASSERT_TRUE(d->terminVorlage());
    const QUuid erste = d->terminVorlage()->id;
    EXPECT_EQ(d->terminVorlage()->eingabe.kontaktID, u.eintrag(1).kontaktID);
    d->besichtigungPlanen();
    EXPECT_NE(d->terminVorlage()->id, erste);
    d->terminFertig();
    EXPECT_FALSE(d->terminVorlage());
}

// A refused state or agent change puts the stored value back and shows the sentence.
TEST(AnfrageDetail, AbgelehnteAenderungen) {
    DetailAufbau u(20ms);
    u.laden();
    auto d = u.detail(AnfragenAufbau::anfrage(1));
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("standSetzen"));
    d->standAendern(Anfrage::Stand::erledigt);
    // The new state is visible before the store answers; the refusal then has to bring back neu.
    EXPECT_EQ(u.eintrag(1).stand, Anfrage::Stand::erledigt);
    ASSERT_TRUE(u.warten([&] { return d->fehlerZaehler() == 1; }));
    EXPECT_EQ(u.eintrag(1).stand, Anfrage::Stand::neu);
    EXPECT_EQ(d->meldung(), RivurFehler::keinNetz().meldung());

    const QUuid makler = u.modell.makler().first().id;
    d->zustaendigAendern(makler);
    EXPECT_FALSE(d->meldung());
    EXPECT_EQ(u.eintrag(1).zustaendig, makler);
    // Lets the accepted assignment finish, so that the refusal armed next hits the second one and
    // the agent counts as the stored value.
    u.ablaufen(500ms);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("zuweisen"));
    d->zustaendigAendern(std::nullopt);
    EXPECT_FALSE(u.eintrag(1).zustaendig);
    ASSERT_TRUE(u.warten([&] { return d->fehlerZaehler() == 2; }));
    // The rollback goes to the last accepted value, the agent, and not to the empty value the
    // inquiry started with.
    EXPECT_EQ(u.eintrag(1).zustaendig, makler);
}

// Calls and messages go out as addresses that the fixture records in order; oeffnenGelingt decides
// whether opening them succeeds.
TEST(AnfrageDetail, AnrufenOhneProgramm) {
    DetailAufbau u;
    u.laden();
    auto d = u.detail(AnfragenAufbau::anfrage(1));
    d->anrufen();
    d->nachrichtSchreiben();
    EXPECT_EQ(u.geoeffnet,
              (QList<QUrl>{QUrl(QStringLiteral("tel:015123784410")), QUrl(QStringLiteral("sms:015123784410"))}));
    EXPECT_FALSE(d->meldung());
    u.oeffnenGelingt = false;
    d->anrufen();
    EXPECT_EQ(d->meldung(),
              QStringLiteral("Auf diesem Rechner ist kein Programm für Anrufe oder Nachrichten eingerichtet."));
    EXPECT_EQ(d->fehlerZaehler(), 1);
    // A reply sent since takes the sentence away.
    d->mailGesendet();
    EXPECT_FALSE(d->meldung());
    // Lets the thread reload started by mailGesendet() finish before the test goes on with another
    // inquiry.
    ASSERT_TRUE(u.warten([&] { return d->verlauf().has_value(); }));
    // No number: nothing is opened.
    auto ohne = u.detail(AnfragenAufbau::anfrage(2));
    ohne->anrufen();
    // Three are the first call, the message and the call that failed to open, which is recorded
    // too; the inquiry without a number adds none.
    EXPECT_EQ(u.geoeffnet.size(), 3);
}

// Going to the listing or the contact sets the path to that single id and also switches the
// section. Inquiry 5 must already have a contact for the second half.
TEST(AnfrageDetail, ZumObjektUndZumKontakt) {
    DetailAufbau u;
    u.laden();
    u.listingsLaden();
    auto d = u.detail(AnfragenAufbau::anfrage(5));
    ASSERT_TRUE(d->objekt());
    d->zumObjekt();
    EXPECT_EQ(u.navigation.objektPfad(), QList<QUuid>{d->objekt()->id()});
    EXPECT_EQ(u.navigation.bereich(), Navigation::Bereich::objekte);
    d->kontaktOeffnen();
    EXPECT_EQ(u.navigation.kontaktPfad(), QList<QUuid>{*u.eintrag(5).kontaktID});
    EXPECT_EQ(u.navigation.bereich(), Navigation::Bereich::kontakte);
}

// Without a message the thread starts with the mails; without an e-mail address the reply goes
// to the empty text and without a name it names nobody.
TEST(AnfrageDetail, OhneNachrichtUndOhneAdresse) {
    DetailAufbau u;
    // Stands in front of the fixture's own data and supplies a list with just this one bare
    // inquiry.
    SkriptDaten skript(u.daten);
    Anfrage a;
    a.id = QUuid::createUuid();
    a.objektID = QUuid::createUuid();
    a.erstellt = u.uhr.jetzt();
    skript.liste = QList<Anfrage>{a};
    // The model and the data are passed as parameters and not captured: a coroutine keeps its
    // parameters, whereas captures would be gone with the temporary lambda after this statement.
    AnfragenAufbau::Lauf l([](AnfragenModell& m, AnfragenDaten& d) -> QCoro::Task<void> {
        co_await m.ladenAusfuehren(d, {});
    }(u.modell, skript));
    ASSERT_TRUE(u.warten([&] { return l.fertig(); }));
    auto d = u.detail(a.id);
    d->erscheinen();
    ASSERT_TRUE(u.warten([&] { return d->verlauf().has_value(); }));
    // No message means no entry of its own, so with no mails the thread is empty, where inquiry 1
    // above had one entry.
    EXPECT_TRUE(KorrespondenzKarte::eintraege(*d->anfrage(), d->verlauf()).isEmpty());
    const MailAuftrag m = d->mailAuftrag();
    EXPECT_EQ(m.empfaenger, QString());
    EXPECT_FALSE(m.empfaengerName);
    // The listing is unknown everywhere: the reply names "Objekt".
    EXPECT_EQ(m.vorschlag.betreff, QStringLiteral("Ihre Anfrage: Objekt"));
}
