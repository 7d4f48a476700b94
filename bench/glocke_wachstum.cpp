// The bell's list against the number of notifications: 1,000 and 10,000 loaded (the data source
// brings a hundred; a backlog or a future page brings more). Opening the popover (a new list over
// the loaded rows, laid out and drawn once at 380 × 560) and one notification handled and made
// active again by turns (its one row moved, the list's height updated) may each grow at most
// twelve times per tenfold: the popover stands every row at its full height, so opening may walk
// the rows, but nothing may do more than that.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 8.7, 11.4 and 10.7):
//   Eine Mitteilung erledigen, 10000 gegen 1000 je Zehnfaches: 1.89, 1.89 and 1.89;
//   Glocke öffnen, 10000 gegen 1000 je Zehnfaches: 1.24, 1.23 and 1.23.

#include "vergleich.h"
#include "Mitteilungsskript.h"

#include "bereiche/mitteilungen/GlockeListe.h"
#include "bereiche/mitteilungen/GlockeListeModell.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "zustand/MitteilungenModell.h"

#include <QApplication>
#include <QImage>

#include <map>
#include <memory>

namespace {

const std::vector<int> mengen{1000, 10000};

struct Glocke {
    Mitteilungsskript daten;
    MitteilungenModell mitteilungen;
    AufgabenBereich aktionen;
    std::unique_ptr<GlockeListeModell> modell;

    explicit Glocke(int menge) {
        const QStringList bezuege{QStringLiteral("listing_inquiry"), QStringLiteral("appointment"),
                                  QStringLiteral("contact"), QStringLiteral("listing")};
        const QDateTime beginn = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < menge; ++i) {
            Mitteilung m;
            m.id = QUuid::createUuid();
            m.typ = QStringLiteral("MESSAGE_RECEIVED");
            m.titel = QStringLiteral("Neue Anfrage %1").arg(i);
            m.text = QStringLiteral("Familie Muster%1 fragt nach einer Besichtigung am Samstag.").arg(i);
            m.dringlichkeit = i % 17 ? QStringLiteral("NORMAL") : QStringLiteral("HIGH");
            m.bezug = bezuege[i % bezuege.size()];
            m.bezugID = QUuid::createUuid();
            m.gelesen = i % 3 == 0;
            if (i % 5 == 4) m.erledigt = beginn.addSecs(-i * 60);
            m.erstellt = beginn.addSecs(-i * 60);
            daten.liste.append(m);
        }
        warteAuf(mitteilungen.ladenAusfuehren(daten, {}));
        modell = std::make_unique<GlockeListeModell>(mitteilungen, daten, nullptr, aktionen, Katalog::standard());
    }
};

std::map<int, std::unique_ptr<Glocke>> g_glocken;

Glocke& glocke(int menge) {
    auto& g = g_glocken[menge];
    if (!g) g = std::make_unique<Glocke>(menge);
    return *g;
}

void oeffnen(benchmark::State& state, int menge) {
    Glocke& g = glocke(menge);
    QImage bild(380, 560, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        GlockeListe liste(*g.modell, nullptr, {}, Uhr::system());
        liste.resize(bild.size());
        liste.render(&bild);
        benchmark::DoNotOptimize(bild.constBits());
    }
}

// The first active notification in the middle of the list, handled and made active again by
// turns, with the popover open.
void erledigen(benchmark::State& state, int menge) {
    Glocke& g = glocke(menge);
    GlockeListe liste(*g.modell, nullptr, {}, Uhr::system());
    liste.resize(380, 560);
    const QUuid id = g.modell->zeilen().schluessel(g.modell->zeilen().anzahl() / 2);
    bool erledigt = true;
    for (auto _ : state) {
        warteAuf(g.mitteilungen.erledigen(id, erledigt, g.daten, {}));
        erledigt = !erledigt;
    }
}

void anmelden() {
    for (const int menge : mengen) {
        const std::string n = std::to_string(menge);
        using F = void (*)(benchmark::State&, int);
        for (const auto& [name, f] : {std::pair<const char*, F>{"oeffnen", oeffnen}, {"erledigen", erledigen}})
            benchmark::RegisterBenchmark((std::string(name) + "_" + n).c_str(), f, menge)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RivurSchrift::registrieren();
    Darstellung::aktuell().anwenden(app);
    for (const int menge : mengen) {
        Glocke& g = glocke(menge);
        if (g.mitteilungen.liste().size() != menge || g.modell->zeilen().anzahl() < menge / 2) {
            std::fprintf(stderr, "Beispieldaten passen nicht: %lld Mitteilungen statt %d\n",
                         static_cast<long long>(g.mitteilungen.liste().size()), menge);
            return 1;
        }
        std::printf("Daten: %d Mitteilungen, %d aktiv\n", menge, g.modell->zeilen().anzahl());
    }
    anmelden();
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    wachstumAusgeben(zeiten, "erledigen", mengen, 12, true, "Eine Mitteilung erledigen");
    wachstumAusgeben(zeiten, "oeffnen", mengen, 12, true, "Glocke öffnen");
    g_glocken.clear();  // the widgets go before the application
    return 0;
}
