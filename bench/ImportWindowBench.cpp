// The import window showing what it read from a long SubRip file: the time
// from the end of the run until both panes hold their text, and the longest
// turn of the event loop meanwhile, which the user waits for an answer.
#include "SubripEntries.h"

#include "ImportWindowRig.h"

#include "import/ImportSession.h"
#include "platform/Text.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// count entries a quarter second apart, so that 300,000 stay within a day.
QByteArray subripEntries(int count)
{
    return BenchSubrip::entries(count, [](int i) { return 3600000 + qint64(i) * 250; }, 200).toUtf8();
}

// The longest the panes may take to fill.
constexpr qint64 kFillLimitMs = 300000;

// Whether a pane's document holds all its text, of that many characters.
bool holds(const QTextDocument &pane, qsizetype characters)
{
    return pane.characterCount() - 1 == characters;
}

void ImportWindow_SubripPanes(benchmark::State &state)
{
    ImportWindowRig rig(QStringLiteral("Subrip (.srt)"), QStringLiteral("UTF-8"));
    TitleListConverterWindow *window = rig.window;
    const QString path = rig.put(QStringLiteral("bench.srt"), subripEntries(int(state.range(0))));
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the SubRip file");
        return;
    }
    const QPlainTextEdit *importPane = window->findChild<QPlainTextEdit *>(QStringLiteral("ImportField"));
    const QPlainTextEdit *titlesPane = window->findChild<QPlainTextEdit *>(QStringLiteral("TextField"));
    double runMs = 0;
    double panesMs = 0;
    double longestTurnMs = 0;
    for (auto _ : state) {
        // The run alone, as the worker makes it.
        QElapsedTimer timer;
        timer.start();
        if (window->session().importFile(FileRef(path)).outcome != ImportOutcome::Converted) {
            state.SkipWithError("the SubRip file did not convert");
            break;
        }
        runMs = double(timer.elapsed());
        timer.restart();
        window->FileImport(FileRef(path));
        window->waitForRun();
        // The longest the user waits for an answer: the first turn holds
        // the end of the run as well.
        longestTurnMs = double(timer.elapsed()) - runMs;
        const qsizetype text = Text::toLF(window->session().importText()).size();
        const qsizetype titles = Text::toLF(window->session().titlelist()).size();
        // Panes that stop filling short of their text never hold it; a fill
        // that goes on past the limit is no figure either.
        const QDeadlineTimer limit(kFillLimitMs);
        bool filled = false;
        do {
            QElapsedTimer turn;
            turn.start();
            window->repaint();
            QApplication::processEvents();
            longestTurnMs = std::max(longestTurnMs, double(turn.elapsed()));
            filled = holds(*importPane->document(), text) && holds(*titlesPane->document(), titles);
        } while (!filled && window->isFilling() && !limit.hasExpired());
        if (!filled) {
            state.SkipWithError(window->isFilling() ? "the panes did not fill within the limit"
                                                    : "the panes stopped filling short of their text");
            break;
        }
        panesMs = double(timer.elapsed()) - runMs;
    }
    state.counters["run_ms"] = runMs;
    state.counters["panes_ms"] = panesMs;
    state.counters["longest_turn_ms"] = longestTurnMs;
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(ImportWindow_SubripPanes)->Arg(30000)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
