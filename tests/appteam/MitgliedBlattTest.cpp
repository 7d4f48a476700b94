// The member sheet's model: opening values and fallbacks, the role, department and manager
// choices, what a save sends, and failures keeping the sheet open.

#include "TeamAufbau.h"

#include "bereiche/team/MitgliedBlattModell.h"
#include "kern/RivurFehler.h"

#include <QSignalSpy>

namespace {

using Wahl = MitgliedBlattModell::Wahl;

// Runs one sheet model against a scripted save. Each request is recorded in gesendet and answered
// from antworten in turn. The callback holds this, so a Blatt has to stay where it was built, and
// m is declared last so that it goes before the lists its callback writes to.
struct Blatt {
    AufgabenBereich app;
    QList<TeamAenderung> gesendet;
    // An empty queue means success as well, so tests that look at the request alone leave it
    // untouched.
    std::deque<std::optional<RivurFehler>> antworten;  // none: success
    std::unique_ptr<MitgliedBlattModell> m;

    Blatt(TeamMitglied mitglied, QList<TeamMitglied> alle, const Katalog& k = ohneTeam()) {
        m = std::make_unique<MitgliedBlattModell>(
            std::move(mitglied), std::move(alle),
            [this](TeamAenderung a, Abbruch) -> QCoro::Task<void> {
                // Recorded before the answer is chosen, so a failing save counts in gesendet too.
                gesendet << a;
                std::optional<RivurFehler> f;
                if (!antworten.empty()) {
                    // Taken off the queue before the throw, so the next save meets the next answer
                    // and not the same error again.
                    f = antworten.front();
                    antworten.pop_front();
                }
                if (f) throw *f;
                co_return;
            },
            k, app);
    }
};

// Keeps just the values, in order, for checks where the titles do not matter.
QStringList werte(const QList<Wahl>& l) {
    QStringList w;
    for (const Wahl& x : l) w << x.wert;
    return w;
}

}  // namespace

TEST(MitgliedBlatt, oeffnenUndRollen) {
    // The member is alone in the team list, and nobody is offered as their own manager, so the
    // manager choice below shrinks to the entry with the empty value.
    Blatt b(teamMitglied("x", "Xaver", "admin"), {teamMitglied("x", "Xaver", "admin")});
    EXPECT_EQ(b.m->rolle(), "admin");
    EXPECT_EQ(b.m->titel(), QString());
    EXPECT_EQ(b.m->abteilung(), QString());
    EXPECT_EQ(b.m->vorgesetzt(), QString());
    EXPECT_FALSE(b.m->neueAbteilung());
    EXPECT_EQ(b.m->abteilungenWahl(), (QList<Wahl>{{"", "Keine Abteilung"}}));
    EXPECT_EQ(b.m->vorgesetzteWahl(), (QList<Wahl>{{"", "Niemanden (Spitze)"}}));
    // Without the catalog's team part each title equals its value, and the order is owner, broker,
    // admin; the standard catalog below gives owner, admin, broker.
    EXPECT_EQ(b.m->rollenWahl(), (QList<Wahl>{{"owner", "owner"}, {"broker", "broker"}, {"admin", "admin"}}));
    EXPECT_EQ(b.m->neueAbteilungTitel(), "Neue Abteilung");

    // The catalog's roles with their titles; an empty list offers only the current role.
    EXPECT_EQ(werte(Blatt(teamMitglied("x", "X", "admin"), {}, Katalog::standard()).m->rollenWahl()),
              (QStringList{"owner", "admin", "broker"}));
    Katalog leer = Katalog::standard();
    leer.team->rollen.clear();
    // The temporary Blatt lives until the end of the full expression, long enough for werte to
    // copy the strings out.
    EXPECT_EQ(werte(Blatt(teamMitglied("x", "X", "broker"), {}, leer).m->rollenWahl()), QStringList{"broker"});
}

TEST(MitgliedBlatt, abteilungenUndVorgesetzte) {
    QList<TeamMitglied> alle;
    // Nine entries give five choices: the two equal "Verkauf" merge, "Verkauf " with its blank
    // stays a choice of its own, and the blank, empty and absent ones drop out. "Ämter" comes
    // before "Bau", which plain code point order would not give.
    const QList<std::optional<QString>> abteilungen{"Verkauf", "Verkauf", "Verkauf ", "  \t",      "",
                                                    "Bau",     "Ämter",   "Büro",     std::nullopt};
    for (int i = 0; i < abteilungen.size(); ++i) {
        TeamMitglied m = teamMitglied(QString::number(i), QStringLiteral("M%1").arg(i));
        m.department = abteilungen[i];
        alle << m;
    }
    Blatt b(alle[0], alle);
    EXPECT_EQ(b.m->abteilungen(), (QStringList{"Ämter", "Bau", "Büro", "Verkauf", "Verkauf "}));

    // A chain a <- b <- c and an outsider d: editing b offers a and d only.
    const QList<TeamMitglied> kette{teamMitglied("a", "Anna"), teamMitglied("b", "Bert", "broker", "a"),
                                    teamMitglied("c", "Cleo", "broker", "b"), teamMitglied("d", "Dora")};
    // Bert under Cleo, who is under Bert, would close a loop, so Cleo is left out along with Bert
    // himself.
    Blatt k(kette[1], kette);
    EXPECT_EQ(k.m->vorgesetzteWahl(), (QList<Wahl>{{"", "Niemanden (Spitze)"}, {"a", "Anna"}, {"d", "Dora"}}));
    EXPECT_EQ(k.m->vorgesetzt(), "a");
}

TEST(MitgliedBlatt, wasGesendetWird) {
    // One case: eingabe plays the user's input into a fresh model, and json is compared byte for
    // byte, so the order of the keys counts too.
    struct Fall {
        const char* was;
        std::function<void(MitgliedBlattModell&)> eingabe;
        QByteArray json;
    };
    // "weg" is the id of nobody in the list and the department is three blanks. The unchanged case
    // proves that both go back as they came, neither trimmed nor dropped.
    TeamMitglied m = teamMitglied("x", "Xaver", "broker", "weg");
    m.title = QStringLiteral("Makler");
    m.department = QStringLiteral("   ");
    const QList<Fall> faelle{
        {"unverändert", [](MitgliedBlattModell&) {},
         R"({"role":"broker","title":"Makler","department":"   ","reports_to":"weg"})"},
        {"neue Abteilung mit Rand",
         [](MitgliedBlattModell& b) {
             b.setzeNeueAbteilung(true);
             b.setzeNeueAbteilungText(QStringLiteral("  Marketing\t"));
         },
         R"({"role":"broker","title":"Makler","department":"Marketing","reports_to":"weg"})"},
        {"leere neue Abteilung und leerer Titel",
         [](MitgliedBlattModell& b) {
             // With the switch on, the typed text decides: two blanks trim to nothing and send
             // null, not the old three blanks. The blank title and the empty manager become null
             // in the same way.
             b.setzeNeueAbteilung(true);
             b.setzeNeueAbteilungText(QStringLiteral("  "));
             b.setzeTitel(QStringLiteral(" \t "));
             b.setzeVorgesetzt(QString());
             b.setzeRolle(QStringLiteral("owner"));
         },
         R"({"role":"owner","title":null,"department":null,"reports_to":null})"},
        {"Titel mit Rand, keine Abteilung gewählt",
         [](MitgliedBlattModell& b) {
             // Picking the empty department sends null, while the same department left alone would
             // go out as three blanks.
             b.setzeTitel(QStringLiteral(" Leitung "));
             b.setzeAbteilung(QString());
         },
         R"({"role":"broker","title":"Leitung","department":null,"reports_to":"weg"})"},
    };
    for (const Fall& f : faelle) {
        Blatt b(m, {m});
        f.eingabe(*b.m);
        b.m->speichern();
        // Turns the event loop once, so the check does not depend on whether the save ran at once
        // or was queued.
        QCoreApplication::processEvents();
        // Has to be an ASSERT, because the next line reads element 0.
        ASSERT_EQ(b.gesendet.size(), 1) << f.was;
        EXPECT_EQ(b.gesendet[0].jsonText(), f.json) << f.was;
    }
}

TEST(MitgliedBlatt, fehlerHaltenDasBlattOffen) {
    const TeamMitglied m = teamMitglied("x", "Xaver");
    Blatt b(m, {m});
    // Connected before the first save, so the count covers all three attempts: 0 after a failure,
    // 1 after the success.
    QSignalSpy zu(b.m.get(), &MitgliedBlattModell::schliessen);
    b.antworten = {RivurFehler::keinNetz(), RivurFehler::server("500", "Zweiter Fehler."), std::nullopt};
    b.m->setzeTitel(QStringLiteral("Leitung"));
    b.m->speichern();
    QCoreApplication::processEvents();
    EXPECT_EQ(b.m->knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(b.m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(b.m->titel(), "Leitung");
    EXPECT_EQ(zu.count(), 0);
    // Saved again with no new input: the error state does not block a retry, and the second
    // error's sentence replaces the first.
    b.m->speichern();
    QCoreApplication::processEvents();
    EXPECT_EQ(b.m->meldung(), QStringLiteral("Zweiter Fehler."));
    b.m->speichern();
    QCoreApplication::processEvents();
    EXPECT_EQ(b.m->knopf().fall(), Knopfzustand::Fall::fertig);
    EXPECT_EQ(zu.count(), 1);
    EXPECT_EQ(b.gesendet.size(), 3);
}
