// A streamed guide answer: 8,000 characters with a dozen markers arriving as 800 growing
// elements in a conversation of 40 earlier messages, through GuideModell, its list model and an
// offscreen panel 400 px wide; against the bare work per element: the preview of the element,
// its inline Markdown into a QTextDocument and that document's layout at the bubble's width.
// Goal: at most 1.5.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 7.5, 9.4 and 8.1): 0.16, 0.15 and 0.16.

#include "vergleich.h"

#include "bereiche/guide/GuideAnsicht.h"
#include "bereiche/guide/GuideBlase.h"
#include "zustand/GuideModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Schrift.h"
#include "katalog/Katalog.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>

namespace {

constexpr int elemente = 800;
constexpr int zeichen = 8000;
// Comes to 400 - 40 - 24 - 24 = 312. The 400 is the width Umfeld gives the panel, so the two
// change together, or the bare work would break its lines at another width than the panel.
constexpr int blasenBreite = 400 - 2 * 20 - 24 - 2 * 12;
constexpr double ziel = 1.5;

// An assistant whose answer the benchmark sends element by element.
struct Handantwort final : AssistentDaten {
    // Empty until the model asks its question. assistentFragen fills it, and antwortStroemen
    // dereferences it after senden and a round of events.
    std::optional<Strom<QString>::Sender> sender;
    QCoro::Task<QList<Gespraech>> gespraeche(bool, Abbruch) override { co_return QList<Gespraech>{}; }
    QCoro::Task<QList<GuideNachricht>> nachrichten(QUuid, Abbruch) override { co_return QList<GuideNachricht>{}; }
    QCoro::Task<Gespraech> gespraechAnlegen(Abbruch) override { co_return Gespraech{}; }
    QCoro::Task<void> nachrichtenSpeichern(QUuid, QList<GuideNachricht>, qint64, Abbruch) override { co_return; }
    QCoro::Task<void> gespraechAendern(QUuid, std::optional<QString>, std::optional<QString>,
                                       std::optional<QStringList>, std::optional<bool>, Abbruch) override {
        co_return;
    }
    QCoro::Task<void> gespraechLoeschen(QUuid, Abbruch) override { co_return; }
    QCoro::Task<std::optional<GespraechZusammenfassung>> zusammenfassen(QList<GuideNachricht>, Abbruch) override {
        co_return std::nullopt;
    }
    // Keeps the sending end for the benchmark and hands the receiving end to the model. A new
    // question replaces the earlier sender. The std::move is needed because a member of a local
    // pair is not moved implicitly on return.
    Strom<QString> assistentFragen(QList<GuideNachricht>, GuideKontext, QString) override {
        auto paar = Strom<QString>::paar();
        sender = paar.second;
        return std::move(paar.first);
    }
};

const QString& antwort() {
    static const QString a = [] {
        QString t;
        int marker = 0;
        while (t.size() < zeichen) {
            t += QStringLiteral("Das ist ein **wichtiger** Satz über *Objekte* und `Termine` im Überblick. ");
            // Spreads twelve markers evenly: the first once the text passes 1 * 8000 / 13 = 615
            // characters, the last past 12 * 8000 / 13 = 7384. All of them therefore stand whole
            // before the cut at 8000.
            if (t.size() > (marker + 1) * zeichen / 13 && marker < 12) {
                t += marker % 2 ? QStringLiteral("[[goto:/kontakte]] ") : QStringLiteral("[[find:/objekte|Liste]] ");
                ++marker;
            }
            if (t.size() % 5 == 0) t += u'\n';
        }
        return t.left(zeichen);
    }();
    return a;
}

QList<QString> stuecke() {
    QList<QString> s;
    // Each element is the whole answer so far, not only the new part: the first has 10 characters,
    // the second 20, the last all 8000. An element may end inside a marker or a bold word. The
    // strict growth matters to antwortStroemen, which recognises an element by its length.
    for (int i = 1; i <= elemente; ++i) s << antwort().left(zeichen * i / elemente);
    return s;
}

// The order of the members counts: each is built from ones above it, and they are destroyed in
// reverse, so the panel goes before the model and the model before its data sources.
struct Umfeld {
    QTemporaryDir ordner;
    Einstellungen einstellungen{ordner.path() + QStringLiteral("/e.json")};
    DemoBestand bestand{Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen)};
    Handantwort hand;
    GuideModell guide{GuideModell::Teile{hand, dienste.dienste(), zustand.navigation(), zustand.objekte(),
                                         zustand.anfragen(), Katalog::standard(), std::nullopt}};
    GuideAnsicht panel{guide, Uhr::system(), {}};
    QList<GuideNachricht> frueher;
    Gespraech gespraech;

    Umfeld() {
        // Questions and answers alternate, from a user's message at 0 to an assistant's at 39, so
        // the question of the benchmark follows an answer.
        for (int i = 0; i < 40; ++i)
            frueher.append({QUuid::createUuid(),
                            i % 2 ? GuideNachricht::Rolle::assistent : GuideNachricht::Rolle::nutzer,
                            QStringLiteral("Frühere Nachricht %1 mit etwas **Text** darin.").arg(i)});
        gespraech.id = QUuid::createUuid();
        panel.resize(400, 800);
        panel.show();
    }
};

// Made on first use and gone before the application object: widgets must not outlive it.
std::unique_ptr<Umfeld>& umfeldHalter() {
    static std::unique_ptr<Umfeld> u;
    return u;
}

Umfeld& umfeld() {
    if (!umfeldHalter()) umfeldHalter() = std::make_unique<Umfeld>();
    return *umfeldHalter();
}

void antwortStroemen(benchmark::State& state) {
    Umfeld& u = umfeld();
    // Cut before the loop, so that making the 800 strings is not timed; the same holds for
    // building the Umfeld on first use.
    const QList<QString> s = stuecke();
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the conversation back to the same 40 messages, untimed, so that no repetition
        // starts with the answer of the one before.
        u.guide.fortsetzen(u.gespraech, u.frueher);
        QCoreApplication::processEvents();
        u.guide.senden(QStringLiteral("Erklär mir alles."), QStringLiteral("chat"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (const QString& e : s) {
            // One element at a time: the next is sent only when the last message has this one's
            // length, so the model takes up all 800 singly. The further round of events afterwards
            // lets the panel do work the change has posted.
            u.hand.sender->senden(e);
            while (u.guide.nachrichten().last().inhalt.size() != e.size()) QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        u.guide.stoppen();
        // The timer has to run again when the iteration ends, as the benchmark loop stops it
        // itself.
        state.ResumeTiming();
    }
}

void einzelarbeit(benchmark::State& state) {
    const QList<QString> s = stuecke();
    const QFont schrift = RivurSchrift::text();
    for (auto _ : state) {
        qreal hoehe = 0;
        for (const QString& e : s) {
            // A new document per element, so every prefix is formatted from its start: 10 + 20 +
            // ... + 8000, about 3.2 million characters in one iteration.
            QTextDocument d;
            d.setDefaultFont(schrift);
            d.setDocumentMargin(0);
            GuideBlase::formatiert(AssistentRegeln::vorschau(e), d);
            d.setTextWidth(blasenBreite);
            // Asking for the size makes the document finish its layout, which it otherwise puts
            // off; without this the layout would be missing from the measured work.
            hoehe += d.size().height();
        }
        benchmark::DoNotOptimize(hoehe);
    }
}

}  // namespace

// One iteration is already a whole answer of 800 elements. main looks the results up by these
// function names, so a renamed function needs its string there changed too.
BENCHMARK(antwortStroemen)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(1);
BENCHMARK(einzelarbeit)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(1);

int main(int argc, char** argv) {
    // Has to come before the application object, which picks its platform when it is made. A value
    // set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RivurSchrift::registrieren();
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    umfeldHalter().reset();
    verhaeltnisAusgeben(zeiten, "antwortStroemen", "einzelarbeit", ziel, "Antwort / Einzelarbeit");
    return 0;
}
