#include "Umgebungen.h"

#include "daten/ObjekteAblauf.h"
#include "kern/Aufgaben.h"

// What every listings data source does, whatever stands behind it.
template<class U>
class ObjekteVertrag : public testing::Test {
protected:
    U u;
    Objekt laden(const QUuid& id) { return warteAuf(u.daten.objektLaden(id, {})); }
};

using ObjekteQuellen = testing::Types<DemoObjekteUmgebung>;
TYPED_TEST_SUITE(ObjekteVertrag, ObjekteQuellen);

TYPED_TEST(ObjekteVertrag, SeiteUndEinzelnes) {
    const ObjektSeite seite = warteAuf(this->u.daten.objektSeite(0, 100, {}));
    EXPECT_GE(seite.gesamt, seite.objekte.size());
    bool dabei = false;
    for (const Objekt& o : seite.objekte) dabei = dabei || o.id() == this->u.bekannt();
    EXPECT_TRUE(dabei);
    const Objekt o = this->laden(this->u.bekannt());
    EXPECT_EQ(o.id(), this->u.bekannt());
    EXPECT_TRUE(o.standRoh);
    EXPECT_EQ(warteAuf(alleObjekte(this->u.daten, {})).size(), seite.objekte.size());
}

TYPED_TEST(ObjekteVertrag, UnbekanntIstEinServerfehler) {
    const QUuid fremd = QUuid::createUuid();
    EXPECT_EQ(vertragsFehler([&] { this->laden(fremd); }).art(), RivurFehler::Art::server);
    EXPECT_EQ(vertragsFehler([&] { warteAuf(this->u.daten.objektLoeschen(fremd, false, false, {})); }).art(), RivurFehler::Art::server);
}

TYPED_TEST(ObjekteVertrag, AendernVerlangtDenAktuellenStand) {
    const Objekt o = this->laden(this->u.bekannt());
    const Objekt neu = warteAuf(this->u.daten.formularAendern(o.id(), {{QStringLiteral("city"), JSONWert(u"Lindau")}}, *o.standRoh, {}));
    EXPECT_EQ(neu.felder().wert(QStringLiteral("city")), JSONWert(u"Lindau"));
    EXPECT_EQ(neu.ort, QStringLiteral("Lindau"));
    EXPECT_EQ(this->laden(o.id()).standRoh, neu.standRoh);
    // The copy read before the change is stale now; the listing keeps the change.
    const RivurFehler f =
        vertragsFehler([&] { warteAuf(this->u.daten.formularAendern(o.id(), {{QStringLiteral("city"), JSONWert(u"Ulm")}}, *o.standRoh, {})); });
    EXPECT_TRUE(f.istStandVeraltet());
    EXPECT_EQ(this->laden(o.id()).ort, QStringLiteral("Lindau"));
}

TYPED_TEST(ObjekteVertrag, PapierkorbUndZurueck) {
    EXPECT_FALSE(warteAuf(this->u.daten.objektLoeschen(this->u.bekannt(), false, false, {})));
    EXPECT_TRUE(this->laden(this->u.bekannt()).imPapierkorbSeit);
    warteAuf(this->u.daten.objektWiederherstellen(this->u.bekannt(), {}));
    EXPECT_FALSE(this->laden(this->u.bekannt()).imPapierkorbSeit);
    EXPECT_TRUE(warteAuf(this->u.daten.objektLoeschen(this->u.bekannt(), false, true, {})));
    EXPECT_EQ(vertragsFehler([&] { this->laden(this->u.bekannt()); }).code(), QStringLiteral("404"));
}

TYPED_TEST(ObjekteVertrag, AngelegtesObjektIstPrivatUndAenderbar) {
    const Objekt neu = warteAuf(this->u.daten.objektAnlegen({{QStringLiteral("objectTitle"), JSONWert(u"Neu am See")}}, {}));
    EXPECT_EQ(neu.titel, QStringLiteral("Neu am See"));
    EXPECT_EQ(neu.sichtbarkeit, Sichtbarkeit::privat());
    ASSERT_TRUE(neu.standRoh);
    EXPECT_NO_THROW(warteAuf(this->u.daten.formularAendern(neu.id(), {{QStringLiteral("rooms"), JSONWert(2)}}, *neu.standRoh, {})));
    EXPECT_EQ(this->laden(neu.id()).zimmer, 2);
}

TYPED_TEST(ObjekteVertrag, SichtbarkeitUndBilder) {
    warteAuf(this->u.daten.sichtbarkeitAendern(this->u.bekannt(), Sichtbarkeit::offMarket(), false, {}));
    EXPECT_EQ(this->laden(this->u.bekannt()).sichtbarkeit, Sichtbarkeit::offMarket());
    const Objekt o = this->laden(this->u.bekannt());
    ASSERT_TRUE(o.bildUebersicht);
    ASSERT_GE(o.bildUebersicht->reihenfolge.size(), 2);
    const QString zweites = o.bildUebersicht->reihenfolge.at(1);
    const Objekt neu = warteAuf(this->u.daten.bilderAendern(o.id(), BildAktion::Sortieren{{zweites}}, {}));
    EXPECT_EQ(neu.bildUebersicht->reihenfolge.first(), zweites);
    EXPECT_EQ(this->laden(o.id()).bildUebersicht, neu.bildUebersicht);
}

TYPED_TEST(ObjekteVertrag, AbbruchEndetStill) {
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(warteAuf(this->u.daten.objektLaden(this->u.bekannt(), quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(warteAuf(this->u.daten.formularAendern(this->u.bekannt(), {}, QString(), quelle.abbruch())), Abgebrochen);
}
