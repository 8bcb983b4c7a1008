// The compliance dialog and the controller dialog open on line against
// the emulator paced at 9600 baud, nobody touching them, the main panel's
// status poll ticking: once with the focus on the OK button and then with
// it in the numeric gain field, whose caret blinks at the desktop's rate
// until it rests: in the first seconds after the focus came, once it
// rests, and over the first minute. The processor time of the program's
// thread in percent of a core, its sleeps per second, and the paints per
// second of the numeric fields' boxes and of their text lines.
// "focused_to_unfocused" is the focused run's processor time over the
// unfocused one's, "resting_" and "first_minute_" those of the other two.
// The floor of any blink: the unfocused dialog once more, with a bare
// caret of one colour beside its fields that blinks at the same rate
// ("bare_blink_"); "focused_to_bare_blink" is the numeric field's blinking
// caret over it.
#include "bench/Benchkarte.h"
#include "communication/Serhand.h"
#include "dialogs/Paramet.h"
#include "parameter/Kartendaten.h"
#include "platform/UiProbe.h"
#include "resources/paramet.h"
#include "tests/support/UiHarness.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QTimerEvent>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{

constexpr double MESSDAUER = 10.0;
constexpr double RUHE = 10.0; // the caret's rest after the last input
constexpr double MINUTE = 60.0;

struct Malzaehler : QObject {
    long box = 0, zeile = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            if (qobject_cast<QAbstractSpinBox *>(o))
                ++box;
            else if (qobject_cast<QLineEdit *>(o) && qobject_cast<QAbstractSpinBox *>(o->parent()))
                ++zeile;
        }
        return false;
    }
};

// A caret's size in one colour, turned on and off as the text line turns
// its caret: what every blink costs, whatever the caret paints.
class Blinkboden : public QWidget
{
  public:
    explicit Blinkboden(QWidget *flaeche) : QWidget(flaeche)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(2, 2, 1, 16);
        show();
        takt.start(std::max(1, QGuiApplication::styleHints()->cursorFlashTime() / 2), this);
    }

  protected:
    void timerEvent(QTimerEvent *e) override
    {
        if (e->timerId() != takt.timerId())
            return QWidget::timerEvent(e);
        an = !an;
        update();
    }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), an ? Qt::black : Qt::white); }

  private:
    QBasicTimer takt;
    bool an = false;
};

struct Lauf {
    Leerlauf l;
    double boxJeS = 0, zeileJeS = 0;
};

// The dialog measured with the focus put on ctrl once it is up, with a
// bare caret beside it when boden; its panel is the popup that has a
// control named kennung.
Lauf leerlauf(EmulatorPort &link, void (*dialog)(), const char *kennung, const char *ctrl,
              double vorlauf = 0.5, double dauer = MESSDAUER, bool boden = false)
{
    SetPopupObserver([kennung, ctrl, boden](int panel) {
        if (FindCtrlByName(panel, kennung) > 0)
            QTimer::singleShot(0, [panel, ctrl, boden] {
                SetActiveCtrl(panel, FindCtrlByName(panel, ctrl));
                if (boden)
                    new Blinkboden(PanelWidget(panel));
            });
    });
    Malzaehler m;
    qApp->installEventFilter(&m);
    Lauf r;
    r.l = LEERLAUF(dialog, "ABBR_TASTE", dauer, link, vorlauf);
    qApp->removeEventFilter(&m);
    SetPopupObserver({});
    // The paints of the whole run, the time before the measure too.
    r.boxJeS = double(m.box) / (vorlauf + dauer);
    r.zeileJeS = double(m.zeile) / (vorlauf + dauer);
    return r;
}

void idleMessen(benchmark::State &state, void (*dialog)(), const char *feld)
{
    EmulatorPort link(BENCHKARTE("QM4KG", 9600));
    uitest::ResetUi();
    BENCH_VERBINDEN(link, emu::cardSpec("QM4KG", ';'), 9600);
    for (int a = 0; a < 2; ++a) {
        imin_A[a] = 100;
        imax_A[a] = 1000;
        ventiltyp[a] = '0';
        reglerEin[a] = 1;
    }
    for (auto _ : state) {
        const Lauf ohne = leerlauf(link, dialog, feld, "OK_TASTE");
        const Lauf mit = leerlauf(link, dialog, feld, feld);
        if (mit.zeileJeS < 1) {
            state.SkipWithError("the focused field's caret did not blink");
            break;
        }
        const Lauf ruhend = leerlauf(link, dialog, feld, feld, 0.5 + RUHE + 0.5);
        const Lauf minute = leerlauf(link, dialog, feld, feld, 0.5, MINUTE);
        const Lauf boden = leerlauf(link, dialog, feld, "OK_TASTE", 0.5, MESSDAUER, true);
        state.counters["unfocused_cpu_percent"] = ohne.l.cpuProzent;
        state.counters["focused_cpu_percent"] = mit.l.cpuProzent;
        state.counters["focused_to_unfocused"] = mit.l.cpuProzent / ohne.l.cpuProzent;
        state.counters["unfocused_sleeps_per_s"] = ohne.l.schlaefeJeS;
        state.counters["focused_sleeps_per_s"] = mit.l.schlaefeJeS;
        state.counters["focused_box_paints_per_s"] = mit.boxJeS;
        state.counters["focused_line_paints_per_s"] = mit.zeileJeS;
        state.counters["unfocused_box_paints_per_s"] = ohne.boxJeS;
        state.counters["resting_cpu_percent"] = ruhend.l.cpuProzent;
        state.counters["resting_to_unfocused"] = ruhend.l.cpuProzent / ohne.l.cpuProzent;
        state.counters["first_minute_cpu_percent"] = minute.l.cpuProzent;
        state.counters["first_minute_to_unfocused"] = minute.l.cpuProzent / ohne.l.cpuProzent;
        state.counters["bare_blink_cpu_percent"] = boden.l.cpuProzent;
        state.counters["bare_blink_to_unfocused"] = boden.l.cpuProzent / ohne.l.cpuProzent;
        state.counters["focused_to_bare_blink"] = mit.l.cpuProzent / boden.l.cpuProzent;
    }
    OPEN_COM(0);
}

// The compliance dialog, its gain field.
void BM_FocusedNumericIdle(benchmark::State &state)
{
    idleMessen(state, COMPPAR, "CC_GAIN");
}

// The controller dialog, its gain field.
void BM_FocusedNumericIdleController(benchmark::State &state)
{
    idleMessen(state, REGPAR, "STELLV");
}

} // namespace

BENCHMARK(BM_FocusedNumericIdle)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FocusedNumericIdleController)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    return BENCH_MAIN(argc, argv);
}
