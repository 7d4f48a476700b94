/*
 * Checks how JSON about an import becomes typed values, and how those values become the sentences,
 * percentages and links a person sees. The local json and job helpers turn short literals into
 * parsed input, so each case shows the exact text next to its expected result. The readers are
 * strict about required keys and types and throw Dekodierfehler, while the accessors of ImportJob
 * that look inside the nested results give back empty values instead. The tests share no state and
 * can run in any order.
 */
#include "support/Test.h"

#include "kiimport/EtappenStand.h"
#include "kiimport/ImportSaetze.h"
#include "kiimport/WebsiteFund.h"
#include "kern/json/Dekodierfehler.h"

namespace {

JSONWert json(const char* text) { return JSONWert::lesen(QByteArray(text)); }

// Goes through ImportJob::lesen, so a literal with a bad row throws here, before any accessor is
// reached.
ImportJob job(const char* text) { return ImportJob::lesen(json(text)); }

TEST(ImportAnmeldung, liestDateienUndAbgelehnte) {
    // The second entry has a null size and no rolle, and both come out as empty optionals. The
    // unknown key x in the first entry is ignored, so added keys do not break reading.
    const auto a = ImportAnmeldung::lesen(json(R"({"jobId":"j1","dateien":[
        {"idx":0,"name":"a.pdf","size":12,"storagePath":"import/j1/0","rolle":"dokument","x":true},
        {"idx":1,"name":"b.jpg","size":null,"storagePath":"import/j1/1"}],
        "abgelehnt":[{"name":"c.exe","grund":"Dateityp nicht erlaubt"}]})"));
    EXPECT_EQ(a.jobId, "j1");
    ASSERT_EQ(a.dateien.size(), 2);
    EXPECT_EQ(a.dateien[0], (ImportAnmeldung::Datei{0, "a.pdf", 12, "import/j1/0", QStringLiteral("dokument")}));
    EXPECT_EQ(a.dateien[1], (ImportAnmeldung::Datei{1, "b.jpg", std::nullopt, "import/j1/1", std::nullopt}));
    EXPECT_EQ(a.abgelehnt, (QList<ImportAnmeldung::Abgelehnt>{{"c.exe", "Dateityp nicht erlaubt"}}));
    // A missing abgelehnt stays an empty optional, which a caller can tell apart from a list
    // without entries.
    EXPECT_FALSE(ImportAnmeldung::lesen(json(R"({"jobId":"j","dateien":[]})")).abgelehnt);

    // In turn: dateien missing, jobId as a number, storagePath as a number, and a rejected file
    // without its grund. One bad entry makes the whole reading fail; it is not skipped.
    for (const char* kaputt : {R"({"jobId":"j"})", R"({"jobId":1,"dateien":[]})",
                               R"({"jobId":"j","dateien":[{"idx":0,"name":"a","storagePath":3}]})",
                               R"({"jobId":"j","dateien":[],"abgelehnt":[{"name":"a"}]})"})
        EXPECT_THROW(ImportAnmeldung::lesen(json(kaputt)), Dekodierfehler) << kaputt;
}

TEST(ImportAnmeldung, ordnetRegistrierteDateienLokalenZu) {
    // Both files share one name and differ only in length. They are registered below in the
    // opposite order, so pairing by position or by name alone would swap them.
    const ImportDatei klein("plan.pdf", "application/pdf", QByteArray(1000, 'a'));
    const ImportDatei gross("plan.pdf", "application/pdf", QByteArray(2000, 'b'));
    using D = ImportAnmeldung::Datei;
    // The size decides between two of one name.
    auto z = ImportAnmeldung::dateienZuordnen({D{0, "plan.pdf", 2000, "p0", {}}, D{1, "plan.pdf", 1000, "p1", {}}},
                                              {klein, gross});
    // The result has one slot per registered entry, in the order of those entries and not of the
    // local files.
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0], gross);
    EXPECT_EQ(z[1], klein);
    // A size that fits no file falls back to the name.
    z = ImportAnmeldung::dateienZuordnen({D{0, "x.jpg", 5, "p", {}}},
                                         {ImportDatei("x.jpg", "image/jpeg", QByteArray(9, 'x'))});
    ASSERT_EQ(z.size(), 1);
    EXPECT_TRUE(z[0]);
    // Each local file is used once; other names stay unpaired.
    z = ImportAnmeldung::dateienZuordnen({D{0, "a", {}, "p", {}}, D{1, "a", {}, "p", {}}, D{2, "b", {}, "p", {}}},
                                         {ImportDatei("a", "t", "1"), ImportDatei("c", "t", "2")});
    // Entry 0 takes the only local "a", so entry 1 gets nothing although its name matches too.
    // Entry 2 finds no "b", and the local "c" is left over without a slot.
    ASSERT_EQ(z.size(), 3);
    EXPECT_TRUE(z[0]);
    EXPECT_FALSE(z[1] || z[2]);
    // Without local files the result still has a slot for the entry, so indexes keep matching the
    // registered list.
    EXPECT_EQ(ImportAnmeldung::dateienZuordnen({D{0, "a", {}, "p", {}}}, {}),
              QList<std::optional<ImportDatei>>{std::nullopt});
}

// Equality includes the id: two files built from the same name, type and bytes are unequal, while
// a copy keeps id and hash. The pairing test above relies on this to tell which file it got back.
TEST(ImportDatei, jedeDateiHatEigeneKennung) {
    const ImportDatei a("a", "t", "x");
    const ImportDatei b("a", "t", "x");
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, ImportDatei(a));
    EXPECT_EQ(qHash(a), qHash(ImportDatei(a)));
}

TEST(ImportJob, liestZeileStrengUndFehlerText) {
    // The listing id is accepted with uppercase hex digits, and a parser_result of null counts as
    // absent.
    const ImportJob j = job(R"({"status":"arbeitet","dateien_fertig":1,"dateien_gesamt":3,
        "result_listing_id":"6F1C2A3B-0000-4000-8000-00000000ABCD","parser_result":null})");
    EXPECT_EQ(j.status, "arbeitet");
    EXPECT_EQ(j.dateienFertig, 1);
    EXPECT_EQ(j.dateienGesamt, 3);
    EXPECT_TRUE(j.ergebnisObjekt);
    EXPECT_FALSE(j.parser || j.normalisiert || j.entscheidung || j.fehlerDetails);
    EXPECT_FALSE(j.istFertig());
    // status is the one key required here; null or missing throws. A count sent as text and an id
    // that is no UUID throw as well and are not dropped silently.
    for (const char* kaputt : {R"({"status":null})", R"({})", R"({"status":"x","dateien_fertig":"1"})",
                               R"({"status":"x","result_listing_id":"keine"})"})
        EXPECT_THROW(job(kaputt), Dekodierfehler) << kaputt;

    // The message is used when it is text, even empty text, so "" wins over the note "n". A
    // message of another type, such as 7, gives way to the note. Details that are no object lead
    // to the general sentence, and a status other than failed yields no error text even with a
    // message present.
    const std::pair<const char*, std::optional<QString>> faelle[] = {
        {R"({"status":"failed"})", QStringLiteral("Der Import ist gescheitert.")},
        {R"({"status":"failed","error_details":{"message":7,"note":"Zeitüberschreitung"}})",
         QStringLiteral("Zeitüberschreitung")},
        {R"({"status":"failed","error_details":{"message":"","note":"n"}})", QString("")},
        {R"({"status":"failed","error_details":"kaputt"})", QStringLiteral("Der Import ist gescheitert.")},
        {R"({"status":"completed","error_details":{"message":"m"}})", std::nullopt},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(job(text).fehlerText(), erwartet) << text;
    // The built QByteArray converts to const char* for job. It is a temporary that lives until the
    // end of the full expression, so the pointer stays valid during the call.
    for (const char* s : {"completed", "review_needed", "failed"})
        EXPECT_TRUE(job(QByteArray(R"({"status":")").append(s).append("\"}")).istFertig()) << s;
    // Status values are compared with their case, so "Failed" does not end a job.
    EXPECT_FALSE(job(R"({"status":"Failed"})").istFertig());
}

TEST(ImportJob, leserFuerFelderFragenBlockerUndWarnungen) {
    // An empty normalised object wins over the parser's fields.
    EXPECT_TRUE(job(R"({"status":"x","normalization_result":{},"parser_result":{"extractedFields":{"rooms":3}}})")
                    .felder()
                    .empty());
    EXPECT_EQ(job(R"({"status":"x","parser_result":{"extractedFields":{"rooms":3}}})").felder(),
              (JSONWert::Objekt{{"rooms", 3}}));
    // A list where an object belongs gives no fields and no exception, unlike a wrong type in the
    // row's own columns.
    EXPECT_TRUE(job(R"({"status":"x","parser_result":{"extractedFields":[1]}})").felder().empty());

    // The presence of hardBlockers decides, not its content: an empty list there hides the "b" in
    // blockers.
    EXPECT_TRUE(job(R"({"status":"x","decision_result":{"hardBlockers":[],"blockers":["b"]}})").blocker().isEmpty());
    // Entries are trimmed and blank ones dropped, so two raw entries leave one.
    EXPECT_EQ(job(R"({"status":"x","decision_result":{"blockers":["  Adresse fehlt ",""]}})").blocker(),
              QStringList{"Adresse fehlt"});
    // An entry that is not text is skipped and its neighbours are kept. Questions behave
    // differently, see below.
    EXPECT_EQ(job(R"({"status":"x","decision_result":{"softWarnings":["w", 3]}})").warnungen(), QStringList{"w"});
    EXPECT_TRUE(job(R"({"status":"x","decision_result":[]})").warnungen().isEmpty());

    const auto fragen = job(R"({"status":"x","decision_result":{"openQuestions":[
        {"field":"yearBuilt","question":"Baujahr?","severity":"must","extra":1},{"field":"rooms","question":"Zimmer?","suggestion":"3"}]}})")
                            .rueckfragen();
    // The third member is the suggestion and the fourth the severity; either may be missing, and
    // unknown keys are ignored.
    EXPECT_EQ(fragen, (QList<ImportRueckfrage>{{"yearBuilt", "Baujahr?", std::nullopt, QStringLiteral("must")},
                                               {"rooms", "Zimmer?", QStringLiteral("3"), std::nullopt}}));
    // One unreadable question drops them all.
    EXPECT_TRUE(
        job(R"({"status":"x","decision_result":{"openQuestions":[{"field":"a","question":"?"},{"field":"b"}]}})")
            .rueckfragen()
            .isEmpty());
    EXPECT_TRUE(job(R"({"status":"x","decision_result":{"openQuestions":{"field":"a"}}})").rueckfragen().isEmpty());
}

TEST(ImportJob, sofortAntwortWieEinFertigerJob) {
    // The answer calls itself completed but carries a blocker and no resultListingId, and the job
    // reads review_needed. The sent status is therefore not simply copied.
    ImportJob j = ImportJob::ausSofortAntwort(
        R"({"status":"completed","extractedFields":{"city":"Kempten"},"blockers":["Kein Preis"]})");
    EXPECT_EQ(j.status, "review_needed");
    EXPECT_EQ(j.felder(), (JSONWert::Objekt{{"city", u"Kempten"}}));
    EXPECT_EQ(j.blocker(), QStringList{"Kein Preis"});
    // The fields are found although parser stays empty, and the file counts stay unset because an
    // immediate answer has none.
    EXPECT_FALSE(j.dateienFertig || j.dateienGesamt || j.parser || j.fehlerDetails);

    // Here no status is sent, yet the listing id without blockers gives completed. With both kinds
    // of fields present, normalizedListing wins, so felder returns a and not b.
    j = ImportJob::ausSofortAntwort(
        R"({"resultListingId":"6f1c2a3b-0000-4000-8000-00000000abcd","normalizedListing":{"a":1},
        "extractedFields":{"b":2},"softWarnings":["w"],"openQuestions":[{"field":"f","question":"q"}]})");
    EXPECT_EQ(j.status, "completed");
    EXPECT_EQ(j.ergebnisObjekt, QUuid::fromString(QStringLiteral("6f1c2a3b-0000-4000-8000-00000000abcd")));
    EXPECT_EQ(j.felder(), (JSONWert::Objekt{{"a", 1}}));
    EXPECT_EQ(j.warnungen(), QStringList{"w"});
    EXPECT_EQ(j.rueckfragen().size(), 1);
    // An empty answer still yields a decision that is an empty object, not an absent one.
    EXPECT_EQ(ImportJob::ausSofortAntwort("{}").entscheidung, JSONWert(JSONWert::Objekt{}));

    // An empty body, a list, an id of the wrong type and an HTML page end in the same exception
    // type, so a caller needs just one handler.
    for (const char* kaputt : {"", "[]", R"({"resultListingId":5})", "<html>"})
        EXPECT_THROW(ImportJob::ausSofortAntwort(kaputt), Dekodierfehler) << kaputt;
}

TEST(EtappenStand, prozentUndTextJeEtappe) {
    using P = EtappenStand::Phase;
    // hoch and zu fill the upload counters, fertig and gesamt the counters of the job; prozent and
    // text are the expected results.
    struct Fall {
        P phase;
        qint64 hoch, zu, fertig, gesamt;
        std::optional<QString> status;
        int prozent;
        QString text;
    };
    // The upload starts at 5 and reaches 13 after 1 of 3 files and 22 after 2 of 3. A total of 0
    // gives the starting value, so nothing is divided by zero. While waiting, the status picks the
    // step: arbeitet with 1 of 3 gives 57, and an unknown, differently cased or final status falls
    // back to 35. The fertig row carries leftover counters to show that they no longer matter.
    const Fall faelle[] = {
        {P::anmelden, 0, 0, 0, 0, {}, 2, "Import wird vorbereitet …"},
        {P::hochladen, 1, 3, 0, 0, {}, 13, "Dateien werden übertragen … (1 von 3)"},
        {P::hochladen, 2, 3, 0, 0, {}, 22, "Dateien werden übertragen … (2 von 3)"},
        {P::hochladen, 0, 0, 0, 0, {}, 5, "Dateien werden übertragen … (0 von 0)"},
        {P::melden, 0, 0, 0, 0, {}, 32, "Übertragung abgeschlossen …"},
        {P::warten, 0, 0, 0, 0, {}, 35, "Import läuft …"},
        {P::warten, 0, 0, 0, 0, QStringLiteral("bereit"), 35, "Unterlagen werden gesichtet …"},
        {P::warten, 0, 0, 1, 3, QStringLiteral("arbeitet"), 57, "Unterlagen werden gelesen … (1 von 3)"},
        {P::warten, 0, 0, 0, 0, QStringLiteral("klassifiziert"), 40, "Unterlagen werden gelesen …"},
        {P::warten, 0, 0, 3, 3, QStringLiteral("abschluss"), 92, "Objekt wird zusammengestellt …"},
        {P::warten, 0, 0, 3, 3, QStringLiteral("completed"), 35, "Import läuft …"},
        {P::warten, 0, 0, 1, 3, QStringLiteral("Arbeitet"), 35, "Import läuft …"},
        {P::fertig, 1, 9, 2, 7, QStringLiteral("arbeitet"), 100, "Fertig."},
        {P::fehler, 0, 0, 0, 0, {}, 0, "Der Import ist gescheitert."},
    };
    for (const Fall& f : faelle) {
        EtappenStand s(f.phase);
        s.hochgeladen = f.hoch;
        s.hochzuladen = f.zu;
        s.dateienFertig = f.fertig;
        s.dateienGesamt = f.gesamt;
        s.jobStatus = f.status;
        EXPECT_EQ(s.prozent(), f.prozent) << f.text.toStdString();
        EXPECT_EQ(s.text(), f.text);
    }
    EtappenStand leer(P::fehler);
    // A message that is set but empty replaces the standard sentence; just an unset one falls back
    // to it.
    leer.meldung = QString("");
    EXPECT_EQ(leer.text(), "");
}

TEST(EtappenStand, phasenEndStaendeUndGleichheit) {
    EXPECT_EQ(EtappenStand::endStaende(), (QStringList{"completed", "review_needed", "failed"}));
    EXPECT_FALSE(EtappenStand::istEnde(std::nullopt));
    EXPECT_TRUE(EtappenStand::istEnde(QStringLiteral("failed")));
    EXPECT_FALSE(EtappenStand::istEnde(QStringLiteral("Failed")));
    // phaseAus and rohText translate between a phase and its exact name; a name in another case
    // gives an empty optional.
    EXPECT_EQ(EtappenStand::phaseAus("warten"), EtappenStand::Phase::warten);
    EXPECT_EQ(EtappenStand::rohText(EtappenStand::Phase::hochladen), "hochladen");
    EXPECT_FALSE(EtappenStand::phaseAus("Warten"));
    EtappenStand a(EtappenStand::Phase::warten);
    EtappenStand b = a;
    EXPECT_EQ(a, b);
    // The rejected files count towards equality, and the change to the copy b must not reach a,
    // which the last check confirms.
    b.abgelehnt.append(ImportAnmeldung::Abgelehnt{"a", "b"});
    EXPECT_NE(a, b);
    EXPECT_EQ(a, EtappenStand(EtappenStand::Phase::warten));
}

TEST(WebsiteFund, liestAntwortUndVerlangtListe) {
    const auto f =
        WebsiteFund::lesen(json(R"({"blocked":false,"homepageUrl":"https://a.de","listingUrls":["https://a.de/1"],
        "branding":{"companyName":"A","phone":null},"renderAvailable":true,"neu":1})"));
    EXPECT_FALSE(f.blocked);
    EXPECT_EQ(f.listingUrls, QStringList{"https://a.de/1"});
    ASSERT_TRUE(f.branding);
    EXPECT_EQ(f.branding->companyName, "A");
    EXPECT_FALSE(f.branding->phone);
    EXPECT_EQ(f.renderAvailable, true);
    EXPECT_TRUE(WebsiteFund::lesen(json(R"({"blocked":true,"homepageUrl":"h","listingUrls":[]})")).blocked);
    // In turn: listingUrls missing, blocked as text, a number among the links, and a number inside
    // the optional branding. A bad nested value fails the whole reading.
    for (const char* kaputt :
         {R"({"blocked":false,"homepageUrl":"h"})", R"({"blocked":"nein","homepageUrl":"h","listingUrls":[]})",
          R"({"blocked":false,"homepageUrl":"h","listingUrls":[1]})",
          R"({"blocked":false,"homepageUrl":"h","listingUrls":[],"branding":{"email":3}})"})
        EXPECT_THROW(WebsiteFund::lesen(json(kaputt)), Dekodierfehler) << kaputt;
    EXPECT_EQ(WebsiteFund::hoechstens, 30);
}

TEST(Links, gueltigNurMitHttpUndPunktImHost) {
    const std::pair<const char*, bool> faelle[] = {
        {"  makler-beispiel.de/objekte \n", true},
        {"HTTPS://Makler.de", true},
        {"http://makler.de/x?y=1", true},
        {"ftp://makler.de", false},
        {"localhost", false},
        {"https://.makler.de", false},
        {"https://makler.de.", false},
        {"", false},
        {"   ", false},
        {"javascript://alert(1).de", false},
        {"file:///etc/passwd", false},
        {"https://user@makler.de", true},
        {"mailto:a@b.de", true},  // no "://": read as https with the host b.de
        {"https://mak ler.de", false},
    };
    for (const auto& [eingabe, gueltig] : faelle)
        EXPECT_EQ(linkGueltig(QString::fromUtf8(eingabe)), gueltig) << eingabe;
    // https is added just where a scheme is missing; an existing http is kept and not upgraded.
    EXPECT_EQ(linkBereinigt(" a.de \n"), "https://a.de");
    EXPECT_EQ(linkBereinigt("\thttp://a.de"), "http://a.de");
}

TEST(Links, anzeigeZeigtHostUndPfad) {
    // Scheme, user data, port, query and fragment are left out, and an empty path is shown as "/".
    // Text without a host comes back unchanged, so something is still displayed.
    const std::pair<const char*, const char*> faelle[] = {
        {"https://makler.de", "makler.de/"},
        {"https://makler.de/", "makler.de/"},
        {"https://user:pw@makler.de:8443/objekte/a?x=1#oben", "makler.de/objekte/a"},
        {"/objekte/a", "/objekte/a"},
        {"kein url mit leerzeichen", "kein url mit leerzeichen"},
    };
    for (const auto& [adresse, anzeige] : faelle)
        EXPECT_EQ(linkAnzeige(QString::fromUtf8(adresse)), QString::fromUtf8(anzeige)) << adresse;
}

}  // namespace
