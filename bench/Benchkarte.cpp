// The card benchmarks' shared set-up and counting.
#include "bench/Benchkarte.h"

#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "shell/Zeitgeber.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Kartenstart.h"

#include <QTimer>
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <unistd.h>

emu::EmulatorSettings BENCHKARTE(const char *typ, long baud)
{
    emu::EmulatorSettings s = MODELLKARTE(emu::cardSpec(typ, ';'), true);
    s.cardBaud = baud;
    s.latency = 0.0;
    return s;
}

void BENCH_VERBINDEN(const EmulatorPort &link, const emu::CardSpec &spec, long baud)
{
    START_AUSGANGSLAGE(link, 1.0);
    comPort = EmulatorPort::port;
    baudrate = static_cast<int>(baud);
    QM4_nummer = 0;
    ALS_IDENTIFIZIERT(spec, 0);
    statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
}

namespace
{

void dazu(Leitung &summe, const Leitung &l)
{
    summe.bytes += l.bytes;
    summe.rundreisen += l.rundreisen;
    summe.pausen += l.pausen;
    summe.pcZeit += l.pcZeit;
}

// One transfer as it runs through the log.
struct Lauf {
    int erstes = -1; // first byte sent
    int befehl = -1;
    int zuletztGesendet = -1;
    Leitung leitung;
};

void aufnehmen(std::vector<Abschnitt> &abschnitte, const Lauf &lauf)
{
    if (lauf.leitung.bytes == 0)
        return;
    auto it = std::find_if(abschnitte.begin(), abschnitte.end(),
                           [&](const Abschnitt &a) { return a.befehl == lauf.befehl; });
    if (it == abschnitte.end())
        it = abschnitte.insert(abschnitte.end(), Abschnitt{lauf.befehl, 0, {}});
    ++it->anzahl;
    dazu(it->leitung, lauf.leitung);
}

} // namespace

std::vector<Abschnitt> ABSCHNITTE(const std::vector<emu::LogEntry> &log, double stille)
{
    constexpr int MC_ON = 0xA2, MC_OFF = 0xA3;
    using Dir = emu::LogEntry::Dir;
    std::vector<Abschnitt> abschnitte;
    Lauf lauf;
    auto vorher = Dir::Note;
    double zuletzt = -1;
    for (const emu::LogEntry &e : log) {
        if (e.dir == Dir::Note)
            continue;
        if (e.dir == Dir::ToPc && vorher == Dir::FromPc)
            ++lauf.leitung.rundreisen;
        if (e.dir == Dir::FromPc && vorher == Dir::ToPc)
            lauf.leitung.pcZeit += e.time - zuletzt;
        if (zuletzt >= 0 && e.time - zuletzt >= stille)
            ++lauf.leitung.pausen;
        ++lauf.leitung.bytes;
        if (e.dir == Dir::FromPc) {
            if (lauf.erstes < 0)
                lauf.erstes = lauf.befehl = e.byte;
            else if (lauf.befehl == MC_ON && lauf.zuletztGesendet == MC_ON)
                lauf.befehl = e.byte;
            lauf.zuletztGesendet = e.byte;
        }
        vorher = e.dir;
        zuletzt = e.time;
        if (e.dir == Dir::ToPc && e.byte == MC_OFF && lauf.zuletztGesendet == MC_OFF) {
            aufnehmen(abschnitte, lauf);
            lauf = {};
        }
    }
    aufnehmen(abschnitte, lauf);
    return abschnitte;
}

Leitung LEITUNG(const std::vector<emu::LogEntry> &log, double stille)
{
    Leitung l;
    for (const Abschnitt &a : ABSCHNITTE(log, stille))
        dazu(l, a.leitung);
    return l;
}

std::string ABSCHNITT_TABELLE(const std::vector<Abschnitt> &abschnitte)
{
    std::string t = fmt::format("{:>8} {:>9} {:>7} {:>11} {:>6}\n", "command", "transfers", "bytes",
                                "round_trips", "pauses");
    Leitung summe;
    for (const Abschnitt &a : abschnitte) {
        t += fmt::format("    0x{:02X} {:>9} {:>7} {:>11} {:>6}\n", a.befehl, a.anzahl, a.leitung.bytes,
                         a.leitung.rundreisen, a.leitung.pausen);
        dazu(summe, a.leitung);
    }
    t += fmt::format("{:>8} {:>9} {:>7} {:>11} {:>6}\n", "all", "", summe.bytes, summe.rundreisen,
                     summe.pausen);
    return t;
}

double THREAD_CPU()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double LEERLAUF_CPU(void (*fenster)(), const char *taste, double dauer)
{
    QTimer abfrage;
    QObject::connect(&abfrage, &QTimer::timeout, [] { TimerCallback(0, 0, EV_TIMER_TICK, nullptr, 0, 0); });
    abfrage.start(2000);
    double cpu0 = 0, t0 = 0, cpu1 = 0, t1 = 0;
    QTimer::singleShot(500, [&] {
        cpu0 = THREAD_CPU();
        t0 = Timer();
    });
    QTimer::singleShot(int(500 + dauer * 1000), [&] {
        cpu1 = THREAD_CPU();
        t1 = Timer();
        UserCommit(TopPopup(), FindCtrlByName(TopPopup(), taste));
    });
    fenster();
    return t1 > t0 ? 100.0 * (cpu1 - cpu0) / (t1 - t0) : -1;
}

int BENCH_MAIN(int argc, char **argv)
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
