// The pointer cache asks the dictionary for every index and network axis
// (139 x 32 look-ups) after each rebuild of the network axes.
#include "bench/Benchlauf.h"
#include "parameter/Parinfo.h"

#include <benchmark/benchmark.h>

static void BM_SelectParInfoAllIndexesAllAxes(benchmark::State &state)
{
    INIT_PAR_INDEX();
    for (auto _ : state) {
        for (nrAktA = 0; nrAktA < ANZ_NETZACHSEN; ++nrAktA) {
            for (int i = 0; i < ANZ_PARAMETER; ++i) {
                int typ = 0, laenge = 0;
                double skal = 0;
                benchmark::DoNotOptimize(SELECT_PAR_INFO(&typ, &laenge, &skal, parNummern[i], 0));
            }
        }
    }
    nrAktA = 0;
}
BENCHMARK(BM_SelectParInfoAllIndexesAllAxes);

int main(int argc, char **argv)
{
    return BENCH_LAUF(argc, argv);
}
