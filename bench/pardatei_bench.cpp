// The parameter file of a full two-axis set with a full profile store:
// writing its text, parsing it back, and a whole load (parse, take over,
// validate) as opening a file does it.
#include "bench/Benchlauf.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Pardatei.h"
#include "parameter/Partest.h"
#include "profiles/Profilspeicher.h"
#include "analysis/Vorgabewerte.h"
#include "tests/support/Ausgangslage.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{

// Sets up the global state as a two-axis card with default values and a filled profile store, and
// returns its file text. The globals stay filled afterwards, which BM_WriteFileText relies on.
std::string vollerSatz()
{
    AUSGANGSLAGE();
    anzHwAchsen[0] = 2;
    achsAnzahl[0] = 2;
    achsAktiv[0] = 3;
    INIT_NETZ_ACHSEN();
    DEFAULT_WERTE();
    // 100 records spread over the 16 profiles.
    for (int n = 0; n < MAX_SEQUENZEN; ++n) {
        // Records are dealt out in turn: n = 0, 16, 32 and so on go to profile 0, so with 100
        // records profiles 0 to 3 get seven and the others six.
        profilNr = n % ANZ_PROFILE;
        Sequenz *s = profilListe[profilNr];
        // Walks to the end of the chosen profile's list, so the new record goes in behind those
        // already there.
        while (s != nullptr && !SEQUENZ_ENDE(s)) {
            s = s->naechste;
        }
        sequenz = Sequenz{10.0 + n, 50.0 + n, 100.0, 100.0, 0.5, 0};
        SEQUENZ_UEBERNEHMEN(s);
    }
    // The loop leaves this at 99 % 16 = 3.
    profilNr = 0;
    return PARDATEI_TEXT();
}

void laden(const std::string &text)
{
    ParDateiInhalt inhalt;
    ZeilenQuelle q(text);
    PARDATEI_LESEN(q, inhalt, false);
    for (int a = 0; a < 2; ++a) {
        PARDATEI_BLOCK_UEBERNEHMEN(inhalt.bloecke[a], a, NR_NETZ_ACHSE(0, a, 0));
    }
    // The store still holds the records of vollerSatz or of the previous pass, so it is emptied
    // before the parsed ones are taken over.
    INIT_PROFILE();
    PARDATEI_PROFILE_UEBERNEHMEN(inhalt);
}

void BM_WriteFileText(benchmark::State &state)
{
    // Built once outside the timed loop; the text itself serves only for the line count.
    const std::string text = vollerSatz();
    state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PARDATEI_TEXT());
    }
}
BENCHMARK(BM_WriteFileText)->Unit(benchmark::kMicrosecond);

void BM_ParseFileText(benchmark::State &state)
{
    const std::string text = vollerSatz();
    for (auto _ : state) {
        // A new result and a new source for each pass, so every parse starts at the first line
        // with nothing left over.
        ParDateiInhalt inhalt;
        ZeilenQuelle q(text);
        benchmark::DoNotOptimize(PARDATEI_LESEN(q, inhalt, false));
    }
}
BENCHMARK(BM_ParseFileText)->Unit(benchmark::kMicrosecond);

void BM_LoadAndValidate(benchmark::State &state)
{
    const std::string text = vollerSatz();
    for (auto _ : state) {
        laden(text);
        benchmark::DoNotOptimize(TEST_PAR_TOTAL(0));
    }
}
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BENCH_LAUF(argc, argv);
}
