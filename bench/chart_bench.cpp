// Chart figures: a full redraw of a strip chart with six traces of 1000
// rows, and one batched append of 11 rows (only the new segment drawn).
// QT_SCALE_FACTOR=2 measures the same at a device pixel ratio of 2.
#include "bench/Benchlauf.h"
#include "platform/Ui.h"
#include "platform/UiGraphWidget.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

std::vector<double> Rows(int from, int k)
{
    std::vector<double> v;
    for (int r = from; r < from + k; ++r)
        for (int t = 0; t < 6; ++t)
            v.push_back(2.5 * std::sin(r * 0.02 + t * 0.9));
    return v;
}

std::unique_ptr<ui::ChartWidget> Chart()
{
    InitUserInterface(0, nullptr);
    auto w = std::make_unique<ui::ChartWidget>(nullptr);
    w->resize(600, 330);
    w->yAxis.min = -3, w->yAxis.max = 3, w->yAxis.divisions = 6;
    w->traceCount = 6;
    w->pointsPerScreen = 1001;
    w->show();
    QApplication::processEvents();
    return w;
}

} // namespace

static void BM_FullRedrawSixTraces1000Rows(benchmark::State &state)
{
    auto w = Chart();
    std::vector<double> rows = Rows(0, 1000);
    w->appendRows(rows.data(), 1000, 6);
    for (auto _ : state) {
        w->redrawAll();
        w->repaint();
    }
}
BENCHMARK(BM_FullRedrawSixTraces1000Rows)->Unit(benchmark::kMillisecond);

static void BM_BatchedAppendElevenRows(benchmark::State &state)
{
    auto w = Chart();
    std::vector<double> rows = Rows(0, 1000);
    int at = 0;
    w->redrawAll();
    for (auto _ : state) {
        if (at + 11 > 1000) {
            state.PauseTiming();
            for (auto &t : w->traces)
                t.values.clear();
            w->redrawAll();
            at = 0;
            state.ResumeTiming();
        }
        QRect dirty = w->appendRows(rows.data() + at * 6, 11, 6);
        w->repaint(dirty);
        at += 11;
    }
}
BENCHMARK(BM_BatchedAppendElevenRows)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BENCH_LAUF(argc, argv);
}
