// The listings protocol as every data source must keep it, run against the demo class and the
// test fake the flow tests stand on (so that those tests stand on the same ground). The live
// class joins the list when it exists.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "objekt/FakeObjekteDaten.h"
#include "objekt/Fixtures.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "kern/Aufgaben.h"

#include <QSet>
#include <QTimeZone>

using namespace std::chrono_literals;

namespace {

// Besides the fixture listing it stores four empty ones under fresh ids, so the paging test has
// more than one page to walk: five listings in pages of two give 2, 2 and 1. Each gets the version
// "v1" by hand, because the tests assert that a loaded listing carries a version.
struct FakeSeite {
    FakeObjekteDaten daten;
    QUuid vorhanden;
    FakeSeite() {
        Objekt einheit = Objekt::lesen(fixture(QStringLiteral("einheit.json")));
        einheit.standRoh = QStringLiteral("v1");
        daten.ablegen(einheit);
        vorhanden = einheit.id();
        for (int i = 0; i < 4; ++i) {
            Objekt o = Objekt::leer(QUuid::createUuid());
            o.standRoh = QStringLiteral("v1");
            daten.ablegen(o);
        }
    }
    ObjekteDaten& objekte() { return daten; }
    // Empty, but it has to exist: the typed tests call it on both sides, and only the demo side
    // has a clock to move.
    void weiter() {}
};

// The order of the members matters: `bestand` takes the clock and its current time, and `daten`
// takes `bestand`. Members are built in declaration order, so moving `uhr` down would hand over an
// object not yet constructed.
struct DemoSeite {
    TestUhr uhr{QDateTime(QDate(2026, 12, 20), QTime(10, 0), QTimeZone::utc())};
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoObjekte daten{bestand};
    QUuid vorhanden = DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, 102);
    ObjekteDaten& objekte() { return daten; }
    // The demo's clock stands still unless moved; `weiter` is "a moment later".
    void weiter() { uhr.vorstellen(1s); }
};

// A side plugged in as `S` must be default-constructible and offer `vorhanden`, `objekte()` and
// `weiter()`. GoogleTest builds a new fixture for each test, so `s` starts fresh and one test's
// deletion or save cannot disturb the next.
template<class S>
class ObjekteVertrag : public testing::Test {
protected:
    S s;
    // Hands out the interface, not the concrete class, so the tests can use only what both data
    // sources promise.
    ObjekteDaten& d() { return s.objekte(); }
    Objekt laden() { return warteAuf(d().objektLaden(s.vorhanden, {})); }
    // Requests a page of size 1 and reads its `gesamt`, which counts all listings and not those on
    // the page.
    int gesamt() { return warteAuf(d().objektSeite(0, 1, {})).gesamt; }

    // Runs `f` and returns the error it threw, so a test can check its details, which EXPECT_THROW
    // would not give. Only RivurFehler is caught; an exception of an unrelated type goes on to
    // GoogleTest and fails the test there.
    static RivurFehler fehlerVon(const std::function<void()>& f) {
        try {
            f();
        } catch (const RivurFehler& e) {
            return e;
        }
        // ADD_FAILURE records the failure and carries on. FAIL() would not compile here, since it
        // returns without a value, so a placeholder error is returned for the caller's further
        // checks.
        ADD_FAILURE() << "kein RivurFehler";
        return RivurFehler::unbekannt(QStringLiteral("kein Fehler"));
    }
};

using Seiten = testing::Types<FakeSeite, DemoSeite>;
TYPED_TEST_SUITE(ObjekteVertrag, Seiten);

TYPED_TEST(ObjekteVertrag, SeitenDeckenAlleObjekteOhneDoppel) {
    const int gesamt = this->gesamt();
    ASSERT_GE(gesamt, 3);
    QSet<QUuid> gesehen;
    // The bound deliberately runs one page past the end. With 5 listings it asks for pages 0 to 3,
    // with 4 listings for pages 0 to 2; the last of them has nothing left, yet must answer without
    // an error and still report the full total.
    for (int seite = 0; seite * 2 < gesamt + 2; ++seite) {
        const ObjektSeite s = warteAuf(this->d().objektSeite(seite, 2, {}));
        EXPECT_EQ(s.gesamt, gesamt);
        EXPECT_LE(s.objekte.size(), 2);
        for (const Objekt& o : s.objekte) {
            EXPECT_FALSE(gesehen.contains(o.id())) << "doppelt";
            gesehen.insert(o.id());
        }
    }
    // No id came twice, so reaching the total also proves that none was left out.
    EXPECT_EQ(gesehen.size(), gesamt);
}

TYPED_TEST(ObjekteVertrag, UnbekannteKennungIstEinServerfehler) {
    const QUuid fremd = QUuid::createUuid();
    ObjekteDaten& d = this->d();
    // Each call sits in its own lambda so that an error is caught whether it comes from the call
    // itself or from waiting for it. A further write that takes an id can be added as one more
    // entry.
    const std::function<void()> faelle[] = {
        [&] { warteAuf(d.objektLaden(fremd, {})); },
        [&] { warteAuf(d.formularAendern(fremd, {{"floor", JSONWert(1)}}, QStringLiteral("v1"), {})); },
        [&] { warteAuf(d.objektLoeschen(fremd, false, false, {})); },
        [&] { warteAuf(d.sichtbarkeitAendern(fremd, Sichtbarkeit::privat(), false, {})); },
        [&] { warteAuf(d.bilderAendern(fremd, BildAktion::Papierkorb{{"a.jpg"}}, {})); },
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(i);
        const RivurFehler f = this->fehlerVon(faelle[i]);
        EXPECT_EQ(f.art(), RivurFehler::Art::server);
        // An unknown id must not look like a version conflict, not even for the form save, which
        // does send a version.
        EXPECT_FALSE(f.istStandVeraltet());
    }
}

// A save under the version last seen writes and moves the version on; a save under an older
// one fails as stale and changes nothing, also when it comes in the same moment.
TYPED_TEST(ObjekteVertrag, AendernNurUnterDemLetztenStand) {
    const Objekt alt = this->laden();
    ASSERT_TRUE(alt.standRoh);
    const Objekt neu = warteAuf(this->d().formularAendern(alt.id(), {{"floor", JSONWert(4)}}, *alt.standRoh, {}));
    ASSERT_TRUE(neu.standRoh);
    EXPECT_NE(*neu.standRoh, *alt.standRoh);
    EXPECT_EQ(neu.feldWert(QStringLiteral("floor")), JSONWert(4));
    // Loads again because the returned object alone would not prove that the save reached the
    // store.
    const Objekt gelesen = this->laden();
    EXPECT_EQ(gelesen.standRoh, neu.standRoh);
    EXPECT_EQ(gelesen.feldWert(QStringLiteral("floor")), JSONWert(4));

    const RivurFehler f = this->fehlerVon([&] { warteAuf(this->d().formularAendern(alt.id(), {{"floor", JSONWert(9)}}, *alt.standRoh, {})); });
    EXPECT_TRUE(f.istStandVeraltet());
    EXPECT_EQ(this->laden().feldWert(QStringLiteral("floor")), JSONWert(4));

    // Two saves in one moment still give two versions.
    const Objekt zweite = warteAuf(this->d().formularAendern(alt.id(), {{"floor", JSONWert(5)}}, *neu.standRoh, {}));
    // The demo clock has not moved since the first save, so a version made from the time alone
    // would repeat here, and the outdated save below would go through.
    EXPECT_NE(zweite.standRoh, neu.standRoh);
    EXPECT_TRUE(this->fehlerVon([&] { warteAuf(this->d().formularAendern(alt.id(), {{"floor", JSONWert(6)}}, *neu.standRoh, {})); }).istStandVeraltet());
}

// Every other write moves the version on too, so a form opened before it is stale.
TYPED_TEST(ObjekteVertrag, AndereSchreibvorgaengeRueckenDenStandVor) {
    const Objekt alt = this->laden();
    this->s.weiter();
    warteAuf(this->d().sichtbarkeitAendern(alt.id(), Sichtbarkeit::privat(), false, {}));
    const Objekt nachSichtbarkeit = this->laden();
    EXPECT_EQ(nachSichtbarkeit.sichtbarkeit, Sichtbarkeit::privat());
    EXPECT_NE(nachSichtbarkeit.standRoh, alt.standRoh);

    this->s.weiter();
    // Sorts the pictures into the order they already have: even a write that changes nothing
    // visible must give a new version.
    const Objekt nachBildern = warteAuf(this->d().bilderAendern(alt.id(), BildAktion::Sortieren{nachSichtbarkeit.bildPfade()}, {}));
    EXPECT_NE(nachBildern.standRoh, nachSichtbarkeit.standRoh);
    EXPECT_EQ(this->laden().standRoh, nachBildern.standRoh);
    EXPECT_TRUE(this->fehlerVon([&] { warteAuf(this->d().formularAendern(alt.id(), {{"floor", JSONWert(1)}}, *alt.standRoh, {})); }).istStandVeraltet());
}

TYPED_TEST(ObjekteVertrag, PapierkorbUndEndgueltigesLoeschen) {
    const int vorher = this->gesamt();
    const QUuid id = this->s.vorhanden;
    // The result tells whether the listing is gone for good: false here, as it only goes to the
    // trash, and true below, where the third argument is set.
    EXPECT_FALSE(warteAuf(this->d().objektLoeschen(id, false, false, {})));
    const Objekt imKorb = this->laden();
    EXPECT_TRUE(imKorb.imPapierkorbSeit.has_value());
    EXPECT_EQ(imKorb.sichtbarkeit, Sichtbarkeit::archiviert());
    // A listing in the trash still counts towards the total; only the final deletion lowers it.
    EXPECT_EQ(this->gesamt(), vorher);

    warteAuf(this->d().objektWiederherstellen(id, {}));
    EXPECT_FALSE(this->laden().imPapierkorbSeit.has_value());

    // The listing was restored just before, so this also shows that final deletion does not need a
    // stop in the trash first.
    EXPECT_TRUE(warteAuf(this->d().objektLoeschen(id, false, true, {})));
    EXPECT_EQ(this->gesamt(), vorher - 1);
    EXPECT_EQ(this->fehlerVon([&] { this->laden(); }).art(), RivurFehler::Art::server);
}

TYPED_TEST(ObjekteVertrag, AnlegenLegtEinLadbaresObjektAn) {
    const int vorher = this->gesamt();
    const Objekt neu = warteAuf(this->d().objektAnlegen({{"objectTitle", JSONWert(u"Neubau am See")}, {"city", JSONWert(u"Füssen")}}, {}));
    EXPECT_NE(neu.id(), this->s.vorhanden);
    EXPECT_TRUE(neu.standRoh.has_value());
    EXPECT_EQ(this->gesamt(), vorher + 1);
    // Loads by the id the data source assigned; `laden()` would fetch `vorhanden` instead.
    const Objekt gelesen = warteAuf(this->d().objektLaden(neu.id(), {}));
    EXPECT_EQ(gelesen.feldWert(QStringLiteral("city")), JSONWert(u"Füssen"));
}

// A token fired before the call ends it with Abgebrochen and writes nothing.
TYPED_TEST(ObjekteVertrag, AbgebrochenSchreibtNichts) {
    const Objekt alt = this->laden();
    const int vorher = this->gesamt();
    std::stop_source quelle;
    quelle.request_stop();
    const Abbruch ab(quelle.get_token());
    ObjekteDaten& d = this->d();
    const std::function<void()> faelle[] = {
        [&] { warteAuf(d.formularAendern(alt.id(), {{"floor", JSONWert(7)}}, *alt.standRoh, ab)); },
        [&] { warteAuf(d.objektLoeschen(alt.id(), false, true, ab)); },
        [&] { warteAuf(d.objektAnlegen({{"city", JSONWert(u"Kempten")}}, ab)); },
        [&] { warteAuf(d.sichtbarkeitAendern(alt.id(), Sichtbarkeit::privat(), false, ab)); },
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(faelle[i](), Abgebrochen);
    }
    // Loading comes before the count for a reason: had both the deletion and the creation been
    // written, the total would be unchanged, but this load would fail.
    const Objekt danach = this->laden();
    EXPECT_EQ(danach.standRoh, alt.standRoh);
    EXPECT_EQ(danach.sichtbarkeit, alt.sichtbarkeit);
    EXPECT_EQ(this->gesamt(), vorher);
}

}  // namespace
