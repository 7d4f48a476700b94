// The profile editor's picture flow (from the picked file to the stored path, against the demo
// profile without delay) for a 24-megapixel JPEG and for a 640 × 480 JPEG. Measured is not the
// flow's duration but the longest gap between two ticks of a 5 ms timer on the main thread while
// it runs: preparing a large picture must not freeze the window more than a small one does.
// Goal: at most 1.5.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 4.6, 5.2 and 4.8): 1.28, 1.26 and 1.27. Beside 15 and 30 busy loops, 1.08 to 1.46 over
// nine runs: the timer's thread then waits for a processor, and a larger picture's longer flow gives
// it more ticks to wait at.

#include "vergleich.h"

#include "bereiche/profil/ProfilModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoProfil.h"
#include "katalog/Katalog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

struct Umfeld {
    QTemporaryDir ordner;
    DemoBestand bestand{Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}};
    DemoProfil daten{bestand};
    AufgabenBereich anwendung;
    ProfilModell modell{daten, Katalog::standard(), Uhr::system(), anwendung};
    QString gross, klein;

    Umfeld() {
        gross = datei(6000, 4000, QStringLiteral("gross.jpg"));
        klein = datei(640, 480, QStringLiteral("klein.jpg"));
        QEventLoop schleife;
        QObject::connect(&modell, &ProfilModell::geaendert, &schleife, [&] {
            if (modell.stand()) schleife.quit();
        });
        modell.gezeigt();
        if (!modell.stand()) schleife.exec();
    }
    // A photo-like picture (gradients and noise, so the JPEG is of a camera's size).
    QString datei(int breite, int hoehe, const QString& name) {
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        for (int y = 0; y < hoehe; ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < breite; ++x)
                zeile[x] = qRgb((x * 255 / breite + (x * 7919 + y * 104729) % 23) & 0xff, (y * 255 / hoehe) & 0xff,
                                ((x ^ y) * 31) & 0xff);
        }
        const QString pfad = ordner.path() + u'/' + name;
        bild.save(pfad, "JPG", 90);
        return pfad;
    }
};

std::unique_ptr<Umfeld> g_umfeld;

Umfeld& umfeld() {
    if (!g_umfeld) g_umfeld = std::make_unique<Umfeld>();
    return *g_umfeld;
}

// One upload from the file; the longest gap between two timer ticks, in seconds.
double laengsteLuecke(const QString& datei) {
    Umfeld& u = umfeld();
    QEventLoop schleife;
    QTimer takt;
    takt.setInterval(5);
    QElapsedTimer uhr;
    qint64 letzte = 0, luecke = 0;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const qint64 jetzt = uhr.nsecsElapsed();
        luecke = std::max(luecke, jetzt - letzte);
        letzte = jetzt;
    });
    auto verbindung = QObject::connect(&u.modell, &ProfilModell::geaendert, &schleife, [&] {
        if (!u.modell.bildLaedt()) schleife.quit();
    });
    uhr.start();
    takt.start();
    u.modell.bildUebernehmen(ProfilBildArt::avatar, datei);
    if (u.modell.bildLaedt()) schleife.exec();
    luecke = std::max(luecke, uhr.nsecsElapsed() - letzte);
    QObject::disconnect(verbindung);
    if (u.modell.meldung()) std::fprintf(stderr, "Fehlgeschlagen: %s\n", qPrintable(*u.modell.meldung()));
    return double(luecke) / 1e9;
}

void grossesBild(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(laengsteLuecke(umfeld().gross));
}

void kleinesBild(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(laengsteLuecke(umfeld().klein));
}

}  // namespace

BENCHMARK(grossesBild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(kleinesBild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    umfeld();
    // The names carry the fixed iteration count ("grossesBild/iterations:3").
    std::map<std::string, double> zeiten;
    for (const auto& [name, zeit] : benchmarksAusfuehren(argc, argv)) zeiten[name.substr(0, name.find('/'))] = zeit;
    verhaeltnisAusgeben(zeiten, "grossesBild", "kleinesBild", 1.5,
                        "Längste Lücke im Hauptfaden, 24 Megapixel gegen 640 × 480");
    g_umfeld.reset();
    return 0;
}
