// The valuation protocol as every data source must keep it, against the demo and the live class,
// then the live request shapes and refusals on the scripted server.

#include "BackendUmgebung.h"

#include "backend/BackendBewertung.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBewertung.h"

using namespace std::chrono_literals;

namespace {

// This is the office LiveSeite sets on its backend, and the one the row tests pass to `zeile` and
// expect in the saved row.
const QUuid buero = QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
// Spelled in capitals here, but a QUuid holds the value and not the spelling. The live tests
// expect 6f1c2a3b-0000-4000-8000-00000000abcd, in lower case, both in JSON bodies and in the `eq.`
// filter.
const QUuid objekt = QUuid::fromString(QStringLiteral("6F1C2A3B-0000-4000-8000-00000000ABCD"));
const QDateTime jetzt(QDate(2026, 12, 20), QTime(10, 0), QTimeZone::utc());

// The shared input of nearly every test. The expected 648000 and 1540 belong to exactly these
// fields, so a change here means new numbers in the shared test below.
BewertungsEingabe wohnung() {
    BewertungsEingabe e;
    e.propertyType = "apartment";
    e.postalCode = "80331";
    e.condition = "good";
    e.livingArea = 80;
    return e;
}

// Builds the live body from the demo's own calculation, so that one set of expected numbers can
// hold for both sides.
QByteArray serverAntwort(const BewertungsEingabe& e) {
    const auto r = DemoBewertung::rechnen(e, jetzt);
    return JSONWert(JSONWert::Objekt{{"ergebnis", r.ergebnis}, {"schnappschuss", r.schnappschuss}}).alsJSON();
}

// Offers the same calls as LiveSeite, which lets the typed tests compile against either. The order
// of the members matters: `bestand` is built from `uhr`, and `daten` from `bestand`.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoBewertung daten{bestand};

    // Does nothing, so the shared tests can script a server answer without asking which side they
    // run on.
    void antwort(const QString&, const QByteArray&, int = 200) {}
    // Constant here, so a check that nothing was sent has weight on the live side only.
    int gesendet() const { return 0; }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

// `u` must stay above `daten`, which is built from its backend and so has to be destroyed before
// it.
struct LiveSeite {
    BackendUmgebung u;
    BackendBewertung daten{*u.backend};
    LiveSeite() { u.backend->organisationSetzen(buero); }

    // Sets only path and answer; the shared tests leave method, query and body to the live tests
    // further down. Call it before the request it is meant to answer.
    void antwort(const QString& pfad, const QByteArray& koerper, int status = 200) {
        TestErwartung e;
        e.pfad = pfad;
        e.antwort = TestAntwort::json(status, koerper);
        u.server.erwarte(e);
    }
    int gesendet() const { return static_cast<int>(u.server.anfragen().size()); }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Checked before the result is taken out, because `ergebnis` throws when the task failed
        // and the check would then be skipped.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

const QString bewerten = QStringLiteral("/functions/v1/ai-property-valuation");
const QString tabelle = QStringLiteral("/rest/v1/listing_valuations");
const QString pdfFunktion = QStringLiteral("/functions/v1/valuation-render-pdf");

template <class S>
class BewertungVertrag : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no clock, store or scripted answer carries
    // over to the next one.
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(BewertungVertrag, Seiten);

TYPED_TEST(BewertungVertrag, bewertenSpeichernUndVerlauf) {
    // The fixture is a template, so its member is only found through `this`.
    auto& s = this->s;
    s.antwort(bewerten, serverAntwort(wohnung()));
    const BewertungsAntwort a = s.ausfuehren(s.daten.bewerten(wohnung(), std::nullopt, objekt, false, {}));
    EXPECT_EQ(a.ergebnis.salePrice, 648000);
    ASSERT_TRUE(a.schnappschuss.objektWert());

    // A fresh id, so that the history read below can hold just the one valuation saved here.
    const QUuid neu = QUuid::createUuid();
    // The empty body with status 201 must count as a successful save.
    s.antwort(tabelle, "", 201);
    s.ausfuehren(s.daten.speichern(neu, a.roh, wohnung(), a.schnappschuss, {}));
    // The live history is scripted rather than read back from what was saved. The sums are written
    // by hand and must match what the demo calculates for `wohnung()`, while `a.roh` is embedded
    // as `result` so that `ergebnis()` has to read the raw answer again.
    s.antwort(tabelle, R"([{"id":"b1","created_at":"2026-12-20T10:00:00Z","currency":"EUR","sale_price":648000,
        "rent_price_monthly":1540,"result":)" +
                           a.roh.alsJSON() + R"(,"input":{}}])");
    const QList<GespeicherteBewertung> v = s.ausfuehren(s.daten.verlauf(neu, {}));
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v.first().sale_price, 648000);
    EXPECT_EQ(v.first().rent_price_monthly, 1540);
    ASSERT_TRUE(v.first().ergebnis());
    EXPECT_EQ(v.first().ergebnis()->salePrice, 648000);

    // An id without a saved valuation gives an empty list, not an error.
    s.antwort(tabelle, "[]");
    EXPECT_TRUE(s.ausfuehren(s.daten.verlauf(QUuid::createUuid(), {})).isEmpty());
}

TYPED_TEST(BewertungVertrag, pdfMitStandardNamen) {
    auto& s = this->s;
    // The answer carries no `filename`, so the live class has to supply the same default name as
    // the demo.
    s.antwort(pdfFunktion, R"({"pdf_base64":")" + DemoBewertung::demoPdf().toBase64() + R"("})");
    const BewertungsPdf p = s.ausfuehren(s.daten.pdf({{"valuationId", JSONWert()}}, {}));
    EXPECT_TRUE(p.daten.startsWith("%PDF-"));
    EXPECT_EQ(p.dateiName, "schnellbewertung.pdf");
}

TYPED_TEST(BewertungVertrag, einAbgebrochenerAufrufSendetNichts) {
    auto& s = this->s;
    AbbruchQuelle quelle;
    // Cancelled before the first call, so each method must notice it on entry. No answer is
    // scripted for any of them.
    quelle.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.daten.bewerten(wohnung(), std::nullopt, std::nullopt, false, quelle.abbruch())),
                 Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.daten.verlauf(objekt, quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.daten.pdf({}, quelle.abbruch())), Abgebrochen);
    EXPECT_EQ(s.gesendet(), 0);
}

// ---- live ----

struct LiveBewertung : LiveSeite, testing::Test {
    void erwarte(TestErwartung e) { u.server.erwarte(std::move(e)); }
    // Runs a task that is expected to fail and hands back its RivurFehler. Any other exception
    // passes through to the test, and a task without an error is reported as a failure. It does
    // not look at the server's deviations, so the tests using it end with `keineAbweichungen()`.
    RivurFehler fehler(auto aufgabe) {
        auto lauf = u.laufen(std::move(aufgabe));
        EXPECT_TRUE(lauf.fertig());
        try {
            if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
        } catch (const RivurFehler& f) {
            return f;
        }
        ADD_FAILURE() << "kein RivurFehler";
        return RivurFehler::unbekannt({});
    }
};

TEST_F(LiveBewertung, bewertenSendetSechsSchluesselUndVerlangtBeideTeile) {
    TestErwartung e;
    e.methode = "POST";
    e.pfad = bewerten;
    e.kopf = {{"content-type", "application/json"}};
    // Absent values are sent as explicit nulls: without context and listing the body still has all
    // six keys.
    JSONWert::Objekt koerper{{"input", wohnung().jsonWert()},
                             {"listingContext", JSONWert()},
                             {"listingId", JSONWert()},
                             {"forceRefresh", true},
                             {"locale", u"de"},
                             {"app", true}};
    e.json = JSONWert(koerper);
    const auto r = DemoBewertung::rechnen(wohnung(), jetzt);
    e.antwort = TestAntwort::json(
        200, JSONWert(JSONWert::Objekt{{"ergebnis", r.ergebnis}, {"schnappschuss", JSONWert()}}).alsJSON());
    // Passed as a copy, so `e` can be changed and used again for the cases below.
    erwarte(e);
    // A null summary is accepted (it is just not saved).
    EXPECT_TRUE(ausfuehren(daten.bewerten(wohnung(), std::nullopt, std::nullopt, true, {})).schnappschuss.istNull());

    koerper.setzen("listingId", JSONWert(u"6f1c2a3b-0000-4000-8000-00000000abcd"));
    koerper.setzen("listingContext", JSONWert(JSONWert::Objekt{{"city", u"München"}}));
    koerper.setzen("forceRefresh", false);
    e.json = JSONWert(koerper);
    // A missing `schnappschuss` key is refused although a null one was accepted above. An empty
    // object, an array and a bare string end in the same error, which carries no status even
    // though the server answered 200.
    const QByteArray ohneSchnappschuss = JSONWert(JSONWert::Objekt{{"ergebnis", r.ergebnis}}).alsJSON();
    for (const QByteArray& kaputt : {ohneSchnappschuss, QByteArray("{}"), QByteArray("[]"), QByteArray("\"text\"")}) {
        e.antwort = TestAntwort::json(200, kaputt);
        erwarte(e);
        const RivurFehler f =
            fehler(daten.bewerten(wohnung(), JSONWert(JSONWert::Objekt{{"city", u"München"}}), objekt, false, {}));
        EXPECT_EQ(f, RivurFehler::server(std::nullopt, BewertungDaten::ohneErgebnis)) << kaputt.toStdString();
    }
    u.keineAbweichungen();
}

TEST_F(LiveBewertung, verlaufFiltertKleingeschriebenNeuesteZuerst) {
    TestErwartung e;
    e.methode = "GET";
    e.pfad = tabelle;
    e.query = QList<std::pair<QString, QString>>{
        {"select", "id,created_at,currency,sale_price,rent_price_monthly,result,input"},
        {"listing_id", "eq.6f1c2a3b-0000-4000-8000-00000000abcd"},
        {"order", "created_at.desc.nullslast"}};
    // The second row has nothing but an id.
    e.antwort = TestAntwort::json(200, R"([{"id":"b1","created_at":"x","result":{}},{"id":"b2"}])");
    erwarte(e);
    // One row that does not read fails the whole answer.
    EXPECT_EQ(fehler(daten.verlauf(objekt, {})).art(), RivurFehler::Art::unbekannt);
    u.keineAbweichungen();
}

TEST_F(LiveBewertung, speichernSchreibtDieZeileAusDemSchnappschuss) {
    const JSONWert schnappschuss =
        JSONWert::lesen(R"({"salePrice":648000,"currency":null,"confidence":"medium","extra":1})");
    const JSONWert::Objekt z =
        BackendBewertung::zeile(objekt, buero, std::nullopt, JSONWert(u"roh"), wohnung(), schnappschuss);
    // The row has a fixed set of columns, so unknown snapshot keys such as `extra` are not copied
    // into it.
    EXPECT_EQ(z.size(), 16);
    EXPECT_EQ(z.wert("listing_id"), JSONWert(u"6f1c2a3b-0000-4000-8000-00000000abcd"));
    EXPECT_EQ(z.wert("created_by"), JSONWert());
    EXPECT_EQ(z.wert("created_at"), JSONWert());
    EXPECT_EQ(z.wert("currency"), JSONWert());
    EXPECT_EQ(z.wert("sale_price"), JSONWert(648000));
    EXPECT_EQ(z.wert("result"), JSONWert(u"roh"));
    EXPECT_FALSE(z.enthaelt("extra"));
    // With no snapshot at all the currency falls back to EUR, whereas the explicit null in the
    // snapshot above stayed null.
    const JSONWert::Objekt ohne = BackendBewertung::zeile(objekt, buero, u.nutzer(), JSONWert(), wohnung(), JSONWert());
    EXPECT_EQ(ohne.wert("currency"), JSONWert(u"EUR"));
    EXPECT_EQ(ohne.wert("sale_price"), JSONWert());
    EXPECT_EQ(ohne.wert("created_by"), JSONWert(Kennung::klein(u.nutzer())));

    TestErwartung e;
    e.methode = "POST";
    e.pfad = tabelle;
    // The expected body comes from `zeile` itself, whose content is checked above. What this adds
    // is that `speichern` passes on the office and the signed-in user.
    e.json = JSONWert(BackendBewertung::zeile(objekt, buero, u.nutzer(), JSONWert(u"roh"), wohnung(), schnappschuss));
    e.antwort = TestAntwort::json(201, "");
    erwarte(e);
    ausfuehren(daten.speichern(objekt, JSONWert(u"roh"), wohnung(), schnappschuss, {}));
}

TEST(LiveBewertungOhneBuero, speichernOhneBueroSendetNichts) {
    // Built without the LiveBewertung fixture, which would sign in and set an office. Saving must
    // then be refused before any request goes out.
    BackendUmgebung u(false);
    BackendBewertung daten{*u.backend};
    auto lauf = u.laufen(daten.speichern(objekt, JSONWert(), wohnung(), JSONWert(), {}));
    ASSERT_TRUE(lauf.template wirft<RivurFehler>());
    try {
        std::rethrow_exception(lauf.stand->fehler);
    } catch (const RivurFehler& f) {
        EXPECT_EQ(f, RivurFehler::keinZugriff());
    }
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST_F(LiveBewertung, pdfNurAusStrengemBase64) {
    const auto antwort = [&](const QByteArray& koerper) {
        TestErwartung e;
        e.pfad = pdfFunktion;
        e.antwort = TestAntwort::json(200, koerper);
        erwarte(e);
    };
    // Eight bytes make eleven Base64 characters and one `=`. The file name from the answer is
    // kept, umlaut and space included.
    antwort(R"({"pdf_base64":"JVBERi0xLjQ=","filename":"Bewertung München.pdf"})");
    const BewertungsPdf p = ausfuehren(daten.pdf({}, {}));
    EXPECT_EQ(p.daten, "%PDF-1.4");
    EXPECT_EQ(p.dateiName, "Bewertung München.pdf");

    // Qt alone would read the unpadded text and the one with a line break.
    antwort(R"({"pdf_base64":"JVBERi0xLjQ","error":"PDF fehlgeschlagen"})");
    EXPECT_EQ(fehler(daten.pdf({}, {})), RivurFehler::server(std::nullopt, "PDF fehlgeschlagen"));
    // In the raw string `\n` is a JSON escape, so the line break only appears inside the Base64
    // text once the JSON has been read.
    antwort(R"({"pdf_base64":"JVBE\nRi0xLjQ=","error":"PDF fehlgeschlagen"})");
    EXPECT_EQ(fehler(daten.pdf({}, {})), RivurFehler::server(std::nullopt, "PDF fehlgeschlagen"));
    // With neither PDF nor `error` in the answer, the message comes from the catalogue entry
    // `pdf.error`.
    antwort(R"({"filename":"x.pdf"})");
    const auto& k = Katalog::standard().bewertung;
    const QString katalogText = k ? k->text(u"pdf.error") : QString();
    EXPECT_EQ(fehler(daten.pdf({}, {})), RivurFehler::server(std::nullopt, katalogText));
    u.keineAbweichungen();
}

}  // namespace
