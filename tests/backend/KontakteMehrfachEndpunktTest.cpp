/*
 * Checks the contact operations that handle many rows: reading an import file, creating the
 * contacts found in it, and setting the type, changing the tags or deleting for a whole selection.
 * The standard handlers answer according to the request and can fail a chosen batch or contact, so
 * the tests can compare the returned counts of done and failed with what was sent. The same rule
 * runs through the tests: partial success returns counts, complete failure raises an error, and an
 * empty input returns an empty result without a request.
 */
#include "Endpunkte.h"

#include "backend/BackendKontakte.h"
#include "backend/BackendKontakteMehrfach.h"

namespace {

QList<QUuid> ids(int anzahl) {
    QList<QUuid> l;
    for (int i = 0; i < anzahl; ++i) l << QUuid::createUuid();
    return l;
}

// {"id"} rows for the ids of an "in." or "eq." filter, or for the rows of a batch body.
QByteArray idAntwort(int anzahl) {
    QByteArray b = "[";
    // The ids are made up, so only the number of rows carries meaning for the code under test, not
    // which ids come back.
    for (int i = 0; i < anzahl; ++i)
        b += (i ? "," : "") + QByteArray(R"({"id":")") + klein(QUuid::createUuid()).toLatin1() + "\"}";
    return b + ']';
}

int inAnzahl(const TestAnfrage& a) {
    const QString in = a.queryWert(QStringLiteral("id")).value_or(QString());
    // The ids are separated by commas, so "in.(a,b,c)" has two commas and gives 3. A missing
    // filter or one of another form gives 0.
    return in.startsWith(u"in.(") ? static_cast<int>(in.count(u',') + 1) : 0;
}

GelesenerKontakt gelesen(int i) {
    GelesenerKontakt k;
    k.name = QStringLiteral("Kontakt %1").arg(i);
    // Even numbers get an address and odd ones do not, so that one batch holds rows with and
    // without the field.
    if (i % 2 == 0) k.email = QStringLiteral("k%1@example.de").arg(i);
    k.tags = {QStringLiteral("Messe")};
    // Marked as a duplicate on purpose: such contacts are still created, and the flag must not
    // show up in the row sent, whose body is compared in full.
    k.dublette = true;
    return k;
}

}  // namespace

TEST(KontakteImportEndpunkt, DateiLesen) {
    EndpunktUmgebung u;
    BackendKontakteImport import(*u.backend);
    KontaktSpalten spalten;
    spalten.first = QStringLiteral("Vorname");
    spalten.last = QStringLiteral("Nachname");
    TestErwartung e = erwartet(
        "POST", QStringLiteral("/functions/v1/kontakte-import-lesen"),
        ok(R"({"format":"csv","headers":["Vorname"],"zeilen":1,"kontakte":[{"name":"Eva","tags":[],"dublette":false}]})"));
    // The content travels as Base64: "YSxiCg==" is "a,b" plus a line break. Inside a given
    // mapping, columns that were not chosen are sent as null.
    e.json = JSONWert::lesen(
        R"({"name":"liste.csv","inhalt":"YSxiCg==","organization_id":")" + klein(testBuero).toLatin1() +
        R"(","mapping":{"name":null,"first":"Vorname","middle":null,"last":"Nachname","email":null,"phone":null,"company":null,"notes":null,"tags":null}})");
    u.server.erwarte(e);
    EXPECT_EQ(warteAuf(import.dateiLesen(QStringLiteral("liste.csv"), "a,b\n", spalten, {})).kontakte.size(), 1);

    // Without a mapping and without an office: both keys are left out.
    EndpunktUmgebung ohne(false, false);
    BackendKontakteImport i2(*ohne.backend);
    TestErwartung o =
        erwartet("POST", QStringLiteral("/functions/v1/kontakte-import-lesen"), ok(R"({"format":"vcard"})"));
    o.json = JSONWert::lesen(R"({"name":"a.vcf","inhalt":""})");
    ohne.server.erwarte(o);
    EXPECT_EQ(rivurFehler(i2.dateiLesen(QStringLiteral("a.vcf"), {}, std::nullopt, {})).art(),
              RivurFehler::Art::unbekannt);  // answer lacks keys
    // Reading a file works without an office, but creating contacts needs one to file them under.
    EXPECT_EQ(rivurFehler(i2.kontakteAnlegen({gelesen(1)}, {}, {})), RivurFehler::keinZugriff());
    u.keineAbweichungen();
    ohne.keineAbweichungen();
}

TEST(KontakteImportEndpunkt, AnlegenInStapeln) {
    struct Fall {
        int anzahl;
        int fehlStapel;  // the batch that fails (0 = none, -1 = all)
        qint64 angelegt, fehlgeschlagen;
        QList<std::pair<qint64, qint64>> fortschritt;
    };
    // Batches hold 500 contacts, so 1234 is sent as 500, 500 and 234. In the second row 1201
    // splits into 500, 500 and 201; the second batch fails, which leaves 701 created and 500
    // failed. Progress counts the contacts handled, so it moves on to 1000 even after the failed
    // batch.
    const QList<Fall> faelle = {
        {1234, 0, 1234, 0, {{500, 1234}, {1000, 1234}, {1234, 1234}}},
        {1201, 2, 701, 500, {{500, 1201}, {1000, 1201}, {1201, 1201}}},
        {3, 0, 3, 0, {{3, 3}}},
    };
    for (const Fall& f : faelle) {
        EndpunktUmgebung u;
        int stapel = 0;
        QList<int> groessen;
        u.server.setzeStandard([&](const TestAnfrage& a) {
            // Counts from 1, to match fehlStapel, where 0 means that no batch fails.
            ++stapel;
            const int n = static_cast<int>(a.json().alsListe().size());
            groessen << n;
            if (stapel == f.fehlStapel) return TestAntwort::json(500, R"({"message":"kaputt"})");
            return TestAntwort::json(201, idAntwort(n));
        });
        QList<GelesenerKontakt> kontakte;
        for (int i = 0; i < f.anzahl; ++i) kontakte << gelesen(i);
        QList<std::pair<qint64, qint64>> fortschritt;
        BackendKontakteImport import(*u.backend);
        const KontakteImportErgebnis e = warteAuf(import.kontakteAnlegen(kontakte,
                                                                         [&](qint64 a, qint64 b) {
                                                                             fortschritt.append({a, b});
                                                                         },
                                                                         {}));
        EXPECT_EQ(e, (KontakteImportErgebnis{f.angelegt, f.fehlgeschlagen})) << f.anzahl;
        EXPECT_EQ(fortschritt, f.fortschritt);
        QList<int> erwarteteGroessen;
        // Batch sizes follow from the progress steps as differences: 500, 1000, 1234 gives 500,
        // 500, 234. This also ties one progress report to each request.
        for (qsizetype i = 0; i < f.fortschritt.size(); ++i)
            erwarteteGroessen << static_cast<int>(f.fortschritt[i].first - (i ? f.fortschritt[i - 1].first : 0));
        EXPECT_EQ(groessen, erwarteteGroessen);
        const TestAnfrage& erste = u.anfrage(0);
        EXPECT_EQ(erste.queryWert(QStringLiteral("select")), QStringLiteral("id"));
        EXPECT_EQ(erste.kopfWert("prefer"), "return=representation");
        const JSONWert zeile0 = erste.json().alsListe().at(0);
        // The import fills in what the contact lacks: the type becomes "other" and the source
        // "import", where a contact entered by hand gets "manual".
        EXPECT_EQ(
            zeile0,
            JSONWert::lesen(
                R"({"name":"Kontakt 0","contact_type":"other","email":"k0@example.de","tags":["Messe"],"source":"import",)"
                R"("organization_id":")" +
                gross(testBuero).toLatin1() + R"(","created_by":")" + gross(u.nutzer()).toLatin1() + "\"}"));
        if (f.anzahl > 1) {
            EXPECT_FALSE(erste.json().alsListe().at(1).wert(QStringLiteral("email")));  // left out, not null
        }
    }
}

TEST(KontakteImportEndpunkt, AllesScheitertOderUnlesbar) {
    EndpunktUmgebung u;
    BackendKontakteImport import(*u.backend);
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::json(500, R"({"message":"kaputt"})"); });
    // With nothing created the caller gets an error instead of the counts 0 and 2, and the text is
    // the app's own, not the server's "kaputt".
    EXPECT_EQ(rivurFehler(import.kontakteAnlegen({gelesen(1), gelesen(2)}, {}, {})),
              RivurFehler::unbekannt(QStringLiteral("Die Kontakte konnten nicht angelegt werden.")));
    // An answer that does not read counts the whole batch as created.
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::json(201, "kein json"); });
    EXPECT_EQ(warteAuf(import.kontakteAnlegen({gelesen(1), gelesen(2)}, {}, {})), (KontakteImportErgebnis{2, 0}));
    // Nothing to create: no request, no progress.
    const qsizetype vorher = u.server.anfragen().size();
    bool gerufen = false;
    EXPECT_EQ(warteAuf(import.kontakteAnlegen({}, [&](qint64, qint64) { gerufen = true; }, {})),
              KontakteImportErgebnis{});
    EXPECT_FALSE(gerufen);
    EXPECT_EQ(u.server.anfragen().size(), vorher);
}

TEST(KontakteMehrfachEndpunkt, ArtSetzenInStapeln) {
    EndpunktUmgebung u;
    BackendKontakte kontakte(*u.backend);
    BackendKontakteMehrfach mehrfach(*u.backend, kontakte);
    int stapel = 0;
    u.server.setzeStandard([&](const TestAnfrage& a) {
        ++stapel;
        // Failing the middle batch shows that the work goes on afterwards: the third request must
        // still be sent.
        if (stapel == 2) return TestAntwort::json(500, R"({"message":"kaputt"})");
        return ok(idAntwort(inAnzahl(a)));
    });
    const QList<QUuid> liste = ids(250);
    // 250 ids go out as 100, 100 and 50. The second batch is lost, which leaves 150 changed and
    // 100 failed.
    EXPECT_EQ(warteAuf(mehrfach.artSetzen(liste, QStringLiteral("seller"), {})), (MehrfachErgebnis{150, 100}));
    QList<int> groessen;
    for (const TestAnfrage& a : u.server.anfragen()) {
        groessen << inAnzahl(a);
        EXPECT_EQ(a.methode, "PATCH");
        EXPECT_EQ(a.json(), JSONWert::lesen(R"({"contact_type":"seller"})"));
        EXPECT_EQ(a.queryWert(QStringLiteral("select")), QStringLiteral("id"));
    }
    EXPECT_EQ(groessen, (QList<int>{100, 100, 50}));
    EXPECT_TRUE(u.anfrage(0).queryWert(QStringLiteral("id"))->contains(gross(liste.first())));

    // Status 200 without rows means that nothing matched. The count comes from the returned rows,
    // so this is complete failure even though no request was refused.
    u.server.setzeStandard([](const TestAnfrage&) { return ok("[]"); });
    EXPECT_EQ(rivurFehler(mehrfach.artSetzen(ids(3), QStringLiteral("x"), {})),
              RivurFehler::server(std::nullopt, QStringLiteral("Keiner der Kontakte wurde geändert.")));
    const qsizetype vorher = u.server.anfragen().size();
    EXPECT_EQ(warteAuf(mehrfach.artSetzen({}, QStringLiteral("x"), {})), MehrfachErgebnis{});
    EXPECT_EQ(warteAuf(mehrfach.schlagworteAendern({}, {}, {}, {})), MehrfachErgebnis{});
    EXPECT_EQ(warteAuf(mehrfach.loeschen({}, {})), MehrfachErgebnis{});
    EXPECT_EQ(u.server.anfragen().size(), vorher);
}

TEST(KontakteMehrfachEndpunkt, SchlagworteJeKontakt) {
    EndpunktUmgebung u;
    BackendKontakte kontakte(*u.backend);
    BackendKontakteMehrfach mehrfach(*u.backend, kontakte);
    QList<Kontakt> liste;
    for (int i = 0; i < 10; ++i) {
        // The caller's copies hold no tags; the stored rows do.
        Kontakt k;
        k.id = QUuid::createUuid();
        liste << k;
    }
    // Kept in the form of the query value, so that the handler and the final check can compare it
    // directly. This contact plays the one deleted in the meantime.
    const QString weg = eq(liste[3].id);
    u.server.setzeStandard([&](const TestAnfrage& a) {
        if (a.queryWert(QStringLiteral("id")) == weg) return ok("[]");  // no row: not changed
        if (a.methode == "GET")
            return ok(R"([{"id":")" + a.queryWert(QStringLiteral("id"))->mid(3).toLatin1() +
                      R"(","tags":["Alt","messe "]}])");
        return ok(idAntwort(1));
    });
    // " Neu " must be trimmed before it is added, and "MESSE" must remove the stored "messe "
    // despite the different case and the trailing blank. What remains is "Alt" and "Neu".
    EXPECT_EQ(warteAuf(mehrfach.schlagworteAendern(liste, {QStringLiteral(" Neu ")}, {QStringLiteral("MESSE")}, {})),
              (MehrfachErgebnis{9, 1}));
    // One read per contact, one conditional write per contact still stored.
    ASSERT_EQ(u.server.anfragen().size(), 19);
    QStringList geschrieben;
    for (const TestAnfrage& a : u.server.anfragen()) {
        if (a.methode == "GET") {
            EXPECT_EQ(a.queryWert(QStringLiteral("select")), QStringLiteral("id,tags"));
            continue;
        }
        geschrieben << *a.queryWert(QStringLiteral("id"));
        EXPECT_EQ(a.json(), JSONWert::lesen(R"({"tags":["Alt","Neu"]})"));
        // The write carries the tags exactly as read, as a PostgreSQL array literal, so it takes
        // effect only while the row still holds them. "messe " needs its quotes: PostgreSQL drops
        // blanks around unquoted elements, and the condition would no longer match.
        EXPECT_EQ(a.queryWert(QStringLiteral("tags")), QStringLiteral(R"(eq.{Alt,"messe "})"));
    }
    EXPECT_EQ(geschrieben.size(), 9);
    EXPECT_FALSE(geschrieben.contains(weg));

    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::json(500, R"({"message":"kaputt"})"); });
    EXPECT_EQ(rivurFehler(mehrfach.schlagworteAendern(liste.mid(0, 2), {QStringLiteral("x")}, {}, {})),
              RivurFehler::server(std::nullopt, QStringLiteral("Bei keinem Kontakt wurden die Schlagworte geändert.")));
}

// A row whose tags changed between the read and the write is read and written once more; one that
// keeps changing counts as not changed. A null column is matched as null.
TEST(KontakteMehrfachEndpunkt, SchlagworteNachAenderungDazwischen) {
    EndpunktUmgebung u;
    BackendKontakte kontakte(*u.backend);
    BackendKontakteMehrfach mehrfach(*u.backend, kontakte);
    Kontakt einmal, immer, leer;
    einmal.id = QUuid::createUuid();
    immer.id = QUuid::createUuid();
    leer.id = QUuid::createUuid();
    QHash<QString, int> lesungen;
    u.server.setzeStandard([&](const TestAnfrage& a) {
        const QString id = a.queryWert(QStringLiteral("id"))->mid(3);
        if (a.methode == "GET") {
            // A new tag per read, "Stand1" and then "Stand2", imitates somebody else changing the
            // row between two reads.
            const int n = ++lesungen[id];
            if (id == Kennung::gross(leer.id)) return ok(R"([{"id":")" + id.toLatin1() + R"(","tags":null}])");
            return ok(R"([{"id":")" + id.toLatin1() + R"(","tags":["Stand)" + QByteArray::number(n) + R"("]}])");
        }
        const QString tags = a.queryWert(QStringLiteral("tags")).value_or(QString());
        // In SQL an equality test against null is not true, so the condition for an empty column
        // has to be "is.null"; another filter gets no row here.
        if (id == Kennung::gross(leer.id)) return ok(tags == u"is.null" ? idAntwort(1) : QByteArray("[]"));
        // The write matches only the second read's tags of the first contact.
        if (id == Kennung::gross(einmal.id) && tags == u"eq.{Stand2}") return ok(idAntwort(1));
        return ok("[]");
    });
    // einmal and leer count as changed, immer as failed.
    EXPECT_EQ(warteAuf(mehrfach.schlagworteAendern({einmal, immer, leer}, {QStringLiteral("Neu")}, {}, {})),
              (MehrfachErgebnis{2, 1}));
    EXPECT_EQ(lesungen.value(Kennung::gross(einmal.id)), 2);
    // Two reads and no more: the retry is limited, so a row that keeps changing cannot hold up the
    // run for ever.
    EXPECT_EQ(lesungen.value(Kennung::gross(immer.id)), 2);
    EXPECT_EQ(lesungen.value(Kennung::gross(leer.id)), 1);
    for (const TestAnfrage& a : u.server.anfragen()) {
        if (a.methode == "PATCH" && a.queryWert(QStringLiteral("id"))->mid(3) == Kennung::gross(einmal.id) &&
            a.queryWert(QStringLiteral("tags")) == QStringLiteral("eq.{Stand2}")) {
            // The new list must be built from the second read. Reusing the first would write
            // "Stand1" back and lose the change made in between.
            EXPECT_EQ(a.json(), JSONWert::lesen(R"({"tags":["Stand2","Neu"]})"));
        }
    }
}

TEST(KontakteMehrfachEndpunkt, LoeschenJeKontakt) {
    EndpunktUmgebung u;
    BackendKontakte kontakte(*u.backend);
    BackendKontakteMehrfach mehrfach(*u.backend, kontakte);
    const QList<QUuid> liste = ids(3);
    u.server.setzeStandard([&](const TestAnfrage& a) {
        if (a.methode == "GET") return ok("[]");                                 // no name: nothing to rename
        if (a.queryWert(QStringLiteral("id")) == eq(liste[1])) return ok("[]");  // gone already
        return ok(idAntwort(1));
    });
    // The contact whose delete returns no row counts as failed, but it does not stop the one after
    // it.
    EXPECT_EQ(warteAuf(mehrfach.loeschen(liste, {})), (MehrfachErgebnis{2, 1}));
    u.server.setzeStandard([](const TestAnfrage&) { return ok("[]"); });
    // Here no delete returns a row, so the call ends in an error instead of the counts 0 and 2.
    EXPECT_EQ(rivurFehler(mehrfach.loeschen(ids(2), {})),
              RivurFehler::server(std::nullopt, QStringLiteral("Keiner der Kontakte wurde gelöscht.")));
}
