// The AI image protocol as every data source must keep it, against the demo and the live class,
// then the live request shapes and the demo's local edit.

#include "BackendUmgebung.h"

#include "backend/BackendBildKi.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBildKi.h"

#include <QBuffer>
#include <QImage>

using namespace std::chrono_literals;

namespace {

template <class T>
RivurFehler fehlerVon(Lauf<T>& lauf) {
    EXPECT_TRUE(lauf.fertig());
    try {
        if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
    } catch (const RivurFehler& f) {
        return f;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

// PNG is lossless, so the stored pixels have exactly the given colour and the brightness checks
// below can compare against it. The size of 12 by 8 returns in the canned live answer and in the
// size check of the demo.
QByteArray png(QColor farbe) {
    QImage bild(12, 8, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    // QImage::save needs a device that is open for writing, and the buffer writes straight into
    // bytes.
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

const QString foto = QStringLiteral("objekte/abc/wohnzimmer.png");
const QString analyse = QStringLiteral("/functions/v1/image-analyze");
const QString enhance = QStringLiteral("/functions/v1/image-enhance");

// Offers the same members as LiveSeite, so the typed tests compile against either one. uhr must
// come before bestand and bestand before daten, since each is built from the one above it.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoBildKi daten{bestand};
    DemoSeite() {
        // The store is reached through the class, not through bestand, so the photo has to be put
        // there before a test asks the demo to edit it.
        DemoBestand::dateiAblage().mit([](auto& a) { a.insert(foto, png(QColor(120, 100, 80))); });
    }

    // The demo makes up its own answers and ignores the canned ones. A contract test may therefore
    // only assert what holds for both the canned answer and the demo's result.
    void antwort(const QString&, const QByteArray&, int = 200) {}
    int gesendet() const { return 0; }
    template <class T>
    Lauf<T> laufen(QCoro::Task<T> t) {
        Lauf<T> lauf(std::move(t));
        // Moves the test clock in steps of 100 ms until the task ends, at most 100 times. That
        // allows 10 s of test time without real waiting, and a task that hangs comes back
        // unfinished instead of blocking.
        for (int i = 0; i < 100 && !lauf.fertig(); ++i) {
            abarbeiten();
            if (!lauf.fertig()) uhr.vorstellen(100ms);
        }
        return lauf;
    }
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = laufen(std::move(t));
        return ergebnis(lauf);
    }
};

struct LiveSeite {
    BackendUmgebung u;
    BackendBildKi daten{*u.backend};

    void antwort(const QString& pfad, const QByteArray& koerper, int status = 200) {
        TestErwartung e;
        // Only path and answer are set here. The exact request bodies are checked by the live
        // tests further down.
        e.pfad = pfad;
        e.antwort = TestAntwort::json(status, koerper);
        u.server.erwarte(e);
    }
    int gesendet() const { return static_cast<int>(u.server.anfragen().size()); }
    template <class T>
    Lauf<T> laufen(QCoro::Task<T> t) {
        return u.laufen(std::move(t));
    }
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Deviations are checked before the result is taken, because ergebnis throws when the task
        // failed and a wrong request would then go unreported.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

template <class S>
class BildKiVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(BildKiVertrag, Seiten);

TYPED_TEST(BildKiVertrag, analyseUndEntfernen) {
    // The fixture is a dependent base class, so its member is only found through this->.
    auto& s = this->s;
    // The live answer carries the demo's own finding under the key "befund", so both sides must
    // decode to the same kind of content.
    s.antwort(analyse, "{\"befund\":" + DemoBildKi::befund().json().alsJSON() + "}");
    const Bildbefund b = s.ausfuehren(s.daten.analysieren(foto, {}));
    EXPECT_FALSE(b.objekte.isEmpty());
    EXPECT_FALSE(b.festeObjekte().isEmpty());

    s.antwort(enhance, R"({"mode":"entruempeln","enhancedPath":"objekte/abc/wohnzimmer__ki_1a2b3c4d.jpg",
        "masse":{"originalBreite":12,"originalHoehe":8,"ausgabeBreite":12,"ausgabeHoehe":8},
        "nachkontrolle":{"ok":true,"verlorenGeschuetzt":[],"nichtEntfernt":[]}})");
    const BildKiErgebnis e =
        s.ausfuehren(s.daten.bearbeiten(foto, "entruempeln", std::nullopt, b, {"o1"}, std::nullopt, {}));
    EXPECT_EQ(e.mode, "entruempeln");
    // Only the start of the path is compared, because the demo appends a new suffix on each call.
    EXPECT_TRUE(e.enhancedPath.startsWith("objekte/abc/wohnzimmer__ki_")) << e.enhancedPath.toStdString();
    ASSERT_TRUE(e.masse && e.nachkontrolle);
    EXPECT_EQ(e.masse->ausgabeBreite, 12);
    EXPECT_TRUE(e.nachkontrolle->ok);
    // An edited photo carries a follow-up check but no plan check.
    EXPECT_FALSE(e.pruefung);
}

// Plays the correction loop for a dimensioned plan. The first run takes over 17 of 18 measurements
// and reports a deviation, its text goes back as a correction, and the second run reaches 18 of
// 18.
TYPED_TEST(BildKiVertrag, bemassterGrundrissMitKorrektur) {
    auto& s = this->s;
    s.antwort(
        enhance,
        R"({"mode":"grundriss_bemasst","enhancedPath":"p.jpg","pruefung":{"ok":false,"geprueft":18,"uebernommen":17,
        "abweichungen":[{"art":"abweichend","text":"Maß 4,12 statt 4,21"}],"versuche":1}})");
    const BildKiErgebnis erst =
        s.ausfuehren(s.daten.bearbeiten(foto, "grundriss_bemasst", std::nullopt, std::nullopt, {}, PlanWahl{}, {}));
    ASSERT_TRUE(erst.pruefung);
    EXPECT_TRUE(erst.pruefung->abweichend());
    QStringList korrektur;
    // The texts are passed on unchanged, since they are what the second call sends as its
    // corrections.
    for (const auto& a : erst.pruefung->abweichungen) korrektur.append(a.text);
    s.antwort(
        enhance,
        R"({"mode":"grundriss_bemasst","enhancedPath":"p.jpg","pruefung":{"ok":true,"geprueft":18,"uebernommen":18,
        "abweichungen":[],"versuche":1}})");
    const BildKiErgebnis dann = s.ausfuehren(s.daten.bearbeiten(foto, "grundriss_bemasst", std::nullopt, std::nullopt,
                                                                {}, PlanWahl{false, korrektur, std::nullopt}, {}));
    ASSERT_TRUE(dann.pruefung);
    EXPECT_TRUE(dann.pruefung->ok);
    EXPECT_EQ(dann.pruefung->uebernommen, 18);
}

TYPED_TEST(BildKiVertrag, einAbgebrochenerAufrufSendetNichts) {
    auto& s = this->s;
    AbbruchQuelle quelle;
    // Cancelled before the calls start, so they must throw before any request leaves.
    quelle.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.daten.analysieren(foto, quelle.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.daten.bearbeiten(foto, "twilight", std::nullopt, std::nullopt, {}, std::nullopt,
                                                 quelle.abbruch())),
                 Abgebrochen);
    // The demo's count is constantly 0, so this line tests the live side, while the exceptions
    // above test both.
    EXPECT_EQ(s.gesendet(), 0);
}

// ---- live ----

struct LiveBildKi : LiveSeite, testing::Test {
    // The default answer has just mode and enhancedPath, which is enough for a valid result. The
    // whole body is expected, so an extra or missing key shows up as a deviation.
    void erwarte(const QByteArray& koerper,
                 TestAntwort antwort = TestAntwort::json(200, R"({"mode":"m","enhancedPath":"p"})")) {
        TestErwartung e;
        e.methode = "POST";
        e.pfad = enhance;
        e.json = JSONWert::lesen(koerper);
        e.antwort = std::move(antwort);
        u.server.erwarte(e);
    }
};

// Keys for absent arguments are left out of the request instead of being sent as null.
// entfernenIds is the exception and goes along even when it is empty.
TEST_F(LiveBildKi, bearbeitenSendetNurWasGegebenIst) {
    erwarte(R"({"storagePath":"a.jpg","mode":"m","entfernenIds":[]})");
    ausfuehren(daten.bearbeiten("a.jpg", "m", std::nullopt, std::nullopt, {}, std::nullopt, {}));
    // A prompt of nothing but spaces is trimmed to an empty string, and the key is still sent
    // because an argument was given.
    erwarte(R"({"storagePath":"a.jpg","mode":"custom_prompt","customPrompt":"","entfernenIds":[]})");
    ausfuehren(daten.bearbeiten("a.jpg", "custom_prompt", QStringLiteral("   "), std::nullopt, {}, std::nullopt, {}));
    erwarte(R"({"storagePath":"a.jpg","mode":"custom_prompt","customPrompt":"Wände weiß","entfernenIds":[]})");
    ausfuehren(daten.bearbeiten("a.jpg", "custom_prompt", QStringLiteral("\nWände weiß\n"), std::nullopt, {},
                                std::nullopt, {}));
    // A default PlanWahl already adds vermerk as true and an empty korrektur, while its unset
    // lesung stays out.
    erwarte(R"({"storagePath":"a.jpg","mode":"grundriss_neu","entfernenIds":[],"vermerk":true,"korrektur":[]})");
    ausfuehren(daten.bearbeiten("a.jpg", "grundriss_neu", std::nullopt, std::nullopt, {}, PlanWahl{}, {}));
    const PlanLesung lesung{true, {{"Bad", QStringLiteral("5 m²")}}, {}, {}, false, {}};
    // Finding and reading are inserted through their own json(), so this case checks where they
    // appear in the body, not how they are encoded.
    erwarte("{\"storagePath\":\"a.jpg\",\"mode\":\"e\",\"befund\":" + DemoBildKi::befund().json().alsJSON() +
            ",\"entfernenIds\":[\"o1\",\"o4\"],\"vermerk\":false,\"korrektur\":[\"k\"],\"lesung\":" +
            lesung.json().alsJSON() + "}");
    ausfuehren(daten.bearbeiten("a.jpg", "e", std::nullopt, DemoBildKi::befund(), {"o1", "o4"},
                                PlanWahl{false, {"k"}, lesung}, {}));
}

TEST_F(LiveBildKi, ablehnungenUndUnlesbareAntworten) {
    // An answer without enhancedPath counts as unreadable even though the status is 200.
    erwarte(R"({"storagePath":"a.jpg","mode":"m","entfernenIds":[]})", TestAntwort::json(200, R"({"mode":"m"})"));
    auto lauf = laufen(daten.bearbeiten("a.jpg", "m", std::nullopt, std::nullopt, {}, std::nullopt, {}));
    EXPECT_EQ(fehlerVon(lauf).art(), RivurFehler::Art::unbekannt);
    erwarte(R"({"storagePath":"a.jpg","mode":"grundriss_bemasst","entfernenIds":[]})",
            TestAntwort::json(422, R"({"code":"KEINE_MASSE","error":"Der Plan hat keine Maße."})"));
    auto keine =
        laufen(daten.bearbeiten("a.jpg", "grundriss_bemasst", std::nullopt, std::nullopt, {}, std::nullopt, {}));
    // Both code and text of the server's refusal must survive, so that a caller can recognise
    // keineMasse and show the message.
    EXPECT_EQ(fehlerVon(keine), RivurFehler::server(BildKiRegeln::keineMasse, "Der Plan hat keine Maße."));
    erwarte(R"({"storagePath":"a.jpg","mode":"m","entfernenIds":[]})", TestAntwort::json(401, ""));
    auto zu = laufen(daten.bearbeiten("a.jpg", "m", std::nullopt, std::nullopt, {}, std::nullopt, {}));
    EXPECT_EQ(fehlerVon(zu), RivurFehler::keinZugriff());

    // Built by hand because erwarte is tied to the path for editing.
    TestErwartung a;
    a.pfad = analyse;
    a.json = JSONWert::lesen(R"({"storagePath":"a.jpg"})");
    a.antwort = TestAntwort::json(200, DemoBildKi::befund().json().alsJSON());  // not under "befund"
    u.server.erwarte(a);
    auto oben = laufen(daten.analysieren("a.jpg", {}));
    EXPECT_EQ(fehlerVon(oben).art(), RivurFehler::Art::unbekannt);
    u.keineAbweichungen();
}

// ---- demo ----

TEST(DemoBildKi, bearbeitetDasGespeicherteBildMitDenTontabellen) {
    // Runs the demo's editing on real pixels: the result is read back from the file store, decoded
    // and compared by colour.
    DemoSeite s;
    const BildKiErgebnis e =
        s.ausfuehren(s.daten.bearbeiten(foto, "twilight", std::nullopt, std::nullopt, {}, std::nullopt, {}));
    // The .png ending is replaced by .jpg, in line with the JPEG decoding below, and the suffix is
    // eight hex digits.
    EXPECT_TRUE(QRegularExpression("^objekte/abc/wohnzimmer__ki_[0-9a-f]{8}\\.jpg$").match(e.enhancedPath).hasMatch())
        << e.enhancedPath.toStdString();
    const QByteArray neu = DemoBestand::dateiAblage().mit([&](const auto& a) { return a.value(e.enhancedPath); });
    const QImage bild = QImage::fromData(neu, "JPEG");
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.size(), QSize(12, 8));
    // Dusk is darker than the original; the other photo looks are brighter.
    const QColor vorher(120, 100, 80), nachher = bild.pixelColor(6, 4);
    // The lightness of (120, 100, 80) is (120 + 80) / 2 = 100, so dusk must fall below 90 and the
    // bright look below must exceed 105. The margins keep JPEG rounding from deciding the test.
    EXPECT_LT(nachher.lightness(), vorher.lightness() - 10);
    const BildKiErgebnis hell =
        s.ausfuehren(s.daten.bearbeiten(foto, "entruempeln", std::nullopt, std::nullopt, {}, std::nullopt, {}));
    const QColor heller = QImage::fromData(DemoBestand::dateiAblage().mit([&](const auto& a) {
                              return a.value(hell.enhancedPath);
                          })).pixelColor(6, 4);
    EXPECT_GT(heller.lightness(), vorher.lightness() + 5);
    EXPECT_FALSE(e.pruefung);
    EXPECT_EQ(e.nachkontrolle, (BildKiErgebnis::Nachkontrolle{true, {}, {}}));

    // Floor plans lose their colour.
    const BildKiErgebnis plan =
        s.ausfuehren(s.daten.bearbeiten(foto, "grundriss_3d", std::nullopt, std::nullopt, {}, std::nullopt, {}));
    const QColor grau = QImage::fromData(DemoBestand::dateiAblage().mit([&](const auto& a) {
                            return a.value(plan.enhancedPath);
                        })).pixelColor(6, 4);
    // Grey has equal red and blue, and the tolerance of 3 absorbs JPEG loss.
    EXPECT_LE(std::abs(grau.red() - grau.blue()), 3);
    EXPECT_FALSE(plan.nachkontrolle);
    ASSERT_TRUE(plan.pruefung && plan.pruefung->hinweise);
    EXPECT_EQ(plan.pruefung->hinweise->size(), 1);
    // A new path for each edit keeps one result from overwriting another.
    EXPECT_NE(plan.enhancedPath, e.enhancedPath);

    // Uses laufen because ausfuehren would throw the stored error before fehlerVon could look at
    // it.
    auto fehlt =
        s.laufen(s.daten.bearbeiten("objekte/fehlt.png", "twilight", std::nullopt, std::nullopt, {}, std::nullopt, {}));
    EXPECT_EQ(fehlerVon(fehlt), RivurFehler::server("404", "Foto nicht gefunden."));
}

TEST(DemoBildKi, festePruefungenDerGrundrissModi) {
    // Without a PlanWahl the result is that of a first run: one measurement is missing and the
    // note is kept.
    auto p = DemoBildKi::pruefung("grundriss_bemasst", std::nullopt);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->ok);
    EXPECT_EQ(p->uebernommen, 17);
    EXPECT_TRUE(p->vermerk->behalten);
    // A single correction turns the check to ok with 18 measurements, and the false in front of it
    // drops the note.
    p = DemoBildKi::pruefung("grundriss_bemasst", PlanWahl{false, {"Maß 4,12 statt 4,21"}, std::nullopt});
    EXPECT_TRUE(p->ok);
    EXPECT_EQ(p->uebernommen, 18);
    EXPECT_FALSE(p->vermerk->behalten);
    EXPECT_EQ(DemoBildKi::pruefung("grundriss_neu", std::nullopt)->geprueft, 14);
    // "grundriss" has no check although the plan modes begin with it, so the start of a mode name
    // is not enough to select one.
    for (const char* ohne : {"twilight", "custom_prompt", "grundriss"})
        EXPECT_FALSE(DemoBildKi::pruefung(ohne, std::nullopt)) << ohne;
    EXPECT_NE(DemoBildKi::neuerPfad("a/b.png"), DemoBildKi::neuerPfad("a/b.png"));
    // The dot belongs to the folder, not to an extension. Cutting at the last dot of the whole
    // path would give "a__ki_" and lose the file name.
    EXPECT_TRUE(DemoBildKi::neuerPfad("a.b/c").startsWith("a.b/c__ki_"));
    const Bildbefund b = DemoBildKi::befund();
    EXPECT_EQ(b.objekte.size(), 7);
    EXPECT_EQ(b.festeObjekte().size(), 2);
}

}  // namespace
