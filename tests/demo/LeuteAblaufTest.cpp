/*
 * Runs one table of demo operations through three checks: how long each waits, which locks it
 * takes inside another, and whether a cancel during the wait leaves the stores untouched.
 * alleSchritte builds the table, and every test walks it from top to bottom on a single
 * LeuteUmgebung, so a step sees what earlier steps have changed. The lock check goes through
 * shared state: while a Sperrbeobachtung lives, merken is hooked into Sperrfolge and appends to
 * the list behind verschachtelt. The timing and cancel checks move the clock of the environment by
 * hand.
 */
#include "LeuteHilfe.h"

#include <set>
#include <string>

namespace {

// The list sits behind a function because merken is a free function and has no object of its own
// to write to. It outlives a single step, so whoever compares it must clear it first.
std::vector<std::pair<std::string, std::string>>& verschachtelt() {
    static std::vector<std::pair<std::string, std::string>> liste;
    return liste;
}

// The outer lock comes first in the pair. Both names are copied into strings, so the entries do
// not depend on how long the passed pointers stay valid.
void merken(const char* aussen, const char* innen) { verschachtelt().push_back({aussen, innen}); }

// Records every nested lock while it lives.
struct Sperrbeobachtung {
    // Cleared before the hook is set, so pairs left by an earlier observation cannot count for
    // this one.
    Sperrbeobachtung() {
        verschachtelt().clear();
        Sperrfolge::beobachter = &merken;
    }
    // Sets the hook to null and not back to an earlier value, so only one observation may live at
    // a time: the end of an inner one would also stop the outer one.
    ~Sperrbeobachtung() { Sperrfolge::beobachter = nullptr; }
};

using Aufruf = std::function<QCoro::Task<void>(LeuteUmgebung&, Abbruch)>;

// One row of the table. The name is more than a label for failures: the lock test compares it with
// "terminAendern", so renaming that row changes what is expected of it.
struct Schritt {
    const char* name;
    Aufruf aufruf;
};

// Every operation of the appointments, contacts, inquiries and text-block classes, with valid
// arguments, and the pause it waits.
std::vector<std::pair<Schritt, DemoBestand::Pause>> alleSchritte() {
    using P = DemoBestand::Pause;
    // The lambdas below outlive this function, so they capture these ids by value.
    const QUuid termin = DemoTermine::kennung(1), kontakt = DemoKontakte::kennung(2),
                anfrage = DemoAnfragen::kennung(2);
    const QUuid objekt = DemoUmgebung::kennung(0), baustein = DemoBeispiel::bausteine().at(2).id;
    // Reads the template appointment when the step runs, not when the table is built, so it
    // matches the store as earlier steps left it. Both a listing and a contact are set; the lock
    // test expects terminAendern to take "objekte" and "kontakte" inside "termine".
    auto eingabe = [=](LeuteUmgebung& u) {
        TerminEingabe e = TerminEingabe::aus(u.bestand.alleTermine().first());
        e.objektID = objekt;
        e.kontaktID = kontakt;
        return e;
    };
    // The order matters, because the steps share one store. Whatever deletes a record stands after
    // the steps that need it: verknuepfungLoesen after verknuepfen, loeschen after the other calls
    // for the same inquiry, bausteinLoeschen after bausteinAendern, and kontaktLoeschen at the
    // very end, since many rows use contact 2.
    return {
        {{"kommendeTermine",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.termine.kommendeTermine(seeding(), 8, a);
          }},
         P::ganz},
        {{"termine",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.termine.termine(seeding(), seeding().addDays(3), a);
          }},
         P::halb},
        {{"termineZumObjekt",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.termine.termineZumObjekt(objekt, a); }},
         P::halb},
        {{"termin", [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.termine.termin(termin, a); }},
         P::halb},
        {{"terminAnlegen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.termine.terminAnlegen(eingabe(u), a); }},
         P::ganz},
        {{"terminAendern",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.termine.terminAendern(termin, eingabe(u), a);
          }},
         P::ganz},
        {{"terminVerschieben",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              // Built from appointment 2 as it is stored at the time of the call.
              const TerminVerschiebung v(u.termin(2), seeding().addDays(9));
              co_await u.termine.terminVerschieben(DemoTermine::kennung(2), v, a);
          }},
         P::halb},
        {{"terminLoeschen",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              // No other row asks for appointment 9 by number, so deleting it does not disturb the
              // steps for 1 and 2.
              co_await u.termine.terminLoeschen(DemoTermine::kennung(9), a);
          }},
         P::halb},
        {{"kontakte", [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.kontakte.kontakte(a); }},
         P::ganz},
        {{"kontaktAnlegen",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              const KontaktEingabe e{QStringLiteral("Neu"), QStringLiteral("other")};
              co_await u.kontakte.kontaktAnlegen(e, a);
          }},
         P::ganz},
        {{"kontaktAendern",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              const KontaktEingabe e{QStringLiteral("Anders"), QStringLiteral("other")};
              co_await u.kontakte.kontaktAendern(DemoKontakte::kennung(3), e, a);
          }},
         P::ganz},
        {{"verknuepfteObjekte",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.kontakte.verknuepfteObjekte(kontakt, a);
          }},
         P::halb},
        {{"verknuepfen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.kontakte.verknuepfen(kontakt, objekt, a);
          }},
         P::halb},
        {{"verknuepfungLoesen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.kontakte.verknuepfungLoesen(kontakt, objekt, a);
          }},
         P::halb},
        {{"termineZumKontakt",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.kontakte.termineZumKontakt(kontakt, a); }},
         P::halb},
        {{"artSetzen",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              const QList<QUuid> ids{DemoKontakte::kennung(4)};
              co_await u.mehrfach.artSetzen(ids, QStringLiteral("other"), a);
          }},
         P::ganz},
        {{"schlagworteAendern",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              // Read straight from the store, so only the call under test waits. The dereference
              // needs contact 4 to exist; the table deletes only contact 2.
              const QList<Kontakt> kontakte{*u.kontakt(DemoKontakte::kennung(4))};
              const QStringList neu{QStringLiteral("Neu")};
              co_await u.mehrfach.schlagworteAendern(kontakte, neu, QStringList(), a);
          }},
         P::ganz},
        {{"dateiLesen",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              // Empty data must be accepted without an exception, and the full pause is expected
              // all the same.
              co_await u.import.dateiLesen(QStringLiteral("a.csv"), QByteArray(), std::nullopt, a);
          }},
         P::ganz},
        {{"kontakteAnlegen",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              // With nothing to create, the double pause is still expected.
              co_await u.import.kontakteAnlegen(QList<GelesenerKontakt>(), KontakteImportDaten::Fortschritt(), a);
          }},
         P::doppelt},
        {{"anfragenLaden",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.anfragen.anfragenLaden(a); }},
         P::ganz},
        {{"gelesenMarkieren",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.anfragen.gelesenMarkieren(anfrage, a); }},
         P::halb},
        {{"standSetzen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.anfragen.standSetzen(anfrage, Anfrage::Stand::kontaktiert, a);
          }},
         P::halb},
        {{"zuweisen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.anfragen.zuweisen(anfrage, DemoBestand::demoMakler().at(0).id, a);
          }},
         P::halb},
        {{"alsKontaktUebernehmen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.anfragen.alsKontaktUebernehmen(anfrage, a);
          }},
         P::ganz},
        {{"maklerLaden", [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.anfragen.maklerLaden(a); }},
         P::halb},
        {{"mailsLaden",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.anfragen.mailsLaden(MailZiel::anfrage(anfrage), a);
          }},
         P::halb},
        {{"mailSenden",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              const MailEntwurf entwurf{QStringLiteral("B"), QStringLiteral("T")};
              co_await u.anfragen.mailSenden(MailZiel::kontakt(DemoKontakte::kennung(1)), entwurf, a);
          }},
         P::doppelt},
        {{"loeschen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.anfragen.loeschen(anfrage, a); }},
         P::halb},
        {{"bausteineLaden",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.bausteine.bausteineLaden(a); }},
         P::ganz},
        {{"bausteinAnlegen",
          [](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.bausteine.bausteinAnlegen(QStringLiteral("description"), QStringLiteral("Neu"),
                                                   QStringLiteral("T"), a);
          }},
         P::ganz},
        {{"bausteinAendern",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.bausteine.bausteinAendern(baustein, QStringLiteral("location"), QStringLiteral("Lage"),
                                                   QStringLiteral("T"), a);
          }},
         P::ganz},
        {{"bausteinLoeschen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> {
              co_await u.bausteine.bausteinLoeschen(baustein, a);
          }},
         P::ganz},
        {{"kontaktLoeschen",
          [=](LeuteUmgebung& u, Abbruch a) -> QCoro::Task<void> { co_await u.kontakte.kontaktLoeschen(kontakt, a); }},
         P::ganz},
    };
}

}  // namespace

// Stops the clock one millisecond before the expected end and then takes the last step. For a
// pause of 450ms the call must still be open at 449ms and be finished at 450ms, so both too short
// and too long a wait fail.
TEST(DemoLeute, JederAufrufWartetSeinenTeilDerVerzoegerung) {
    // The delay must not be zero, or there would be no moment before the end to look at.
    LeuteUmgebung u(450ms);
    // The range-for keeps the returned table alive for the whole loop, so the references and the
    // captures inside the stored lambdas stay valid while a step is suspended.
    for (const auto& eintrag : alleSchritte()) {
        const Schritt& schritt = eintrag.first;
        const DemoBestand::Pause pause = eintrag.second;
        SCOPED_TRACE(schritt.name);
        bool fertig = false;
        // A named lambda: its captures must outlive the suspended coroutine.
        auto koerper = [&]() -> QCoro::Task<void> {
            co_await schritt.aufruf(u, {});
            // Reached only when the call returns normally; an exception leaves the flag false and
            // fails the second check.
            fertig = true;
        };
        // A QCoro task starts at once and runs to its first suspension, so the wait begins before
        // the clock moves.
        auto lauf = koerper();
        const auto dauer = u.bestand.dauer(pause);
        u.uhr.vorstellen(dauer - 1ms);
        EXPECT_FALSE(fertig);
        u.uhr.vorstellen(1ms);
        EXPECT_TRUE(fertig);
    }
}

// Expects nested locks from terminAendern alone, and there in a fixed order: "objekte" first, then
// "kontakte", each inside "termine". The vectors are compared whole, so an extra pair or a swapped
// order fails too.
TEST(DemoLeute, NurDieTerminaenderungHaeltZweiSperren) {
    LeuteUmgebung u;
    // Declared after the environment, so locks taken while it is set up are not recorded and the
    // hook is gone before the stores are destroyed.
    Sperrbeobachtung beobachtung;
    for (const auto& eintrag : alleSchritte()) {
        const Schritt& schritt = eintrag.first;
        SCOPED_TRACE(schritt.name);
        verschachtelt().clear();
        warteAuf(schritt.aufruf(u, {}));
        using Paare = std::vector<std::pair<std::string, std::string>>;
        if (std::string(schritt.name) == "terminAendern")
            EXPECT_EQ(verschachtelt(), (Paare{{"termine", "objekte"}, {"termine", "kontakte"}}));
        else
            EXPECT_EQ(verschachtelt(), Paare{});
    }
}

TEST(DemoLeute, AbbruchWaehrendDerPauseAendertNichts) {
    LeuteUmgebung u(450ms);
    // Returns copies of the seven stores by value, so a later change cannot reach an earlier
    // snapshot. A further store is covered only if it is added here.
    auto stand = [&] {
        return std::tuple{u.bestand.termine.kopie(),  u.bestand.kontakte.kopie(), u.bestand.verknuepfungen.kopie(),
                          u.bestand.anfragen.kopie(), u.bestand.mails.kopie(),    u.bestand.verlauf.kopie(),
                          u.bestand.bausteine.kopie()};
    };
    // Taken once for the whole loop: as no cancelled step may change anything, the first state
    // stays valid for the last step. One step that does write makes the following ones fail as
    // well.
    const auto vorher = stand();
    for (const auto& eintrag : alleSchritte()) {
        const Schritt& schritt = eintrag.first;
        SCOPED_TRACE(schritt.name);
        AbbruchQuelle quelle;
        bool abgebrochen = false;
        // A named lambda: its captures must outlive the suspended coroutine.
        auto koerper = [&]() -> QCoro::Task<void> {
            try {
                co_await schritt.aufruf(u, quelle.abbruch());
            } catch (const Abgebrochen&) {
                abgebrochen = true;
            }
        };
        auto lauf = koerper();
        // Exactly one wait is pending: the step is inside its pause, and the cancelled steps
        // before it have left none behind.
        EXPECT_EQ(u.uhr.wartende(), 1);
        quelle.abbrechen();
        // The cancel may need the event loop to arrive. Five rounds at most, so a step that
        // ignores it fails instead of hanging.
        for (int i = 0; i < 5 && !abgebrochen; ++i) QCoreApplication::processEvents();
        // Moves well on after the cancel, so that a wait still alive would resume and its write
        // would show in the comparison below.
        u.uhr.vorstellen(2s);
        EXPECT_TRUE(abgebrochen);
        // EXPECT_TRUE prints no values; on a failure only the trace tells which step it was.
        EXPECT_TRUE(stand() == vorher);
    }
}
