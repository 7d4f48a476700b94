/*
 * Tests the studio's model without any widget: undo history, edits, rendering, loading, saving,
 * stage geometry and texts. Tests usually call geladen() for a model whose photo is loaded and
 * rendered, or modell() when the load itself matters, then edit and read the recipe, the history
 * and the counters. Loads, renders and saves end later, so bisVerarbeitet() has to run before
 * their results are read. The recorder in the fixture counts renders and keeps their recipes, and
 * wahlen collects what the model reports on saving. The switches mitKatalog and echtRechnen act
 * through teile(), so they must be set before the model is built.
 */
#include "Aufbau.h"

#include "bilder/BildQuelle.h"

#include <QThread>

namespace {

// The neutral recipe with one tone value. A different number in each makes the recipes
// distinguishable, so a test can tell which one came back.
FotoRezept mitTon(const QString& k, double w) {
    FotoRezept r = FotoRezept::neutral();
    r.tone.insert(k, w);
    return r;
}

// Crops are fractions of the picture, from 0 to 1. The tolerance covers the rounding of divisions
// only, not a shift by a pixel.
void nahe(const FotoRezept::Zuschnitt& z, double x, double y, double w, double h) {
    EXPECT_NEAR(z.x, x, 1e-9);
    EXPECT_NEAR(z.y, y, 1e-9);
    EXPECT_NEAR(z.w, w, 1e-9);
    EXPECT_NEAR(z.h, h, 1e-9);
}

}  // namespace

TEST(FotoSchritteTest, HoldsSixtyStepsAndAnEditAfterUndoEmptiesRedo) {
    FotoSchritte s;
    // Steps with the values 0 to 60 go in, one more than fits. The one with 0 is dropped, so the
    // oldest left has 1.
    for (int i = 0; i < 61; ++i) s.merken(mitTon(QStringLiteral("exposure"), i));
    ASSERT_EQ(s.verlauf.size(), 60);
    EXPECT_EQ(s.verlauf.first().tonWert(QStringLiteral("exposure")), 1);  // the first step fell out
    // The current recipe is not part of the history. Its value 99 stands for the state after the
    // last remembered step.
    FotoRezept jetzt = mitTon(QStringLiteral("exposure"), 99);
    int undos = 0;
    // Each undo takes the current recipe for the redo side and returns the one before. The empty
    // result ends the loop after 60 rounds, with the value 1 current and 99 and 60 down to 2
    // waiting for redo.
    while (auto r = s.rueckgaengig(jetzt)) {
        jetzt = *r;
        ++undos;
    }
    EXPECT_EQ(undos, 60);
    EXPECT_EQ(s.zukunft.size(), 60);
    // One redo leaves steps waiting, so that the next merken() has something to empty.
    ASSERT_TRUE(s.wiederherstellen(jetzt));
    s.merken(jetzt);
    EXPECT_TRUE(s.zukunft.isEmpty());
    EXPECT_FALSE(s.wiederherstellen(jetzt));
}

// Every kind of edit is one step, however many values it passes through, and changes the recipe.
TEST_F(StudioTest, EveryEditIsOneStep) {
    const KatalogFotoStudio::Format breit{QStringLiteral("16:9"), 16.0 / 9.0};
    struct Fall {
        const char* name;
        std::function<void(FotoStudioModell&)> tun;
    };
    const QList<Fall> faelle{
        {"Drehen", [](FotoStudioModell& m) { m.drehen(1); }},
        {"Format", [&](FotoStudioModell& m) { m.formatWaehlen(breit); }},
        {"Look", [](FotoStudioModell& m) { m.lookWaehlen(QStringLiteral("grey_day")); }},
        {"Automatisch", [](FotoStudioModell& m) { m.autoUmschalten(); }},
        {"Regler gezogen",
         [](FotoStudioModell& m) {
             // The pair of calls brackets the drag: the 30 values set in between count as one
             // step.
             m.reglerZiehen(true);
             for (int v = 1; v <= 30; ++v) m.setzeWert(QStringLiteral("exposure"), v);
             m.reglerZiehen(false);
         }},
        {"Regler per Taste", [](FotoStudioModell& m) { m.reglerSofort(QStringLiteral("contrast"), 11); }},
        {"Rahmen gezogen",
         [](FotoStudioModell& m) {
             // The last argument tells whether the drag has ended. The frames passed with false
             // already change the crop, yet together with the final one they make a single step.
             for (double d = 0.05; d < 0.3; d += 0.05) m.zuschnittAendern({d, d, 0.5, 0.5}, false);
             m.zuschnittAendern({0.3, 0.3, 0.5, 0.5}, true);
         }},
        {"Strich",
         [](FotoStudioModell& m) {
             // Points are in stage coordinates and are turned into fractions only when
             // strichFertig() gets the photo's rectangle. With 160 × 120 the second point lies at
             // 0.25 across.
             m.strichWeiter({10, 10});
             m.strichWeiter({40, 20});
             m.strichFertig(QRectF(0, 0, 160, 120));
         }},
        {"Bereich",
         [](FotoStudioModell& m) {
             // The frame is 50 × 40 points, wide enough to be accepted; a very narrow one would be
             // dropped without a step.
             m.rahmenZiehen({10, 10}, {60, 50}, QRectF(0, 0, 160, 120));
             m.maskeFertig(QRectF(0, 0, 160, 120));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new model for each case, so that the history starts empty and a count of 1 belongs to
        // this edit alone.
        auto m = geladen();
        const FotoRezept vorher = m->rezept();
        f.tun(*m);
        EXPECT_EQ(m->schritte().verlauf.size(), 1);
        EXPECT_NE(m->rezept(), vorher);
        EXPECT_TRUE(m->geaendert());
        m->rueckgaengig();
        EXPECT_EQ(m->rezept(), vorher);
        EXPECT_FALSE(m->geaendert());
        EXPECT_TRUE(m->abbrechen());  // unchanged again: closes without the question
    }
}

TEST_F(StudioTest, ClearingResettingAndTheCropDragMarkFree) {
    auto m = geladen();
    // Crop, stroke and area make three steps, the two crop calls being one drag. A crop drawn by
    // hand belongs to no fixed ratio, hence the mark "frei".
    m->zuschnittAendern({0.1, 0.1, 0.5, 0.5}, false);
    m->zuschnittAendern({0.2, 0.1, 0.5, 0.5}, true);
    EXPECT_EQ(m->rezept().geometry.aspectId, QStringLiteral("frei"));
    m->strichWeiter({5, 5});
    m->strichFertig(QRectF(0, 0, 160, 120));
    m->rahmenZiehen({10, 10}, {60, 50}, QRectF(0, 0, 160, 120));
    m->maskeFertig(QRectF(0, 0, 160, 120));
    ASSERT_EQ(m->schritte().verlauf.size(), 3);
    m->alleStricheEntfernen();
    EXPECT_TRUE(m->rezept().erasures.isEmpty());
    EXPECT_EQ(m->rezept().redactions.size(), 1);
    m->alleBereicheEntfernen();
    EXPECT_TRUE(m->rezept().redactions.isEmpty());
    // Strokes and areas are gone already, but the crop is still there to reset. With the two
    // removals before it this makes six steps.
    m->zuruecksetzen();
    EXPECT_EQ(m->rezept(), FotoRezept::neutral());
    EXPECT_EQ(m->schritte().verlauf.size(), 6);
    // The undos take back the reset, the removal of the areas and the removal of the strokes, in
    // that order, so both the stroke and the area are there again.
    m->rueckgaengig();
    m->rueckgaengig();
    m->rueckgaengig();
    EXPECT_EQ(m->rezept().erasures.size(), 1);
    EXPECT_EQ(m->rezept().redactions.size(), 1);
    EXPECT_EQ(m->schritt(), 3);  // each undo counts, the edits themselves do not
}

TEST_F(StudioTest, AStoredRecipeOfAnotherVersionOpensNeutralAndUnchanged) {
    // The version alone decides: autoTone is a known value, but it must not be taken over from a
    // recipe with another version. The model also counts as unchanged, as it is compared with the
    // recipe it was opened with.
    JSONWert::Objekt fremd{{QStringLiteral("v"), JSONWert(2.0)}, {QStringLiteral("autoTone"), JSONWert(true)}};
    StudioStart start{QStringLiteral("web:a.jpg"), QStringLiteral("web:a.jpg"), FotoRezept::lesen(JSONWert(fremd))};
    auto m = modell(QStringLiteral("web:a.jpg"), start);
    EXPECT_EQ(m->rezept(), FotoRezept::neutral());
    EXPECT_FALSE(m->geaendert());
}

TEST_F(StudioTest, RendersCollapseAndRunOffTheMainThread) {
    auto m = modell();
    netz.insert(QStringLiteral("a.jpg"), probeJpeg(160, 120));
    m->setzeRezept(mitTon(QStringLiteral("exposure"), 5));  // before the load: nothing renders
    m->neuRechnen();
    EXPECT_EQ(aufzeichnung.anzahl(), 0);
    // Takes all permits of the semaphore, so that the first render stops inside its job and the
    // changes below fall into its running time.
    aufzeichnung.halten();
    m->laden();
    // The first render must have started before the recipe changes. Otherwise the changes could be
    // collected before it and one render would do for everything.
    ASSERT_TRUE(bisVerarbeitet([&] { return aufzeichnung.laufend == 1; }));
    for (int i = 1; i <= 10; ++i) m->setzeRezept(mitTon(QStringLiteral("contrast"), i));
    aufzeichnung.freigeben();
    ASSERT_TRUE(bisVerarbeitet([&] { return !m->rechnet(); }));
    // One render was under way and the ten changes waited behind it as a single one, which used
    // the last value, 10. Those from 1 to 9 were never rendered.
    ASSERT_EQ(aufzeichnung.anzahl(), 2);
    EXPECT_EQ(aufzeichnung.rezepte[1], mitTon(QStringLiteral("contrast"), 10));
    for (QThread* f : aufzeichnung.faeden) EXPECT_NE(f, QThread::currentThread());
    EXPECT_FALSE(m->bild().isNull());
}

TEST_F(StudioTest, DragsRenderFastAtStageSizeAndTheReleaseInFull) {
    auto m = geladen();
    m->setzeBuehnenGroesse(QSize(90, 50));
    const Pixelbild& quelle = *m->vorschauQuelle();
    // The load has already caused renders, so the recorder's lists are read from this count
    // onwards.
    const int vorher = aufzeichnung.anzahl();
    m->reglerZiehen(true);
    m->setzeWert(QStringLiteral("shadows"), 20);
    // The wait lies inside the drag, so that its fast render ends by itself and does not merge
    // with the one that follows the release.
    ASSERT_TRUE(bisVerarbeitet([&] { return !m->rechnet(); }));
    m->reglerZiehen(false);
    ASSERT_TRUE(bisVerarbeitet([&] { return !m->rechnet(); }));
    ASSERT_EQ(aufzeichnung.anzahl(), vorher + 2);
    // The drag's render fills the stage on one side: drawn without scaling.
    const std::optional<int> kante = FotoRechner::passendeKante(m->rezept(), quelle.breite, quelle.hoehe, 90, 50);
    ASSERT_TRUE(kante.has_value());
    // Only a limit below the source's longer side shows that the drag rendered smaller.
    EXPECT_LT(*kante, std::max(quelle.breite, quelle.hoehe));
    // The first value is the quality, the second the limit of the longer side: low and limited
    // during the drag, high and without a limit after it.
    EXPECT_EQ(aufzeichnung.art[vorher], std::pair(false, kante));
    EXPECT_EQ(aufzeichnung.art[vorher + 1], std::pair(true, std::optional<int>()));
}

TEST_F(StudioTest, ToolsMakeTheirStageImagesOnlyWhenChosen) {
    auto m = geladen();
    const int vorher = aufzeichnung.anzahl();
    m->waehlen(FotoStudioModell::Werkzeug::light);
    // Light needs no stage image of its own, so choosing it must not render anything.
    EXPECT_EQ(aufzeichnung.anzahl(), vorher);
    EXPECT_EQ(m->schritt(), 1);
    m->formatWaehlen({QStringLiteral("1:1"), 1.0});
    ASSERT_TRUE(bisVerarbeitet([&] { return !m->rechnet(); }));
    // The format has set a crop, but the uncropped stage belongs to the crop tool and is not made
    // while another tool is chosen.
    EXPECT_TRUE(m->buehne().isNull());
    const int nachFormat = aufzeichnung.anzahl();
    m->waehlen(FotoStudioModell::Werkzeug::crop);
    ASSERT_TRUE(bisVerarbeitet([&] { return !m->rechnet(); }));
    ASSERT_EQ(aufzeichnung.anzahl(), nachFormat + 2);  // the render and the uncropped stage
    // The crop tool has to show what lies outside its frame, so its stage is rendered without the
    // crop that the recipe still holds.
    EXPECT_FALSE(aufzeichnung.rezepte.last().geometry.crop.has_value());
    EXPECT_FALSE(m->buehne().isNull());
    m->waehlen(FotoStudioModell::Werkzeug::erase);
    ASSERT_TRUE(bisVerarbeitet([&] { return !m->rechnet(); }));
    EXPECT_FALSE(m->radiert().isNull());
    FotoRezept nurStriche = FotoRezept::neutral();
    // The eraser's stage takes over nothing but the strokes. None are drawn, so the recorded
    // recipe is neutral although the model's own has the 1:1 crop.
    EXPECT_EQ(aufzeichnung.rezepte.last(), nurStriche);
}

TEST_F(StudioTest, ChoosingAutoRecomputesTheThumbnailsWithoutRedactions) {
    auto m = geladen();
    // The thumbnails may arrive after the renders geladen() waits for, so they need a wait of
    // their own.
    ASSERT_TRUE(bisVerarbeitet([&] { return m->lookBilder().size() == 8; }));
    const QImage neutralVorher = m->lookBilder().value(QStringLiteral("neutral"));
    // Leaves the auto tool before turning, so that coming back to it is what brings the new
    // thumbnails.
    m->waehlen(FotoStudioModell::Werkzeug::crop);
    m->drehen(1);
    m->waehlen(FotoStudioModell::Werkzeug::auto_);
    // The photo is 160 × 120, so a quarter turn makes the thumbnails upright. The changed size
    // tells the new ones from the old, which stay in place until they are replaced.
    ASSERT_TRUE(bisVerarbeitet(
        [&] { return m->lookBilder().value(QStringLiteral("neutral")).size() != neutralVorher.size(); }));
    EXPECT_EQ(m->lookBilder().value(QStringLiteral("neutral")).size(), neutralVorher.size().transposed());
}

TEST_F(StudioTest, LoadFailuresEndInTheirSentence) {
    struct Fall {
        const char* name;
        QString pfad;
        std::optional<RivurFehler> fehler;
        QByteArray bytes;
        QString meldung;
    };
    const QString nichtGeladen = QStringLiteral("Foto konnte nicht geladen werden");
    // A missing connection keeps its own sentence. No address, bytes that are no image and status
    // 404 all end in the general one.
    const QList<Fall> faelle{
        // A path the data source has no address for is a photo that is not there.
        {"keine Adresse", QStringLiteral("listings/x.jpg"), std::nullopt, {}, nichtGeladen},
        {"kein Netz", QStringLiteral("web:a.jpg"), RivurFehler::keinNetz(), {}, RivurFehler::keinNetz().meldung()},
        {"kein Bild", QStringLiteral("web:a.jpg"), std::nullopt, QByteArray("<html>404</html>"), nichtGeladen},
        {"Status 404", QStringLiteral("web:a.jpg"), RivurFehler::server(QStringLiteral("404"), {}), {}, nichtGeladen},
    };
    // Without the catalogue the model uses its built-in sentences, which are the ones compared
    // here.
    mitKatalog = false;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both are set anew for every case: an error or bytes left over from the case before would
        // decide the result. A set error is thrown before the bytes are looked up.
        netzFehler = f.fehler;
        netz.insert(QStringLiteral("a.jpg"), f.bytes);
        auto m = modell(f.pfad);
        m->laden();
        ASSERT_TRUE(bisVerarbeitet([&] { return !m->laedt(); }));
        EXPECT_EQ(m->meldung(), f.meldung);
        EXPECT_EQ(m->fehler(), 1);
        EXPECT_FALSE(m->vorschauQuelle().has_value());
        EXPECT_FALSE(m->sichernMoeglich());
        // Without a decoded photo there is no source to render, so the recorder stays empty.
        EXPECT_EQ(aufzeichnung.anzahl(), 0);
    }
}

TEST_F(StudioTest, CountsOfStrokesAndAreas) {
    auto m = modell(QStringLiteral("web:a.jpg"));
    EXPECT_FALSE(m->sichernMoeglich());  // nothing loaded yet
    // Only 1 takes the singular; 0 goes with the plural.
    const std::pair<qsizetype, const char*> striche[] = {{0, "0 Striche"}, {1, "1 Strich"}, {2, "2 Striche"}};
    for (const auto& [n, text] : striche) EXPECT_EQ(m->stricheText(n), QString::fromUtf8(text)) << n;
    const std::pair<qsizetype, const char*> bereiche[] = {{1, "1 Bereich"}, {3, "3 Bereiche"}};
    for (const auto& [n, text] : bereiche) EXPECT_EQ(m->bereicheText(n), QString::fromUtf8(text)) << n;
    EXPECT_TRUE(geladen()->sichernMoeglich());
}

TEST_F(StudioTest, SavingStoresTheCopyAndItsPreview) {
    echtRechnen = true;
    auto m = geladen();
    int geschlossen = 0;
    QObject::connect(m.get(), &FotoStudioModell::schliessen, [&] { ++geschlossen; });
    // Reaching a count of 1 here means the later save has to bring it to 2.
    m->speichern();  // unchanged: closes, stores nothing
    EXPECT_EQ(geschlossen, 1);
    EXPECT_TRUE(wahlen.isEmpty());
    m->lookWaehlen(QStringLiteral("interior_bright"));
    m->setzeWert(QStringLiteral("exposure"), 12.4);
    // The button's states as the model announces them: the save runs on a worker, which may end
    // it before the test looks, so the running state is seen through the signal.
    bool lief = false;
    QObject::connect(m.get(), &FotoStudioModell::zustandGeaendert, [&] { lief = lief || m->knopf().laeuft(); });
    m->speichern();
    ASSERT_TRUE(bisVerarbeitet([&] { return wahlen.size() == 1; }));
    EXPECT_TRUE(lief);
    ASSERT_TRUE(std::holds_alternative<StudioErgebnis>(wahlen[0]));
    // A copy, because the second save below appends to wahlen, which may move its elements. The
    // pointer to this copy stays valid up to the last comparison.
    const StudioErgebnis kopie = std::get<StudioErgebnis>(wahlen[0]);
    const StudioErgebnis* e = &kopie;
    // Both the reported recipe and the path derive from the normalised recipe, not from the raw
    // one with its exposure of 12.4.
    EXPECT_EQ(e->recipe, m->rezept().normalisiert());
    EXPECT_EQ(e->newPath, m->rezept().normalisiert().bearbeiteterPfad(QStringLiteral("web:a.jpg")));
    EXPECT_TRUE(e->newPath.contains(QLatin1String("__ed_")));
    // The order counts: the copy goes up first, then its preview, and nothing else.
    EXPECT_EQ(fotos.pfade, (QStringList{e->newPath, BildQuelle::vorschauPfad(e->newPath)}));
    QByteArray gespeichert;
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& a) { gespeichert = a.value(e->newPath); });
    EXPECT_FALSE(QImage::fromData(gespeichert).isNull());
    EXPECT_EQ(geschlossen, 2);
    EXPECT_FALSE(m->knopf().laeuft());

    // The same recipe again names the same copy.
    auto zweites = geladen();
    // The recipe is set directly and not edited again. The path depends on the source path and the
    // recipe, not on how the recipe came about.
    zweites->setzeRezept(m->rezept());
    zweites->speichern();
    ASSERT_TRUE(bisVerarbeitet([&] { return wahlen.size() == 2; }));
    EXPECT_EQ(std::get<StudioErgebnis>(wahlen[1]).newPath, e->newPath);
}

TEST_F(StudioTest, UndoingAnEarlierEditGoesBack) {
    FotoRezept frueher = FotoRezept::neutral();
    frueher.geometry.rotate90 = 1;
    netz.insert(QStringLiteral("a.jpg"), probeJpeg(160, 120));
    // The photo shown is an edited copy, opened with the recipe that made it. The start also names
    // the two earlier paths that a return has to report.
    auto m = modell(QStringLiteral("web:ed.jpg"),
                    StudioStart{QStringLiteral("web:a.jpg"), QStringLiteral("web:orig.jpg"), frueher});
    m->laden();
    ASSERT_TRUE(bisVerarbeitet([&] { return !m->laedt(); }));
    // The neutral recipe differs from the one opened, so this is a change to save, but there is no
    // edited copy left to make.
    m->zuruecksetzen();
    m->speichern();
    // There is no wait before this: going back uploads nothing, and the choice is reported by the
    // time speichern() returns.
    ASSERT_EQ(wahlen.size(), 1);
    EXPECT_EQ(std::get<FotoStudioZurueck>(wahlen[0]),
              (FotoStudioZurueck{QStringLiteral("web:a.jpg"), QStringLiteral("web:orig.jpg")}));
    EXPECT_TRUE(fotos.pfade.isEmpty());
}

TEST_F(StudioTest, SaveFailuresKeepEverything) {
    echtRechnen = true;
    mitKatalog = false;
    {
        // A failed preview upload still ends with the copy.
        fotos.scheitertBei = QStringLiteral("__thumb.jpg");
        auto m = geladen();
        m->autoUmschalten();
        m->speichern();
        ASSERT_TRUE(bisVerarbeitet([&] { return wahlen.size() == 1; }));
        EXPECT_TRUE(std::holds_alternative<StudioErgebnis>(wahlen[0]));
    }
    {
        // Now the copy's path matches as well and the first upload fails. Recipe and both steps
        // must survive, so that the user can save again.
        fotos.scheitertBei = QStringLiteral(".jpg");
        auto m = geladen();
        m->autoUmschalten();
        m->drehen(1);
        const FotoRezept rezept = m->rezept();
        m->speichern();
        ASSERT_TRUE(bisVerarbeitet([&] { return m->fehler() == 1; }));
        EXPECT_EQ(m->meldung(), QStringLiteral("Speichern fehlgeschlagen: Speicher voll."));
        EXPECT_EQ(m->rezept(), rezept);
        EXPECT_EQ(m->schritte().verlauf.size(), 2);
        EXPECT_FALSE(m->knopf().laeuft());
        // Still the one choice from the block above: a failed save reports none.
        EXPECT_EQ(wahlen.size(), 1);
    }
    {
        // The load never got the bytes: the save fetches them again.
        fotos.scheitertBei.clear();
        netzFehler = RivurFehler::keinNetz();
        auto m = modell();
        m->laden();
        ASSERT_TRUE(bisVerarbeitet([&] { return !m->laedt(); }));
        m->autoUmschalten();
        m->speichern();
        // The load counted as the first failure, the save as the second.
        ASSERT_TRUE(bisVerarbeitet([&] { return m->fehler() == 2; }));
        EXPECT_EQ(m->meldung(), QStringLiteral("Speichern fehlgeschlagen: ") + RivurFehler::keinNetz().meldung());
        netzFehler.reset();
        netz.insert(QStringLiteral("a.jpg"), probeJpeg(120, 90));
        m->speichern();
        ASSERT_TRUE(bisVerarbeitet([&] { return wahlen.size() == 2; }));
        // The bytes fetched for the save serve only that save; the model does not keep them as its
        // loaded photo.
        EXPECT_FALSE(m->quellDaten().has_value());
    }
}

TEST_F(StudioTest, StageGeometry) {
    const QRectF eingepasst = FotoStudioModell::bildRechteck({1600, 1200}, {1000, 500});
    // The scale is the smaller of 1000 / 1600 = 0.625 and 500 / 1200 = 0.4167. The height is
    // filled, the width becomes 666.7, and the rest is split evenly, which leaves 166.7 on the
    // left.
    EXPECT_NEAR(eingepasst.x(), 500 - 1000.0 / 3, 1e-9);
    EXPECT_NEAR(eingepasst.y(), 0, 1e-9);
    EXPECT_NEAR(eingepasst.width(), 2000.0 / 3, 1e-9);
    EXPECT_NEAR(eingepasst.height(), 500, 1e-9);
    // A size with a zero side has no ratio to fit, so the result is the null rectangle.
    EXPECT_TRUE(FotoStudioModell::bildRechteck({0, 1200}, {1000, 500}).isNull());

    auto m = geladen(1600, 1200);
    // The photo does not start at the stage's origin. The point (500, 350) is thus (400 / 800, 300
    // / 600), the middle, while (50, 40) lies left of and above the photo and becomes (0, 0).
    const QRectF r(100, 50, 800, 600);
    m->strichWeiter({50, 40});  // outside: clamped
    m->strichWeiter({500, 350});
    m->strichFertig(r);
    ASSERT_EQ(m->rezept().erasures.size(), 1);
    EXPECT_EQ(m->rezept().erasures[0].pts, (QList<FotoRezept::Punkt>{{0, 0}, {0.5, 0.5}}));
    EXPECT_EQ(m->rezept().erasures[0].r, 0.03);
    // Seven more strokes fill the limit of eight.
    for (int i = 1; i < 8; ++i) {
        m->strichWeiter({200, 200});
        m->strichFertig(r);
    }
    const qsizetype schritte = m->schritte().verlauf.size();
    m->strichWeiter({300, 300});
    m->strichFertig(r);  // the ninth vanishes
    EXPECT_EQ(m->rezept().erasures.size(), 8);
    EXPECT_EQ(m->schritte().verlauf.size(), schritte);
    // A refused stroke is cleared as well; otherwise its points would run into the next one.
    EXPECT_TRUE(m->strich().isEmpty());

    // A mirrored photo: the rectangle drawn on the left lies on the right of the source.
    m->spiegelnWaagrecht();
    m->rahmenZiehen({180, 50}, {340, 350}, r);
    m->maskeFertig(r);
    ASSERT_EQ(m->rezept().redactions.size(), 1);
    const FotoRezept::Maske& k = m->rezept().redactions[0];
    // On the stage the frame spans 0.1 to 0.3 of the width. Mirrored, this is 0.7 to 0.9 of the
    // source, hence x = 0.7 and w = 0.2; the height is not affected.
    EXPECT_NEAR(k.x, 0.7, 1e-3);
    EXPECT_NEAR(k.w, 0.2, 1e-3);
    EXPECT_NEAR(k.y, 0, 1e-3);
    EXPECT_NEAR(k.h, 0.5, 1e-3);
    EXPECT_EQ(k.strength, 0.5);
    m->rahmenZiehen({180, 50}, {186, 350}, r);  // 6 points wide: refused
    m->maskeFertig(r);
    EXPECT_EQ(m->rezept().redactions.size(), 1);
    // A refused frame does not stay on the stage either.
    EXPECT_FALSE(m->rahmen().has_value());
}

TEST_F(StudioTest, RedactionsStopAtTheLimitWithoutTheCatalog) {
    mitKatalog = false;
    auto m = geladen(160, 120);
    const QRectF r(0, 0, 160, 120);
    // Five more than the limit of 40. The frames are identical, so equal areas count separately.
    for (int i = 0; i < 45; ++i) {
        m->rahmenZiehen({10, 10}, {50, 50}, r);
        m->maskeFertig(r);
    }
    EXPECT_EQ(m->rezept().redactions.size(), 40);
}

TEST_F(StudioTest, FormatsAndKeystonesOnTheWorkingPicture) {
    auto m = geladen(1600, 1200);
    m->formatWaehlen({QStringLiteral("16:9"), 16.0 / 9.0});
    // At full width 16:9 needs 1600 × 9 / 16 = 900 of 1200 pixels, which is 0.75, centred with
    // 0.125 above and below.
    nahe(*m->rezept().geometry.crop, 0, 0.125, 1, 0.75);
    m->drehen(1);
    // The turned picture is 1200 × 1600. The crop is fitted anew and not turned along: 675 of 1600
    // is 0.421875, with half of the rest, 0.2890625, above it.
    nahe(*m->rezept().geometry.crop, 0, 0.2890625, 1, 0.421875);
    m->drehen(-1);
    m->formatWaehlen({QStringLiteral("1:1"), 1.0});
    // Here the height is the limit: 1200 of 1600 pixels in width is 0.75.
    nahe(*m->rezept().geometry.crop, 0.125, 0, 0.75, 1);
    EXPECT_TRUE(m->formatGewaehlt(QStringLiteral("1:1")));
    // A format without a ratio removes the crop altogether.
    m->formatWaehlen({QStringLiteral("frei"), std::nullopt});
    EXPECT_FALSE(m->rezept().geometry.crop.has_value());
    m->drehen(-1);
    // A turn to the left from 0 wraps round to 3, so the value stays between 0 and 3.
    EXPECT_EQ(m->rezept().geometry.rotate90, 3);

    m->formatWaehlen({QStringLiteral("4:3"), 4.0 / 3.0});
    m->reglerZiehen(true);
    m->setzeWert(QStringLiteral("keystoneV"), 40);
    m->reglerZiehen(false);
    ASSERT_TRUE(m->rezept().geometry.crop.has_value());
    const FotoRezept::Zuschnitt trapez = *m->rezept().geometry.crop;
    EXPECT_LT(trapez.w * trapez.h, 1.0);
    m->setzeWert(QStringLiteral("keystoneV"), 0);
    EXPECT_EQ(m->rezept().geometry.crop, trapez);         // both back at 0: the crop stays
    m->reglerZuruecksetzen(QStringLiteral("keystoneV"));  // at 0 already: still a step
    // Four formats, three turns, the drag and the reset make nine. The setzeWert() outside a drag
    // changes the recipe but adds no step.
    EXPECT_EQ(m->schritte().verlauf.size(), 9);
}

TEST_F(StudioTest, TextsWithoutTheCatalogSection) {
    mitKatalog = false;
    auto m = modell();
    // The second argument is what text() returns when the catalogue section is absent.
    EXPECT_EQ(m->text(QStringLiteral("title"), QStringLiteral("Foto-Studio")), QStringLiteral("Foto-Studio"));
    QStringList titel;
    for (FotoStudioModell::Werkzeug w : FotoStudioModell::werkzeuge()) titel << m->werkzeugTitel(w);
    // Tools and sliders have no sentence to fall back on and show their keys, the tools in the
    // order of werkzeuge().
    EXPECT_EQ(titel, (QStringList{"auto", "light", "crop", "perspective", "erase", "redact"}));
    EXPECT_EQ(m->reglerTitel(QStringLiteral("exposure")), QStringLiteral("exposure"));
    // Zero stands without a sign; positive values carry a plus, so that a slider's direction can
    // be read from the text.
    EXPECT_EQ(FotoStudioModell::wertText(0), QStringLiteral("0"));
    EXPECT_EQ(FotoStudioModell::wertText(15), QStringLiteral("+15"));
    EXPECT_EQ(FotoStudioModell::wertText(-7), QStringLiteral("-7"));
}
