// Window layer figures: loading and showing a message-window panel, the
// processor time a modal loop uses while it polls for 5 s with nothing to
// do (waiting for the user alone, and on the clock too), and the cost of a
// poll after a progress update; beside them what a bare wake-up of a thread
// costs on the machine.
#include "bench/Benchlauf.h"
#include "communication/Fortschritt.h"
#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "resources/meldung.h"

#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include <sys/resource.h>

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

// The transfer-progress window opened and closed, as a read under a
// transfer mode does for each read, beside one paint of it alone.
static void BM_ProgressWindowOpenAndClose(benchmark::State &state)
{
    InitUserInterface(0, nullptr);
    STATUS_UEBERTRAGUNG_ANZEIGEN("Laden Parameterwerte Achse 1", 0, 0, FORTSCHRITT_OEFFNEN);
    QWidget *fenster = PanelWidget(panel_P_STATUS)->window();
    double malen = 0;
    int malungen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double t0 = Timer();
        fenster->repaint();
        malen += Timer() - t0;
        ++malungen;
        STATUS_UEBERTRAGUNG_ANZEIGEN("", 0, 0, FORTSCHRITT_SCHLIESSEN);
        state.ResumeTiming();
        STATUS_UEBERTRAGUNG_ANZEIGEN("Laden Parameterwerte Achse 1", 0, 0, FORTSCHRITT_OEFFNEN);
        STATUS_UEBERTRAGUNG_ANZEIGEN("", 0, 0, FORTSCHRITT_SCHLIESSEN);
        state.PauseTiming();
        STATUS_UEBERTRAGUNG_ANZEIGEN("Laden Parameterwerte Achse 1", 0, 0, FORTSCHRITT_OEFFNEN);
        state.ResumeTiming();
    }
    STATUS_UEBERTRAGUNG_ANZEIGEN("", 0, 0, FORTSCHRITT_SCHLIESSEN);
    state.counters["paint_us"] = malungen > 0 ? 1e6 * malen / malungen : 0;
}
BENCHMARK(BM_ProgressWindowOpenAndClose)->Unit(benchmark::kMicrosecond);

// How often the calling thread went to sleep so far.
static long threadSleeps()
{
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_nvcsw;
}

// A dialog's polling loop (GetUserEvent without waiting) over an open
// popup, measured for 5 s after its first half second (the popup shown),
// and ended by an event as a dialog is by the user's press. A dialog that
// waits for the user alone reads no clock between its polls; one that
// also waits on time reads it every turn (onClock).
static void idlePollingLoop(benchmark::State &state, bool onClock)
{
    InitUserInterface(0, nullptr);
    int panel = LoadPanel(0, "meldung.uir", P_NEUTRAL);
    InstallPopup(panel);
    for (auto _ : state) {
        bool done = false;
        std::clock_t cpu0 = 0, cpu1 = 0;
        double t0 = 0, t1 = 0;
        long polls = 0, polls0 = 0, polls1 = 0, sleeps0 = 0, sleeps1 = 0;
        QTimer::singleShot(500, Qt::PreciseTimer, [&] {
            cpu0 = std::clock();
            sleeps0 = threadSleeps();
            t0 = Timer();
            polls0 = polls;
        });
        QTimer::singleShot(5500, Qt::PreciseTimer, [&] {
            cpu1 = std::clock();
            sleeps1 = threadSleeps();
            t1 = Timer();
            polls1 = polls;
            done = true;
        });
        int p, c;
        while (!done) {
            if (onClock)
                Timer();
            GetUserEvent(0, &p, &c);
            ++polls;
        }
        const double wall = t1 - t0;
        const double cpu = double(cpu1 - cpu0) / CLOCKS_PER_SEC;
        if (t0 <= 0 || wall < 4.9) {
            state.SkipWithError("the loop did not poll from its start to its end event");
            break;
        }
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["polls_per_s"] = double(polls1 - polls0) / wall;
        state.counters["sleeps_per_s"] = double(sleeps1 - sleeps0) / wall;
        std::printf("idle polling loop%s: %.1f s wall, %.4f s processor (%.3f %% of one core), %ld polls\n",
                    onClock ? " on the clock" : "", wall, cpu, 100.0 * cpu / wall, polls1 - polls0);
    }
    DiscardPanel(panel);
}
BENCHMARK_CAPTURE(idlePollingLoop, IdlePollingLoopCpu, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(idlePollingLoop, PollingLoopOnTheClockCpu, true)->Iterations(1)->Unit(benchmark::kSecond);

// The floor of every wake-up on this machine: a thread that only sleeps,
// ten times 0.5 s; its processor time per wake-up.
static void BM_BareWakeUpCpu(benchmark::State &state)
{
    for (auto _ : state) {
        const std::clock_t cpu0 = std::clock();
        for (int i = 0; i < 10; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        state.counters["cpu_us_per_wake"] = 1e6 * double(std::clock() - cpu0) / CLOCKS_PER_SEC / 10;
    }
}
BENCHMARK(BM_BareWakeUpCpu)->Iterations(1)->Unit(benchmark::kSecond);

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
    return BENCH_LAUF(argc, argv);
}
