// The picture export of a document: 500 PAL titles and 200 1920 x 1080
// titles rendered and written as PackBits TIFF and as PNG, on one worker
// thread and on every core. titles/s is the figure; the speed-up is the
// ratio of the two rows of one case.
#include "DocumentTitles.h"

#include "pictures/PictureExportRun.h"
#include "pictures/PictureFormat.h"
#include "platform/CancelToken.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QThread>

namespace {

// Arguments: standard (0 PAL, 1 HD 1080p), format (0 TIFF-RLE, 1 PNG),
// threads (0: every core).
void BM_ExportTitles(benchmark::State &state)
{
    const bool hd = state.range(0) == 1;
    const QString standard = hd ? QStringLiteral("HD 1080p") : QStringLiteral("PAL");
    const int count = hd ? 200 : 500;
    const QString format = state.range(1) == 0 ? QStringLiteral("TIFF-RLE") : QStringLiteral("PNG");
    const int threads = state.range(2) > 0 ? int(state.range(2)) : QThread::idealThreadCount();
    const QList<PictureExportTitle> titles = BenchDocument::documentTitles(standard, count);
    state.SetLabel(QStringLiteral("%1 %2 x%3 %4 threads")
                       .arg(standard, format).arg(count).arg(threads).toStdString());

    // Later iterations write over the files of the first.
    const QTemporaryDir folder;
    PictureExportRun run(*PictureFormat::find(format), FileRef(folder.path()), QString(),
                         QStringLiteral(".tif"), QStringLiteral(".pct"));
    run.setThreadCount(threads);
    const CancelToken cancel;
    for (auto _ : state) {
        const PictureExportRun::Result result = run.run(titles, cancel, nullptr, Clock::current());
        if (result.exported.size() != count) {
            state.SkipWithError("not every title was written");
            break;
        }
    }
    state.counters["titles/s"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_ExportTitles)
    ->ArgNames({"hd", "png", "threads"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
