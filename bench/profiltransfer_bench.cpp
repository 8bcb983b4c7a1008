// The profile transfer of the largest card (QM4KK, newest level) with its
// pop-up: a store of 16 profiles of 6 sequences each (96 of the 100 the
// store holds) sent into the card, with the card's store to EEPROM, and
// read back, against the emulator paced at 9600 and 19200 baud.
//
// The link is half duplex and every byte waits for its answer, so no
// transfer is shorter than its bytes both ways at 10 bits each (8N1) and
// the pauses it prescribes: 0.5 s after each transfer that succeeded
// (nothing follows it on the line, so it is counted once per transfer),
// and any silence of the line of 0.4 s or more found in the byte log
// (there should be none). "bound_s" is that time, "ratio" the wall time
// over it; "pc_s" the time the PC took from the card's answers to its
// next bytes beyond those pauses.
#include "bench/Benchkarte.h"
#include "communication/Linkglobals.h"
#include "communication/Profiluebertragung.h"
#include "communication/Serhand.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "platform/Zeit.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/UiHarness.h"

#include <benchmark/benchmark.h>

#include <fmt/core.h>

namespace
{

constexpr double PAUSE = 0.5; // after a transfer that succeeded
constexpr int PROFILE = 16, SEQUENZEN = 6;

// Sequences the drive limits allow, each profile its own.
void speicherFuellen()
{
    INIT_PROFILE();
    for (int a = 0; a < 2; ++a) {
        istAufl[a] = 0.001;
        agesch[a] = 1000.0;
        abesch[a] = 5000.0;
        cbegr[a] = 0;
    }
    for (int p = 0; p < PROFILE; ++p) {
        std::vector<Sequenz> saetze;
        for (int s = 0; s < SEQUENZEN; ++s)
            saetze.push_back(SATZ(10.0 * p + s + 0.25, 100 + s, 200, 300, 0.5, s % 2));
        PROFIL_ANHAENGEN(p, saetze);
    }
}

struct Teil {
    double wand = 0, grenze = 0, bytes = 0, reisen = 0, pausen = 0, pc = 0;
};

// One transfer; false when it failed.
bool uebertragen(EmulatorPort &link, int senden, long baud, Teil &t, bool tabelle)
{
    link.emu.clearLog();
    const double start = Timer();
    const int r = UEBERTRAGUNG_PROFILE(senden);
    const double wand = Timer() - start;
    if (r != 0)
        return false;
    Delay(0.05); // the last answer is logged
    const std::vector<emu::LogEntry> log = link.emu.log();
    const Leitung l = LEITUNG(log);
    if (tabelle)
        fmt::print(stderr, "profile {} at {} baud, by transfer:\n{}", senden ? "send" : "read back", baud,
                   ABSCHNITT_TABELLE(ABSCHNITTE(log)));
    const int pausen = l.pausen + 1;
    t.wand += wand;
    t.grenze += DRAHTZEIT(l.bytes, baud) + pausen * PAUSE;
    t.bytes += l.bytes;
    t.reisen += l.rundreisen;
    t.pausen += pausen;
    t.pc += l.pcZeit - l.pausen * PAUSE;
    return true;
}

void zaehler(benchmark::State &state, const char *name, const Teil &t)
{
    using C = benchmark::Counter;
    const std::string n(name);
    state.counters[n + "_wall_s"] = C(t.wand, C::kAvgIterations);
    state.counters[n + "_bound_s"] = C(t.grenze, C::kAvgIterations);
    state.counters[n + "_ratio"] = t.grenze > 0 ? t.wand / t.grenze : 0;
}

void messen(benchmark::State &state, long baud)
{
    EmulatorPort link(BENCHKARTE("QM4KK", baud));
    uitest::ResetUi();
    BENCH_VERBINDEN(link, emu::cardSpec("QM4KK", ';'), baud);
    OPEN_COM(1);
    Teil senden, lesen;
    bool erste = true;
    for (auto _ : state) {
        speicherFuellen();
        onlineFlag[0] = '1';
        if (!uebertragen(link, 1, baud, senden, erste) || !uebertragen(link, 0, baud, lesen, erste)) {
            state.SkipWithError("the profile transfer failed");
            break;
        }
        erste = false;
        state.SetIterationTime(senden.wand + lesen.wand);
    }
    OPEN_COM(0);
    using C = benchmark::Counter;
    const double wand = senden.wand + lesen.wand, grenze = senden.grenze + lesen.grenze;
    state.counters["wall_s"] = C(wand, C::kAvgIterations);
    state.counters["bound_s"] = C(grenze, C::kAvgIterations);
    state.counters["ratio"] = grenze > 0 ? wand / grenze : 0;
    state.counters["pc_s"] = C(senden.pc + lesen.pc, C::kAvgIterations);
    state.counters["bytes"] = C(senden.bytes + lesen.bytes, C::kAvgIterations);
    state.counters["round_trips"] = C(senden.reisen + lesen.reisen, C::kAvgIterations);
    state.counters["pauses"] = C(senden.pausen + lesen.pausen, C::kAvgIterations);
    zaehler(state, "send", senden);
    zaehler(state, "read", lesen);
}

void BM_ProfileTransfer9600(benchmark::State &state)
{
    messen(state, 9600);
}
void BM_ProfileTransfer19200(benchmark::State &state)
{
    messen(state, 19200);
}

} // namespace

BENCHMARK(BM_ProfileTransfer9600)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ProfileTransfer19200)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

// The transfer shows its progress pop-up.
int main(int argc, char **argv)
{
    return BENCH_MAIN(argc, argv);
}
