#pragma once

// Shared by the benchmarks: runs the registered benchmarks and prints the ratio of two of them.

#include <benchmark/benchmark.h>

#include <QString>

#include <map>
#include <string>

// Runs all benchmarks (honouring --benchmark_* flags) and returns their mean real time per
// iteration in nanoseconds, by name.
std::map<std::string, double> benchmarksAusfuehren(int argc, char** argv);

// Prints "<titel>: <a> ns / <b> ns = <ratio> (Ziel: höchstens <ziel>)" and returns whether the goal holds.
bool verhaeltnisAusgeben(const std::map<std::string, double>& zeiten, const std::string& zaehler, const std::string& nenner,
                         double ziel, const std::string& titel);
