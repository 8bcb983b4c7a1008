// The transfer of a full recording (1000 rows of 6 channels) from the
// emulated card paced at 9600 and 19200 baud, one row per request. The
// counter "ratio" is wall time over the time its bytes need on the wire
// (10 bits each, both directions).
#include "bench/Benchlauf.h"
#include "communication/Aufztransfer.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Serhand.h"
#include "emulator/Emulator.h"
#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "platform/Zeit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

// Starts a paced emulated card, points the link globals at it and reads a prepared recording
// through AUFZ_LESEN, whose modus steps from preparing to reading to rest. The device path and the
// globals are set before OPEN_COM. Only the reading loop is timed, and its wall time is set
// against the wire time of the logged bytes.
void uebertragen(benchmark::State &state, long baud)
{
    emu::EmulatorSettings s;
    s.cardBaud = baud;
    s.pace = true;
    emu::Emulator karte{s};
    karte.start();
    ::setenv("VEXO_COM1", karte.devicePath().c_str(), 1);
    comPort = 1;
    baudrate = baud;
    kommTimeout = 1.0;
    QM4_nummer = 0;
    onlineFlag[0] = '1';
    versionNr[0] = ';';
    OPEN_COM(1);
    double wand = 0, draht = 0;
    for (auto _ : state) {
        emu::Recording r;
        // The channels run differently, so that rows differ: row 3 is 3, 6, -3, 5003, 11997, 3.
        for (int i = 0; i < AUFZ_ZEILEN; ++i)
            r.rows.push_back({i, 2 * i, -i, 5000 + i, 12000 - i, i % 7});
        r.memoryFull = true;
        r.withCardStatus = true;
        karte.setRecording(emu::Emulator::WIRED, std::move(r));
        karte.clearLog();
        aufzKanalAktiv.fill(1);
        aufzStatus = 1;
        // Back to 0 for each iteration: the check after the reading compares aufzLeseIndex with
        // the full row count.
        aufzLeseIndex = aufzGraphIndex = 0;
        AufzTransfer t;
        t.modus = AUFZ_VORBEREITEN;
        AUFZ_LESEN(t);
        t.modus = AUFZ_LESEN_LAEUFT;
        const double start = Timer();
        int e = AUFZ_NICHTS;
        // A missing answer is tried again, and the time it took stays in the wall time.
        while (e == AUFZ_NICHTS || e == AUFZ_KEINE_ANTWORT)
            e = AUFZ_LESEN(t);
        wand += Timer() - start;
        t.modus = AUFZ_RUHE;
        AUFZ_LESEN(t);
        if (aufzLeseIndex != AUFZ_ZEILEN) {
            state.SkipWithError("the recording did not arrive whole");
            break;
        }
        Delay(0.05);
        // At 10 bits a byte, 960 bytes take 1 s at 9600 baud and 0.5 s at 19200.
        draht += double(karte.fromPc().size() + karte.toPc().size()) * 10.0 / baud;
    }
    OPEN_COM(0);
    state.counters["wire_s"] = benchmark::Counter(draht, benchmark::Counter::kAvgIterations);
    state.counters["wall_s"] = benchmark::Counter(wand, benchmark::Counter::kAvgIterations);
    // Uses the totals, not the averages; it is 0 when the run was skipped before any wire time was
    // added.
    state.counters["ratio"] = draht > 0 ? wand / draht : 0;
}

void BM_FullRecording9600(benchmark::State &state)
{
    uebertragen(state, 9600);
}
void BM_FullRecording19200(benchmark::State &state)
{
    uebertragen(state, 19200);
}

} // namespace

BENCHMARK(BM_FullRecording9600)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecording19200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BENCH_LAUF(argc, argv);
}
