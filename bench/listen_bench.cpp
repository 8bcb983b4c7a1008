// Lists, rings and tables filled item by item on a shown panel, the
// window system's events let run after every item as a window's loop
// does between its reads: the time per item of the first and of the last
// thousand of 10,000, in processor time of the thread. "last_to_first" is 1 where an item costs what it
// costs and grows with the length where each item costs the whole list.
#include "bench/Benchlauf.h"
#include "platform/Ui.h"
#include "platform/UiTable.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <ctime>

namespace
{

constexpr int ANZAHL = 10000;
constexpr int TAUSEND = 1000;

// A line as long as a diagnosis explanation, a little different each time.
// The thread's processor time: the machine's load does not count in it.
double cpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

std::string zeile(int i)
{
    return fmt::format("{:5} Ventil {} meldet eine Abweichung der Lage vom Sollwert{}", i, i % 7,
                       std::string(std::size_t(i % 23), '.'));
}

int zaehlen(int panel, int ctrl, UiCtrlType typ)
{
    int n = -1;
    if (typ == CTRL_TABLE)
        GetNumTableRows(panel, ctrl, &n);
    else
        GetNumListItems(panel, ctrl, &n);
    return n;
}

void anhaengen(int panel, int ctrl, UiCtrlType typ, int i)
{
    if (typ != CTRL_TABLE) {
        InsertListItem(panel, ctrl, -1, zeile(i), i);
        return;
    }
    InsertTableRows(panel, ctrl, -1, 1);
    SetTableCellVal(panel, ctrl, TablePoint{1, i + 1}, i);
    SetTableCellVal(panel, ctrl, TablePoint{2, i + 1}, zeile(i));
}

struct Fuellung {
    int gehalten = 0; // items the control holds at the end
    double erste = 0, letzte = 0, alle = 0, einf = 0;
};

Fuellung einmalFuellen(UiCtrlType typ)
{
    const int panel = NewPanel(0, "Liste", 50, 50, 300, 560);
    const int ctrl = NewCtrl(panel, typ, "", 10, 10);
    SetCtrlAttribute(panel, ctrl, Attr::Width, 520);
    SetCtrlAttribute(panel, ctrl, Attr::Height, 260);
    if (typ == CTRL_TABLE) {
        InsertTableColumns(panel, ctrl, -1, 1, CELL_NUMERIC);
        InsertTableColumns(panel, ctrl, -1, 1, CELL_TEXT);
    }
    InstallPopup(panel);
    ProcessSystemEvents();
    Fuellung f;
    const double t0 = cpu();
    double t = t0;
    for (int i = 0; i < ANZAHL; ++i) {
        const double e0 = cpu();
        anhaengen(panel, ctrl, typ, i);
        f.einf += cpu() - e0;
        ProcessSystemEvents();
        if (i == TAUSEND - 1)
            f.erste = cpu() - t0;
        if (i == ANZAHL - TAUSEND - 1)
            t = cpu();
    }
    f.letzte = cpu() - t;
    f.alle = cpu() - t0;
    f.gehalten = zaehlen(panel, ctrl, typ);
    RemovePopup(panel);
    DiscardPanel(panel);
    return f;
}

bool vollstaendig(benchmark::State &state, const Fuellung &f)
{
    if (f.gehalten == ANZAHL && f.erste > 0)
        return true;
    state.SkipWithError(fmt::format("the control holds {} of {} items", f.gehalten, ANZAHL).c_str());
    return false;
}

void fuellen(benchmark::State &state, UiCtrlType typ)
{
    InitUserInterface(0, nullptr);
    for (auto _ : state) {
        const Fuellung f = einmalFuellen(typ);
        if (!vollstaendig(state, f))
            break;
        state.counters["us_per_item"] = 1e6 * f.alle / ANZAHL;
        state.counters["first_1000_us_per_item"] = 1e6 * f.erste / TAUSEND;
        state.counters["last_1000_us_per_item"] = 1e6 * f.letzte / TAUSEND;
        state.counters["last_to_first"] = f.letzte / f.erste;
        state.counters["insert_us_per_item"] = 1e6 * f.einf / ANZAHL;
    }
}

// A table row (a number and the line) against a list item of the line,
// filled alternately, three times each, in one run: the machine's speed
// moves both alike. The table has the layer's own row labels, the row
// numbers; the program's one table (the fieldbus window's process data)
// holds eight rows of blank labels of a fixed width, which is not
// measured here.
void tabelleZuListe(benchmark::State &state)
{
    InitUserInterface(0, nullptr);
    for (auto _ : state) {
        double liste = 0, tabelle = 0;
        for (int runde = 0; runde < 3; ++runde) {
            const Fuellung l = einmalFuellen(CTRL_LIST), t = einmalFuellen(CTRL_TABLE);
            if (!vollstaendig(state, l) || !vollstaendig(state, t))
                return;
            liste += l.alle;
            tabelle += t.alle;
        }
        state.counters["list_us_per_item"] = 1e6 * liste / (3 * ANZAHL);
        state.counters["table_us_per_row"] = 1e6 * tabelle / (3 * ANZAHL);
        state.counters["table_to_list"] = tabelle / liste;
    }
}

} // namespace

BENCHMARK_CAPTURE(fuellen, list, CTRL_LIST)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(fuellen, ring, CTRL_RING)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(fuellen, table, CTRL_TABLE)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(tabelleZuListe)->Name("table_against_list")->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::AddCustomContext("leaves out",
                                "offscreen, the painting through the display; the program's one table, eight "
                                "rows of blank labels of a fixed width");
    return BENCH_LAUF(argc, argv);
}
