/*
 * Checks the model behind the appointment detail sheet without building a widget. The static text
 * helpers are compared with fixed strings; the other tests build a TerminAufbau and then a Detail
 * over it, whose callbacks record closing and opened addresses instead of acting. The model is
 * given an id and finds its appointment through u.termine(), so what a test takes over or loads
 * there shows up in the detail at once. Changes run asynchronously: each is started, waited for
 * through arbeitet() or the close count, then compared with both the model and the stored demo
 * record.
 */
#include "Aufbau.h"

#include "bereiche/termine/TerminDetailModell.h"
#include "demo/DemoKontakte.h"
#include "kern/Text.h"

#include <QUrlQuery>

namespace {

// Holds the model together with the recorded effects of its callbacks. The lambdas capture this
// and u, so a Detail must stay where it was built and must not outlive the TerminAufbau passed in.
struct Detail {
    Detail(TerminAufbau& u, const QUuid& id)
        : modell(id, TerminDetailModell::Quellen{
                         .termine = u.termine(),
                         .objekte = u.zustand.objekte(),
                         .navigation = u.zustand.navigation(),
                         .nutzerID = [&u] { return u.zustand.nutzerID(); },
                         .kontakte = [this] { return kontakte; },
                         .schliessen = [this] { ++geschlossen; },
                         .oeffnen =
                             [this](const QUrl& a) {
                                 geoeffnet.append(a);
                                 return programmDa;
                             },
                     }) {}
    QList<Kontakt> kontakte;
    int geschlossen = 0;
    QList<QUrl> geoeffnet;
    bool programmDa = true;
    // Declared last on purpose: members are built in declaration order, so the lists, the counter
    // and the flag that the callbacks touch exist before the model is constructed and are
    // destroyed after it.
    TerminDetailModell modell;
};

Termin mit(const QDateTime& beginn, std::optional<QDateTime> ende) {
    Termin t;
    t.beginn = beginn;
    t.ende = std::move(ende);
    return t;
}

}  // namespace

TEST(TerminDetail, Texte) {
    // Three shapes of a period: no end gives the start alone, an end on the same day adds just its
    // time, and an end on another day repeats a short weekday and date. So 22:00 to 02:00 does not
    // read as if it ended before it began.
    const std::pair<Termin, QString> zeiten[] = {
        {mit(berlin(2026, 3, 4, 9), std::nullopt), QStringLiteral("Mittwoch, 4. März · 09:00")},
        {mit(berlin(2026, 3, 4, 9), berlin(2026, 3, 4, 10, 30)), QStringLiteral("Mittwoch, 4. März · 09:00–10:30")},
        {mit(berlin(2026, 3, 4, 22), berlin(2026, 3, 5, 2)),
         QStringLiteral("Mittwoch, 4. März · 22:00 bis Do., 5. März, 02:00")},
    };
    for (const auto& [t, text] : zeiten) EXPECT_EQ(TerminDetailModell::zeitraumText(t), text);

    struct Erinnerung {
        std::optional<qint64> minuten;
        bool mail;
        QString text;
    };
    // The first case has mail switched on but no minutes: the missing reminder wins and the mail
    // part is dropped. Whole units are named as such, 60 as one hour and 1440 as one day, while 45
    // stays in minutes.
    for (const Erinnerung& e : {Erinnerung{std::nullopt, true, QStringLiteral("Keine")},
                                Erinnerung{60, true, QStringLiteral("1 Stunde vorher, auch per E-Mail")},
                                Erinnerung{45, false, QStringLiteral("45 Minuten vorher")},
                                Erinnerung{1440, false, QStringLiteral("1 Tag vorher")}}) {
        Termin t;
        t.erinnerungMinuten = e.minuten;
        t.erinnerungMail = e.mail;
        EXPECT_EQ(TerminDetailModell::erinnerungText(t), e.text);
    }

    // The rows of the facts card and the dividers above them.
    using Z = QList<std::pair<QString, bool>>;
    Termin t;
    // An empty appointment still has the reminder and visibility rows. Place, listing and contact
    // join them above, in that order, once their fields are set.
    EXPECT_EQ(TerminDetailModell::kartenZeilen(t), (Z{{"erinnerung", false}, {"sichtbar", true}}));
    t.objektID = QUuid::createUuid();
    EXPECT_EQ(TerminDetailModell::kartenZeilen(t), (Z{{"objekt", true}, {"erinnerung", true}, {"sichtbar", true}}));
    t.ort = QStringLiteral("Hafen");
    t.kontaktID = QUuid::createUuid();
    EXPECT_EQ(TerminDetailModell::kartenZeilen(t),
              (Z{{"ort", false}, {"objekt", true}, {"kontakt", true}, {"erinnerung", true}, {"sichtbar", true}}));

    // The place is one query value: its "&", "#", "=" and "+" do not split or turn into blanks.
    const QUrl karte = TerminDetailModell::kartenAdresse(QStringLiteral("Haus & Hof #2, a=b+c"));
    EXPECT_EQ(karte.host(), QStringLiteral("www.openstreetmap.org"));
    // Compared fully encoded, because a more readable form of the address may show escapes decoded
    // and hide a mistake. The blank must be %20 and the plus %2B, since many servers read a bare
    // plus in a query as a blank.
    EXPECT_EQ(karte.toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.openstreetmap.org/search?query=Haus%20%26%20Hof%20%232%2C%20a%3Db%2Bc"));
    EXPECT_TRUE(TerminDetailModell::kartenAdresse(QStringLiteral("  ")).isEmpty());
}

TEST(TerminDetail, DarfAendernUndNamen) {
    TerminAufbau u(QStringLiteral("detail-darf"));
    const QUuid ich = DemoBestand::demoNutzerID();
    const QUuid andere = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-00000000ef01"));
    Termin t = mit(berlin(2026, 3, 4, 9), std::nullopt);
    t.id = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-0000000000aa"));
    Detail d(u, t.id);
    EXPECT_FALSE(d.modell.darfAendern());  // not in the model
    struct Fall {
        std::optional<QUuid> ersteller;
        bool angemeldet;
        bool darf;
    };
    // Without a creator the appointment may be changed, even signed out. With a creator, the
    // signed-in user must be that person: one's own entry is locked after signing out, and
    // another's is locked while signed in.
    for (const Fall& f : {Fall{std::nullopt, true, true}, Fall{ich, true, true}, Fall{andere, true, false},
                          Fall{ich, false, false}, Fall{std::nullopt, false, true}}) {
        t.erstellerID = f.ersteller;
        // The id stays the same on each pass, so this replaces the entry the detail already points
        // to, and the one model answers for all five cases.
        u.termine().uebernehmen(t);
        if (f.angemeldet)
            u.zustand.sitzung().setzeStand(Sitzungsstand::angemeldet(Nutzer{ich, QStringLiteral("anna@example.org")}));
        else
            u.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
        EXPECT_EQ(d.modell.darfAendern(), f.darf);
    }

    // Listings by trimmed title, address or "Objekt ohne Titel", the first of an id winning;
    // contacts replace a listing's entry of the same id.
    warteAuf(u.zustand.objekte().ladenWennNoetig({}));
    const QList<Objekt>& liste = u.zustand.objekte().liste();
    ASSERT_GE(liste.size(), 2);
    // The contact borrows the id of the second listing to force a collision in namen(); the first
    // listing keeps its own name as the counter-check.
    Kontakt k{liste.at(1).id(), QStringLiteral("Jonas Berg")};
    d.kontakte = {k};
    const auto namen = d.modell.namen();
    EXPECT_EQ(namen.value(liste.at(0).id()), Text::getrimmt(liste.at(0).titel));
    EXPECT_EQ(namen.value(k.id), QStringLiteral("Jonas Berg"));
    // This fresh id is in neither the listings nor the contacts, so objektName has to fall back:
    // to the title stored with the appointment if there is one, otherwise to the plain word.
    Objekt leer = Objekt::leer(QUuid::createUuid());
    t.objektID = leer.id();
    t.objektTitel.reset();
    EXPECT_EQ(d.modell.objektName(t), QStringLiteral("Objekt"));
    t.objektTitel = QStringLiteral("Villa");
    EXPECT_EQ(d.modell.objektName(t), QStringLiteral("Villa"));
}

// Setting the state and deleting, through the demo data: a pill clicked twice is "offen"
// again; a failed deletion keeps the sheet and the appointment, a successful one closes it.
TEST(TerminDetail, StandUndLoeschen) {
    TerminAufbau u(QStringLiteral("detail-stand"));
    const QUuid id = DemoTermine::kennung(2);
    Detail d(u, id);
    EXPECT_FALSE(d.modell.laedt());
    u.termine().setzeLadeStand(Ladestand::laedt());
    EXPECT_TRUE(d.modell.laedt());
    warteAuf(u.termine().laden());
    ASSERT_TRUE(d.modell.termin());
    // The steps below count on this start: the second click on the same pill returns to offen,
    // which would prove nothing had the record begun in another state.
    ASSERT_EQ(d.modell.termin()->stand, Termin::Stand::offen);

    d.modell.standSetzen(Termin::Stand::bestaetigt);
    // Works only because arbeitet() is already true when standSetzen returns; if it were set
    // later, this wait would end at once and the check would read the old state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.modell.arbeitet(); }));
    EXPECT_EQ(d.modell.termin()->stand, Termin::Stand::bestaetigt);
    EXPECT_EQ(u.gespeichert(2).stand, Termin::Stand::bestaetigt);
    d.modell.standSetzen(Termin::Stand::bestaetigt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.modell.arbeitet(); }));
    EXPECT_EQ(d.modell.termin()->stand, Termin::Stand::offen);
    EXPECT_EQ(d.modell.geaendertZaehler(), 2);

    // The failure is tied to the named call and is used up by it. The state stays offen, and the
    // error's own sentence and the counter tell the sheet about it.
    u.bestand.naechsterAufrufScheitert(RivurFehler::nurErsteller(), QStringLiteral("terminAendern"));
    d.modell.standSetzen(Termin::Stand::abgesagt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.modell.arbeitet(); }));
    EXPECT_EQ(d.modell.termin()->stand, Termin::Stand::offen);
    EXPECT_EQ(d.modell.meldung(), RivurFehler::nurErsteller().meldung());
    EXPECT_EQ(d.modell.fehlerZaehler(), 1);

    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("terminLoeschen"));
    d.modell.loeschen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.modell.arbeitet(); }));
    EXPECT_EQ(d.geschlossen, 0);
    EXPECT_EQ(d.modell.fehlerZaehler(), 2);
    EXPECT_TRUE(d.modell.termin());
    // The same call again, now without a pending failure. Success has to close the sheet, clear
    // the earlier message and remove the record, so reading it throws.
    d.modell.loeschen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.geschlossen == 1; }));
    EXPECT_FALSE(d.modell.termin());
    EXPECT_FALSE(d.modell.meldung());
    EXPECT_THROW(u.gespeichert(2), RivurFehler);
}

// Another agent's appointment: nothing changes, and jumps set the area and its path.
TEST(TerminDetail, FremdUndSpruenge) {
    TerminAufbau u(QStringLiteral("detail-fremd"));
    warteAuf(u.termine().laden());
    Detail fremd(u, DemoTermine::kennung(5));
    ASSERT_TRUE(fremd.modell.termin());
    EXPECT_FALSE(fremd.modell.darfAendern());
    // The request is ignored rather than reported, so the right to change is enforced in the model
    // and not merely by hiding a button.
    fremd.modell.setzeBearbeiten(true);
    EXPECT_FALSE(fremd.modell.bearbeiten());

    Termin t = *u.termine().termin(DemoTermine::kennung(1));
    t.ort = QStringLiteral("Am Markt 1");
    t.kontaktID = DemoKontakte::kennung(2);
    // Puts the changed copy into the appointments model alone; the stored demo record keeps its
    // old place and contact.
    u.termine().uebernehmen(t);
    Detail d(u, t.id);
    d.modell.ortOeffnen();
    ASSERT_EQ(d.geoeffnet.size(), 1);
    EXPECT_EQ(QUrlQuery(d.geoeffnet.first()).queryItemValue(QStringLiteral("query")), QStringLiteral("Am Markt 1"));
    EXPECT_FALSE(d.modell.meldung());
    // Without a program for the address the sheet says so, like the call and mail actions.
    d.programmDa = false;
    int fehlschlaege = 0;
    // Connected after the successful jump, so the count of one belongs to the failing attempt
    // alone.
    QObject::connect(&d.modell, &TerminDetailModell::fehlgeschlagen, [&] { ++fehlschlaege; });
    d.modell.ortOeffnen();
    EXPECT_EQ(d.modell.meldung(), QStringLiteral("Auf diesem Rechner ist kein Browser für die Karte eingerichtet."));
    EXPECT_EQ(fehlschlaege, 1);
    EXPECT_EQ(d.modell.fehlerZaehler(), 1);
    ASSERT_TRUE(t.objektID);
    // Closing is merely counted in this setup, so the same model can make the contact jump
    // afterwards. That jump works although d.kontakte is empty: it goes by the id in the
    // appointment, not by a loaded contact.
    d.modell.objektOeffnen();
    EXPECT_EQ(d.geschlossen, 1);
    EXPECT_EQ(u.zustand.navigation().objektPfad(), QList<QUuid>{*t.objektID});
    EXPECT_EQ(u.zustand.navigation().bereich(), Navigation::Bereich::objekte);
    d.modell.kontaktOeffnen();
    EXPECT_EQ(u.zustand.navigation().kontaktPfad(), QList<QUuid>{*t.kontaktID});
    EXPECT_EQ(u.zustand.navigation().bereich(), Navigation::Bereich::kontakte);
}
