/*
 * Runs the demo's inquiry layer against a freshly seeded environment with a clock the tests move
 * by hand. Changes go in through the inquiry interface, and their effects are read back from the
 * shared store: the inquiry itself, its history, the contacts and the mails. Several tests build
 * on the state left by their earlier steps, so the order of calls inside a test matters. The last
 * test follows notifications back to the listings they name.
 */
#include "LeuteHilfe.h"

#include "demo/DemoMitteilungen.h"
#include "mitteilungen/Mitteilung.h"

TEST(DemoAnfragen, BeispieleNeuesteZuerst) {
    LeuteUmgebung u;
    const QList<Anfrage> alle = warteAuf(u.anfragen.anfragenLaden({}));
    QList<QUuid> ids, ungelesen;
    for (const Anfrage& a : alle) {
        ids.append(a.id);
        if (a.ungelesen()) ungelesen.append(a.id);
    }
    // The numbers run from the newest inquiry to the oldest, so the expected order is simply 1 to
    // 6.
    QList<QUuid> erwartet;
    for (int n = 1; n <= 6; ++n) erwartet.append(DemoAnfragen::kennung(n));
    EXPECT_EQ(ids, erwartet);
    EXPECT_EQ(ungelesen, (QList<QUuid>{DemoAnfragen::kennung(1), DemoAnfragen::kennung(2)}));

    // Inquiry 5 belongs to the first sample contact. Only the last word of the two names is
    // compared, since the inquiry puts "Familie" in front of the surname.
    const Kontakt eins = *u.kontakt(DemoKontakte::kennung(1));
    EXPECT_EQ(u.anfrage(4)->name, std::nullopt);
    EXPECT_EQ(u.anfrage(5)->kontaktID, eins.id);
    EXPECT_TRUE(u.anfrage(5)->name->startsWith(QStringLiteral("Familie ")));
    EXPECT_EQ(u.anfrage(5)->name->section(u' ', -1), eins.name.section(u' ', -1));
    EXPECT_TRUE(u.anfrage(6)->name->startsWith(QStringLiteral("Dr. ")));
    EXPECT_EQ(u.anfrage(3)->zustaendig, DemoBestand::demoMakler().at(0).id);
    EXPECT_EQ(u.anfrage(6)->stand, Anfrage::Stand::erledigt);
    // Sample times are relative to the seeding moment; the newest inquiry came in two hours before
    // it.
    EXPECT_EQ(u.anfrage(1)->erstellt, seeding().addSecs(-2 * 3600));

    // The history names picked exactly inquiries 3, 5 and 6 for their further entries.
    const QList<int> eintraege{(int)u.verlaufVon(1).size(), (int)u.verlaufVon(3).size(), (int)u.verlaufVon(5).size(),
                               (int)u.verlaufVon(6).size()};
    EXPECT_EQ(eintraege, (QList<int>{1, 2, 2, 3}));
    EXPECT_EQ(warteAuf(u.anfragen.maklerLaden({})), DemoBestand::demoMakler());
}

TEST(DemoAnfragen, ObjekteNachPositionUndSonstDasLetzte) {
    const QList<Objekt> objekte = DemoBeispiel::objekte(seeding());
    const QList<Anfrage> voll = DemoBeispiel::anfragen(seeding(), objekte);
    // Index 3 holds inquiry 4, which points to the listing at position 6.
    EXPECT_EQ(voll[3].objektID, objekte[6].id());
    EXPECT_EQ(voll[5].objektID, objekte[3].id());
    // With five listings there is no position 6, so the same inquiry falls back to the last one,
    // position 4.
    const QList<Anfrage> kurz = DemoBeispiel::anfragen(seeding(), objekte.mid(0, 5));
    EXPECT_EQ(kurz[3].objektID, objekte[4].id());
}

TEST(DemoAnfragen, AenderungenSchreibenDenVerlaufNurWennSichEtwasAendert) {
    LeuteUmgebung u;
    const QUuid eins = DemoAnfragen::kennung(1);
    const QString makler = Kennung::klein(DemoBestand::demoMakler().at(1).id);
    // Inquiry 1 is already new and unassigned. Setting the same values again must leave its single
    // history entry alone.
    warteAuf(u.anfragen.standSetzen(eins, Anfrage::Stand::neu, {}));
    warteAuf(u.anfragen.zuweisen(eins, std::nullopt, {}));
    EXPECT_EQ(u.verlaufVon(1).size(), 1);

    // The clock moves before each change, so every entry gets a time of its own and first() is the
    // newest one.
    u.uhr.vorstellen(1min);
    warteAuf(u.anfragen.standSetzen(eins, Anfrage::Stand::erledigt, {}));
    const VerlaufEintrag stand = u.verlaufVon(1).first();
    EXPECT_EQ(stand.ereignis, QStringLiteral("inquiry.updated"));
    // Changes are attributed to the first demo agent, written as a lower-case id.
    EXPECT_EQ(stand.akteur, Kennung::klein(DemoBestand::demoMakler().at(0).id));
    EXPECT_EQ(stand.zeitstempel, u.uhr.jetzt());
    EXPECT_EQ(stand.aenderungen,
              (QList<VerlaufEintrag::Aenderung>{{QStringLiteral("status"), JSONWert(u"new"), JSONWert(u"closed")}}));

    u.uhr.vorstellen(1min);
    warteAuf(u.anfragen.zuweisen(eins, DemoBestand::demoMakler().at(1).id, {}));
    // A missing assignee is recorded as a null value: null to the agent here, the agent back to
    // null further down.
    EXPECT_EQ(u.verlaufVon(1).first().aenderungen,
              (QList<VerlaufEintrag::Aenderung>{{QStringLiteral("assigned_to"), JSONWert(), JSONWert(makler)}}));
    // Assigning the same agent again adds nothing. The total below is therefore 4: the sample
    // entry, the new state, the assignment and its removal.
    warteAuf(u.anfragen.zuweisen(eins, DemoBestand::demoMakler().at(1).id, {}));
    u.uhr.vorstellen(1min);
    warteAuf(u.anfragen.zuweisen(eins, std::nullopt, {}));
    EXPECT_EQ(u.verlaufVon(1).first().aenderungen,
              (QList<VerlaufEintrag::Aenderung>{{QStringLiteral("assigned_to"), JSONWert(makler), JSONWert()}}));
    EXPECT_EQ(u.verlaufVon(1).size(), 4);
    EXPECT_EQ(u.anfrage(1)->zustaendig, std::nullopt);

    // Read again: the new time replaces the earlier one; no history.
    warteAuf(u.anfragen.gelesenMarkieren(eins, {}));
    u.uhr.vorstellen(1h);
    warteAuf(u.anfragen.gelesenMarkieren(eins, {}));
    EXPECT_EQ(u.anfrage(1)->gelesen, u.uhr.jetzt());
    EXPECT_EQ(u.verlaufVon(1).size(), 4);
}

TEST(DemoAnfragen, UebernahmeAlsKontakt) {
    LeuteUmgebung u;
    // Taken before the first takeover; the repeated call must leave the list at exactly one more.
    const qsizetype anzahl = u.bestand.kontakteListe().size();
    const Anfrage eins = *u.anfrage(1);
    const Kontakt k = warteAuf(u.anfragen.alsKontaktUebernehmen(eins.id, {}));
    EXPECT_EQ(k.name, eins.name);
    EXPECT_EQ(k.art, QStringLiteral("buyer"));
    EXPECT_EQ(k.email, eins.email);
    EXPECT_EQ(k.telefon, eins.telefon);
    // The message of the inquiry becomes the notes of the contact.
    EXPECT_EQ(k.notizen, eins.nachricht);
    EXPECT_EQ(k.quelle, QStringLiteral("inquiry"));
    EXPECT_EQ(k.erstellt, u.uhr.jetzt());
    EXPECT_EQ(u.bestand.kontakteListe().last(), k);
    EXPECT_EQ(u.anfrage(1)->kontaktID, k.id);
    // Taking over a new inquiry also moves its state on to contacted.
    EXPECT_EQ(u.anfrage(1)->stand, Anfrage::Stand::kontaktiert);

    // Twice: the same contact, none added. After it is deleted: a new one.
    EXPECT_EQ(warteAuf(u.anfragen.alsKontaktUebernehmen(eins.id, {})), k);
    EXPECT_EQ(u.bestand.kontakteListe().size(), anzahl + 1);
    // The inquiry still carries the id of the deleted contact. The next takeover has to notice
    // that this contact is gone and replace the link.
    warteAuf(u.kontakte.kontaktLoeschen(k.id, {}));
    const Kontakt neu = warteAuf(u.anfragen.alsKontaktUebernehmen(eins.id, {}));
    EXPECT_NE(neu.id, k.id);
    EXPECT_EQ(u.anfrage(1)->kontaktID, neu.id);

    // Inquiry 4 has no name, so the contact gets a placeholder.
    EXPECT_EQ(warteAuf(u.anfragen.alsKontaktUebernehmen(DemoAnfragen::kennung(4), {})).name,
              QStringLiteral("Interessent"));
    // Inquiry 6 is already closed, and a takeover must not reopen it.
    warteAuf(u.anfragen.alsKontaktUebernehmen(DemoAnfragen::kennung(6), {}));
    EXPECT_EQ(u.anfrage(6)->stand, Anfrage::Stand::erledigt);
    // Inquiry 5 is linked to a contact from the start, so the takeover returns that one and the
    // count stays the same.
    const qsizetype vorFuenf = u.bestand.kontakteListe().size();
    EXPECT_EQ(warteAuf(u.anfragen.alsKontaktUebernehmen(DemoAnfragen::kennung(5), {})),
              *u.kontakt(DemoKontakte::kennung(1)));
    EXPECT_EQ(u.bestand.kontakteListe().size(), vorFuenf);
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.anfragen.alsKontaktUebernehmen(QUuid::createUuid(), {})); }),
              RivurFehler::anfrageFehlt());
}

TEST(DemoAnfragen, MailsWerdenAdressiertUndGespeichert) {
    LeuteUmgebung u;
    const MailZiel drei = MailZiel::anfrage(DemoAnfragen::kennung(3));
    const QList<Nachricht> beispiel = warteAuf(u.anfragen.mailsLaden(drei, {}));
    ASSERT_EQ(beispiel.size(), 1);
    EXPECT_EQ(beispiel[0].id, QStringLiteral("demo-mail-1"));
    // Mails show the address of the inquiry or contact they were sent to, not an id.
    EXPECT_EQ(beispiel[0].gegenueber, u.anfrage(3)->email);
    EXPECT_TRUE(
        beispiel[0].text.startsWith(QStringLiteral("Guten Tag Frau Osterwald,\n\nvielen Dank für Ihre Anfrage.")));
    EXPECT_TRUE(beispiel[0].text.endsWith(QStringLiteral("Exposé.\n\nViele Grüße")));
    const MailZiel eins = MailZiel::kontakt(DemoKontakte::kennung(1));
    const QList<Nachricht> anKontakt = warteAuf(u.anfragen.mailsLaden(eins, {}));
    ASSERT_EQ(anKontakt.size(), 1);
    EXPECT_TRUE(anKontakt[0].text.startsWith(QStringLiteral("Guten Tag Familie Reindl,\n\nwie besprochen")));
    EXPECT_EQ(anKontakt[0].zeitstempel, seeding().addSecs(-72 * 3600));
    // The same id as the other case is another target.
    EXPECT_TRUE(warteAuf(u.anfragen.mailsLaden(MailZiel::anfrage(DemoKontakte::kennung(1)), {})).isEmpty());

    u.uhr.vorstellen(1h);
    // Subject and text are stored without the surrounding spaces and line breaks, as the checks
    // below show.
    EXPECT_EQ(
        warteAuf(u.anfragen.mailSenden(drei, {QStringLiteral(" Unterlagen \n"), QStringLiteral("\nAnbei.\n")}, {})),
        MailErgebnis{});
    const QList<Nachricht> danach = warteAuf(u.anfragen.mailsLaden(drei, {}));
    ASSERT_EQ(danach.size(), 2);
    // Mails come oldest first, unlike inquiries and history, so the new one is at the end.
    const Nachricht& neu = danach[1];
    EXPECT_EQ(neu.betreff, QStringLiteral("Unterlagen"));
    EXPECT_EQ(neu.text, QStringLiteral("Anbei."));
    EXPECT_EQ(neu.richtung, Nachricht::Richtung::ausgehend);
    EXPECT_EQ(neu.gegenueber, u.anfrage(3)->email);
    EXPECT_EQ(neu.zeitstempel, u.uhr.jetzt());
    // A sent mail gets a real id in upper case, whereas the sample mail has a readable one.
    EXPECT_EQ(neu.id, neu.id.toUpper());
    EXPECT_TRUE(Kennung::lesen(neu.id).has_value());
    EXPECT_EQ(u.anfrage(3)->stand, Anfrage::Stand::kontaktiert);  // sending changes no state

    // No record or no address: refused, nothing stored.
    const MailEntwurf gut{QStringLiteral("Betreff"), QStringLiteral("Text")};
    // An unknown contact, a contact that exists in the samples, and an unknown inquiry all end in
    // the same error.
    for (const MailZiel& ziel : {MailZiel::kontakt(QUuid::createUuid()), MailZiel::kontakt(DemoKontakte::kennung(7)),
                                 MailZiel::anfrage(QUuid::createUuid())}) {
        EXPECT_EQ(fehlerVon([&] { warteAuf(u.anfragen.mailSenden(ziel, gut, {})); }), DemoAnfragen::keineAdresse());
        EXPECT_TRUE(warteAuf(u.anfragen.mailsLaden(ziel, {})).isEmpty());
    }
    // The draft is checked before the recipient.
    EXPECT_EQ(fehlerVon([&] {
                  // Both parts are wrong here, a blank subject and an unknown contact. Code 400
                  // belongs to the draft, which shows which check comes first.
                  warteAuf(u.anfragen.mailSenden(MailZiel::kontakt(QUuid::createUuid()),
                                                 {QStringLiteral(" "), QStringLiteral("x")}, {}));
              }).code(),
              QStringLiteral("400"));

    // A deleted inquiry keeps its mails; it is gone for everything else.
    warteAuf(u.anfragen.loeschen(drei.id, {}));
    EXPECT_EQ(warteAuf(u.anfragen.mailsLaden(drei, {})).size(), 2);
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.anfragen.gelesenMarkieren(drei.id, {})); }), RivurFehler::anfrageFehlt());
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.anfragen.mailSenden(drei, gut, {})); }), DemoAnfragen::keineAdresse());
    // Still the two sample entries: neither the sent mail nor the deletion has added to the
    // history.
    EXPECT_EQ(u.verlaufVon(3).size(), 2);
}

// The notifications about a new inquiry and about missing details name the listing they lead to:
// the inquiry's listing, and the listing itself.
TEST(DemoAnfragen, MitteilungenNennenIhrObjekt) {
    LeuteUmgebung u;
    DemoMitteilungen mitteilungen{u.bestand};
    const QList<Mitteilung> alle = warteAuf(mitteilungen.mitteilungenLaden({}));
    // An unknown id is reported with ADD_FAILURE and an empty title, because the ASSERT macros
    // return void and cannot be used in a lambda that returns a string.
    const auto titelVon = [&](const QUuid& id) {
        for (const Objekt& o : u.bestand.objekteListe())
            if (o.id() == id) return o.titel;
        ADD_FAILURE() << "kein Objekt " << qPrintable(id.toString());
        return QString();
    };
    // Counts the notifications that were really compared. Without it the test would pass if the
    // list were empty or held neither kind.
    int geprueft = 0;
    for (const Mitteilung& m : alle) {
        const auto ziel = MitteilungsZiel::aus(m.typ, m.bezug, m.bezugID);
        ASSERT_TRUE(ziel) << qPrintable(m.titel);
        if (const auto* a = ziel->als<MitteilungsZiel::Anfrage>()) {
            ASSERT_TRUE(a->id);
            // The sample notification is about the newest inquiry, number 1.
            const std::optional<Anfrage> anfrage = u.anfrage(1);
            ASSERT_TRUE(anfrage);
            EXPECT_EQ(*a->id, anfrage->id);
            EXPECT_EQ(m.titel, QStringLiteral("Neue Anfrage: ") + titelVon(anfrage->objektID));
            ++geprueft;
        } else if (const auto* o = ziel->als<MitteilungsZiel::Objekt>(); o && o->fehlt) {
            EXPECT_EQ(m.titel, QStringLiteral("Pflichtangaben fehlen: „%1“").arg(titelVon(o->id)));
            ++geprueft;
        }
    }
    EXPECT_EQ(geprueft, 2);
}
