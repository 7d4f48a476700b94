// The listings' everyday operations against the size of the office: 1,000, 10,000 and 100,000
// demo listings, each with the whole state and the listings area on show. A section save (the
// saved listing handed to the page's view model) and the list's first paint (a new list over the
// loaded rows, drawn once) may cost at most 1.5 times as much at 100,000 as at 1,000: no work per
// listing. A keystroke in the listing picker's search and a sort of the listings table may grow
// at most twelve times per tenfold (n log n at worst).
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 5.0, 6.2 and 6.2):
//   Abschnitt sichern, 100000 gegen 1000: 1.04, 1.04 and 1.05;
//   Liste zum ersten Mal malen, 100000 gegen 1000: 1.00, 1.06 and 0.99;
//   Ein Tastendruck in der Objektsuche, 10000 gegen 1000 je Zehnfaches: 9.55, 10.08 and 9.82;
//   Ein Tastendruck in der Objektsuche, 100000 gegen 10000 je Zehnfaches: 10.61, 10.16 and 10.07;
//   Objekttabelle sortieren, 10000 gegen 1000 je Zehnfaches: 9.18, 9.22 and 9.10;
//   Objekttabelle sortieren, 100000 gegen 10000 je Zehnfaches: 10.24, 10.22 and 10.19.

#include "vergleich.h"

#include "aufbau/ObjekteFabrik.h"
#include "bereiche/objekte/ObjektDetailModell.h"
#include "bereiche/objekte/ObjektListe.h"
#include "bereiche/objekte/ObjektTabelleModell.h"
#include "bereiche/objekte/ObjektWahlModell.h"
#include "bereiche/objekte/ObjekteBereich.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoObjekte.h"
#include "katalog/Katalog.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

const std::vector<int> mengen{1000, 10000, 100000};

// The demo listings in ten pages of a tenth each, so that one load brings them all (a load reads
// at most ten pages); everything else as the demo answers it.
class GrosseSeiten final : public ObjekteDaten {
public:
    GrosseSeiten(DemoObjekte& demo, int menge) : m_demo(demo), m_seite(std::max(menge / 10 + 1, 100)) {}
    QCoro::Task<ObjektSeite> objektSeite(int seite, int, Abbruch ab) override {
        co_return co_await m_demo.objektSeite(seite, m_seite, ab);
    }
    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch ab) override { return m_demo.objektLaden(id, ab); }
    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch p, QString s, Abbruch ab) override {
        return m_demo.formularAendern(id, std::move(p), std::move(s), ab);
    }
    QCoro::Task<bool> objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch ab) override {
        return m_demo.objektLoeschen(id, portale, endgueltig, ab);
    }
    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch ab) override {
        return m_demo.objektWiederherstellen(id, ab);
    }
    QCoro::Task<Objekt> objektAnlegen(DatenPatch p, Abbruch ab) override {
        return m_demo.objektAnlegen(std::move(p), ab);
    }
    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit s, bool portale, Abbruch ab) override {
        return m_demo.sichtbarkeitAendern(id, s, portale, ab);
    }
    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion a, Abbruch ab) override {
        return m_demo.bilderAendern(id, std::move(a), ab);
    }
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> p, Abbruch ab) override {
        return m_demo.einheitenPlattformen(std::move(p), ab);
    }

private:
    DemoObjekte& m_demo;
    int m_seite;
};

struct Bestand {
    QTemporaryDir ordner;
    Einstellungen einstellungen{ordner.path() + QStringLiteral("/einstellungen.json")};
    DemoBestand bestand;
    DemoDienste dienste{bestand};
    GrosseSeiten seiten;
    Dienste alle;
    AppZustand zustand;
    std::unique_ptr<ObjekteBereich> bereich;
    ObjektTabelleModell tabelle{Katalog::standard()};

    explicit Bestand(int menge)
        : bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(),
                  {.projekt = false, .menge = menge}),
          seiten(dienste.objekte(), menge),
          alle(ersetzt(dienste.dienste(), {.objekte = &seiten})),
          zustand(Umgebungen::demo(alle, einstellungen)) {
        QEventLoop schleife;
        zustand.aufgaben().starten([this, &schleife](Abbruch ab) -> QCoro::Task<void> {
            co_await zustand.objekte().ladenAusfuehren(ab);
            schleife.quit();
        });
        if (zustand.objekte().laden().art() != Ladestand::Art::fertig) schleife.exec();
        bereich = std::make_unique<ObjekteBereich>(objekteTeile(zustand), false);
        bereich->resize(1000, 800);
        bereich->show();
        QCoreApplication::processEvents();
        tabelle.setzen(zustand.objekte().liste());
    }
    int anzahl() { return int(zustand.objekte().liste().size()); }
};

std::map<int, std::unique_ptr<Bestand>> g_bestaende;

Bestand& bestand(int menge) {
    auto& b = g_bestaende[menge];
    if (!b) b = std::make_unique<Bestand>(menge);
    return *b;
}

// A listing from the middle of the shown list, saved in two versions by turns.
void speichern(benchmark::State& state, int menge) {
    Bestand& b = bestand(menge);
    const ObjektZeilenModell& zeilen = b.bereich->modell().zeilen();
    Objekt eins = *zeilen.objekt(zeilen.rowCount() / 2);
    Objekt zwei = eins;
    eins.ort = QStringLiteral("Kiel");
    zwei.ort = QStringLiteral("Lübeck");
    ObjektDetailModell seite(eins.id(), b.alle.objekte, b.zustand.objekte());
    bool erste = true;
    for (auto _ : state) {
        seite.uebernehmen(erste ? eins : zwei);
        erste = !erste;
    }
}

// One more letter typed, then taken back, by turns.
void suchen(benchmark::State& state, int menge) {
    Bestand& b = bestand(menge);
    ObjektWahlModell wahl(b.zustand.objekte(), {});
    wahl.setzeSuche(QStringLiteral("garte"));
    bool laenger = true;
    for (auto _ : state) {
        wahl.setzeSuche(laenger ? QStringLiteral("garten") : QStringLiteral("garte"));
        laenger = !laenger;
        benchmark::DoNotOptimize(wahl.rowCount());
    }
}

// A click on the "Objekt" header, by turns ascending and descending.
void sortieren(benchmark::State& state, int menge) {
    Bestand& b = bestand(menge);
    bool auf = true;
    for (auto _ : state) {
        b.tabelle.sort(ObjektTabelleModell::objekt, auf ? Qt::AscendingOrder : Qt::DescendingOrder);
        auf = !auf;
    }
}

// A new list over the loaded rows, laid out and drawn once.
void ersteMalen(benchmark::State& state, int menge) {
    Bestand& b = bestand(menge);
    QImage bild(420, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ObjektListe liste(b.bereich->modell(), b.alle.bilder, b.alle.bildLader, Uhr::system());
        liste.resize(bild.size());
        liste.render(&bild);
        benchmark::DoNotOptimize(bild.constBits());
    }
}

void anmelden() {
    for (const int menge : mengen) {
        const std::string n = std::to_string(menge);
        using F = void (*)(benchmark::State&, int);
        for (const auto& [name, f] : {std::pair<const char*, F>{"speichern", speichern},
                                      {"suchen", suchen},
                                      {"sortieren", sortieren},
                                      {"ersteMalen", ersteMalen}})
            benchmark::RegisterBenchmark((std::string(name) + "_" + n).c_str(), f, menge)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const int menge : mengen) {
        Bestand& b = bestand(menge);
        if (b.anzahl() < menge * 9 / 10 || b.bereich->modell().zeilen().rowCount() < menge / 2) {
            std::fprintf(stderr, "Beispieldaten passen nicht: %d Objekte statt %d\n", b.anzahl(), menge);
            return 1;
        }
        std::printf("Daten: %d Objekte, %d Zeilen in der Liste\n", b.anzahl(), b.bereich->modell().zeilen().rowCount());
    }
    anmelden();
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    wachstumAusgeben(zeiten, "speichern", mengen, 1.5, false, "Abschnitt sichern");
    wachstumAusgeben(zeiten, "ersteMalen", mengen, 1.5, false, "Liste zum ersten Mal malen");
    wachstumAusgeben(zeiten, "suchen", mengen, 12, true, "Ein Tastendruck in der Objektsuche");
    wachstumAusgeben(zeiten, "sortieren", mengen, 12, true, "Objekttabelle sortieren");
    g_bestaende.clear();  // the widgets go before the application
    return 0;
}
