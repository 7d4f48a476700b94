#pragma once

// Shared by the start benchmarks: a start as a process of its own until a line of the
// application's start-up trace, its time and resident memory then, and the bare Qt window the
// starts are compared with.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Startmessung {

inline const QByteArray erstesBild = "Start: erstes Bild";
// The end of the application's work after its first frame: the notes the next start reads are
// written.
inline const QByteArray nachDemErstenBild = "Start: nach dem ersten Bild";
// The first frame of the signed-in window (a live start paints the window before it has read
// the stored session).
inline const QByteArray erstesBildAngemeldet = "Start: erstes Bild angemeldet";

// The bare window: painted once, then it says so the way the application's trace does.
class Nackt : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (std::exchange(m_gemeldet, true)) return;
        QTimer::singleShot(0, [] {
            std::fprintf(stderr, "%s\n", erstesBild.constData());
            std::fflush(stderr);
        });
    }

private:
    bool m_gemeldet = false;
};

// The program's second role: `--nackt` shows the bare window of the application's size.
inline bool nacktGewuenscht(int argc, char** argv) { return argc > 1 && QByteArray(argv[1]) == "--nackt"; }
inline int nacktZeigen(int argc, char** argv) {
    QApplication a(argc, argv);
    Nackt fenster;
    fenster.resize(1280, 820);
    fenster.show();
    return a.exec();
}

// VmRSS of a running process in kB, or 0 if it cannot be read.
inline double residentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:")) return zeile.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

inline double median(std::vector<double> w) {
    if (w.empty()) return 0;
    std::sort(w.begin(), w.end());
    const size_t n = w.size();
    return n % 2 ? w[n / 2] : (w[n / 2 - 1] + w[n / 2]) / 2;
}

inline std::map<std::string, double> mediane(const std::map<std::string, std::vector<double>>& werte) {
    std::map<std::string, double> aus;
    for (const auto& [name, w] : werte)
        if (!w.empty()) aus[name] = median(w);
    return aus;
}

// Offscreen with the start-up trace; settings, caches and the single-instance socket in the
// folders XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME and TMPDIR below
// `ordner`, which are made here.
inline QProcessEnvironment umgebung(const QString& ordner) {
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    u.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    u.insert(QStringLiteral("RIVUR_STARTZEITEN"), QStringLiteral("1"));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR"}) {
        const QString pfad = QDir(ordner).filePath(QString::fromLatin1(name));
        QDir().mkpath(pfad);
        u.insert(QString::fromLatin1(name), pfad);
    }
    return u;
}

// A start until it printed `bis`: the time from the start in ns and the resident memory then in
// kB; nothing (and what it printed on the error output) when it did not within 20 s.
struct Messung {
    double ns = 0;
    double kb = 0;
};
inline std::optional<Messung> starten(const QString& programm, const QStringList& argumente,
                                      const QProcessEnvironment& umgebung, const QByteArray& bis) {
    QProcess p;
    p.setProcessEnvironment(umgebung);
    QElapsedTimer uhr;
    uhr.start();
    p.setReadChannel(QProcess::StandardError);
    p.start(programm, argumente);
    QByteArray gelesen;
    bool gesehen = false;
    while (!gesehen && p.waitForReadyRead(20000)) {
        gelesen += p.readAllStandardError();
        gesehen = gelesen.contains(bis);
    }
    Messung m{double(uhr.nsecsElapsed()), 0};
    if (gesehen) m.kb = residentKb(p.processId());
    p.kill();
    p.waitForFinished();
    if (!gesehen) {
        std::fprintf(stderr, "%s: kein \"%s\"\n%s\n", qPrintable(programm), bis.constData(), gelesen.constData());
        return std::nullopt;
    }
    return m;
}

// Prints the count, median and range of starts in ns as milliseconds.
inline void zeitenAusgeben(const std::string& name, std::vector<double> z) {
    if (z.empty()) return;
    std::sort(z.begin(), z.end());
    std::printf("%s: %d Starts, Median %.1f ms (%.1f bis %.1f ms)\n", name.c_str(), int(z.size()), median(z) / 1e6,
                z.front() / 1e6, z.back() / 1e6);
}

}  // namespace Startmessung
