// Storing photos as every data source must do it, run against the demo and the live class:
// the live server is scripted with the storage's answers.

#include "BackendUmgebung.h"

#include "backend/BackendFotos.h"
#include "demo/DemoBestand.h"
#include "demo/DemoFotos.h"

using namespace std::chrono_literals;

namespace {

// The preview lies beside its picture under the same name with "__thumb" before the extension, so
// the two are separate objects and take separate uploads.
const QString bildPfad =
    QStringLiteral("listings/0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d/9f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a.jpg");
const QString vorschauPfad =
    QStringLiteral("listings/0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d/9f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a__thumb.jpg");

// Both sides offer the same member names, so one test body compiles for either. The order of the
// members matters: bestand is built from uhr, and fotos from bestand.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoFotos fotos{bestand};

    // The storage has an object at `pfad` already.
    void vorhanden(const QString& pfad) {
        // The store is reached through the class and not through this object's bestand, so its
        // content is not tied to one DemoSeite.
        DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& a) { a.insert(pfad, "alt"); });
    }
    // The demo needs no scripted answer; the empty method only keeps the shared tests compiling.
    void speichertNeu(const QString&) {}
    // Asks contains first, because value() returns an empty array for a missing key and would hide
    // the difference from an empty file.
    std::optional<QByteArray> gespeichert(const QString& pfad) const {
        std::optional<QByteArray> d;
        DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& a) {
            if (a.contains(pfad)) d = a.value(pfad);
        });
        return d;
    }
    // Runs the task without real waiting: process pending events, then move the test clock by 100
    // ms if it is still running. After 100 rounds, 10 s of test time, it gives up.
    void ausfuehren(QCoro::Task<void> t) {
        Lauf<void> lauf(std::move(t));
        for (int i = 0; i < 100 && !lauf.fertig(); ++i) {
            abarbeiten();
            if (!lauf.fertig()) uhr.vorstellen(100ms);
        }
        // ASSERT leaves the method here, so the result of an unfinished run is not read.
        ASSERT_TRUE(lauf.fertig());
        // Thrown again so that EXPECT_THROW and EXPECT_NO_THROW around this call see the task's
        // own exception.
        if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
    }
};

struct LiveSeite {
    BackendUmgebung u;
    BackendFotos fotos{*u.backend};

    // Must be called before the upload starts. The header x-upsert "false" is part of the
    // contract: a photo never replaces an object that is already stored.
    void erwarte(const QString& pfad, TestAntwort antwort) {
        TestErwartung e;
        e.methode = "POST";
        e.pfad = QStringLiteral("/storage/v1/object/expose-uploads/") + pfad;
        e.kopf = {{"x-upsert", "false"}, {"cache-control", "max-age=3600"}, {"content-type", "image/jpeg"}};
        e.antwort = antwort;
        u.server.erwarte(e);
    }
    // The storage reports a duplicate with HTTP status 400 and puts 409 only in the body, so the
    // status alone does not reveal it.
    void vorhanden(const QString& pfad) {
        erwarte(pfad, TestAntwort::json(
                          400, R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})"));
    }
    void speichertNeu(const QString& pfad) {
        erwarte(pfad, TestAntwort::json(200, R"({"Key":"expose-uploads/x","Id":"1"})"));
    }
    // The bytes the server was sent for `pfad`.
    std::optional<QByteArray> gespeichert(const QString& pfad) const {
        for (const TestAnfrage& a : u.server.anfragen())
            if (a.pfad == QStringLiteral("/storage/v1/object/expose-uploads/") + pfad) return a.koerper;
        return std::nullopt;
    }
    void ausfuehren(QCoro::Task<void> t) {
        auto lauf = u.laufen(std::move(t));
        // Compared before the rethrow, so a wrong request is reported even when the task failed.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        ASSERT_TRUE(lauf.fertig());
        if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
    }
};

template <class S>
class FotosVertrag : public testing::Test {
protected:
    S s;
    void SetUp() override {
        // Empties the demo's shared store before each test; otherwise a photo from an earlier test
        // could make gespeichert succeed.
        DemoBestand::dateiAblage().mit([](QHash<QString, QByteArray>& a) { a.clear(); });
    }
};

using FotoSeiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(FotosVertrag, FotoSeiten);

}  // namespace

TYPED_TEST(FotosVertrag, BildUndVorschau) {
    this->s.speichertNeu(bildPfad);
    this->s.speichertNeu(vorschauPfad);
    this->s.ausfuehren(this->s.fotos.hochladen(bildPfad, "bild", QStringLiteral("image/jpeg"), {}));
    this->s.ausfuehren(this->s.fotos.hochladen(vorschauPfad, "vorschau", QStringLiteral("image/jpeg"), {}));
    EXPECT_EQ(this->s.gespeichert(bildPfad), QByteArray("bild"));
    EXPECT_EQ(this->s.gespeichert(vorschauPfad), QByteArray("vorschau"));
}

// Only the absence of an error is required; which bytes remain stored is left open.
TYPED_TEST(FotosVertrag, VorhandenerPfadIstErfolg) {
    this->s.vorhanden(bildPfad);
    EXPECT_NO_THROW(this->s.ausfuehren(this->s.fotos.hochladen(bildPfad, "bild", QStringLiteral("image/jpeg"), {})));
}

TYPED_TEST(FotosVertrag, AbbruchVorDemStart) {
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(
        this->s.ausfuehren(this->s.fotos.hochladen(bildPfad, "bild", QStringLiteral("image/jpeg"), quelle.abbruch())),
        Abgebrochen);
    // For the live side this means that no request for the path was sent at all.
    EXPECT_EQ(this->s.gespeichert(bildPfad), std::nullopt);
}
