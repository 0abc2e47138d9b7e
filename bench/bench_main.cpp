#include "platform/Fonts.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <cstring>
#include <vector>

namespace {

// CSV names every counter in its header, which it prints with the first
// benchmark's results: benchmarks with counters of their own are kept until
// all have run and printed together, under one header naming them all.
class WholeCsvReporter : public benchmark::CSVReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override { runs_.insert(runs_.end(), runs.begin(), runs.end()); }
    void Finalize() override
    {
        if (!runs_.empty())
            CSVReporter::ReportRuns(runs_);
        CSVReporter::Finalize();
    }

private:
    std::vector<Run> runs_;
};

bool asksForCsv(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--benchmark_format=csv") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // widgets: the movie player is one
    Fonts::installSubstitutions();
    const bool csv = asksForCsv(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (csv) {
        WholeCsvReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
