// How a benchmark program ends: a figure that could not be measured (the
// benchmark said why with SkipWithError) or no benchmark to run fails the
// program, so a run that measured nothing is never taken for a result.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Google Benchmark's run with the program's arguments: 0 when every
// benchmark that ran gave its figure; otherwise 1, and standard error says
// which could not be measured and why, or that none matched.
int BENCH_LAUF(int argc, char **argv);

// The exit status of a run of `passend` matching benchmarks whose failures
// ("name: why") are `fehler`; the message goes to standard error.
int BENCH_ENDE(std::size_t passend, const std::vector<std::string> &fehler);
