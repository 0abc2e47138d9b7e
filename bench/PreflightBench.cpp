#include "TenThousandTitles.h"

#include "style/Subtitle.h"
#include "titles/TitleListText.h"
#include "tools/PreflightChecker.h"

#include <benchmark/benchmark.h>

namespace {

// Every check over 10,000 titles, as a Run with the initial settings. Each
// title reads at 24 characters a second, so each gives one row.
void Preflight_CheckTitles10000(benchmark::State &state)
{
    const QStringList blocks = TitleListText::splitBlocks(BenchTitles::tenThousandTitles());
    auto style = std::make_shared<Subtitle>();
    style->framerate = QStringLiteral("25");
    qsizetype rows = 0;
    for (auto _ : state) {
        PreflightChecker checker(PreflightOptions{}, 12, style->wrapmethod);
        rows = checker.CheckTitles(blocks, style).rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(Preflight_CheckTitles10000)->Unit(benchmark::kMillisecond);

} // namespace
