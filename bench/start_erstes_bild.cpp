// The start to the first painted main window, signed in on the demo data, against a bare Qt
// window of the same size; each start is a process of its own, both run offscreen and
// alternately in one run (pairs whose order changes; the median of the pairs' ratios). Goals:
// the application at most 2.5 times as long, and at most twice the bare window's resident memory
// when its first frame is painted.
//
// Measured (optimised build; 15 cores shared with other builds):
//   beside the test suite under load (load 9 to 17) 2.19 and 2.26 (21.6 ms against 10.0 ms),
//   memory 1.75 (46.0 MB against 26.3 MB); with no core free (4 processors beside 8 busy loops
//   there) 2.84 (81.5 ms against 25.9 ms).
//   Where the time goes: before `main` about as long as the bare window's whole start (the
//   libraries it does not load, the application's relocations and static initialisers); then
//   the main thread waits about 1 ms for the catalog, 0.3 ms for the session and system bus
//   connections and 0.5 ms for the pool's bands while painting; of its instructions to the
//   first frame the font engines take about a third.

#include "vergleich.h"

#include "BenchPfade.h"
#include "Startmessung.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Startmessung;

// Starts of each program, in pairs whose order changes from pair to pair, so that a change of the
// machine's load touches both alike.
constexpr int paare = 21;

int main(int argc, char** argv) {
    if (nacktGewuenscht(argc, argv)) return nacktZeigen(argc, argv);
    QCoreApplication a(argc, argv);
    QTemporaryDir o;
    const QProcessEnvironment u = umgebung(o.path());
    // Signed in on the demo data, as an agent who used the demo before.
    const QString einstellungen = o.filePath(QStringLiteral("XDG_CONFIG_HOME/Rivur/Rivur Zovadadove.json"));
    QDir().mkpath(QFileInfo(einstellungen).path());
    QFile f(einstellungen);
    if (!f.open(QIODevice::WriteOnly) || f.write(R"({"RivurDemo": true, "RivurDemoAngemeldet": true})") < 0) return 1;
    f.close();
    const QString programm = QStringLiteral(RIVUR_PROGRAMM);
    // The measured starts are ended at their first frame, before the application writes what the
    // next start reads (the symbols it draws ahead, the font's faces): one start that gets that
    // far first, as the agent's last use of the demo.
    if (!starten(programm, {}, u, nachDemErstenBild)) {
        std::fprintf(stderr, "Der vorbereitende Start kam nicht bis nach dem ersten Bild.\n");
        return 1;
    }
    const QString selbst = QCoreApplication::applicationFilePath();
    std::map<std::string, std::vector<double>> zeiten;
    std::map<std::string, std::vector<double>> speicher;
    for (int i = 0; i < paare; ++i) {
        for (const bool app : {i % 2 == 0, i % 2 != 0}) {
            const std::string name = app ? "app" : "nackt";
            const auto m = app ? starten(programm, {}, u, erstesBild)
                               : starten(selbst, {QStringLiteral("--nackt")}, u, erstesBild);
            if (!m) return 1;
            zeiten[name].push_back(m->ns);
            if (m->kb > 0) speicher[name].push_back(m->kb);
        }
    }
    for (const char* name : {"app", "nackt"}) zeitenAusgeben(name, zeiten[name]);
    const bool wenig =
        verhaeltnisAusgeben(mediane(speicher), "app", "nackt", 2.0,
                            "Speicher beim ersten Bild, angemeldet mit Beispieldaten, gegen ein leeres Fenster", "kB");
    // Each start against the bare window's of its pair: a load that comes and goes touches both.
    const bool schnell =
        paareAusgeben(zeiten["app"], zeiten["nackt"], 2.5,
                      "Start bis zum ersten Bild, angemeldet mit Beispieldaten, gegen ein leeres Fenster");
    return wenig && schnell ? 0 : 1;
}
