// The language table read as the program reads it at every start, before
// its first window shows: the table of one language from the whole file.
#include "support/LabelTable.h"
#include "support/LangXml.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LanguageTableLoad(benchmark::State &state)
{
    const QString file = x_langxml::langxml();
    const QString language = state.range(0) ? QStringLiteral("German") : QStringLiteral("English");
    qint64 labels = 0;
    for (auto _ : state) {
        const LocalizationDictClass table = LabelTable::load(file, language);
        labels = table.count();
        benchmark::DoNotOptimize(labels);
    }
    state.counters["labels"] = double(labels);
}
BENCHMARK(BM_LanguageTableLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same table as the start's worker makes it, in one pass over the text.
void BM_LanguageTableLoadPlain(benchmark::State &state)
{
    const QString file = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>") + x_langxml::langxml();
    const QString language = state.range(0) ? QStringLiteral("German") : QStringLiteral("English");
    qint64 labels = 0;
    for (auto _ : state) {
        LocalizationDictClass table;
        benchmark::DoNotOptimize(table.LoadPlain(file, language));
        labels = table.count();
    }
    state.counters["labels"] = double(labels);
}
BENCHMARK(BM_LanguageTableLoadPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
