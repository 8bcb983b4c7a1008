// The card benchmarks' shared set-up and counting.
#include "bench/Benchkarte.h"
#include "bench/Benchlauf.h"

#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "shell/Zeitgeber.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/UiHarness.h"

#include <QTimer>
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

// Sets up the emulated card and the link globals for a benchmark, then turns the emulator's byte
// log and the thread's clocks into figures. One pass over the log cuts it into transfers grouped
// by command; the line's totals and the printed table are sums over those groups. The idle measure
// runs a window's own loop, takes a snapshot of the clocks at both ends of a span and divides the
// differences by its length. The processor figures belong to the calling thread, so both snapshots
// must come from the same one.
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
    // Set after START_AUSGANGSLAGE, so that these values stand whatever it put there.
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
    // The call at the end of the log brings an empty run when the log ended on an echoed MC_OFF;
    // it must not count as a transfer.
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
    // lauf starts afresh after a transfer, but vorher and zuletzt run on: the silence and the PC's
    // time between two transfers are booked to the later one.
    Lauf lauf;
    auto vorher = Dir::Note;
    double zuletzt = -1;
    for (const emu::LogEntry &e : log) {
        if (e.dir == Dir::Note)
            continue;
        // Counted on the first byte of an answer: PC A2, card A2, PC 10 11, card 10 makes two
        // round trips, however long the runs are.
        if (e.dir == Dir::ToPc && vorher == Dir::FromPc)
            ++lauf.leitung.rundreisen;
        if (e.dir == Dir::FromPc && vorher == Dir::ToPc)
            lauf.leitung.pcZeit += e.time - zuletzt;
        // Either side may end the silence, so a card that answers late by stille or more counts as
        // a pause too. The start value -1 keeps the first byte out.
        if (zuletzt >= 0 && e.time - zuletzt >= stille)
            ++lauf.leitung.pausen;
        ++lauf.leitung.bytes;
        if (e.dir == Dir::FromPc) {
            // A2 10 gives command 10, and so does A2 A2 10, since a repeated MC_ON leaves the
            // command open. Once another byte has taken its place, the later ones leave it alone.
            if (lauf.erstes < 0)
                lauf.erstes = lauf.befehl = e.byte;
            else if (lauf.befehl == MC_ON && lauf.zuletztGesendet == MC_ON)
                lauf.befehl = e.byte;
            lauf.zuletztGesendet = e.byte;
        }
        vorher = e.dir;
        zuletzt = e.time;
        // Both tests are needed: an A3 among the card's data ends nothing unless the PC's latest
        // byte was A3 as well.
        if (e.dir == Dir::ToPc && e.byte == MC_OFF && lauf.zuletztGesendet == MC_OFF) {
            aufnehmen(abschnitte, lauf);
            lauf = {};
        }
    }
    // Bytes after the last echoed MC_OFF are booked too, though their transfer has not ended.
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

namespace
{

// The benchmark has no figure to give: it says why and ends the run.
[[noreturn]] void scheitern(const std::string &warum)
{
    fmt::print(stderr, "the idle window's measure failed: {}\n", warum);
    std::fflush(stderr);
    // The watching thread can get here while the window's loop still blocks the other one, so the
    // process ends without running destructors or exit handlers.
    std::_Exit(2);
}

// Ends the run when the window's loop has not returned by its limit: a
// loop that the press cannot reach (it sleeps past it, or waits on what no
// event reports) would hang the benchmark.
class Wache
{
  public:
    Wache(double sekunden, const char *taste)
        : faden([this, sekunden, taste] {
              std::unique_lock lock(m);
              // The predicate is tested before the first wait too, so a window that returned
              // before this thread got here is not missed.
              if (!cv.wait_for(lock, std::chrono::duration<double>(sekunden), [this] { return fertig; }))
                  scheitern(fmt::format("the window did not end within {:.0f} s of its start (its loop "
                                        "never waited for the user, or the press of {} was not taken)",
                                        sekunden, taste));
          })
    {
    }
    ~Wache()
    {
        {
            std::lock_guard lock(m);
            fertig = true;
        }
        cv.notify_one();
        faden.join();
    }

  private:
    std::mutex m;
    std::condition_variable cv;
    bool fertig = false;
    // Declared last: the thread starts during construction and uses m, cv and fertig, which must
    // exist by then.
    std::thread faden;
};

} // namespace

double LINK_JE_RUNDREISE(EmulatorPort &link)
{
    OPEN_COM(1);
    // Read after the port is open, so that opening it is not charged to the bytes.
    const double cpu0 = THREAD_CPU(), t0 = Timer();
    int n = 0;
    while (Timer() - t0 < 1.0 && link.exchange(0xA0) == 0xA0)
        ++n;
    link.exchange(0xA3); // the card back to idle
    return n > 0 ? (THREAD_CPU() - cpu0) / n : 0;
}

long THREAD_SLEEPS()
{
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    // Voluntary context switches: the thread gave up the processor to wait, as opposed to being
    // preempted.
    return r.ru_nvcsw;
}

Leerlauf LEERLAUF(void (*fenster)(), const char *taste, double dauer, EmulatorPort &link, double vorlauf,
                  bool online)
{
    QTimer abfrage;
    QObject::connect(&abfrage, &QTimer::timeout, [] { TimerCallback(0, 0, EV_TIMER_TICK, nullptr, 0, 0); });
    abfrage.start(2000);
    struct Stand {
        double cpu, zeit, emuCpu;
        long schlaefe;
    };
    const auto jetzt = [&link] {
        return Stand{THREAD_CPU(), Timer(), link.emu.workerCpu(), THREAD_SLEEPS()};
    };
    Stand anfang{}, ende{};
    double rundreisen = 0;
    // Measured from vorlauf seconds after the window's loop first waits for
    // the user (its opening sends made), as the program runs it: the
    // scripted answers' polls would wake the loop every 20 ms.
    std::optional<uitest::AsInTheProgram> wieImProgramm;
    const auto anfangen = [&] {
        if (uitest::PendingAnswers() > 0)
            scheitern("the window did not take its scripted answers before the measure");
        wieImProgramm.emplace();
        // The log is emptied just before the snapshot, so the round trips counted at the end
        // belong to the measured span.
        link.emu.clearLog();
        anfang = jetzt();
    };
    const auto beenden = [&] {
        // The snapshot comes first, so that counting the log and pressing the button stay out of
        // the figures.
        ende = jetzt();
        rundreisen = LEITUNG(link.emu.log()).rundreisen;
        wieImProgramm.reset();
        const int oben = TopPopup();
        if (UserCommit(oben, FindCtrlByName(oben, taste)) != 1)
            scheitern(fmt::format("the top window (panel {}) did not take the press of {}", oben, taste));
    };
    // The one scripted answer arms both timers from the same moment: vorlauf 0.5 and dauer 10 fire
    // at 500 ms and 10500 ms, inside the window's own loop.
    uitest::ScriptAnswers({uitest::Do([&](int) {
        QTimer::singleShot(int(vorlauf * 1000), anfangen);
        QTimer::singleShot(int((vorlauf + dauer) * 1000), beenden);
    })});
    {
        Wache wache(vorlauf + dauer + 60.0, taste);
        fenster();
    }
    const double wand = ende.zeit - anfang.zeit;
    // A snapshot not taken is still zero: without the first, anfang.zeit is 0; without the second,
    // wand is negative.
    if (anfang.zeit <= 0 || wand <= 0)
        scheitern("the window ended before its measure was complete");
    if (online && rundreisen == 0)
        scheitern("no round trip with the card while measured: the window was not on line");
    if (!online && rundreisen != 0)
        scheitern("round trips with the card while measured: the window was not off line");
    return {100.0 * (ende.cpu - anfang.cpu) / wand, double(ende.schlaefe - anfang.schlaefe) / wand,
            rundreisen / wand, 100.0 * (ende.emuCpu - anfang.emuCpu) / wand};
}

int BENCH_MAIN(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir =
            std::filesystem::temp_directory_path() / ("vexo-bench-runtime-" + std::to_string(getuid()));
        std::filesystem::create_directories(dir);
        // create_directories accepts a folder that is already there, so the owner-only mode a
        // runtime folder needs is set each time.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    return BENCH_LAUF(argc, argv);
}
