/*
 * Checks the requests BackendObjekte sends for listings, how it reads the answers and what it
 * leaves in the local cache. The tests set up an EndpunktUmgebung, queue expected requests or set
 * an answering function on its server, and then run a call to its end with warteAuf, or with
 * rivurFehler where an error is wanted. Expectations have to be in place before the call and in
 * the order of the calls. Afterwards the recorded requests and the cache entries are inspected.
 */
#include "Endpunkte.h"

#include "backend/BackendObjekte.h"

namespace {

// Contains letters on purpose: requests carry the id in lower case and the cache key in upper
// case, and digits alone would not show the difference.
const QUuid objektId = QUuid(QStringLiteral("a1a1a1a1-0000-4000-8000-00000000000a"));

// The smallest listing that can be read: the id is the only field it carries.
QByteArray objektJSON(const QUuid& id) { return R"({"id":")" + klein(id).toLatin1() + "\"}"; }
QByteArray seiteJSON() { return R"({"listings":[)" + objektJSON(objektId) + "]}"; }

}  // namespace

TEST(ObjekteEndpunkt, SeiteGrenzenSchluesselUndKopf) {
    struct Fall {
        int seite, anzahl;
        const char* limit;
        const char* offset;
        const char* schluessel;
    };
    // Out-of-range input is clamped: page -3 becomes 0, a count of 0 becomes 1 and 250 becomes
    // 100. The offset is worked out from the clamped count, so page 2 with 250 gives 2 * 100 = 200
    // and not 500.
    const QList<Fall> faelle = {
        {-3, 0, "1", "0", "-1-0"},
        {2, 250, "100", "200", "-100-2"},
        {1, 20, "20", "20", "-20-1"},
    };
    for (const Fall& f : faelle) {
        // A new environment for each case, so that anfrage(0) and the cache entry belong to this
        // case alone.
        EndpunktUmgebung u;
        u.server.erwarte(erwartet("GET", QStringLiteral("/functions/v1/listings-crud"), ok(seiteJSON())));
        BackendObjekte objekte(*u.backend);
        const ObjektSeite seite = warteAuf(objekte.objektSeite(f.seite, f.anzahl, {}));
        EXPECT_EQ(seite.objekte.size(), 1);
        EXPECT_EQ(seite.gesamt, 1);  // no "total": the listings on the page
        const TestAnfrage& a = u.anfrage(0);
        EXPECT_EQ(a.query, (QList<std::pair<QString, QString>>{{"limit", f.limit}, {"offset", f.offset}}));
        EXPECT_EQ(a.kopfWert("x-organization-id"), klein(testBuero).toLatin1());
        // The cache key is made of the office, the clamped count and the clamped page, for
        // instance "-100-2" for the second case. It names the page that was really requested, not
        // the numbers passed in.
        EXPECT_TRUE(u.ablage().lesen(QStringLiteral("objekte-") + klein(testBuero) + QString::fromLatin1(f.schluessel),
                                     u.nutzer()))
            << f.schluessel;
        u.keineAbweichungen();
    }
}

TEST(ObjekteEndpunkt, OhneBueroKeinKopfUndKeinAnlegen) {
    EndpunktUmgebung u(false, false);  // nobody signed in: no office
    u.server.erwarte(erwartet("GET", QStringLiteral("/functions/v1/listings-crud"), ok(seiteJSON())));
    BackendObjekte objekte(*u.backend);
    warteAuf(objekte.objektSeite(0, 50, {}));
    // Stops the test here if nothing was sent, since the next line reads the first request.
    ASSERT_EQ(u.server.anfragen().size(), 1);
    EXPECT_FALSE(u.anfrage(0).kopf.contains("x-organization-id"));

    // Without an office, creating is refused on the spot. The unchanged number of requests proves
    // that nothing went to the server.
    EXPECT_EQ(rivurFehler(objekte.objektAnlegen({}, {})), RivurFehler::keinZugriff());
    EXPECT_EQ(u.server.anfragen().size(), 1);

    // Signed in without an office: the page key names "ohne".
    EndpunktUmgebung v(false);
    // Answers by path instead of by a queued order: table reads get an empty list, everything else
    // the page of listings.
    v.server.setzeStandard([](const TestAnfrage& a) {
        if (a.pfad.startsWith(u"/rest/v1/")) return ok("[]");
        return ok(seiteJSON());
    });
    BackendObjekte o2(*v.backend);
    warteAuf(o2.objektSeite(0, 50, {}));
    EXPECT_TRUE(v.ablage().lesen(QStringLiteral("objekte-ohne-50-0"), v.nutzer()));
}

TEST(ObjekteEndpunkt, LadenAendernAnlegenBilder) {
    EndpunktUmgebung u;
    BackendObjekte objekte(*u.backend);
    TestErwartung laden = erwartet("GET", QStringLiteral("/functions/v1/listings-crud"), ok(objektJSON(objektId)));
    // The id travels in a header, not in the path or the query.
    laden.query = QList<std::pair<QString, QString>>{{"formular", "1"}};
    laden.kopf = {{"x-listing-id", klein(objektId).toLatin1()}};
    u.server.erwarte(laden);
    TestErwartung aendern = erwartet("PATCH", QStringLiteral("/functions/v1/listings-crud"), ok(objektJSON(objektId)));
    // The null for "price" must reach the server, as it is how a field is cleared; dropping it
    // would turn the change into "leave it alone". The state passed in goes along so that the
    // server can notice a change made in between.
    aendern.json = JSONWert::lesen(R"({"formular_aenderung":{"title":"Neu","price":null},"erwarteter_stand":"v7"})");
    u.server.erwarte(aendern);
    TestErwartung anlegen = erwartet("POST", QStringLiteral("/functions/v1/listings-crud"), ok(objektJSON(objektId)));
    // A new listing names the office twice, in the header and in the body.
    anlegen.kopf = {{"x-organization-id", klein(testBuero).toLatin1()}};
    anlegen.json =
        JSONWert::lesen(R"({"organization_id":")" + klein(testBuero).toLatin1() + R"(","formular":{"title":"A"}})");
    u.server.erwarte(anlegen);

    // These three calls have to follow the order in which the expectations were queued above.
    EXPECT_EQ(warteAuf(objekte.objektLaden(objektId, {})).id(), objektId);
    EXPECT_FALSE(u.anfrage(0).kopf.contains("x-organization-id"));
    // A loaded listing is cached under its id in upper case, although the request header has it in
    // lower case.
    EXPECT_TRUE(u.ablage().lesen(QStringLiteral("objekt-") + gross(objektId), u.nutzer()));
    warteAuf(objekte.formularAendern(objektId,
                                     DatenPatch{{"title", JSONWert(QStringLiteral("Neu"))}, {"price", JSONWert()}},
                                     QStringLiteral("v7"), {}));
    warteAuf(objekte.objektAnlegen(DatenPatch{{"title", JSONWert(QStringLiteral("A"))}}, {}));
    u.keineAbweichungen();
}

TEST(ObjekteEndpunkt, LoeschenPapierkorbOderEndgueltig) {
    // weg is the expected return value and also tells whether the cached copy has to disappear.
    struct Fall {
        QByteArray antwort;
        bool endgueltig;
        bool weg;
    };
    // An answer without "papierkorb" or with false means the listing is gone. Only true means it
    // was moved to the bin; the call then returns false.
    const QList<Fall> faelle = {
        {"{}", true, true}, {R"({"papierkorb":false})", false, true}, {R"({"papierkorb":true})", false, false}};
    for (const Fall& f : faelle) {
        EndpunktUmgebung u;
        const QString schluessel = QStringLiteral("objekt-") + gross(objektId);
        // Puts a copy into the cache first, so that its removal, or its survival, can be seen
        // after the call.
        u.ablage().ablegen(objektJSON(objektId), schluessel, u.nutzer(), u.ablage().generation());
        TestErwartung e = erwartet("POST", QStringLiteral("/functions/v1/listings-crud"), ok(f.antwort));
        // The deletion goes out as a POST with an override header, not as a DELETE request, and
        // has no body.
        e.kopf = {{"x-listing-id", klein(objektId).toLatin1()},
                  {"x-http-method-override", "DELETE"},
                  {"x-portale-abraeumen", "ja"}};
        e.koerper = QByteArray();
        u.server.erwarte(e);
        BackendObjekte objekte(*u.backend);
        EXPECT_EQ(warteAuf(objekte.objektLoeschen(objektId, true, f.endgueltig, {})), f.weg) << f.antwort.constData();
        EXPECT_EQ(u.anfrage(0).kopf.value("x-loeschen"), f.endgueltig ? QByteArray("endgueltig") : QByteArray());
        // value() returns an empty array both for a missing and for an empty header. Only this
        // check makes sure that the header is absent when the deletion is not final.
        EXPECT_EQ(u.anfrage(0).kopf.contains("x-loeschen"), f.endgueltig);
        // The cached copy goes only with the listing itself; one that was moved to the bin stays
        // readable.
        EXPECT_EQ(u.ablage().lesen(schluessel, u.nutzer()).has_value(), !f.weg);
        u.keineAbweichungen();
    }
}

TEST(ObjekteEndpunkt, SichtbarkeitUndWiederherstellen) {
    struct Fall {
        Sichtbarkeit s;
        const char* draht;
    };
    // The known values have fixed words on the wire, while the text of andere is sent exactly as
    // it is, capitals and spaces included.
    const QList<Fall> faelle = {{Sichtbarkeit::offMarket(), "off_market"},
                                {Sichtbarkeit::andere(QStringLiteral("Entwurf x")), "Entwurf x"},
                                {Sichtbarkeit::archiviert(), "archived"},
                                {Sichtbarkeit::oeffentlich(), "public"}};
    EndpunktUmgebung u;
    BackendObjekte objekte(*u.backend);
    for (const Fall& f : faelle) {
        // Any object will do as an answer, even one whose id is null, because its content is not
        // needed.
        TestErwartung e = erwartet("PATCH", QStringLiteral("/functions/v1/listings-crud"), ok(R"({"id":null})"));
        e.kopf = {{"x-portale-abraeumen", "nein"}, {"x-listing-id", klein(objektId).toLatin1()}};
        e.json = JSONWert::lesen(QByteArray(R"({"visibility":")") + f.draht + "\"}");
        u.server.erwarte(e);
        warteAuf(objekte.sichtbarkeitAendern(objektId, f.s, false, {}));
    }
    // An answer that is no object fails.
    u.server.erwarte(erwartet("PATCH", QStringLiteral("/functions/v1/listings-crud"), ok("[]")));
    EXPECT_EQ(rivurFehler(objekte.sichtbarkeitAendern(objektId, Sichtbarkeit::privat(), false, {})).art(),
              RivurFehler::Art::unbekannt);

    // Restoring writes to the table directly instead of calling the function, and clears the bin
    // date with null. The empty list is accepted as an answer.
    TestErwartung w = erwartet("PATCH", QStringLiteral("/rest/v1/listings"), ok("[]"));
    w.json = JSONWert::lesen(R"({"im_papierkorb_seit":null})");
    w.kopf = {{"prefer", "return=representation"}};
    u.server.erwarte(w);
    warteAuf(objekte.objektWiederherstellen(objektId, {}));
    // The filter is what limits the update to this one listing, so it is checked on the request
    // itself.
    EXPECT_EQ(u.server.anfragen().last().queryWert(QStringLiteral("id")), eq(objektId));
    u.keineAbweichungen();
}

TEST(ObjekteEndpunkt, FehlerDerFunktion) {
    EndpunktUmgebung u;
    BackendObjekte objekte(*u.backend);
    // The conflict has to be recognisable as such, so that a caller can tell an outdated state
    // from other failures.
    u.server.erwarte(erwartet("PATCH", QStringLiteral("/functions/v1/listings-crud"),
                              TestAntwort::json(409, R"({"code":"STAND_VERALTET","error":"Veraltet"})")));
    EXPECT_TRUE(rivurFehler(objekte.formularAendern(objektId, {}, QStringLiteral("v1"), {})).istStandVeraltet());
    // An empty body carries no code, so the status 403 alone has to lead to keinZugriff.
    u.server.erwarte(erwartet("PATCH", QStringLiteral("/functions/v1/listings-crud"), TestAntwort::json(403, "{}")));
    EXPECT_EQ(rivurFehler(objekte.bilderAendern(objektId, BildAktion(BildAktion::Sortieren{}), {})),
              RivurFehler::keinZugriff());
}

// The archive-and-delete sheet needs the portal rows of the chosen listings themselves, not only
// those of their units: a plain listing live on a portal must be offered the take-down.
TEST(ObjekteEndpunkt, PlattformenDerObjekteUndIhrerEinheiten) {
    EndpunktUmgebung u;
    BackendObjekte objekte(*u.backend);
    QList<QUuid> projekte;
    // More than two full reads of 100, so that both a full and a partly filled last read occur.
    for (int i = 0; i < 250; ++i) projekte << QUuid::createUuid();
    const QUuid einheit = QUuid::createUuid();
    u.server.setzeStandard([&](const TestAnfrage& a) {
        if (a.pfad == u"/rest/v1/listings") {
            // The first project has one unit.
            if (a.queryWert(QStringLiteral("projekt_id"))->contains(klein(projekte.first())))
                return ok(R"([{"id":")" + klein(einheit).toLatin1() + "\"}]");
            return ok("[]");
        }
        // Every portal read gets this same single row, so the number of rows at the end equals the
        // number of reads. The row has no last_synced_at and must still be readable.
        return ok(R"([{"listing_id":"x","portal_id":"is24","status":"live","external_listing_id":"123"}])");
    });
    const QList<PlattformZeile> zeilen = warteAuf(objekte.einheitenPlattformen(projekte, {}));
    // 250 projects: three reads of units (100, 100, 50); 251 ids: three portal reads.
    QList<int> einheitenLesungen, portalLesungen;
    for (const TestAnfrage& a : u.server.anfragen()) {
        const QString in =
            a.queryWert(a.pfad == u"/rest/v1/listings" ? QStringLiteral("projekt_id") : QStringLiteral("listing_id"))
                .value_or(QString());
        // A filter "in.(a,b,c)" has two commas and three ids, hence the plus one.
        const int anzahl = static_cast<int>(in.count(u',') + 1);
        (a.pfad == u"/rest/v1/listings" ? einheitenLesungen : portalLesungen) << anzahl;
        EXPECT_TRUE(in.startsWith(u"in.(")) << in.toStdString();
    }
    EXPECT_EQ(einheitenLesungen, (QList<int>{100, 100, 50}));
    EXPECT_EQ(portalLesungen, (QList<int>{100, 100, 51}));
    // Requests 0 to 2 read the units, so number 3 is the first portal read. The units have to be
    // known before then, as their ids belong in the same list.
    EXPECT_EQ(u.server.anfragen().at(3).queryWert(QStringLiteral("select")),
              QStringLiteral("listing_id,portal_id,status,external_listing_id,last_synced_at"));
    // The projects come first and the unit found is added at the end: it is the 251st id and falls
    // into the last read.
    EXPECT_TRUE(u.server.anfragen().at(3).queryWert(QStringLiteral("listing_id"))->contains(klein(projekte.first())));
    EXPECT_TRUE(u.server.anfragen().last().queryWert(QStringLiteral("listing_id"))->contains(klein(einheit)));
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen.first().portalID, QStringLiteral("is24"));

    // A listing without units: its own rows are read.
    EndpunktUmgebung v;
    v.server.setzeStandard([](const TestAnfrage& a) {
        return a.pfad == u"/rest/v1/listings" ? ok("[]") : ok(R"([{"portal_id":"immowelt"}])");
    });
    BackendObjekte o2(*v.backend);
    EXPECT_EQ(warteAuf(o2.einheitenPlattformen({objektId}, {})).size(), 1);
    EXPECT_EQ(v.server.anfragen().last().queryWert(QStringLiteral("listing_id")),
              QStringLiteral("in.(") + klein(objektId) + u')');
    // Nothing asked for: nothing sent.
    EXPECT_TRUE(warteAuf(o2.einheitenPlattformen({}, {})).isEmpty());
    // Still the two requests of the call before, one for units and one for portal rows.
    EXPECT_EQ(v.server.anfragen().size(), 2);
}
