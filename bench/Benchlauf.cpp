// The benchmarks' run and its exit status.
#include "bench/Benchlauf.h"

#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <cstdio>

namespace
{

// Shows what the display the flags chose shows, and keeps the runs that
// could not give their figure.
class Fehlerliste : public benchmark::BenchmarkReporter
{
  public:
    explicit Fehlerliste(benchmark::BenchmarkReporter *anzeige) : anzeige_(anzeige) {}
    bool ReportContext(const Context &context) override { return anzeige_->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.error_occurred)
                fehler.push_back(r.benchmark_name() + ": " + r.error_message);
        anzeige_->ReportRuns(runs);
    }
    void Finalize() override { anzeige_->Finalize(); }

    std::vector<std::string> fehler;

  private:
    benchmark::BenchmarkReporter *anzeige_; // the library's own, not ours to delete
};

} // namespace

int BENCH_ENDE(std::size_t passend, const std::vector<std::string> &fehler)
{
    if (passend == 0) {
        fmt::print(stderr, "no benchmark matches: nothing was measured\n");
        return 1;
    }
    if (fehler.empty())
        return 0;
    fmt::print(stderr, "{} of {} benchmarks could not be measured:\n", fehler.size(), passend);
    for (const std::string &f : fehler)
        fmt::print(stderr, "  {}\n", f);
    return 1;
}

int BENCH_LAUF(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Fehlerliste liste(benchmark::CreateDefaultDisplayReporter());
    const std::size_t passend = benchmark::RunSpecifiedBenchmarks(&liste);
    benchmark::Shutdown();
    std::fflush(stdout);
    return BENCH_ENDE(passend, liste.fehler);
}
