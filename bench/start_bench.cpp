// The program's start, from the call of the start-up to the card on line
// (or off line after the question when no card answers), against the
// emulator paced at 9600 baud with a 1 ms turnaround of the card.
//
// "with card": a card holding a valid parameter set is identified, its
// scale constants and every group of its controlled axis are read and
// checked; the read's own pauses (0.5 s after the constants and after the
// all-groups read) are part of it. "no card": the card hears nothing at
// any rate; the baud scan tries all three rates, and the question that
// follows is answered No at once.
#include "bench/Benchlauf.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "parameter/Kartendaten.h"
#include "platform/Zeit.h"
#include "shell/Vexo.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/UiHarness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <fmt/core.h>

namespace
{

constexpr double TURNAROUND = 0.001;
constexpr double START_TIMEOUT = 20.0; // the link time-out at program start

emu::EmulatorSettings einstellungen()
{
    emu::EmulatorSettings s = MODELLKARTE(emu::cardSpec("QM4KG", ';'), true);
    s.cardBaud = 9600;
    s.latency = TURNAROUND;
    return s;
}

// One start: settings file for COM 1 at 9600 baud, English, two axes.
double starten(EmulatorPort &link, bool mitKarte)
{
    uitest::ResetUi();
    START_AUSGANGSLAGE(link, START_TIMEOUT);
    Datenordner daten;
    daten.schreiben("1201\n1\n1\n");
    if (!mitKarte)
        uitest::ScriptAnswers({"TASTE_NEIN"});
    link.emu.clearLog();
    const double start = Timer();
    VEXO_HOCHFAHREN();
    const double dauer = Timer() - start;
    OPEN_COM(0);
    return dauer;
}

void messen(benchmark::State &state, bool mitKarte)
{
    EmulatorPort link(einstellungen());
    uitest::ResetUi();
    if (mitKarte && VORGABEN_AUF_KARTE(link) != 0) {
        state.SkipWithError("the card could not be given its parameter set");
        return;
    }
    if (!mitKarte)
        link.emu.setCardBaud(38400);
    double summe = 0, bytes = 0;
    for (auto _ : state) {
        const double t = starten(link, mitKarte);
        const bool online = onlineFlag[0] == '1';
        if (online != mitKarte) {
            state.SkipWithError(fmt::format("ended {}", online ? "on line" : "off line").c_str());
            break;
        }
        summe += t;
        Delay(0.05); // the last answer is logged
        bytes += static_cast<double>(link.emu.fromPc().size() + link.emu.toPc().size());
        state.SetIterationTime(t);
    }
    using C = benchmark::Counter;
    state.counters["start_s"] = C(summe, C::kAvgIterations);
    state.counters["wire_bytes"] = C(bytes, C::kAvgIterations);
    // The bytes' own time on the wire, 10 bits each.
    state.counters["wire_s"] = C(bytes * 10.0 / 9600.0, C::kAvgIterations);
}

void BM_StartWithCard9600(benchmark::State &state)
{
    messen(state, true);
}
void BM_StartNoCard9600(benchmark::State &state)
{
    messen(state, false);
}

} // namespace

BENCHMARK(BM_StartWithCard9600)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StartNoCard9600)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

// The start-up shows its windows: a display-less platform.
int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return BENCH_LAUF(argc, argv);
}
