/*
 * Puts questions to the chat model, feeds it scripted answers and checks the message list, the
 * saves and the counters that result. A test asks with guide->senden, supplies answer text with
 * a.senden and lets pending work run with vor, while a.skript records the questions and what was
 * stored. A recorded save is a pair: the messages handed over and the conversation's total after
 * them, so the two numbers differ once something was stored before. The last test uses the model
 * owned by the app state, because sign-out acts on that one.
 */
#include "Aufbau.h"

#include <QSignalSpy>

namespace {

// Compared code point by code point, so the variation selector U+FE0F and the trailing space must
// match what the model puts before a failure text.
const QString warnung = QStringLiteral("\u26A0\uFE0F ");

TEST(GuideModell, LeererTextUndSendenWaehrendEinerAntwortAendernNichts) {
    Aufbau a;
    a.guide->senden(QStringLiteral(" \n\t "), QStringLiteral("chat"));
    EXPECT_TRUE(a.guide->nachrichten().isEmpty());
    EXPECT_TRUE(a.skript.gefragt.isEmpty());

    a.guide->senden(QStringLiteral("  Erste Frage \n"), QStringLiteral("chat"));
    // The row for the answer exists as soon as the question is accepted, so the size is 2 before
    // any answer text has arrived.
    ASSERT_EQ(a.guide->nachrichten().size(), 2);
    EXPECT_EQ(a.guide->nachrichten()[0].inhalt, QStringLiteral("Erste Frage"));
    a.guide->senden(QStringLiteral("Zweite"), QStringLiteral("chat"));
    // While an answer is running a further question is refused: it adds neither a row nor a
    // request.
    EXPECT_EQ(a.guide->nachrichten().size(), 2);
    EXPECT_EQ(a.skript.gefragt.size(), 1);
}

TEST(GuideModell, JedesElementErsetztDieAntwortUndAendertNurIhreZeile) {
    Aufbau a;
    a.guide->senden(QStringLiteral("Frage"), QStringLiteral("chat"));
    // The spies are attached after the question, otherwise the rows inserted for it would be
    // counted as well.
    QSignalSpy geaendert(&a.guide->liste(), &QAbstractItemModel::dataChanged);
    QSignalSpy eingefuegt(&a.guide->liste(), &QAbstractItemModel::rowsInserted);
    QSignalSpy zurueck(&a.guide->liste(), &QAbstractItemModel::modelReset);
    // Each element carries the whole answer so far, not the next piece. The final content is
    // therefore the third text alone, not the three joined together.
    for (const char* t : {"Hal", "Hallo Wel", "Hallo Welt."}) a.senden(QString::fromUtf8(t));
    EXPECT_EQ(a.guide->nachrichten().last().inhalt, QStringLiteral("Hallo Welt."));
    EXPECT_EQ(geaendert.size(), 3);
    // Row 0 is the question and row 1 its answer, the only row that may report a change.
    EXPECT_EQ(geaendert[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(eingefuegt.size(), 0);
    EXPECT_EQ(zurueck.size(), 0);
    a.ende();
    EXPECT_FALSE(a.guide->laeuft());
}

TEST(GuideModell, FehlerNachTextLaesstNurDenSatzUndZaehlt) {
    Aufbau a;
    a.guide->senden(QStringLiteral("Frage"), QStringLiteral("chat"));
    a.senden(QStringLiteral("Teil der Antwort"));
    a.skript.sender->scheitern(std::make_exception_ptr(RivurFehler::keinNetz()));
    a.vor();
    // The partial text is thrown away; the answer row then holds just the sign and the failure's
    // sentence.
    EXPECT_EQ(a.guide->nachrichten().last().inhalt, warnung + RivurFehler::keinNetz().meldung());
    EXPECT_EQ(a.guide->fehlerZaehler(), 1);
    EXPECT_FALSE(a.guide->laeuft());
    // Gives a wrongly started save time to show up before the empty record is checked.
    for (int i = 0; i < 5; ++i) a.vor();
    EXPECT_TRUE(a.skript.gespeichert.isEmpty()) << "a failed exchange alone is not stored";

    // The next question carries the failed answer in its history, never a placeholder.
    a.guide->senden(QStringLiteral("Nochmal"), QStringLiteral("chat"));
    ASSERT_EQ(a.skript.gefragt.size(), 2);
    const QList<GuideNachricht> verlauf = a.skript.gefragt[1];
    // The history sent is question, failed answer, new question. The row already waiting for the
    // new answer is not part of it.
    ASSERT_EQ(verlauf.size(), 3);
    EXPECT_TRUE(verlauf[1].inhalt.startsWith(warnung));
    EXPECT_EQ(verlauf[2].inhalt, QStringLiteral("Nochmal"));
    a.senden(QStringLiteral("Gut."));
    a.ende();
    ASSERT_EQ(a.skript.gespeichert.size(), 1);
    EXPECT_EQ(a.skript.gespeichert[0].first.size(), 3) << "question, question, usable answer";
    // The total counts the list with the failed answer, 4, although only 3 messages were handed
    // over.
    EXPECT_EQ(a.skript.gespeichert[0].second, 4);
}

TEST(GuideModell, AnhaltenVorUndNachDemErstenElement) {
    Aufbau a;
    a.guide->senden(QStringLiteral("Frage"), QStringLiteral("chat"));
    a.guide->stoppen();
    EXPECT_FALSE(a.guide->laeuft());
    // Stopping before any text removes the empty answer row and keeps the question, so 2 rows
    // become 1.
    EXPECT_EQ(a.guide->nachrichten().size(), 1);

    a.guide->senden(QStringLiteral("Noch eine"), QStringLiteral("chat"));
    a.senden(QStringLiteral("Halb"));
    // Copied before the stop so that the test can still push an element into the old stream
    // afterwards.
    auto zweiter = *a.skript.sender;
    a.guide->stoppen();
    EXPECT_FALSE(a.guide->laeuft());
    zweiter.senden(QStringLiteral("Halb und mehr"));
    for (int i = 0; i < 5; ++i) a.vor();
    // One question left from the first round, then the second question and its half answer: 1 + 2
    // = 3.
    ASSERT_EQ(a.guide->nachrichten().size(), 3);
    EXPECT_EQ(a.guide->nachrichten().last().inhalt, QStringLiteral("Halb")) << "nothing lands after the stop";
    EXPECT_TRUE(a.skript.gespeichert.isEmpty());
}

TEST(GuideModell, NurDieErsteNavigationDerAntwortWirdAusgefuehrt) {
    Aufbau a;
    const QString id = Kennung::klein(QUuid::createUuid());
    a.austausch(QStringLiteral("Wohin?"),
                QStringLiteral("Hier entlang. [[go:/termine]] [[go:listing:") + id + QStringLiteral("]]"));
    EXPECT_EQ(a.zustand.navigation().bereich(), Navigation::Bereich::termine);
    // The second directive has a well-formed id, so it would have opened that object had it been
    // carried out.
    EXPECT_TRUE(a.zustand.navigation().objektPfad().isEmpty());
    EXPECT_EQ(a.guide->groesse(), GuideModell::Groesse::mittel);

    // A fresh setup starts in the overview at full size, so the checks below show that nothing
    // moved.
    Aufbau b;
    b.austausch(QStringLiteral("Wohin?"), QStringLiteral("Schau hier. [[goto:/termine]]"));
    EXPECT_EQ(b.zustand.navigation().bereich(), Navigation::Bereich::uebersicht) << "goto is a button only";
    EXPECT_EQ(b.guide->groesse(), GuideModell::Groesse::gross);
}

TEST(GuideModell, SpeichernLegtEinmalAnUndZaehltWeiter) {
    Aufbau a;
    a.austausch(QStringLiteral("Eins"), QStringLiteral("Antwort eins"));
    EXPECT_EQ(a.skript.angelegt, 1);
    ASSERT_EQ(a.skript.gespeichert.size(), 1);
    EXPECT_EQ(a.skript.gespeichert[0].first.size(), 2);
    EXPECT_EQ(a.skript.gespeichert[0].second, 2);
    EXPECT_EQ(a.skript.zusammengefasst, 1);
    EXPECT_TRUE(a.guide->gespraechID());
    EXPECT_EQ(a.guide->gespeichert(), 2);

    a.austausch(QStringLiteral("Zwei"), QStringLiteral("Antwort zwei"));
    EXPECT_EQ(a.skript.angelegt, 1);
    ASSERT_EQ(a.skript.gespeichert.size(), 2);
    // Only the two messages that are not stored yet are handed over, while the total goes on from
    // 2 to 4. The summary stays at one because it belongs to a newly created conversation.
    EXPECT_EQ(a.skript.gespeichert[1].first.size(), 2);
    EXPECT_EQ(a.skript.gespeichert[1].first[0].inhalt, QStringLiteral("Zwei"));
    EXPECT_EQ(a.skript.gespeichert[1].second, 4);
    EXPECT_EQ(a.skript.zusammengefasst, 1);
    EXPECT_EQ(a.guide->verlaufStand(), 2);
}

TEST(GuideModell, FortgesetztesGespraechSpeichertNurDasNeue) {
    Aufbau a;
    Gespraech g;
    g.id = QUuid::createUuid();
    QList<GuideNachricht> alt;
    // Even numbers are questions and odd ones answers, which gives three complete exchanges.
    // Continuing counts all six as stored, so the next save has 2 messages and the total 8.
    for (int i = 0; i < 6; ++i)
        alt.append({QUuid::createUuid(), i % 2 ? GuideNachricht::Rolle::assistent : GuideNachricht::Rolle::nutzer,
                    QStringLiteral("alt %1").arg(i)});
    a.guide->fortsetzen(g, alt);
    a.austausch(QStringLiteral("Neu"), QStringLiteral("Antwort"));
    ASSERT_EQ(a.skript.gespeichert.size(), 1);
    EXPECT_EQ(a.skript.gespeichert[0].first.size(), 2);
    EXPECT_EQ(a.skript.gespeichert[0].second, 8);
    EXPECT_EQ(a.skript.gespeichertIn[0], g.id);
    EXPECT_EQ(a.skript.angelegt, 0);
    EXPECT_EQ(a.skript.zusammengefasst, 0);
}

TEST(GuideModell, UeberlappendeSpeicherungenSpeichernJedeNachrichtEinmal) {
    Aufbau a;
    // Keeps the first save open long enough for the second exchange to overlap it.
    a.skript.dauer = 500ms;
    a.guide->senden(QStringLiteral("Eins"), QStringLiteral("chat"));
    a.senden(QStringLiteral("Antwort eins"));
    a.skript.sender->schliessen();
    // A step of zero handles the end of the stream without letting the 500 ms pass.
    a.vor(0ms);
    // The first save is under way when the second answer ends.
    a.guide->senden(QStringLiteral("Zwei"), QStringLiteral("chat"));
    a.senden(QStringLiteral("Antwort zwei"));
    a.skript.sender->schliessen();
    for (int i = 0; i < 40; ++i) a.vor();
    EXPECT_EQ(a.skript.angelegt, 1);
    // Joining all saves in order makes a message stored twice appear twice, and a skipped one go
    // missing.
    QStringList alle;
    for (const auto& [liste, anzahl] : a.skript.gespeichert)
        for (const auto& n : liste) alle.append(n.inhalt);
    EXPECT_EQ(alle, (QStringList{"Eins", "Antwort eins", "Zwei", "Antwort zwei"}));
    EXPECT_EQ(a.skript.gespeichert.last().second, 4);
    EXPECT_EQ(a.guide->gespeichert(), 4);
}

TEST(GuideModell, EineAlteSpeicherungAendertDasNeueGespraechNicht) {
    Aufbau a;
    a.skript.dauer = 500ms;
    a.guide->senden(QStringLiteral("Eins"), QStringLiteral("chat"));
    a.senden(QStringLiteral("Antwort eins"));
    a.skript.sender->schliessen();
    a.vor(0ms);
    a.guide->neuesGespraech();
    for (int i = 0; i < 40; ++i) a.vor();
    EXPECT_EQ(a.skript.gespeichert.size(), 1) << "the old conversation is still stored";
    // The late result of the old save must not give the new conversation its id, count or title.
    EXPECT_FALSE(a.guide->gespraechID());
    EXPECT_EQ(a.guide->gespeichert(), 0);
    EXPECT_FALSE(a.guide->betitelt());
}

TEST(GuideModell, FehlgeschlagenesSpeichernVersuchtEsMitDerNaechstenAntwort) {
    Aufbau a;
    a.skript.speichernScheitert = true;
    a.austausch(QStringLiteral("Eins"), QStringLiteral("Antwort eins"));
    EXPECT_EQ(a.guide->gespeichert(), 0);
    EXPECT_TRUE(a.guide->gespraechID()) << "the conversation was created";
    a.skript.speichernScheitert = false;
    a.austausch(QStringLiteral("Zwei"), QStringLiteral("Antwort zwei"));
    ASSERT_EQ(a.skript.gespeichert.size(), 1);
    // The counter stayed at 0 after the failure, so this save carries both exchanges, into the
    // conversation created the first time.
    EXPECT_EQ(a.skript.gespeichert[0].first.size(), 4);
    EXPECT_EQ(a.skript.angelegt, 1);
    EXPECT_EQ(a.skript.zusammengefasst, 0) << "the conversation was no longer new";
}

TEST(GuideModell, AbmeldenLeertDasOffeneGespraech) {
    Aufbau a;
    a.zustand.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    GuideModell& guide = a.zustand.guide();
    guide.senden(QStringLiteral("Wie lege ich ein Kontakt an?"), QStringLiteral("chat"));
    // Waits for the answer with an upper limit, so a hanging answer fails the test instead of
    // blocking it. The 20 further steps are for the save.
    for (int i = 0; i < 60 && guide.laeuft(); ++i) a.vor();
    for (int i = 0; i < 20; ++i) a.vor();
    ASSERT_TRUE(guide.gespraechID());
    // Puts a page on the path so that sign-out has one to clear.
    guide.setzePfad({GuideModell::GuideSeite::verlauf()});
    a.ausfuehren([&](Abbruch ab) { return a.zustand.abmelden(ab); });
    EXPECT_TRUE(guide.nachrichten().isEmpty());
    EXPECT_FALSE(guide.gespraechID());
    EXPECT_EQ(guide.gespeichert(), 0);
    EXPECT_FALSE(guide.betitelt());
    EXPECT_TRUE(guide.pfad().isEmpty());
}

}  // namespace
