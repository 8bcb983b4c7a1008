// One group read and one group write of 19 values (group D) against the
// card emulator paced at 9600 baud, framed by MC_ON and MC_OFF. The link
// can be no faster than its bytes on the wire (10 bits each, both
// directions, since every byte waits for its echo); a fault-free transfer
// has no prescribed pauses. The counter "ratio" is wall time over that bound.
#include "bench/Benchlauf.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "emulator/Emulator.h"
#include "parameter/Parinfo.h"
#include "platform/Zeit.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <fmt/core.h>

namespace
{

constexpr int WERTE = 19;
constexpr long BAUD = 9600;

struct Strecke {
    emu::Emulator karte{[] {
        emu::EmulatorSettings s;
        s.cardBaud = BAUD;
        s.pace = true;
        return s;
    }()};

    Strecke()
    {
        karte.start();
        ::setenv("VEXO_COM1", karte.devicePath().c_str(), 1);
        comPort = 1;
        baudrate = BAUD;
        kommTimeout = 1.0;
        QM4_nummer = 0;
        onlineFlag[0] = '1';
        OPEN_COM(1);
        for (int i = 0; i < WERTE; ++i)
            karte.setValue(0, 0, PARA_GRP_D_TO_PC, 0x20 + i, fmt::format("{}.{:03}", 100 + i, 7 * i));
    }
    ~Strecke() { OPEN_COM(0); }
};

void messen(benchmark::State &state, int (*uebertragung)())
{
    Strecke s;
    double wand = 0, draht = 0;
    for (auto _ : state) {
        s.karte.clearLog();
        double start = Timer();
        if (int r = uebertragung(); r != 0) {
            state.SkipWithError(fmt::format("transfer failed: {}", r).c_str());
            return;
        }
        wand += Timer() - start;
        Delay(0.02); // the last echo is logged
        draht += double(s.karte.fromPc().size() + s.karte.toPc().size()) * 10.0 / BAUD;
    }
    state.counters["wire_s"] = benchmark::Counter(draht, benchmark::Counter::kAvgIterations);
    state.counters["wall_s"] = benchmark::Counter(wand, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = wand / draht;
}

int gruppeLesen()
{
    std::array<signed char, ANZ_WERTE> sel{};
    WERT_LOESCHEN(1);
    int r = STEUER_BEFEHLE(MC_ON, 0);
    if (r == 0)
        r = GRUPPE_TO_PC(PARA_GRP_D_TO_PC, sel, WERTE);
    return r != 0 ? r : STEUER_BEFEHLE(MC_OFF, 0);
}

int gruppeSchreiben()
{
    std::array<int, ANZ_WERTE> sel{};
    sel.fill(1);
    for (int i = 1; i <= WERTE; ++i)
        wert.setzen(i, fmt::format("{}.{:03}", 200 + i, 3 * i));
    int r = STEUER_BEFEHLE(MC_ON, 0);
    if (r == 0)
        r = GRUPPE_TO_MC(PARA_GRP_D_TO_MC, sel, WERTE);
    return r != 0 ? r : STEUER_BEFEHLE(MC_OFF, 0);
}

void BM_GroupRead9600(benchmark::State &state)
{
    messen(state, gruppeLesen);
}
void BM_GroupWrite9600(benchmark::State &state)
{
    messen(state, gruppeSchreiben);
}

} // namespace

BENCHMARK(BM_GroupRead9600)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupWrite9600)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BENCH_LAUF(argc, argv);
}
