/*
 * Runs the transitions that Bewegungen starts against a test clock, so each check falls on an
 * exact millisecond and nothing waits for real time. vor() is the one way time passes here: it
 * advances the clock and then makes the running transitions take their value for that moment.
 * Values arrive in a callback or in a widget's opacity effect, and the tests compare them with the
 * expected start, the way between and the end. Reduced motion has to be set before a transition is
 * started, because the curve is already fixed right after the start.
 */
#include "DesignTest.h"

#include "design/Uebergang.h"

#include <QGraphicsOpacityEffect>

#include <cmath>
#include <functional>

using namespace std::chrono_literals;

namespace {

class UebergangTest : public DesignTest {
protected:
    // Declared before the widget and the parent object, so it is destroyed after both of them.
    TestUhr uhr;
    QWidget flaeche;
    QObject eltern;
    // Values in the order they were reported: the front is the start value, the back the latest
    // one.
    std::vector<double> werte;

    // Moves the clock and lets every running transition read it, as the shared tick does.
    void vor(std::chrono::milliseconds dauer) {
        // The clock goes first: pulled before the advance, the transitions would still compute the
        // old moment.
        uhr.vorstellen(dauer);
        Uebergang::alleNachziehen();
    }
};

// One kind of transition. It holds a function rather than a finished transition because each kind
// is started twice, once per motion setting; `token` is the curve expected without reduced motion.
struct Art {
    const char* name;
    std::function<Uebergang*()> starten;
    Animation token;
    double anfang;
    double ende;
};

TEST_F(UebergangTest, EachKindRunsFromItsStartToItsEndAndUnderReduceMotionOverTheShortEaseOut) {
    auto merken = [this](double w) { werte.push_back(w); };
    const std::vector<Art> arten = {
        {"blende",
         [&] {
             // A fade takes no callback, so the test connects after the start and records the
             // start value by hand. The second round expects 0 again, although the first one left
             // the widget at 1.
             auto* u = Bewegungen::blende(flaeche, true, Bewegung::abbremsen(Bewegung::Dauer::mittel), uhr);
             QObject::connect(u, &Uebergang::wertGeaendert, merken);
             werte.push_back(u->wert());
             return u;
         },
         Bewegung::abbremsen(Bewegung::Dauer::mittel), 0, 1},
        {"aufstieg", [&] { return Bewegungen::aufstieg(&eltern, merken, Bewegung::sanft(), uhr); }, Bewegung::sanft(),
         8, 0},
        {"skala", [&] { return Bewegungen::skala(&eltern, Bewegung::Skala::auftritt, merken, Bewegung::sanft(), uhr); },
         Bewegung::sanft(), 0.95, 1},
        {"zahl", [&] { return Bewegungen::zahl(&eltern, 3, 120, merken, Bewegung::schwung(), uhr); },
         Bewegung::schwung(), 3, 120},
        {"ueberblendung",
         [&] { return Bewegungen::ueberblendung(&eltern, merken, Bewegung::abbremsen(Bewegung::Dauer::lang), uhr); },
         Bewegung::abbremsen(Bewegung::Dauer::lang), 0, 1},
    };
    for (const Art& art : arten)
        for (const bool reduziert : {false, true}) {
            SCOPED_TRACE(std::string(art.name) + (reduziert ? " reduziert" : ""));
            darstellung().setzeWenigerBewegung(reduziert);
            werte.clear();
            Uebergang* u = art.starten();
            ASSERT_FALSE(werte.empty());
            EXPECT_DOUBLE_EQ(werte.front(), art.anfang);
            EXPECT_TRUE(u->laeuft());
            if (reduziert) {
                EXPECT_EQ(u->animation(), Bewegung::abbremsen(0.18));
                // The reduced curve lasts 180 ms whatever the token: 90 + 89 = 179 ms must still
                // run, one more must end it. For the number from 3 to 120, the value after 90 ms
                // has to lie more than 58.5 away from 3.
                vor(90ms);
                // Halfway through the ease-out has covered most of the way, not all of it.
                EXPECT_GT(std::abs(werte.back() - art.anfang), std::abs(art.ende - art.anfang) * 0.5);
                EXPECT_GT(std::abs(werte.back() - art.ende), 0);
                vor(89ms);
                EXPECT_TRUE(u->laeuft());
                vor(1ms);
            } else {
                EXPECT_EQ(u->animation(), art.token);
                vor(180ms);
                EXPECT_TRUE(u->laeuft()) << "every token here lasts longer than the reduced curve";
                // The whole duration once more on top of the 180 ms, rounded up so that a fraction
                // of a millisecond cannot leave the transition just short of its end.
                vor(std::chrono::milliseconds(int(std::ceil(art.token.dauer() * 1000))));
            }
            EXPECT_FALSE(u->laeuft());
            EXPECT_DOUBLE_EQ(werte.back(), art.ende);
            EXPECT_DOUBLE_EQ(u->wert(), art.ende);
            // Its parent outlives the loop, so the finished transition is deleted here before the
            // next round starts.
            delete u;
        }
}

TEST_F(UebergangTest, FadeDrivesTheWidgetsOpacityAndTakesOverFromWhereItStands) {
    Bewegungen::blende(flaeche, true, Bewegung::abbremsen(Bewegung::Dauer::mittel), uhr);
    auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(flaeche.graphicsEffect());
    ASSERT_NE(effekt, nullptr);
    EXPECT_TRUE(effekt->isEnabled());
    EXPECT_DOUBLE_EQ(effekt->opacity(), 0);
    vor(60ms);
    const double mitte = effekt->opacity();
    EXPECT_GT(mitte, 0);
    EXPECT_LT(mitte, 1);
    // Fading out halfway through starts from the opacity shown, not from 1.
    Uebergang* aus = Bewegungen::blende(flaeche, false, Bewegung::abbremsen(Bewegung::Dauer::mittel), uhr);
    // The second fade must reuse the effect. QWidget deletes the old effect when another is set,
    // which would leave `effekt` dangling for the checks below.
    EXPECT_EQ(flaeche.graphicsEffect(), effekt);
    EXPECT_DOUBLE_EQ(effekt->opacity(), mitte);
    vor(240ms);
    EXPECT_FALSE(aus->laeuft());
    // Faded out, the effect has to stay enabled: disabled, it would let the widget draw at full
    // opacity again.
    EXPECT_TRUE(effekt->isEnabled());
    EXPECT_DOUBLE_EQ(effekt->opacity(), 0);
    // Shown and at rest, the widget draws without the effect.
    Bewegungen::blende(flaeche, true, Bewegung::abbremsen(Bewegung::Dauer::mittel), uhr);
    vor(240ms);
    EXPECT_FALSE(effekt->isEnabled());
}

// Hidden with a fade, the widget stays on screen until the fade ends; shown again on the way,
// it fades back from where it stands and is not hidden at the first fade's end.
TEST_F(UebergangTest, ShowingAndHidingFadeAndHideOnlyAtTheEnd) {
    const Animation kurz = Bewegung::abbremsen(Bewegung::Dauer::mittel);
    QWidget fenster;
    auto* kind = new QWidget(&fenster);
    fenster.show();
    // A null result means that no fade was started: here the child is already shown, and two lines
    // on it is already on its way out.
    EXPECT_EQ(Bewegungen::sichtbar(*kind, true, kurz, uhr), nullptr);
    ASSERT_NE(Bewegungen::sichtbar(*kind, false, kurz, uhr), nullptr);
    EXPECT_EQ(Bewegungen::sichtbar(*kind, false, kurz, uhr), nullptr);
    vor(120ms);
    EXPECT_FALSE(kind->isHidden());
    vor(200ms);
    EXPECT_TRUE(kind->isHidden());

    ASSERT_NE(Bewegungen::sichtbar(*kind, true, kurz, uhr), nullptr);
    EXPECT_FALSE(kind->isHidden());
    vor(120ms);
    Bewegungen::sichtbar(*kind, false, kurz, uhr);
    vor(60ms);
    const auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(kind->graphicsEffect());
    const double stand = effekt->opacity();
    EXPECT_GT(stand, 0);
    EXPECT_LT(stand, 1);
    Bewegungen::sichtbar(*kind, true, kurz, uhr);
    EXPECT_DOUBLE_EQ(effekt->opacity(), stand);
    // Long enough for the abandoned fade-out to have ended as well, so a hide left over from it
    // would show here.
    vor(400ms);
    EXPECT_FALSE(kind->isHidden());
    EXPECT_FALSE(effekt->isEnabled());

    // Without animation, or with the window off screen, at once.
    EXPECT_EQ(Bewegungen::sichtbar(*kind, false, kurz, uhr, false), nullptr);
    EXPECT_TRUE(kind->isHidden());
    fenster.hide();
    Bewegungen::sichtbar(*kind, true, kurz, uhr);
    // isHidden() asks for the child's own flag; isVisible() would be false here because the window
    // is hidden.
    EXPECT_FALSE(kind->isHidden());
}

TEST_F(UebergangTest, NumberCountsInWholeStepsAndEveryTransitionCanBeFinishedAtOnce) {
    Uebergang* z = Bewegungen::zahl(
        &eltern, 0, 250, [this](double w) { werte.push_back(w); }, Bewegung::schwung(), uhr);
    for (int i = 0; i < 10; ++i) vor(30ms);
    ASSERT_GT(werte.size(), 5u);
    for (double w : werte) EXPECT_EQ(w, std::round(w));
    EXPECT_TRUE(z->laeuft());
    // A delayed one holds its start value until its delay has passed.
    std::vector<double> spaet;
    Uebergang* s = Bewegungen::aufstieg(
        &eltern, [&](double w) { spaet.push_back(w); }, Bewegung::sanft(), uhr);
    // Starting again replaces the run that aufstieg() began. With a delay of 0.25 s, the 200 ms
    // below leave the value at 8.
    s->starten(8, 0, Bewegung::sanft(), 0.25);
    vor(200ms);
    EXPECT_DOUBLE_EQ(s->wert(), 8);
    int fertig = 0;
    // Connected after the last advance, so the count covers just what alleAbschliessen() ends: the
    // running number and the transition still waiting out its delay.
    QObject::connect(z, &Uebergang::fertig, [&] { ++fertig; });
    QObject::connect(s, &Uebergang::fertig, [&] { ++fertig; });
    Uebergang::alleAbschliessen();
    EXPECT_EQ(fertig, 2);
    EXPECT_DOUBLE_EQ(werte.back(), 250);
    EXPECT_DOUBLE_EQ(spaet.back(), 0);
    EXPECT_FALSE(z->laeuft());
    EXPECT_FALSE(s->laeuft());
}

}  // namespace
