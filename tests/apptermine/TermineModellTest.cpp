#include "Aufbau.h"

#include "kern/Aufgaben.h"

#include <QSignalSpy>

namespace {

QList<QUuid> ids(const QList<Termin>& termine) {
    QList<QUuid> l;
    for (const Termin& t : termine) l.append(t.id);
    return l;
}

Termin fremd(int n, const QDateTime& beginn) {
    Termin t;
    t.id = QUuid::fromString(QStringLiteral("0f0f0f0f-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    t.titel = QStringLiteral("Fremd %1").arg(n);
    t.beginn = beginn;
    return t;
}

// Appointments whose answers wait as long as the test says, one delay per call.
class LangsameTermine final : public TermineDaten {
public:
    explicit LangsameTermine(Uhr& uhr) : m_uhr(uhr) {}
    struct Antwort {
        std::chrono::milliseconds dauer;
        QList<Termin> termine;
    };
    QList<Antwort> antworten;

    QCoro::Task<QList<Termin>> termine(QDateTime, QDateTime, Abbruch abbruch) override {
        const Antwort a = antworten.takeFirst();
        co_await m_uhr.warten(a.dauer, abbruch);
        co_return a.termine;
    }
    QCoro::Task<QList<Termin>> kommendeTermine(QDateTime, int, Abbruch) override { co_return QList<Termin>(); }
    QCoro::Task<QList<Termin>> termineZumObjekt(QUuid, Abbruch) override { co_return QList<Termin>(); }
    QCoro::Task<Termin> termin(QUuid, Abbruch) override { throw RivurFehler::terminFehlt(); }
    QCoro::Task<Termin> terminAnlegen(TerminEingabe, Abbruch) override { throw RivurFehler::keinNetz(); }
    QCoro::Task<Termin> terminAendern(QUuid, TerminEingabe, Abbruch) override { throw RivurFehler::keinNetz(); }
    QCoro::Task<Termin> terminVerschieben(QUuid, TerminVerschiebung, Abbruch) override {
        throw RivurFehler::keinNetz();
    }
    QCoro::Task<void> terminLoeschen(QUuid, Abbruch) override { throw RivurFehler::keinNetz(); }
    Strom<Aenderung> terminAenderungen() override { return Strom<Aenderung>::ausListe({}); }

private:
    Uhr& m_uhr;
};

}  // namespace

// The window of each view, and what a load keeps and replaces.
TEST(TermineModell, FensterUndLaden) {
    TerminAufbau u(QStringLiteral("termine-laden"));
    TermineModell& m = u.termine();
    EXPECT_TRUE(m.ladeStand().istNochNicht());
    m.setzeAnker(berlin(2026, 3, 4, 15));
    const auto woche = std::pair{berlin(2026, 3, 2), berlin(2026, 3, 9)};
    EXPECT_EQ(m.zeitraum(), woche);
    m.setzeAnsicht(KalenderAnsicht::tag);
    EXPECT_EQ(m.zeitraum(), woche);
    m.setzeAnsicht(KalenderAnsicht::monat);
    EXPECT_EQ(m.zeitraum(), (std::pair{berlin(2026, 2, 23), berlin(2026, 4, 6)}));
    m.setzeAnsicht(KalenderAnsicht::woche);

    // An entry at `von` is replaced by the answer, one at `bis` stays.
    m.setzeTermine({fremd(1, woche.first), fremd(2, woche.second)});
    QSignalSpy stand(&m, &TermineModell::ladeStandGeaendert);
    warteAuf(m.laden());
    EXPECT_TRUE(m.ladeStand().istFertig());
    EXPECT_EQ(stand.count(), 1);  // never "laedt" with a list
    EXPECT_FALSE(m.termin(fremd(1, {}).id));
    EXPECT_TRUE(m.termin(fremd(2, {}).id));
    const int inWoche = int(m.termine().size()) - 1;
    ASSERT_GT(inWoche, 3);
    EXPECT_TRUE(std::is_sorted(m.termine().begin(), m.termine().end(),
                               [](const Termin& a, const Termin& b) { return a.beginn < b.beginn; }));

    // Another week adds its appointments; the first week's stay and are found by day.
    const Termin montag = *m.termin(DemoTermine::kennung(1));
    QList<QUuid> ersteWoche = ids(m.termine());
    ersteWoche.removeAll(fremd(2, {}).id);
    m.setzeAnker(berlin(2026, 3, 11));
    warteAuf(m.laden());
    for (const QUuid& id : ersteWoche) EXPECT_TRUE(m.termin(id)) << id.toString().toStdString();
    EXPECT_TRUE(ids(m.termineAm(montag.beginn)).contains(montag.id));

    // Moved on the server into the next week: it stands twice until its old week is loaded.
    warteAuf(u.daten().terminVerschieben(montag.id, TerminVerschiebung(montag, berlin(2026, 3, 12, 9)), {}));
    warteAuf(m.laden());
    EXPECT_EQ(ids(m.termine()).count(montag.id), 2);
    m.setzeAnker(berlin(2026, 3, 3));
    warteAuf(m.laden());
    EXPECT_EQ(ids(m.termine()).count(montag.id), 1);
    EXPECT_EQ(m.termin(montag.id)->beginn, berlin(2026, 3, 12, 9));

    // A failed load keeps the list; the next success is "fertig" again.
    const QList<Termin> liste = m.termine();
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("termine"));
    warteAuf(m.laden());
    EXPECT_EQ(m.ladeStand(), Ladestand::fehler(RivurFehler::keinNetz()));
    EXPECT_EQ(m.termine(), liste);
    warteAuf(m.laden());
    EXPECT_TRUE(m.ladeStand().istFertig());
}

TEST(TermineModell, UebernehmenUndGleicheWerte) {
    TerminAufbau u(QStringLiteral("termine-uebernehmen"));
    TermineModell& m = u.termine();
    const Termin a = fremd(1, berlin(2026, 3, 2, 9)), b = fremd(2, berlin(2026, 3, 2, 11));
    m.setzeTermine({a, b, a});
    Termin neu = a;
    neu.beginn = berlin(2026, 3, 2, 12);
    m.uebernehmen(neu);
    EXPECT_EQ(ids(m.termine()), (QList<QUuid>{b.id, a.id}));
    // 22:00 to 02:00 belongs to its first day only.
    Termin nacht = fremd(3, berlin(2026, 3, 3, 22));
    nacht.ende = berlin(2026, 3, 4, 2);
    m.uebernehmen(nacht);
    EXPECT_TRUE(m.termineAm(berlin(2026, 3, 4)).isEmpty());
    EXPECT_EQ(m.termineAm(berlin(2026, 3, 3, 8)).size(), 1);

    QSignalSpy liste(&m, &TermineModell::termineGeaendert), stand(&m, &TermineModell::ladeStandGeaendert),
        ansicht(&m, &TermineModell::ansichtGeaendert), anker(&m, &TermineModell::ankerGeaendert);
    m.setzeTermine(QList<Termin>(m.termine()));
    m.setzeLadeStand(Ladestand::nochNicht());
    m.setzeAnsicht(m.ansicht());
    m.setzeAnker(m.anker());
    m.uebernehmen(nacht);
    EXPECT_EQ(liste.count() + stand.count() + ansicht.count() + anker.count(), 0);
}

// Moves: unchanged times send nothing; a refusal puts the old times back; a drop at 10:00 on
// the day the clocks change is stored at 10:00.
TEST(TermineModell, Verschieben) {
    TerminAufbau u(QStringLiteral("termine-verschieben"));
    TermineModell& m = u.termine();
    warteAuf(m.laden());
    const Termin t = *m.termin(DemoTermine::kennung(1));

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    warteAuf(m.verschieben(t, TerminVerschiebung(t, t.beginn)));
    // The switch is still waiting: no request was made.
    EXPECT_THROW(warteAuf(u.daten().termin(t.id, {})), RivurFehler);

    u.bestand.naechsterAufrufScheitert(RivurFehler::nurErsteller(), QStringLiteral("terminVerschieben"));
    EXPECT_EQ(
        [&] {
            try {
                warteAuf(m.verschieben(t, TerminVerschiebung(t, t.beginn.addSecs(3600))));
            } catch (const RivurFehler& f) {
                return f;
            }
            return RivurFehler::keinNetz();
        }(),
        RivurFehler::nurErsteller());
    EXPECT_EQ(*m.termin(t.id), t);

    const QDateTime ziel = m.rechnung().verschobenerBeginn(t, berlin(2026, 3, 29),
                                                           10 * 60 - m.rechnung().minutenSeitMitternacht(t.beginn));
    warteAuf(m.verschieben(t, TerminVerschiebung(t, ziel)));
    EXPECT_EQ(wandzeit(m.termin(t.id)->beginn), QStringLiteral("2026-03-29 10:00"));
    EXPECT_EQ(wandzeit(u.gespeichert(1).beginn), QStringLiteral("2026-03-29 10:00"));
}

// Of two loads of one window the newer answer counts, also when the older one arrives last.
TEST(TermineModell, NeuesteAntwortGilt) {
    TestUhr uhr;
    TerminAufbau u(QStringLiteral("termine-neueste"));
    LangsameTermine daten(uhr);
    TermineModell m(daten, u.zustand.objekte(), Kalenderrechnung(QTimeZone("Europe/Berlin")), berlin(2026, 3, 4));
    daten.antworten = {{std::chrono::milliseconds(200), {fremd(1, berlin(2026, 3, 4, 9))}},
                       {std::chrono::milliseconds(50), {fremd(2, berlin(2026, 3, 4, 10))}}};
    AufgabenBereich bereich;
    bereich.starten([&m](Abbruch ab) { return m.laden(ab); });
    bereich.starten([&m](Abbruch ab) { return m.laden(ab); });
    EXPECT_TRUE(m.ladeStand().istLaedt());
    uhr.vorstellen(std::chrono::milliseconds(60));
    QTest::qWait(0);
    EXPECT_EQ(ids(m.termine()), QList<QUuid>{fremd(2, {}).id});
    uhr.vorstellen(std::chrono::milliseconds(200));
    QTest::qWait(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bereich.laufend() == 0; }));
    EXPECT_EQ(ids(m.termine()), QList<QUuid>{fremd(2, {}).id});
    EXPECT_TRUE(m.ladeStand().istFertig());
}

// A sign-out empties the list and keeps the view; a reload of all leaves a model that never
// loaded alone.
TEST(TermineModell, ZuruecksetzenUndNeuLaden) {
    TerminAufbau u(QStringLiteral("termine-reset"));
    TermineModell& m = u.termine();
    warteAuf(u.zustand.allesNeuLaden());
    EXPECT_TRUE(m.ladeStand().istNochNicht());
    m.setzeAnsicht(KalenderAnsicht::monat);
    warteAuf(m.laden());
    ASSERT_FALSE(m.termine().isEmpty());
    warteAuf(u.zustand.abmelden());
    EXPECT_TRUE(m.termine().isEmpty());
    EXPECT_TRUE(m.ladeStand().istNochNicht());
    EXPECT_EQ(m.ansicht(), KalenderAnsicht::monat);
    u.zustand.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), QStringLiteral("anna@example.org")}));
    m.setzeLadeStand(Ladestand::fertig());
    warteAuf(u.zustand.allesNeuLaden());
    EXPECT_FALSE(m.termine().isEmpty());
}
