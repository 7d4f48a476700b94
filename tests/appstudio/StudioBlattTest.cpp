/*
 * Drives the studio sheet through its widgets, with clicks, drags and keys, and checks what the
 * model behind it holds afterwards. Most tests start with oeffnen(), which builds a model on the
 * demo data, hands it to the sheet and waits until the photo is loaded and rendered; the test of a
 * failed load builds its first sheet by hand. Widgets are found by object name, and the sheet's
 * outcome arrives in the fixture's wahlen. The answer to a dialog has to be set before the action
 * that asks, and animations advance only as the test moves the fixture's clock.
 */
#include "Aufbau.h"

#include "bereiche/fotostudio/FotoStudioBlatt.h"
#include "bilder/BildQuelle.h"
#include "demo/DemoBilder.h"
#include "demo/DemoBildLader.h"
#include "demo/DemoBeispiele.h"
#include "design/Darstellung.h"
#include "design/Uebergang.h"
#include "modell/Dialoge.h"
#include "modell/ModellBesitz.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

namespace {

class StudioBlattTest : public StudioTest {
protected:
    DemoBilder demoBilder{QDir::tempPath()};
    DemoBildLader lader;

    // The studio on the first sample listing's first photo, loaded and rendered.
    std::unique_ptr<FotoStudioBlatt> oeffnen() {
        // Has to come before teile(), which then passes an empty job instead of the recorder's, so
        // the sheet gets real renders and not the recorder's quarter-size filler.
        echtRechnen = true;
        QString pfad;
        // Takes the first listing that has a photo order with at least one entry. If there is
        // none, the path stays empty and the expectation below reports it.
        bestand.objekte.mit([&](QList<Objekt>& l) {
            for (const Objekt& o : l)
                if (o.bildUebersicht && !o.bildUebersicht->reihenfolge.isEmpty()) {
                    pfad = o.bildUebersicht->reihenfolge.first();
                    break;
                }
        });
        EXPECT_FALSE(pfad.isEmpty());
        // The fixture's parts stay as they are except for the addresses and the fetch, which come
        // from the demo. The bytes in netz therefore play no part in a sheet opened here.
        FotoStudioModell::Teile t = teile();
        FotoStudioModell::Teile demo{
            demoBilder, t.fotos, [this](QUrl a, Abbruch ab) { return lader.daten(std::move(a), std::move(ab)); },
            t.katalog,  t.dauer, t.uhr,
            t.arbeit};
        ModellBesitz besitz;
        // The reference is taken before the owner moves into the sheet below. It points at the
        // heap object, so the move leaves it valid, and the model lives as long as the sheet that
        // holds its owner.
        auto& modell = besitz.nehmen(new FotoStudioModell(demo, pfad, StudioStart{pfad, pfad, FotoRezept::neutral()},
                                                          [this](const FotoStudioWahl& w) { wahlen << w; }));
        std::unique_ptr<FotoStudioBlatt> blatt(new MitModellen<FotoStudioBlatt>(std::move(besitz), modell, uhr));
        blatt->show();
        blatt->activateWindow();
        // The tests send keys to this sheet, and Qt matches a window's shortcuts only while that
        // window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(blatt.get()));
        // Nothing here calls laden(): the sheet starts the load itself. Both flags have to be
        // down, since the picture checked next comes from the render that follows the load.
        EXPECT_TRUE(bisVerarbeitet([&] { return !blatt->modell().laedt() && !blatt->modell().rechnet(); }));
        EXPECT_FALSE(blatt->modell().bild().isNull());
        return blatt;
    }

    template <class T>
    static T* finden(QWidget* w, const QString& name) {
        // findChild searches the whole tree below the widget. A missing name is recorded as a
        // failure, but null still goes back to the caller, because ASSERT_ cannot be used in a
        // function that returns a value.
        T* t = w->findChild<T*>(name);
        EXPECT_TRUE(t) << name.toStdString();
        return t;
    }
};

// The centre of the slider's handle in the slider's own coordinates. A drag has to start on the
// handle, as a press on the groove would page or jump instead. The style option is filled by hand
// because QSlider::initStyleOption is protected.
QPoint griff(QSlider* s) {
    QStyleOptionSlider o;
    o.initFrom(s);
    o.orientation = s->orientation();
    o.minimum = s->minimum();
    o.maximum = s->maximum();
    o.sliderPosition = s->sliderPosition();
    o.sliderValue = s->value();
    return s->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, s).center();
}

}  // namespace

TEST_F(StudioBlattTest, DraggingExposureIsOneStepAndSpaceShowsTheOriginal) {
    auto blatt = oeffnen();
    FotoStudioModell& m = blatt->modell();
    finden<QToolButton>(blatt.get(), QStringLiteral("werkzeug-light"))->click();
    EXPECT_EQ(m.werkzeug(), FotoStudioModell::Werkzeug::light);
    auto* schieber = finden<QSlider>(blatt.get(), QStringLiteral("schieber-exposure"));
    ASSERT_TRUE(schieber);
    const QPoint a = griff(schieber);
    QTest::mousePress(schieber, Qt::LeftButton, {}, a);
    EXPECT_TRUE(m.zieht());
    // Six moves of 10 pixels pass through several values. The history must still show one step
    // after the release.
    for (int dx = 10; dx <= 60; dx += 10) QTest::mouseMove(schieber, a + QPoint(dx, 0));
    QTest::mouseRelease(schieber, Qt::LeftButton, {}, a + QPoint(60, 0));
    EXPECT_FALSE(m.zieht());
    EXPECT_GT(m.rezept().tonWert(QStringLiteral("exposure")), 0);
    EXPECT_EQ(m.schritte().verlauf.size(), 1);
    EXPECT_EQ(finden<QLabel>(blatt.get(), QStringLiteral("reglerWert-exposure"))->text(),
              FotoStudioModell::wertText(m.rezept().tonWert(QStringLiteral("exposure"))));

    QTest::keyPress(blatt.get(), Qt::Key_Space);
    EXPECT_TRUE(m.zeigtOriginal());
    // Built by hand because QTest::keyRelease has no argument for auto-repeat, which is the last
    // one here.
    QKeyEvent wiederholt(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QCoreApplication::sendEvent(blatt.get(), &wiederholt);
    EXPECT_TRUE(m.zeigtOriginal());  // X11's repeated release does not end the compare
    QTest::keyRelease(blatt.get(), Qt::Key_Space);
    EXPECT_FALSE(m.zeigtOriginal());

    const FotoRezept gezogen = m.rezept();
    // The drag was the only step, so one undo reaches the neutral recipe and leaves the undo
    // button disabled. The redo then has to bring back exactly the recipe saved above.
    QTest::keyClick(blatt.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.rezept(), FotoRezept::neutral());
    EXPECT_FALSE(finden<QToolButton>(blatt.get(), QStringLiteral("studioRueckgaengig"))->isEnabled());
    QTest::keyClick(blatt.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m.rezept(), gezogen);
}

TEST_F(StudioBlattTest, TheDiscardQuestionKeepsOrDrops) {
    auto blatt = oeffnen();
    FotoStudioModell& m = blatt->modell();
    finden<QToolButton>(blatt.get(), QStringLiteral("werkzeug-crop"))->click();
    // Makes the recipe differ from the one opened; an unchanged one would close without the
    // question.
    m.drehen(1);
    // Set before the click, so that the question is answered at once and does not wait for a user.
    // This answer must leave the sheet, recipe, history and chosen tool untouched.
    Dialoge::Vorgabe::antwort(QStringLiteral("weiter"));
    finden<QAbstractButton>(blatt.get(), QStringLiteral("studioSchliessen"))->click();
    EXPECT_TRUE(blatt->isVisible());
    EXPECT_EQ(m.rezept().geometry.rotate90, 1);
    EXPECT_EQ(m.schritte().verlauf.size(), 1);
    EXPECT_EQ(m.werkzeug(), FotoStudioModell::Werkzeug::crop);
    Dialoge::Vorgabe::antwort(QStringLiteral("verwerfen"));
    // Escape leads to the same question as the close button. Discarding closes the sheet and
    // reports no choice.
    QTest::keyClick(blatt.get(), Qt::Key_Escape);
    EXPECT_FALSE(blatt->isVisible());
    EXPECT_TRUE(wahlen.isEmpty());
}

TEST_F(StudioBlattTest, ApplyingStoresTheEditedCopy) {
    auto blatt = oeffnen();
    FotoStudioModell& m = blatt->modell();
    EXPECT_EQ(blatt->windowTitle(), Katalog::standard().fotoStudio->texte.value(QStringLiteral("title")));
    m.lookWaehlen(QStringLiteral("exterior_day"));
    finden<QAbstractButton>(blatt.get(), QStringLiteral("studioUebernehmen"))->click();
    // The save ends later than the click, so the test waits for both its effects, the reported
    // choice and the closed sheet.
    ASSERT_TRUE(bisVerarbeitet([&] { return wahlen.size() == 1 && !blatt->isVisible(); }));
    const StudioErgebnis e = std::get<StudioErgebnis>(wahlen[0]);
    EXPECT_TRUE(e.newPath.contains(QLatin1String("__ed_")));
    EXPECT_EQ(e.recipe.presetId, QStringLiteral("exterior_day"));
    // The uploads pass through TestFotos into the demo's file store, which SetUp emptied. Both the
    // copy and its preview must be there.
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& a) {
        EXPECT_TRUE(a.contains(e.newPath));
        EXPECT_TRUE(a.contains(BildQuelle::vorschauPfad(e.newPath)));
    });
}

// Another tool in the narrow layout: its title under the strip fades in with the
// spring on the sheet's clock, under reduce motion within 0.18 s.
TEST_F(StudioBlattTest, AnotherToolFadesItsNarrowTitleIn) {
    auto blatt = oeffnen();
    // Narrower than the sheet's minimum, as on a small screen.
    blatt->setMinimumSize(0, 0);
    blatt->resize(700, 800);
    QCoreApplication::processEvents();
    auto* titel = finden<QLabel>(blatt.get(), QStringLiteral("studioWerkzeugTitel"));
    ASSERT_TRUE(titel && titel->isVisible());
    // A widget without an opacity effect, or with a disabled one, is drawn fully opaque and so
    // counts as 1.0.
    auto deckkraft = [](QWidget* w) {
        auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        return e && e->isEnabled() ? e->opacity() : 1.0;
    };
    for (const bool reduziert : {false, true}) {
        SCOPED_TRACE(reduziert ? "reduziert" : "voll");
        Darstellung::aktuell().setzeWenigerBewegung(reduziert);
        const QString vorher = titel->text();
        // The second round begins on crop and therefore clicks light: choosing the same tool twice
        // would leave the title's text as it was.
        const QString ziel = reduziert ? QStringLiteral("werkzeug-light") : QStringLiteral("werkzeug-crop");
        finden<QToolButton>(blatt.get(), ziel)->click();
        QCoreApplication::processEvents();
        EXPECT_NE(titel->text(), vorher);
        EXPECT_LT(deckkraft(titel), 0.5);
        uhr.vorstellen(200ms);
        Uebergang::alleNachziehen();
        // After 200 ms the reduced fade of 180 ms is over, while the full spring is still under
        // way. The comparison with the flag covers both rounds.
        EXPECT_EQ(deckkraft(titel) == 1.0, reduziert);
        uhr.vorstellen(1000ms);
        Uebergang::alleNachziehen();
        EXPECT_EQ(deckkraft(titel), 1.0);
    }
    // The setting belongs to the shared Darstellung and outlives this test, so it is put back for
    // those that follow.
    Darstellung::aktuell().setzeWenigerBewegung(false);
}

// A photo that cannot be loaded leaves nothing for the tools to act on: the panel and the tool
// strip stand in their disabled form beside the message on the empty stage, "Schließen" works; a
// loaded photo enables them.
TEST_F(StudioBlattTest, AFailedLoadDisablesWhatCannotAct) {
    netz.insert(QStringLiteral("a.jpg"), QByteArray("<html>404</html>"));
    ModellBesitz besitz;
    // release() gives up the unique_ptr's ownership, so that besitz is the model's one owner.
    auto& m = besitz.nehmen(modell().release());
    std::unique_ptr<FotoStudioBlatt> blatt(new MitModellen<FotoStudioBlatt>(std::move(besitz), m, uhr));
    blatt->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(blatt.get()));
    ASSERT_TRUE(bisVerarbeitet([&] { return !blatt->modell().laedt(); }));
    EXPECT_TRUE(finden<QWidget>(blatt.get(), QStringLiteral("studioHinweis"))->isVisible());
    for (const QString& name : {QStringLiteral("studioTafel"), QStringLiteral("studioWerkzeuge")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(finden<QWidget>(blatt.get(), name)->isVisible());
        EXPECT_FALSE(finden<QWidget>(blatt.get(), name)->isEnabled());
    }
    // In Qt a child of a disabled widget reports itself disabled too, so the single tool follows
    // its strip.
    EXPECT_FALSE(finden<QWidget>(blatt.get(), QStringLiteral("werkzeug-light"))->isEnabled());
    EXPECT_TRUE(finden<QWidget>(blatt.get(), QStringLiteral("studioSchliessen"))->isEnabled());
    // Another tool chosen by its shortcut builds another panel: disabled as well.
    blatt->modell().waehlen(FotoStudioModell::Werkzeug::erase);
    EXPECT_FALSE(finden<QWidget>(blatt.get(), QStringLiteral("studioTafel"))->isEnabled());

    // The counterpart: the same three widgets on a photo that did load, in a second sheet beside
    // the first.
    auto geladen = oeffnen();
    EXPECT_TRUE(finden<QWidget>(geladen.get(), QStringLiteral("studioTafel"))->isEnabled());
    EXPECT_TRUE(finden<QWidget>(geladen.get(), QStringLiteral("studioWerkzeuge"))->isEnabled());
    EXPECT_FALSE(finden<QWidget>(geladen.get(), QStringLiteral("studioHinweis"))->isVisible());
}
