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

// Passes everything on to the reporter that shows it, noting whether a
// benchmark ended with an error: the process then fails, so that a script
// timing it prints no figure of a run that did not happen.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorNotingReporter(benchmark::BenchmarkReporter &shown) : shown_(shown) {}

    bool ReportContext(const Context &context) override { return shown_.ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            failed_ = failed_ || run.error_occurred;
        shown_.ReportRuns(runs);
    }
    void Finalize() override { shown_.Finalize(); }

    bool failed() const { return failed_; }

private:
    benchmark::BenchmarkReporter &shown_;
    bool failed_ = false;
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
    // What the library does not know is a mistake, not a wish to run everything.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    WholeCsvReporter csvReporter;
    ErrorNotingReporter reporter(csv ? csvReporter : *benchmark::CreateDefaultDisplayReporter());
    // A filter that matches nothing measured nothing: that fails too.
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return ran > 0 && !reporter.failed() ? 0 : 1;
}
