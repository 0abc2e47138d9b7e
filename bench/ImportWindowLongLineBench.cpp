// The import window showing a file without line breaks (bytes 0xFF read as
// Latin-1 text, one paragraph of untimed titles): the time from the start of
// the run until both panes are whole, and the longest turn of the event loop
// meanwhile, which the user waits for an answer (Escape among others).
#include "ImportWindowRig.h"

#include "import/ImportSession.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The longest the run and the panes may take.
constexpr qint64 kLimitMs = 300000;

void ImportWindow_UnbrokenText(benchmark::State &state)
{
    ImportWindowRig rig(QStringLiteral("Transscript"), QStringLiteral("Windows Latin1"));
    TitleListConverterWindow *window = rig.window;
    const QString path = rig.put(QStringLiteral("unbroken.txt"), QByteArray(qsizetype(state.range(0)), '\xFF'));
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the text file");
        return;
    }
    double panesMs = 0;
    double longestTurnMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window->FileImport(FileRef(path));
        const QDeadlineTimer limit(kLimitMs);
        while ((window->isRunning() || window->isFilling()) && !limit.hasExpired()) {
            QElapsedTimer turn;
            turn.start();
            window->repaint();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            longestTurnMs = std::max(longestTurnMs, double(turn.elapsed()));
        }
        if (window->isRunning() || window->isFilling()) {
            state.SkipWithError("the run and the panes did not end within the limit");
            break;
        }
        panesMs = double(timer.elapsed());
    }
    state.counters["panes_ms"] = panesMs;
    state.counters["longest_turn_ms"] = longestTurnMs;
}
BENCHMARK(ImportWindow_UnbrokenText)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
