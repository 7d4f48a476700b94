// The listing chat's conversation, in the chat sheet offscreen at 560 × 720 (in the application's
// style and palette): opening a scripted history of 200 messages (every third an answer with a
// proposal card of six fields) until its bottom screenful is painted, against opening the empty
// conversation until its greeting is painted (goal at most 1.35); the reload after one decision
// changed (until the changed bubble is painted again) against that opening (at most 0.20); and
// scrolling up one screenful at a time until the view is painted, per step, against a 120 Hz
// frame (at most 8 ms). And a long conversation against its length (2,000 and 20,000 messages):
// opening it may grow at most twelve times per tenfold, a screenful scrolled at most 1.5 times
// from the shorter to the longer (only the rows in view are made and measured).
//
// Measured (optimised build, 61 repetitions of the openings and the reload; 15 cores): three
//   whole runs beside the test suite under load 4 to 16: the opening 1.26, 1.26 and 1.25
//   (about 1.6 ms against about 1.28 ms), the reload 0.13 each; beside 28 busy loops 1.24 to
//   1.27; scrolling 0.31 ms a screenful, the long conversation's opening 2.4 per tenfold and
//   its scrolling 1.0.
//   The opening builds the three bubbles in view (the newest with its card, two short ones) and
//   measures each from its parts' heights for the column's width, one text layout per text; of
//   what the history adds, shaping those texts is about a third, making, polishing and showing
//   the bubbles' and the card's widgets about as much (eleven in the card: itself, its surface
//   and block, six rows and two buttons), and painting most of the rest.

#include "vergleich.h"

#include "bereiche/objektchat/ObjektChatBlatt.h"
#include "bereiche/objektchat/ObjektChatModell.h"
#include "bereiche/objektchat/ChatVerlaufAnsicht.h"
#include "daten/ObjektChatDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "katalog/Katalog.h"
#include "kern/Uhr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <functional>
#include <map>

namespace {

constexpr int anzahl = 200;
constexpr int breite = 560;
constexpr int hoehe = 720;
constexpr double zielOeffnen = 1.35;
constexpr double zielNeuladen = 0.20;
constexpr double zielRollenMs = 8.0;

// Answers the history it is given at once.
struct Skript final : ObjektChatDaten {
    QList<ChatNachricht> liste;
    QCoro::Task<QList<ChatNachricht>> verlauf(QUuid, Abbruch) override { co_return liste; }
    QCoro::Task<void> senden(QUuid, ChatModus, QString, std::optional<ChatAufnahme>, Abbruch) override { co_return; }
    QCoro::Task<void> entscheiden(QUuid, QUuid, std::optional<ChatModus>, ChatEntscheidung, JSONWert::Objekt,
                                  JSONWert::Objekt, QStringList, Abbruch) override {
        co_return;
    }
};

QList<ChatNachricht> verlauf(int menge = anzahl) {
    QList<ChatNachricht> l;
    const JSONWert::Objekt felder =
        JSONWert::lesen(
            R"({"hasBasement":true,"parkingTypes":["underground"],"parkingPrice":25000,"yearBuilt":1998,"rooms":3,"livingArea":92})")
            .alsObjekt();
    for (int i = 0; i < menge; ++i) {
        ChatNachricht n;
        n.id = QUuid::createUuid();
        n.role = i % 2 ? QStringLiteral("assistant") : QStringLiteral("user");
        n.content = i % 2 ? QStringLiteral(
                                "Antwort %1: Das Objekt hat drei Zimmer auf 92 m², einen trockenen Keller "
                                "und einen Stellplatz in der Tiefgarage. Prüf die Werte.")
                                .arg(i)
                          : QStringLiteral("Frage %1: Was weißt du über Keller und Stellplatz?").arg(i);
        if (i % 3 == 1) {
            ChatVorschlag v;
            v.fields = felder;
            v.missingFields = QList<ChatFehlendesFeld>{};
            n.proposedPatch = v;
        }
        n.createdAt = QStringLiteral("2026-03-02T09:00:00Z");
        l.append(n);
    }
    return l;
}

struct Umfeld {
    DemoBestand bestand{Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    Skript skript;
    QList<ChatNachricht> alt = verlauf();
    std::map<int, QList<ChatNachricht>> lang;
    const QList<ChatNachricht>& langer(int menge) {
        auto& l = lang[menge];
        if (l.isEmpty()) l = verlauf(menge);
        return l;
    }
    QList<ChatNachricht> neu = [this] {
        QList<ChatNachricht> l = alt;
        // The newest proposal: taken over in part.
        for (qsizetype i = l.size() - 1; i >= 0; --i)
            if (l[i].proposedPatch) {
                l[i].patchDecision = ChatEntscheidung::partial;
                l[i].patchDecidedFields = JSONWert::lesen(R"({"hasBasement":true})").alsObjekt();
                l[i].patchDecidedAt = QStringLiteral("2026-03-02T10:00:00Z");
                break;
            }
        return l;
    }();
};

Umfeld& umfeld() {
    static Umfeld u;
    return u;
}

// Notes when the widget it watches is painted (while `bedingung` holds).
struct Gemalt final : QObject {
    std::function<bool()> bedingung = [] { return true; };
    bool gemalt = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !gemalt) gemalt = bedingung();
        return false;
    }
};

// Runs the event loop until `ziel` has been painted while `bedingung` holds (at most a few
// seconds: a paint that never comes fails the run).
void bisGemalt(
    QWidget* ziel, std::function<bool()> bedingung = [] { return true; }) {
    Gemalt g;
    g.bedingung = std::move(bedingung);
    ziel->installEventFilter(&g);
    QElapsedTimer t;
    t.start();
    while (!g.gemalt && !t.hasExpired(5000)) QCoreApplication::processEvents();
    ziel->removeEventFilter(&g);
    if (!g.gemalt) qFatal("chat_verlauf: nicht gemalt");
}

// One sheet on a history, with its model.
struct Offen {
    std::unique_ptr<ObjektChatModell> modell;
    std::unique_ptr<ObjektChatBlatt> blatt;
};

std::unique_ptr<ObjektChatModell> modellAuf(Umfeld& u, const QList<ChatNachricht>& liste) {
    u.skript.liste = liste;
    return std::make_unique<ObjektChatModell>(
        Objekt::leer(QUuid::createUuid()),
        ObjektChatModell::Teile{u.skript, u.dienste.dienste().objekte, Katalog::standard(), Uhr::system(), nullptr});
}

// Opens the sheet and runs until what the conversation opens with is painted: the newest bubble,
// or the greeting of an empty one.
void oeffnen(Offen& o, const QList<ChatNachricht>& liste) {
    o.blatt = std::make_unique<ObjektChatBlatt>(*o.modell, false, Uhr::system());
    ObjektChatBlatt* b = o.blatt.get();
    b->resize(breite, hoehe);
    b->show();
    if (liste.isEmpty()) {
        auto* gruss = b->findChild<QWidget*>(QStringLiteral("chatBegruessung"));
        bisGemalt(gruss, [gruss] { return gruss->isVisible(); });
        return;
    }
    const QUuid neueste = liste.last().id;
    bisGemalt(b->spalte()->viewport(), [b, neueste] {
        QWidget* blase = b->spalte()->blase(neueste);
        return blase && blase->isVisible();
    });
}

void messenOeffnen(benchmark::State& state, const QList<ChatNachricht>& liste) {
    Umfeld& u = umfeld();
    for (auto _ : state) {
        state.PauseTiming();
        Offen o;
        o.modell = modellAuf(u, liste);
        state.ResumeTiming();
        oeffnen(o, liste);
        state.PauseTiming();
        o.blatt.reset();
        o.modell.reset();
        state.ResumeTiming();
    }
}

void leerOeffnen(benchmark::State& state) { messenOeffnen(state, {}); }
void verlaufOeffnen(benchmark::State& state) { messenOeffnen(state, umfeld().alt); }

// The reload after one decision changed: one row changes, its card is renewed, until that
// bubble is painted again.
void neuLaden(benchmark::State& state) {
    Umfeld& u = umfeld();
    for (auto _ : state) {
        state.PauseTiming();
        Offen o;
        o.modell = modellAuf(u, u.alt);
        oeffnen(o, u.alt);
        u.skript.liste = u.neu;
        state.ResumeTiming();
        bool fertig = false;
        auto aufgabe = [](ObjektChatModell* m, bool* f) -> QCoro::Task<void> {
            co_await m->verlaufLaden({});
            *f = true;
        }(o.modell.get(), &fertig);
        while (!fertig) QCoreApplication::processEvents();
        bisGemalt(o.blatt->spalte()->blase(u.neu.last().id));
        state.PauseTiming();
        o.blatt.reset();
        o.modell.reset();
        state.ResumeTiming();
    }
}

// Scrolling up from the end one screenful per step, each step until the view is painted; the
// time of a step (the mean over 30 steps).
void rollenIn(benchmark::State& state, const QList<ChatNachricht>& liste) {
    Umfeld& u = umfeld();
    constexpr int schritte = 30;
    for (auto _ : state) {
        Offen o;
        o.modell = modellAuf(u, liste);
        oeffnen(o, liste);
        ChatVerlaufAnsicht* spalte = o.blatt->spalte();
        QScrollBar* leiste = spalte->verticalScrollBar();
        QElapsedTimer t;
        t.start();
        int gemacht = 0;
        for (; gemacht < schritte && leiste->value() > 0; ++gemacht) {
            leiste->setValue(leiste->value() - leiste->pageStep());
            bisGemalt(spalte->viewport());
        }
        const double sekunden = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(sekunden / std::max(1, gemacht));
        o.blatt.reset();
        o.modell.reset();
    }
}

void rollen(benchmark::State& state) { rollenIn(state, umfeld().alt); }

const std::vector<int> laengen{2000, 20000};

void langAnmelden() {
    for (const int menge : laengen) {
        const std::string n = std::to_string(menge);
        benchmark::RegisterBenchmark(("langOeffnen_" + n).c_str(),
                                     [](benchmark::State& state, int m) { messenOeffnen(state, umfeld().langer(m)); },
                                     menge)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("langRollen_" + n).c_str(),
                                     [](benchmark::State& state, int m) { rollenIn(state, umfeld().langer(m)); }, menge)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->Iterations(1)
            ->UseManualTime();
    }
}

}  // namespace

// An opening takes about a millisecond and a half: 61 of each, interleaved, give medians that a
// busy machine's passing stalls move little.
BENCHMARK(leerOeffnen)->Unit(benchmark::kMillisecond)->Repetitions(61)->Iterations(1);
BENCHMARK(verlaufOeffnen)->Unit(benchmark::kMillisecond)->Repetitions(61)->Iterations(1);
BENCHMARK(neuLaden)->Unit(benchmark::kMillisecond)->Repetitions(61)->Iterations(1);
BENCHMARK(rollen)->Unit(benchmark::kMillisecond)->Repetitions(25)->Iterations(1)->UseManualTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts, style and palette as the application has them.
    RivurSchrift::registrieren();
    Darstellung::aktuell().anwenden(app);
    for (const int menge : laengen) umfeld().langer(menge);
    langAnmelden();
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    wachstumAusgeben(zeiten, "langOeffnen", laengen, 12, true, "Gespräch öffnen");
    wachstumAusgeben(zeiten, "langRollen", laengen, 1.5, false, "Gespräch rollen je Bildschirm");
    verhaeltnisAusgeben(zeiten, "neuLaden", "verlaufOeffnen", zielNeuladen, "Neu laden / Verlauf öffnen");
    const auto schritt = zeiten.find("rollen");
    if (schritt == zeiten.end() || schritt->second <= 0)
        std::printf("Rollen je Bildschirm: nicht gemessen\n");
    else
        std::printf("Rollen je Bildschirm: %.2f ms (Ziel: höchstens %.2f ms) %s\n", schritt->second / 1e6, zielRollenMs,
                    schritt->second / 1e6 <= zielRollenMs ? "erreicht" : "VERFEHLT");
    verhaeltnisAusgeben(zeiten, "verlaufOeffnen", "leerOeffnen", zielOeffnen, "Verlauf öffnen / Leer öffnen");
    return 0;
}
