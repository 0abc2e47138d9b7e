// Splitting one long title without blanks, and finding and replacing in a
// long text with many occurrences: each should take time in proportion to
// the text's length, which the complexity line (BigO, RMS) shows.
#include "document/TextSearch.h"
#include "style/Subtitle.h"
#include "titles/TitleSplitJoin.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// length characters without a blank; with wide 1, every tenth is beyond 16
// bits (two UTF-16 units).
QString unbroken(int length, bool wide)
{
    QString text;
    text.reserve(2 * length);
    for (int i = 0; i < length; ++i) {
        if (wide && i % 10 == 9)
            text += QStringLiteral("\U0001F600");
        else
            text += QChar(u'a' + i % 26);
    }
    return text;
}

// The spotting Split of a title whose text gives no blank from its middle
// on: the division point, then the two blocks.
void Split_UnbrokenTitle(benchmark::State &state)
{
    const int length = int(state.range(0));
    const QString text = unbroken(length, state.range(1) == 1);
    const QString block = QStringLiteral("/tc 00:00:10:00 00:00:14:01\r") + text;
    const auto style = std::make_shared<Subtitle>();
    for (auto _ : state) {
        const int division = TitleSplitJoin::divisionPoint(text);
        const TitleSplitJoin::SplitResult parts = TitleSplitJoin::split(
            block, division, QStringLiteral("00:00:11:24"), QStringLiteral("00:00:12:02"), style);
        benchmark::DoNotOptimize(parts.first.data());
    }
    state.SetComplexityN(length);
}
BENCHMARK(Split_UnbrokenTitle)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Find with case counting, passing an occurrence of another case every
// three characters before the one that matches at the end, and Replace All
// of every third character.
QString manyOccurrences(int length, bool wide)
{
    QString text;
    text.reserve(2 * length + 4);
    for (int i = 0; i + 3 <= length; i += 3)
        text += wide && i % 30 == 0 ? QStringLiteral("A\U0001F600") : QStringLiteral("Ab ");
    return text + QStringLiteral("ab");
}

void Search_PassingOccurrences(benchmark::State &state)
{
    const int length = int(state.range(0));
    const QString text = manyOccurrences(length, state.range(1) == 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextSearch::findfunction(text, QStringLiteral("ab"), 1, length + 2, true));
    state.SetComplexityN(length);
}
BENCHMARK(Search_PassingOccurrences)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void Search_ReplaceAll(benchmark::State &state)
{
    const int length = int(state.range(0));
    const QString text = manyOccurrences(length, state.range(1) == 1);
    for (auto _ : state) {
        const TextSearch::ReplaceAllResult result =
            TextSearch::replaceAll(text, QStringLiteral("a"), 1, length + 2, false, QStringLiteral("e"));
        benchmark::DoNotOptimize(result.text.data());
    }
    state.SetComplexityN(length);
}
BENCHMARK(Search_ReplaceAll)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
