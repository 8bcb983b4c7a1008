// An open parameter dialog on line against the emulator paced at 9600
// baud, with the main panel's status poll ticking every 2 s: the
// processor time of the program's thread while nobody touches the dialog
// (compliance: frame only; valve: with its live position display), and
// the time from a committed value (Enter in the field) until its write
// has left the PC and been echoed, beside the wire time of that write;
// the same for a gain of the controller dialog as a ratio to its wire bound.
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

namespace
{

constexpr double MESSDAUER = 6.0;
constexpr double BYTE_ZEIT = 11.0 / 9600; // start, 8 data, even parity, stop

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
    for (auto _ : state)
        state.counters["cpu_percent"] = LEERLAUF_CPU(dialog, "ABBR_TASTE", MESSDAUER);
    OPEN_COM(0);
}

// Enter in Imin A after a new value: until the group C write has been echoed
// and the dialog polls again.
void WertZumDraht(benchmark::State &state)
{
    EmulatorPort link(BENCHKARTE("QM4KG", 9600));
    uitest::ResetUi();
    karteOnline(link);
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
    EmulatorPort link(BENCHKARTE("QM4KG", 9600));
    uitest::ResetUi();
    karteOnline(link);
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
        return (malung.zeit > 0 ? malung.zeit : t1) - t0;
    };
    // The first opening of the run also pays the process's first widgets.
    state.counters["first_shown_ms"] = oeffnen() * 1000;
    double summeBereit = 0;
    for (auto _ : state) {
        state.SetIterationTime(oeffnen());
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
BENCHMARK(WertZumDraht)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReglerWertZumDraht)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BENCH_MAIN(argc, argv);
}
