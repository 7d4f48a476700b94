// The chat's view model on the demo: loading, sending, voice input, take-over and discard.

#include "Aufbau.h"

#include <QSignalSpy>

namespace {

// Runs the chat's view model without widgets on the demo services and checks its state, its
// signals and what reached the recording fakes. Most tests start from an opened model that has
// loaded the example pair of question and answer. Methods that return a task are run to their end
// by the fixture, while the variants ending in Starten return at once and need clock steps to
// finish. Failures are armed by call name and used up by the next matching call, so they have to
// be set just before the step they are meant for.
const QString veraltet = RivurFehler::standVeraltet;

TEST(ObjektChatModell, OeffnenLaedtDasBeispielUndRolltNach60ms) {
    Aufbau a;
    auto m = a.modell();
    // The spy is connected before the load starts, so an early scroll request would be counted
    // too.
    QSignalSpy rollen(m.get(), &ObjektChatModell::nachUntenGewuenscht);
    EXPECT_FALSE(m->geladen());
    m->oeffnen(false);
    a.vor(0ms);
    ASSERT_TRUE(m->geladen());
    ASSERT_EQ(m->nachrichten().anzahl(), 2);
    EXPECT_TRUE(m->nachrichten().eintrag(0).vomNutzer());
    EXPECT_TRUE(m->nachrichten().eintrag(1).proposedPatch);
    EXPECT_EQ(rollen.count(), 0);
    // 59 ms and then 1 ms pin the delay from both sides: a request that comes too early fails
    // here, one that comes too late fails after the next step.
    a.vor(59ms);
    EXPECT_EQ(rollen.count(), 0);
    a.vor(1ms);
    EXPECT_EQ(rollen.count(), 1) << "60 ms after the count changed";
    // The same list again changes no count and asks for no scroll.
    a.ausfuehren(m->verlaufLaden({}));
    // 100 ms is longer than the scroll delay, so a request started by the second load would have
    // arrived by now.
    a.vor(100ms);
    EXPECT_EQ(rollen.count(), 1);
    EXPECT_EQ(m->fehlerZaehler(), 0);
    EXPECT_FALSE(m->meldung());
}

TEST(ObjektChatModell, ErsterLadefehlerGibtBegruessungSatzUndEinenFehler) {
    Aufbau a;
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("verlauf"));
    auto m = a.geoeffnet();
    // A failed first load also counts as loaded. Otherwise the sheet would keep showing its
    // loading state instead of the greeting and the notice.
    EXPECT_TRUE(m->geladen());
    EXPECT_EQ(m->nachrichten().anzahl(), 0);
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(m->fehlerZaehler(), 1);
    // A later failure keeps the rows it had.
    a.ausfuehren(m->verlaufLaden({}));
    ASSERT_EQ(m->nachrichten().anzahl(), 2);
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("verlauf"));
    a.ausfuehren(m->verlaufLaden({}));
    EXPECT_EQ(m->nachrichten().anzahl(), 2);
    // The counter goes from 1 to 2: the successful load in between does not set it back.
    EXPECT_EQ(m->fehlerZaehler(), 2);
}

TEST(ObjektChatModell, MitAufnahmeErgaenzenUndAufnahmeNachDemLaden) {
    // Both ways through the first load must end in a running recording; they differ in when it
    // starts and whether a notice is left.
    for (const bool scheitert : {false, true}) {
        Aufbau a;
        if (scheitert) a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("verlauf"));
        a.chat.verzoegerungen = {200ms};
        auto m = a.modell();
        m->oeffnen(true);
        a.vor(100ms);
        // After 100 of 200 ms the successful load is still waiting, so nothing records yet. The
        // armed failure does not wait for the delay, so there the recording has already begun.
        EXPECT_EQ(a.ton->gestartet, scheitert ? 1 : 0) << "a failed load answers at once";
        a.vor(100ms);
        // The load is due at 200 ms; this extra step without time lets the recording that follows
        // it get under way.
        a.vor(0ms);
        EXPECT_EQ(m->modus(), ChatModus::extend);
        EXPECT_TRUE(m->rekorder().nimmtAuf());
        EXPECT_EQ(a.ton->gestartet, 1);
        EXPECT_EQ(m->meldung().has_value(), scheitert) << "the start keeps the load's notice";
    }
}

TEST(ObjektChatModell, NurDieNeuesteLadungZaehlt) {
    Aufbau a;
    auto m = a.geoeffnet();
    ASSERT_EQ(m->nachrichten().anzahl(), 2);
    // An older load holds its answer back while the conversation grows and a newer load answers.
    a.chat.verzoegerungen = {300ms, 0ms};
    bool alteFertig = false;
    // Holds the older load as a running task while the test goes on. It is declared after the flag
    // and the model, so it is destroyed before the things its task refers to.
    AufgabenBereich b;
    b.starten([&](Abbruch ab) -> QCoro::Task<void> {
        co_await m->verlaufLaden(ab);
        alteFertig = true;
    });
    // Writes through the wrapped service, past the recording fake and the model, so the stored
    // conversation grows from 2 to 4 messages without the model knowing.
    a.ausfuehren(a.chat.innen.senden(a.objekt.id(), ChatModus::ask, QStringLiteral("Neu"), std::nullopt, {}));
    a.ausfuehren(m->verlaufLaden({}));
    EXPECT_EQ(m->nachrichten().anzahl(), 4);
    // Lets the older load finish, in at most five steps. Its late answer must be dropped, or the
    // list would fall back to an outdated state.
    for (int i = 0; i < 5 && !alteFertig; ++i) a.vor();
    EXPECT_TRUE(alteFertig);
    EXPECT_EQ(m->nachrichten().anzahl(), 4) << "the older answer never replaces the newer one";
}

// One row of the send table: the draft, an optional failure and the state expected afterwards. A
// row without an expected notice also expects the error counter to stay at 0.
struct SendeFall {
    const char* name;
    QString entwurf;
    std::optional<RivurFehler> fehler;
    // When set, the test types a new draft while the send is under way.
    bool neuGetippt;
    std::optional<QString> erwarteterEntwurf;
    std::optional<QString> erwarteteMeldung;
};

TEST(ObjektChatModell, SendenTabelle) {
    const RivurFehler zuViele = RivurFehler::server(QStringLiteral("429"), QStringLiteral("Rate limit"));
    // The rate limit comes in two forms, as the code 429 or, without a code, inside the message.
    // Both must give the same catalogue text, while other server errors show their own message.
    const RivurFehler zuVieleText = RivurFehler::server(std::nullopt, QStringLiteral("HTTP 429 Too Many"));
    const RivurFehler server = RivurFehler::server(QStringLiteral("500"), QStringLiteral("Die KI ist gerade weg."));
    Aufbau muster;
    // Trimming shows in the rows: " Baujahr? " comes back after a failure as "Baujahr?", but a
    // draft of blanks is never sent and stays exactly as typed. A draft typed in the meantime wins
    // over the one that failed.
    const QList<SendeFall> faelle{
        {"leer", QStringLiteral("  \n "), std::nullopt, false, QStringLiteral("  \n "), std::nullopt},
        {"erfolg", QStringLiteral("  Baujahr?\n"), std::nullopt, false, QString(), std::nullopt},
        {"fehlerZurueck", QStringLiteral(" Baujahr? "), RivurFehler::keinNetz(), false, QStringLiteral("Baujahr?"),
         RivurFehler::keinNetz().meldung()},
        {"fehlerNeuGetippt", QStringLiteral("Baujahr?"), RivurFehler::keinNetz(), true, QStringLiteral("Neu"),
         RivurFehler::keinNetz().meldung()},
        {"zuVieleCode", QStringLiteral("x"), zuViele, false, QStringLiteral("x"),
         muster.text(QStringLiteral("zuViele"))},
        {"zuVieleText", QStringLiteral("x"), zuVieleText, false, QStringLiteral("x"),
         muster.text(QStringLiteral("zuViele"))},
        {"server", QStringLiteral("x"), server, false, QStringLiteral("x"), QStringLiteral("Die KI ist gerade weg.")},
    };
    for (const SendeFall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbau a;
        auto m = a.geoeffnet();
        const auto vorher = a.chat.gesendet.size();
        m->setzeEntwurf(f.entwurf);
        if (f.fehler) a.bestand.naechsterAufrufScheitert(*f.fehler, QStringLiteral("senden"));
        a.chat.verzoegerungen = {};
        m->sendenStarten();
        // This has to come after the start, which has already taken the old draft, and before the
        // clock steps, in which the failure arrives.
        if (f.neuGetippt) m->setzeEntwurf(QStringLiteral("Neu"));
        for (int i = 0; i < 10; ++i) a.vor();
        EXPECT_FALSE(m->sendet());
        EXPECT_EQ(m->entwurf(), f.erwarteterEntwurf);
        EXPECT_EQ(m->meldung(), f.erwarteteMeldung);
        EXPECT_EQ(m->fehlerZaehler(), f.erwarteteMeldung ? 1 : 0);
        // Nothing goes out for a blank draft, so there is no last message to look at and the
        // remaining checks are skipped.
        if (f.entwurf.trimmed().isEmpty()) {
            EXPECT_EQ(a.chat.gesendet.size(), vorher);
            continue;
        }
        ASSERT_EQ(a.chat.gesendet.size(), vorher + 1);
        EXPECT_EQ(a.chat.gesendet.last().text, Text::getrimmt(f.entwurf));
        // A success adds the question and its answer, 2 + 2 = 4 rows. After a failure the two rows
        // from the load remain.
        EXPECT_EQ(m->nachrichten().anzahl(), f.fehler ? 2 : 4);
    }
}

TEST(ObjektChatModell, ZweitesSendenWaehrendEinesLaeuftTutNichts) {
    Aufbau a;
    auto m = a.geoeffnet();
    // Set after opening, so that the first load does not use up the delay meant for the reload
    // after the send.
    a.chat.verzoegerungen = {500ms};
    m->setzeEntwurf(QStringLiteral("Eins"));
    m->sendenStarten();
    a.vor(0ms);
    EXPECT_TRUE(m->sendet());
    // The draft may change while a send runs. Both starts below must be ignored and leave it
    // alone, or the text would be lost without having been sent.
    m->setzeEntwurf(QStringLiteral("Zwei"));
    m->sendenStarten();
    m->pruefenStarten();
    a.vor(0ms);
    EXPECT_EQ(a.chat.gesendet.size(), 1);
    EXPECT_EQ(m->entwurf(), QStringLiteral("Zwei"));
    EXPECT_EQ(m->nachrichten().anzahl(), 2) << "the question shows only through the reload";
    for (int i = 0; i < 8; ++i) a.vor();
    EXPECT_FALSE(m->sendet());
    // After the send the list is the stored one.
    const QList<ChatNachricht> gespeichert = a.ausfuehren(a.chat.innen.verlauf(a.objekt.id(), {}));
    // The sizes are compared first because the loop reads both lists by the same index.
    ASSERT_EQ(m->nachrichten().anzahl(), gespeichert.size());
    for (int i = 0; i < gespeichert.size(); ++i) EXPECT_EQ(m->nachrichten().eintrag(i), gespeichert[i]);
}

TEST(ObjektChatModell, PruefenSendetDiePruefNachricht) {
    Aufbau a;
    auto m = a.geoeffnet();
    m->setzeModus(ChatModus::audit);
    // The check sends a fixed text from the catalogue, so a draft that is already there must
    // neither be sent nor cleared.
    m->setzeEntwurf(QStringLiteral("bleibt"));
    a.ausfuehren(m->pruefen({}));
    ASSERT_EQ(a.chat.gesendet.size(), 1);
    EXPECT_EQ(a.chat.gesendet[0].text, a.text(QStringLiteral("pruefNachricht")));
    EXPECT_EQ(a.chat.gesendet[0].modus, ChatModus::audit);
    EXPECT_EQ(m->entwurf(), QStringLiteral("bleibt"));
}

// Voice input with the recording fake.
TEST(ObjektChatModell, AufnahmeSendetMitDemModus) {
    // The draft before the recording and the text expected to go out with it.
    struct Fall {
        ChatModus modus;
        QString entwurf;
        QString gesendet;
    };
    Aufbau muster;
    // With an empty draft, extend mode sends the catalogue's memo text. In ask mode a blank draft
    // goes out as an empty text, since the recording carries the question. In audit mode the typed
    // text goes along, trimmed.
    for (const Fall& f :
         {Fall{ChatModus::extend, QString(), muster.text(QStringLiteral("memoNachricht"))},
          Fall{ChatModus::ask, QStringLiteral(" \n"), QString()},
          Fall{ChatModus::audit, QStringLiteral("  Keller trocken \n"), QStringLiteral("Keller trocken")}}) {
        Aufbau a;
        auto m = a.geoeffnet();
        m->setzeModus(f.modus);
        m->setzeEntwurf(f.entwurf);
        m->umschaltenStarten();
        a.vor(0ms);
        ASSERT_TRUE(m->rekorder().nimmtAuf());
        // The sound's length and the clock are moved by the same two seconds, so the recording is
        // long enough to be sent.
        a.ton->ton(2.0, -20);
        a.vor(2000ms);
        // The same call that started the recording now ends it and sends it.
        m->umschaltenStarten();
        for (int i = 0; i < 10; ++i) a.vor();
        ASSERT_EQ(a.chat.gesendet.size(), 1);
        EXPECT_EQ(a.chat.gesendet[0].text, f.gesendet);
        ASSERT_TRUE(a.chat.gesendet[0].aufnahme);
        EXPECT_EQ(a.chat.gesendet[0].aufnahme->mime, QStringLiteral("audio/mp4"));
        EXPECT_FALSE(a.chat.gesendet[0].aufnahme->daten.isEmpty());
        EXPECT_TRUE(m->entwurf().isEmpty());
    }
}

TEST(ObjektChatModell, KurzeAufnahmeUndKreuzSendenNichts) {
    Aufbau a;
    auto m = a.geoeffnet();
    m->setzeModus(ChatModus::extend);
    // Starting a recording asks the view to give up the keyboard focus, once per start.
    QSignalSpy fokus(m.get(), &ObjektChatModell::fokusAbgeben);
    m->umschaltenStarten();
    a.vor(0ms);
    EXPECT_EQ(fokus.count(), 1);
    // Half a second is too short to be sent. The notice for this is kept apart from the error
    // notice and does not raise the error counter.
    a.ton->ton(0.5, -20);
    a.vor(500ms);
    m->umschaltenStarten();
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_TRUE(a.chat.gesendet.isEmpty());
    EXPECT_EQ(m->hinweis(), ObjektChatModell::zuKurz);
    EXPECT_EQ(m->fehlerZaehler(), 0) << "no error feedback for the recorder's notices";

    m->umschaltenStarten();
    a.vor(0ms);
    EXPECT_FALSE(m->hinweis()) << "a start clears the notice";
    a.ton->ton(3.0, -20);
    a.vor(3000ms);
    // Three seconds would have been enough to send, so it is the discard, and not the length, that
    // keeps this recording back.
    m->aufnahmeVerwerfen();
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_FALSE(m->rekorder().nimmtAuf());
    EXPECT_TRUE(a.chat.gesendet.isEmpty());
    EXPECT_FALSE(m->hinweis());
}

TEST(ObjektChatModell, GescheiterteSprachnotizLaesstFeldLeer) {
    Aufbau a;
    auto m = a.geoeffnet();
    m->setzeEntwurf(QStringLiteral("Getippt"));
    m->umschaltenStarten();
    a.vor(0ms);
    a.ton->ton(2.0, -20);
    a.vor(2000ms);
    // Armed before the second toggle, because that is the call that sends.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("senden"));
    m->umschaltenStarten();
    for (int i = 0; i < 10; ++i) a.vor();
    ASSERT_EQ(a.chat.gesendet.size(), 1);
    EXPECT_EQ(a.chat.gesendet[0].text, QStringLiteral("Getippt"));
    // Unlike a failed typed message, a failed voice note does not put its text back: the field
    // stays empty and the notice reports the error.
    EXPECT_TRUE(m->entwurf().isEmpty());
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
}

TEST(ObjektChatModell, SchliessenBeendetDieAufnahme) {
    Aufbau a;
    auto m = a.geoeffnet();
    m->umschaltenStarten();
    a.vor(0ms);
    ASSERT_TRUE(m->rekorder().nimmtAuf());
    // The fake goes with the model: its count is read from the test's own.
    int abgebrochen = 0;
    a.ton->abgebrochenAuch = &abgebrochen;
    // Destroys the model in the middle of a recording, as closing the sheet would.
    m.reset();
    EXPECT_EQ(abgebrochen, 1) << "the microphone is freed";
}

// Take-over and discard.
ChatNachricht antwortMitVorschlag(ObjektChatModell& m) {
    // Returns a copy of the first message with a proposal, as the model has it now. A copy taken
    // before a take-over keeps its old decision, so tests call this again to see the new one.
    // Without a proposal the test is marked as failed and an empty message comes back.
    for (int i = 0; i < m.nachrichten().anzahl(); ++i)
        if (m.nachrichten().eintrag(i).proposedPatch) return m.nachrichten().eintrag(i);
    ADD_FAILURE() << "no proposal";
    return {};
}

// Turns a JSON literal into the set of chosen fields that a take-over expects.
JSONWert::Objekt felder(const char* json) { return JSONWert::lesen(json).alsObjekt(); }

TEST(ObjektChatModell, NurUnbekannteFelderSpeichertNichts) {
    Aufbau a;
    auto m = a.geoeffnet();
    // The keys are given as zzz, aaa, and the notice is expected to list them sorted as "aaa,
    // zzz". With no known field left, neither a save nor a decision may happen.
    const bool ok = a.ausfuehren(m->uebernehmen(antwortMitVorschlag(*m), felder(R"({"zzz":1,"aaa":2})"), {}));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(a.gespeichert.isEmpty());
    EXPECT_TRUE(a.chat.entschieden.isEmpty());
    EXPECT_EQ(m->meldung(),
              a.text(QStringLiteral("nichtsUebernommen")) + QStringLiteral(": ") +
                  a.text(QStringLiteral("unbekannteFelder"), {{QStringLiteral("felder"), QStringLiteral("aaa, zzz")}}));
    EXPECT_EQ(m->fehlerZaehler(), 1);
    // The basis is the listing as last saved from here; without a save there is none.
    EXPECT_FALSE(m->basis());
}

TEST(ObjektChatModell, GemischteFelderTeilweiseUndSpaeterVollstaendig) {
    Aufbau a;
    auto m = a.geoeffnet();
    const ChatNachricht n = antwortMitVorschlag(*m);
    // The proposal's three fields and one unknown key.
    JSONWert::Objekt gewaehlt = n.proposedPatch->fields;
    // A key the form does not know: it must be left out of the save, recorded as rejected and
    // named in the notice, while the known fields still go through.
    gewaehlt.setzen(QStringLiteral("wunschFeld"), JSONWert(1.0));
    EXPECT_TRUE(a.ausfuehren(m->uebernehmen(n, gewaehlt, {})));
    ASSERT_EQ(a.gespeichert.size(), 1);
    EXPECT_EQ(a.gespeichert[0].formular->wert(QStringLiteral("hasBasement")), JSONWert(true));
    ASSERT_EQ(a.chat.entschieden.size(), 1);
    EXPECT_EQ(a.chat.entschieden[0].entscheidung, ChatEntscheidung::partial) << "the missing fields are open";
    EXPECT_EQ(a.chat.entschieden[0].verworfen, QStringList{QStringLiteral("wunschFeld")});
    EXPECT_EQ(a.chat.entschieden[0].uebernommen, n.proposedPatch->fields);
    EXPECT_EQ(m->meldung(),
              a.text(QStringLiteral("nichtImFormular"), {{QStringLiteral("felder"), QStringLiteral("wunschFeld")}}));
    EXPECT_EQ(m->erfolgZaehler(), 1);
    // The model keeps the saved listing with its new stamp, on which the next take-over builds.
    EXPECT_EQ(m->basis()->standRoh, a.gespeichert[0].standRoh);

    // One missing field, then the last: partial, then applied; the second save uses the first's
    // stamp (a stale one would need the reload, which fails here).
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektLaden"));
    // Read again, so that the next take-over starts from the stored partial decision and not from
    // the pending one.
    ChatNachricht jetzt = antwortMitVorschlag(*m);
    EXPECT_EQ(jetzt.patchDecision, ChatEntscheidung::partial);
    EXPECT_TRUE(a.ausfuehren(m->uebernehmen(jetzt, felder(R"({"heatingYear":1989})"), {})));
    EXPECT_EQ(a.chat.entschieden.last().entscheidung, ChatEntscheidung::partial);
    // The notice about the unknown key from the first take-over must not outlive the next
    // successful one.
    EXPECT_FALSE(m->meldung());
    jetzt = antwortMitVorschlag(*m);
    // This was the last open field, so the decision moves from partial to applied, counting what
    // the two earlier take-overs had already covered.
    EXPECT_TRUE(a.ausfuehren(m->uebernehmen(jetzt, felder(R"({"energyBuildingType":"residential"})"), {})));
    EXPECT_EQ(a.chat.entschieden.last().entscheidung, ChatEntscheidung::applied);
    EXPECT_EQ(antwortMitVorschlag(*m).patchDecision, ChatEntscheidung::applied);
    EXPECT_EQ(a.gespeichert.size(), 3);
    EXPECT_EQ(a.gespeichert.last().formular->wert(QStringLiteral("heatingYear")), JSONWert(1989.0));
}

TEST(ObjektChatModell, AlleFelderOhneFehlendeSindVollstaendig) {
    Aufbau a;
    auto m = a.geoeffnet();
    ChatNachricht n = antwortMitVorschlag(*m);
    // Empties the list in the test's own copy of the message. With nothing missing, taking all
    // proposed fields is complete in one go.
    n.proposedPatch->missingFields = QList<ChatFehlendesFeld>{};
    EXPECT_TRUE(a.ausfuehren(m->uebernehmen(n, n.proposedPatch->fields, {})));
    EXPECT_EQ(a.chat.entschieden.last().entscheidung, ChatEntscheidung::applied);
}

TEST(ObjektChatModell, VeralteterStandWirdEinmalNeuGeladen) {
    Aufbau a;
    auto m = a.geoeffnet();
    const ChatNachricht n = antwortMitVorschlag(*m);
    // The first save is turned down as stale. The model loads the listing anew and saves a second
    // time, so the user sees neither a notice nor an error.
    a.bestand.naechsterAufrufScheitert(RivurFehler::server(veraltet, QStringLiteral("Veraltet.")),
                                       QStringLiteral("formularAendern"));
    EXPECT_TRUE(a.ausfuehren(m->uebernehmen(n, felder(R"({"hasBasement":true})"), {})));
    EXPECT_FALSE(m->meldung());
    EXPECT_EQ(m->fehlerZaehler(), 0);

    // Stale twice: reported after the one retry.
    a.bestand.naechsterAufrufScheitert(RivurFehler::server(veraltet, QStringLiteral("Veraltet.")),
                                       QStringLiteral("formularAendern"));
    a.bestand.naechsterAufrufScheitert(RivurFehler::server(veraltet, QStringLiteral("Wieder veraltet.")),
                                       QStringLiteral("formularAendern"));
    // Both armed failures are used up, one by the save and one by its retry. The notice carries
    // the second message, which shows that there is no third attempt.
    EXPECT_FALSE(a.ausfuehren(m->uebernehmen(antwortMitVorschlag(*m), felder(R"({"hasBasement":false})"), {})));
    EXPECT_EQ(m->meldung(), QStringLiteral("Wieder veraltet."));
    EXPECT_EQ(m->fehlerZaehler(), 1);
}

TEST(ObjektChatModell, OhneStandKeinZugriff) {
    Aufbau a;
    Objekt ohne = a.objekt;
    // Without a stamp the save could not tell whether the listing has changed meanwhile, so the
    // take-over is refused before anything is written.
    ohne.standRoh.reset();
    auto m = a.geoeffnet(ohne);
    EXPECT_FALSE(a.ausfuehren(m->uebernehmen(antwortMitVorschlag(*m), felder(R"({"hasBasement":true})"), {})));
    EXPECT_EQ(m->meldung(), RivurFehler::keinZugriff().meldung());
    EXPECT_TRUE(a.gespeichert.isEmpty());
}

TEST(ObjektChatModell, PreisNachVermarktungsart) {
    // The proposal's neutral price key has no fixed place in the form: the listing's type of
    // marketing decides whether it is saved as cold rent or as purchase price.
    for (const auto& [art, ziel] : {std::pair{QStringLiteral("Miete"), QStringLiteral("coldRent")},
                                    std::pair{QStringLiteral("Kauf"), QStringLiteral("purchasePrice")}}) {
        Aufbau a;
        Objekt o = a.objekt;
        o.vermarktungsart = art;
        auto m = a.geoeffnet(o);
        EXPECT_TRUE(a.ausfuehren(m->uebernehmen(antwortMitVorschlag(*m), felder(R"({"price_amount":25000})"), {})));
        ASSERT_EQ(a.gespeichert.size(), 1);
        EXPECT_EQ(a.gespeichert[0].formular->wert(ziel), JSONWert(25000.0)) << art.toStdString();
    }
}

// The sheet closes while the save is under way: the saved listing still reaches the detail, and
// nothing touches the model that went.
TEST(ObjektChatModell, GespeichertAuchNachDemSchliessen) {
    // The delay keeps the save under way long enough for the model to be destroyed in the middle
    // of it.
    Aufbau a(100ms);
    auto m = a.geoeffnet();
    ASSERT_EQ(m->nachrichten().anzahl(), 2);
    bool gemeldet = false;
    // The callback refers to a local of this test; it belongs to the closed sheet and must not be
    // called once the model is gone.
    m->uebernehmenStarten(antwortMitVorschlag(*m), felder(R"({"hasBasement":true})"), [&](bool) { gemeldet = true; });
    a.vor(0ms);
    m.reset();
    for (int i = 0; i < 10; ++i) a.vor();
    ASSERT_EQ(a.gespeichert.size(), 1);
    EXPECT_EQ(a.gespeichert[0].formular->wert(QStringLiteral("hasBasement")), JSONWert(true));
    EXPECT_FALSE(gemeldet);
}

TEST(ObjektChatModell, EntscheidungsFehlerNachSpeichernZaehltNicht) {
    Aufbau a;
    auto m = a.geoeffnet();
    // The listing is saved first and the decision recorded after it; this makes just the second
    // step fail. The take-over still counts as a success, because the data is in the listing, and
    // the proposal stays pending.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("entscheiden"));
    EXPECT_TRUE(a.ausfuehren(m->uebernehmen(antwortMitVorschlag(*m), felder(R"({"hasBasement":true})"), {})));
    EXPECT_EQ(m->fehlerZaehler(), 0);
    EXPECT_EQ(m->erfolgZaehler(), 1);
    EXPECT_EQ(antwortMitVorschlag(*m).patchDecision, ChatEntscheidung::pending);
}

TEST(ObjektChatModell, VerwerfenNurFehlendeOhneSchluessel) {
    Aufbau a;
    auto m = a.geoeffnet();
    ChatNachricht n = antwortMitVorschlag(*m);
    // Leaves a proposal that has missing fields but none proposed: there are no keys to reject,
    // yet the decision itself must still be recorded.
    n.proposedPatch->fields = {};
    a.ausfuehren(m->verwerfen(n, {}));
    ASSERT_EQ(a.chat.entschieden.size(), 1);
    EXPECT_EQ(a.chat.entschieden[0].entscheidung, ChatEntscheidung::rejected);
    EXPECT_TRUE(a.chat.entschieden[0].verworfen.isEmpty());
    EXPECT_EQ(antwortMitVorschlag(*m).patchDecision, ChatEntscheidung::rejected);

    // When discarding, the decision is the whole action, so its failure is reported and counted,
    // unlike after a take-over that has already saved.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("entscheiden"));
    a.ausfuehren(m->verwerfen(n, {}));
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(m->fehlerZaehler(), 1);
}

}  // namespace
