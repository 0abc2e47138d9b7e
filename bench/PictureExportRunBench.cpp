// The picture export of a document: 500 PAL titles and 200 1920 x 1080
// titles rendered and written as PackBits TIFF and as PNG, on one worker
// thread and on every core. titles/s is the figure; the speed-up is the
// ratio of the two rows of one case.
#include "pictures/PictureExportRun.h"
#include "pictures/PictureFormat.h"
#include "platform/CancelToken.h"
#include "platform/Clock.h"
#include "style/Subtitle.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QThread>

namespace {

// Document titles: two lines of varied text in a style with a soft shadow.
QList<PictureExportTitle> documentTitles(const QString &standard, int count)
{
    auto style = std::make_shared<Subtitle>(standard);
    style->shadowalpha = 0.5;
    style->shadowsoft = 2;
    style->size = style->height / 16;
    QList<PictureExportTitle> titles;
    for (int n = 1; n <= count; ++n)
        titles.append({n,
                       QStringLiteral("Title %1: the quick brown <i>fox</i> jumps\rover the lazy dog").arg(n),
                       QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), style});
    return titles;
}

// Arguments: standard (0 PAL, 1 HD 1080p), format (0 TIFF-RLE, 1 PNG),
// threads (0: every core).
void BM_ExportTitles(benchmark::State &state)
{
    const bool hd = state.range(0) == 1;
    const QString standard = hd ? QStringLiteral("HD 1080p") : QStringLiteral("PAL");
    const int count = hd ? 200 : 500;
    const QString format = state.range(1) == 0 ? QStringLiteral("TIFF-RLE") : QStringLiteral("PNG");
    const int threads = state.range(2) > 0 ? int(state.range(2)) : QThread::idealThreadCount();
    const QList<PictureExportTitle> titles = documentTitles(standard, count);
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
