#include "vergleich.h"

#include <QJsonDocument>

#include <cstdio>

namespace {
class Sammler : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> zeiten;
    void ReportRuns(const std::vector<Run>& laeufe) override {
        ConsoleReporter::ReportRuns(laeufe);
        // The fastest repetition: the machine's noise only ever adds time.
        for (const Run& r : laeufe) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
            std::string name = r.benchmark_name();
            if (auto p = name.find("/repeats:"); p != std::string::npos) name.erase(p);
            const double ns = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(r.time_unit);
            auto it = zeiten.find(name);
            if (it == zeiten.end() || ns < it->second) zeiten[name] = ns;
        }
    }
};
}  // namespace

void qjsonDocumentMessen(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        QJsonDocument dok = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(dok);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

std::map<std::string, double> benchmarksAusfuehren(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();
    return sammler.zeiten;
}

bool verhaeltnisAusgeben(const std::map<std::string, double>& zeiten, const std::string& zaehler, const std::string& nenner,
                         double ziel, const std::string& titel) {
    auto a = zeiten.find(zaehler), b = zeiten.find(nenner);
    if (a == zeiten.end() || b == zeiten.end() || b->second <= 0) {
        std::printf("%s: nicht gemessen\n", titel.c_str());
        return false;
    }
    const double verhaeltnis = a->second / b->second;
    std::printf("%s: %.0f ns / %.0f ns = %.2f (Ziel: höchstens %.2f) %s\n", titel.c_str(), a->second, b->second, verhaeltnis, ziel,
                verhaeltnis <= ziel ? "erreicht" : "VERFEHLT");
    return verhaeltnis <= ziel;
}
