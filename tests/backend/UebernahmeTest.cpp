/*
 * Plays the two takeover paths, the OpenImmo import and the IS24 import, against a scripted server
 * and checks both what is sent and what is made of the answer. A test first queues expected
 * requests with their canned answers, then runs the backend call through the environment, which
 * hands back the finished run with either a value or a stored exception. Two helpers unwrap that
 * run, one for calls that must succeed and one for calls that must fail. Expectations have to be
 * queued before the call runs, and identical requests are answered in the order they were queued.
 * The closing check for deviations is what turns a wrong path, header or body into a test failure.
 */
#include "BackendUmgebung.h"

#include "backend/BackendIs24.h"
#include "backend/BackendOpenImmo.h"

namespace {

// Written in capitals here and in small letters in bueroText. A QUuid keeps no letter case, so the
// bodies below pin the small-letter spelling that is sent.
const QUuid buero = QUuid::fromString(QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}"));
const QString bueroText = QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");

// Describes a POST to a server function: "openimmo-import" becomes the path
// "/functions/v1/openimmo-import". The body given here is the one the request is compared with.
TestErwartung funktion(const QString& name, JSONWert koerper, TestAntwort antwort) {
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/functions/v1/") + name;
    e.json = std::move(koerper);
    e.antwort = std::move(antwort);
    return e;
}

// Runs a call that must fail and returns its RivurFehler. The stored exception is rethrown because
// that is the way to get its real type back. A success or an exception of another type ends in
// ADD_FAILURE, so a test that expects Art::unbekannt cannot pass by way of the substitute returned
// at the end.
template <class T>
RivurFehler fehlerVon(BackendUmgebung& u, QCoro::Task<T> t) {
    auto lauf = u.laufen(std::move(t));
    EXPECT_TRUE(lauf.fertig());
    if (lauf.stand->fehler) {
        try {
            std::rethrow_exception(lauf.stand->fehler);
        } catch (const RivurFehler& f) {
            return f;
        } catch (...) {}
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

// Counterpart for calls that must succeed. A stored exception is reported with its text, and T{}
// is returned so that the test can go on, which is why T needs a default constructor.
template <class T>
T wertVon(BackendUmgebung& u, QCoro::Task<T> t) {
    auto lauf = u.laufen(std::move(t));
    EXPECT_TRUE(lauf.fertig());
    if (lauf.stand->fehler) {
        try {
            std::rethrow_exception(lauf.stand->fehler);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        return T{};
    }
    return *lauf.stand->wert;
}

TEST(BackendOpenImmo, vorschauSendetXmlUndBuero) {
    BackendUmgebung u;
    u.backend->organisationSetzen(buero);
    BackendOpenImmo d(*u.backend);
    // Quotes, an umlaut, an ampersand and angle brackets have to arrive unchanged inside the JSON
    // string.
    const QString xml = QStringLiteral("<openimmo>\"Müller\" & <immobilie/></openimmo>");
    JSONSchreiber koerper;
    koerper.setzen(u"xml", xml).setzen(u"vorschau_fuer", bueroText).setzen(u"vorschau", true);
    u.server.erwarte(funktion("openimmo-import", koerper.wert(),
                              TestAntwort::json(200, R"({"objekte":1,"anhaenge":[{"pfad":"a.jpg","ziel":"bild"}]})")));
    // The second answer to the same body leaves out "anhaenge". A preview without the attachment
    // list is refused as a whole and not read as a preview with no attachments.
    u.server.erwarte(funktion("openimmo-import", koerper.wert(), TestAntwort::json(200, R"({"objekte":1})")));

    const BestandVorschau v = wertVon(u, d.vorschau(xml, {}));
    EXPECT_EQ(v.objekte, 1);
    EXPECT_EQ(v.anhaenge, (QList<BestandVorschau::Anhang>{{"a.jpg", "bild"}}));
    EXPECT_EQ(fehlerVon(u, d.vorschau(xml, {})).art(), RivurFehler::Art::unbekannt);  // no "anhaenge"
    u.keineAbweichungen();
}

// Before the takeover is sent, the country is read from the broker profile. Each case pairs one
// answer to that read with the country that must then stand in the import body.
TEST(BackendOpenImmo, uebernahmeSendetLandprofilUndDateien) {
    struct Fall {
        const char* name;
        TestAntwort profil;
        JSONWert land;
    };
    // An empty text is a value and is passed on. No row, null, a number in place of a text and
    // even a failed read fall back to "DE", so the profile read cannot stop the takeover.
    const QList<Fall> faelle{
        {"Wert", TestAntwort::json(200, R"([{"country_profile":"AT"}])"), JSONWert(u"AT")},
        {"LeererWert", TestAntwort::json(200, R"([{"country_profile":""}])"), JSONWert(u"")},
        {"KeineZeile", TestAntwort::json(200, "[]"), JSONWert(u"DE")},
        {"Null", TestAntwort::json(200, R"([{"country_profile":null}])"), JSONWert(u"DE")},
        {"FalscherTyp", TestAntwort::json(200, R"([{"country_profile":7}])"), JSONWert(u"DE")},
        {"Fehler", TestAntwort::json(500, R"({"code":"XX000","message":"kaputt"})"), JSONWert(u"DE")},
    };
    // The first key holds a slash and a blank, which must survive as a JSON key. The second file
    // is given by its storage path alone, without type and size.
    const HochgeladeneDateien dateien{
        {"Bilder/a b.jpg", HochgeladeneDatei("property-images/1.jpg", "image/jpeg", 12)},
        {"plan.pdf", HochgeladeneDatei("property-documents/2.pdf")},
    };
    const QByteArray ergebnis =
        R"({"jobId":"j","status":"completed","totalParsed":1,"accepted":1,"rejected":0,"results":[{"decision":"ACCEPTED","warnings":[],"errors":[]}]})";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh environment for each case, so that no request or expectation of the case before
        // is left over.
        BackendUmgebung u;
        u.backend->organisationSetzen(buero);
        BackendOpenImmo d(*u.backend);
        TestErwartung profil;
        profil.methode = "GET";
        profil.pfad = QStringLiteral("/rest/v1/broker_profiles");
        // The user id is expected in capitals in this filter, while the office id in the import
        // body is in small letters.
        profil.query = QList<std::pair<QString, QString>>{
            {"select", "country_profile"}, {"user_id", "eq." + testNutzerId.toUpper()}, {"limit", "1"}};
        profil.antwort = f.profil;
        u.server.erwarte(profil);
        JSONSchreiber anhaenge;
        // The files go out as an object from the path in the OpenImmo data to the uploaded file.
        // Its entries are built with json() of the same values, so the test pins the keys and the
        // nesting, not the form of an entry.
        anhaenge.setzen(u"Bilder/a b.jpg", dateien.value("Bilder/a b.jpg").json())
            .setzen(u"plan.pdf", dateien.value("plan.pdf").json());
        JSONSchreiber koerper;
        koerper.setzen(u"xml", QStringLiteral("<openimmo/>"))
            .setzen(u"organization_id", bueroText)
            .setzen(u"country_profile", f.land);
        koerper.setzen(u"dateien", anhaenge);
        u.server.erwarte(funktion("openimmo-import", koerper.wert(), TestAntwort::json(200, ergebnis)));

        const BestandErgebnis e = wertVon(u, d.uebernehmen(QStringLiteral("<openimmo/>"), dateien, {}));
        EXPECT_EQ(e.jobId, "j");
        EXPECT_EQ(e.results.size(), 1);
        u.keineAbweichungen();
        // Shows that both scripted requests were really made, the profile read and the import.
        EXPECT_EQ(u.server.offeneErwartungen(), 0);
    }
}

TEST(BackendOpenImmo, hochladenOhneUeberschreibenUndVorhandenIstErfolg) {
    BackendUmgebung u;
    BackendOpenImmo d(*u.backend);
    const QString pfad = QStringLiteral("property-images/6f1c2a3b-0000-4000-8000-00000000abcd.jpg");
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/storage/v1/object/expose-uploads/") + pfad;
    // With "x-upsert" set to false the storage keeps an object that is already there and answers
    // 409 instead of replacing it.
    e.kopf = {{"content-type", "image/jpeg"}, {"x-upsert", "false"}};
    // The blank before "bild" belongs to the escape: without it the compiler would read the "b" as
    // one more hex digit of \xFF.
    e.koerper = QByteArray("\xFF\xD8\xFF bild");
    e.antwort = TestAntwort::json(200, R"({"Key":"expose-uploads/x"})");
    u.server.erwarte(e);
    // The same expectation is queued again with another answer, so the method, path, headers and
    // body stay the same for all three uploads.
    e.antwort =
        TestAntwort::json(409, R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})");
    u.server.erwarte(e);
    e.antwort = TestAntwort::json(
        403, R"({"statusCode":"403","error":"Unauthorized","message":"new row violates row-level security policy"})");
    u.server.erwarte(e);

    // Round 0 gets the 200 and round 1 the 409 for a duplicate. Both must end without an error, so
    // an upload can be repeated after a break.
    for (int i = 0; i < 2; ++i) {
        auto lauf = u.laufen(d.hochladen(pfad, QByteArray("\xFF\xD8\xFF bild"), QStringLiteral("image/jpeg"), {}));
        ASSERT_TRUE(lauf.fertig());
        EXPECT_FALSE(lauf.stand->fehler) << i;
    }
    // The 403 remains an error. Its details are not compared, but fehlerVon fails the test if no
    // RivurFehler comes.
    fehlerVon(u, d.hochladen(pfad, QByteArray("\xFF\xD8\xFF bild"), QStringLiteral("image/jpeg"), {}));
    u.keineAbweichungen();
}

TEST(BackendUebernahme, ohneBueroOderNutzerGehtNichtsHinaus) {
    // Starts without a signed-in user, and no office is set until further down.
    BackendUmgebung u(false);
    BackendOpenImmo o(*u.backend);
    BackendIs24 i(*u.backend);
    for (RivurFehler f :
         {fehlerVon(u, o.vorschau("<openimmo/>", {})), fehlerVon(u, o.uebernehmen("<openimmo/>", {}, {})),
          fehlerVon(u, i.liste({})), fehlerVon(u, i.uebernehmen("1", {})), fehlerVon(u, i.ergaenzen("1", {}))})
        EXPECT_EQ(f, RivurFehler::keinZugriff());
    // An office without a signed-in user: the takeover still refuses before sending.
    u.backend->organisationSetzen(buero);
    EXPECT_EQ(fehlerVon(u, o.uebernehmen("<openimmo/>", {}, {})), RivurFehler::keinZugriff());
    // Counts over all calls of this test, so the refusals come from the client and not from the
    // server.
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST(BackendIs24, aktionenMitUndOhneListing) {
    BackendUmgebung u;
    u.backend->organisationSetzen(buero);
    BackendIs24 d(*u.backend);
    // The expected body of an IS24 action. Without an id the key "is24Id" is left out, not sent as
    // null.
    auto koerper = [&](const char* aktion, std::optional<QString> id) {
        JSONSchreiber k;
        k.setzen(u"action", QString::fromLatin1(aktion)).setzen(u"organizationId", bueroText).optional(u"is24Id", id);
        return k.wert();
    };
    // The first object has no "rivurObjekt" and the second no "online", so the list must be
    // readable with either of them missing.
    u.server.erwarte(
        funktion("immoscout24-import", koerper("liste", std::nullopt),
                 TestAntwort::json(
                     200, R"({"objekte":[{"id":"1","titel":"A","online":true},{"id":"2","titel":"B","rivurObjekt":")" +
                              bueroText.toLatin1() + R"("}]})")));
    u.server.erwarte(funktion("immoscout24-import", koerper("uebernehmen", "158204711"),
                              TestAntwort::json(200, R"({"status":"uebernommen","listingId":")" + bueroText.toLatin1() +
                                                         R"(","bilder":3})")));
    u.server.erwarte(funktion("immoscout24-import", koerper("ergaenzen", "158204714"),
                              TestAntwort::json(200, R"({"status":"ergaenzt","felder":["rooms","pool"]})")));
    u.server.erwarte(
        funktion("immoscout24-import", koerper("liste", std::nullopt),
                 TestAntwort::json(400, R"({"code":"NICHT_VERBUNDEN","error":"Kein ImmoScout24-Konto verbunden."})")));
    u.server.erwarte(
        funktion("immoscout24-import", koerper("liste", std::nullopt), TestAntwort::json(200, R"({"liste":[]})")));

    const QList<Is24Objekt> liste = wertVon(u, d.liste({}));
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].online, true);
    EXPECT_EQ(liste[1].rivurObjekt, buero);
    EXPECT_EQ(wertVon(u, d.uebernehmen("158204711", {})), Is24Uebernahme("uebernommen", buero, 3));
    // "rooms" has a name for the reader and "pool" is just counted: one named field and one other
    // give "Zimmer, 1 weitere Angabe".
    EXPECT_EQ(Is24Uebernahme::ergaenztText(*wertVon(u, d.ergaenzen("158204714", {})).felder),
              "Ergänzt: Zimmer, 1 weitere Angabe.");
    // The server's own code and text reach the caller, who can thus tell a missing connection from
    // other errors.
    const RivurFehler nicht = fehlerVon(u, d.liste({}));
    EXPECT_EQ(nicht.code(), Is24Daten::nichtVerbunden);
    EXPECT_EQ(nicht.nachricht(), "Kein ImmoScout24-Konto verbunden.");
    // This 200 answer has "liste" where "objekte" is required, so it counts as unreadable and not
    // as an empty list.
    EXPECT_EQ(fehlerVon(u, d.liste({})).art(), RivurFehler::Art::unbekannt);
    u.keineAbweichungen();
    // The list request carries no "is24Id" at all.
    EXPECT_FALSE(u.server.anfragen().first().json().objektWert()->enthaelt(QStringLiteral("is24Id")));
}

}  // namespace
