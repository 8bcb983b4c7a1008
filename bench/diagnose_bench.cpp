// The diagnosis window open for a long run against the emulator paced at
// 9600 baud, the card handing out a code on every read of its stream (two
// list items each: section and text), the main panel's status poll
// ticking: the line's round trips per 10 s at the start and at the end,
// the list's length then, the thread's processor time, and the whole run
// beside its floor - the same PC bytes replayed by a client that does
// nothing else, on the same emulated card ("to_floor": the program's time
// over the replay's, both without their prescribed pauses and time-outs;
// 1 is the floor; "to_floor_by_medians" the same from the median time the
// PC takes to answer the card).
#include "bench/Benchkarte.h"
#include "bench/Boden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "parameter/Kartendaten.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "resources/hilfe.h"
#include "shell/Shelldienste.h"
#include "shell/Zeitgeber.h"
#include "tests/support/Textordner.h"
#include "tests/support/UiHarness.h"

#include <QTimer>
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>

namespace
{

constexpr long BAUD = 9600;
constexpr double FENSTER = 10.0; // the window of the round trips counted
constexpr int CODES = 50;        // different codes in the text file

std::string textdatei()
{
    std::string t = "; diagnosis texts\r\n[Antrieb]\r\n";
    for (int c = 1; c <= CODES; ++c)
        t += fmt::format("{}=Abschnitt {}\\nDie Achse meldet den Zustand {} der Lageregelung\r\n", c, c, c);
    return t;
}

std::deque<int> codes(int n)
{
    std::deque<int> d;
    for (int i = 0; i < n; ++i)
        d.push_back(1 + i % CODES);
    return d;
}

void codesGeben(EmulatorPort &link, const std::deque<int> &d)
{
    link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &k) {
        k.diagnosis = d;
        k.diagnosisGiven = true;
    });
}

// Round trips of the log's part from von to bis (log clock).
int rundreisen(const std::vector<emu::LogEntry> &log, double von, double bis)
{
    std::vector<emu::LogEntry> teil;
    for (const emu::LogEntry &e : log)
        if (e.time >= von && e.time < bis)
            teil.push_back(e);
    return LEITUNG(teil).rundreisen;
}

constexpr double STILLE = 0.4; // a silence this long is a prescribed pause or time-out

// From the PC's first byte to the log's last.
std::pair<double, double> spanne(const std::vector<emu::LogEntry> &log)
{
    double von = -1, bis = -1;
    for (const emu::LogEntry &e : log) {
        if (e.dir == emu::LogEntry::Dir::Note)
            continue;
        if (von < 0 && e.dir == emu::LogEntry::Dir::FromPc)
            von = e.time;
        bis = e.time;
    }
    return {von, bis};
}

// The time of the line without its silences of STILLE or more: the
// prescribed pauses and time-outs, which the replay keeps at a length of
// its own, are no one's to shorten.
double ohneStille(const std::vector<emu::LogEntry> &log)
{
    double summe = 0, zuletzt = -1;
    for (const emu::LogEntry &e : log) {
        if (e.dir == emu::LogEntry::Dir::Note)
            continue;
        if (zuletzt >= 0 && e.time - zuletzt < STILLE)
            summe += e.time - zuletzt;
        zuletzt = e.time;
    }
    return summe;
}

// The PC's time from each answer of the card to its next byte, of the
// answers followed within STILLE, in milliseconds: its median.
double medianAntwortzeit(const std::vector<emu::LogEntry> &log)
{
    std::vector<double> zeiten;
    const emu::LogEntry *vorher = nullptr;
    for (const emu::LogEntry &e : log) {
        if (e.dir == emu::LogEntry::Dir::Note)
            continue;
        if (vorher && vorher->dir == emu::LogEntry::Dir::ToPc && e.dir == emu::LogEntry::Dir::FromPc &&
            e.time - vorher->time < STILLE)
            zeiten.push_back(1e3 * (e.time - vorher->time));
        vorher = &e;
    }
    if (zeiten.empty())
        return 0;
    std::nth_element(zeiten.begin(), zeiten.begin() + std::ptrdiff_t(zeiten.size() / 2), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

// One run of the window: opened with the status poll ticking, closed by
// its button after dauer seconds; what it did and what it cost.
struct Fensterlauf {
    bool gedrueckt = false; // closed by the press, not otherwise
    int eintraege = -1;     // the list's items at the press
    double cpu = 0, wand = 0;
    std::vector<emu::LogEntry> log;
};

Fensterlauf fensterLaufen(EmulatorPort &link, double dauer)
{
    Fensterlauf lauf;
    QTimer abfrage;
    QObject::connect(&abfrage, &QTimer::timeout, [] { TimerCallback(0, 0, EV_TIMER_TICK, nullptr, 0, 0); });
    abfrage.start(2000);
    std::optional<uitest::AsInTheProgram> wieImProgramm;
    uitest::ScriptAnswers({uitest::Do([&](int) {
        wieImProgramm.emplace();
        QTimer::singleShot(int(dauer * 1000), [&] {
            const int oben = TopPopup();
            GetNumListItems(oben, P_HILFTXT_HILF_TXT, &lauf.eintraege);
            wieImProgramm.reset();
            lauf.gedrueckt = UserCommit(oben, FindCtrlByName(oben, "SCHL_TASTE")) == 1;
        });
    })});
    const double cpu0 = THREAD_CPU(), t0 = Timer();
    DIAGNOSE(0);
    lauf.cpu = THREAD_CPU() - cpu0;
    lauf.wand = Timer() - t0;
    abfrage.stop();
    Delay(0.05); // the last answer is logged
    lauf.log = link.emu.log();
    return lauf;
}

// The run's PC bytes replayed on the card with the same codes, the
// program's port closed meanwhile.
std::vector<emu::LogEntry> bodenNachspielen(EmulatorPort &link, const std::deque<int> &alle,
                                            const std::vector<emu::LogEntry> &log)
{
    OPEN_COM(0);
    codesGeben(link, alle);
    std::vector<emu::LogEntry> boden = NACHSPIELEN(link, log, BAUD, 0.5, STILLE);
    OPEN_COM(1);
    return boden;
}

// Both lines to $VEXO_BENCH_LOG and beside it as .floor, when it is set.
void logsSchreiben(const std::vector<emu::LogEntry> &log, const std::vector<emu::LogEntry> &boden)
{
    const char *datei = std::getenv("VEXO_BENCH_LOG");
    if (!datei)
        return;
    std::ofstream aus(datei), floor(std::string(datei) + ".floor");
    for (const emu::LogEntry &e : log)
        aus << emu::logLine(e) << '\n';
    for (const emu::LogEntry &e : boden)
        floor << emu::logLine(e) << '\n';
}

void zaehlerSetzen(benchmark::State &state, const Fensterlauf &lauf, const std::vector<emu::LogEntry> &boden,
                   int anfang, int ende)
{
    state.counters["round_trips_first_10s"] = anfang;
    state.counters["round_trips_last_10s"] = ende;
    state.counters["last_to_first"] = anfang > 0 ? double(ende) / anfang : 0;
    state.counters["list_items"] = lauf.eintraege;
    state.counters["cpu_percent"] = 100.0 * lauf.cpu / lauf.wand;
    const double programm = ohneStille(lauf.log), unten = ohneStille(boden);
    state.counters["program_s"] = programm;
    state.counters["floor_s"] = unten;
    state.counters["to_floor"] = unten > 0 ? programm / unten : 0;
    const Leitung lp = LEITUNG(lauf.log), lb = LEITUNG(boden);
    state.counters["round_trips"] = lp.rundreisen;
    state.counters["pc_ms_per_trip"] = lp.rundreisen > 0 ? 1e3 * lp.pcZeit / lp.rundreisen : 0;
    state.counters["floor_pc_ms_per_trip"] = lb.rundreisen > 0 ? 1e3 * lb.pcZeit / lb.rundreisen : 0;
    // The machine's late wakes come in bursts that hit either run and move
    // to_floor by more than the program's share; the medians leave them
    // out: the replay's line with the program's median time per answer in
    // place of the replay's.
    const double mp = medianAntwortzeit(lauf.log), mb = medianAntwortzeit(boden);
    state.counters["pc_median_ms"] = mp;
    state.counters["floor_pc_median_ms"] = mb;
    state.counters["to_floor_by_medians"] = unten > 0 ? (unten + lp.rundreisen * (mp - mb) / 1e3) / unten : 0;
}

void BM_DiagnosisWindow(benchmark::State &state)
{
    const double dauer = double(state.range(0));
    EmulatorPort link(BENCHKARTE("QM4KG", BAUD));
    uitest::ResetUi();
    BENCH_VERBINDEN(link, emu::cardSpec("QM4KG", ';'), BAUD);
    Textordner ordner;
    ordner.ueberall(textdatei());
    // More codes than the run can read: the list grows to its end.
    const std::deque<int> alle = codes(int(dauer * 100));
    for (auto _ : state) {
        codesGeben(link, alle);
        link.emu.clearLog();
        const Fensterlauf lauf = fensterLaufen(link, dauer);
        const auto [von, bis] = spanne(lauf.log);
        if (!lauf.gedrueckt || von < 0 || bis - von < dauer * 0.9) {
            state.SkipWithError("the window did not run on line until the press of its close button");
            break;
        }
        const int anfang = rundreisen(lauf.log, von, von + FENSTER);
        const int ende = rundreisen(lauf.log, bis - FENSTER, bis);
        const std::vector<emu::LogEntry> boden = bodenNachspielen(link, alle, lauf.log);
        const auto [bvon, bbis] = spanne(boden);
        if (boden.empty() || bbis <= bvon) {
            state.SkipWithError("the card answered the replay otherwise than the program");
            break;
        }
        zaehlerSetzen(state, lauf, boden, anfang, ende);
        logsSchreiben(lauf.log, boden);
    }
    uitest::ClearAnswers();
    OPEN_COM(0);
}

} // namespace

BENCHMARK(BM_DiagnosisWindow)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    return BENCH_MAIN(argc, argv);
}
