#include "support/Test.h"

#include "FakeObjekteDaten.h"
#include "Fixtures.h"
#include "daten/ObjekteAblauf.h"
#include "kern/Aufgaben.h"

namespace {

const QUuid einheitID(QStringLiteral("5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d"));

// The unit fixture stored under the version "v1"; the caller's copy is the same.
Objekt einheit(FakeObjekteDaten& daten) {
    Objekt o = Objekt::lesen(fixture(QStringLiteral("einheit.json")));
    o.standRoh = QStringLiteral("v1");
    daten.ablegen(o);
    return o;
}

RivurFehler fehlerVon(const std::function<void()>& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt(QStringLiteral("kein Fehler"));
}

}  // namespace

TEST(PatchSpeichern, OhneKonfliktEinmal) {
    FakeObjekteDaten daten;
    const Objekt o = einheit(daten);
    const Objekt neu = warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}}, o, {}));
    EXPECT_EQ(neu.felder().wert(QStringLiteral("floor")), JSONWert(4));
    EXPECT_EQ(daten.aufrufe, QStringList{"aendern v1"});
}

TEST(PatchSpeichern, VeralteterStandMitUnveraendertenFeldernWirdEinmalWiederholt) {
    FakeObjekteDaten daten;
    const Objekt o = einheit(daten);
    daten.fremdAendern(o.id(), {{"unitNumber", JSONWert(u"3.02a")}});  // somebody else changed another field
    const QString fremd = *daten.objekt(o.id()).standRoh;
    const Objekt neu = warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}, {"rooms", JSONWert(3)}}, o, {}));
    EXPECT_EQ(daten.aufrufe, (QStringList{"aendern v1", "laden", "aendern " + fremd}));
    EXPECT_EQ(neu.felder().wert(QStringLiteral("floor")), JSONWert(4));
    EXPECT_EQ(neu.felder().wert(QStringLiteral("unitNumber")), JSONWert(u"3.02a"));
}

TEST(PatchSpeichern, FremdGeaendertesFeldGibtDenKonflikt) {
    FakeObjekteDaten daten;
    const Objekt o = einheit(daten);
    daten.fremdAendern(o.id(), {{"floor", JSONWert(5)}});
    const RivurFehler f = fehlerVon([&] { warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}}, o, {})); });
    EXPECT_EQ(f.art(), RivurFehler::Art::server);
    EXPECT_EQ(f.code(), QStringLiteral("STAND_VERALTET"));
    EXPECT_EQ(daten.aufrufe, (QStringList{"aendern v1", "laden"}));
    EXPECT_EQ(daten.objekt(o.id()).felder().wert(QStringLiteral("floor")), JSONWert(5));
}

TEST(PatchSpeichern, KeyOhneWertZaehltAlsAbwesend) {
    FakeObjekteDaten daten;
    const Objekt o = einheit(daten);
    // The formular lacks "einzelverkauf" on both sides: equal, so the save is retried.
    daten.fremdAendern(o.id(), {{"rooms", JSONWert(2)}});
    warteAuf(patchSpeichern(daten, {{"einzelverkauf", JSONWert(false)}}, o, {}));
    EXPECT_EQ(daten.aufrufe.size(), 3);
    // An empty change with a conflict is always retried.
    FakeObjekteDaten leer;
    const Objekt p = einheit(leer);
    leer.fremdAendern(p.id(), {{"floor", JSONWert(9)}});
    warteAuf(patchSpeichern(leer, {}, p, {}));
    EXPECT_EQ(leer.aufrufe.size(), 3);
}

TEST(PatchSpeichern, AndereFehlerOhneNeuladen) {
    struct Fall {
        const char* name;
        QString operation;
        RivurFehler fehler;
        QStringList aufrufe;
    };
    const Fall faelle[] = {
        {"anderer Code", QStringLiteral("aendern"), RivurFehler::server(QStringLiteral("500"), QStringLiteral("Fehler")), {"aendern v1"}},
        {"ohne Code", QStringLiteral("aendern"), RivurFehler::server(std::nullopt, QStringLiteral("STAND_VERALTET")), {"aendern v1"}},
        {"kein Netz", QStringLiteral("aendern"), RivurFehler::keinNetz(), {"aendern v1"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        FakeObjekteDaten daten;
        const Objekt o = einheit(daten);
        daten.fehler[fall.operation].push_back(fall.fehler);
        const RivurFehler f = fehlerVon([&] { warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}}, o, {})); });
        EXPECT_EQ(f, fall.fehler);
        EXPECT_EQ(daten.aufrufe, fall.aufrufe);
    }

    // The reload fails: that failure reaches the caller.
    FakeObjekteDaten daten;
    const Objekt o = einheit(daten);
    daten.fremdAendern(o.id(), {{"rooms", JSONWert(2)}});
    daten.fehler["laden"].push_back(RivurFehler::keinZugriff());
    EXPECT_EQ(fehlerVon([&] { warteAuf(patchSpeichern(daten, {{"floor", JSONWert(4)}}, o, {})); }), RivurFehler::keinZugriff());

    // The second save fails: no third attempt.
    FakeObjekteDaten zweimal;
    const Objekt p = einheit(zweimal);
    zweimal.fremdAendern(p.id(), {{"rooms", JSONWert(2)}});
    zweimal.fehler["aendern"].push_back(RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("alt")));
    zweimal.fehler["aendern"].push_back(RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("wieder")));
    const RivurFehler f = fehlerVon([&] { warteAuf(patchSpeichern(zweimal, {{"floor", JSONWert(4)}}, p, {})); });
    EXPECT_EQ(f.nachricht(), QStringLiteral("wieder"));
    EXPECT_EQ(zweimal.aufrufe.size(), 3);
}

TEST(VerkaufsstandSetzen, Versionspruefung) {
    {
        // No version on the caller's copy: loaded first.
        FakeObjekteDaten daten;
        Objekt o = einheit(daten);
        o.standRoh.reset();
        const Objekt neu = warteAuf(verkaufsstandSetzen(daten, Verkaufsstand::verkauft, o, {}));
        EXPECT_EQ(daten.aufrufe, (QStringList{"laden", "aendern v1"}));
        EXPECT_EQ(neu.verkaufsstand(), Verkaufsstand::verkauft);
    }
    {
        // The caller read "reserved" and so did the fresh listing: retried once.
        FakeObjekteDaten daten;
        const Objekt o = einheit(daten);
        daten.fremdAendern(o.id(), {{"floor", JSONWert(7)}});
        const Objekt neu = warteAuf(verkaufsstandSetzen(daten, Verkaufsstand::verkauft, o, {}));
        EXPECT_EQ(daten.aufrufe.size(), 3);
        EXPECT_EQ(neu.verkaufsstand(), Verkaufsstand::verkauft);
    }
    {
        // "open" and no value both read frei: no change of the sale state, retried.
        FakeObjekteDaten daten;
        Objekt o = einheit(daten);
        o.formular->entfernen(QStringLiteral("saleStatus"));
        o.daten = JSONWert(JSONWert::Objekt{});
        daten.ablegen(o);
        ASSERT_EQ(o.verkaufsstand(), Verkaufsstand::frei);
        daten.fremdAendern(o.id(), {{"saleStatus", JSONWert(u"open")}});
        warteAuf(verkaufsstandSetzen(daten, Verkaufsstand::reserviert, o, {}));
        EXPECT_EQ(daten.aufrufe.size(), 3);
    }
    {
        // Somebody else sold the unit meanwhile: the conflict reaches the caller.
        FakeObjekteDaten daten;
        const Objekt o = einheit(daten);
        daten.fremdAendern(o.id(), {{"saleStatus", JSONWert(u"sold")}});
        const RivurFehler f = fehlerVon([&] { warteAuf(verkaufsstandSetzen(daten, Verkaufsstand::frei, o, {})); });
        EXPECT_EQ(f.code(), QStringLiteral("STAND_VERALTET"));
        EXPECT_EQ(daten.aufrufe, (QStringList{"aendern v1", "laden"}));
    }
}

TEST(GrundrisseEinsetzen, NacheinanderAnsEnde) {
    FakeObjekteDaten daten;
    const Objekt o = einheit(daten);
    const Objekt neu = warteAuf(grundrisseEinsetzen(daten, o, {"listings/5a4b/og.jpg", "listings/5a4b/wohnen.jpg", "listings/5a4b/dg.jpg"}, {}));
    EXPECT_EQ(daten.aufrufe.size(), 3);
    EXPECT_TRUE(daten.aufrufe.first().contains("\"platz\":10000"));
    // A path that is already a photo stays where it is.
    EXPECT_EQ(neu.bildUebersicht->grundrisse,
              (QStringList{"listings/5a4b/grundriss_v2.jpg", "listings/5a4b/grundriss_3d.jpg", "listings/5a4b/og.jpg", "listings/5a4b/dg.jpg"}));

    FakeObjekteDaten leer;
    const Objekt p = einheit(leer);
    EXPECT_EQ(warteAuf(grundrisseEinsetzen(leer, p, {}, {})), leer.objekt(p.id()));
    EXPECT_EQ(leer.aufrufe, QStringList{"laden"});

    // The second call fails: the operation ends with its failure, the first floor plan stays inserted.
    FakeObjekteDaten halb;
    const Objekt q = einheit(halb);
    halb.fehler["bilder"] = {std::nullopt, RivurFehler::keinNetz()};
    EXPECT_EQ(fehlerVon([&] { warteAuf(grundrisseEinsetzen(halb, q, {"a.jpg", "b.jpg", "c.jpg"}, {})); }), RivurFehler::keinNetz());
    EXPECT_EQ(halb.aufrufe.size(), 2);
    EXPECT_TRUE(halb.objekt(q.id()).bildUebersicht->grundrisse.contains(QStringLiteral("a.jpg")));
    EXPECT_FALSE(halb.objekt(q.id()).bildUebersicht->grundrisse.contains(QStringLiteral("b.jpg")));
}

TEST(ObjekteDaten, FakeBeantwortetDieAnforderungen) {
    FakeObjekteDaten daten;
    const Objekt o = einheit(daten);
    EXPECT_EQ(warteAuf(daten.objektSeite(0, 10, {})).gesamt, 1);
    const Objekt neu = warteAuf(daten.objektAnlegen({{"title", JSONWert(u"Neu")}}, {}));
    EXPECT_TRUE(daten.gespeichert.contains(neu.id()));
    warteAuf(daten.sichtbarkeitAendern(o.id(), Sichtbarkeit::offMarket(), true, {}));
    EXPECT_EQ(daten.objekt(o.id()).sichtbarkeit, Sichtbarkeit::offMarket());
    EXPECT_FALSE(warteAuf(daten.objektLoeschen(o.id(), false, false, {})));
    EXPECT_TRUE(warteAuf(daten.objektLoeschen(o.id(), true, true, {})));
    EXPECT_EQ(fehlerVon([&] { warteAuf(daten.objektLaden(o.id(), {})); }).code(), QStringLiteral("404"));
    EXPECT_TRUE(warteAuf(daten.einheitenPlattformen({}, {})).isEmpty());
}

TEST(ObjektSeiteImHintergrund, LiestWieImVordergrundUndGibtFehlerWeiter) {
    const QByteArray seite = "{\"listings\":[" + fixtureBytes(QStringLiteral("einheit.json")) + ","
                             + fixtureBytes(QStringLiteral("haus_kauf.json")) + "],\"total\":7}";
    const ObjektSeite gelesen = warteAuf(objektSeiteImHintergrund(seite, {}));
    const ObjektSeite erwartet = ObjektSeite::ausBytes(seite);
    EXPECT_EQ(gelesen.objekte, erwartet.objekte);
    EXPECT_EQ(gelesen.gesamt, 7);

    EXPECT_THROW(warteAuf(objektSeiteImHintergrund("{\"listings\":[{\"id\":3}]}", {})), Dekodierfehler);
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(warteAuf(objektSeiteImHintergrund(seite, quelle.abbruch())), Abgebrochen);
}
