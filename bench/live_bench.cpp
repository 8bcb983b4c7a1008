// The axis data window on line against the emulator paced at 9600 and
// 19200 baud: refreshes per second (one set of measured values each), the
// bytes one refresh puts on the line, and the ratio of the time a refresh
// takes to the wire time of those bytes (the windows' idle processor time
// is measured in fensterleerlauf_bench).
//
// Where a refresh's time goes, from the emulator's byte log: the wire
// time of its bytes, the emulator's lateness past that wire time (the
// test setup's, not the program's), and the gaps from an answer to the
// next request (the program's turnaround, with the wake-ups of both
// threads); beside it the processor time of the program's thread.
#include "analysis/Achsdaten.h"
#include "bench/Benchkarte.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "shell/Zeitgeber.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/UiHarness.h"

#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace
{

constexpr double MESSDAUER = 5.0;
constexpr int PRUEFBYTE = 0x2A; // the check slot, asked last in every refresh

// The card on line with its inputs read and the status polls allowed.
void karteOnline(const EmulatorPort &link, long baud)
{
    BENCH_VERBINDEN(link, emu::cardSpec("QM4KG", ';'), baud);
    digEin[0] = std::string(18, '2');
}

// The shares of one refresh, in seconds, over the log entries from the
// first check byte at or after index erster to the last one.
struct Aufteilung {
    double draht = 0, karte = 0, programm = 0;
    double zwischen = 0; // of programm: from the check byte's answer to the next refresh's first request
};

Aufteilung aufteilen(const std::vector<emu::LogEntry> &log, std::size_t erster, double proByte, double refreshes)
{
    using Dir = emu::LogEntry::Dir;
    Aufteilung a;
    double anfrage = -1, antwort = -1;
    int bytes = 0, gefragt = -1;
    bool begonnen = false;
    double letzteAntwort = -1;
    int pruefungen = 0; // from one check byte to the check byte refreshes later
    for (std::size_t i = erster; i < log.size(); ++i) {
        const emu::LogEntry &e = log[i];
        if (e.dir == Dir::FromPc) {
            if (!begonnen && e.byte != PRUEFBYTE)
                continue;
            if (begonnen && anfrage >= 0 && antwort >= 0) {
                const double draht = (1 + bytes) * proByte;
                a.draht += draht;
                a.karte += std::max(0.0, antwort - anfrage - draht);
                a.programm += e.time - letzteAntwort;
                if (gefragt == PRUEFBYTE)
                    a.zwischen += e.time - letzteAntwort;
            }
            if (e.byte == PRUEFBYTE && ++pruefungen > int(refreshes))
                break;
            begonnen = true;
            gefragt = e.byte;
            anfrage = e.time;
            antwort = -1;
            bytes = 0;
        } else if (e.dir == Dir::ToPc && begonnen) {
            if (antwort < 0)
                antwort = e.time;
            letzteAntwort = e.time;
            ++bytes;
        }
    }
    const double n = std::max(refreshes, 1.0);
    a.draht /= n;
    a.karte /= n;
    a.programm /= n;
    a.zwischen /= n;
    return a;
}

std::size_t anzahl(const std::string &bytes, int b)
{
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), static_cast<char>(b)));
}

void Achsdatenrate(benchmark::State &state)
{
    const long baud = state.range(0);
    // The second argument 0: the card answers at once (what the program itself costs per refresh).
    emu::EmulatorSettings s = BENCHKARTE("QM4KG", baud);
    s.pace = state.range(1) != 0;
    EmulatorPort link(s);
    uitest::ResetUi();
    karteOnline(link, baud);
    for (auto _ : state) {
        double t0 = 0, t1 = 0, cpu0 = 0, cpu1 = 0;
        std::size_t pc0 = 0, qm0 = 0, pc1 = 0, qm1 = 0, n0 = 0, n1 = 0, log0 = 0;
        std::vector<emu::LogEntry> log;
        QTimer::singleShot(1000, [&] {
            t0 = Timer();
            cpu0 = THREAD_CPU();
            log0 = link.emu.log().size();
            const std::string pc = link.emu.fromPc();
            pc0 = pc.size(), qm0 = link.emu.toPc().size(), n0 = anzahl(pc, PRUEFBYTE);
        });
        QTimer::singleShot(int(1000 + MESSDAUER * 1000), [&] {
            t1 = Timer();
            cpu1 = THREAD_CPU();
            const std::string pc = link.emu.fromPc();
            pc1 = pc.size(), qm1 = link.emu.toPc().size(), n1 = anzahl(pc, PRUEFBYTE);
            log = link.emu.log();
            UserCommit(TopPopup(), FindCtrlByName(TopPopup(), "OK_TASTE"));
        });
        ACHSDATEN();
        const double refreshes = double(n1 - n0);
        const double bytesJe = double((pc1 - pc0) + (qm1 - qm0)) / std::max(refreshes, 1.0);
        const double draht = bytesJe * BENCH_BITS / double(baud);
        const double je = (t1 - t0) / std::max(refreshes, 1.0);
        state.counters["refreshes_per_s"] = refreshes / (t1 - t0);
        state.counters["bytes_per_refresh"] = bytesJe;
        state.counters["wire_bound_per_s"] = 1.0 / draht;
        state.counters["ratio_to_wire"] = je / draht;
        state.counters["cpu_ms_per_refresh"] = 1e3 * (cpu1 - cpu0) / std::max(refreshes, 1.0);
        if (state.range(1) != 0) {
            const Aufteilung a = aufteilen(log, log0, double(BENCH_BITS) / double(baud), refreshes);
            state.counters["wire_ms"] = 1e3 * a.draht;
            state.counters["emulator_late_ms"] = 1e3 * a.karte;
            state.counters["turnaround_ms"] = 1e3 * a.programm;
            state.counters["between_refreshes_ms"] = 1e3 * a.zwischen;
        }
    }
    OPEN_COM(0);
}

BENCHMARK(Achsdatenrate)->Args({9600, 1})->Args({19200, 1})->Args({9600, 0})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    return BENCH_MAIN(argc, argv);
}
