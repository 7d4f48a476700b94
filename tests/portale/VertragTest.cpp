// Both portal protocols as every data source must keep them, run against the demo and the live
// classes; the live server is scripted with answers in the documented wire form.

#include "backend/BackendUmgebung.h"

#include "backend/BackendObjektPortale.h"
#include "backend/BackendPortale.h"
#include "demo/DemoBeispiele.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjektPortale.h"
#include "demo/DemoPortale.h"
#include "portale/ZugangsMail.h"

using namespace std::chrono_literals;

namespace {

// Has the same members as LiveSeite, so one test body compiles against both. Declaration order
// matters: bestand is built from uhr, and both portal objects from bestand.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoObjektPortale objektPortale{bestand};
    DemoPortale portale{bestand};
    // The demo answers from its own holdings, so scripted answers are dropped and the count of
    // sent requests is fixed at 0.
    void antwort(const QString&, const QByteArray&, int = 200) {}
    int gesendet() const { return 0; }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        // The task runs against the test clock, which has to be moved on for waits inside it to
        // end.
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

struct LiveSeite {
    BackendUmgebung u;
    BackendObjektPortale objektPortale{*u.backend};
    BackendPortale portale{*u.backend};
    // The organisation is set before the first call, so every test starts with one chosen. u is
    // declared first because both portal objects refer to its backend.
    LiveSeite() {
        u.backend->organisationSetzen(QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d")));
    }
    // Queues one expected request with its answer. Several answers for the same path are used up
    // in the order they were queued, so a test must script them in the order of its calls.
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
        // Checked after each call and before the result is taken, because ergebnis passes on the
        // task's exception. In the other order, a failing call would hide requests that differ
        // from the script.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

const QString tabelle = QStringLiteral("/rest/v1/portal_syndications");
const QString is24 = QStringLiteral("/functions/v1/immoscout24-syndicate");
const QString datei = QStringLiteral("/functions/v1/portal-sftp-push");
const QString konfig = QStringLiteral("/functions/v1/portal-config");
const QString connect = QStringLiteral("/functions/v1/immoscout24-connect");

template <class S>
class PortaleVertrag : public testing::Test {
protected:
    // gtest builds a new fixture per test, so no holdings or scripted answers carry over. The
    // tests reach it through this->s because the base class depends on the type parameter.
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(PortaleVertrag, Seiten);

TYPED_TEST(PortaleVertrag, einreihenZweimalGibtEineEingereihteZeile) {
    auto& s = this->s;
    const QUuid id = QUuid::createUuid();
    // The id is put into the row in the spelling Kennung::klein gives it. It is random, so the
    // demo holds no rows for it at the start.
    const QByteArray zeile = R"([{"id":"s9","listing_id":")" + Kennung::klein(id).toLatin1() +
                             R"(","portal_id":"immowelt","status":"queued","variant_key":"standard"}])";
    // Four calls, four answers: an empty load, two accepted inserts, and a load that returns the
    // one queued row. The demo has to reach the same result itself, so its second einreihen must
    // not add a row.
    s.antwort(tabelle, "[]");
    s.antwort(tabelle, zeile, 201);
    s.antwort(tabelle, zeile, 201);
    s.antwort(tabelle, zeile);
    EXPECT_TRUE(s.ausfuehren(s.objektPortale.syndikationenLaden(id, {})).isEmpty());
    s.ausfuehren(s.objektPortale.einreihen(id, "immowelt", "standard", {}));
    s.ausfuehren(s.objektPortale.einreihen(id, "immowelt", "standard", {}));
    const QList<PortalSyndikation> z = s.ausfuehren(s.objektPortale.syndikationenLaden(id, {}));
    // ASSERT ends the test here, since first() on an empty list is not allowed.
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z.first().status, "queued");
    EXPECT_EQ(z.first().portal_id, "immowelt");
}

TYPED_TEST(PortaleVertrag, loeschenEinerUnbekanntenZeileScheitert) {
    auto& s = this->s;
    // The server reports a delete that matched nothing as a success with an empty list. The call
    // has to turn that into an error, or the user would believe the row was removed.
    s.antwort(tabelle, "[]");
    try {
        s.ausfuehren(s.objektPortale.syndikationLoeschen("gibt-es-nicht", {}));
        ADD_FAILURE() << "kein Fehler";
    } catch (const RivurFehler& f) {
        // Compares the whole error: a server error without a code, carrying the fixed text
        // nichtEntfernt.
        EXPECT_EQ(f, RivurFehler::server(std::nullopt, ObjektPortalDaten::nichtEntfernt));
    }
}

TYPED_TEST(PortaleVertrag, uebertragungenAntworten) {
    auto& s = this->s;
    // A listing the demo holds, with photos to report.
    const QUuid id = DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 101);
    // The second and third answers share a path: the first of them belongs to dateiSenden, the
    // empty object to kontaktPruefen, where a reply without fields means that no contact data
    // differ.
    s.antwort(
        is24,
        R"({"success":true,"externalListingId":"158204999","fotos":{"hochgeladen":4,"behalten":0,"grundrisse":1}})");
    s.antwort(datei, R"({"success":true})");
    s.antwort(datei, R"({})");
    const Is24Antwort a = s.ausfuehren(s.objektPortale.is24Senden("publish", id, std::nullopt, {}));
    // geprueft hands a successful answer back unchanged.
    EXPECT_EQ(a.geprueft("publish"), a);
    EXPECT_TRUE(a.externalListingId.has_value());
    EXPECT_TRUE(ObjektPortalRegeln::fotoTexte(a.fotos).anzahl.has_value());
    EXPECT_EQ(s.ausfuehren(s.objektPortale.dateiSenden(id, "immowelt", "standard", std::nullopt, {})).success, true);
    EXPECT_TRUE(s.ausfuehren(s.objektPortale.kontaktPruefen(id, {})).isEmpty());
}

TYPED_TEST(PortaleVertrag, freigebenUndPlatzieren) {
    auto& s = this->s;
    // The answers follow the calls below: a refused release, an accepted placement and a refused
    // one.
    s.antwort("/functions/v1/listings-crud", R"({"error":"Objekt nicht gefunden.","code":"404"})", 404);
    s.antwort(is24, R"({"success":true})");
    s.antwort(is24, R"({"error":"ImmoScout24 hat die Top-Platzierung abgelehnt."})", 409);
    try {
        s.ausfuehren(s.objektPortale.freigeben(QUuid::createUuid(), {}));
        ADD_FAILURE() << "kein Fehler";
    } catch (const RivurFehler& f) {
        EXPECT_EQ(f.art(), RivurFehler::Art::server);
        // The code is the string from the body, which callers can compare without knowing the HTTP
        // status.
        EXPECT_EQ(f.code(), "404");
    }
    s.ausfuehren(s.objektPortale.platzieren(QUuid::createUuid(), "158204771", std::nullopt, {}));
    try {
        s.ausfuehren(s.objektPortale.platzieren(QUuid::createUuid(), "158204771", QStringLiteral("topplace"), {}));
        ADD_FAILURE() << "keine Ablehnung";
    } catch (const PlatzierungAbgelehnt& a) {
        // A refused placement arrives as a type of its own, not as RivurFehler. Only the start of
        // the message is fixed, so a side may add to it.
        EXPECT_TRUE(a.meldung.startsWith("ImmoScout24 hat die Top-Platzierung abgelehnt"));
        EXPECT_FALSE(a.bestaetigt.has_value());
    }
}

TYPED_TEST(PortaleVertrag, kontenLesenUndTesten) {
    auto& s = this->s;
    // One answer per call, in call order. connect is used twice, first for the status and later
    // for the sign-in address, so swapping those calls would mix up the answers.
    s.antwort("/rest/v1/portal_configurations",
              R"([{"portal_id":"immoscout24","display_name":"ImmoScout24","is_active":true,"credentials":{}},
        {"portal_id":"ebay_kleinanzeigen","display_name":"Kleinanzeigen","is_active":true,"credentials":{"host":"ftp.kleinanzeigen.de","port":22}}])");
    s.antwort("/rest/v1/org_members", R"([{"role":"owner"}])");
    s.antwort(connect, R"({"rivurApp":{"sandbox":false},"weg":"rivur","aktiv":true})");
    s.antwort(konfig, R"({"success":false,"message":"getaddrinfo ENOTFOUND sftp.example.invalid"})");
    s.antwort(connect, R"({"authorizeUrl":"https://sso.example/immoscout24-anmelden"})");
    const QList<PortalKonfiguration> k = s.ausfuehren(s.portale.konfigurationen({}));
    ASSERT_FALSE(k.isEmpty());
    EXPECT_TRUE(std::any_of(k.cbegin(), k.cend(), [](const PortalKonfiguration& c) {
        return PortalRegeln::verbunden(c.portal_id, c.credentials, {});
    }));
    EXPECT_TRUE(s.ausfuehren(s.portale.darfAendern({})));
    const std::optional<Is24Status> st = s.ausfuehren(s.portale.is24Status({}));
    // ASSERT because the status is optional and is used on the next line.
    ASSERT_TRUE(st);
    EXPECT_TRUE(Is24Karte(st).verbunden);
    // A failed connection test is a result with ok false, not an exception. Its raw message must
    // be one that ZugangsMail can classify, here an unknown host name as server.
    const PortalPruefung p = s.ausfuehren(s.portale.sftpVerbinden(
        "immowelt", "immowelt", SftpFormular("sftp.example.invalid", "22", "u", "pw", "", "1").koerper(), {}));
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(ZugangsMail::fehlerArt(p.meldung), "server");
    // Only the scheme is compared, which leaves each side free to use its own address.
    EXPECT_EQ(s.ausfuehren(s.portale.is24Anmelden("https://web.example/r?app=1", {})).scheme(), "https");
}

TYPED_TEST(PortaleVertrag, abgebrocheneAufrufeSendenNichts) {
    auto& s = this->s;
    AbbruchQuelle quelle;
    // Cancelled before the first call, so each task has to check the token before it sends or
    // changes anything.
    quelle.abbrechen();
    const QUuid id = QUuid::createUuid();
    EXPECT_THROW(s.ausfuehren(s.objektPortale.syndikationenLaden(id, quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.objektPortale.einreihen(id, "immowelt", "standard", quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.objektPortale.is24Senden("publish", id, std::nullopt, quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.portale.darfAendern(quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.portale.laufendeObjekte("immowelt", quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.portale.is24Status(quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.portale.sftpTesten("immowelt", SftpFormular().koerper(), quelle.abbruch())),
                 Abgebrochen);
    EXPECT_EQ(s.gesendet(), 0);
    // For the demo gesendet is always 0, so its holdings are compared with a freshly built seed of
    // the same time instead. if constexpr is needed because LiveSeite has no bestand and the
    // branch would not compile for it.
    if constexpr (std::is_same_v<TypeParam, DemoSeite>) {
        EXPECT_EQ(s.bestand.syndikationen.kopie(), DemoBeispiel::syndikationen(s.bestand.seedingZeit()));
    }
}

}  // namespace
