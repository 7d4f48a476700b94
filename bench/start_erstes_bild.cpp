// The start to the first painted main window, signed in on the demo data, against a bare Qt
// window of the same size; each start is a process of its own, both run offscreen and
// alternately in one run (pairs whose order changes; the median of the pairs' ratios). The application may
// take at most 2.5 times as long, and hold at most twice the bare window's resident memory when
// its first frame is painted.
//
// Measured (optimised build; 15 cores shared with other builds, load 12 to 15):
//   2.21 and 2.16 (32.6 to 36.2 ms against 14.8 to 16.4 ms), memory 1.73 (45.2 MB against
//   26.1 MB); at load 42 2.35 (102 ms against 41 ms). Earlier rounds, and what was tried to get
//   there: docs/start.md.

#include "vergleich.h"

#include "BenchPfade.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const QByteArray zeichen = "Start: erstes Bild";
// The end of the application's work after its first frame: the notes the next start reads are
// written.
const QByteArray danach = "Start: nach dem ersten Bild";

// The bare window: painted once, then it says so the way the application's trace does.
class Nackt : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (std::exchange(m_gemeldet, true)) return;
        QTimer::singleShot(0, [] {
            std::fprintf(stderr, "%s\n", zeichen.constData());
            std::fflush(stderr);
        });
    }

private:
    bool m_gemeldet = false;
};

QTemporaryDir* ordner = nullptr;
QString selbst;
// The time of each start to its first frame in ns and its resident memory then in kB, by program.
std::map<std::string, std::vector<double>> zeiten;
std::map<std::string, std::vector<double>> speicher;

// VmRSS of a running process in kB, or 0 if it cannot be read.
double residentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:")) return zeile.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

std::map<std::string, double> mediane(std::map<std::string, std::vector<double>> werte) {
    std::map<std::string, double> aus;
    for (auto& [name, w] : werte) {
        if (w.empty()) continue;
        std::sort(w.begin(), w.end());
        const size_t n = w.size();
        aus[name] = n % 2 ? w[n / 2] : (w[n / 2 - 1] + w[n / 2]) / 2;
    }
    return aus;
}

QProcessEnvironment umgebung() {
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    u.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    u.insert(QStringLiteral("RIVUR_STARTZEITEN"), QStringLiteral("1"));
    // Settings, caches and the single-instance socket of this run only.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR"})
        u.insert(QString::fromLatin1(name), ordner->filePath(QString::fromLatin1(name)));
    return u;
}

// Starts the program and waits until it prints `bis`; false if it does not within 20 s.
bool durchlaufen(const QString& programm, const QByteArray& bis) {
    QProcess p;
    p.setProcessEnvironment(umgebung());
    p.setReadChannel(QProcess::StandardError);
    p.start(programm, {});
    QByteArray gelesen;
    while (!gelesen.contains(bis) && p.waitForReadyRead(20000)) gelesen += p.readAllStandardError();
    p.kill();
    p.waitForFinished();
    if (!gelesen.contains(bis)) std::fprintf(stderr, "%s\n", gelesen.constData());
    return gelesen.contains(bis);
}

// Starts the program and waits for its first painted frame; keeps the time from the start in ns
// and the resident memory then under `name`. False if it never painted.
bool starten(const std::string& name, const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.setProcessEnvironment(umgebung());
    QElapsedTimer uhr;
    uhr.start();
    p.setReadChannel(QProcess::StandardError);
    p.start(programm, argumente);
    QByteArray gelesen;
    bool gesehen = false;
    while (!gesehen && p.waitForReadyRead(20000)) {
        gelesen += p.readAllStandardError();
        gesehen = gelesen.contains(zeichen);
    }
    const double ns = double(uhr.nsecsElapsed());
    const double kb = gesehen ? residentKb(p.processId()) : 0;
    p.kill();
    p.waitForFinished();
    if (!gesehen) {
        std::fprintf(stderr, "%s: kein erstes Bild\n%s\n", name.c_str(), gelesen.constData());
        return false;
    }
    zeiten[name].push_back(ns);
    if (kb > 0) speicher[name].push_back(kb);
    return true;
}

}  // namespace

// Starts of each program, in pairs whose order changes from pair to pair, so that a change of the
// machine's load touches both alike.
constexpr int paare = 21;

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--nackt") {
        QApplication a(argc, argv);
        Nackt fenster;
        fenster.resize(1280, 820);
        fenster.show();
        return a.exec();
    }
    QCoreApplication a(argc, argv);
    QTemporaryDir o;
    ordner = &o;
    selbst = QCoreApplication::applicationFilePath();
    // Signed in on the demo data, as an agent who used the demo before.
    const QString einstellungen = o.filePath(QStringLiteral("XDG_CONFIG_HOME/Rivur/Rivur Zovadadove.json"));
    QDir().mkpath(QFileInfo(einstellungen).path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR"})
        QDir().mkpath(o.filePath(QString::fromLatin1(name)));
    QFile f(einstellungen);
    if (!f.open(QIODevice::WriteOnly) || f.write(R"({"RivurDemo": true, "RivurDemoAngemeldet": true})") < 0) return 1;
    f.close();
    // The measured starts are ended at their first frame, before the application writes what the
    // next start reads (the symbols it draws ahead, the font's faces): one start that gets that
    // far first, as the agent's last use of the demo.
    if (!durchlaufen(QStringLiteral(RIVUR_PROGRAMM), danach)) {
        std::fprintf(stderr, "Der vorbereitende Start kam nicht bis nach dem ersten Bild.\n");
        return 1;
    }
    const QString programm = QStringLiteral(RIVUR_PROGRAMM);
    for (int i = 0; i < paare; ++i)
        for (const bool app : {i % 2 == 0, i % 2 != 0})
            if (!(app ? starten("app", programm, {}) : starten("nackt", selbst, {QStringLiteral("--nackt")}))) return 1;
    for (const char* name : {"app", "nackt"}) {
        std::vector<double> z = zeiten[name];
        std::sort(z.begin(), z.end());
        std::printf("%s: %d Starts, Median %.1f ms (%.1f bis %.1f ms)\n", name, int(z.size()),
                    mediane(zeiten)[name] / 1e6, z.front() / 1e6, z.back() / 1e6);
    }
    const bool wenig =
        verhaeltnisAusgeben(mediane(speicher), "app", "nackt", 2.0,
                            "Speicher beim ersten Bild, angemeldet mit Beispieldaten, gegen ein leeres Fenster", "kB");
    // Each start against the bare window's of its pair: a load that comes and goes touches both.
    const bool schnell =
        paareAusgeben(zeiten["app"], zeiten["nackt"], 2.5,
                      "Start bis zum ersten Bild, angemeldet mit Beispieldaten, gegen ein leeres Fenster");
    ordner = nullptr;
    return wenig && schnell ? 0 : 1;
}
