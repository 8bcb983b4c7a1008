// Parameterising the largest card (QM4KK, newest level) with a whole set,
// against the emulator paced at 9600 and 19200 baud.
//
// The link is half duplex and every byte waits for its answer, so no
// transfer can be shorter than the bytes both ways at 10 bits each plus
// the pauses the transfer prescribes; "bound_s" is that time, "ratio" the
// wall time over it. "cpu_us_per_trip" is the program's processor time
// per round trip, "emu_cpu_us_per_trip" the emulator's: neither depends
// on the machine's load.
//
// The floor: the same bytes replayed on the same card by a client that
// does nothing else (bench/Boden.h), with the prescribed pauses exactly;
// "ratio_floor" is the wall time over it, "ratio_floor_after_groups" the
// same for what follows the first axis's write groups (the profiles, the
// second axis when both are controlled, the store to EEPROM). The first run
// prints each transfer beside its replay; VEXO_BENCH_LOG=file writes its
// byte log, VEXO_BENCH_FLOOR_LOG=file the replay's.
#include "bench/Benchkarte.h"
#include "bench/Boden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parinfo.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "profiles/Profilspeicher.h"
#include "shell/Globalpanels.h"
#include "shell/KartenlinkTexte.h"
#include "shell/Kartenprogramm.h"
#include "shell/Slotvorgaben.h"
#include "tests/support/EmulatorPort.h"

#include <QTimer>
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace
{

// Parameterising the card with its default set: the scale constants
// read, the forced card-status poll, every write group of both axes, the
// profiles and the store to EEPROM. Prescribed pauses: 0.5 s after the
// scale constants, 0.5 s before the poll closes its stream, 0.5 s after
// the write groups' progress reached 100 % (after each axis's).
constexpr double PAUSE_PARAMETRIEREN = 0.5;
constexpr double PAUSEN_PARAMETRIEREN = 3 * PAUSE_PARAMETRIEREN;

// The program's time and the floor's, in all and after the write groups.
struct Boden {
    double gesamt = 0, danach = 0, programmDanach = 0;
};

// The transfers that follow the one of the write groups.
std::size_t nachDenGruppen(const std::vector<Transfer> &t)
{
    auto it = std::find_if(t.begin(), t.end(), [](const Transfer &x) { return x.befehl == 0xC0; });
    return it == t.end() ? t.size() : std::size_t(it - t.begin()) + 1;
}

// The byte log into the file the variable names, when it is set.
void logSchreiben(const char *variable, const std::vector<emu::LogEntry> &log)
{
    const char *datei = std::getenv(variable);
    if (!datei)
        return;
    std::ofstream aus(datei);
    for (const emu::LogEntry &e : log)
        aus << emu::logLine(e) << '\n';
}

// The log replayed with the program's port closed; false when the card
// answered the replay otherwise.
bool bodenMessen(EmulatorPort &link, const std::vector<emu::LogEntry> &log, long baud, Boden &b, bool tabelle)
{
    OPEN_COM(0);
    const std::vector<emu::LogEntry> replay = NACHSPIELEN(link, log, baud, PAUSE_PARAMETRIEREN);
    if (tabelle)
        logSchreiben("VEXO_BENCH_FLOOR_LOG", replay);
    const std::vector<Transfer> boden = TRANSFERS(replay);
    OPEN_COM(1);
    const std::vector<Transfer> programm = TRANSFERS(log);
    if (boden.size() != programm.size())
        return false;
    if (tabelle)
        fmt::print(stderr, "parameterising at {} baud, each transfer beside its replay:\n{}", baud,
                   BODEN_TABELLE(programm, boden));
    const std::size_t ab = nachDenGruppen(programm);
    b.gesamt += SPANNE(boden, 0);
    b.danach += SPANNE(boden, ab);
    b.programmDanach += SPANNE(programm, ab);
    return true;
}

// As the program stands when it writes a set: its start has loaded the
// panels it keeps for the run (the message window's file among them), and
// the question it asks before the write has shown a message window with
// its title. Without this the first run would pay what the program has
// paid before (the file's parse, the title's font). False when the
// question did not take its Yes.
bool wieImProgramm()
{
    if (LOAD_GLOBAL_PANELS() != 0)
        return false;
    QTimer::singleShot(0, [] {
        const int p = TopPopup();
        UserCommit(p, FindCtrlByName(p, "TASTE_JA"));
    });
    constexpr const char *frage =
        "Sind Sie sicher dass Sie den Achsregler neu\nmit den aktuellen Daten programmieren möchten?";
    return MELDUNGS_FENSTER(1, 4, 1, TXT(txtWarnungTitel), frage, sprache) == 2;
}

// Both axes controlled: the second axis follows the first one's write
// groups, the profile store empty.
void zweiAchsen()
{
    achsAktiv[0] = 3;
    achsAnzahl[0] = 2;
    INIT_PROFILE();
}

void parametrieren(benchmark::State &state, long baud, bool beideAchsen = false)
{
    EmulatorPort link(BENCHKARTE("QM4KK", baud));
    BENCH_VERBINDEN(link, emu::cardSpec("QM4KK", ';'), baud);
    if (!wieImProgramm()) {
        state.SkipWithError("the question before the write was not answered");
        return;
    }
    INIT_PAR_INDEX();
    DEFAULT_WERTE();
    if (beideAchsen)
        zweiAchsen();
    OPEN_COM(1);
    double wand = 0, grenze = 0, cpu = 0, emuCpu = 0, reisen = 0;
    Boden boden;
    for (auto _ : state) {
        link.emu.clearLog();
        gewaehlteKarte = gewaehlteAchse = -1;
        achsGelesen[0] = 0;
        onlineFlag[0] = '1';
        const double start = Timer(), cpu0 = THREAD_CPU(), emu0 = link.emu.workerCpu();
        if (int r = ACHSREGLER_PARAMETRIEREN(0); r != 0) {
            state.SkipWithError(fmt::format("parameterising failed: {}", r).c_str());
            break;
        }
        wand += Timer() - start;
        cpu += THREAD_CPU() - cpu0;
        Delay(0.05);
        emuCpu += link.emu.workerCpu() - emu0;
        const std::vector<emu::LogEntry> log = link.emu.log();
        const Leitung l = LEITUNG(log);
        if (reisen == 0)
            logSchreiben("VEXO_BENCH_LOG", log);
        if (!bodenMessen(link, log, baud, boden, reisen == 0)) {
            state.SkipWithError("the card answered the replay otherwise");
            break;
        }
        reisen += l.rundreisen;
        grenze += DRAHTZEIT(l.bytes, baud) + PAUSEN_PARAMETRIEREN + (beideAchsen ? PAUSE_PARAMETRIEREN : 0);
    }
    OPEN_COM(0);
    using C = benchmark::Counter;
    state.counters["wall_s"] = C(wand, C::kAvgIterations);
    state.counters["bound_s"] = C(grenze, C::kAvgIterations);
    state.counters["ratio"] = grenze > 0 ? wand / grenze : 0;
    state.counters["floor_s"] = C(boden.gesamt, C::kAvgIterations);
    state.counters["ratio_floor"] = boden.gesamt > 0 ? wand / boden.gesamt : 0;
    state.counters["ratio_floor_after_groups"] = boden.danach > 0 ? boden.programmDanach / boden.danach : 0;
    state.counters["round_trips"] = C(reisen, C::kAvgIterations);
    state.counters["cpu_us_per_trip"] = reisen > 0 ? 1e6 * cpu / reisen : 0;
    state.counters["emu_cpu_us_per_trip"] = reisen > 0 ? 1e6 * emuCpu / reisen : 0;
}

void BM_Parameterise9600(benchmark::State &state)
{
    parametrieren(state, 9600);
}
void BM_Parameterise19200(benchmark::State &state)
{
    parametrieren(state, 19200);
}

void BM_ParameteriseBothAxes9600(benchmark::State &state)
{
    parametrieren(state, 9600, true);
}
void BM_ParameteriseBothAxes19200(benchmark::State &state)
{
    parametrieren(state, 19200, true);
}

} // namespace

BENCHMARK(BM_Parameterise9600)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Parameterise19200)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ParameteriseBothAxes9600)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ParameteriseBothAxes19200)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);

// The all-groups read shows its progress pop-up.
int main(int argc, char **argv)
{
    return BENCH_MAIN(argc, argv);
}
