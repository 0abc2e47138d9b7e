#include "SubripEntries.h"

#include "import/ImportSession.h"
#include "import/SubripConverter.h"
#include "timecode/TimeCodeOld.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTitles = 10000;

// kTitles entries, one every four seconds from 01:00:00,000, each 2.5
// seconds long.
const QString &tenThousandEntries()
{
    static const QString text =
        BenchSubrip::entries(kTitles, [](int i) { return 3600000 + qint64(i) * 4000 + (i * 37) % 1000; }, 2500);
    return text;
}

// The converter alone, on the decoded text.
void SubripConverter_Read10000(benchmark::State &state)
{
    const ImportContent content = ImportContent::fromText(tenThousandEntries());
    TimeCodeOld tc(25.0);
    SubripConverter converter;
    converter.documentname = QStringLiteral("bench.srt");
    converter.framerate = 25;
    converter.tc = &tc;
    for (auto _ : state) {
        converter.Convert(content, QString());
        benchmark::DoNotOptimize(converter.titlelist.titles.size());
    }
    state.counters["titles"] = double(converter.titlelist.titles.size());
}
BENCHMARK(SubripConverter_Read10000)->Unit(benchmark::kMillisecond);

// The whole import as a user runs it: the UTF-8 file read and decoded, the
// conversion, the edit list and the title-list text.
void ImportSession_Subrip10000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.srt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(tenThousandEntries().toUtf8()) < 0) {
        state.SkipWithError("cannot write the SubRip file");
        return;
    }
    file.close();
    ImportSession session;
    session.setFormat(QStringLiteral("Subrip (.srt)"));
    session.setEncoding(QStringLiteral("UTF-8"));
    for (auto _ : state) {
        const ImportStatus status = session.importFile(FileRef(path));
        benchmark::DoNotOptimize(status.outcome);
        benchmark::DoNotOptimize(session.titlelist().size());
    }
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(ImportSession_Subrip10000)->Unit(benchmark::kMillisecond);

} // namespace
