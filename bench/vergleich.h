#pragma once

// Shared by the benchmarks: runs the registered benchmarks and prints the ratio of two of them.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <vector>

// The bare parse that the reading benchmarks are compared with.
void qjsonDocumentMessen(benchmark::State& state, const QByteArray& bytes);

// Runs all benchmarks (honouring --benchmark_* flags; repetitions interleaved at random unless
// --benchmark_enable_random_interleaving says otherwise) and returns, by name, the median real
// time per iteration in nanoseconds over the repetitions.
std::map<std::string, double> benchmarksAusfuehren(int argc, char** argv);

// Prints "<titel>: <a> ns / <b> ns = <ratio> (Ziel: höchstens <ziel>)" and returns whether the goal holds;
// `einheit` names what the figures count when they are not nanoseconds. The ratio is that of the
// two medians: the repetitions ran interleaved at random, so a load that comes and goes over the
// run touches both alike.
bool verhaeltnisAusgeben(const std::map<std::string, double>& zeiten, const std::string& zaehler,
                         const std::string& nenner, double ziel, const std::string& titel,
                         const std::string& einheit = "ns");

// Costs against the size of the office: the benchmarks `<stamm>_<menge>` for each of `mengen`
// (ascending). `jeZehnfach` prints the ratio of each size to the one before, per tenfold, and
// holds each to `ziel`; otherwise the ratio of the largest to the smallest is held to `ziel`.
// Returns whether every goal holds. Ratios are of the medians, as in verhaeltnisAusgeben.
bool wachstumAusgeben(const std::map<std::string, double>& zeiten, const std::string& stamm,
                      const std::vector<int>& mengen, double ziel, bool jeZehnfach, const std::string& titel);

// As verhaeltnisAusgeben over measurements taken in pairs (`zaehler[i]` beside `nenner[i]`): the
// medians of both, and the median of the pairs' ratios as the ratio.
bool paareAusgeben(const std::vector<double>& zaehler, const std::vector<double>& nenner, double ziel,
                   const std::string& titel, const std::string& einheit = "ns");
