// An open parameter dialog on line against the emulator paced at 9600
// baud, with the main panel's status poll ticking every 2 s: the
// processor time of the program's thread while nobody touches the dialog
// (compliance: frame only; valve: with its live position display), with
// its sleeps per second and the line's round trips meanwhile, and
// the time from a committed value (Enter in the field) until its write
// has reached the card, beside its bound: the write's wire time, the
// rest the value keeps before it is read and the prescribed pauses of
// the line before it; "beyond_bound_ms" is what the program adds.
#include "bench/Benchkarte.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "dialogs/Signale.h"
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

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>

namespace
{

constexpr double MESSDAUER = 6.0;
constexpr double BYTE_ZEIT = double(BENCH_BITS) / 9600;

// The card on line with its valves' currents and controllers set.
void karteOnline(const EmulatorPort &link, const emu::CardSpec &spec = emu::cardSpec("QM4KG", ';'))
{
    BENCH_VERBINDEN(link, spec, 9600);
    for (int a = 0; a < 2; ++a) {
        imin_A[a] = 100;
        imax_A[a] = 1000;
        ventiltyp[a] = '0';
        reglerEin[a] = 1;
    }
}

void DialogLeerlauf(benchmark::State &state, void (*dialog)())
{
    EmulatorPort link(BENCHKARTE("QM4KG", 9600));
    uitest::ResetUi();
    karteOnline(link);
    for (auto _ : state) {
        const Leerlauf l = LEERLAUF(dialog, "ABBR_TASTE", MESSDAUER, link);
        state.counters["cpu_percent"] = l.cpuProzent;
        state.counters["sleeps_per_s"] = l.schlaefeJeS;
        state.counters["round_trips_per_s"] = l.rundreisenJeS;
    }
    OPEN_COM(0);
}

// A value typed into a field of an open dialog and committed (Enter),
// once the dialog waits for the user (its first sends made), on the card
// on line with its port open (as the card's read leaves it; closed, the
// dialog's first transfer would first resynchronise the link for more
// than a second). The commit comes from a timer while the dialog's loop
// waits, as a key does, so the loop's wake-up is part of the time. From
// the commit until the card has the write's last byte (group `gruppe`,
// the MC_OFF after it), on the clock of the card's byte log, which logs a
// byte as the PC writes it: the last byte is the card's one byte time
// later. The write's wire time from MC_ON to MC_OFF: each byte sent and
// echoed, the MC_OFF only sent. The dialog is cancelled once the write is
// seen, or after a limit that only catches a write that never comes.
struct Schreibung {
    double latenz = 0;    // commit until the card has the write's MC_OFF, seconds
    double drahtzeit = 0; // the write's bytes on the wire
    int pausen = 0;       // silences of the line of 0.4 s or more before it
    bool gesehen = false;
    double vorDemErsten = 0; // commit until the write's first byte
};

// The rest the value must keep before it is read (the numeric input's),
// and a prescribed pause (closing a live display's measured-value
// transfer waits 0.5 s before its end byte), found in the log as the
// line's silences.
constexpr double RUHE = 0.1, PAUSE = 0.5, STILLE = 0.4;

// The write of gruppe sent after the time ab, in the byte log.
Schreibung schreibungImLog(const std::vector<emu::LogEntry> &log, double ab, char gruppe)
{
    using Dir = emu::LogEntry::Dir;
    Schreibung s;
    std::size_t anfang = 0;
    int befehl = -1;
    double zuletzt = ab;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const emu::LogEntry &e = log[i];
        if (e.dir == Dir::Note || e.time < ab)
            continue;
        if (e.time - zuletzt >= STILLE)
            ++s.pausen;
        zuletzt = e.time;
        if (e.dir != Dir::FromPc)
            continue;
        if (e.byte == 0xA2)
            anfang = i;
        if (befehl < 0 && e.byte == static_cast<unsigned char>(gruppe))
            befehl = int(i);
        if (befehl >= 0 && e.byte == 0xA3) {
            s.latenz = e.time + BYTE_ZEIT - ab;
            s.vorDemErsten = log[anfang].time - ab;
            const auto gesendet = std::count_if(log.begin() + long(anfang), log.begin() + long(i) + 1,
                                                [](const emu::LogEntry &x) { return x.dir == Dir::FromPc; });
            s.drahtzeit = double(2 * gesendet - 1) * BYTE_ZEIT;
            s.gesehen = true;
            break;
        }
    }
    return s;
}

// taste: the value typed into the field and confirmed with a real Enter
// through the window layer's key events (the time counts from the Enter),
// else set and committed by the field's commit itself; verzugMs after the
// dialog's loop began to wait.
Schreibung wertZumDraht(EmulatorPort &link, void (*dialog)(), int feld, double wert, char gruppe, bool taste,
                        int verzugMs)
{
    OPEN_COM(4);
    double tab = -1, tabWand = 0;
    std::size_t vorher = 0;
    QTimer beobachten;
    QObject::connect(&beobachten, &QTimer::timeout, [&] {
        if (tab < 0 || !TopPopup())
            return;
        const std::string pc = link.emu.fromPc();
        const std::size_t befehl = pc.find(gruppe, vorher);
        if ((befehl != std::string::npos && pc.find('\xA3', befehl) != std::string::npos) || Timer() - tabWand > 3.0)
            UserCommit(TopPopup(), FindCtrlByName(TopPopup(), "ABBR_TASTE"));
    });
    beobachten.start(1);
    // The first turn of the dialog's loop makes its first sends (change
    // send, axis select); the user types while a later one waits.
    uitest::ScriptAnswers({uitest::Do([](int) {}), uitest::Do([&](int p) {
                               QTimer::singleShot(verzugMs, Qt::PreciseTimer, [&, p] {
                                   if (taste)
                                       UserType(p, feld, fmt::format("{}", wert));
                                   else
                                       SetCtrlVal(p, feld, wert);
                                   vorher = link.emu.fromPc().size();
                                   tab = link.emu.logTime();
                                   tabWand = Timer();
                                   if (taste)
                                       UserKey(p, "Return");
                                   else
                                       UserCommit(p, feld);
                               });
                           })});
    dialog();
    uitest::ClearAnswers();
    Delay(0.05); // the last byte is logged
    return tab < 0 ? Schreibung{} : schreibungImLog(link.emu.log(), tab, gruppe);
}

// The mean latency beside the write's wire time, and as a ratio to the
// bound: the wire time, the rest and the prescribed pauses.
void zaehlen(benchmark::State &state, const Schreibung &summe)
{
    const double n = double(state.iterations());
    const double grenze = summe.drahtzeit + summe.pausen * PAUSE + RUHE * n;
    state.counters["commit_to_wire_ms"] = summe.latenz / n * 1000;
    state.counters["wire_ms_of_write"] = summe.drahtzeit / n * 1000;
    state.counters["pauses"] = summe.pausen / n;
    state.counters["bound_ms"] = grenze / n * 1000;
    state.counters["ratio"] = summe.latenz / grenze;
    state.counters["beyond_bound_ms"] = (summe.latenz - grenze) / n * 1000;
}

// Enter in a field of a dialog until its write of group gruppe.
void wertMessen(benchmark::State &state, void (*dialog)(), int feld, double wert, char gruppe,
                bool taste = false)
{
    EmulatorPort link(BENCHKARTE("QM4KG", 9600));
    uitest::ResetUi();
    karteOnline(link);
    Schreibung summe;
    double laengste = 0;
    int runde = 0;
    for (auto _ : state) {
        // Each run a millisecond later: the commit meets the loop's polls
        // in every phase.
        const Schreibung s = wertZumDraht(link, dialog, feld, wert, gruppe, taste, 30 + runde++ % 10);
        if (!s.gesehen) {
            state.SkipWithError(
                fmt::format("no write of 0x{:02X} after the commit", static_cast<unsigned char>(gruppe)).c_str());
            break;
        }
        summe.latenz += s.latenz;
        summe.drahtzeit += s.drahtzeit;
        summe.pausen += s.pausen;
        laengste = std::max(laengste, s.latenz - s.drahtzeit - s.pausen * PAUSE - RUHE);
        summe.vorDemErsten += s.vorDemErsten;
    }
    zaehlen(state, summe);
    state.counters["max_beyond_bound_ms"] = laengste * 1000;
    state.counters["commit_to_first_byte_ms"] = summe.vorDemErsten / double(state.iterations()) * 1000;
    OPEN_COM(0);
}

// Imin A of the valve dialog, whose live position display closes its
// measured-value transfer first: group C.
void WertZumDraht(benchmark::State &state)
{
    wertMessen(state, VENTPAR, P_VENTPAR1_STROMA_1, 234.0, '\xC2');
}

// A gain of the controller dialog: group E.
void ReglerWertZumDraht(benchmark::State &state)
{
    wertMessen(state, REGPAR, P_REGPAR_STELLV, 12.5, '\xC4');
}

// The same gain confirmed with the Enter key in its field.
void ReglerWertMitEnter(benchmark::State &state)
{
    wertMessen(state, REGPAR, P_REGPAR_STELLV, 12.5, '\xC4', true);
}

// Signal settings every card accepts: command 0..10 V, actual 4..20 mA.
void signalWerte()
{
    for (std::size_t a = 0; a < 2; ++a) {
        wegEinheit[a] = 1;
        sollSigTyp[a] = 7;
        sollBenEing[a] = 0;
        sollAufl[a] = istAufl[a] = 0.01;
        istSigTyp[a] = 5;
        istBenEing[a] = int(2 + 2 * a);
        offsetMesssys[a] = 0;
        lastDrEinheit[a] = lastDrMessart[a] = 0;
        lastDrZylV[a] = 1;
        for (std::size_t s = 0; s < 2; ++s) {
            lastDrSigTyp[a][s] = 9;
            lastDrBenEing[a][s] = a == 0 ? int(1 + 2 * s) : int(6 + s);
            lastDrAufl[a][s] = 1;
            lastDrOffset[a][s] = 0;
        }
        achsname[a] = "<<DEFAULT>>";
    }
}

// The first paint of a window after it was armed.
class ErsteMalung : public QObject
{
  public:
    double zeit = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (zeit == 0 && e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            zeit = Timer();
        return false;
    }
};

// The signal dialog of the largest card on line: from the menu's call
// until the dialog is painted on screen (manual time), and until it waits
// for the user (the pressure-set selector sent and echoed meanwhile).
void SignaleOeffnen(benchmark::State &state, bool paced)
{
    const emu::CardSpec karte = emu::cardSpec("QM4KK", ';');
    EmulatorPort link(MODELLKARTE(karte, paced));
    uitest::ResetUi();
    karteOnline(link, karte);
    signalWerte();
    OPEN_COM(4); // open, as reading the card leaves it
    ErsteMalung malung;
    qApp->installEventFilter(&malung);
    double bereit = 0;
    const auto oeffnen = [&] {
        malung.zeit = 0;
        const double t0 = Timer();
        double t1 = 0;
        uitest::ScriptAnswers({uitest::Do([&](int) { t1 = Timer(); }), uitest::Press("ABBR_TASTE")});
        SOLLISTKONF();
        bereit = t1 - t0;
        return t1 > 0 && malung.zeit > 0 ? malung.zeit - t0 : -1.0;
    };
    // The first opening of the run also pays the process's first widgets.
    if (const double erst = oeffnen(); erst >= 0)
        state.counters["first_shown_ms"] = erst * 1000;
    else
        state.SkipWithError("the dialog was not painted, or did not wait for the user");
    double summeBereit = 0;
    for (auto _ : state) {
        const double gezeigt = oeffnen();
        if (gezeigt < 0) {
            state.SkipWithError("the dialog was not painted, or did not wait for the user");
            break;
        }
        state.SetIterationTime(gezeigt);
        summeBereit += bereit;
    }
    state.counters["ready_ms"] = summeBereit * 1000 / double(state.iterations());
    qApp->removeEventFilter(&malung);
    OPEN_COM(0);
}

BENCHMARK_CAPTURE(SignaleOeffnen, unpaced, false)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SignaleOeffnen, paced_9600, true)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DialogLeerlauf, compliance, COMPPAR)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(DialogLeerlauf, ventil, VENTPAR)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(DialogLeerlauf, digitalein, DIGITALEIN)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(WertZumDraht)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReglerWertZumDraht)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReglerWertMitEnter)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BENCH_MAIN(argc, argv);
}
