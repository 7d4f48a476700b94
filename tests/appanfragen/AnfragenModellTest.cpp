#include "AnfragenAufbau.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Filter = AnfragenModell::Filter;
using Z = AnfragenModell::Zustaendigkeit;
using S = Anfrage::Stand;

QList<QUuid> ids(const QList<Anfrage>& liste) {
    QList<QUuid> i;
    for (const Anfrage& a : liste) i.append(a.id);
    return i;
}

QList<QUuid> anfragen(std::initializer_list<int> n) {
    QList<QUuid> i;
    for (int k : n) i.append(AnfragenAufbau::anfrage(k));
    return i;
}

}  // namespace

// A failed first load leaves the list empty and is not retried by the load-once call; a full
// load tries again. A failed reload keeps lists and agents; a failed agents read alone does not
// fail the load.
TEST(AnfragenModell, LadenUndFehler) {
    AnfragenAufbau u;
    AnfragenModell& m = u.modell;
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("anfragenLaden"));
    warteAuf(m.ladenAusfuehren(u.daten, {}));
    EXPECT_TRUE(m.liste().isEmpty());
    EXPECT_EQ(m.laden(), Ladestand::fehler(RivurFehler::keinNetz()));
    warteAuf(m.ladenFallsNoetig(u.daten, {}));
    EXPECT_EQ(m.laden(), Ladestand::fehler(RivurFehler::keinNetz()));

    QSignalSpy laden(&m, &AnfragenModell::ladenGeaendert);
    warteAuf(m.ladenAusfuehren(u.daten, {}));
    ASSERT_EQ(laden.size(), 2);  // laedt, then fertig
    EXPECT_TRUE(m.laden().istFertig());
    const QList<Anfrage> liste = m.liste();
    const QList<Makler> makler = m.makler();
    ASSERT_EQ(liste.size(), 6);
    ASSERT_FALSE(makler.isEmpty());

    // The agents' read fails alone: the inquiries are refreshed, the old agents stay.
    u.bestand.anfragen.mit([](QList<Anfrage>& a) { a.removeLast(); });
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("maklerLaden"));
    warteAuf(m.ladenAusfuehren(u.daten, {}));
    EXPECT_TRUE(m.laden().istFertig());
    EXPECT_EQ(m.liste().size(), 5);
    EXPECT_EQ(m.makler(), makler);

    // A failed reload keeps both lists; "laedt" never shows while the list has entries.
    laden.clear();
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinZugriff(), QStringLiteral("anfragenLaden"));
    warteAuf(m.ladenAusfuehren(u.daten, {}));
    EXPECT_EQ(m.laden(), Ladestand::fehler(RivurFehler::keinZugriff()));
    EXPECT_EQ(laden.size(), 1);
    EXPECT_EQ(m.liste().size(), 5);
    EXPECT_EQ(m.makler(), makler);
}

// The load-once call runs in the model's own task: a caller that goes away ends only its wait,
// and the model neither records a failure nor stays in "laedt".
TEST(AnfragenModell, LadenFallsNoetigUeberlebtDenAufrufer) {
    AnfragenAufbau u(100ms);
    AbbruchQuelle aufrufer;
    AnfragenAufbau::Lauf l(u.modell.ladenFallsNoetig(u.daten, aufrufer.abbruch()));
    EXPECT_TRUE(u.modell.laden().istLaedt());
    aufrufer.abbrechen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return l.fertig(); }));
    EXPECT_TRUE(l.abgebrochen());
    EXPECT_TRUE(u.modell.laden().istLaedt());
    u.uhr.vorstellen(1s);
    EXPECT_TRUE(u.modell.laden().istFertig());
    EXPECT_EQ(u.modell.liste().size(), 6);
}

// The queries over the six samples: 1, 2 and 4 new (1 and 2 unread), 3 and 5 contacted, 6
// closed; 3 with the first agent, 6 with the second.
TEST(AnfragenModell, FilterZaehlerUndNamen) {
    AnfragenAufbau u;
    u.laden();
    const AnfragenModell& m = u.modell;
    const QUuid erster = m.makler().at(0).id, zweiter = m.makler().at(1).id;
    const struct {
        Filter filter;
        Z zustaendig;
        QList<QUuid> erwartet;
    } faelle[] = {
        {Filter::alle, Z::alle(), ids(m.liste())},           {Filter::erledigt, Z::niemand(), {}},
        {Filter::erledigt, Z::fuer(zweiter), anfragen({6})}, {Filter::alle, Z::fuer(erster), anfragen({3})},
        {Filter::neu, Z::niemand(), anfragen({1, 2, 4})},    {Filter::kontaktiert, Z::niemand(), anfragen({5})},
        {Filter::alle, Z::fuer(QUuid::createUuid()), {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ids(m.gefiltert(f.filter, f.zustaendig)), f.erwartet)
            << int(f.filter) << " " << int(f.zustaendig.art);

    EXPECT_EQ(m.anzahl(Filter::alle), m.liste().size());
    EXPECT_EQ(m.anzahl(Filter::neu), m.neueAnzahl());
    EXPECT_EQ(m.neueAnzahl(), 3);
    EXPECT_EQ(m.anzahl(Filter::kontaktiert), 2);
    EXPECT_EQ(m.anzahl(Filter::erledigt), 1);
    EXPECT_EQ(m.ungeleseneAnzahl(), 2);

    EXPECT_EQ(m.maklerName(std::nullopt), std::nullopt);
    EXPECT_EQ(m.maklerName(erster), m.makler().at(0).name);
    EXPECT_EQ(m.maklerName(QUuid::createUuid()), QStringLiteral("Zugeordnet"));
}

// A refused state change comes back on screen and reaches the caller, also after a load replaced
// the list meanwhile; an id the list does not hold fails with "404" and calls nothing.
TEST(AnfragenModell, StandSetzenUndRuecknahme) {
    AnfragenAufbau u(100ms);
    u.laden();
    const QUuid id = AnfragenAufbau::anfrage(1);

    {
        u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("standSetzen"));
        AnfragenAufbau::Lauf l(u.modell.standSetzen(id, S::erledigt, u.daten));
        EXPECT_EQ(u.eintrag(1).stand, S::erledigt);  // at once
        u.uhr.vorstellen(1s);
        ASSERT_TRUE(l.fertig());
        EXPECT_EQ(l.fehler(), RivurFehler::keinNetz());
        EXPECT_EQ(u.eintrag(1).stand, S::neu);
    }
    {
        // A load lands while the change waits: the restored field is the one before the change.
        u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("standSetzen"));
        AnfragenAufbau::Lauf l(u.modell.standSetzen(id, S::kontaktiert, u.daten));
        AnfragenAufbau::Lauf laden(u.ladenAufgabe());
        u.uhr.vorstellen(1s);
        ASSERT_TRUE(l.fertig() && laden.fertig());
        EXPECT_EQ(l.fehler(), RivurFehler::keinNetz());
        EXPECT_EQ(u.eintrag(1).stand, S::neu);
    }

    QSignalSpy liste(&u.modell, &AnfragenModell::listeGeaendert);
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());  // would fail any call that is made
    const QUuid fremd = QUuid::createUuid();
    for (auto aufruf : std::initializer_list<std::function<QCoro::Task<void>()>>{
             [&] { return u.modell.standSetzen(fremd, S::erledigt, u.daten); },
             [&] { return u.modell.zuweisen(fremd, std::nullopt, u.daten); }}) {
        AnfragenAufbau::Lauf l(aufruf());
        ASSERT_TRUE(l.fertig());
        EXPECT_EQ(l.fehler(), RivurFehler::anfrageFehlt());
    }
    EXPECT_TRUE(liste.isEmpty());
    // The armed failure is still there: nothing was called.
    AnfragenAufbau::Lauf direkt(u.daten.standSetzen(id, S::neu, {}));
    u.uhr.vorstellen(1s);
    ASSERT_TRUE(direkt.fertig());
    EXPECT_EQ(direkt.fehler(), RivurFehler::keinNetz());
}

// Two changes of one inquiry overlap and one is refused: only the refused change's field comes
// back, and only while the entry still shows that change's value.
TEST(AnfragenModell, UeberlappendeAenderungen) {
    const QUuid makler = DemoBestand::demoMakler().at(0).id;
    struct Fall {
        const char* name;
        std::function<QCoro::Task<void>(AnfragenAufbau&)> erste, zweite;  // the first is refused
        S stand;
        std::optional<QUuid> zustaendig;
    };
    const QUuid id = AnfragenAufbau::anfrage(1);
    const Fall faelle[] = {
        {"agent refused, state kept", [&](AnfragenAufbau& u) { return u.modell.zuweisen(id, makler, u.daten); },
         [&](AnfragenAufbau& u) { return u.modell.standSetzen(id, S::erledigt, u.daten); }, S::erledigt, std::nullopt},
        {"state refused, agent kept", [&](AnfragenAufbau& u) { return u.modell.standSetzen(id, S::erledigt, u.daten); },
         [&](AnfragenAufbau& u) { return u.modell.zuweisen(id, makler, u.daten); }, S::neu, makler},
        {"state refused after a later state",
         [&](AnfragenAufbau& u) { return u.modell.standSetzen(id, S::kontaktiert, u.daten); },
         [&](AnfragenAufbau& u) { return u.modell.standSetzen(id, S::erledigt, u.daten); }, S::erledigt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        AnfragenAufbau u(100ms);
        u.laden();
        u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
        AnfragenAufbau::Lauf erste(f.erste(u));
        u.uhr.vorstellen(10ms);
        AnfragenAufbau::Lauf zweite(f.zweite(u));
        u.uhr.vorstellen(1s);
        ASSERT_TRUE(erste.fertig() && zweite.fertig()) << f.name;
        EXPECT_EQ(erste.fehler(), RivurFehler::keinNetz()) << f.name;
        EXPECT_FALSE(zweite.fehler()) << f.name;
        EXPECT_EQ(u.eintrag(1).stand, f.stand) << f.name;
        EXPECT_EQ(u.eintrag(1).zustaendig, f.zustaendig) << f.name;
    }
}

// Marks call only when there is something to mark, and drop their failures after putting the
// entry back; a refused deletion keeps the entry.
TEST(AnfragenModell, MarkierenUndLoeschen) {
    AnfragenAufbau u;
    u.laden();
    const QDateTime jetzt = u.uhr.jetzt();
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    // Sample 4 is read, 3 is contacted and 6 closed: nothing is called (the failure stays armed).
    warteAuf(u.modell.gelesenMarkieren(AnfragenAufbau::anfrage(4), u.daten, jetzt));
    warteAuf(u.modell.kontaktiertMarkieren(AnfragenAufbau::anfrage(3), u.daten));
    warteAuf(u.modell.kontaktiertMarkieren(AnfragenAufbau::anfrage(6), u.daten));
    // Now the armed failure meets the read mark of sample 1: dropped, and undone.
    warteAuf(u.modell.gelesenMarkieren(AnfragenAufbau::anfrage(1), u.daten, jetzt));
    EXPECT_TRUE(u.eintrag(1).ungelesen());
    warteAuf(u.modell.gelesenMarkieren(AnfragenAufbau::anfrage(1), u.daten, jetzt));
    EXPECT_EQ(u.eintrag(1).gelesen, jetzt);
    warteAuf(u.modell.kontaktiertMarkieren(AnfragenAufbau::anfrage(1), u.daten));
    EXPECT_EQ(u.eintrag(1).stand, S::kontaktiert);

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("loeschen"));
    EXPECT_THROW(warteAuf(u.modell.loeschen(AnfragenAufbau::anfrage(2), u.daten)), RivurFehler);
    EXPECT_TRUE(u.modell.anfrage(AnfragenAufbau::anfrage(2)));
    warteAuf(u.modell.loeschen(AnfragenAufbau::anfrage(2), u.daten));
    EXPECT_FALSE(u.modell.anfrage(AnfragenAufbau::anfrage(2)));
    EXPECT_EQ(u.modell.liste().size(), 5);
}

// Taking an inquirer over links the inquiry, makes a new one contacted, keeps a closed one
// closed, and puts the contact first in the contacts store; a second take-over keeps one contact.
TEST(AnfragenModell, Uebernehmen) {
    AnfragenAufbau u;
    u.laden();
    Kontakt alt;
    alt.id = QUuid::createUuid();
    alt.name = QStringLiteral("Schon da");
    u.kontakte.uebernehmen(alt);

    const Kontakt neu = warteAuf(u.modell.uebernehmen(AnfragenAufbau::anfrage(1), u.daten, u.kontakte));
    EXPECT_EQ(u.eintrag(1).kontaktID, neu.id);
    EXPECT_EQ(u.eintrag(1).stand, S::kontaktiert);
    ASSERT_EQ(u.kontakte.liste().size(), 2);
    EXPECT_EQ(u.kontakte.liste().first().id, neu.id);
    EXPECT_EQ(u.kontakte.liste().first().art, QStringLiteral("buyer"));

    const Kontakt geschlossen = warteAuf(u.modell.uebernehmen(AnfragenAufbau::anfrage(6), u.daten, u.kontakte));
    EXPECT_EQ(u.eintrag(6).kontaktID, geschlossen.id);
    EXPECT_EQ(u.eintrag(6).stand, S::erledigt);

    const Kontakt wieder = warteAuf(u.modell.uebernehmen(AnfragenAufbau::anfrage(1), u.daten, u.kontakte));
    EXPECT_EQ(wieder.id, neu.id);
    EXPECT_EQ(u.kontakte.liste().size(), 3);

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("alsKontaktUebernehmen"));
    const QList<Anfrage> vorher = u.modell.liste();
    EXPECT_THROW(warteAuf(u.modell.uebernehmen(AnfragenAufbau::anfrage(2), u.daten, u.kontakte)), RivurFehler);
    EXPECT_EQ(u.modell.liste(), vorher);
    EXPECT_EQ(u.kontakte.liste().size(), 3);
}
