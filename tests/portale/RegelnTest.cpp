// The portal status rules and the portal publishing records.

#include "support/Test.h"

#include "kern/json/Dekodierfehler.h"
#include "portale/ObjektPortalRegeln.h"

namespace R = ObjektPortalRegeln;

namespace {

// Keeps null and empty apart: nullptr becomes nullopt, while u"" becomes an optional that holds an
// empty text. The tables below rely on this, because the rules treat some empty values differently
// from missing ones.
std::optional<QString> t(const char16_t* s) { return s ? std::optional<QString>(QString::fromUtf16(s)) : std::nullopt; }

// Builds a row from the fields the rules look at; what is not given stays unset. The name extern_
// has its underscore because extern is a keyword.
PortalSyndikation zeile(const char16_t* portal, const char16_t* status, const char16_t* extern_ = nullptr,
                        const char16_t* sync = nullptr, const char16_t* variante = nullptr,
                        const char16_t* geaendert = nullptr) {
    PortalSyndikation s;
    // The id is made from portal and status, for example "z-immowelt-error". Two rows with the
    // same pair get the same id, so tests that compare such rows set their own.
    s.id = QStringLiteral("z-") + QString::fromUtf16(portal) + u'-' + QString::fromUtf16(status ? status : u"");
    s.portal_id = QString::fromUtf16(portal);
    s.status = t(status);
    s.external_listing_id = t(extern_);
    s.last_synced_at = t(sync);
    s.variant_key = t(variante);
    s.updated_at = t(geaendert);
    return s;
}

// error_details is kept as it comes, be it an object or a plain text, and only null counts as
// missing. An unknown key does not disturb the reading, and writing a row and reading it again
// gives an equal one.
TEST(PortalSyndikation, liestUndSchreibtDieZeile) {
    const JSONWert w = JSONWert::lesen(R"({"id":"a","portal_id":"immowelt","variant_key":null,"status":"published",
        "error_details":{"meldung":"x","liste":[1,{"b":true}]},"unbekannt":5})");
    const PortalSyndikation s = PortalSyndikation::lesen(w);
    EXPECT_EQ(s.variant_key, std::nullopt);
    EXPECT_EQ(s.error_details, JSONWert::lesen(R"({"meldung":"x","liste":[1,{"b":true}]})"));
    EXPECT_EQ(
        PortalSyndikation::lesen(JSONWert::lesen(R"({"id":"a","portal_id":"p","error_details":"Text"})")).error_details,
        JSONWert(u"Text"));
    EXPECT_EQ(
        PortalSyndikation::lesen(JSONWert::lesen(R"({"id":"a","portal_id":"p","error_details":null})")).error_details,
        std::nullopt);
    EXPECT_EQ(PortalSyndikation::lesen(s.json()), s);

    // Unset fields are left out when writing, not written as null, so just the two required keys
    // appear.
    PortalSyndikation nur;
    nur.id = QStringLiteral("a");
    nur.portal_id = QStringLiteral("p");
    EXPECT_EQ(nur.json().alsObjekt().schluessel(), (QStringList{"id", "portal_id"}));
}

// id and portal_id must be present, and a field of the wrong type is an error, even the optional
// status. In a list, one bad row makes the whole list fail; the good row before it is not
// returned.
TEST(PortalSyndikation, falscheFormenScheitern) {
    for (const char* json : {R"({"portal_id":"p"})", R"({"id":1,"portal_id":"p"})", R"({"id":"a"})",
                             R"({"id":"a","portal_id":"p","status":3})"})
        EXPECT_THROW(PortalSyndikation::lesen(JSONWert::lesen(json)), Dekodierfehler) << json;
    EXPECT_THROW(PortalSyndikation::listeLesen(JSONWert::lesen(R"([{"id":"a","portal_id":"p"},{"id":"b"}])")),
                 Dekodierfehler);
}

// Two plans with the same portals in another order are different. A plan that only withdraws still
// has work to do, so it is not empty. Reading needs all three lists, even if they are empty, and
// texts as their entries.
TEST(PortalPlan, reihenfolgeZaehltUndRueckzugIstNichtLeer) {
    const PortalPlan a{{"immowelt", "immoscout24"}, {}, {}};
    const PortalPlan b{{"immoscout24", "immowelt"}, {}, {}};
    EXPECT_NE(a, b);
    EXPECT_FALSE((PortalPlan{{}, {}, {"immowelt"}}.istLeer()));
    EXPECT_TRUE(PortalPlan{}.istLeer());
    EXPECT_EQ(PortalPlan::lesen(a.json()), a);
    EXPECT_THROW(PortalPlan::lesen(JSONWert::lesen(R"({"neu":[],"aktualisieren":[]})")), Dekodierfehler);
    EXPECT_THROW(PortalPlan::lesen(JSONWert::lesen(R"({"neu":[1],"aktualisieren":[],"zurueckziehen":[]})")),
                 Dekodierfehler);
}

// The portal affects only the label and only for "published": file portals show "Übertragen",
// while immoscout24 and an empty or missing portal show "Veröffentlicht". Status names are matched
// with their case, so "Published" is unknown; it is shown as it stands, in the quiet tone. An
// empty or missing status has neither label nor tone.
TEST(ObjektPortalRegeln, tonUndEtikettJeStatus) {
    struct Fall {
        const char16_t* status;
        const char16_t* portal;
        const char16_t* etikett;
        std::optional<R::Ton> ton;
    };
    const Fall faelle[] = {
        {u"published", u"immowelt", u"Übertragen", R::Ton::gut},
        {u"published", u"ebay_kleinanzeigen", u"Übertragen", R::Ton::gut},
        {u"published", u"immoscout24", u"Veröffentlicht", R::Ton::gut},
        {u"published", u"", u"Veröffentlicht", R::Ton::gut},
        {u"published", nullptr, u"Veröffentlicht", R::Ton::gut},
        {u"queued", u"immowelt", u"In Arbeit", R::Ton::arbeitet},
        {u"draft", u"immowelt", u"Entwurf", R::Ton::ruhig},
        {u"error", u"immoscout24", u"Fehler", R::Ton::fehler},
        {u"removed", u"immowelt", u"Entfernt", R::Ton::ruhig},
        {u"Published", u"immowelt", u"Published", R::Ton::ruhig},
        {u"", u"immowelt", nullptr, std::nullopt},
        {nullptr, u"immowelt", nullptr, std::nullopt},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(R::zustandText(t(f.status), t(f.portal)), t(f.etikett))
            << QString::fromUtf16(f.status ? f.status : u"-").toStdString();
        EXPECT_EQ(R::ton(t(f.status)), f.ton);
    }
    // Each tone has to survive the way to its raw text and back. The way back is case-sensitive,
    // so "Gut" gives nothing.
    for (R::Ton ton : {R::Ton::gut, R::Ton::arbeitet, R::Ton::fehler, R::Ton::ruhig})
        EXPECT_EQ(R::tonAus(R::rohText(ton)), ton);
    EXPECT_EQ(R::tonAus(QStringLiteral("Gut")), std::nullopt);
}

TEST(ObjektPortalRegeln, portalArtUndOnline) {
    // Every named portal other than immoscout24 counts as a file portal in these cases, including
    // the unknown "xyz"; a missing or empty name does not.
    EXPECT_FALSE(R::istDateiPortal(std::nullopt));
    EXPECT_FALSE(R::istDateiPortal(QString()));
    EXPECT_FALSE(R::istDateiPortal(QStringLiteral("immoscout24")));
    EXPECT_TRUE(R::istDateiPortal(QStringLiteral("immowelt")));
    EXPECT_TRUE(R::istDateiPortal(QStringLiteral("xyz")));

    struct Fall {
        PortalSyndikation zeile;
        const char16_t* portal;
        bool online;
    };
    // A queued row is online without proof, but after an error it needs one: a filled
    // last_synced_at for a file portal, a filled external_listing_id for immoscout24. The portal
    // passed in decides which proof counts, not the one in the row, as the first two cases show
    // with equal rows. "removed" is offline even with both proofs.
    const Fall faelle[] = {
        {zeile(u"immowelt", u"error", nullptr, u"2026-12-01T10:00:00Z"), u"immowelt", true},
        {zeile(u"immowelt", u"error", nullptr, u"2026-12-01T10:00:00Z"), u"immoscout24", false},
        {zeile(u"immoscout24", u"error", u"123"), nullptr, true},
        {zeile(u"immoscout24", u"error", u""), nullptr, false},
        {zeile(u"immowelt", u"error", nullptr, u""), nullptr, false},
        {zeile(u"immowelt", u"queued"), u"immowelt", true},
        {zeile(u"immowelt", u"Published"), u"immowelt", false},
        {zeile(u"immowelt", u"removed", u"1", u"2026"), u"immowelt", false},
        {zeile(u"immowelt", nullptr), u"immowelt", false},
    };
    for (const Fall& f : faelle) EXPECT_EQ(R::istOnline(t(f.portal), &f.zeile), f.online) << f.zeile.id.toStdString();
    EXPECT_FALSE(R::istOnline(QStringLiteral("immowelt"), nullptr));
}

TEST(ObjektPortalRegeln, hauptzeileNachGewichtZeitUndReihenfolge) {
    const PortalSyndikation veroeffentlicht = zeile(u"immowelt", u"published", nullptr, u"2026-12-01T10:00:00Z");
    const PortalSyndikation fehler = zeile(u"immowelt", u"error");
    // The published row wins although it comes second, so weight goes before position.
    EXPECT_EQ(R::hauptSyndikation({fehler, veroeffentlicht}), veroeffentlicht);

    PortalSyndikation erste = zeile(u"immowelt", u"draft"), zweite = zeile(u"immowelt", u"draft");
    erste.id = QStringLiteral("erste");
    zweite.id = QStringLiteral("zweite");
    // With equal weight and no times at all, the first row in the list stays.
    EXPECT_EQ(R::hauptSyndikation({erste, zweite})->id, "erste");

    // Equal weight: the later time wins; last_synced_at counts even when empty.
    PortalSyndikation alt = zeile(u"immowelt", u"draft", nullptr, nullptr, nullptr, u"2026-01-01T00:00:00Z");
    PortalSyndikation neu = zeile(u"immowelt", u"draft", nullptr, nullptr, nullptr, u"2026-06-01T00:00:00Z");
    alt.id = QStringLiteral("alt");
    neu.id = QStringLiteral("neu");
    EXPECT_EQ(R::hauptSyndikation({alt, neu})->id, "neu");
    // This sets the optional to an empty text, it does not clear it. The empty time then takes the
    // place of updated_at, so June is no longer looked at and "alt" wins with January.
    neu.last_synced_at = QString();
    EXPECT_EQ(R::hauptSyndikation({alt, neu})->id, "alt");

    // A published row of the variant "premium" is not taken as main row while it has no
    // last_synced_at; with a time, as below, it is. No suitable row gives nullopt, as does an
    // empty list.
    EXPECT_EQ(R::hauptSyndikation({zeile(u"immowelt", u"published", nullptr, nullptr, u"premium")}), std::nullopt);
    const PortalSyndikation premium = zeile(u"immowelt", u"published", nullptr, u"2026-12-01T10:00:00Z", u"premium");
    EXPECT_EQ(R::hauptSyndikation({premium}), premium);
    EXPECT_EQ(R::hauptSyndikation({}), std::nullopt);
}

// Times are compared as moments, not as text, and one second later is enough. If either time
// cannot be read the answer is no. A queued row reports no changes either, even if the listing was
// edited a day after the last transfer.
TEST(ObjektPortalRegeln, aenderungenSeitDerUebertragung) {
    const PortalSyndikation s = zeile(u"immowelt", u"published", nullptr, u"2026-12-01T10:00:00Z");
    EXPECT_TRUE(R::hatAenderungen(QStringLiteral("2026-12-01T10:00:01Z"), &s));
    EXPECT_FALSE(R::hatAenderungen(QStringLiteral("2026-12-01T11:00:00+01:00"), &s));  // the same moment
    EXPECT_FALSE(R::hatAenderungen(QStringLiteral("gestern"), &s));
    EXPECT_FALSE(R::hatAenderungen(QString(), &s));
    const PortalSyndikation eingereiht = zeile(u"immowelt", u"queued", nullptr, u"2026-12-01T10:00:00Z");
    EXPECT_FALSE(R::hatAenderungen(QStringLiteral("2026-12-02T10:00:00Z"), &eingereiht));
    const PortalSyndikation kaputt = zeile(u"immowelt", u"published", nullptr, u"kaputt");
    EXPECT_FALSE(R::hatAenderungen(QStringLiteral("2026-12-02T10:00:00Z"), &kaputt));
}

// Chosen and not online means new, chosen and online with changes means update, not chosen but
// online means withdraw. So "b" (failed, no proof) and "e" (no row) are new, "c" is updated
// because sonst says so, and "d" is withdrawn. "a" and "immoscout24" are online and unchanged and
// appear in no list.
TEST(ObjektPortalRegeln, planJePortalUndZustand) {
    R::HauptZeilen zeilen;
    zeilen.insert("a", zeile(u"a", u"queued"));
    zeilen.insert("b", zeile(u"b", u"error"));  // no proof: not online
    zeilen.insert("c", zeile(u"c", u"published", nullptr, u"2026-12-01T10:00:00Z"));
    zeilen.insert("d", zeile(u"d", u"published", nullptr, u"2026-12-01T10:00:00Z"));
    zeilen.insert("immoscout24", zeile(u"immoscout24", u"error", u"77"));
    const QStringList portale{"a", "b", "c", "d", "e", "immoscout24"};
    QStringList gefragt;
    // Records each question, so that the comparison with portale further down also proves the
    // order in which the portals are gone through.
    const auto gewaehlt = [&](const QString& p) {
        gefragt << p;
        return p != u"d";
    };
    const auto sonst = [](const QString& p) { return p == u"c"; };
    const PortalPlan plan = R::plan(portale, gewaehlt, zeilen, std::nullopt, sonst);
    EXPECT_EQ(plan.neu, (QStringList{"b", "e"}));
    EXPECT_EQ(plan.aktualisieren, (QStringList{"c"}));
    EXPECT_EQ(plan.zurueckziehen, (QStringList{"d"}));
    EXPECT_EQ(gefragt, portale);  // once per portal

    // Here sonst says no, but the listing was changed on 5 December and "d" was last transferred
    // on the 1st, so the date alone leads to an update.
    const PortalPlan geaendert = R::plan(
        {"d"}, [](const QString&) { return true; }, zeilen, QStringLiteral("2026-12-05T00:00:00Z"),
        [](const QString&) { return false; });
    EXPECT_EQ(geaendert.aktualisieren, (QStringList{"d"}));
    // A queued row already counts as online, so taking back the choice has to withdraw it too.
    const PortalPlan abgewaehlt = R::plan(
        {"a"}, [](const QString&) { return false; }, zeilen, std::nullopt, [](const QString&) { return false; });
    EXPECT_EQ(abgewaehlt.zurueckziehen, (QStringList{"a"}));
}

TEST(ObjektPortalRegeln, knopfOnlinePortaleUndSaetze) {
    const PortalPlan leer, voll{{"a"}, {}, {}};
    // The second argument makes a difference for both plans. An empty plan reads "Alles
    // veröffentlicht" only when it is true; otherwise the title is the same as for a first
    // publication.
    EXPECT_EQ(R::knopfTitel(voll, true), "Änderungen veröffentlichen");
    EXPECT_EQ(R::knopfTitel(voll, false), "Veröffentlichen");
    EXPECT_EQ(R::knopfTitel(leer, true), "Alles veröffentlicht");
    EXPECT_EQ(R::knopfTitel(leer, false), "Veröffentlichen");

    R::HauptZeilen zeilen;
    zeilen.insert("a", zeile(u"a", u"published"));
    zeilen.insert("b", zeile(u"b", u"queued"));
    zeilen.insert("c", zeile(u"c", u"error", nullptr, u"2026"));
    zeilen.insert("d", zeile(u"d", u"published"));
    // Narrower than istOnline: the queued "b" is not listed. "c" counts by its transfer time in
    // spite of the error, "d" is published but not chosen, and "e" has no row.
    EXPECT_EQ(R::onlinePortale(
                  {"a", "b", "c", "d", "e"}, [](const QString& p) { return p != u"d"; }, zeilen),
              (QStringList{"a", "c"}));

    // An empty portal name gets the wording for ImmoScout24, in line with istDateiPortal, which
    // does not count it as a file portal. File portals get a sentence about a deletion order
    // instead.
    EXPECT_EQ(R::rueckzugSatz(QString(), "ImmoScout24"),
              "ImmoScout24: Die Anzeige wird offline genommen. Das Objekt bleibt in deinem ScoutManager und lässt sich "
              "später wieder "
              "veröffentlichen.");
    EXPECT_TRUE(
        R::rueckzugSatz("immowelt", "immowelt").startsWith("immowelt: Rivur schickt dem Portal einen Löschauftrag"));
    EXPECT_EQ(R::dateiHinweis("immowelt"),
              "Die Datei liegt bei immowelt. Das Portal übernimmt sie selbst \u2014 bis die Anzeige und ihre Bilder "
              "erscheinen, kann es "
              "dauern. Bitte in dieser Zeit nicht löschen oder erneut senden. Ob sie angenommen wurde, sieht Rivur "
              "nicht: immowelt "
              "schickt das Ergebnis per E-Mail.");
}

// Three things must hold for a listing to be online: it is verified, in either spelling of the
// table, and released; it is not blocked, where an empty block time counts as not blocked; and its
// visibility is not a closed one. A missing visibility does no harm. grund names the obstacle.
TEST(ObjektPortalRegeln, onlineStand) {
    struct Fall {
        const char16_t* verifizierung;
        const char16_t* sichtbarkeit;
        const char16_t* gesperrt;
        bool freigegeben;
        const char16_t* grund;
    };
    const Fall faelle[] = {
        {u"verified", u"PUBLIC", nullptr, true, nullptr},
        {u"VERIFIED", nullptr, nullptr, true, nullptr},
        {nullptr, u"public", nullptr, true, u"nicht_freigegeben"},
        {u"VERIFIED", u"public", nullptr, false, u"nicht_freigegeben"},
        {u"VERIFIED", u"public", u"2026-12-01T10:00:00Z", true, u"gesperrt"},
        {u"VERIFIED", u"public", u"", true, nullptr},
        {u"VERIFIED", u"archived", nullptr, true, u"archiviert"},
        {u"VERIFIED", u"off_market", nullptr, true, u"privat"},
        {u"VERIFIED", u"private", nullptr, true, u"privat"},
    };
    for (const Fall& f : faelle) {
        const R::OnlineStand s = R::onlineStand(t(f.verifizierung), t(f.sichtbarkeit), t(f.gesperrt), f.freigegeben);
        EXPECT_EQ(s.grund, t(f.grund)) << QString::fromUtf16(f.sichtbarkeit ? f.sichtbarkeit : u"-").toStdString();
        // online, grund and satz must agree: a listing that is online has neither reason nor
        // sentence, and one that is offline has both.
        EXPECT_EQ(s.online, f.grund == nullptr);
        EXPECT_EQ(s.satz.has_value(), f.grund != nullptr);
    }
    // "off_market" and "private" share the reason "privat", so only the sentence tells the user
    // which of the two applies.
    EXPECT_EQ(R::onlineStand(QStringLiteral("VERIFIED"), QStringLiteral("off_market"), std::nullopt, true).satz,
              "Das Objekt ist freigegeben, aber als Off-Market-Objekt nicht öffentlich im Netz.");
    EXPECT_EQ(R::onlineStand(QStringLiteral("VERIFIED"), QStringLiteral("private"), std::nullopt, true).satz,
              "Das Objekt ist freigegeben, aber auf »privat« gestellt. Nur du und dein Team sehen es.");
}

}  // namespace
