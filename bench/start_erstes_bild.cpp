// The start to the first painted main window, signed in on the demo data, against a bare Qt
// window of the same size; each start is a process of its own, both run offscreen and
// alternately in one run (pairs whose order changes; the median of the pairs' ratios). The application may
// take at most 2.5 times as long, and hold at most twice the bare window's resident memory when
// its first frame is painted.
//
// Measured (optimised build; 15 cores shared with other builds):
//   load 12 to 15: 2.21 and 2.16 (32.6 to 36.2 ms against 14.8 to 16.4 ms), memory 1.73 (45.2 MB
//   against 26.1 MB); at load 42 2.35 (102 ms against 41 ms); at load 15 to 17 2.44 to 2.88 in
//   three runs, the tree before the office benchmark alternated with them 2.60 and 2.72. With the live
//   side moved into its module: 1.99 to 2.18 in five runs (30.8 to 33.1 ms against 14.4 to
//   15.5 ms), memory 1.73 to 1.74; before that 2.16 to 2.55 in ten, memory 1.85.
//   Where the time goes: about 14 ms before `main` (the bare window's whole start is about as
//   long), of it about 2 ms the libraries the bare window does not load and 2 to 4 ms the
//   application's 26,000 symbol relocations and 521 static initialisers. The main thread then
//   waits about 1 ms for the catalog (172 kB of JSON, 3.7 ms on one thread when cold), 0.3 ms for
//   the session and system bus connections and 0.5 ms for the pool's bands while painting. Of its
//   62 million instructions to the first frame the font engines take 19 million (fontconfig's
//   substitution and match of each, the font database's set-up, the glyphs); the bare window's
//   main thread takes 2.4 million. fontconfig's set-up without the descriptions' pass: 3.8 to
//   4.3 ms alone instead of 7 to 12 ms (10 million instructions instead of 24 million).
//   What took time off: the pause after each piece in Halde::einlagern (the main thread's waits
//   92 -> 29, 5.6 -> 3.7 ms off the processor, the first frame 38.2 -> 35.6 ms in 60 alternated
//   starts); the faces between regular and bold (2.15 to 2.26 -> 2.10 to 2.23, memory 1.75 ->
//   1.81 for their engines and glyphs, about 1.4 MB); the demo data seeded before the
//   application object and the catalog found without the resource index (0.8 and 1.4 ms); the
//   window's native window and backing store made before the wait (42.0 -> 40.0 ms); the network
//   side's libraries left to the live module (49 libraries instead of 60, 15.3 -> 11.9 ms to
//   `main` in 41 alternated starts, Widgets alone 11.0 ms).
//   Tried and not kept: fontconfig's substitutions made ahead on a thread (7.8 million
//   instructions fewer, 41.3 against 41.1 ms in 80 alternated starts); mimalloc, jemalloc and
//   tcmalloc (the same or 1.5 to 2.5 ms slower); fontconfig started from the pre-initialisers
//   (54.0 against 50.0 ms) or by a launcher that opens the application as a library (loading 4 ms
//   slower); the fonts registered after AppStart, the catalog read in two halves, the default
//   family resolved ahead (no change in 40 alternated starts); the first frame's font variants
//   loaded while the catalog decodes (about 1 ms, but a list kept by hand); one heap arena for all
//   threads (7 ms slower); 8 MB of heap mapped ahead, or steps of 4 MB (no earlier frame, 1.9 MB
//   more resident); the menu bar's height kept by width (nothing).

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
