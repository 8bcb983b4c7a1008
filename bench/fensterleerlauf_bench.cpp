// The live windows open on line against the emulator paced at 9600 baud,
// nobody touching them, the main panel's status poll ticking: the
// processor time of the program's thread in percent of one core, the
// line's round trips per second meanwhile, and the share beyond the
// link's own work ("on_top_percent": the thread's time less the round
// trips times what one round trip of the bare link costs, measured first
// as "link_us_per_trip"). "sleeps_per_s": how often the thread slept
// meanwhile; each wake-up costs the machine's own processor time, which the
// bare link's round trip (one sleep each) includes. The fieldbus window is
// measured on each of its pages and off line, where it reads nothing.
// Offscreen, without a display: the program under X also serves its
// display connection, which these figures leave out.
#include "analysis/Achsdaten.h"
#include "analysis/Analysewerte.h"
#include "analysis/Busstandard.h"
#include "analysis/Feldbus.h"
#include "analysis/Gleichlauf.h"
#include "analysis/Handbetrieb.h"
#include "analysis/Ventilbetaetigung.h"
#include "bench/Benchkarte.h"
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Deskriptor.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "platform/UiTable.h"
#include "platform/Zeit.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/UiHarness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr double MESSDAUER = 5.0;
constexpr long BAUD = 9600;

// The card's state each window needs to open and run.
void vorbereiten(EmulatorPort &link)
{
    BENCH_VERBINDEN(link, emu::cardSpec("QM4KG", ';'), BAUD);
    digEin[0] = std::string(18, '2');
    nrAktA = nrAktiveAchse = 0;
    betriebsModus.fill('0');
    reglertyp[0] = {'1', '1'};
    ventiltyp[0] = '0';
    ventiltyp[1] = '2';
    wegEinheit[0] = wegEinheit[1] = 1;
    istAufl[0] = istAufl[1] = 0.01;
    analyseKanalGelesen.fill('0');
    hwKonfig[0][9] = 'B';
    busKonfigNeuLesen = 1;
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        using L = emu::DescriptorLists;
        c.descriptors.list(ANALYSE_CONFIG_TO_PC) =
            L::numbered({{"1", "0.1", "1", "Druck A", "bar"}, {"1", "0.01", "2", "Weg", "mm"}});
        c.descriptors.list(BUS_PZD_CONFIG_TO_PC, 1, 0) = L::numbered({{"Istwert", "mm", "2", "0.01"}});
        c.descriptors.list(BUS_ZUSTAND_CONFIG_TO_PC, 1) = L::numbered({{"WD-Status"}});
        c.descriptors.list(BUS_ADR_CONFIG_TO_PC, 1) = L::numbered({{"3", "99"}});
        c.descriptors.list(BUS_BAUDRATE_CONFIG_TO_PC, 1) = L::numbered({{"1500000"}});
        c.descriptors.list(BUS_TELEGRAMM_CONFIG_TO_PC, 1) = L::numbered({{"1"}});
    });
    link.emu.setBlockNumbers(emu::Emulator::WIRED, 0x35, {125, 4321, 0});
    link.emu.setBlockNumbers(emu::Emulator::WIRED, 0x36, {12345});
    link.emu.setBlock(emu::Emulator::WIRED, 0x37, {"Daten-Austausch"});
}

void messen(benchmark::State &state, void (*fenster)(), const char *taste,
            std::vector<uitest::Answer> vorweg = {}, void (*dazu)() = nullptr, bool online = true)
{
    EmulatorPort link(BENCHKARTE("QM4KG", BAUD));
    uitest::ResetUi();
    vorbereiten(link);
    if (dazu)
        dazu();
    const double basis = LINK_JE_RUNDREISE(link);
    if (basis <= 0) {
        state.SkipWithError("the bare link did not answer");
        return;
    }
    for (auto _ : state) {
        uitest::ScriptAnswers(vorweg);
        const Leerlauf l = LEERLAUF(fenster, taste, MESSDAUER, link, 0.5, online);
        state.counters["cpu_percent"] = l.cpuProzent;
        state.counters["sleeps_per_s"] = l.schlaefeJeS;
        state.counters["round_trips_per_s"] = l.rundreisenJeS;
        state.counters["on_top_percent"] = l.cpuProzent - 100.0 * l.rundreisenJeS * basis;
        state.counters["emu_cpu_percent"] = l.emuCpuProzent;
    }
    state.counters["link_us_per_trip"] = 1e6 * basis;
    uitest::ClearAnswers();
    OPEN_COM(0);
}

void BM_AxisData(benchmark::State &state)
{
    messen(state, ACHSDATEN, "OK_TASTE");
}
void BM_AnalysisValues(benchmark::State &state)
{
    messen(state, ACHSDATEN_IND, "OK_TASTE");
}
void BM_Synchronism(benchmark::State &state)
{
    messen(state, +[] { GLEICHLAUFDATEN_STAND_ALONE(); }, "OK_TASTE");
}
void BM_ManualOperation(benchmark::State &state)
{
    messen(state, +[] { HAND_BETRIEB(); }, "SCHLIESSEN_TASTE", {}, +[] { reglertyp[0] = {'0', '0'}; });
}
void BM_ValveActuation(benchmark::State &state)
{
    messen(state, +[] { VENT_BET(); }, "ABBR_TASTE", {uitest::Press("TASTE_JA")});
}
// The fieldbus window on each of its pages, and off line (only its
// settings page then), where it has nothing to read.
uitest::Answer seite(const char *name)
{
    return uitest::Do([name](int p) {
               if (UserSelectTab(p, FindCtrlByName(p, "CANVAS"), uitest::PanelNamed(name)) != 1)
                   std::abort();
           })
        .On("BUS_DIAG");
}
void BM_FieldbusDiagnosis(benchmark::State &state)
{
    messen(state, +[] { InitBusDiagnose(1, 1); }, "ABBR_TASTE");
}
void BM_FieldbusDiagnosisState(benchmark::State &state)
{
    messen(state, +[] { InitBusDiagnose(1, 1); }, "ABBR_TASTE", {seite("ZUSTAND")});
}
void BM_FieldbusDiagnosisValues(benchmark::State &state)
{
    messen(state, +[] { InitBusDiagnose(1, 1); }, "ABBR_TASTE", {seite("DATEN")});
}
void BM_FieldbusDiagnosisOffLine(benchmark::State &state)
{
    messen(
        state, +[] { InitBusDiagnose(1, 1); }, "ABBR_TASTE", {}, +[] { onlineFlag[0] = '0'; }, false);
}

} // namespace

BENCHMARK(BM_AxisData)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AnalysisValues)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Synchronism)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ManualOperation)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ValveActuation)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FieldbusDiagnosis)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FieldbusDiagnosisState)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FieldbusDiagnosisValues)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FieldbusDiagnosisOffLine)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    benchmark::AddCustomContext("leaves out",
                                "offscreen, the display connection the program under X also serves");
    return BENCH_MAIN(argc, argv);
}
