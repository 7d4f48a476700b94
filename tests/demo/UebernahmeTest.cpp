/*
 * Drives the demo services DemoOpenImmo and DemoIs24 as coroutines against a test clock and checks
 * both their fixed answers and how long they wait. Tests build a DemoUmgebung, hand its `bestand`
 * to the service and mostly pass the task to mitDauer, which alternates event processing and clock
 * steps until the task ends. Durations are therefore multiples of that step and need no real
 * waiting. The abort test moves the clock itself, because it has to act while the task is still
 * suspended.
 */
#include "DemoHilfe.h"

#include "demo/DemoIs24.h"
#include "demo/DemoOpenImmo.h"

namespace {

// Mixes cases that vorschau has to tell apart. The four objects are the two with attachments,
// `<immobilie/>` and `<Immobilie>`: upper and lower case both count, but `immobilie_extra` does
// not match. Paths come only from lower-case `pfad`, so gross.jpg is absent from the expected
// list, while the repeated a.jpg and the spaces around b.jpg are kept.
const QString paketXml = QStringLiteral(
    "<openimmo><immobilie id=\"1\"><anhang><daten><pfad>Bilder/a.jpg</pfad></daten></anhang></immobilie>"
    "<IMMOBILIE lang=\"de\"><anhang><daten><pfad>Expose.PDF</pfad></daten></anhang>"
    "<anhang><daten><pfad>Bilder/a.jpg</pfad></daten></anhang></IMMOBILIE>"
    "<immobilie_extra/><immobilie/><Immobilie>x</Immobilie><PFAD>gross.jpg</PFAD><pfad> b.jpg </pfad></openimmo>");

// Runs `f` to its end while the test clock moves on in steps of `schritt`; how long it
// waited on the clock.
template <class T>
std::pair<T, std::chrono::milliseconds> mitDauer(TestUhr& uhr, QCoro::Task<T> task,
                                                 std::chrono::milliseconds schritt = 25ms) {
    std::optional<T> ergebnis;
    std::exception_ptr fehler;
    // While suspended, the coroutine reaches its captures through this closure, so the closure
    // needs a name that outlives the loop. An exception caught here ends the loop like a result
    // does and is rethrown to the caller afterwards.
    auto lauf = [&]() -> QCoro::Task<void> {
        try {
            ergebnis = co_await std::move(task);
        } catch (...) {
            fehler = std::current_exception();
        }
    };
    const QDateTime start = uhr.jetzt();
    auto l = lauf();
    while (!ergebnis && !fehler) {
        QCoreApplication::processEvents();
        // Leaves before the next step if the events just processed finished the task; otherwise a
        // wait of 400 ms could read as 425 ms. Waits between two steps are rounded up: 30 ms reads
        // as 50 ms.
        if (ergebnis || fehler) break;
        uhr.vorstellen(schritt);
    }
    if (fehler) std::rethrow_exception(fehler);
    return {*ergebnis, std::chrono::milliseconds(start.msecsTo(uhr.jetzt()))};
}

TEST(DemoOpenImmo, vorschauZaehltObjekteUndNenntAnhaenge) {
    DemoUmgebung u({}, 400ms);
    DemoOpenImmo d(u.bestand);
    const auto [v, dauer] = mitDauer(u.uhr, d.vorschau(paketXml, {}));
    EXPECT_EQ(dauer, 400ms);
    EXPECT_EQ(v.objekte, 4);
    EXPECT_EQ(
        v.anhaenge,
        (QList<BestandVorschau::Anhang>{
            {"Bilder/a.jpg", "bild"}, {"Expose.PDF", "dokument"}, {"Bilder/a.jpg", "bild"}, {" b.jpg ", "bild"}}));

    const auto [leer, _] = mitDauer(u.uhr, d.vorschau(QStringLiteral("kein xml"), {}));
    EXPECT_EQ(leer, BestandVorschau{});
}

TEST(DemoOpenImmo, uebernahmeAntwortetFesteErgebnisse) {
    DemoUmgebung u({}, 400ms);
    DemoOpenImmo d(u.bestand);
    const QList<Objekt> vorher = u.bestand.objekteListe();
    const HochgeladeneDateien dateien{{"a.jpg", HochgeladeneDatei("property-images/x.jpg")},
                                      {"b.jpg", HochgeladeneDatei("property-images/y.jpg")}};

    // Three bare tags without a root element are enough. The last one is rejected, so accepted is
    // 3 - 1 = 2, and `bilder` is 2 for the two uploaded files.
    const auto [drei, dauer] =
        mitDauer(u.uhr, d.uebernehmen(QStringLiteral("<immobilie/><immobilie/><immobilie/>"), dateien, {}));
    EXPECT_EQ(dauer, 1500ms);
    EXPECT_EQ(drei.status, "completed");
    EXPECT_EQ(drei.totalParsed, 3);
    EXPECT_EQ(drei.accepted, 2);
    EXPECT_EQ(drei.rejected, 1);
    EXPECT_EQ(drei.bilder, 2);
    EXPECT_FALSE(drei.jobId || drei.skipped || drei.failed);
    ASSERT_EQ(drei.results.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drei.results[i].externalId, QStringLiteral("OBJ-%1").arg(i + 1));
        EXPECT_FALSE(drei.results[i].listingId || drei.results[i].bilder);
        EXPECT_TRUE(drei.results[i].warnings.isEmpty());
    }
    EXPECT_EQ(drei.results[1].decision, "ACCEPTED");
    EXPECT_EQ(drei.results[2].decision, "REJECTED");
    EXPECT_EQ(drei.results[2].errors, QStringList{"Adresse fehlt"});
    EXPECT_TRUE(drei.results[0].errors.isEmpty());

    // An unclosed tag still counts as an object, and a single object is accepted although it is
    // also the last.
    const auto [eins, d1] = mitDauer(u.uhr, d.uebernehmen(QStringLiteral("<immobilie>"), {}, {}));
    EXPECT_EQ(eins.accepted, 1);
    EXPECT_EQ(eins.rejected, 0);
    EXPECT_EQ(eins.bilder, 0);
    ASSERT_EQ(eins.results.size(), 1);
    EXPECT_EQ(eins.results[0].decision, "ACCEPTED");

    const auto [keins, d0] = mitDauer(u.uhr, d.uebernehmen(QStringLiteral("kein xml"), {}, {}));
    EXPECT_EQ(keins.totalParsed, 0);
    EXPECT_EQ(keins.accepted, 0);
    EXPECT_TRUE(keins.results.isEmpty());

    // mitDauer needs a value to store, so the upload is wrapped in a coroutine that returns a
    // bool. The closure is a temporary that lives to the end of this full expression, hence until
    // mitDauer has run the task out.
    const auto [_, dHoch] = mitDauer(u.uhr, [&]() -> QCoro::Task<bool> {
        co_await d.hochladen(QStringLiteral("property-images/z.jpg"), QByteArray("x"), QStringLiteral("image/jpeg"),
                             {});
        co_return true;
    }());
    EXPECT_EQ(dHoch, 100ms);
    EXPECT_EQ(u.bestand.objekteListe(), vorher);  // nothing created
}

TEST(DemoIs24, listeUebernahmeUndErgaenzung) {
    DemoUmgebung u({}, 400ms);
    DemoIs24 d(u.bestand);
    const auto [liste, dauer] = mitDauer(u.uhr, d.liste({}));
    EXPECT_EQ(dauer, 400ms);
    ASSERT_EQ(liste.size(), 4);
    EXPECT_EQ(liste[0].id, "158204711");
    EXPECT_EQ(liste[1].preis, 749000);
    EXPECT_EQ(liste[2].online, false);
    EXPECT_EQ(liste[2].zustand, "INACTIVE");
    EXPECT_EQ(liste[2].standText(), "deaktiviert");
    EXPECT_EQ(liste[3].vermarktung, "rent");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(liste[i].rivurObjekt);
    EXPECT_EQ(liste[3].rivurObjekt, QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001")));
    for (const auto& o : liste) EXPECT_EQ(o.waehrung, "EUR");

    // Taking over the same ad twice yields two listing ids; the second call does not return the
    // first one's. Each wait is twice the 400 ms given to the environment.
    const auto [a, dA] = mitDauer(u.uhr, d.uebernehmen(QStringLiteral("158204711"), {}));
    const auto [b, dB] = mitDauer(u.uhr, d.uebernehmen(QStringLiteral("158204711"), {}));
    EXPECT_EQ(dA, 800ms);
    EXPECT_EQ(a.status, "uebernommen");
    EXPECT_EQ(a.bilder, 14);
    EXPECT_EQ(a.grundrisse, 2);
    EXPECT_FALSE(a.felder || a.hinweise);
    ASSERT_TRUE(a.listingId && b.listingId);
    EXPECT_NE(*a.listingId, *b.listingId);

    const auto [e, dE] = mitDauer(u.uhr, d.ergaenzen(QStringLiteral("158204714"), {}));
    EXPECT_EQ(dE, 400ms);
    EXPECT_EQ(e.status, "ergaenzt");
    EXPECT_FALSE(e.bilder || e.grundrisse || e.hinweise);
    EXPECT_EQ(e.felder, (QStringList{"primaryEnergy", "efficiencyClass"}));
    EXPECT_EQ(Is24Uebernahme::ergaenztText(*e.felder), "Ergänzt: Energieträger, Effizienzklasse.");
}

TEST(DemoOpenImmo, abbruchBeendetDieWarte) {
    DemoUmgebung u({}, 400ms);
    DemoOpenImmo d(u.bestand);
    AbbruchQuelle quelle;
    bool abgebrochen = false;
    auto lauf = [&]() -> QCoro::Task<void> {
        try {
            co_await d.uebernehmen(QStringLiteral("<immobilie/>"), {}, quelle.abbruch());
        } catch (const Abgebrochen&) {
            abgebrochen = true;
        }
    };
    auto l = lauf();
    // 1000 ms lies inside the 1500 ms a takeover waits, so the abort meets a suspended task. The
    // further second goes past the normal end: had the abort been ignored, the task would have
    // finished without throwing and the flag would still be false.
    u.uhr.vorstellen(1000ms);
    quelle.abbrechen();
    QCoreApplication::processEvents();
    u.uhr.vorstellen(1s);
    EXPECT_TRUE(abgebrochen);
}

}  // namespace
