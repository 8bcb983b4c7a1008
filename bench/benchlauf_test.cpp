// The exit status of a benchmark program: a benchmark that cannot measure
// what it measures fails the run, and so does a run that matched none.
#include "bench/Benchlauf.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace benchlauf_test
{

void BM_Misst(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}

// As a card benchmark does when its card did not answer.
void BM_FindetNichts(benchmark::State &state)
{
    for (auto _ : state)
        state.SkipWithError("the bare link did not answer");
}

BENCHMARK(BM_Misst)->Iterations(1);
BENCHMARK(BM_FindetNichts)->Iterations(1);

// BENCH_LAUF with a filter: its status and what it wrote to standard error.
std::pair<int, std::string> laufen(const std::string &filter)
{
    std::string name = "bench", flag = "--benchmark_filter=" + filter;
    std::array<char *, 3> argv = {name.data(), flag.data(), nullptr};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = BENCH_LAUF(2, argv.data());
    std::string fehler = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    return {status, fehler};
}

TEST(Benchlauf, ARunEndsWithFailureWhenAFigureCannotBeMeasured)
{
    struct Fall {
        const char *filter;
        int status;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"BM_Misst", 0, ""},
        {"BM_FindetNichts", 1,
         "1 of 1 benchmarks could not be measured:\n  BM_FindetNichts/iterations:1: the bare link did not "
         "answer\n"},
        {"BM_", 1,
         "1 of 2 benchmarks could not be measured:\n  BM_FindetNichts/iterations:1: the bare link did not "
         "answer\n"},
        {"BM_Gibtsnicht", 1, "no benchmark matches: nothing was measured\n"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.filter);
        const auto [status, fehler] = laufen(f.filter);
        EXPECT_EQ(status, f.status);
        // The library's context comes first on standard error; the verdict ends it.
        const std::string meldung = f.meldung;
        EXPECT_EQ(fehler.substr(fehler.size() - std::min(fehler.size(), meldung.size())), meldung) << fehler;
        if (f.status == 0) {
            EXPECT_EQ(fehler.find("measured"), std::string::npos) << fehler;
        }
    }
}

} // namespace benchlauf_test
