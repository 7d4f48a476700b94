/*
 * Follows a button through its states (ready, working, done, failed) on a test clock and checks
 * what each change does to the spinner, the shake, the haptic feedback, the enabled flag and the
 * painted picture. A state is set with setzeZustand(), then vor() passes the time. Waits inside
 * the button resume through the event loop, so advancing the clock alone would not be enough. Some
 * tests read the button's values, others compare pixels of its picture.
 */
#include "DesignTest.h"

#include "design/Zustandsknopf.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class ZustandsknopfTest : public DesignTest {
protected:
    // Moves the test clock and lets cancelled waits resume (they resume through the event loop).
    void vor(std::chrono::milliseconds d) {
        // Events are handled on both sides of the advance: before it, so that waits already
        // cancelled resume at the old time; after it, so that waits now due have run before the
        // test checks anything.
        QCoreApplication::processEvents();
        uhr.vorstellen(d);
        QCoreApplication::processEvents();
    }
    // The tests create their buttons as locals, so each button is gone before this clock is.
    TestUhr uhr;
};

TEST_F(ZustandsknopfTest, StateEqualityAndRunningFlag) {
    // Kind and text both count for equality. The button relies on this: setting a state equal to
    // the current one does nothing, so the same failure twice shakes once.
    EXPECT_EQ(Knopfzustand::fehler(QStringLiteral("a")), Knopfzustand::fehler(QStringLiteral("a")));
    EXPECT_NE(Knopfzustand::fehler(QStringLiteral("a")), Knopfzustand::fehler(QStringLiteral("b")));
    EXPECT_NE(Knopfzustand::fertig(QStringLiteral("a")), Knopfzustand::fehler(QStringLiteral("a")));
    EXPECT_TRUE(Knopfzustand::arbeitet(QString()).laeuft());
    EXPECT_FALSE(Knopfzustand::fertig(QString()).laeuft());
    EXPECT_FALSE(Knopfzustand::bereit().laeuft());
}

// Timeline of one action: when the work ends, and what the spinner does.
TEST_F(ZustandsknopfTest, SpinnerTimeline) {
    // The spinner appears after 300 ms of work and then stays at least 500 ms. Work ending at 350
    // therefore hides it at 300 + 500 = 800, work ending at 1200 hides it right then, and work
    // ending at 299 never shows it.
    struct Fall {
        int endeNach;     // ms after `arbeitet` the work finished
        int sichtbarAb;   // ms the spinner appeared, -1 never
        int sichtbarBis;  // ms the spinner went away
    } faelle[] = {
        {100, -1, -1}, {299, -1, -1}, {350, 300, 800}, {700, 300, 800}, {800, 300, 800}, {1200, 300, 1200},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.endeNach);
        Zustandsknopf k(QStringLiteral("Speichern"), Knopfzustand::bereit(), {}, uhr);
        std::vector<std::pair<int, bool>> wechsel;
        const QDateTime start = uhr.jetzt();
        QObject::connect(&k, &Zustandsknopf::kreiselSichtbarGeaendert, [&](bool s) {
            wechsel.push_back({int(start.msecsTo(uhr.jetzt())), s});
        });
        k.setzeZustand(Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert …")));
        // Steps of 10 ms let each change be recorded at its own time instead of at the end of one
        // long jump. The last step is cut to fit: 299 is 29 steps of 10 and one of 9.
        for (int t = 0; t < f.endeNach; t += 10) vor(std::chrono::milliseconds(std::min(10, f.endeNach - t)));
        k.setzeZustand(Knopfzustand::fertig(QStringLiteral("Gespeichert")));
        // At the end the final text and check mark show at once, beside a spinner still shown.
        EXPECT_EQ(k.sichtbarerText(), QStringLiteral("Gespeichert"));
        for (int t = 0; t < 1500; t += 10) vor(10ms);
        if (f.sichtbarAb < 0) {
            EXPECT_TRUE(wechsel.empty());
        } else {
            // Exactly one appearance and one disappearance, so the spinner does not flicker. The
            // assertion also guards the two index accesses below.
            ASSERT_EQ(wechsel.size(), 2u);
            EXPECT_EQ(wechsel[0], std::make_pair(f.sichtbarAb, true));
            EXPECT_EQ(wechsel[1], std::make_pair(f.sichtbarBis, false));
        }
        EXPECT_FALSE(k.kreiselSichtbar());
    }
}

TEST_F(ZustandsknopfTest, CreatedWhileWorkingShowsTheSpinnerAfterThreeTenths) {
    // Created in the working state, the button must start the same 300 ms wait as when the state
    // is set later.
    Zustandsknopf k(QStringLiteral("Senden"), Knopfzustand::arbeitet(QStringLiteral("Wird gesendet …")), {}, uhr);
    EXPECT_FALSE(k.isEnabled());
    vor(299ms);
    EXPECT_FALSE(k.kreiselSichtbar());
    vor(1ms);
    EXPECT_TRUE(k.kreiselSichtbar());
    EXPECT_EQ(k.kreiselSeit(), uhr.jetzt());
}

TEST_F(ZustandsknopfTest, WorkingAgainWhileTheSpinnerLingersHidesItThenShowsItAfresh) {
    Zustandsknopf k(QStringLiteral("Senden"), Knopfzustand::arbeitet(QStringLiteral("…")), {}, uhr);
    vor(300ms);
    k.setzeZustand(Knopfzustand::fehler(QStringLiteral("Fehlgeschlagen")));
    vor(100ms);
    EXPECT_TRUE(k.kreiselSichtbar());  // stays for its 0.5 s
    k.setzeZustand(Knopfzustand::arbeitet(QStringLiteral("…")));
    // No time passes; this just runs the event loop, through which the cancelled wait resumes and
    // hides the spinner.
    vor(0ms);
    EXPECT_FALSE(k.kreiselSichtbar());  // the cancelled wait still hides it
    // The delay counts afresh from the new work: the spinner returns at 700 ms on the clock,
    // before the 800 ms at which the first one would have left.
    vor(300ms);
    EXPECT_TRUE(k.kreiselSichtbar());
}

TEST_F(ZustandsknopfTest, FailuresShakeAndSuccessPlaysFeedback) {
    Zustandsknopf k(QStringLiteral("Anmelden"), Knopfzustand::bereit(), {}, uhr);
    k.setzeZustand(Knopfzustand::fehler(QStringLiteral("Falsches Passwort")));
    EXPECT_EQ(k.fehlerZaehler(), 1);
    vor(60ms);
    EXPECT_NEAR(k.versatzX(), 6, 1e-9);
    k.setzeZustand(Knopfzustand::fehler(QStringLiteral("Falsches Passwort")));  // identical: no change
    EXPECT_EQ(k.fehlerZaehler(), 1);
    k.setzeZustand(Knopfzustand::fehler(QStringLiteral("Kein Netz")));
    EXPECT_EQ(k.fehlerZaehler(), 2);
    // No time has passed since the second failure, so the offset is back at the start of the
    // shake.
    EXPECT_EQ(k.versatzX(), 0);  // restarted
    EXPECT_EQ(haptik, (std::vector<Haptik>{Haptik::fehler, Haptik::fehler}));
    haptik.clear();
    k.setzeZustand(Knopfzustand::fertig(QStringLiteral("Angemeldet")));
    k.setzeZustand(Knopfzustand::bereit());
    EXPECT_EQ(haptik, (std::vector<Haptik>{Haptik::erfolg, Haptik::erfolg}));  // into and out of fertig
}

TEST_F(ZustandsknopfTest, ReduceMotionFailureDoesNotMoveAndChangesUseTheShortEaseOut) {
    darstellung().setzeWenigerBewegung(true);
    Zustandsknopf k(QStringLiteral("Anmelden"), Knopfzustand::bereit(), {}, uhr);
    k.setzeZustand(Knopfzustand::fehler(QStringLiteral("Fehler")));
    // At this moment the normal shake stands at 6. With reduced motion the button stays put, while
    // the haptic feedback still plays.
    vor(60ms);
    EXPECT_EQ(k.versatzX(), 0);
    EXPECT_EQ(haptik, (std::vector<Haptik>{Haptik::fehler}));
    k.setzeZustand(Knopfzustand::fertig(QStringLiteral("Fertig")));
    // Half of the 180 ms curve: the check mark is more than half in but not yet complete; the next
    // 90 ms finish it.
    vor(90ms);
    EXPECT_GT(k.hakenAuftritt(), 0.5);
    EXPECT_LT(k.hakenAuftritt(), 1.0);
    vor(90ms);
    EXPECT_EQ(k.hakenAuftritt(), 1.0);
}

TEST_F(ZustandsknopfTest, WorkingDisablesTheButtonAndTheLabelFollowsTheVisibleText) {
    int aktionen = 0;
    Zustandsknopf k(
        QStringLiteral("Speichern"), Knopfzustand::bereit(), [&] { ++aktionen; }, uhr);
    k.resize(240, 50);
    EXPECT_EQ(k.accessibleName(), QStringLiteral("Speichern"));
    QTest::mouseClick(&k, Qt::LeftButton);
    EXPECT_EQ(aktionen, 1);
    k.setzeZustand(Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert …")));
    EXPECT_FALSE(k.isEnabled());
    EXPECT_EQ(k.deckkraft(), 0.5);
    EXPECT_EQ(k.accessibleName(), QStringLiteral("Wird gespeichert …"));
    // A click on the disabled button must not reach the action, so the count stays at 1.
    QTest::mouseClick(&k, Qt::LeftButton);
    EXPECT_EQ(aktionen, 1);
    k.setzeZustand(Knopfzustand::fehler(QStringLiteral("Nicht gespeichert")));
    EXPECT_TRUE(k.isEnabled());
    EXPECT_EQ(k.accessibleName(), QStringLiteral("Nicht gespeichert"));
    k.setzeZustand(Knopfzustand::bereit());
    EXPECT_EQ(k.accessibleName(), QStringLiteral("Speichern"));
    // The owner's rule survives the end of the work.
    k.setzeAktiv(false);
    k.setzeZustand(Knopfzustand::arbeitet(QStringLiteral("…")));
    k.setzeZustand(Knopfzustand::fertig(QStringLiteral("Gespeichert")));
    EXPECT_FALSE(k.isEnabled());
    k.setzeAktiv(true);
    EXPECT_TRUE(k.isEnabled());
}

TEST_F(ZustandsknopfTest, PaintsSpinnerAndCheckMark) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        const QColor hinten = RivurFarbe::grund.fuer(d);
        // Pixels left of the centred short title that differ from the empty capsule.
        auto links = [&](const QImage& b, const QImage& leer) {
            // Counts over 38 columns and 40 rows; the threshold of 25 ignores slight differences
            // in colour.
            int n = 0;
            for (int y = 5; y < 45; ++y)
                for (int x = 100; x < 138; ++x) n += abstand(pixel(b, x, y), pixel(leer, x, y)) > 25;
            return n;
        };
        // Two empty capsules serve as references, one enabled and one disabled. A working button
        // is disabled and has to be compared with the disabled one, or the capsule's own change of
        // look could count as a spinner.
        Zustandsknopf leerKnopf(QString(), Knopfzustand::bereit(), {}, uhr);
        const QImage leer = malenAuf(leerKnopf, QSize(300, 50), hinten);
        leerKnopf.setEnabled(false);
        const QImage leerAus = malenAuf(leerKnopf, QSize(300, 50), hinten);

        Zustandsknopf k(QStringLiteral("OK"), Knopfzustand::bereit(), {}, uhr);
        EXPECT_EQ(links(malenAuf(k, QSize(300, 50), hinten), leer), 0);
        k.setzeZustand(Knopfzustand::arbeitet(QStringLiteral("OK")));
        vor(200ms);
        EXPECT_EQ(links(malenAuf(k, QSize(300, 50), hinten), leerAus), 0);  // no spinner yet
        // 1300 ms of work in all, so the spinner has been due since 300 ms.
        vor(1100ms);
        EXPECT_GT(links(malenAuf(k, QSize(300, 50), hinten), leerAus), 10);  // the spinner
        k.setzeZustand(Knopfzustand::fertig(QStringLiteral("OK")));
        // Enough for the spinner to leave and the check mark to come in, so the pixels counted
        // next belong to the check mark alone.
        vor(2000ms);
        EXPECT_FALSE(k.kreiselSichtbar());
        EXPECT_GT(links(malenAuf(k, QSize(300, 50), hinten), leer), 10);  // the check mark
        k.setzeZustand(Knopfzustand::fehler(QStringLiteral("OK")));
        vor(2000ms);
        EXPECT_EQ(links(malenAuf(k, QSize(300, 50), hinten), leer), 0);  // failed: text alone
    }
}

TEST_F(ZustandsknopfTest, ShakeMovesTheWholeCapsuleWithoutCuttingItsEnds) {
    QWidget hinten;
    hinten.resize(340, 60);
    hinten.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::white);
    hinten.setPalette(pal);
    darstellung().setzeWenigerTransparenz(true);
    auto* k = new Zustandsknopf(QStringLiteral("Anmelden"), Knopfzustand::bereit(), {}, uhr, &hinten);
    k->setGeometry(20, 5, 300, 50);
    hinten.show();
    // The picture is grabbed from the screen, so the window has to be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hinten));
    // Outermost columns of the capsule on its middle row, painted as on screen.
    auto rand = [&] {
        hinten.repaint();
        const QImage b = QGuiApplication::primaryScreen()->grabWindow(hinten.winId()).toImage();
        // -1 stands for no column found; `l` keeps the first column that differs from white, `r`
        // ends on the last.
        int l = -1, r = -1;
        for (int x = 0; x < b.width(); ++x)
            if (abstand(pixel(b, x, 30), QColor(Qt::white)) > 4) {
                if (l < 0) l = x;
                r = x;
            }
        return std::pair{l, r};
    };
    const auto ruhe = rand();
    k->setzeZustand(Knopfzustand::fehler(QStringLiteral("Falsches Passwort")));
    vor(60ms);  // the first keyframe: 6 to the right
    const auto rechts = rand();
    // Both ends are compared because a capsule cut off at its widget's edge would move on one side
    // less than on the other.
    EXPECT_NEAR(rechts.first - ruhe.first, 6, 1);
    EXPECT_NEAR(rechts.second - ruhe.second, 6, 1);
    vor(60ms);  // 5 to the left
    const auto links = rand();
    EXPECT_NEAR(links.first - ruhe.first, -5, 1);
    EXPECT_NEAR(links.second - ruhe.second, -5, 1);
    vor(500ms);
    EXPECT_EQ(rand(), ruhe);
}

TEST_F(ZustandsknopfTest, DestroyedWhileWaitingTouchesNothing) {
    auto k = std::make_unique<Zustandsknopf>(QStringLiteral("Senden"), Knopfzustand::arbeitet(QStringLiteral("…")),
                                             std::function<void()>{}, uhr);
    vor(300ms);
    // The spinner has just appeared, so finishing now leaves a wait of 500 ms pending when the
    // button is destroyed.
    k->setzeZustand(Knopfzustand::fertig(QStringLiteral("Gesendet")));
    k.reset();
    // Runs the event loop and passes the time at which that wait would have ended; afterwards no
    // wait may be left on the clock.
    vor(1000ms);
    EXPECT_EQ(uhr.wartende(), 0);
}

}  // namespace
