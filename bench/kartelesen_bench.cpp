// The whole read the start-up makes of the largest card (QM4KK, newest
// level, holding the program's defaults): identification, status poll,
// scale constants, magnet release, parameter information, every group of
// each controlled axis, profile directory and the final axis select, against the
// emulator paced at 9600 and 19200 baud. The program's defaults control
// axis 0 alone, so only it is read; the read of both axes (a synchronism
// controller type on the card) is the largest the start-up makes. Each
// run prints the read's transfers once: bytes, round trips and pauses by
// command (VEXO_BENCH_LOG=file also writes that run's byte log).
//
// The link is half duplex and every byte waits for its answer, so no read
// can be shorter than its bytes both ways at 10 bits each (8N1) and the
// pauses the read prescribes (0.5 s each, found in the log as the line's
// long silences): "bound_s" is that time. "own_s" is what the read takes
// beyond it, the program's own time per read, the figure to drive down;
// "pc_s" is the part of it the PC took to answer the card (the rest is
// the emulated card's lateness beyond its wire time). "cpu_us_per_trip"
// is the program's processor time per round trip, "emu_cpu_us_per_trip"
// the emulator's, and "link_us_per_trip" what a round trip of the bare
// serial layer costs the thread on the same machine, measured after each
// read (its floor: one sleep for each answer); "sleeps_per_trip" how often
// the read's thread slept.
#include "bench/Benchkarte.h"
#include "bench/Boden.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "platform/Zeit.h"
#include "shell/Kartenlink.h"
#include "shell/Vexo.h"
#include "tests/support/Datenordner.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/UiHarness.h"

#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <cstdlib>
#include <fstream>

namespace
{

constexpr double PAUSE = 0.5; // each prescribed pause of the read

// One start-up read, the card identified and read at baud in the transfer
// mode modus; its wall time, the thread's processor time and its sleeps.
double lesen(EmulatorPort &link, long baud, double &cpu, long &schlaefe, int modus = 0)
{
    uitest::ResetUi();
    START_AUSGANGSLAGE(link, 1.0);
    Datenordner daten;
    daten.schreiben("1201\n1\n1\n");
    if (VEXO_INIT(0) != 0)
        return -1;
    baudrate = static_cast<int>(baud);
    uebertragungsModus = modus;
    link.emu.clearLog();
    const double start = Timer(), cpu0 = THREAD_CPU();
    const long schlaefe0 = THREAD_SLEEPS();
    const int r = ACHSREGLER_LESEN(1);
    const double dauer = Timer() - start;
    uebertragungsModus = 0;
    cpu = THREAD_CPU() - cpu0;
    schlaefe = THREAD_SLEEPS() - schlaefe0;
    return r == 0 && onlineFlag[0] == '1' ? dauer : -1;
}

// reglertyp: the controller type both axes hold (group A's first value);
// a synchronism type makes both axes controlled, so both are read.
void messen(benchmark::State &state, long baud, const char *reglertyp = nullptr)
{
    // The set is written at the program's start-up rate; the card then
    // answers at the rate measured, which the read finds.
    EmulatorPort link(BENCHKARTE("QM4KK", 9600));
    uitest::ResetUi();
    if (VORGABEN_AUF_KARTE(link) != 0) {
        state.SkipWithError("the card could not be given its parameter set");
        return;
    }
    if (reglertyp)
        for (int achse : {0, 1})
            link.emu.setValue(emu::Emulator::WIRED, achse, PARA_GRP_A_TO_PC, 0x20, reglertyp);
    link.emu.setCardBaud(baud);
    // The first read of the run also pays the process's first windows and
    // fonts: it is not measured.
    double c0 = 0;
    long s0 = 0;
    if (lesen(link, baud, c0, s0) < 0) {
        state.SkipWithError("the start-up read failed");
        return;
    }
    // The floor after each read, at the rate the read found: what a wake-up
    // costs changes with the machine's load.
    double basis = 0;
    int proben = 0;
    const auto boden = [&] {
        const double b = LINK_JE_RUNDREISE(link);
        OPEN_COM(0);
        basis += b;
        ++proben;
        return b > 0;
    };
    if (!boden()) {
        state.SkipWithError("the bare link did not answer");
        return;
    }
    double wand = 0, grenze = 0, bytes = 0, reisen = 0, pausen = 0, pc = 0, cpu = 0, emuCpu = 0, schlaefe = 0;
    for (auto _ : state) {
        double c = 0;
        long s = 0;
        const double emu0 = link.emu.workerCpu();
        const double t = lesen(link, baud, c, s);
        if (t < 0) {
            state.SkipWithError("the start-up read failed");
            break;
        }
        Delay(0.05); // the last answer is logged
        cpu += c;
        schlaefe += double(s);
        emuCpu += link.emu.workerCpu() - emu0;
        const std::vector<emu::LogEntry> log = link.emu.log();
        const Leitung p = LEITUNG(log);
        if (const char *datei = std::getenv("VEXO_BENCH_LOG"); datei && reisen == 0) {
            std::ofstream aus(datei);
            for (const emu::LogEntry &e : log)
                aus << emu::logLine(e) << '\n';
        }
        if (reisen == 0)
            fmt::print(stderr, "start-up read at {} baud, by transfer:\n{}", baud,
                       ABSCHNITT_TABELLE(ABSCHNITTE(log)));
        const double b = p.bytes;
        wand += t;
        bytes += b;
        reisen += p.rundreisen;
        pausen += p.pausen;
        pc += p.pcZeit - p.pausen * PAUSE;
        grenze += DRAHTZEIT(b, baud) + p.pausen * PAUSE;
        state.SetIterationTime(t);
        if (!boden()) {
            state.SkipWithError("the bare link did not answer");
            break;
        }
    }
    using C = benchmark::Counter;
    state.counters["wall_s"] = C(wand, C::kAvgIterations);
    state.counters["bound_s"] = C(grenze, C::kAvgIterations);
    state.counters["own_s"] = C(wand - grenze, C::kAvgIterations);
    state.counters["pc_s"] = C(pc, C::kAvgIterations);
    state.counters["own_percent"] = grenze > 0 ? 100.0 * (wand - grenze) / grenze : 0;
    state.counters["bytes"] = C(bytes, C::kAvgIterations);
    state.counters["round_trips"] = C(reisen, C::kAvgIterations);
    state.counters["pauses"] = C(pausen, C::kAvgIterations);
    state.counters["cpu_us_per_trip"] = reisen > 0 ? 1e6 * cpu / reisen : 0;
    state.counters["emu_cpu_us_per_trip"] = reisen > 0 ? 1e6 * emuCpu / reisen : 0;
    state.counters["link_us_per_trip"] = 1e6 * basis / proben;
    state.counters["sleeps_per_trip"] = reisen > 0 ? schlaefe / reisen : 0;
}

// The start-up read in a transfer mode, each read with its own progress
// window, against the floor of its own bytes: the same bytes replayed on
// the same card by a client that does nothing else (bench/Boden.h), each
// prescribed pause (0.5 s after each read, the last one after the line's
// last byte) exactly. "ratio_floor" is the wall time over the replay's,
// "ratio_bound" over the bytes' wire time and the pauses (a silence
// counted as one).
void modusMessen(benchmark::State &state, long baud, int modus)
{
    EmulatorPort link(BENCHKARTE("QM4KK", 9600));
    uitest::ResetUi();
    if (VORGABEN_AUF_KARTE(link) != 0) {
        state.SkipWithError("the card could not be given its parameter set");
        return;
    }
    link.emu.setCardBaud(baud);
    double c = 0;
    long s = 0;
    if (lesen(link, baud, c, s, modus) < 0) { // the process's first windows and fonts
        state.SkipWithError("the start-up read failed");
        return;
    }
    double wand = 0, boden = 0, grenze = 0, reisen = 0;
    for (auto _ : state) {
        const double t = lesen(link, baud, c, s, modus);
        if (t < 0) {
            state.SkipWithError("the start-up read failed");
            break;
        }
        Delay(0.05); // the last answer is logged
        const std::vector<emu::LogEntry> log = link.emu.log();
        const Leitung l = LEITUNG(log);
        OPEN_COM(0);
        const std::vector<Transfer> b = TRANSFERS(NACHSPIELEN(link, log, baud, PAUSE));
        const std::vector<Transfer> p = TRANSFERS(log);
        if (b.size() != p.size() || b.empty()) {
            state.SkipWithError("the card answered the replay otherwise");
            break;
        }
        if (reisen == 0)
            fmt::print(stderr, "start-up read in mode {} at {} baud, each transfer beside its replay:\n{}",
                       modus, baud, BODEN_TABELLE(p, b));
        wand += t;
        // The last read's pause follows the line's last byte.
        boden += SPANNE(b, 0) + PAUSE;
        grenze += DRAHTZEIT(l.bytes, baud) + (l.pausen + 1) * PAUSE;
        reisen += l.rundreisen;
        state.SetIterationTime(t);
    }
    using C = benchmark::Counter;
    state.counters["wall_s"] = C(wand, C::kAvgIterations);
    state.counters["floor_s"] = C(boden, C::kAvgIterations);
    state.counters["bound_s"] = C(grenze, C::kAvgIterations);
    state.counters["ratio_floor"] = boden > 0 ? wand / boden : 0;
    state.counters["ratio_bound"] = grenze > 0 ? wand / grenze : 0;
    state.counters["round_trips"] = C(reisen, C::kAvgIterations);
}

void BM_StartUpRead9600(benchmark::State &state)
{
    messen(state, 9600);
}
void BM_StartUpRead19200(benchmark::State &state)
{
    messen(state, 19200);
}

void BM_StartUpReadBothAxes9600(benchmark::State &state)
{
    messen(state, 9600, "2");
}
void BM_StartUpReadBothAxes19200(benchmark::State &state)
{
    messen(state, 19200, "2");
}

void BM_StartUpReadMode(benchmark::State &state)
{
    modusMessen(state, 19200, static_cast<int>(state.range(0)));
}

} // namespace

BENCHMARK(BM_StartUpReadMode)->DenseRange(1, 4)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StartUpRead9600)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StartUpRead19200)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StartUpReadBothAxes9600)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StartUpReadBothAxes19200)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

// The read shows its progress pop-up.
int main(int argc, char **argv)
{
    return BENCH_MAIN(argc, argv);
}
