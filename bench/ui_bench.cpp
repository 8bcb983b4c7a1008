// Window layer figures: loading and showing a message-window panel, the
// processor time a modal loop uses while it polls for 5 s with nothing to
// do, and the cost of a poll after a progress update.
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/meldung.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

static void BM_LoadAndShowMessagePanel(benchmark::State &state)
{
    InitUserInterface(0, nullptr);
    for (auto _ : state) {
        int panel = LoadPanel(0, "meldung.uir", P_FRAGE);
        SetCtrlVal(panel, P_FRAGE_TEXTMSG, "Sollen die Daten gespeichert werden?");
        InstallPopup(panel);
        RemovePopup(panel);
        DiscardPanel(panel);
        benchmark::DoNotOptimize(panel);
    }
}
BENCHMARK(BM_LoadAndShowMessagePanel)->Unit(benchmark::kMicrosecond);

// A dialog's polling loop (GetUserEvent without waiting) over an open popup.
static void BM_IdlePollingLoopCpu(benchmark::State &state)
{
    InitUserInterface(0, nullptr);
    int panel = LoadPanel(0, "meldung.uir", P_NEUTRAL);
    InstallPopup(panel);
    for (auto _ : state) {
        std::clock_t cpu0 = std::clock();
        double t0 = Timer();
        long polls = 0;
        int p, c;
        while (Timer() - t0 < 5.0) {
            GetUserEvent(0, &p, &c);
            ++polls;
        }
        double wall = Timer() - t0;
        double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["polls_per_s"] = double(polls) / wall;
        std::printf("idle polling loop: %.1f s wall, %.3f s processor (%.2f %% of one core), %ld polls\n",
                    wall, cpu, 100.0 * cpu / wall, polls);
    }
    DiscardPanel(panel);
}
BENCHMARK(BM_IdlePollingLoopCpu)->Iterations(1)->Unit(benchmark::kSecond);

// A loop that works between its polls (a transfer's progress update per
// turn): the poll must not pace it.
static void BM_PollAfterProgressUpdate(benchmark::State &state)
{
    InitUserInterface(0, nullptr);
    int panel = LoadPanel(0, "meldung.uir", P_NEUTRAL);
    InstallPopup(panel);
    int n = 0;
    for (auto _ : state) {
        SetCtrlVal(panel, P_NEUTRAL_TEXTMSG, (n++ % 2) ? "1" : "2");
        int p, c;
        GetUserEvent(0, &p, &c);
    }
    DiscardPanel(panel);
}
BENCHMARK(BM_PollAfterProgressUpdate)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
