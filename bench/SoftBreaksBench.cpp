// Cutting one long line into the editor's pieces: letters, and a letter with
// a run of combining marks after it (a grapheme cluster far longer than a
// piece). Each should take time in proportion to the line's length, which
// the complexity line (BigO, RMS) shows.
#include "titles/SoftBreaks.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

QString line(int length, bool marks)
{
    if (!marks)
        return QString(length, u'a');
    return u'a' + QString(length - 1, QChar(0x0301));
}

void SoftBreaks_LongLine(benchmark::State &state)
{
    const int length = int(state.range(0));
    const QString text = line(length, state.range(1) == 1);
    for (auto _ : state) {
        SoftBreaks breaks;
        const QString form = breaks.widgetForm(text);
        benchmark::DoNotOptimize(form.data());
    }
    state.SetComplexityN(length);
}
BENCHMARK(SoftBreaks_LongLine)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
