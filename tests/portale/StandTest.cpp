// The portal state of a listing across portals.

#include "support/Test.h"

#include "kern/json/Dekodierfehler.h"
#include "portale/ObjektPortalStand.h"

namespace R = ObjektPortalRegeln;
using E = ObjektPortalStand::Eingabe;

namespace {

// The two stamps drive the change tests: a row last synced at frueher on a listing updated at
// spaeter counts as changed, while equal stamps count as up to date.
const QString frueher = QStringLiteral("2026-12-01T10:00:00Z");
const QString spaeter = QStringLiteral("2026-12-05T10:00:00Z");

// Builds one portal row. The optional arguments stay nullopt when left out, which differs from
// passing QString(): that gives a present but empty value, as the case leereUebertragung needs.
PortalSyndikation zeile(const QString& portal, const QString& status, std::optional<QString> extern_ = {},
                        std::optional<QString> sync = {}) {
    PortalSyndikation s;
    // The id joins portal and status, so it is distinct only while a test holds no two rows with
    // the same pair.
    s.id = portal + u'-' + status;
    s.portal_id = portal;
    s.status = status;
    s.external_listing_id = std::move(extern_);
    s.last_synced_at = std::move(sync);
    return s;
}

// Makes an account that counts as connected. Passing nullopt for aktiv makes the same account
// count as not connected, even though the portal is configured.
E::Konfiguration verbunden(const QString& portal, std::optional<bool> aktiv = true) {
    std::optional<JSONWert> zugang;
    // Portals other than immoscout24 get a provider id here, because a missing one blocks the row
    // (see verbindungUndAnbieterId). immoscout24 is selectable without credentials.
    if (portal != u"immoscout24")
        zugang = JSONWert(JSONWert::Objekt{{QStringLiteral("anbieterId"), JSONWert(u"4711")}});
    return {portal, aktiv, zugang};
}

// A verified listing that may be edited, with ImmoScout24 and immowelt connected.
E eingabe() {
    // Choices, gaps, contact fields and portal rows stay empty, so nothing is ticked and nothing
    // is online until a test adds it. Each test changes only what it is about.
    E e;
    e.portale = {{"immoscout24", "ImmoScout24", "IS24"}, {"immowelt", "immowelt", "IW"}};
    e.konfigurationen = {verbunden("immoscout24"), verbunden("immowelt")};
    e.listing = {QStringLiteral("VERIFIED"), frueher, std::nullopt};
    e.darfBearbeiten = true;
    return e;
}

// Returns a reference into s.zeilen, so it must not be used after s is reassigned or destroyed. If
// a portal occurs twice, the first row is returned.
const ObjektPortalStand::Zeile& zeileVon(const ObjektPortalStand& s, const QString& id) {
    for (const auto& z : s.zeilen)
        if (z.id == id) return z;
    // ADD_FAILURE does not end the test, so a reference must still be returned. The static row
    // outlives the call and keeps the checks that follow from reading a dangling one.
    static ObjektPortalStand::Zeile keine;
    ADD_FAILURE() << "keine Zeile " << id.toStdString();
    return keine;
}

TEST(ObjektPortalStand, ohnePortale) {
    E e = eingabe();
    e.portale.clear();
    const ObjektPortalStand s = ObjektPortalStand::bauen(e);
    EXPECT_TRUE(s.zeilen.isEmpty());
    EXPECT_TRUE(s.plan.istLeer());
    EXPECT_TRUE(s.planSaetze.isEmpty());
    EXPECT_EQ(s.planHinweis, ObjektPortalStand::text("planLeer"));
    // The comparison above would also hold if both sides were empty, so the text itself is checked
    // too.
    EXPECT_FALSE(s.planHinweis.isEmpty());
    EXPECT_EQ(s.knopf, "Veröffentlichen");
    // The button keeps its label without portals and is only disabled, since the plan is empty.
    EXPECT_FALSE(s.knopfAktiv);
    EXPECT_FALSE(s.schonOnline);
    EXPECT_TRUE(s.erneut.isEmpty());
}

TEST(ObjektPortalStand, neueVeroeffentlichungUndSaetze) {
    E e = eingabe();
    EXPECT_TRUE(ObjektPortalStand::bauen(e).plan.istLeer());  // nothing ticked and nothing online
    e.auswahl = {{"immoscout24", true}, {"immowelt", true}};
    const ObjektPortalStand s = ObjektPortalStand::bauen(e);
    // Both portals are ticked and not online, so both land in neu, in the order in which e.portale
    // lists them.
    EXPECT_EQ(s.plan.neu, (QStringList{"immoscout24", "immowelt"}));
    // Portals of one plan group share one sentence, which joins their display names with a comma,
    // not their ids. With just one group filled, the hint equals this sentence.
    EXPECT_EQ(s.planSaetze, QStringList{ObjektPortalStand::text("planNeu", {{"namen", "ImmoScout24, immowelt"}})});
    EXPECT_EQ(s.planHinweis, s.planSaetze.first());
    EXPECT_TRUE(s.planHinweis.contains("ImmoScout24, immowelt"));
    EXPECT_EQ(s.knopf, "Veröffentlichen");
    EXPECT_TRUE(s.knopfAktiv);
    EXPECT_TRUE(zeileVon(s, "immowelt").waehlbar);
    EXPECT_TRUE(zeileVon(s, "immowelt").angehakt);
}

// Ticks: an explicit choice wins; without one a portal is ticked exactly when it is online.
TEST(ObjektPortalStand, planJeZustandUndWahl) {
    // One row per case. wahl is nullopt when the user has touched nothing, geaendert becomes the
    // listing's updated_at, and kontakt lists the contact fields that differ.
    struct Fall {
        const char* name;
        PortalSyndikation zeile;
        std::optional<bool> wahl;
        QString geaendert;
        QStringList kontakt;
        // The braces fill neu, aktualisieren and zurueckziehen in that order, so {{},
        // {"immowelt"}, {}} means one update.
        PortalPlan plan;
        QString knopf;
        QStringList erneut;
    };
    const QString iw = QStringLiteral("immowelt"), is24 = QStringLiteral("immoscout24");
    // Times are compared as instants: 11:00+01:00 is 10:00Z, so gleicheZeit is unchanged although
    // the strings differ. An empty sync time never counts as changed, and a queued row gets no
    // update. An error row without sync time or external id is published anew, whereas the
    // immoscout24 error row with id 77 still counts as online, so it is withdrawn when unticked
    // and otherwise offered for another transfer.
    const Fall faelle[] = {
        {"aktuell", zeile(iw, "published", {}, frueher), {}, frueher, {}, {}, "Alles veröffentlicht", {"immowelt"}},
        {"abgewaehlt",
         zeile(iw, "published", {}, frueher),
         false,
         frueher,
         {},
         {{}, {}, {"immowelt"}},
         "Änderungen veröffentlichen",
         {}},
        {"geaendert",
         zeile(iw, "published", {}, frueher),
         {},
         spaeter,
         {},
         {{}, {"immowelt"}, {}},
         "Änderungen veröffentlichen",
         {"immowelt"}},
        {"gleicheZeit",
         zeile(iw, "published", {}, frueher),
         {},
         QStringLiteral("2026-12-01T11:00:00+01:00"),
         {},
         {},
         "Alles veröffentlicht",
         {"immowelt"}},
        {"leereUebertragung",
         zeile(iw, "published", {}, QString()),
         {},
         spaeter,
         {},
         {},
         "Alles veröffentlicht",
         {"immowelt"}},
        {"kontaktGeaendert",
         zeile(iw, "published", {}, frueher),
         {},
         frueher,
         {"email"},
         {{}, {"immowelt"}, {}},
         "Änderungen veröffentlichen",
         {"immowelt"}},
        {"eingereiht", zeile(iw, "queued"), true, spaeter, {}, {}, "Alles veröffentlicht", {}},
        {"eingereihtAbgewaehlt",
         zeile(iw, "queued"),
         false,
         spaeter,
         {},
         {{}, {}, {"immowelt"}},
         "Änderungen veröffentlichen",
         {}},
        {"fehlerOhneBeweis", zeile(iw, "error"), true, frueher, {}, {{"immowelt"}, {}, {}}, "Veröffentlichen", {}},
        {"is24FehlerMitKennung",
         zeile(is24, "error", "77"),
         {},
         spaeter,
         {"email"},
         {},
         "Alles veröffentlicht",
         {"immoscout24"}},
        {"is24FehlerAbgewaehlt",
         zeile(is24, "error", "77"),
         false,
         spaeter,
         {},
         {{}, {}, {"immoscout24"}},
         "Änderungen veröffentlichen",
         {}},
    };
    for (const Fall& f : faelle) {
        E e = eingabe();
        // The case's portal is the only one listed, so the plan and the erneut list can hold
        // nothing else.
        e.portale = {{f.zeile.portal_id, f.zeile.portal_id, "X"}};
        e.syndikationen = {f.zeile};
        e.listing.updated_at = f.geaendert;
        // Inserted only when the case has a choice: a missing entry means the tick follows the
        // online state, while false means the user unticked the portal and asks for withdrawal.
        if (f.wahl) e.auswahl.insert(f.zeile.portal_id, *f.wahl);
        if (!f.kontakt.isEmpty()) e.kontaktFelder.insert(f.zeile.portal_id, f.kontakt);
        const ObjektPortalStand s = ObjektPortalStand::bauen(e);
        EXPECT_EQ(s.plan, f.plan) << f.name;
        EXPECT_EQ(s.knopf, f.knopf) << f.name;
        // The button is active exactly when there is something to do, so its state is derived from
        // the expected plan instead of being listed per case.
        EXPECT_EQ(s.knopfAktiv, !f.plan.istLeer()) << f.name;
        EXPECT_EQ(s.erneut, f.erneut) << f.name;
        EXPECT_EQ(s.zeilen.first().angehakt, f.wahl.value_or(R::istOnline(f.zeile.portal_id, &f.zeile))) << f.name;
    }
}

// A missing, empty or DRAFT verification, or a missing right to edit, locks the row. What is
// already online must still show its true state and stay ticked, so that the user sees it.
TEST(ObjektPortalStand, ohnePruefungOderRechtWirdNichtsGeplant) {
    for (const auto& [verifizierung, darf] :
         std::initializer_list<std::pair<std::optional<QString>, bool>>{{std::nullopt, true},
                                                                        {QString(), true},
                                                                        {QStringLiteral("DRAFT"), true},
                                                                        {QStringLiteral("VERIFIED"), false}}) {
        E e = eingabe();
        e.listing.verification_status = verifizierung;
        e.darfBearbeiten = darf;
        e.syndikationen = {zeile("immowelt", "published", {}, frueher)};
        const ObjektPortalStand s = ObjektPortalStand::bauen(e);
        EXPECT_TRUE(s.plan.istLeer());
        EXPECT_FALSE(s.knopfAktiv);
        const auto& iw = zeileVon(s, "immowelt");
        EXPECT_FALSE(iw.waehlbar);
        EXPECT_TRUE(iw.angehakt);
        EXPECT_EQ(iw.zustand, "Übertragen");
        EXPECT_EQ(iw.ton, R::Ton::gut);
    }
    E e = eingabe();
    // The status is matched without regard to case: lower-case verified passes as VERIFIED does.
    e.listing.verification_status = QStringLiteral("verified");
    EXPECT_TRUE(ObjektPortalStand::bauen(e).istVerifiziert);
}

// A locked listing may still be taken offline, but nothing may be sent. Although the listing
// changed after its last sync, neither an update nor another transfer is offered.
TEST(ObjektPortalStand, gesperrtNurZurueckziehen) {
    E e = eingabe();
    e.listing.gesperrt_seit = frueher;
    e.listing.updated_at = spaeter;
    e.syndikationen = {zeile("immowelt", "published", {}, frueher)};
    ObjektPortalStand s = ObjektPortalStand::bauen(e);
    EXPECT_TRUE(s.istGesperrt);
    EXPECT_TRUE(s.plan.istLeer());
    EXPECT_TRUE(s.erneut.isEmpty());
    EXPECT_FALSE(zeileVon(s, "immoscout24").waehlbar);
    // The running portal stays selectable, because clearing its tick is the way to withdraw it.
    // immoscout24 is not online, so its row is closed.
    EXPECT_TRUE(zeileVon(s, "immowelt").waehlbar);
    e.auswahl.insert("immowelt", false);
    s = ObjektPortalStand::bauen(e);
    EXPECT_EQ(s.plan.zurueckziehen, (QStringList{"immowelt"}));
}

// Missing mandatory details stop a first publication but must not lock a running portal, or it
// could no longer be unticked and withdrawn.
TEST(ObjektPortalStand, lueckenSperrenNurNichtLaufendePortale) {
    E e = eingabe();
    e.auswahl = {{"immoscout24", true}, {"immowelt", true}};
    e.luecken.insert("immowelt", {{"energyCreated", "Erstellungsdatum"}});
    ObjektPortalStand s = ObjektPortalStand::bauen(e);
    EXPECT_FALSE(zeileVon(s, "immowelt").waehlbar);
    // Both portals are ticked, yet only the one without gaps is planned: a tick on a row that
    // cannot be selected has no effect.
    EXPECT_EQ(s.plan.neu, (QStringList{"immoscout24"}));
    EXPECT_EQ(zeileVon(s, "immowelt").luecken.size(), 1);
    e.syndikationen = {zeile("immowelt", "published", {}, frueher)};
    s = ObjektPortalStand::bauen(e);
    EXPECT_TRUE(zeileVon(s, "immowelt").waehlbar);
}

TEST(ObjektPortalStand, verbindungUndAnbieterId) {
    E e = eingabe();
    // immoscout24 has no active flag and so is not connected. immowelt is active, but its provider
    // id consists of two blanks, which counts as missing.
    e.konfigurationen = {verbunden("immoscout24", std::nullopt),
                         {"immowelt", true, JSONWert(JSONWert::Objekt{{"anbieterId", JSONWert(u"  ")}})}};
    e.syndikationen = {zeile("immoscout24", "published", "158", frueher)};
    const ObjektPortalStand s = ObjektPortalStand::bauen(e);
    const auto& is24 = zeileVon(s, "immoscout24");
    EXPECT_FALSE(is24.verbunden);
    EXPECT_FALSE(is24.waehlbar);
    // The row is published while its account is not connected, which has a flag of its own. The
    // state still counts as online and keeps the row in syndikation, but the external id 158 is
    // not passed on as kennung and no placement is offered.
    EXPECT_TRUE(is24.laeuftAusgeschaltet);
    EXPECT_EQ(is24.kennung, std::nullopt);
    EXPECT_FALSE(is24.platzierungMoeglich);
    EXPECT_TRUE(is24.syndikation.has_value());
    EXPECT_TRUE(s.schonOnline);
    const auto& iw = zeileVon(s, "immowelt");
    EXPECT_TRUE(iw.anbieterIdFehlt);
    EXPECT_FALSE(iw.waehlbar);

    // A number counts as a provider id; one blank configuration of a portal is enough to miss it.
    e.konfigurationen = {verbunden("immoscout24"),
                         {"immowelt", true, JSONWert(JSONWert::Objekt{{"anbieterId", JSONWert(4711)}})}};
    EXPECT_FALSE(zeileVon(ObjektPortalStand::bauen(e), "immowelt").anbieterIdFehlt);
    // The added configuration is inactive and has no credentials, yet it is enough to report the
    // provider id as missing, although the first one has it.
    e.konfigurationen.append({"immowelt", false, std::nullopt});
    EXPECT_TRUE(zeileVon(ObjektPortalStand::bauen(e), "immowelt").anbieterIdFehlt);
}

TEST(ObjektPortalStand, geaendertOhneAnbieterIdIstNichtAktuell) {
    // immowelt runs and has changed, but without its provider id it cannot be sent: the hint
    // says what its row says instead of calling every chosen portal up to date.
    E e = eingabe();
    e.konfigurationen = {verbunden("immoscout24"),
                         {"immowelt", true, JSONWert(JSONWert::Objekt{{"anbieterId", JSONWert(u"")}})}};
    // The listing's time equals immoscout24's sync time and lies after immowelt's, so only
    // immowelt counts as changed.
    e.listing.updated_at = spaeter;
    e.syndikationen = {zeile("immoscout24", "published", "158", spaeter), zeile("immowelt", "published", {}, frueher)};
    ObjektPortalStand s = ObjektPortalStand::bauen(e);
    EXPECT_TRUE(zeileVon(s, "immowelt").geaendert);
    EXPECT_TRUE(s.plan.istLeer());
    // The plan is empty because the change cannot be sent, so the hint is put together from the
    // row's own text and the portal's name.
    EXPECT_EQ(s.planHinweis, ObjektPortalStand::text("geaendert") + ": immowelt");
    // Unticked it is no chosen portal; nor is it when nothing changed.
    e.auswahl = {{"immowelt", false}};
    EXPECT_EQ(ObjektPortalStand::bauen(e).planHinweis, ObjektPortalStand::text("planAktuell"));
    e.auswahl.clear();
    // Both rows are now synced at spaeter, so the missing provider id alone no longer keeps the
    // hint from saying that all is up to date.
    e.syndikationen = {zeile("immoscout24", "published", "158", spaeter), zeile("immowelt", "published", {}, spaeter)};
    EXPECT_EQ(ObjektPortalStand::bauen(e).planHinweis, ObjektPortalStand::text("planAktuell"));
}

TEST(ObjektPortalStand, zeilenfelder) {
    E e = eingabe();
    PortalSyndikation fehler = zeile("immoscout24", "error", "77");
    // The message shown in the row is taken from the meldung key of error_details.
    fehler.error_details = JSONWert(JSONWert::Objekt{{"meldung", JSONWert(u"Kontingent erschöpft")}});
    e.syndikationen = {fehler, zeile("immowelt", "published", {}, frueher)};
    e.listing.updated_at = spaeter;
    e.kontaktFelder.insert("immowelt", {"email"});
    e.kontaktSatz = QHash<QString, QString>{{"immowelt", "Deine Kontaktdaten …"}};
    ObjektPortalStand s = ObjektPortalStand::bauen(e);
    const auto& is24 = zeileVon(s, "immoscout24");
    EXPECT_EQ(is24.fehler, "Kontingent erschöpft");
    EXPECT_EQ(is24.kennung, "77");
    EXPECT_EQ(is24.ton, R::Ton::fehler);
    // An error row offers no placement even though it has an external id. Further down, a queued
    // row without an id does offer one.
    EXPECT_FALSE(is24.platzierungMoeglich);
    const auto& iw = zeileVon(s, "immowelt");
    EXPECT_TRUE(iw.geaendert);
    EXPECT_EQ(iw.zuletztUebertragen, frueher);
    EXPECT_EQ(iw.kontaktSatz, "Deine Kontaktdaten …");
    EXPECT_EQ(iw.uebergabe, R::dateiHinweis("immowelt"));
    EXPECT_EQ(iw.hinweis, std::nullopt);
    EXPECT_EQ(s.plan.aktualisieren, (QStringList{"immowelt"}));
    EXPECT_EQ(s.erneut, (QStringList{"immoscout24", "immowelt"}));
    // neuAnlegen is the part of erneut that gets an extra sentence. Here it holds immowelt but not
    // immoscout24, whose row has an external id.
    EXPECT_EQ(s.neuAnlegen, (QStringList{"immowelt"}));
    // The caller supplies the names. Upper case proves that the sentence uses this function and
    // not the names stored in the rows.
    const auto name = [](const QString& id) { return id.toUpper(); };
    // The two texts are joined without a separator, so any space between them has to come from the
    // texts themselves.
    EXPECT_EQ(s.erneutSatz(name), ObjektPortalStand::text("erneutText", {{"namen", "IMMOSCOUT24, IMMOWELT"}}) +
                                      ObjektPortalStand::text("erneutNeuAnlegen", {{"namen", "IMMOWELT"}}));

    // A queued row already counts as online, but the later updated_at plans no update while it
    // waits.
    e.syndikationen = {zeile("immoscout24", "queued")};
    s = ObjektPortalStand::bauen(e);
    EXPECT_TRUE(zeileVon(s, "immoscout24").platzierungMoeglich);
    EXPECT_TRUE(s.schonOnline);
    EXPECT_TRUE(s.plan.aktualisieren.isEmpty());
}

TEST(ObjektPortalStand, zurueckSaetze) {
    const auto name = [](const QString& id) { return QStringLiteral("«%1»").arg(id); };
    // zurueckSaetze needs nothing but the plan, so a default state with a plan set by hand is
    // enough and bauen is not called.
    ObjektPortalStand s;
    s.plan = {{}, {}, {"immowelt"}};
    ObjektPortalStand::ZurueckSaetze z = s.zurueckSaetze(name);
    EXPECT_EQ(z.titel, ObjektPortalStand::text("zurueckTitel", {{"namen", "«immowelt»"}}));
    EXPECT_EQ(z.text, ObjektPortalStand::text("zurueckEins"));
    EXPECT_EQ(z.knopf, ObjektPortalStand::text("zurueckKnopfEins", {{"namen", "«immowelt»"}}));
    // With nothing to publish or update, the side sentence is empty.
    EXPECT_EQ(z.nebenbei, QString());
    // Two withdrawals switch text and button to the plural forms. The other two plan groups fill
    // nebenbei, new ones first, joined by one space.
    s.plan = {{"a"}, {"b"}, {"immowelt", "immoscout24"}};
    z = s.zurueckSaetze(name);
    EXPECT_EQ(z.text, ObjektPortalStand::text("zurueckViele"));
    EXPECT_EQ(z.knopf, ObjektPortalStand::text("zurueckKnopfViele"));
    EXPECT_EQ(z.nebenbei, ObjektPortalStand::text("nebenbeiNeu", {{"namen", "«a»"}}) + u' ' +
                              ObjektPortalStand::text("nebenbeiAktualisieren", {{"namen", "«b»"}}));
}

// Portals are not merged by id: listing immowelt twice gives two rows, and the single choice
// applies to both, so the plan names it twice.
TEST(ObjektPortalStand, doppeltesPortalGibtZweiZeilen) {
    E e = eingabe();
    e.auswahl = {{"immowelt", true}};
    e.portale = {{"immowelt", "immowelt", "IW"}, {"immowelt", "immowelt", "IW"}};
    const ObjektPortalStand s = ObjektPortalStand::bauen(e);
    EXPECT_EQ(s.zeilen.size(), 2);
    EXPECT_EQ(s.plan.neu, (QStringList{"immowelt", "immowelt"}));
}

TEST(ObjektPortalStand, eingabeAusJSON) {
    // updated_at may be null, and kontaktSatz is left out to show that it is optional.
    const E e = E::lesen(JSONWert::lesen(R"({"portale":[{"id":"immowelt","name":"immowelt","kuerzel":"IW"}],
        "konfigurationen":[{"portal_id":"immowelt","is_active":true,"credentials":{"anbieterId":"1"}}],
        "syndikationen":[{"id":"s","portal_id":"immowelt","status":"published","last_synced_at":"2026-12-01T10:00:00Z"}],
        "listing":{"verification_status":"VERIFIED","updated_at":null},
        "luecken":{"immowelt":[{"feld":"f","label":"F"}]},"kontaktFelder":{"immowelt":["email"]},
        "darfBearbeiten":true,"auswahl":{"immowelt":false}})"));
    EXPECT_EQ(e.luecken.value("immowelt").size(), 1);
    EXPECT_EQ(e.kontaktSatz, std::nullopt);
    // The published row and the choice false must both have been read correctly for a withdrawal
    // to come out.
    EXPECT_EQ(ObjektPortalStand::bauen(e).plan.zurueckziehen, (QStringList{"immowelt"}));
    // darfBearbeiten is missing here. An absent right must fail to decode and not silently become
    // a yes or a no.
    EXPECT_THROW(
        E::lesen(JSONWert::lesen(R"({"portale":[],"konfigurationen":[],"syndikationen":[],"listing":{},"luecken":{},
        "kontaktFelder":{},"auswahl":{}})")),
        Dekodierfehler);
    // Here darfBearbeiten is present, but a contact field is the number 1 where a string belongs.
    EXPECT_THROW(
        E::lesen(JSONWert::lesen(R"({"portale":[],"konfigurationen":[],"syndikationen":[],"listing":{},"luecken":{},
        "kontaktFelder":{"a":[1]},"darfBearbeiten":true,"auswahl":{}})")),
        Dekodierfehler);
}

}  // namespace
