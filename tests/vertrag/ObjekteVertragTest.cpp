/*
 * Checks the listings interface through one typed fixture: paging, loading, form changes, the bin,
 * visibility, images and cancellation. Most tests start from the one listing the environment
 * knows, write through daten and then load again, so that both the returned object and the stored
 * one are checked. The thread running through them is standRoh, the version a listing carries: a
 * form change must pass the version last read, and a successful write replaces it. Failures come
 * back through vertragsFehler, which returns the RivurFehler or records a test failure if none was
 * thrown.
 */
#include "Umgebungen.h"

#include "daten/ObjekteAblauf.h"
#include "kern/Aufgaben.h"

#include <QSet>

#include <functional>

// What every listings data source does, whatever stands behind it.
template <class U>
class ObjekteVertrag : public testing::Test {
protected:
    U u;
    Objekt laden(const QUuid& id) { return warteAuf(u.daten.objektLaden(id, {})); }
};

using ObjekteQuellen = testing::Types<DemoObjekteUmgebung>;
// A further environment joins by being added to the type list above; it has to offer daten and
// bekannt().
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
    // This equality also requires that all listings fit on the first page of 100.
    EXPECT_EQ(warteAuf(alleObjekte(this->u.daten, {})).size(), seite.objekte.size());
}

TYPED_TEST(ObjekteVertrag, UnbekanntIstEinServerfehler) {
    const QUuid fremd = QUuid::createUuid();
    EXPECT_EQ(vertragsFehler([&] { this->laden(fremd); }).art(), RivurFehler::Art::server);
    EXPECT_EQ(vertragsFehler([&] { warteAuf(this->u.daten.objektLoeschen(fremd, false, false, {})); }).art(),
              RivurFehler::Art::server);
}

TYPED_TEST(ObjekteVertrag, AendernVerlangtDenAktuellenStand) {
    const Objekt o = this->laden(this->u.bekannt());
    // The last data argument is the version the caller read. It is dereferenced, so the listing
    // must carry one.
    const Objekt neu = warteAuf(
        this->u.daten.formularAendern(o.id(), {{QStringLiteral("city"), JSONWert(u"Lindau")}}, *o.standRoh, {}));
    // The change must show both in the raw field "city" and in the value ort read from it.
    EXPECT_EQ(neu.felder().wert(QStringLiteral("city")), JSONWert(u"Lindau"));
    EXPECT_EQ(neu.ort, QStringLiteral("Lindau"));
    // The returned object carries the stored version, so a caller can save again without loading
    // first.
    EXPECT_EQ(this->laden(o.id()).standRoh, neu.standRoh);
    // The copy read before the change is stale now; the listing keeps the change.
    const RivurFehler f = vertragsFehler([&] {
        warteAuf(this->u.daten.formularAendern(o.id(), {{QStringLiteral("city"), JSONWert(u"Ulm")}}, *o.standRoh, {}));
    });
    EXPECT_TRUE(f.istStandVeraltet());
    EXPECT_EQ(this->laden(o.id()).ort, QStringLiteral("Lindau"));
}

TYPED_TEST(ObjekteVertrag, PapierkorbUndZurueck) {
    // The third argument decides: false moves the listing to the bin and returns false, true
    // removes it for good and returns true. The restore in between proves that the first step can
    // be undone; after the last one a load fails with code 404.
    EXPECT_FALSE(warteAuf(this->u.daten.objektLoeschen(this->u.bekannt(), false, false, {})));
    EXPECT_TRUE(this->laden(this->u.bekannt()).imPapierkorbSeit);
    warteAuf(this->u.daten.objektWiederherstellen(this->u.bekannt(), {}));
    EXPECT_FALSE(this->laden(this->u.bekannt()).imPapierkorbSeit);
    EXPECT_TRUE(warteAuf(this->u.daten.objektLoeschen(this->u.bekannt(), false, true, {})));
    EXPECT_EQ(vertragsFehler([&] { this->laden(this->u.bekannt()); }).code(), QStringLiteral("404"));
}

TYPED_TEST(ObjekteVertrag, AngelegtesObjektIstPrivatUndAenderbar) {
    const Objekt neu =
        warteAuf(this->u.daten.objektAnlegen({{QStringLiteral("objectTitle"), JSONWert(u"Neu am See")}}, {}));
    EXPECT_EQ(neu.titel, QStringLiteral("Neu am See"));
    EXPECT_EQ(neu.sichtbarkeit, Sichtbarkeit::privat());
    // ASSERT leaves the test here, since dereferencing an empty version in the next call would be
    // undefined.
    ASSERT_TRUE(neu.standRoh);
    EXPECT_NO_THROW(
        warteAuf(this->u.daten.formularAendern(neu.id(), {{QStringLiteral("rooms"), JSONWert(2)}}, *neu.standRoh, {})));
    EXPECT_EQ(this->laden(neu.id()).zimmer, 2);
}

TYPED_TEST(ObjekteVertrag, SichtbarkeitUndBilder) {
    warteAuf(this->u.daten.sichtbarkeitAendern(this->u.bekannt(), Sichtbarkeit::offMarket(), false, {}));
    EXPECT_EQ(this->laden(this->u.bekannt()).sichtbarkeit, Sichtbarkeit::offMarket());
    const Objekt o = this->laden(this->u.bekannt());
    ASSERT_TRUE(o.bildUebersicht);
    // Guarantees that at(1) below is within range.
    ASSERT_GE(o.bildUebersicht->reihenfolge.size(), 2);
    const QString zweites = o.bildUebersicht->reihenfolge.at(1);
    // The sort names a single path, not the full order, and that image must still come first.
    const Objekt neu = warteAuf(this->u.daten.bilderAendern(o.id(), BildAktion::Sortieren{{zweites}}, {}));
    EXPECT_EQ(neu.bildUebersicht->reihenfolge.first(), zweites);
    EXPECT_EQ(this->laden(o.id()).bildUebersicht, neu.bildUebersicht);
}

TYPED_TEST(ObjekteVertrag, AbbruchEndetStill) {
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(warteAuf(this->u.daten.objektLaden(this->u.bekannt(), quelle.abbruch())), Abgebrochen);
    // The version passed is empty, yet the outcome must be Abgebrochen and not a complaint about a
    // stale version.
    EXPECT_THROW(warteAuf(this->u.daten.formularAendern(this->u.bekannt(), {}, QString(), quelle.abbruch())),
                 Abgebrochen);
}

TYPED_TEST(ObjekteVertrag, SeitenDeckenAlleObjekteOhneDoppel) {
    const int gesamt = warteAuf(this->u.daten.objektSeite(0, 1, {})).gesamt;
    // With fewer than three listings, pages of two would never go beyond the first page.
    ASSERT_GE(gesamt, 3);
    QSet<QUuid> gesehen;
    // Runs one page past the end: for a total of 3 it asks for pages 0, 1 and 2, where 0 and 1
    // hold everything. The extra page must still report the same total and add no listing.
    for (int seite = 0; seite * 2 < gesamt + 2; ++seite) {
        const ObjektSeite s = warteAuf(this->u.daten.objektSeite(seite, 2, {}));
        EXPECT_EQ(s.gesamt, gesamt);
        EXPECT_LE(s.objekte.size(), 2);
        for (const Objekt& o : s.objekte) {
            EXPECT_FALSE(gesehen.contains(o.id())) << "doppelt";
            gesehen.insert(o.id());
        }
    }
    // No id came twice, so an equal count means that the pages left nothing out.
    EXPECT_EQ(gesehen.size(), gesamt);
}

// Two saves in one moment still leave two versions apart: the first one's is stale after the
// second. Visibility and image changes move the version on as well.
TYPED_TEST(ObjekteVertrag, JederSchreibvorgangRuecktDenStandVor) {
    const Objekt o = this->laden(this->u.bekannt());
    const Objekt erste =
        warteAuf(this->u.daten.formularAendern(o.id(), {{QStringLiteral("floor"), JSONWert(4)}}, *o.standRoh, {}));
    // Saves with the version returned by the first save, without a load in between.
    const Objekt zweite =
        warteAuf(this->u.daten.formularAendern(o.id(), {{QStringLiteral("floor"), JSONWert(5)}}, *erste.standRoh, {}));
    EXPECT_NE(zweite.standRoh, erste.standRoh);
    EXPECT_TRUE(vertragsFehler([&] {
                    warteAuf(this->u.daten.formularAendern(o.id(), {{QStringLiteral("floor"), JSONWert(6)}},
                                                           *erste.standRoh, {}));
                }).istStandVeraltet());
    // 5 comes from the second save; the refused third one would have left 6.
    EXPECT_EQ(this->laden(o.id()).feldWert(QStringLiteral("floor")), JSONWert(5));

    warteAuf(this->u.daten.sichtbarkeitAendern(o.id(), Sichtbarkeit::privat(), false, {}));
    const Objekt nachSichtbarkeit = this->laden(o.id());
    EXPECT_NE(nachSichtbarkeit.standRoh, zweite.standRoh);
    // Sorts by the paths the listing itself has just reported. Even this write has to produce a
    // new version.
    const Objekt nachBildern =
        warteAuf(this->u.daten.bilderAendern(o.id(), BildAktion::Sortieren{nachSichtbarkeit.bildPfade()}, {}));
    EXPECT_NE(nachBildern.standRoh, nachSichtbarkeit.standRoh);
    EXPECT_EQ(this->laden(o.id()).standRoh, nachBildern.standRoh);
}

// A token fired before a write ends it with Abgebrochen and changes nothing.
TYPED_TEST(ObjekteVertrag, AbgebrochenesSchreibenAendertNichts) {
    const Objekt alt = this->laden(this->u.bekannt());
    const int vorher = warteAuf(this->u.daten.objektSeite(0, 1, {})).gesamt;
    AbbruchQuelle quelle;
    quelle.abbrechen();
    const Abbruch ab = quelle.abbruch();
    ObjekteDaten& d = this->u.daten;
    // Each call uses the existing listing, and the form change its current version, so that the
    // fired token is the reason for the failure and not bad input.
    const std::function<void()> faelle[] = {
        [&] {
            warteAuf(d.formularAendern(alt.id(), {{QStringLiteral("floor"), JSONWert(7)}}, *alt.standRoh, ab));
        },
        [&] { warteAuf(d.objektLoeschen(alt.id(), false, true, ab)); },
        [&] {
            warteAuf(d.objektAnlegen({{QStringLiteral("city"), JSONWert(u"Kempten")}}, ab));
        },
        [&] { warteAuf(d.sichtbarkeitAendern(alt.id(), Sichtbarkeit::archiviert(), false, ab)); },
        [&] { warteAuf(d.bilderAendern(alt.id(), BildAktion::Sortieren{alt.bildPfade()}, ab)); },
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        // Names the failing case by its index: 0 form change, 1 final deletion, 2 creation, 3
        // visibility, 4 images.
        SCOPED_TRACE(i);
        EXPECT_THROW(faelle[i](), Abgebrochen);
    }
    // This load would itself throw had the deletion gone through. The version then rules out a
    // changed listing, and the total below an added one.
    const Objekt danach = this->laden(alt.id());
    EXPECT_EQ(danach.standRoh, alt.standRoh);
    EXPECT_EQ(danach.sichtbarkeit, alt.sichtbarkeit);
    EXPECT_EQ(warteAuf(this->u.daten.objektSeite(0, 1, {})).gesamt, vorher);
}
