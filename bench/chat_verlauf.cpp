// The listing chat's conversation: a scripted history of 200 messages (every third an answer
// with a proposal card of six fields) opened in the chat sheet offscreen at 560 px, until its
// bottom screenful is painted, then a reload in which one message's decision changed; against
// laying out the texts of the bubbles on that screenful (QTextLayout at the bubble width) and
// painting them once.

#include "vergleich.h"

#include "bereiche/objektchat/ObjektChatBlatt.h"
#include "bereiche/objektchat/ObjektChatModell.h"
#include "daten/ObjektChatDaten.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Schrift.h"
#include "katalog/Katalog.h"
#include "kern/Uhr.h"
#include "modell/BlasenSpalte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <functional>

namespace {

constexpr int anzahl = 200;
constexpr int breite = 560;
constexpr int blasenBreite = breite - 2 * 20 - 24 - 2 * 12;
constexpr double ziel = 2.0;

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

QList<ChatNachricht> verlauf() {
    QList<ChatNachricht> l;
    const JSONWert::Objekt felder =
        JSONWert::lesen(
            R"({"hasBasement":true,"parkingTypes":["underground"],"parkingPrice":25000,"yearBuilt":1998,"rooms":3,"livingArea":92})")
            .alsObjekt();
    for (int i = 0; i < anzahl; ++i) {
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
    std::optional<int> sichtHoehe;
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

// Runs the event loop until `ziel` has been painted (at most a few seconds: a paint that never
// comes fails the run).
void bisGemalt(QWidget* ziel) {
    Gemalt g;
    ziel->installEventFilter(&g);
    QElapsedTimer t;
    t.start();
    while (!g.gemalt && !t.hasExpired(5000)) QCoreApplication::processEvents();
    ziel->removeEventFilter(&g);
    if (!g.gemalt) qFatal("chat_verlauf: nicht gemalt");
}

void verlaufOeffnen(benchmark::State& state) {
    Umfeld& u = umfeld();
    for (auto _ : state) {
        state.PauseTiming();
        u.skript.liste = u.alt;
        auto modell = std::make_unique<ObjektChatModell>(
            Objekt::leer(QUuid::createUuid()), ObjektChatModell::Teile{u.skript, u.dienste.dienste().objekte,
                                                                       Katalog::standard(), Uhr::system(), nullptr});
        state.ResumeTiming();
        auto blatt = std::make_unique<ObjektChatBlatt>(*modell, false, Uhr::system());
        // Until the sheet's first paint that shows the newest bubble (at the bottom of the view).
        Gemalt unten;
        unten.bedingung = [b = blatt.get(), neueste = u.alt.last().id] {
            QWidget* blase = b->spalte()->blase(neueste);
            return blase && blase->isVisible();
        };
        blatt->spalte()->viewport()->installEventFilter(&unten);
        blatt->resize(breite, 720);
        blatt->show();
        QElapsedTimer t;
        t.start();
        while (!unten.gemalt && !t.hasExpired(5000)) QCoreApplication::processEvents();
        if (!unten.gemalt) qFatal("chat_verlauf: Verlauf nicht gemalt");
        blatt->spalte()->viewport()->removeEventFilter(&unten);
        // A reload in which one decision changed: one row changes, one card is rebuilt, and the
        // time runs until that bubble is painted again.
        u.skript.liste = u.neu;
        bool fertig = false;
        auto aufgabe = [](ObjektChatModell* m, bool* f) -> QCoro::Task<void> {
            co_await m->verlaufLaden({});
            *f = true;
        }(modell.get(), &fertig);
        while (!fertig) QCoreApplication::processEvents();
        bisGemalt(blatt->spalte()->blase(u.neu.last().id));
        state.PauseTiming();
        if (!u.sichtHoehe) u.sichtHoehe = blatt->spalte()->viewport()->height();
        blatt.reset();
        modell.reset();
        state.ResumeTiming();
    }
}

// The texts of the bubbles that fill the bottom screenful, laid out and painted once.
void sichtbareBlasen(benchmark::State& state) {
    Umfeld& u = umfeld();
    const int hoehe = u.sichtHoehe.value_or(520);
    const QFont schrift = RivurSchrift::text();
    for (auto _ : state) {
        QImage bild(breite, hoehe, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        qreal y = hoehe;
        for (qsizetype i = u.alt.size() - 1; i >= 0 && y > 0; --i) {
            QTextLayout satz(u.alt[i].content, schrift);
            satz.beginLayout();
            qreal h = 0;
            while (true) {
                QTextLine zeile = satz.createLine();
                if (!zeile.isValid()) break;
                zeile.setLineWidth(blasenBreite);
                zeile.setPosition(QPointF(0, h));
                h += zeile.height();
            }
            satz.endLayout();
            y -= h + 20 + 12;
            satz.draw(&maler, QPointF(32, y));
        }
        maler.end();
        benchmark::DoNotOptimize(bild);
    }
}

}  // namespace

BENCHMARK(verlaufOeffnen)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(1);
BENCHMARK(sichtbareBlasen)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RivurSchrift::registrieren();
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "verlaufOeffnen", "sichtbareBlasen", ziel, "Verlauf / Sichtbare Blasen");
    return 0;
}
