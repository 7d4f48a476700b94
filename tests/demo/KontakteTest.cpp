/*
 * Runs the demo's contacts, their links to listings, the actions on several contacts and the file
 * import against one in-memory store, and compares both the answers and what the store holds
 * afterwards. Each test builds its own LeuteUmgebung, so changes do not carry over. Where a delay
 * of 450 ms is set, a coroutine is started first and the test clock then moved by hand, which
 * shows how many waits an action takes. Failures are compared as whole RivurFehler values, usually
 * together with a look at whether the store stayed as it was.
 */
#include "LeuteHilfe.h"

namespace {

// Reads the last twelve digits of the id as a decimal number, so an id ending in 000000000006
// gives 6. An ending with a hex letter would give 0, because toInt fails on it.
QList<int> kontaktNummern(const QList<Kontakt>& kontakte) {
    QList<int> n;
    for (const Kontakt& k : kontakte) n.append(Kennung::klein(k.id).right(12).toInt());
    return n;
}

// The result follows the order of the ids, not that of the listings. An id that matches no listing
// adds nothing, so a wrong link shows up as a list that is too short.
QList<int> positionen(const QList<QUuid>& ids, const QList<Objekt>& objekte) {
    QList<int> p;
    for (const QUuid& id : ids)
        for (int i = 0; i < objekte.size(); ++i)
            if (objekte[i].id() == id) p.append(i);
    return p;
}

}  // namespace

TEST(DemoKontakte, BeispieleMitWiedervorlagen) {
    LeuteUmgebung u;
    const QList<Kontakt> alle = warteAuf(u.kontakte.kontakte({}));
    EXPECT_EQ(kontaktNummern(alle), (QList<int>{1, 6, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(Kennung::gross(alle.first().id), QStringLiteral("00000000-0000-4000-A000-000000000001"));
    // The day is taken in local time because the due dates are local midnights. Seeding is 20
    // December 10:00 UTC, which is already 21 December in a zone at UTC+14; a UTC date would fail
    // there.
    const QDate heute = seeding().toLocalTime().date();
    for (const Kontakt& k : alle) {
        SCOPED_TRACE(k.name.toStdString());
        EXPECT_EQ(k.quelle, std::nullopt);
        EXPECT_EQ(k.geaendert, k.erstellt.addSecs(12 * 3600));
        const int n = kontaktNummern({k}).first();
        // With 20 December as the local day, contact 1 is due that day, contact 6 on the 19th and
        // contact 2 on the 23rd; the others have no due date.
        const std::optional<QDate> faellig = n == 1   ? std::optional(heute)
                                             : n == 6 ? std::optional(heute.addDays(-1))
                                             : n == 2 ? std::optional(heute.addDays(3))
                                                      : std::nullopt;
        EXPECT_EQ(k.wiedervorlage, faellig ? std::optional(faellig->startOfDay()) : std::nullopt);
    }
    EXPECT_EQ(alle.first().schlagworte, (QStringList{QStringLiteral("Garten"), QStringLiteral("Kempten")}));
    EXPECT_EQ(u.kontakt(DemoKontakte::kennung(7))->email, std::nullopt);
}

TEST(DemoKontakte, StandardVerknuepfungenNachDerKennung) {
    LeuteUmgebung u;
    const QList<Objekt> objekte = u.bestand.objekteListe();
    struct Fall {
        int nummer;
        QList<int> positionen;
    };
    // In each case the contact number plus the listing position is a multiple of 4: 1 goes with 3
    // and 7, 3 with 1 and 5, and both 4 and 8 with 0 and 4.
    for (const Fall& f : {Fall{1, {3, 7}}, Fall{2, {2, 6}}, Fall{3, {1, 5}}, Fall{4, {0, 4}}, Fall{8, {0, 4}}}) {
        const QList<QUuid> ids = warteAuf(u.kontakte.verknuepfteObjekte(DemoKontakte::kennung(f.nummer), {}));
        EXPECT_EQ(positionen(ids, objekte), f.positionen) << f.nummer;
    }
    // A last pair that is no decimal number counts as 0; a contact need not exist.
    const QUuid hex = QUuid::fromString(QStringLiteral("12345678-0000-4000-a000-0000000000ab"));
    EXPECT_EQ(positionen(warteAuf(u.kontakte.verknuepfteObjekte(hex, {})), objekte), (QList<int>{0, 4}));

    // Only positions 0 to 2 remain. Contact 1 loses both of its defaults, 3 and 7, while contact 3
    // keeps position 1 and loses 5, so defaults are worked out against the current listings and
    // not against those of the seeding.
    u.bestand.objekte.setzen(objekte.mid(0, 3));
    EXPECT_TRUE(warteAuf(u.kontakte.verknuepfteObjekte(DemoKontakte::kennung(1), {})).isEmpty());
    EXPECT_EQ(warteAuf(u.kontakte.verknuepfteObjekte(DemoKontakte::kennung(3), {})), QList<QUuid>{objekte[1].id()});
    EXPECT_TRUE(u.bestand.verknuepfungen.kopie().isEmpty());  // defaults are never stored
}

TEST(DemoKontakte, GeloesteStandardsKommenNichtWieder) {
    LeuteUmgebung u;
    const QUuid eins = DemoKontakte::kennung(1);
    const QList<QUuid> standard = warteAuf(u.kontakte.verknuepfteObjekte(eins, {}));
    // The loop below unlinks whatever is in this list; with an empty one the test would prove
    // nothing.
    ASSERT_EQ(standard.size(), 2);

    // A link that is not there is refused and writes no entry.
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.kontakte.verknuepfungLoesen(eins, QUuid::createUuid(), {})); }),
              RivurFehler::verknuepfungFehlt());
    EXPECT_FALSE(u.bestand.verknuepfungen.kopie().contains(eins));

    for (const QUuid& o : standard) warteAuf(u.kontakte.verknuepfungLoesen(eins, o, {}));
    EXPECT_TRUE(warteAuf(u.kontakte.verknuepfteObjekte(eins, {})).isEmpty());
    // The fallback is a list with one null id, so a missing entry fails this check. An entry that
    // is present but empty is what tells "all links removed" from "never touched", where the
    // defaults would apply again.
    EXPECT_TRUE(u.bestand.verknuepfungen.kopie().value(eins, {QUuid()}).isEmpty());
}

TEST(DemoKontakte, AendernBautDenKontaktAusDerEingabe) {
    LeuteUmgebung u;
    const Kontakt vorher = *u.kontakt(DemoKontakte::kennung(3));
    // Moves the clock away from the seeding moment, so that the new change time can be told from
    // the creation time, which must stay.
    u.uhr.vorstellen(std::chrono::hours(5));
    KontaktEingabe e = KontaktEingabe::aus(vorher);
    // The time of day is dropped on saving: 14:30 goes in and the start of 14 January comes back.
    // The phone number of blanks below is likewise stored as no value.
    e.wiedervorlage = QDateTime(QDate(2027, 1, 14), QTime(14, 30));
    e.telefon = QStringLiteral("  ");
    const Kontakt nachher = warteAuf(u.kontakte.kontaktAendern(vorher.id, e, {}));
    EXPECT_EQ(nachher.quelle, QStringLiteral("manual"));
    EXPECT_EQ(nachher.erstellt, vorher.erstellt);
    EXPECT_EQ(nachher.geaendert, u.uhr.jetzt());
    EXPECT_EQ(nachher.wiedervorlage, QDate(2027, 1, 14).startOfDay());
    EXPECT_EQ(nachher.telefon, std::nullopt);
    EXPECT_EQ(*u.kontakt(vorher.id), nachher);
    // The store keeps its own order: contact 3 is third here, although the answer of kontakte
    // lists it fourth, after 1, 6 and 2.
    EXPECT_EQ(u.bestand.kontakteListe().indexOf(nachher), 2);  // keeps its place

    const QList<Kontakt> alle = u.bestand.kontakteListe();
    const RivurFehler f = fehlerVon([&] { warteAuf(u.kontakte.kontaktAendern(QUuid::createUuid(), e, {})); });
    EXPECT_EQ(f, RivurFehler::server(QStringLiteral("404"), QStringLiteral("Der Kontakt wurde inzwischen gelöscht.")));
    EXPECT_EQ(u.bestand.kontakteListe(), alle);
}

TEST(DemoKontakte, LoeschenSchreibtTermineUmUndLaesstAnfragenStehen) {
    LeuteUmgebung u;
    const QUuid zwei = DemoKontakte::kennung(2);
    // Defaults are never stored, so without a link made by hand the later check that no entry is
    // left for this contact would hold even if the deletion forgot the links.
    warteAuf(u.kontakte.verknuepfen(zwei, DemoUmgebung::kennung(0), {}));
    const Termin notar = u.termin(3);
    const QList<Anfrage> anfragen = u.bestand.alleAnfragen();
    warteAuf(u.kontakte.kontaktLoeschen(zwei, {}));

    EXPECT_EQ(u.termin(4).titel, QStringLiteral("Rückruf Herr [gelöschter Kontakt]"));
    EXPECT_EQ(u.termin(3).titel, notar.titel);  // its title did not name the contact
    // Both appointments lose the id and the name of the contact, whether or not their title had to
    // be rewritten.
    for (int n : {3, 4}) {
        EXPECT_EQ(u.termin(n).kontaktID, std::nullopt);
        EXPECT_EQ(u.termin(n).kontaktName, std::nullopt);
    }
    EXPECT_EQ(u.termin(3).beginn, notar.beginn);
    EXPECT_EQ(u.kontakt(zwei), std::nullopt);
    EXPECT_FALSE(u.bestand.verknuepfungen.kopie().contains(zwei));
    EXPECT_EQ(u.bestand.alleAnfragen(), anfragen);
}

TEST(DemoKontakte, MehrfachLoeschenEinerNachDemAnderen) {
    LeuteUmgebung u(450ms);
    const QUuid eins = DemoKontakte::kennung(1), zwei = DemoKontakte::kennung(2), drei = DemoKontakte::kennung(3);
    bool fertig = false;
    MehrfachErgebnis ergebnis;
    // A named lambda: its captures must outlive the suspended coroutine.
    auto koerper = [&]() -> QCoro::Task<void> {
        co_await u.kontakte.kontaktLoeschen(drei, {});
        // Contact 3 is already gone when its turn comes. It lands in the second count and does not
        // stop the run, so contact 2 after it is still deleted: two done, one failed.
        const QList<QUuid> ids{eins, drei, zwei};
        ergebnis = co_await u.mehrfach.loeschen(ids, {});
        fertig = true;
    };
    auto lauf = koerper();
    u.uhr.vorstellen(450ms);  // the single deletion before
    // Three deletions in a row take 1350 ms, the failing one included. At 1349 ms the third wait
    // is still open; run side by side, they would have finished after 450 ms.
    u.uhr.vorstellen(3 * 450ms - 1ms);
    EXPECT_FALSE(fertig);
    u.uhr.vorstellen(1ms);
    ASSERT_TRUE(fertig);
    EXPECT_EQ(ergebnis, (MehrfachErgebnis{2, 1}));
    EXPECT_EQ(u.termin(1).titel, QStringLiteral("Besichtigung mit [gelöschter Kontakt]"));
    EXPECT_EQ(u.termin(4).kontaktID, std::nullopt);
}

TEST(DemoKontakte, ImportAntwortetNachDemDateinamen) {
    LeuteUmgebung u;
    // The bytes contradict the name here and in the table below: column headings in a .VCF file,
    // the start of a vCard in an .xlsx file. A reader going by content would answer the other way
    // round. The ending counts in capitals too.
    const GeleseneKontaktListe vcard = warteAuf(
        u.import.dateiLesen(QStringLiteral("Adressbuch.VCF"), QByteArray("Vorname;Nachname"), std::nullopt, {}));
    EXPECT_EQ(vcard.format, QStringLiteral("vcard"));
    EXPECT_TRUE(vcard.headers.isEmpty());
    EXPECT_EQ(vcard.mapping, std::nullopt);
    EXPECT_EQ(vcard.zeilen, 2);
    ASSERT_EQ(vcard.kontakte.size(), 2);
    EXPECT_EQ(vcard.kontakte[1].email, std::nullopt);
    EXPECT_TRUE(vcard.kontakte[1].phone->startsWith(QStringLiteral("+49 ")));
    EXPECT_TRUE(vcard.kontakte[1].notes->startsWith(QStringLiteral("Firma: ")));

    const GeleseneKontaktListe tabelle =
        warteAuf(u.import.dateiLesen(QStringLiteral("kontakte.xlsx"), QByteArray("BEGIN:VCARD"), std::nullopt, {}));
    EXPECT_EQ(tabelle.format, QStringLiteral("csv"));
    EXPECT_EQ(tabelle.headers,
              (QStringList{QStringLiteral("Vorname"), QStringLiteral("Nachname"), QStringLiteral("E-Mail-Adresse"),
                           QStringLiteral("Mobiltelefon"), QStringLiteral("Firma"), QStringLiteral("Kategorien")}));
    EXPECT_EQ(tabelle.mapping, DemoKontakteImport::standardSpalten());
    EXPECT_EQ(tabelle.zeilen, 5);
    ASSERT_EQ(tabelle.kontakte.size(), 5);
    // Collected over all five rows and compared as whole lists, so the position counts as well:
    // only the fourth row is a duplicate, and only the first and the fifth carry notes.
    QList<bool> dubletten, notizen;
    for (const GelesenerKontakt& k : tabelle.kontakte) {
        dubletten.append(k.dublette);
        notizen.append(k.notes.has_value());
        EXPECT_TRUE(k.tags.isEmpty());
    }
    EXPECT_EQ(dubletten, (QList<bool>{false, false, false, true, false}));
    EXPECT_EQ(notizen, (QList<bool>{true, false, false, false, true}));

    // A mapping without a company column: no company notes; "middle" is never reported.
    KontaktSpalten ohneFirma = DemoKontakteImport::standardSpalten();
    // The notes of the sample rows come from the company column, so without it the first and fifth
    // rows lose theirs too, while the five names stay the same. This call passes no bytes at all
    // and still gets its rows.
    ohneFirma.company.reset();
    ohneFirma.middle = QStringLiteral("Nachname");
    const GeleseneKontaktListe ohne = warteAuf(u.import.dateiLesen(QStringLiteral("kontakte.csv"), {}, ohneFirma, {}));
    EXPECT_EQ(ohne.mapping->middle, std::nullopt);
    EXPECT_EQ(ohne.mapping->company, std::nullopt);
    for (const GelesenerKontakt& k : ohne.kontakte) EXPECT_EQ(k.notes, std::nullopt);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ohne.kontakte[i].name, tabelle.kontakte[i].name);
}

TEST(DemoKontakte, ImportAnlegenMeldetAllesUndLaesstDieListe) {
    LeuteUmgebung u(450ms);
    const QList<Kontakt> vorher = u.bestand.kontakteListe();
    QList<GelesenerKontakt> siebenunddreissig;
    for (int i = 0; i < 37; ++i)
        siebenunddreissig.append(
            GelesenerKontakt{QStringLiteral("Kontakt %1").arg(i), std::nullopt, std::nullopt, std::nullopt, {}, false});
    QList<std::pair<qint64, qint64>> meldungen;
    std::optional<KontakteImportErgebnis> ergebnis;
    // A named lambda: its captures must outlive the suspended coroutine.
    auto koerper = [&]() -> QCoro::Task<void> {
        ergebnis = co_await u.import.kontakteAnlegen(siebenunddreissig,
                                                     [&](qint64 a, qint64 b) {
                                                         meldungen.append({a, b});
                                                     },
                                                     {});
    };
    auto lauf = koerper();
    // Creating the 37 contacts takes 900 ms, twice the delay of the store, and nothing is answered
    // a millisecond earlier. Progress arrives as a single report of 37 out of 37. The result
    // counts 37 as created, yet the contact list stays as it was.
    u.uhr.vorstellen(900ms - 1ms);
    EXPECT_FALSE(ergebnis);
    u.uhr.vorstellen(1ms);
    EXPECT_EQ(ergebnis, (KontakteImportErgebnis{37, 0}));
    EXPECT_EQ(meldungen, (QList<std::pair<qint64, qint64>>{{37, 37}}));
    EXPECT_EQ(u.bestand.kontakteListe(), vorher);
}

// The demo checks the input itself (the live source leaves that to the form).
TEST(DemoKontakte, UngueltigeEingabeWirdAbgelehnt) {
    LeuteUmgebung u;
    const QList<Kontakt> vorher = u.bestand.kontakteListe();
    auto eingabe = [](const QString& name, const QString& email) {
        KontaktEingabe e;
        e.name = name;
        e.art = QStringLiteral("buyer");
        e.email = email;
        return e;
    };
    // A name of blanks counts as missing, and an address without a dot after the @ as incomplete.
    // Both inputs go through creating and changing, which must refuse them with the same text and
    // no code; contact 1 exists, so the change cannot fail with the 404 instead.
    for (const auto& fall :
         {std::pair{eingabe(QStringLiteral(" "), {}), QStringLiteral("Bitte einen Namen eintragen.")},
          std::pair{eingabe(QStringLiteral("Anna"), QStringLiteral("anna@berg")),
                    QStringLiteral("Die E-Mail-Adresse sieht unvollständig aus.")}}) {
        const KontaktEingabe& e = fall.first;
        const QString& text = fall.second;
        EXPECT_EQ(fehlerVon([&] { warteAuf(u.kontakte.kontaktAnlegen(e, {})); }),
                  RivurFehler::server(std::nullopt, text));
        EXPECT_EQ(fehlerVon([&] { warteAuf(u.kontakte.kontaktAendern(DemoKontakte::kennung(1), e, {})); }),
                  RivurFehler::server(std::nullopt, text));
    }
    EXPECT_EQ(u.bestand.kontakteListe(), vorher);
}

TEST(DemoKontakte, ArtSetzenLaesstDenAenderungszeitpunkt) {
    LeuteUmgebung u;
    const Kontakt vorher = *u.kontakt(DemoKontakte::kennung(2));
    // The hour makes a renewed change time visible, since on a standing clock it might go
    // unnoticed.
    u.uhr.vorstellen(1h);
    // The same id is given twice and each mention is counted by itself: the first sets the kind,
    // the second goes into the other count, which gives 1 and 1.
    EXPECT_EQ(warteAuf(u.mehrfach.artSetzen({vorher.id, vorher.id}, QStringLiteral("buyer"), {})),
              (MehrfachErgebnis{1, 1}));
    const Kontakt nachher = *u.kontakt(vorher.id);
    EXPECT_EQ(nachher.art, QStringLiteral("buyer"));
    EXPECT_EQ(nachher.geaendert, vorher.geaendert);
}
