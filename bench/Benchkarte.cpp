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

Leitung LEITUNG(const std::vector<emu::LogEntry> &log, double stille)
{
    using Dir = emu::LogEntry::Dir;
    Leitung l;
    auto vorher = Dir::Note;
    double zuletzt = -1;
    for (const emu::LogEntry &e : log) {
        if (e.dir == Dir::Note)
            continue;
        if (e.dir == Dir::ToPc && vorher == Dir::FromPc)
            ++l.rundreisen;
        if (zuletzt >= 0 && e.time - zuletzt >= stille)
            ++l.pausen;
        ++l.bytes;
        vorher = e.dir;
        zuletzt = e.time;
    }
    return l;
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
