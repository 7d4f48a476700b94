// The AI import protocol as every data source must keep it, run against the demo and the live
// class, and then each side's own behaviour: the live request shapes on the scripted server,
// the demo's stages by elapsed time.

#include "BackendUmgebung.h"

#include "backend/BackendImport.h"
#include "demo/DemoBestand.h"
#include "demo/DemoImport.h"

using namespace std::chrono_literals;

namespace {

// Demo side of the shared tests. daten takes bestand and a lambda that reads langsam when it is
// called, so a test can switch the flag after construction.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    bool langsam = false;
    DemoImport daten{bestand, [this] { return langsam; }};

    // Scripted answers have no meaning for the demo; it makes up its own.
    void antwort(const QString&, const QByteArray&, int = 200) {}
    // The demo sends no requests, so the count is fixed and the check for "nothing sent" only
    // carries weight on the live side.
    int gesendet() const { return 0; }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

// Live side of the shared tests. u must come before daten, which is built from the backend inside
// it.
struct LiveSeite {
    BackendUmgebung u;
    BackendImport daten{*u.backend};

    // Fixes only path and answer. Methods, headers and bodies are checked by the LiveImport tests
    // further down. Call it before the request it answers.
    void antwort(const QString& pfad, const QByteArray& koerper, int status = 200) {
        TestErwartung e;
        e.pfad = pfad;
        e.antwort = TestAntwort::json(status, koerper);
        u.server.erwarte(e);
    }
    int gesendet() const { return static_cast<int>(u.server.anfragen().size()); }

    // Reports deviations from the script first, because ergebnis throws when the task ended in an
    // error.
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

// One endpoint serves several calls: registering and starting an import, told apart by the query
// "etappe", and the immediate import of a link.
const QString intake = QStringLiteral("/functions/v1/ai-expose-intake");
const QString jobs = QStringLiteral("/rest/v1/import_jobs");

template <class S>
class ImportVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(ImportVertrag, Seiten);

// Walks through the whole protocol in its required order: register the files, upload each one,
// report the uploads, start the job, read its state.
TYPED_TEST(ImportVertrag, gestufterImportBisZumEnde) {
    auto& s = this->s;
    const QList<ImportDatei> dateien{ImportDatei("expose.pdf", "application/pdf", "%PDF-1"),
                                     ImportDatei("foto.jpg", "image/jpeg", "jpg")};
    // The sizes 6 and 3 are the byte counts of the two contents above, so the answer describes the
    // same files that were registered.
    s.antwort(
        intake,
        R"({"jobId":"4a1f","dateien":[{"idx":0,"name":"expose.pdf","size":6,"storagePath":"import/4a1f/0","rolle":"dokument"},
        {"idx":1,"name":"foto.jpg","size":3,"storagePath":"import/4a1f/1","rolle":"dokument"}],"abgelehnt":[]})");
    const ImportAnmeldung a = s.ausfuehren(s.daten.importAnmelden(dateien, {}));
    // Stops here on a wrong count, since the lines below index into both lists.
    ASSERT_EQ(a.dateien.size(), 2);
    const auto paare = ImportAnmeldung::dateienZuordnen(a.dateien, dateien);
    ASSERT_TRUE(paare[0] && paare[1]);
    EXPECT_EQ(paare[0]->id, dateien[0].id);

    // The storage path is taken from the registration's answer and not built by the client. It
    // also keeps the loop valid for the demo, which hands out its own paths.
    for (qsizetype i = 0; i < a.dateien.size(); ++i) {
        s.antwort(QStringLiteral("/storage/v1/object/expose-uploads/") + a.dateien[i].storagePath, R"({"Key":"k"})");
        s.ausfuehren(s.daten.importDateiHochladen(a.dateien[i].storagePath, paare[i]->daten, paare[i]->typ, {}));
    }
    s.antwort(QStringLiteral("/rest/v1/rpc/import_uploads_gemeldet"), "null");
    s.ausfuehren(s.daten.importUploadsMelden(a.jobId, {0, 1}, {}));
    s.antwort(intake, "{}");
    s.ausfuehren(s.daten.importAnstossen(a.jobId, {}));

    s.antwort(jobs, R"([{"status":"review_needed","dateien_fertig":2,"dateien_gesamt":2,"result_listing_id":null,
        "normalization_result":{"city":"Kempten"},"decision_result":{"openQuestions":[{"field":"yearBuilt","question":"Baujahr?"}]}}])");
    // The demo's job advances with the test clock and reaches review_needed at 5 s, so 6 s is past
    // the last bound. if constexpr is needed because LiveSeite has no uhr and the line would not
    // compile for it.
    if constexpr (std::is_same_v<TypeParam, DemoSeite>) s.uhr.vorstellen(6s);
    const std::optional<ImportJob> j = s.ausfuehren(s.daten.importJobLesen(a.jobId, {}));
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->istFertig());
    EXPECT_EQ(j->dateienGesamt, 2);
    EXPECT_FALSE(j->felder().empty());
    EXPECT_FALSE(j->rueckfragen().isEmpty());
}

TYPED_TEST(ImportVertrag, unbekannterJobIstAbwesendUndAbbrechenScheitertNie) {
    auto& s = this->s;
    // An empty row list means that the job does not exist; that gives an empty optional, not an
    // error.
    s.antwort(jobs, "[]");
    EXPECT_FALSE(s.ausfuehren(s.daten.importJobLesen(QStringLiteral("unbekannt"), {})));
    // Cancelling and starting must swallow even a refusal by the server, 400 here and 500 below.
    // An exception would leave ausfuehren and fail the test.
    s.antwort(QStringLiteral("/rest/v1/rpc/import_job_abbrechen"), R"({"code":"P0001","message":"kein Job"})", 400);
    s.ausfuehren(s.daten.importAbbrechen(QStringLiteral("unbekannt"), {}));
    s.antwort(intake, R"({"error":"boom"})", 500);
    s.ausfuehren(s.daten.importAnstossen(QStringLiteral("unbekannt"), {}));
}

TYPED_TEST(ImportVertrag, websiteUndLinkImport) {
    auto& s = this->s;
    s.antwort(QStringLiteral("/functions/v1/crawl-website"), R"({"blocked":false,"homepageUrl":"https://makler.de/",
        "listingUrls":["https://makler.de/objekte/a","https://makler.de/objekte/b"],"renderAvailable":true})");
    // The address has blanks around it and no scheme, so both sides must accept what a user might
    // type.
    const WebsiteFund f = s.ausfuehren(s.daten.websiteDurchsuchen(QStringLiteral(" makler.de "), {}));
    EXPECT_FALSE(f.blocked);
    EXPECT_FALSE(f.listingUrls.isEmpty());
    // hoechstens is the upper limit for the links found, and both sides must keep to it.
    EXPECT_LE(f.listingUrls.size(), WebsiteFund::hoechstens);
    for (const QString& l : f.listingUrls) EXPECT_TRUE(linkGueltig(l)) << l.toStdString();

    // The server's "done" does not appear in the job: an answer with extracted fields and no
    // finished listing becomes review_needed.
    s.antwort(intake, R"({"status":"done","extractedFields":{"city":"Kempten"},"softWarnings":["w"]})");
    const ImportJob j = s.ausfuehren(s.daten.importSofort(f.listingUrls.first(), {}));
    EXPECT_EQ(j.status, "review_needed");
    EXPECT_FALSE(j.felder().empty());
    EXPECT_FALSE(j.warnungen().isEmpty());
}

// Covers the four calls that take files or addresses. The source is cancelled before the first
// call, and no answer is scripted because no request may go out.
TYPED_TEST(ImportVertrag, einAbgebrochenerAufrufSendetNichts) {
    auto& s = this->s;
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.daten.importAnmelden({}, quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.daten.importDateiHochladen("import/j/0", "x", "image/jpeg", quelle.abbruch())),
                 Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.daten.websiteDurchsuchen("a.de", quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.daten.importSofort("a.de", quelle.abbruch())), Abgebrochen);
    EXPECT_EQ(s.gesendet(), 0);
}

// ---- live request shapes ----

struct LiveImport : testing::Test {
    BackendUmgebung u;
    BackendImport daten{*u.backend};

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
    void erwarte(TestErwartung e) { u.server.erwarte(std::move(e)); }
};

// The same expectation object is changed and queued again; erwarte takes it by value, so later
// changes do not touch an expectation already queued.
TEST_F(LiveImport, anmeldungUndStartSendenIhreKoerper) {
    TestErwartung e;
    e.methode = "POST";
    e.pfad = intake;
    e.query = QList<std::pair<QString, QString>>{{"etappe", "anmelden"}};
    // A file of zero bytes is still announced, with size 0; only its metadata goes out at this
    // step.
    e.json = JSONWert::lesen(
        R"({"dateien":[{"name":"leer.txt","type":"text/plain","size":0}],"options":{"locale":"de-DE"}})");
    e.antwort = TestAntwort::json(200, R"({"jobId":"j","dateien":[]})");
    erwarte(e);
    EXPECT_TRUE(ausfuehren(daten.importAnmelden({ImportDatei("leer.txt", "text/plain", {})}, {})).dateien.isEmpty());

    e.json = JSONWert::lesen(R"({"dateien":[],"options":{"locale":"de-DE"}})");
    erwarte(e);
    ausfuehren(daten.importAnmelden({}, {}));

    e.query = QList<std::pair<QString, QString>>{{"etappe", "anstossen"}};
    e.json = JSONWert::lesen(R"({"jobId":"j"})");
    // The start ignores the body of the answer, so a 200 with text that is not JSON must not raise
    // an error.
    e.antwort = TestAntwort::text(200, "kein JSON");
    erwarte(e);
    ausfuehren(daten.importAnstossen("j", {}));

    TestErwartung r;
    r.pfad = QStringLiteral("/rest/v1/rpc/import_uploads_gemeldet");
    // The indexes go out in the order given, [2,0], and are not sorted.
    r.json = JSONWert::lesen(R"({"_job_id":"j","_idxs":[2,0]})");
    r.antwort = TestAntwort::json(200, "null");
    erwarte(r);
    ausfuehren(daten.importUploadsMelden("j", {2, 0}, {}));
    r.pfad = QStringLiteral("/rest/v1/rpc/import_job_abbrechen");
    r.json = JSONWert::lesen(R"({"_job_id":"j"})");
    erwarte(r);
    ausfuehren(daten.importAbbrechen("j", {}));
}

TEST_F(LiveImport, hochladenErsetztUndFehlerWerdenRivurFehler) {
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/storage/v1/object/expose-uploads/import/j/0");
    // Unlike the upload of photos, x-upsert is "true" here: sending the same import file again
    // replaces the earlier one.
    e.kopf = {{"x-upsert", "true"}, {"cache-control", "max-age=3600"}, {"content-type", "application/pdf"}};
    e.koerper = QByteArray("%PDF");
    e.antwort = TestAntwort::json(200, R"({"Key":"expose-uploads/import/j/0"})");
    erwarte(e);
    ausfuehren(daten.importDateiHochladen("import/j/0", "%PDF", "application/pdf", {}));

    TestErwartung f;
    f.antwort = TestAntwort::json(
        403, R"({"statusCode":"403","error":"Unauthorized","message":"new row violates row-level security"})");
    erwarte(f);
    // Uses u.laufen directly, because ausfuehren would throw the error out of the test; wirft
    // inspects the stored exception instead.
    auto lauf = u.laufen(daten.importDateiHochladen("import/j/0", "%PDF", "application/pdf", {}));
    EXPECT_TRUE(lauf.template wirft<RivurFehler>());

    f.pfad = jobs;
    // A row without a usable status is an error and not a job with an empty status.
    f.antwort = TestAntwort::json(200, R"([{"status":null}])");
    erwarte(f);
    auto job = u.laufen(daten.importJobLesen("j", {}));
    EXPECT_TRUE(job.template wirft<RivurFehler>());
}

TEST_F(LiveImport, einAblageortAusserhalbDesEimersWirdNichtBenutzt) {
    // Covers parent steps, a current-directory step, a leading slash, a doubled slash and an empty
    // path. The first one, once resolved, would climb out of the bucket into "avatars".
    for (const char* pfad : {"import/../../avatars/x", "import/./x", "/import/x", "import//x", ""}) {
        auto lauf = u.laufen(daten.importDateiHochladen(QString::fromLatin1(pfad), "x", "image/jpeg", {}));
        EXPECT_TRUE(lauf.template wirft<RivurFehler>()) << pfad;
    }
    // The rejection has to happen before sending: the server must not have seen a single request.
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST_F(LiveImport, jobLesenWaehltDieAchtSpalten) {
    TestErwartung e;
    e.methode = "GET";
    e.pfad = jobs;
    // The id contains "&" and "=" on purpose. Both must be escaped in the URL; otherwise the
    // filter would end at "eq.j" and "x=1" would arrive as a parameter of its own.
    e.query = QList<std::pair<QString, QString>>{{"select",
                                                  "status,dateien_fertig,dateien_gesamt,result_listing_id,parser_"
                                                  "result,normalization_result,decision_result,error_details"},
                                                 {"id", "eq.j&x=1"},
                                                 {"limit", "1"}};
    // The selected columns that this row leaves out do not stop the decoding.
    e.antwort = TestAntwort::json(200, R"([{"status":"arbeitet","dateien_fertig":1,"dateien_gesamt":4}])");
    erwarte(e);
    const auto j = ausfuehren(daten.importJobLesen("j&x=1", {}));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->dateienFertig, 1);
}

TEST_F(LiveImport, websiteUndLinkWerdenBereinigtGesendet) {
    TestErwartung e;
    e.pfad = QStringLiteral("/functions/v1/crawl-website");
    // Surrounding blanks and line breaks are removed and https is added where the scheme is
    // missing. The second call below shows that an explicit http stays http.
    e.json = JSONWert::lesen(R"({"url":"https://makler.de"})");
    e.antwort = TestAntwort::json(200, R"({"blocked":true,"homepageUrl":"https://makler.de","listingUrls":[]})");
    erwarte(e);
    // A blocked website is a normal result with blocked set, not an exception.
    EXPECT_TRUE(ausfuehren(daten.websiteDurchsuchen(" makler.de\n", {})).blocked);
    e.json = JSONWert::lesen(R"({"url":"http://makler.de"})");
    erwarte(e);
    ausfuehren(daten.websiteDurchsuchen("\thttp://makler.de ", {}));

    // Sends the same link twice so that the identifiers of the two requests can be compared below.
    // The answer has only a resultListingId and no status, and that alone makes the job
    // "completed".
    for (int i = 0; i < 2; ++i) {
        TestErwartung s;
        s.pfad = intake;
        s.antwort = TestAntwort::json(200, R"({"resultListingId":"6f1c2a3b-0000-4000-8000-00000000abcd"})");
        erwarte(s);
        EXPECT_EQ(ausfuehren(daten.importSofort(" makler.de/objekte/a ", {})).status, "completed");
    }
    const auto& a = u.server.anfragen();
    // Requests 0 and 1 are the two website searches, 2 and 3 the link imports; the count must hold
    // before they are indexed.
    ASSERT_EQ(a.size(), 4);
    const QByteArray typ = a[2].kopfWert("content-type");
    ASSERT_TRUE(typ.startsWith("multipart/form-data; boundary=rivur-"));
    const QByteArray grenze = typ.mid(typ.indexOf('=') + 1);
    // "rivur-" has 6 characters and the UUID after it 36, which gives 42.
    EXPECT_EQ(grenze.size(), 42);
    EXPECT_EQ(grenze.mid(6), grenze.mid(6).toUpper());
    // Describes the whole body with its three parts in fixed order. The back reference \1 demands
    // the same boundary before every part and, with two more hyphens, at the end. Group 2 captures
    // the "fortschritt" id, which is in lower case, unlike the boundary.
    const QRegularExpression form(QStringLiteral(
        "^--(rivur-[0-9A-F-]{36})\r\nContent-Disposition: form-data; "
        "name=\"url\"\r\n\r\nhttps://makler\\.de/objekte/a\r\n"
        "--\\1\r\nContent-Disposition: form-data; name=\"fortschritt\"\r\n\r\n([0-9a-f-]{36})\r\n"
        "--\\1\r\nContent-Disposition: form-data; name=\"options\"\r\n\r\n\\{\"locale\":\"de-DE\"\\}\r\n--\\1--\r\n$"));
    const auto m1 = form.match(QString::fromUtf8(a[2].koerper));
    const auto m2 = form.match(QString::fromUtf8(a[3].koerper));
    ASSERT_TRUE(m1.hasMatch()) << a[2].koerper.toStdString();
    ASSERT_TRUE(m2.hasMatch());
    // The boundary in the header must equal the one in the body, or the receiver cannot split the
    // parts.
    EXPECT_EQ(m1.captured(1).toUtf8(), grenze);
    // Boundary and progress id are created anew for each call, even for the same link.
    EXPECT_NE(m1.captured(1), m2.captured(1));
    EXPECT_NE(m1.captured(2), m2.captured(2));
}

TEST_F(LiveImport, unlesbareSofortAntwortIstEinFehler) {
    TestErwartung e;
    e.pfad = intake;
    // Status 200 does not make this a success: the result of the immediate import is in the body,
    // so an unreadable body must fail, unlike the start of a job.
    e.antwort = TestAntwort::text(200, "<html>Gateway</html>", "text/html");
    erwarte(e);
    auto lauf = u.laufen(daten.importSofort("makler.de/a", {}));
    ASSERT_TRUE(lauf.template wirft<RivurFehler>());
}

TEST(LiveImportOhneServer, startenUndAbbrechenKehrenZurueck) {
    BackendUmgebung u;
    BackendImport daten{*u.backend};
    // Every request is answered with an abort, so neither call ever gets a response from the
    // server.
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::abbruch(); });
    auto start = u.laufen(daten.importAnstossen("j", {}));
    auto ende = u.laufen(daten.importAbbrechen("j", {}));
    ASSERT_TRUE(start.fertig() && ende.fertig());
    // Without a server both calls still finish normally; their failure is not passed to the
    // caller.
    EXPECT_FALSE(start.stand->fehler || ende.stand->fehler);
}

// ---- demo stages ----

struct DemoImportTest : testing::Test {
    DemoSeite s;
};

TEST_F(DemoImportTest, etappenNachVergangenerZeit) {
    // Three of the five files are empty, and the demo accepts them all the same.
    const ImportAnmeldung a = s.ausfuehren(
        s.daten.importAnmelden({ImportDatei("1", "t", "a"), ImportDatei("2", "t", "bb"), ImportDatei("3", "t", ""),
                                ImportDatei("4", "t", ""), ImportDatei("5", "t", "")},
                               {}));
    ASSERT_EQ(a.dateien.size(), 5);
    // For the second file: index 1, name "2", size 2 from "bb", and a path made of the job id and
    // the index.
    EXPECT_EQ(a.dateien[1],
              (ImportAnmeldung::Datei{1, "2", 2, "import/" + a.jobId + "/1", QStringLiteral("dokument")}));
    EXPECT_EQ(a.abgelehnt, QList<ImportAnmeldung::Abgelehnt>{});
    EXPECT_EQ(s.ausfuehren(s.daten.importJobLesen(a.jobId, {}))->status, "bereit");
    struct Fall {
        double sekunden;
        const char* status;
        qint64 fertig;
    };
    // Each bound belongs to the later stage.
    const Fall faelle[] = {{0, "bereit", 0},     {1.999, "bereit", 0}, {2, "arbeitet", 1},
                           {3.5, "arbeitet", 2}, {4, "abschluss", 5},  {5, "review_needed", 5}};
    // jobNach is given the elapsed seconds directly, so the bounds are tested exactly and without
    // a clock. With five files it counts 1 done at 2 s, 2 at 3.5 s and all 5 from 4 s on.
    for (const Fall& f : faelle) {
        const ImportJob j = DemoImport::jobNach(f.sekunden, 5, false);
        EXPECT_EQ(j.status, f.status) << f.sekunden;
        EXPECT_EQ(j.dateienFertig, f.fertig) << f.sekunden;
        EXPECT_EQ(j.dateienGesamt, 5);
    }
    // A single file is not yet counted as done at 2.5 s, although with five files the first is
    // done at 2 s.
    EXPECT_EQ(DemoImport::jobNach(2.5, 1, false).dateienFertig, 0);
    // Moves the registered job itself past the last bound, so that its final content can be read.
    s.uhr.vorstellen(5s);
    const auto fertig = *s.ausfuehren(s.daten.importJobLesen(a.jobId, {}));
    EXPECT_EQ(fertig.felder().wert(QStringLiteral("purchasePrice")), JSONWert(389000));
    EXPECT_EQ(fertig.rueckfragen().size(), 2);
    EXPECT_EQ(fertig.rueckfragen().last().severity, "must");
    EXPECT_EQ(fertig.warnungen(), QStringList{"Die Wohnfläche steht nur im Grundriss, nicht im Text."});
    // The demo leaves these optional parts empty even when the job is finished.
    EXPECT_FALSE(fertig.ergebnisObjekt || fertig.parser || fertig.fehlerDetails);

    s.ausfuehren(s.daten.importAbbrechen(a.jobId, {}));
    // Cancelling a second time, when the job is already gone, must not be an error.
    s.ausfuehren(s.daten.importAbbrechen(a.jobId, {}));
    EXPECT_FALSE(s.ausfuehren(s.daten.importJobLesen(a.jobId, {})));
}

TEST_F(DemoImportTest, ohneDateienUndLangsam) {
    const ImportAnmeldung a = s.ausfuehren(s.daten.importAnmelden({}, {}));
    EXPECT_TRUE(a.dateien.isEmpty());
    // Without files the total is 1 and not 0, so a share of done by total stays defined.
    EXPECT_EQ(s.ausfuehren(s.daten.importJobLesen(a.jobId, {}))->dateienGesamt, 1);
    s.langsam = true;
    // With langsam set, even ten minutes of test time do not move the job beyond "arbeitet" with 0
    // files done.
    s.uhr.vorstellen(10min);
    const auto j = s.ausfuehren(s.daten.importJobLesen(a.jobId, {}));
    EXPECT_EQ(j->status, "arbeitet");
    EXPECT_EQ(j->dateienFertig, 0);
    EXPECT_EQ(s.ausfuehren(s.daten.importSofort("egal", {})).status, "arbeitet");
    // The same object answers differently after the switch, because the flag is read on each call.
    s.langsam = false;
    EXPECT_EQ(s.ausfuehren(s.daten.importSofort("egal", {})).status, "review_needed");
    // The links found by the demo do not depend on the address asked for.
    EXPECT_EQ(s.ausfuehren(s.daten.websiteDurchsuchen("a.de", {})).listingUrls,
              s.ausfuehren(s.daten.websiteDurchsuchen("b.de", {})).listingUrls);
}

}  // namespace
