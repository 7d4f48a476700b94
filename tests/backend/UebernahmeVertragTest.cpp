// The takeover protocols as every data source must keep them, run against the demo and the
// live classes: the live server is scripted with answers in the documented wire form.

#include "BackendUmgebung.h"

#include "backend/BackendIs24.h"
#include "backend/BackendOpenImmo.h"
#include "demo/DemoBestand.h"
#include "demo/DemoIs24.h"
#include "demo/DemoOpenImmo.h"

using namespace std::chrono_literals;

namespace {

// Two objects with one file each. The demo has to find the count and the targets "bild" and
// "dokument" in this text itself, while the live side gets the same result from a scripted answer.
const QString xmlZwei = QStringLiteral(
    "<openimmo><immobilie><pfad>Bilder/a.jpg</pfad></immobilie><immobilie><pfad>Expose.pdf</pfad></immobilie></"
    "openimmo>");
const QString xmlDrei = QStringLiteral("<openimmo><immobilie/><immobilie/><immobilie/></openimmo>");

// The demo side of the contract. It offers the same functions as LiveSeite, so that one test body
// compiles for both.
struct DemoSeite {
    TestUhr uhr;
    // The order of the members matters: the clock must exist before the stock reads the time from
    // it, and the stock before the two data sources that refer to it.
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoOpenImmo openImmo{bestand};
    DemoIs24 is24Daten{bestand};

    BestandDaten& bestandDaten() { return openImmo; }
    Is24Daten& is24() { return is24Daten; }
    // The demo has no server, so scripted answers are dropped and its own logic has to meet the
    // expectations.
    void antwort(const QString&, const QByteArray&, int = 200) {}
    int gesendet() const { return 0; }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

// The live side: real backend classes in front of the scripted server. The environment stands
// first because the classes below take its backend.
struct LiveSeite {
    BackendUmgebung u;
    BackendOpenImmo openImmo{*u.backend};
    BackendIs24 is24Daten{*u.backend};
    LiveSeite() {
        // Without an office the preview, the takeover and the IS24 calls end with keinZugriff
        // before anything is sent.
        u.backend->organisationSetzen(QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d")));
    }

    BestandDaten& bestandDaten() { return openImmo; }
    Is24Daten& is24() { return is24Daten; }
    // The next request to `pfad` gets this answer.
    void antwort(const QString& pfad, const QByteArray& koerper, int status = 200) {
        // Just the path and the answer are set. The exact requests are pinned in the tests for the
        // live classes alone.
        TestErwartung e;
        e.pfad = pfad;
        e.antwort = TestAntwort::json(status, koerper);
        u.server.erwarte(e);
    }
    int gesendet() const { return static_cast<int>(u.server.anfragen().size()); }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Checked before the result is unwrapped, because ergebnis throws for a failed call and a
        // wrong request would then go unreported.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

const QString openImmo = QStringLiteral("/functions/v1/openimmo-import");
const QString is24 = QStringLiteral("/functions/v1/immoscout24-import");

template <class S>
class UebernahmeVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
// Runs every test of this suite once for the demo and once for the live side.
TYPED_TEST_SUITE(UebernahmeVertrag, Seiten);

TYPED_TEST(UebernahmeVertrag, vorschauNenntObjekteUndAnhaenge) {
    // The base class depends on the type parameter, so a bare "s" would not be found and has to be
    // fetched through this.
    auto& s = this->s;
    s.antwort(
        openImmo,
        R"({"objekte":2,"anhaenge":[{"pfad":"Bilder/a.jpg","ziel":"bild"},{"pfad":"Expose.pdf","ziel":"dokument"}]})");
    const BestandVorschau v = s.ausfuehren(s.bestandDaten().vorschau(xmlZwei, {}));
    EXPECT_EQ(v.objekte, 2);
    EXPECT_EQ(v.anhaenge, (QList<BestandVorschau::Anhang>{{"Bilder/a.jpg", "bild"}, {"Expose.pdf", "dokument"}}));
}

TYPED_TEST(UebernahmeVertrag, uebernahmeZaehltJedesObjektGenauEinmal) {
    auto& s = this->s;
    // The live takeover reads the broker profile first, so this answer must be ready as well. The
    // demo ignores it.
    s.antwort(QStringLiteral("/rest/v1/broker_profiles"), "[]");
    s.antwort(openImmo, R"({"status":"completed","totalParsed":3,"accepted":2,"rejected":1,"bilder":1,"results":[
        {"externalId":"OBJ-1","listingId":null,"decision":"ACCEPTED","warnings":[],"errors":[]},
        {"externalId":"OBJ-2","listingId":null,"decision":"ACCEPTED","warnings":[],"errors":[]},
        {"externalId":"OBJ-3","listingId":null,"decision":"REJECTED","warnings":[],"errors":["Adresse fehlt"]}]})");
    const BestandErgebnis e = s.ausfuehren(s.bestandDaten().uebernehmen(
        xmlDrei, {{"Bilder/a.jpg", HochgeladeneDatei("property-images/a.jpg", "image/jpeg", 3)}}, {}));
    // The sums must agree on both sides: three parsed, three results, and accepted plus rejected
    // again three. On the live side that is 2 + 1.
    EXPECT_EQ(e.totalParsed, 3);
    EXPECT_EQ(e.results.size(), e.totalParsed);
    EXPECT_EQ(e.accepted + e.rejected, e.totalParsed);
    EXPECT_EQ(std::count_if(e.results.cbegin(), e.results.cend(), [](const auto& r) { return r.angenommen(); }),
              e.accepted);
    // An object is accepted exactly when it has no errors; OBJ-3 with "Adresse fehlt" is the
    // rejected one.
    for (const auto& r : e.results) EXPECT_EQ(r.angenommen(), r.errors.isEmpty());
    EXPECT_EQ(e.bilder, 1);
}

TYPED_TEST(UebernahmeVertrag, einVorhandenesObjektImSpeicherIstKeinFehler) {
    auto& s = this->s;
    s.antwort(QStringLiteral("/storage/v1/object/expose-uploads/property-images/a.jpg"),
              R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})", 409);
    // There is no value to compare. The test passes when the call returns without throwing.
    s.ausfuehren(s.bestandDaten().hochladen(QStringLiteral("property-images/a.jpg"), QByteArray("abc"),
                                            QStringLiteral("image/jpeg"), {}));
}

TYPED_TEST(UebernahmeVertrag, is24ListeUebernahmeUndErgaenzung) {
    auto& s = this->s;
    // The three answers go to the same path and are used up in order: list, takeover, completion.
    // The calls below must keep that order.
    s.antwort(is24, R"({"objekte":[{"id":"158204713","titel":"Baugrundstück","zustand":"INACTIVE","online":false},
        {"id":"158204714","titel":"Altbau","zustand":"ACTIVE","online":true,"rivurObjekt":"00000000-0000-4000-8000-000000000001"}]})");
    s.antwort(
        is24,
        R"({"status":"uebernommen","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","bilder":14,"grundrisse":2})");
    s.antwort(
        is24,
        R"({"status":"ergaenzt","listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","felder":["primaryEnergy","efficiencyClass"]})");

    const QList<Is24Objekt> liste = s.ausfuehren(s.is24().liste({}));
    ASSERT_FALSE(liste.isEmpty());
    // Searched with any_of and not by index, because the demo brings its own list.
    EXPECT_TRUE(
        std::any_of(liste.cbegin(), liste.cend(), [](const Is24Objekt& o) { return o.rivurObjekt.has_value(); }));
    EXPECT_TRUE(
        std::any_of(liste.cbegin(), liste.cend(), [](const Is24Objekt& o) { return o.standText() == u"deaktiviert"; }));
    // The first entry is taken over and the last one completed. In the scripted list the last is
    // the one already linked by "rivurObjekt".
    const Is24Uebernahme u = s.ausfuehren(s.is24().uebernehmen(liste.first().id, {}));
    EXPECT_EQ(u.status, "uebernommen");
    EXPECT_TRUE(u.listingId);
    const Is24Uebernahme e = s.ausfuehren(s.is24().ergaenzen(liste.last().id, {}));
    EXPECT_EQ(e.status, "ergaenzt");
    ASSERT_TRUE(e.felder);
    // Both field names have a German label, so the text lists them and counts no further ones.
    EXPECT_EQ(Is24Uebernahme::ergaenztText(*e.felder), "Ergänzt: Energieträger, Effizienzklasse.");
}

TYPED_TEST(UebernahmeVertrag, einAbgebrochenerAufrufSendetNichtsUndIstKeinFehler) {
    auto& s = this->s;
    AbbruchQuelle quelle;
    // Cancelled before the first call starts. No answers are scripted, and each call must end with
    // Abgebrochen, which callers can tell apart from a RivurFehler.
    quelle.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.bestandDaten().vorschau(xmlZwei, quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.bestandDaten().uebernehmen(xmlZwei, {}, quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.bestandDaten().hochladen("property-images/a.jpg", "x", "image/jpeg", quelle.abbruch())),
                 Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.is24().liste(quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.is24().ergaenzen("1", quelle.abbruch())), Abgebrochen);
    // Checked once after all the calls. The demo always reports 0 here, so this line carries
    // weight on the live side.
    EXPECT_EQ(s.gesendet(), 0);
}

}  // namespace
