// One pasted line of a mebibyte full of unclosed bold markers, read as markup, against one
// simple pass over the same characters.
// Goal: at most 20, and each of the markup's reads under 100 ms.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 5.6, 7.5 and 7.7):
//   fettOffen: 8.9 ms, 9.0 ms and 9.1 ms;
//   fettKursivOffen: 10.4 ms, 10.4 ms and 10.5 ms;
//   Offenes Fett (1 MiB) gegen einen einfachen Durchlauf: 8.46, 8.34 and 8.48.

#include "vergleich.h"

#include "kern/TextFormat.h"

#include <QCoreApplication>

namespace {

constexpr qsizetype laenge = 1 << 20;
// A tenth of a second is about 24 such passes on the machine this was written on.
constexpr double ziel = 20;

QString zeile(const QString& muster) {
    QString text = muster.repeated(laenge / muster.size() + 1);
    text.truncate(laenge);
    return text;
}

// "**a " never closes (a closer needs a visible character right before it); "***a " also
// opens a bold-italic run at every step.
const QString& offenFett() {
    static const QString t = zeile(QStringLiteral("**a "));
    return t;
}
const QString& offenFettKursiv() {
    static const QString t = zeile(QStringLiteral("***a "));
    return t;
}

void einfacherDurchlauf(benchmark::State& state) {
    const QString& text = offenFettKursiv();
    for (auto _ : state) {
        qsizetype sichtbar = 0;
        for (QChar c : text) sichtbar += c != u'*' && !TextFormat::istLeerraum(c);
        benchmark::DoNotOptimize(sichtbar);
    }
}

void dokumentMessen(benchmark::State& state, const QString& text) {
    for (auto _ : state) {
        QList<TextFormat::Absatz> dok = TextFormat::dokument(text);
        benchmark::DoNotOptimize(dok);
    }
}

void fettOffen(benchmark::State& state) { dokumentMessen(state, offenFett()); }
void fettKursivOffen(benchmark::State& state) { dokumentMessen(state, offenFettKursiv()); }

}  // namespace

BENCHMARK(einfacherDurchlauf)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(fettOffen)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(fettKursivOffen)->Unit(benchmark::kMillisecond)->Repetitions(9);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    for (const char* name : {"fettOffen", "fettKursivOffen"}) {
        const auto it = zeiten.find(name);
        if (it != zeiten.end())
            std::printf("%s: %.1f ms (Ziel: unter 100 ms) %s\n", name, it->second / 1e6,
                        it->second < 100e6 ? "erreicht" : "VERFEHLT");
    }
    const auto langsamer = zeiten.count("fettOffen") && zeiten.count("fettKursivOffen") &&
                                   zeiten.at("fettOffen") > zeiten.at("fettKursivOffen")
                               ? "fettOffen"
                               : "fettKursivOffen";
    verhaeltnisAusgeben(zeiten, langsamer, "einfacherDurchlauf", ziel,
                        "Offenes Fett (1 MiB) gegen einen einfachen Durchlauf");
    return 0;
}
