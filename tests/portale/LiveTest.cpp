// The live portal operations against the scripted server: what goes over the wire and how
// answers and refusals come back.

#include "backend/BackendUmgebung.h"

#include "backend/BackendObjektPortale.h"
#include "backend/BackendPortale.h"
#include "backend/client/ClientFehler.h"

namespace {

// QUuid reads either letter case and prints lower case, so this upper-case input and bueroText
// below are two spellings of one value. Expectations compare with the lower-case text without
// braces and fail if an id goes out in another form.
const QUuid buero = QUuid::fromString(QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}"));
const QString bueroText = QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
// The raw JSON literals in the tests repeat both ids as plain text instead of using the constants,
// so a changed id has to be changed there too. objektText serves where a query value or a header
// is compared.
const QUuid objekt = QUuid::fromString(QStringLiteral("{6F1C2A3B-0000-4000-8000-00000000ABCD}"));
const QString objektText = QStringLiteral("6f1c2a3b-0000-4000-8000-00000000abcd");

// One test's setup: the environment with its scripted server, and the two backends under test on
// top of it. The order of the members matters, because portale and konten are built from
// *u.backend and members are initialised in the order of their declaration. So u has to come
// first, and it is destroyed last.
struct Live {
    BackendUmgebung u;
    BackendObjektPortale portale{*u.backend};
    BackendPortale konten{*u.backend};
    // The office is set once all members exist and before a task runs. Live(false, false) is the
    // state without sign-in and without office; tests use it to tell calls that are settled
    // locally from calls that still reach the server.
    explicit Live(bool angemeldet = true, bool mitBuero = true) : u(angemeldet) {
        if (mitBuero) u.backend->organisationSetzen(buero);
    }

    // Queues one expected call of a server function with its reply. Replies for the same path are
    // used up in the order of queueing, so the calls in a test must follow that order. A koerper
    // of nullopt sets no expectation for the body; such tests look at the sent body afterwards or
    // leave it open.
    void funktion(const QString& name, std::optional<JSONWert> koerper, TestAntwort antwort,
                  QByteArray methode = "POST") {
        TestErwartung e;
        e.methode = methode;
        e.pfad = QStringLiteral("/functions/v1/") + name;
        e.json = std::move(koerper);
        e.antwort = std::move(antwort);
        u.server.erwarte(e);
    }
    // Queues a reply for a path alone. The method stays at the default of TestErwartung, and the
    // helper serves reads as well as a DELETE, so a test that cares about the verb or the query
    // takes it from letzte() afterwards.
    void antwort(const QString& pfad, TestAntwort antwort) {
        TestErwartung e;
        e.pfad = pfad;
        e.antwort = std::move(antwort);
        u.server.erwarte(e);
    }

    // The task's value; a failure of the task fails the test (rethrown).
    template <class T>
    T wert(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Has to come before the state is read: an unfinished task has no value to hand out, and
        // the dereference below relies on one.
        if (!lauf.fertig()) throw std::runtime_error("nicht fertig");
        if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
        // A Task<void> carries no value, so this return is dropped at compile time and the call
        // only reports failure, by throwing.
        if constexpr (!std::is_void_v<T>) return *lauf.stand->wert;
    }
    // The error the task ends with.
    template <class E, class T>
    E fehler(QCoro::Task<T> t) {
        // E stands first in the template list, so a test names just the error type, as in
        // fehler<RivurFehler>(...), and T is deduced from the task.
        auto lauf = u.laufen(std::move(t));
        EXPECT_TRUE(lauf.fertig());
        // Handlers are tried in order, so the one for E has to stand before the one for
        // std::exception. A different error becomes a runtime_error carrying its text, which shows
        // in the test output what really came.
        try {
            if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
        } catch (const E& f) {
            return f;
        } catch (const std::exception& f) {
            throw std::runtime_error(std::string("anderer Fehler: ") + f.what());
        }
        // Reached when the run holds no error. There is no E to return then, so the throw ends the
        // test.
        throw std::runtime_error("kein erwarteter Fehler");
    }
    // Needs at least one request, since last() must not be called on an empty list. It means the
    // newest request at the moment of the call, so it has to be read before the next task runs.
    const TestAnfrage& letzte() const { return u.server.anfragen().last(); }
};

// Bodies are compared as parsed values, so line breaks and indentation inside the raw literals do
// not matter.
JSONWert j(const char* text) { return JSONWert::lesen(text); }

// Three replies for three identical calls: a full row, no rows, and a row without portal_id. An
// empty list is a normal result, while the incomplete row makes the whole read fail with the kind
// unbekannt instead of being skipped.
TEST(LivePortale, syndikationenLesenMitKleinerKennung) {
    Live l;
    l.antwort("/rest/v1/portal_syndications",
              TestAntwort::json(200, R"([{"id":"s1","portal_id":"immowelt","status":"published",
        "listing_id":"6f1c2a3b-0000-4000-8000-00000000abcd","error_details":{"meldung":"x"}}])"));
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(200, "[]"));
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(200, R"([{"id":"s1"}])"));
    const QList<PortalSyndikation> zeilen = l.wert(l.portale.syndikationenLaden(objekt, {}));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.first().error_details, j(R"({"meldung":"x"})"));
    const TestAnfrage& a = l.letzte();
    EXPECT_EQ(a.methode, "GET");
    // The "eq." prefix is PostgREST's equality operator and belongs to the value. The column list
    // below is compared as one string, so a new column or another order in the client has to be
    // repeated here.
    EXPECT_EQ(a.queryWert("listing_id"), "eq." + objektText);
    EXPECT_EQ(a.queryWert("select"),
              "id,listing_id,portal_id,status,variant_key,external_listing_id,last_synced_at,error_details,updated_at");
    EXPECT_TRUE(l.wert(l.portale.syndikationenLaden(objekt, {})).isEmpty());
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.syndikationenLaden(objekt, {})).art(), RivurFehler::Art::unbekannt);
    l.u.keineAbweichungen();
}

// Queueing a listing again must not create a second row. PostgREST looks for an existing row by
// the on_conflict columns and, with merge-duplicates, updates it with the columns of the body.
// Without on_conflict it would go by the primary key, which this body does not contain.
TEST(LivePortale, einreihenIstEinUpsertMitMerge) {
    Live l;
    TestErwartung e;
    e.methode = "POST";
    e.pfad = "/rest/v1/portal_syndications";
    e.json = j(
        R"({"listing_id":"6f1c2a3b-0000-4000-8000-00000000abcd","portal_id":"immowelt","status":"queued","variant_key":"standard"})");
    // The reply row has just an id. einreihen still succeeds, so it does not depend on a complete
    // row coming back.
    e.antwort = TestAntwort::json(201, R"([{"id":"s1"}])");
    l.u.server.erwarte(e);
    l.wert(l.portale.einreihen(objekt, "immowelt", "standard", {}));
    EXPECT_EQ(l.letzte().queryWert("on_conflict"), "listing_id,portal_id,variant_key");
    EXPECT_TRUE(l.letzte().kopfWert("Prefer").contains("resolution=merge-duplicates"));
    l.u.keineAbweichungen();
}

// A DELETE that matches nothing is still a 200 for the server. Asking for select=id makes it
// return the deleted rows, and that is the only way to tell the cases apart: [{"id":"s1"}] is
// success, [] becomes the error nichtEntfernt. A 403 with code 42501 is reported as keinZugriff
// instead.
TEST(LivePortale, loeschenOhneGeloeschteZeileIstEinFehler) {
    Live l;
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(200, R"([{"id":"s1"}])"));
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(200, "[]"));
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(403, R"({"code":"42501","message":"verboten"})"));
    l.wert(l.portale.syndikationLoeschen("s1", {}));
    EXPECT_EQ(l.letzte().methode, "DELETE");
    EXPECT_EQ(l.letzte().queryWert("id"), "eq.s1");
    EXPECT_EQ(l.letzte().queryWert("select"), "id");
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.syndikationLoeschen("s1", {})),
              RivurFehler::server(std::nullopt, ObjektPortalDaten::nichtEntfernt));
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.syndikationLoeschen("s1", {})).art(), RivurFehler::Art::keinZugriff);
    l.u.keineAbweichungen();
}

TEST(LivePortale, is24UndDateiportal) {
    Live l;
    // Fields of the wrong type cost only themselves, not the whole answer: "ja" is no bool, so
    // success is empty; "vier" is no number, so the whole fotos part is empty; the number 12345 is
    // taken as the text "12345". is24Senden hands the answer over even with is24_status 400, as
    // the verdict is left to geprueft.
    l.funktion(
        "immoscout24-syndicate",
        j(R"({"action":"publish","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","useSandbox":false})"),
        TestAntwort::json(
            200, R"({"success":"ja","externalListingId":12345,"fotos":{"hochgeladen":"vier"},"is24_status":400})"));
    // externalListingId is in the body when the caller gives one and absent in the publish call
    // above. A reply that is no object, here [1], ends as unbekannt.
    l.funktion(
        "immoscout24-syndicate",
        j(R"({"action":"update","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","useSandbox":false,"externalListingId":"77"})"),
        TestAntwort::json(200, "[1]"));
    l.funktion(
        "portal-sftp-push",
        j(R"({"listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","portalId":"immowelt","variantKey":"standard","aktion":"loeschen"})"),
        TestAntwort::json(200, R"({"success":true,"fehlendeBilder":["a.jpg"],"hinweis":null})"));
    // Unlike the lenient fields above, fehlendeBilder given as a text instead of a list makes the
    // answer unreadable, although success is true.
    l.funktion("portal-sftp-push", std::nullopt,
               TestAntwort::json(200, R"({"success":true,"fehlendeBilder":"a.jpg"})"));
    // The contact check goes to the same function as the upload and differs by its aktion. An
    // object without portale gives an empty result; an entry without felder, as in the last of the
    // three replies, fails as unbekannt.
    l.funktion("portal-sftp-push",
               j(R"({"aktion":"kontakt-stand","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd"})"),
               TestAntwort::json(200, "{}"));
    l.funktion("portal-sftp-push", std::nullopt,
               TestAntwort::json(200, R"({"portale":{"immowelt":{"geaendert":true,"felder":["email"]}}})"));
    l.funktion("portal-sftp-push", std::nullopt,
               TestAntwort::json(200, R"({"portale":{"immowelt":{"geaendert":true}}})"));
    // The reply has no code of its own, so the HTTP status takes its place as text: the error
    // expected at the end is "500" with the message from the error field.
    l.funktion("immoscout24-syndicate", std::nullopt, TestAntwort::json(500, R"({"error":"kaputt"})"));

    const Is24Antwort a = l.wert(l.portale.is24Senden("publish", objekt, std::nullopt, {}));
    EXPECT_EQ(a.success, std::nullopt);
    EXPECT_EQ(a.externalListingId, "12345");
    EXPECT_EQ(a.fotos, std::nullopt);
    EXPECT_EQ(a.is24_status, 400);
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.is24Senden("update", objekt, QStringLiteral("77"), {})).art(),
              RivurFehler::Art::unbekannt);
    const DateiAntwort d =
        l.wert(l.portale.dateiSenden(objekt, "immowelt", "standard", QStringLiteral("loeschen"), {}));
    EXPECT_EQ(d.fehlendeBilder, QStringList{"a.jpg"});
    EXPECT_EQ(d.hinweis, std::nullopt);
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.dateiSenden(objekt, "immowelt", "standard", std::nullopt, {})).art(),
              RivurFehler::Art::unbekannt);
    // Looks at the request of the failed call just above, which was made without an aktion. The
    // key has to be absent, not null.
    EXPECT_FALSE(l.u.server.anfragen().last().json().alsObjekt().enthaelt(QStringLiteral("aktion")));
    EXPECT_TRUE(l.wert(l.portale.kontaktPruefen(objekt, {})).isEmpty());
    EXPECT_EQ(l.wert(l.portale.kontaktPruefen(objekt, {})).value("immowelt"), (PortalKontaktPruefung{true, {"email"}}));
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.kontaktPruefen(objekt, {})).art(), RivurFehler::Art::unbekannt);
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.is24Senden("publish", objekt, std::nullopt, {})),
              RivurFehler::server("500", "kaputt"));
    for (const TestAnfrage& r : l.u.server.anfragen()) EXPECT_EQ(r.methode, "POST");
    l.u.keineAbweichungen();
}

// The release is a PATCH with the new status alone in the body; the listing is named by the
// x-listing-id header. The six replies are used up by the six calls in the same order.
TEST(LivePortale, freigebenUndPflichtangaben) {
    Live l;
    l.funktion(
        "listings-crud", j(R"({"verification_status":"VERIFIED"})"),
        TestAntwort::json(200, R"({"id":"6f1c2a3b-0000-4000-8000-00000000abcd","verification_status":"VERIFIED"})"),
        "PATCH");
    // Only a 422 with the code SUBMISSION_BLOCKED becomes PflichtangabenFehlen. If its missing
    // list is absent, the type stays the same and the list is empty. Another code stays a server
    // error with code and text, and a 422 that is not JSON is a server error too. A 200 of the
    // wrong shape counts as unbekannt.
    l.funktion("listings-crud", std::nullopt,
               TestAntwort::json(422, R"({"code":"SUBMISSION_BLOCKED","missing":["Preis","Fläche"]})"), "PATCH");
    l.funktion("listings-crud", std::nullopt, TestAntwort::json(422, R"({"code":"SUBMISSION_BLOCKED"})"), "PATCH");
    l.funktion("listings-crud", std::nullopt, TestAntwort::json(422, R"({"code":"ANDERS","error":"Nein"})"), "PATCH");
    l.funktion("listings-crud", std::nullopt, TestAntwort::json(422, "kein json"), "PATCH");
    l.funktion("listings-crud", std::nullopt, TestAntwort::json(200, "[]"), "PATCH");

    const Objekt o = l.wert(l.portale.freigeben(objekt, {}));
    EXPECT_EQ(o.id(), objekt);
    EXPECT_EQ(o.verifizierung, "VERIFIED");
    EXPECT_EQ(l.letzte().kopfWert("x-listing-id"), objektText.toLatin1());
    EXPECT_EQ(l.fehler<PflichtangabenFehlen>(l.portale.freigeben(objekt, {})).fehlend,
              (QStringList{"Preis", "Fläche"}));
    EXPECT_EQ(l.fehler<PflichtangabenFehlen>(l.portale.freigeben(objekt, {})).fehlend, QStringList());
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.freigeben(objekt, {})), RivurFehler::server("ANDERS", "Nein"));
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.freigeben(objekt, {})).art(), RivurFehler::Art::server);
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.freigeben(objekt, {})).art(), RivurFehler::Art::unbekannt);
    l.u.keineAbweichungen();
}

// A refused placement can say what the portal still holds, and bestaetigt keeps three cases apart:
// the reply has no placement, so the outer optional is empty; it has null, so the outer is set and
// the inner empty; or it has a text, which is in the inner one.
TEST(LivePortale, platzierenUndAblehnungen) {
    Live l;
    const char* koerper =
        R"({"action":"placement","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","externalListingId":"77","placement":null})";
    // A placement of nullopt is sent as an explicit null, not left out as externalListingId is in
    // is24Senden.
    l.funktion("immoscout24-syndicate", j(koerper), TestAntwort::json(200, R"({"success":true})"));
    l.funktion("immoscout24-syndicate", std::nullopt, TestAntwort::json(200, R"("ok")"));
    l.funktion("immoscout24-syndicate", std::nullopt,
               TestAntwort::json(409, R"({"error":"Kein Kontingent","placement":null})"));
    // With an empty body there is no text to show, so the message is built from the status:
    // "ImmoScout24 hat abgelehnt (409)."
    l.funktion("immoscout24-syndicate", std::nullopt, TestAntwort::json(409, ""));
    l.funktion("immoscout24-syndicate", std::nullopt,
               TestAntwort::json(409, R"({"error":"x","placement":"premiumplacement"})"));
    // A 401 is about access, not about the placement, so it arrives as RivurFehler and not as
    // PlatzierungAbgelehnt.
    l.funktion("immoscout24-syndicate", std::nullopt, TestAntwort::json(401, R"({"error":"abgelaufen"})"));

    l.wert(l.portale.platzieren(objekt, "77", std::nullopt, {}));
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.platzieren(objekt, "77", QStringLiteral("topplace"), {})).art(),
              RivurFehler::Art::unbekannt);
    EXPECT_EQ(l.u.server.anfragen().last().json().wert(QStringLiteral("placement")), JSONWert(u"topplace"));
    const PlatzierungAbgelehnt keine =
        l.fehler<PlatzierungAbgelehnt>(l.portale.platzieren(objekt, "77", std::nullopt, {}));
    // make_optional around an empty optional gives the case "sent, but null". A plain std::nullopt
    // would empty the outer level, which the comparison further down shows to be a different
    // value.
    EXPECT_EQ(keine, PlatzierungAbgelehnt("Kein Kontingent", std::make_optional(std::optional<QString>())));
    EXPECT_TRUE(keine.bestaetigt.has_value());
    const PlatzierungAbgelehnt leer =
        l.fehler<PlatzierungAbgelehnt>(l.portale.platzieren(objekt, "77", std::nullopt, {}));
    EXPECT_EQ(leer.meldung, "ImmoScout24 hat abgelehnt (409).");
    EXPECT_FALSE(leer.bestaetigt.has_value());
    EXPECT_NE(keine, PlatzierungAbgelehnt("Kein Kontingent", std::nullopt));
    EXPECT_EQ(l.fehler<PlatzierungAbgelehnt>(l.portale.platzieren(objekt, "77", std::nullopt, {})).bestaetigt,
              std::optional<std::optional<QString>>(QStringLiteral("premiumplacement")));
    EXPECT_EQ(l.fehler<RivurFehler>(l.portale.platzieren(objekt, "77", std::nullopt, {})).art(),
              RivurFehler::Art::keinZugriff);
    l.u.keineAbweichungen();
}

// Checks which answers geprueft lets pass and which text it throws otherwise. In the table, a
// fehler of nullopt means that the answer comes back unchanged.
TEST(Is24Antwort, pruefung) {
    struct Fall {
        const char* aktion;
        const char* antwort;
        std::optional<QString> fehler;
    };
    const QString lang(320, u'x');
    // Has to be a named variable: the table stores only the pointer from constData(), which would
    // dangle with a temporary.
    const QByteArray langeAntwort = R"({"success":false,"error_details":")" + lang.toLatin1() + R"("})";
    // A non-empty error text raises for either action, even beside success true; a single blank
    // counts as text, "" does not. Without it, success false is accepted for "status" but refused
    // for "publish", while a missing success passes. The text then comes from meldung, or from the
    // details, where the number 7 is left out and "b" precedes "meldung" in the joined text.
    // Detail text is cut to 300 characters, not counting the words before it: 320 go in, 300 come
    // out.
    const Fall faelle[] = {
        {"status", R"({"success":false})", std::nullopt},
        {"status", R"({"success":false,"error":"Kaputt"})", QStringLiteral("Kaputt")},
        {"publish", R"({"success":true,"error":" "})", QStringLiteral(" ")},
        {"publish", R"({"error":""})", std::nullopt},
        {"publish", R"({})", std::nullopt},
        {"publish", R"({"success":false,"is24_status":400,"error_details":{"text":"Titel fehlt","code":7}})",
         QStringLiteral("ImmoScout24 hat abgelehnt (HTTP 400): Titel fehlt")},
        {"publish", R"({"success":false})", QStringLiteral("ImmoScout24 hat den Vorgang abgelehnt.")},
        {"publish", R"({"success":false,"is24_status":503})",
         QStringLiteral("ImmoScout24 hat den Vorgang abgelehnt (HTTP 503).")},
        {"publish", R"({"success":false,"meldung":"Kontingent"})", QStringLiteral("Kontingent")},
        {"publish", R"({"success":false,"error_details":{"meldung":" Aus Details "}})",
         QStringLiteral(" Aus Details ")},
        {"publish", R"({"success":false,"meldung":"  ","error_details":{"meldung":"Nicht nehmen","b":"Das"}})",
         QStringLiteral("ImmoScout24 hat abgelehnt: Das · Nicht nehmen")},
        {"publish", R"({"success":false,"is24_response":["Antwort"]})",
         QStringLiteral("ImmoScout24 hat abgelehnt: Antwort")},
        {"publish", langeAntwort.constData(), QStringLiteral("ImmoScout24 hat abgelehnt: ") + QString(300, u'x')},
    };
    for (const Fall& f : faelle) {
        const Is24Antwort a = Is24Antwort::lesen(j(f.antwort));
        // Stays empty if nothing is thrown, so the one comparison after the handler covers
        // accepted and refused answers alike.
        std::optional<QString> fehler;
        try {
            EXPECT_EQ(a.geprueft(QString::fromLatin1(f.aktion)), a);
        } catch (const RivurFehler& e) {
            EXPECT_EQ(e.art(), RivurFehler::Art::server);
            EXPECT_EQ(e.code(), std::nullopt);
            fehler = e.nachricht();
        }
        EXPECT_EQ(fehler, f.fehler) << f.antwort;
    }
    // A reply that is no object fails while it is read, before geprueft can judge it.
    EXPECT_THROW(Is24Antwort::lesen(j(R"("text")")), Dekodierfehler);
}

// ---- portal accounts ----

TEST(LiveKonten, portalFunktionFehlerfeldUndLeereAntworten) {
    Live l;
    // The form holds the port as text, but the body carries the number 2222. An empty error text
    // in the reply does not count as an error, so ok and message are used.
    l.funktion("portal-config",
               j(R"({"action":"test","organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","portalId":"immowelt",
        "credentials":{"host":"h.example.com","port":2222,"username":"u","password":"geheim","remoteDir":"","anbieterId":"1"}})"),
               TestAntwort::json(200, R"({"error":"","ok":true,"message":"Verbindung steht"})"));
    // A filled error field wins over ok true and becomes a server error without code, in spite of
    // status 200.
    l.funktion("portal-config", std::nullopt, TestAntwort::json(200, R"({"error":"Zugang falsch","ok":true})"));
    // Saving has no result to read, so {} and even [] are enough. An entirely empty body, two
    // replies further on, is not JSON and ends as unbekannt.
    l.funktion("portal-config", std::nullopt, TestAntwort::json(200, "{}"));
    l.funktion("portal-config", std::nullopt, TestAntwort::json(200, "[]"));
    l.funktion("portal-config", std::nullopt, TestAntwort::json(200, ""));
    l.funktion("portal-config", std::nullopt, TestAntwort::json(400, R"({"error":"Fehlt","code":"X"})"));
    const SftpFormular::Koerper k = SftpFormular("h.example.com", "2222", "u", "geheim", "", "1").koerper();
    EXPECT_EQ(l.wert(l.konten.sftpTesten("immowelt", k, {})), (PortalPruefung{true, "Verbindung steht"}));
    EXPECT_EQ(l.fehler<RivurFehler>(l.konten.sftpTesten("immowelt", k, {})),
              RivurFehler::server(std::nullopt, "Zugang falsch"));
    l.wert(l.konten.sftpSpeichern("immowelt", "immowelt", k, {}));
    l.wert(l.konten.sftpSpeichern("immowelt", "immowelt", k, {}));
    EXPECT_EQ(l.fehler<RivurFehler>(l.konten.sftpSpeichern("immowelt", "immowelt", k, {})).art(),
              RivurFehler::Art::unbekannt);
    EXPECT_EQ(l.fehler<RivurFehler>(l.konten.aktivSetzen("immowelt", "immowelt", false, {})),
              RivurFehler::server("X", "Fehlt"));
    EXPECT_EQ(l.letzte().json(),
              j(R"({"action":"aktiv","organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","portalId":"immowelt",
        "displayName":"immowelt","isActive":false})"));
    l.u.keineAbweichungen();
}

// The answer is no only if the member rows could be read and none has a fitting role; an empty
// list is such a case, and "Owner" in capitals does not match. With null, an error status or a
// role of the wrong type the result is true, so a failed lookup does not lock the user's controls.
TEST(LiveKonten, darfAendern) {
    struct Fall {
        const char* name;
        std::optional<TestAntwort> antwort;
        bool darf;
    };
    const Fall faelle[] = {
        {"andereRollen", TestAntwort::json(200, R"([{"role":"member"},{"role":"Owner"},{"role":null}])"), false},
        {"leer", TestAntwort::json(200, "[]"), false},
        {"admin", TestAntwort::json(200, R"([{"role":"member"},{"role":"admin"}])"), true},
        {"null", TestAntwort::json(200, "null"), true},
        {"fehler", TestAntwort::json(500, R"({"message":"x"})"), true},
        {"unlesbar", TestAntwort::json(200, R"([{"role":5}])"), true},
    };
    for (const Fall& f : faelle) {
        // A fresh setup for each case keeps queued replies and recorded requests apart. The
        // dereference relies on each entry in the table having a reply.
        Live l;
        l.antwort("/rest/v1/org_members", *f.antwort);
        EXPECT_EQ(l.wert(l.konten.darfAendern({})), f.darf) << f.name;
        EXPECT_EQ(l.letzte().queryWert("user_id"), "eq." + testNutzerId) << f.name;
        EXPECT_EQ(l.letzte().queryWert("status"), "eq.active");
        l.u.keineAbweichungen();
    }
    // Without a signed-in user there is nobody to look up: the result is true and no request is
    // made.
    Live niemand(false, false);
    EXPECT_TRUE(niemand.wert(niemand.konten.darfAendern({})));
    EXPECT_TRUE(niemand.u.server.anfragen().isEmpty());
}

// Counts listings, not rows. In the first reply "a" is published twice and counts once, and "b"
// has failed but still has an external id, so it counts as online: 2. If the query fails or a row
// lacks its listing_id, the result is 1, so that a failure is not taken for "nothing is running";
// only a readable empty list gives 0.
TEST(LiveKonten, laufendeObjekteUndIs24Status) {
    Live l;
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(200, R"([
        {"listing_id":"a","status":"published","listings":{"organization_id":"o"}},{"listing_id":"a","status":"published"},
        {"listing_id":"b","status":"error","external_listing_id":"77"}])"));
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(200, "[]"));
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(500, "{}"));
    l.antwort("/rest/v1/portal_syndications", TestAntwort::json(200, R"([{"status":"published"}])"));
    l.funktion("immoscout24-connect",
               j(R"({"action":"status","organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"})"),
               TestAntwort::json(200, R"({"rivurApp":{"sandbox":false},"weg":"rivur"})"));
    l.funktion("immoscout24-connect", std::nullopt, TestAntwort::json(503, R"({"error":"weg"})"));
    l.funktion("immoscout24-connect", std::nullopt, TestAntwort::json(200, R"({"error":"Nicht eingerichtet"})"));
    EXPECT_EQ(l.wert(l.konten.laufendeObjekte("immoscout24", {})), 2);
    // The filter on the joined table works on the rows themselves only because of listings!inner
    // in the select. With a plain embed PostgREST would keep the rows and just leave their
    // listings part empty.
    EXPECT_EQ(l.letzte().queryWert("listings.organization_id"), "eq." + bueroText);
    EXPECT_EQ(l.letzte().queryWert("portal_id"), "eq.immoscout24");
    EXPECT_EQ(l.letzte().queryWert("select"),
              "listing_id,portal_id,status,external_listing_id,last_synced_at,listings!inner(organization_id)");
    EXPECT_EQ(l.wert(l.konten.laufendeObjekte("immowelt", {})), 0);
    EXPECT_EQ(l.wert(l.konten.laufendeObjekte("immowelt", {})), 1);
    EXPECT_EQ(l.wert(l.konten.laufendeObjekte("immowelt", {})), 1);
    EXPECT_EQ(l.wert(l.konten.is24Status({}))->weg, "rivur");
    // A 503 and a 200 with an error text both mean that the status is not known, and neither is
    // thrown.
    EXPECT_EQ(l.wert(l.konten.is24Status({})), std::nullopt);
    EXPECT_EQ(l.wert(l.konten.is24Status({})), std::nullopt);
    l.u.keineAbweichungen();

    // Without an office there is nothing to ask for. is24Status throws here, unlike with a failing
    // server, while laufendeObjekte keeps to its cautious 1. The last check shows that nothing was
    // sent.
    Live ohneBuero(false, false);
    EXPECT_EQ(ohneBuero.fehler<RivurFehler>(ohneBuero.konten.is24Status({})).art(), RivurFehler::Art::keinZugriff);
    EXPECT_EQ(ohneBuero.wert(ohneBuero.konten.laufendeObjekte("immowelt", {})), 1);
    EXPECT_EQ(ohneBuero.fehler<RivurFehler>(ohneBuero.konten.konfigurationen({})).art(), RivurFehler::Art::keinZugriff);
    EXPECT_TRUE(ohneBuero.u.server.anfragen().isEmpty());
}

// The first row lacks display_name and settings and is still accepted. A 403 with code 42501 is
// turned into keinZugriff, whereas other codes such as PGRST100 are passed on with their message.
TEST(LiveKonten, konfigurationenUndRechte) {
    Live l;
    l.antwort("/rest/v1/portal_configurations",
              TestAntwort::json(200, R"([{"portal_id":"immowelt","is_active":true,"credentials":{"host":"h"}}])"));
    l.antwort("/rest/v1/portal_configurations", TestAntwort::json(403, R"({"code":"42501","message":"nein"})"));
    l.antwort("/rest/v1/portal_configurations", TestAntwort::json(400, R"({"code":"PGRST100","message":"falsch"})"));
    EXPECT_EQ(l.wert(l.konten.konfigurationen({})).size(), 1);
    EXPECT_EQ(l.letzte().queryWert("organization_id"), "eq." + bueroText);
    EXPECT_EQ(l.letzte().queryWert("select"), "portal_id,display_name,is_active,credentials,settings");
    EXPECT_EQ(l.fehler<RivurFehler>(l.konten.konfigurationen({})).art(), RivurFehler::Art::keinZugriff);
    EXPECT_EQ(l.fehler<RivurFehler>(l.konten.konfigurationen({})), RivurFehler::server("PGRST100", "falsch"));
    l.u.keineAbweichungen();
}

TEST(LiveKonten, is24AnmeldungUndAbschluss) {
    Live l;
    l.funktion("immoscout24-connect", j(R"({"action":"start","weg":"rivur","returnUrl":"https://web.example/r?app=1",
        "organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"})"),
               TestAntwort::json(200, R"({"authorizeUrl":"https://is24.example/auth?t=1"})"));
    l.funktion(
        "immoscout24-connect",
        j(R"({"action":"start","returnUrl":"r","sandbox":true,"organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"})"),
        TestAntwort::json(200, R"({"authorizeUrl":"http://is24.example/auth"})"));
    l.funktion("immoscout24-connect", std::nullopt,
               TestAntwort::json(200, R"({"authorizeUrl":"HTTPS://is24.example/auth"})"));
    l.funktion("immoscout24-connect", std::nullopt, TestAntwort::json(200, "{}"));
    l.funktion(
        "immoscout24-connect",
        j(R"({"action":"pruefeSchluessel","returnUrl":"r","sandbox":false,"organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"})"),
        TestAntwort::json(200, R"({"success":true})"));
    EXPECT_EQ(l.wert(l.konten.is24Anmelden("https://web.example/r?app=1", {})), QUrl("https://is24.example/auth?t=1"));
    const RivurFehler keine = RivurFehler::server(std::nullopt, BackendPortale::keineAdresse);
    EXPECT_EQ(l.fehler<RivurFehler>(l.konten.is24EigenAnmelden("r", true, {})), keine);
    EXPECT_EQ(l.fehler<RivurFehler>(l.konten.is24Anmelden("r", {})), keine);
    EXPECT_EQ(l.fehler<RivurFehler>(l.konten.is24Anmelden("r", {})), keine);
    EXPECT_TRUE(l.wert(l.konten.is24SchluesselPruefen("r", false, {})).ok);
    l.u.keineAbweichungen();

    // Finishing the sign-in works without user and office, and the body accordingly has no
    // organizationId. An error text in the reply is handed back in the result here and not thrown.
    Live ohneBuero(false, false);
    ohneBuero.funktion("immoscout24-connect", j(R"({"action":"callback","oauthToken":"tok","verifier":"ver"})"),
                       TestAntwort::json(200, R"({"error":"abgelehnt"})"));
    EXPECT_EQ(ohneBuero.wert(ohneBuero.konten.is24Abschliessen("tok", "ver", {})).error, "abgelehnt");
    ohneBuero.u.keineAbweichungen();
}

// Key fields left empty in the form are missing from the body, while sandbox is sent even when
// false. Saving and testing start from the same form body; saving adds displayName and isActive.
TEST(LiveKonten, schluesselKoerper) {
    Live l;
    Is24Formular f;
    f.consumerKey = "key";
    f.accessToken = "tok";
    l.funktion("portal-config",
               j(R"({"action":"save","portalId":"immoscout24","organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
        "displayName":"ImmoScout24","isActive":true,"is24":{"consumerKey":"key","accessToken":"tok","sandbox":false}})"),
               TestAntwort::json(200, "{}"));
    // PortalPruefung takes its ok from success here and from ok in the replies below, so both
    // spellings have to remain readable.
    l.funktion("portal-config",
               j(R"({"action":"test","portalId":"immoscout24","organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
        "is24":{"consumerKey":"key","accessToken":"tok","sandbox":false}})"),
               TestAntwort::json(200, R"({"success":false,"message":"Falscher Schlüssel"})"));
    // The form is filled without port and password: the port falls back to 22 and the password is
    // left out, but the empty remoteDir is still sent.
    l.funktion("portal-config",
               j(R"({"action":"verbinden","isActive":true,"organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
        "portalId":"immowelt","displayName":"immowelt","credentials":{"host":"h.example.com","port":22,"username":"u","remoteDir":"","anbieterId":"1"}})"),
               TestAntwort::json(200, R"({"ok":true})"));
    l.funktion("immoscout24-connect",
               j(R"({"action":"pruefen","organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"})"),
               TestAntwort::json(200, R"({"ok":true})"));
    l.funktion("immoscout24-connect",
               j(R"({"action":"trennen","organizationId":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"})"),
               TestAntwort::json(200, "{}"));
    l.wert(l.konten.is24SchluesselSpeichern(f.koerper(), {}));
    EXPECT_EQ(l.wert(l.konten.is24SchluesselTesten(f.koerper(), {})), (PortalPruefung{false, "Falscher Schlüssel"}));
    EXPECT_TRUE(l.wert(l.konten.sftpVerbinden("immowelt", "immowelt",
                                              SftpFormular("h.example.com", "", "u", "", "", "1").koerper(), {}))
                    .ok);
    EXPECT_TRUE(l.wert(l.konten.is24Pruefen({})).ok);
    l.wert(l.konten.is24Trennen({}));
    l.u.keineAbweichungen();
}

}  // namespace
