#include "vergleich.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {
double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    const size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

class Sammler : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> laeufe;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // A repetition that failed measured nothing: it must not pass as a fast one.
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.error_occurred) continue;
            // By the function's name, without "/iterations:", "/repeats:" or "/manual_time".
            const std::string name = r.run_name.function_name;
            const double ns = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(r.time_unit);
            laeufe[name].push_back(ns);
        }
    }
    // The median repetition: with interleaved repetitions the machine's drift touches every
    // benchmark alike, and a single lucky or unlucky repetition does not decide. The library
    // hands a benchmark's repetitions over together once its last one ran (1.7), so the order
    // they arrive in says nothing about when each ran: there is no telling which repetitions ran
    // side by side, and ratios are taken of the medians.
    std::map<std::string, double> mediane() const {
        std::map<std::string, double> aus;
        for (const auto& [name, zeiten] : laeufe) aus[name] = median(zeiten);
        return aus;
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
    // Repetitions run interleaved unless the command line says otherwise.
    std::vector<char*> argumente(argv, argv + argc);
    bool verschraenkt = false;
    for (int i = 1; i < argc; ++i)
        verschraenkt |= std::string_view(argv[i]).starts_with("--benchmark_enable_random_interleaving");
    static char schalter[] = "--benchmark_enable_random_interleaving=true";
    if (!verschraenkt) argumente.insert(argumente.begin() + 1, schalter);
    int anzahl = int(argumente.size());
    argumente.push_back(nullptr);
    benchmark::Initialize(&anzahl, argumente.data());
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();
    return sammler.mediane();
}

bool verhaeltnisAusgeben(const std::map<std::string, double>& zeiten, const std::string& zaehler,
                         const std::string& nenner, double ziel, const std::string& titel, const std::string& einheit) {
    auto a = zeiten.find(zaehler), b = zeiten.find(nenner);
    if (a == zeiten.end() || b == zeiten.end() || a->second <= 0 || b->second <= 0) {
        std::printf("%s: nicht gemessen\n", titel.c_str());
        return false;
    }
    const double verhaeltnis = a->second / b->second;
    std::printf("%s: %.0f %s / %.0f %s = %.2f (Ziel: höchstens %.2f) %s\n", titel.c_str(), a->second, einheit.c_str(),
                b->second, einheit.c_str(), verhaeltnis, ziel, verhaeltnis <= ziel ? "erreicht" : "VERFEHLT");
    return verhaeltnis <= ziel;
}

bool wachstumAusgeben(const std::map<std::string, double>& zeiten, const std::string& stamm,
                      const std::vector<int>& mengen, double ziel, bool jeZehnfach, const std::string& titel) {
    const auto name = [&](int menge) { return stamm + "_" + std::to_string(menge); };
    bool gut = true;
    const auto paar = [&](int klein, int gross) {
        auto a = zeiten.find(name(gross)), b = zeiten.find(name(klein));
        if (a == zeiten.end() || b == zeiten.end() || a->second <= 0 || b->second <= 0) {
            std::printf("%s, %d gegen %d: nicht gemessen\n", titel.c_str(), gross, klein);
            gut = false;
            return;
        }
        double verhaeltnis = a->second / b->second;
        // Per tenfold: the ratio taken to the power that makes the step ten times as large.
        if (jeZehnfach) verhaeltnis = std::pow(verhaeltnis, 1.0 / std::log10(double(gross) / klein));
        const bool erreicht = verhaeltnis <= ziel;
        gut = gut && erreicht;
        std::printf("%s, %d gegen %d%s: %.0f ns / %.0f ns = %.2f (Ziel: höchstens %.2f) %s\n", titel.c_str(), gross,
                    klein, jeZehnfach ? " je Zehnfaches" : "", a->second, b->second, verhaeltnis, ziel,
                    erreicht ? "erreicht" : "VERFEHLT");
    };
    if (mengen.size() < 2) return false;
    if (jeZehnfach)
        for (size_t i = 1; i < mengen.size(); ++i) paar(mengen[i - 1], mengen[i]);
    else
        paar(mengen.front(), mengen.back());
    return gut;
}

bool paareAusgeben(const std::vector<double>& zaehler, const std::vector<double>& nenner, double ziel,
                   const std::string& titel, const std::string& einheit) {
    std::vector<double> verhaeltnisse;
    for (size_t i = 0; i < std::min(zaehler.size(), nenner.size()); ++i)
        if (zaehler[i] > 0 && nenner[i] > 0) verhaeltnisse.push_back(zaehler[i] / nenner[i]);
    if (verhaeltnisse.empty()) {
        std::printf("%s: nicht gemessen\n", titel.c_str());
        return false;
    }
    const double verhaeltnis = median(verhaeltnisse);
    std::printf("%s: %.0f %s / %.0f %s, Median der Paare = %.2f (Ziel: höchstens %.2f) %s\n", titel.c_str(),
                median(zaehler), einheit.c_str(), median(nenner), einheit.c_str(), verhaeltnis, ziel,
                verhaeltnis <= ziel ? "erreicht" : "VERFEHLT");
    return verhaeltnis <= ziel;
}
