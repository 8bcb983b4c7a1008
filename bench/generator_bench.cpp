// Profile graph figures of the generator: a full redraw (arrays rebuilt,
// scaled, every sequence and stop cross drawn and painted) of the largest
// profile the graph draws (99 records, 98 moves), the same for a
// 100-record profile (refused: too many moves to draw), and the highlight
// refresh when the current sequence moves to the next one.
#include "bench/Benchlauf.h"
#include "dialogs/Profilgraph.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "profiles/Profilspeicher.h"
#include "resources/generator.h"

#include <benchmark/benchmark.h>

namespace
{

// Profile 0 with n records: a zigzag with a stop after every fourth.
void profilFuellen(int n)
{
    INIT_PROFILE();
    Sequenz *r = profilListe[0];
    for (int i = 0; i < n; ++i) {
        sequenz = Sequenz{};
        sequenz.sollPos = (i % 2 == 0) ? 10.0 + i : 200.0 - i;
        sequenz.geschw = 50.0 + (i % 5) * 10.0;
        sequenz.beschl = sequenz.verz = 400.0;
        sequenz.stopZeit = i % 4 == 3 ? 0.5 : 0.0;
        r = SEQUENZ_UEBERNEHMEN(r)->naechste;
    }
    sequenz = Sequenz{};
}

ProfilGraphFenster fenster()
{
    InitUserInterface(0, nullptr);
    ProfilGraphFenster f;
    f.panel = LoadPanel(0, "generator.uir", P_GENERAT);
    f.ctrl = P_GENERAT_GRAPH;
    DisplayPanel(f.panel);
    ProcessSystemEvents();
    return f;
}

void vollNeu(benchmark::State &state, int saetze)
{
    ProfilGraphFenster f = fenster();
    profilFuellen(saetze);
    profilNr = 0;
    seqNr = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GRAPH_PROFIL(f, 0));
        ProcessSystemEvents();
    }
    state.counters["sequenzen"] = f.neuGezeichnet;
    DiscardPanel(f.panel);
    INIT_PROFILE();
}

} // namespace

static void BM_FullRedraw99Records(benchmark::State &state)
{
    vollNeu(state, 99);
}
BENCHMARK(BM_FullRedraw99Records)->Unit(benchmark::kMillisecond);

static void BM_FullRedraw100Records(benchmark::State &state)
{
    vollNeu(state, 100);
}
BENCHMARK(BM_FullRedraw100Records)->Unit(benchmark::kMillisecond);

static void BM_HighlightNextSequence(benchmark::State &state)
{
    ProfilGraphFenster f = fenster();
    profilFuellen(99);
    profilNr = 0;
    seqNr = 40;
    GRAPH_PROFIL(f, 0);
    int gezeichnet = 0;
    for (auto _ : state) {
        seqNr = seqNr == 40 ? 41 : 40;
        GRAPH_PROFIL(f, 1);
        ProcessSystemEvents();
        gezeichnet = f.neuGezeichnet;
    }
    state.counters["sequenzen"] = gezeichnet;
    DiscardPanel(f.panel);
    INIT_PROFILE();
}
BENCHMARK(BM_HighlightNextSequence)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BENCH_LAUF(argc, argv);
}
