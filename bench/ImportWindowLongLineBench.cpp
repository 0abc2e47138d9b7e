// The import window showing a file without line breaks (bytes 0xFF read as
// Latin-1 text, one paragraph of untimed titles): the time from the start of
// the run until both panes are whole, and the longest turn of the event loop
// meanwhile, which the user waits for an answer (Escape among others).
#include "app/App.h"
#include "controls/PopUpMenu2.h"
#include "import/ImportSession.h"
#include "import/TitleListConverterWindow.h"
#include "platform/ScriptedInteraction.h"
#include "style/Subtitle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void ImportWindow_UnbrokenText(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unbroken.txt"));
    QFile file(path);
    const QByteArray bytes(qsizetype(state.range(0)), '\xFF');
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the text file");
        return;
    }
    file.close();
    ScriptedInteraction quiet; // the run shows nothing but its wait cursor
    Interaction *previous = Interaction::setCurrent(&quiet);
    App app;
    app.style = std::make_shared<Subtitle>();
    TitleListConverterWindow *window = TitleListConverterWindow::instance();
    window->show();
    window->findChild<PopUpMenu2 *>(QStringLiteral("ImportFileFormatMenu"))->Settext(QStringLiteral("Transscript"));
    window->findChild<PopUpMenu2 *>(QStringLiteral("TextEncodingMenu"))->Settext(QStringLiteral("Windows Latin1"));
    window->waitForRun();
    window->repaint();
    double panesMs = 0;
    double longestTurnMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window->FileImport(FileRef(path));
        while (window->isRunning() || window->isFilling()) {
            QElapsedTimer turn;
            turn.start();
            window->repaint();
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            longestTurnMs = std::max(longestTurnMs, double(turn.elapsed()));
        }
        panesMs = double(timer.elapsed());
    }
    state.counters["panes_ms"] = panesMs;
    state.counters["longest_turn_ms"] = longestTurnMs;
    delete window;
    Interaction::setCurrent(previous);
}
BENCHMARK(ImportWindow_UnbrokenText)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
