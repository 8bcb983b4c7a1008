// Parameterising the largest card (QM4KK, newest level) with a whole set,
// against the emulator paced at 9600 and 19200 baud with a 1 ms turnaround
// of the card.
//
// The link is half duplex and every byte waits for its answer, so no
// transfer can be shorter than the bytes both ways at 10 bits each plus
// the pauses the transfer prescribes; "bound_s" is that time, "ratio" the
// wall time over it. Each round trip also waits for the card's turnaround:
// "turn_bound_s" adds it, and "turn_ratio" is the wall time over that.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "communication/Serhand.h"
#include "emulator/Emulator.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Parinfo.h"
#include "platform/Zeit.h"
#include "shell/Kartenprogramm.h"
#include "shell/Slotvorgaben.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <fmt/core.h>

namespace
{

constexpr double TURNAROUND = 0.001;

emu::EmulatorSettings einstellungen(long baud)
{
    emu::EmulatorSettings s;
    s.cardBaud = baud;
    s.pace = true;
    s.latency = TURNAROUND;
    s.model = emu::cardSpec("QM4KK", ';');
    return s;
}

// Slot 0 as the identification leaves it for the emulator's card.
void identifiziert(const emu::CardSpec &spec)
{
    QM4_nummer = 0;
    onlineFlag[0] = '1';
    kartentyp[0] = spec.typeCode;
    kartentypNr[0] = TEST_KARTENTYP(spec.typeCode);
    QM4_SW_Version[0] = spec.version;
    std::string kurz;
    QM4_SOFTWARE_VERSION(kurz, spec.version, kartentypNr[0]);
    softwareVersion[0] = kurz;
    kommStufe[0] = QM4_KOMM_NUMMER(kurz, kartentypNr[0]);
    versionNr[0] = static_cast<char>('0' + QM4_VERSION_NUMMER(kurz));
    hwKonfig[0] = spec.hwConfig;
    anzHwAchsen[0] = achsAnzahl[0] = 2;
    achsAktiv[0] = 3;
    INIT_NETZ_ACHSEN();
}

// Answers of the card: each run of bytes from the PC that a run of the
// card's answers follows.
int rundreisen(const std::vector<emu::LogEntry> &log)
{
    int n = 0;
    auto vorher = emu::LogEntry::Dir::Note;
    for (const emu::LogEntry &e : log) {
        if (e.dir == emu::LogEntry::Dir::Note)
            continue;
        if (e.dir == emu::LogEntry::Dir::ToPc && vorher == emu::LogEntry::Dir::FromPc)
            ++n;
        vorher = e.dir;
    }
    return n;
}

// The program's link to the started card, the card identified.
void verbinden(emu::Emulator &karte, long baud)
{
    karte.start();
    ::setenv("VEXO_COM1", karte.devicePath().c_str(), 1);
    INIT_PAR_INDEX();
    comPort = 1;
    baudrate = static_cast<int>(baud);
    kommTimeout = 1.0;
    identifiziert(*einstellungen(baud).model);
}

// Parameterising the card with its default set: the scale constants
// read, the forced card-status poll, every write group of both axes, the
// profiles and the store to EEPROM. Prescribed pauses: 0.5 s after the
// scale constants, 0.5 s before the poll closes its stream, 0.5 s after
// the write groups' progress reached 100 %.
constexpr double PAUSEN_PARAMETRIEREN = 3 * 0.5;

void parametrieren(benchmark::State &state, long baud)
{
    emu::Emulator karte(einstellungen(baud));
    verbinden(karte, baud);
    DEFAULT_WERTE();
    OPEN_COM(1);
    double wand = 0, grenze = 0, mitWende = 0;
    for (auto _ : state) {
        karte.clearLog();
        gewaehlteKarte = gewaehlteAchse = -1;
        achsGelesen[0] = 0;
        onlineFlag[0] = '1';
        const double start = Timer();
        if (int r = ACHSREGLER_PARAMETRIEREN(0); r != 0) {
            state.SkipWithError(fmt::format("parameterising failed: {}", r).c_str());
            break;
        }
        wand += Timer() - start;
        Delay(0.05);
        grenze += double(karte.fromPc().size() + karte.toPc().size()) * 10.0 / double(baud) + PAUSEN_PARAMETRIEREN;
        mitWende += double(karte.fromPc().size() + karte.toPc().size()) * 10.0 / double(baud) +
                    PAUSEN_PARAMETRIEREN + rundreisen(karte.log()) * TURNAROUND;
    }
    OPEN_COM(0);
    karte.stop();
    using C = benchmark::Counter;
    state.counters["wall_s"] = C(wand, C::kAvgIterations);
    state.counters["bound_s"] = C(grenze, C::kAvgIterations);
    state.counters["turn_bound_s"] = C(mitWende, C::kAvgIterations);
    state.counters["ratio"] = grenze > 0 ? wand / grenze : 0;
    state.counters["turn_ratio"] = mitWende > 0 ? wand / mitWende : 0;
}

void BM_Parameterise9600(benchmark::State &state)
{
    parametrieren(state, 9600);
}
void BM_Parameterise19200(benchmark::State &state)
{
    parametrieren(state, 19200);
}

} // namespace

BENCHMARK(BM_Parameterise9600)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Parameterise19200)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);

// The all-groups read shows its progress pop-up: a display-less platform.
int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir =
            std::filesystem::temp_directory_path() / ("vexo-bench-runtime-" + std::to_string(getuid()));
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
