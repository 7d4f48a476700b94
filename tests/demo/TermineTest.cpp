/*
 * Checks the sample appointments, which are laid out around the start day, and the demo's rules
 * for creating, changing and deleting them. Samples are numbered from 1, and nummern and
 * u.termin(n) translate between those numbers and ids. DemoBeispiel::termine returns them in
 * number order, while the store lists them by start. ortsZeit prints in the local zone of the
 * process, so the wall-time checks against berlin moments expect that zone to run on Berlin time.
 */
#include "LeuteHilfe.h"

#include <QTimeZone>

namespace {

// Names the zone explicitly, so the moment is the same whatever zone the machine uses.
QDateTime berlin(int j, int m, int t, int h, int min) {
    return QDateTime(QDate(j, m, t), QTime(h, min), QTimeZone("Europe/Berlin"));
}

}  // namespace

TEST(DemoTermine, BeispieleUmDenStarttag) {
    LeuteUmgebung u;
    const QList<Termin> alle = u.bestand.alleTermine();
    // Ordered by start, not by number: 9 lies two days back, 8 one day, then 5, 6, 7 and 1 follow
    // on the start day at 9:00, 11:00, 11:30 and 16:00.
    EXPECT_EQ(nummern(alle), (QList<int>{9, 8, 5, 6, 7, 1, 2, 3, 4, 10, 11}));

    // 6 (11:00–12:00) and 7 (11:30–12:15) overlap by half an hour; 5 ends before both.
    EXPECT_EQ(u.termin(7).beginn.secsTo(*u.termin(6).ende), 30 * 60);
    EXPECT_LT(*u.termin(5).ende, u.termin(6).beginn);
    const Termin vier = u.termin(4), zehn = u.termin(10);
    EXPECT_EQ(vier.ende, std::nullopt);
    EXPECT_EQ(vier.ort, std::nullopt);
    EXPECT_EQ(vier.objektID, std::nullopt);
    EXPECT_EQ(zehn.ort, QStringLiteral("Immenstadt"));
    EXPECT_EQ(zehn.objektID, std::nullopt);
    EXPECT_EQ(zehn.kontaktID, std::nullopt);

    // Names in titles are the sample contacts' names.
    const Kontakt eins = *u.kontakt(DemoKontakte::kennung(1)), zwei = *u.kontakt(DemoKontakte::kennung(2));
    EXPECT_EQ(u.termin(1).titel, QStringLiteral("Besichtigung mit ") + eins.name);
    EXPECT_EQ(u.termin(1).kontaktName, eins.name);
    // Section -1 is the part after the last blank, so the title uses only the last word of the
    // contact's name.
    EXPECT_EQ(vier.titel, QStringLiteral("Rückruf Herr ") + zwei.name.section(u' ', -1));
    EXPECT_EQ(u.termin(7).titel, QStringLiteral("Finanzierung ") + u.kontakt(DemoKontakte::kennung(6))->name);
    for (const auto& [kontakt, termine] :
         {std::pair{1, QList<int>{1}}, std::pair{2, QList<int>{3, 4}}, std::pair{6, QList<int>{7}}})
        EXPECT_EQ(nummern(warteAuf(u.kontakte.termineZumKontakt(DemoKontakte::kennung(kontakt), {}))), termine);

    // Listings by position, with their titles.
    const QList<Objekt> objekte = u.bestand.objekteListe();
    // Pairs of appointment number, from 1, and listing position, from 0.
    for (const auto& [nummer, position] :
         {std::pair{1, 0}, std::pair{2, 2}, std::pair{3, 1}, std::pair{6, 3}, std::pair{8, 7}, std::pair{11, 4}}) {
        SCOPED_TRACE(nummer);
        EXPECT_EQ(u.termin(nummer).objektID, objekte[position].id());
        EXPECT_EQ(u.termin(nummer).objektTitel, objekte[position].titel);
    }
    EXPECT_EQ(u.termin(3).erinnerungMinuten, 1440);
    EXPECT_TRUE(u.termin(3).erinnerungMail);
    EXPECT_FALSE(u.termin(1).erinnerungMail);
    EXPECT_EQ(u.termin(1).notizen, QStringLiteral("Schlüssel beim Hausmeister holen."));
    EXPECT_EQ(u.termin(5).erstellerID, DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 2));
    EXPECT_EQ(u.termin(2).erstellerID, DemoBestand::demoNutzerID());
}

// Days are counted on the calendar and times read off the wall clock. Adding nine hours to
// midnight on 29 March would show 10:00, since an hour is skipped; appointment 5 must still start
// at 9:00.
TEST(DemoTermine, WanduhrzeitAuchAnUmstellungstagen) {
    // d, hh:mm of the eleven samples, in number order.
    const QList<std::tuple<int, int, int>> tabelle{{0, 16, 0},  {1, 9, 30}, {2, 11, 0},  {3, 14, 15},
                                                   {0, 9, 0},   {0, 11, 0}, {0, 11, 30}, {-1, 15, 0},
                                                   {-2, 10, 0}, {4, 10, 0}, {6, 13, 0}};
    // Before the skipped hour, after it, inside the doubled hour, the evening of that day, and the
    // day before a change.
    for (const QDateTime& start : {berlin(2026, 3, 29, 1, 30), berlin(2026, 3, 29, 12, 0), berlin(2026, 10, 25, 2, 30),
                                   berlin(2026, 10, 25, 20, 0), berlin(2026, 3, 28, 8, 0)}) {
        SCOPED_TRACE(ortsZeit(start).toStdString());
        const QList<Termin> termine = DemoBeispiel::termine(start, DemoBeispiel::objekte(start));
        ASSERT_EQ(termine.size(), 11);
        for (int i = 0; i < 11; ++i) {
            const auto [tag, stunde, minute] = tabelle[i];
            const QDateTime erwartet(start.toLocalTime().date().addDays(tag), QTime(stunde, minute));
            EXPECT_EQ(ortsZeit(termine[i].beginn), ortsZeit(erwartet)) << "Termin " << i + 1;
        }
    }
}

TEST(DemoTermine, SpaetAmAbendGestartet) {
    const QDateTime start = berlin(2026, 12, 20, 23, 50);
    // The second argument seeds the stores again for this start.
    LeuteUmgebung u(0ms, start);
    // These four belong to the start day and stay there, even though at 23:50 they are all over;
    // they are not moved to the next day.
    for (int n : {1, 5, 6, 7}) EXPECT_LT(u.termin(n).beginn, start) << n;
    EXPECT_EQ(ortsZeit(u.termin(2).beginn), QStringLiteral("2026-12-21 09:30"));
}

TEST(DemoTermine, OrtszeitUeberspringtDieLueckeUndNimmtDieErsteDoppelte) {
    // 02:30 does not exist on 29 March: the clocks jump to 03:00 summer time.
    const QDateTime luecke = DemoTermine::ortszeit(berlin(2026, 3, 29, 1, 0), 0, 2, 30);
    // The result is the end of the gap, 03:00 summer time or 01:00 UTC, and not 03:30.
    EXPECT_EQ(luecke.toUTC(), QDateTime(QDate(2026, 3, 29), QTime(1, 0), QTimeZone::utc()));
    // 02:30 happens twice on 25 October: the first, still in summer time.
    const QDateTime doppelt = DemoTermine::ortszeit(berlin(2026, 10, 25, 12, 0), 0, 2, 30);
    // At UTC+2 the first 02:30 is 00:30 UTC; the second one would be 01:30 UTC.
    EXPECT_EQ(doppelt.toUTC(), QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc()));
    // The next day after a change keeps its wall time.
    EXPECT_EQ(ortsZeit(DemoTermine::ortszeit(berlin(2026, 3, 28, 23, 0), 1, 9, 0)), QStringLiteral("2026-03-29 09:00"));
}

TEST(DemoTermine, KurzeObjektlisteLaesstFehlendePositionenOhneObjekt) {
    // Leaves positions 0 to 2. Appointments 1, 2 and 3 point to 0, 2 and 1 and keep their listing;
    // 6, 8 and 11 point to 3, 7 and 4 and lose it.
    const QList<Objekt> drei = DemoBeispiel::objekte(seeding()).mid(0, 3);
    const QList<Termin> termine = DemoBeispiel::termine(seeding(), drei);
    for (int n : {1, 2, 3}) EXPECT_TRUE(termine[n - 1].objektID.has_value()) << n;
    for (int n : {6, 8, 11}) {
        EXPECT_EQ(termine[n - 1].objektID, std::nullopt) << n;
        EXPECT_EQ(termine[n - 1].objektTitel, std::nullopt) << n;
    }
}

TEST(DemoTermine, ObjekttitelErsatzUndFremderErsteller) {
    LeuteUmgebung u;
    const QUuid ohneTitel = DemoUmgebung::kennung(0), ganzLeer = DemoUmgebung::kennung(1);
    // Edits the stored listings directly, so the blank titles do not go through the form rules.
    u.bestand.objekte.mit([&](QList<Objekt>& objekte) {
        for (Objekt& o : objekte) {
            if (o.id() == ohneTitel) o.titel = QStringLiteral("  ");
            if (o.id() == ganzLeer) {
                o.titel.clear();
                o.strasse.reset();
                o.plz.reset();
                o.ort.reset();
            }
        }
    });
    struct Fall {
        std::optional<QUuid> objekt;
        std::optional<QString> titel;
    };
    // The title falls back in steps: a blank one gives way to the address, and without an address
    // a fixed text is used. An unknown listing id is not refused; the appointment is saved without
    // a listing title.
    const Fall faelle[] = {{ohneTitel, QStringLiteral("Bahnhofstraße 12, 87435 Kempten")},
                           {ganzLeer, QStringLiteral("Objekt ohne Titel")},
                           {QUuid::createUuid(), std::nullopt}};
    // Copied before the loop, so every case starts from the same input although the stored
    // appointment changes each round.
    const Termin kollege = u.termin(5);
    for (const Fall& f : faelle) {
        TerminEingabe e = TerminEingabe::aus(kollege);
        e.objektID = f.objekt;
        const Termin t = warteAuf(u.termine.terminAendern(kollege.id, e, {}));
        EXPECT_EQ(t.objektTitel, f.titel);
        EXPECT_EQ(t.erstellerID, kollege.erstellerID);  // a colleague's appointment may be changed and stays theirs
        EXPECT_EQ(warteAuf(u.termine.terminAnlegen(e, {})).objektTitel, f.titel);
    }
}

TEST(DemoTermine, AenderungsstromMeldetNieUndEndetMitDemAbbruch) {
    LeuteUmgebung u;
    Strom<TermineDaten::Aenderung> strom = u.termine.terminAenderungen();
    AbbruchQuelle quelle;
    bool signal = false, abgebrochen = false;
    auto lesen = [&]() -> QCoro::Task<void> {
        try {
            while (co_await strom.naechster(quelle.abbruch())) signal = true;
        } catch (const Abgebrochen&) {
            abgebrochen = true;
        }
    };
    // Starts at once and waits on the stream, so the reader is in place before the deletion that
    // could trigger a notice.
    auto lauf = lesen();
    warteAuf(u.termine.terminLoeschen(DemoTermine::kennung(1), {}));
    // Gives a notice or an early end the chance to arrive before the check that the stream is
    // still open.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(abgebrochen);
    quelle.abbrechen();
    for (int i = 0; i < 5 && !abgebrochen; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(abgebrochen);
    EXPECT_FALSE(signal);
}

// The demo checks the input itself (the live source leaves that to the form and the server).
TEST(DemoTermine, UngueltigeEingabeWirdAbgelehnt) {
    LeuteUmgebung u;
    const QDateTime beginn = seeding().addDays(30);
    auto eingabe = [&](const QString& titel, std::optional<QDateTime> ende) {
        TerminEingabe e;
        e.titel = titel;
        e.beginn = beginn;
        e.ende = std::move(ende);
        return e;
    };
    struct Fall {
        TerminEingabe eingabe;
        QString text;
    };
    // A title of blanks and a line break counts as empty. The second case sets the end equal to
    // the start, so an appointment of zero length is refused as well.
    const Fall faelle[] = {
        {eingabe(QStringLiteral(" \n "), std::nullopt), QStringLiteral("Bitte einen Titel eintragen.")},
        {eingabe(QStringLiteral("Termin"), beginn), QStringLiteral("Das Ende liegt vor dem Beginn.")},
    };
    const QList<Termin> vorher = u.bestand.termine.kopie();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(fehlerVon([&] { warteAuf(u.termine.terminAnlegen(f.eingabe, {})); }),
                  RivurFehler::server(std::nullopt, f.text));
        EXPECT_EQ(fehlerVon([&] { warteAuf(u.termine.terminAendern(DemoTermine::kennung(1), f.eingabe, {})); }),
                  RivurFehler::server(std::nullopt, f.text));
    }
    // Neither the create nor the change path may have written anything before refusing.
    EXPECT_EQ(u.bestand.termine.kopie(), vorher);
}
