// An open parameter dialog on line against the emulator paced at 9600
// baud, with the main panel's status poll ticking every 2 s: the
// processor time of the program's thread while nobody touches the dialog
// (compliance: frame only; valve: with its live position display), and
// the time from a committed value (Enter in the field) until its write
// has left the PC and been echoed, beside the wire time of that write;
// the same for a gain of the controller dialog as a ratio to its wire bound.
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "resources/paramet.h"
#include "resources/regler.h"
#include "shell/Zeitgeber.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/UiHarness.h"

#include <QTimer>
#include <benchmark/benchmark.h>

#include <ctime>

namespace
{

constexpr double MESSDAUER = 6.0;
constexpr double BYTE_ZEIT = 11.0 / 9600; // start, 8 data, even parity, stop

double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

void karteOnline(const emu::CardSpec &spec)
{
    onlineFlag[0] = '1';
    kartentyp[0] = spec.typeCode;
    kartentypNr[0] = TEST_KARTENTYP(spec.typeCode);
    std::string kurz;
    QM4_SOFTWARE_VERSION(kurz, spec.version, kartentypNr[0]);
    softwareVersion[0] = kurz;
    kommStufe[0] = QM4_KOMM_NUMMER(kurz, kartentypNr[0]);
    versionNr[0] = char('0' + QM4_VERSION_NUMMER(kurz));
    hwKonfig[0] = spec.hwConfig;
    anzHwAchsen[0] = achsAnzahl[0] = 2;
    achsAktiv[0] = 3;
    f_magnetstrom = 0.5;
    f_regelzyklus = 2;
    INIT_NETZ_ACHSEN();
    for (int a = 0; a < 2; ++a) {
        imin_A[a] = 100;
        imax_A[a] = 1000;
        ventiltyp[a] = '0';
        reglerEin[a] = 1;
    }
    statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
    kommTimeout = 1.0;
}

// Runs dialog for MESSDAUER seconds untouched (the status poll ticking),
// then Cancel; the thread's processor time in percent of one core.
double leerlauf(void (*dialog)())
{
    QTimer abfrage;
    QObject::connect(&abfrage, &QTimer::timeout, [] { TimerCallback(0, 0, EV_TIMER_TICK, nullptr, 0, 0); });
    abfrage.start(2000);
    double cpu0 = 0, t0 = 0, cpu1 = 0, t1 = 0;
    QTimer::singleShot(500, [&] {
        cpu0 = threadCpu();
        t0 = Timer();
    });
    QTimer::singleShot(int(500 + MESSDAUER * 1000), [&] {
        cpu1 = threadCpu();
        t1 = Timer();
        UserCommit(TopPopup(), FindCtrlByName(TopPopup(), "ABBR_TASTE"));
    });
    dialog();
    return 100.0 * (cpu1 - cpu0) / (t1 - t0);
}

void DialogLeerlauf(benchmark::State &state, void (*dialog)())
{
    emu::EmulatorSettings s = MODELLKARTE(emu::cardSpec("QM4KG", ';'), true);
    EmulatorPort link(s);
    uitest::ResetUi();
    START_AUSGANGSLAGE(link, 1.0);
    karteOnline(emu::cardSpec("QM4KG", ";"[0]));
    for (auto _ : state)
        state.counters["cpu_percent"] = leerlauf(dialog);
    OPEN_COM(0);
}

// Enter in Imin A after a new value: until the group C write has been echoed
// and the dialog polls again.
void WertZumDraht(benchmark::State &state)
{
    emu::EmulatorSettings s = MODELLKARTE(emu::cardSpec("QM4KG", ';'), true);
    EmulatorPort link(s);
    uitest::ResetUi();
    START_AUSGANGSLAGE(link, 1.0);
    karteOnline(emu::cardSpec("QM4KG", ";"[0]));
    for (auto _ : state) {
        double tab = 0, fertig = 0;
        std::size_t vorher = 0;
        QTimer beobachten;
        QObject::connect(&beobachten, &QTimer::timeout, [&] {
            if (tab > 0 && fertig == 0 && link.emu.fromPc().find('\xC2', vorher) != std::string::npos)
                fertig = Timer();
        });
        beobachten.start(1);
        QTimer::singleShot(800, [&] {
            const int p = TopPopup();
            SetCtrlVal(p, P_VENTPAR1_STROMA_1, 234.0);
            vorher = link.emu.fromPc().size();
            tab = Timer();
            UserCommit(p, P_VENTPAR1_STROMA_1);
        });
        QTimer::singleShot(2500, [&] { UserCommit(TopPopup(), P_VENTPAR1_ABBR_TASTE); });
        VENTPAR();
        state.counters["commit_to_wire_ms"] = (fertig - tab) * 1000;
    }
    // The write frame: MC_ON, C2, F1 code F1 value TAB, MC_OFF, each byte echoed.
    state.counters["wire_ms_of_write"] = 2 * 10 * BYTE_ZEIT * 1000;
    OPEN_COM(0);
}

// Enter in a gain of the controller dialog: until the last byte of its
// group E write (MC_OFF) has reached the card. The bound is that write's
// bytes on the wire, each sent and echoed, one after the other.
void ReglerWertZumDraht(benchmark::State &state)
{
    emu::EmulatorSettings s = MODELLKARTE(emu::cardSpec("QM4KG", ';'), true);
    EmulatorPort link(s);
    uitest::ResetUi();
    START_AUSGANGSLAGE(link, 1.0);
    karteOnline(emu::cardSpec("QM4KG", ";"[0]));
    double summe = 0, grenze = 0;
    for (auto _ : state) {
        double tab = 0, fertig = 0;
        std::size_t vorher = 0, anfang = std::string::npos, ende = std::string::npos;
        QTimer beobachten;
        QObject::connect(&beobachten, &QTimer::timeout, [&] {
            if (tab == 0 || fertig > 0)
                return;
            const std::string pc = link.emu.fromPc();
            const std::size_t c4 = pc.find('\xC4', vorher);
            if (c4 == std::string::npos || (ende = pc.find('\xA3', c4)) == std::string::npos)
                return;
            fertig = Timer();
            anfang = pc.rfind('\xA2', c4);
        });
        beobachten.start(1);
        QTimer::singleShot(800, [&] {
            const int p = TopPopup();
            SetCtrlVal(p, P_REGPAR_STELLV, 12.5);
            vorher = link.emu.fromPc().size();
            tab = Timer();
            UserCommit(p, P_REGPAR_STELLV);
        });
        QTimer::singleShot(3000, [&] { UserCommit(TopPopup(), P_REGPAR_ABBR_TASTE); });
        REGPAR();
        summe += fertig - tab;
        if (anfang != std::string::npos)
            grenze += 2.0 * double(ende - anfang + 1) * BYTE_ZEIT;
    }
    state.counters["commit_to_wire_ms"] = summe / double(state.iterations()) * 1000;
    state.counters["wire_bound_ms"] = grenze / double(state.iterations()) * 1000;
    state.counters["ratio"] = grenze > 0 ? summe / grenze : 0;
    OPEN_COM(0);
}

BENCHMARK_CAPTURE(DialogLeerlauf, compliance, COMPPAR)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(DialogLeerlauf, ventil, VENTPAR)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(DialogLeerlauf, digitalein, DIGITALEIN)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(WertZumDraht)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReglerWertZumDraht)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
