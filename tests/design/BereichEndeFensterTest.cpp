// The end of a task scope inside a widget tree: a task that does not end at its cancellation is
// let go, and the end delivers nothing meanwhile. Each case runs in a process of its own: what a
// nested event loop there would deliver (a half-destroyed widget's events, a second delete) kills
// the process, not the test program.

#include "support/Test.h"
#include "support/Warnungen.h"

#include "kern/Aufgaben.h"
#include "kern/Versprechen.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Never settled: awaited without a token, it is a wait that ignores its cancellation.
const Versprechen<int>& nie() {
    static const Versprechen<int> v;
    return v;
}

// A part of a window whose task awaits something that does not honour its token.
class Taubes : public QWidget {
public:
    explicit Taubes(QWidget* eltern) : QWidget(eltern) {
        m_aufgaben.starten([](Abbruch) -> QCoro::Task<void> { co_await nie().warten(); });
    }

private:
    AufgabenBereich m_aufgaben{this};
};

// A part whose task, once cancelled, closes the part's window for good.
class Schliessendes : public QWidget {
public:
    explicit Schliessendes(QWidget* eltern) : QWidget(eltern) {
        m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
            try {
                co_await nie().warten(ab);
            } catch (const Abgebrochen&) {
                window()->deleteLater();
                throw;
            }
        });
    }

private:
    AufgabenBereich m_aufgaben{this};
};

// Counts the turns of any event loop while it stands.
struct Schleifenzaehler {
    int runden = 0;
    QMetaObject::Connection verbindung =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [this] { ++runden; });
    ~Schleifenzaehler() { QObject::disconnect(verbindung); }
};

// Runs `fall` in a child process (a task let go is reported once asked, as the event loop would
// ask it: these cases count the reports without turning the loop); it passes when the child ends normally and `fall` held. A
// warning of the child is printed for the failure's message.
void imEigenenProzess(const std::function<bool()>& fall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool gut = fall();
            std::fflush(stderr);
            std::_Exit(gut ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Prints what the child saw, for the failure's message.
bool melden(bool gut, const QString& was) {
    if (!gut) std::fprintf(stderr, "%s\n", qPrintable(was));
    return gut;
}

}  // namespace

// A window deleted before any event loop ran still has its polish request pending while it
// deletes its children; the end of a child's scope must not deliver it.
TEST(BereichEndeDeathTest, EinGeloeschtesFensterWirdNichtWaehrendDesEndesPoliert) {
    imEigenenProzess([] {
        const Warnungen warnungen;
        auto* fenster = new QWidget;
        new Taubes(fenster);
        delete fenster;
        AufgabenBereich::losgelasseneMelden();
        return melden(warnungen.texte.size() == 1, warnungen.texte.join(u'\n'));
    });
}

// A timer of a window whose own destructor has run fires no slot into it while a child's scope
// ends.
TEST(BereichEndeDeathTest, KeinTaktEinesHalbZerstoertenFenstersLaeuft) {
    imEigenenProzess([] {
        static bool zerstoert = false;
        static bool danachGelaufen = false;
        struct Fenster : QWidget {
            Fenster() {
                new Taubes(this);
                auto* takt = new QTimer(this);
                QObject::connect(takt, &QTimer::timeout, this, [] {
                    if (zerstoert) danachGelaufen = true;
                });
                takt->start(0);
            }
            ~Fenster() override { zerstoert = true; }
        };
        const Warnungen warnungen;
        delete new Fenster;
        AufgabenBereich::losgelasseneMelden();
        return melden(!danachGelaufen && warnungen.texte.size() == 1, QStringLiteral("Takt gelaufen"));
    });
}

// The owner's deleteLater, queued by one of its tasks as it unwinds, is left to the event loop:
// the owner still stands when its end returns.
TEST(BereichEndeDeathTest, DasEigeneDeleteLaterDesBesitzersWartetAufDieSchleife) {
    imEigenenProzess([] {
        struct Besitzer : QObject {
            AufgabenBereich aufgaben{this};
        };
        const Warnungen warnungen;
        auto* besitzer = new Besitzer;
        QPointer<Besitzer> wache(besitzer);
        besitzer->aufgaben.starten([besitzer](Abbruch ab) -> QCoro::Task<void> {
            try {
                co_await nie().warten(ab);
            } catch (const Abgebrochen&) {
                besitzer->deleteLater();
                throw;
            }
        });
        besitzer->aufgaben.starten([](Abbruch) -> QCoro::Task<void> { co_await nie().warten(); });
        besitzer->aufgaben.beenden();
        const bool standNoch = wache;
        AufgabenBereich::losgelasseneMelden();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return melden(standNoch && !wache && warnungen.texte.size() == 1, QStringLiteral("Besitzer zu früh gelöscht"));
    });
}

// A sibling's task that closes the window as it unwinds does not make the window go twice.
TEST(BereichEndeDeathTest, DasSchliessenEinesGeschwistersLoeschtDasFensterNichtZweimal) {
    imEigenenProzess([] {
        const Warnungen warnungen;
        auto* fenster = new QWidget;
        new Schliessendes(fenster);
        new Taubes(fenster);
        delete fenster;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return melden(warnungen.texte.size() == 1, warnungen.texte.join(u'\n'));
    });
}

// A window with four such parts closes at once: no event loop turns while it goes, and each
// part says that it let its task go.
TEST(BereichEndeDeathTest, EinFensterMitVierTaubenTeilenSchliesstSofort) {
    imEigenenProzess([] {
        const Warnungen warnungen;
        auto* fenster = new QWidget;
        for (int i = 0; i < 4; ++i) new Taubes(fenster);
        fenster->show();
        QCoreApplication::processEvents();
        const Schleifenzaehler schleife;
        delete fenster;
        AufgabenBereich::losgelasseneMelden();
        return melden(schleife.runden == 0 && warnungen.texte.size() == 4,
                      QStringLiteral("%1 Runden, %2 Warnungen").arg(schleife.runden).arg(warnungen.texte.size()));
    });
}
