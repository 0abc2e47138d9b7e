// A document window opening on a long title list, and the first keystrokes
// typed into a shown one: each measured in a fresh window, since the cost of
// a first keystroke is gone by the time a loop of many has warmed up.
#include "TenThousandTitles.h"

#include "app/App.h"
#include "document/Main.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"
#include "titles/TitleListLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// A document file in folder holding the benchmarks' list of count titles.
QString documentOf(const QTemporaryDir &folder, int count)
{
    const QString text = BenchTitles::titleList(count).toHtmlEscaped().replace(u'\r', QStringLiteral("&#13;"));
    const QString path = folder.filePath(QStringLiteral("titles-%1.crn").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict>\n"
                              "\t<key>titlelist</key><string>%1</string>\n</xmldict>\n")
                   .arg(text)
                   .toUtf8());
    return path;
}

// Processor time of the calling thread: on a shared machine a keystroke's
// wall time is mostly the wait for a processor.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The application object as its Open event leaves it, without splash or preferences.
std::unique_ptr<App> benchApp()
{
    auto app = std::make_unique<App>();
    app->style = std::make_shared<Subtitle>();
    app->style->font = QStringLiteral("Geneva");
    app->exportformat = QStringLiteral("TIFF-RLE");
    app->editortextsize = 12;
    app->previewtextsize = 12;
    return app;
}

// A document window on the file, shown and painted.
Main *openShown(App &app, const QString &path)
{
    app.openingfile = FileRef(path);
    auto *window = new Main;
    window->show();
    QApplication::processEvents();
    return window;
}

// Until the window's list is whole (a long list fills after the window shows).
void waitFilled(const EditTitle &edit)
{
    while (edit.isFilling())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Types text at the editor's caret, a key at a time, each processed.
void typeText(EditTitle &edit, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &press);
        QApplication::processEvents();
    }
}

// The window closes and goes (it deletes itself once closed).
void closeWindow(Main *window)
{
    window->CloseAnyway();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From the file to the window on the screen, painted; "filled ms": on until
// its list is whole (a long list fills after the window shows).
void DocumentWindow_Open(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = documentOf(folder, int(state.range(0)));
    const std::unique_ptr<App> app = benchApp();
    double filled = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Main *window = openShown(*app, path);
        benchmark::DoNotOptimize(window);
        state.PauseTiming();
        waitFilled(*window->findChild<EditTitle *>());
        filled = std::max(filled, double(clock.elapsed()));
        closeWindow(window);
        state.ResumeTiming();
    }
    state.counters["filled ms"] = filled;
}
BENCHMARK(DocumentWindow_Open)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first keystrokes typed into the title list of a freshly shown window,
// once the list is whole, each with its repaint, alternately a letter and a
// Backspace in the middle title's text: processor time of the slowest, the
// first and the median keystroke (the worst of the windows), and how many a
// window took over 5 ms. With the second argument 1 they are typed after
// words that make the title's first line the widest of the list, so that
// each Backspace narrows the widest line.
void DocumentWindow_FirstKeystrokes(benchmark::State &state)
{
    QTemporaryDir folder;
    const int count = int(state.range(0));
    const QString path = documentOf(folder, count);
    const std::unique_ptr<App> app = benchApp();
    constexpr int keystrokes = 40;
    std::vector<double> slowest, first, medians;
    double over5 = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Main *window = openShown(*app, path);
        EditTitle *edit = window->findChild<EditTitle *>();
        waitFilled(*edit);
        edit->setFocus();
        edit->SelectFromTitleNumber(count / 2);
        QApplication::processEvents();
        if (state.range(1) == 1)
            typeText(*edit, QStringLiteral("I go on "));
        state.ResumeTiming();
        std::vector<double> each;
        for (int k = 0; k < keystrokes; ++k) {
            const double before = threadMilliseconds();
            QKeyEvent press(QEvent::KeyPress, k % 2 ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                            k % 2 ? QString() : QStringLiteral("x"));
            QApplication::sendEvent(edit, &press);
            QApplication::processEvents();
            each.push_back(threadMilliseconds() - before);
        }
        state.PauseTiming();
        over5 += double(std::count_if(each.begin(), each.end(), [](double ms) { return ms > 5; }));
        first.push_back(each.front());
        slowest.push_back(*std::max_element(each.begin(), each.end()));
        std::nth_element(each.begin(), each.begin() + keystrokes / 2, each.end());
        medians.push_back(each[keystrokes / 2]);
        closeWindow(window);
        state.ResumeTiming();
    }
    const auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    state.counters["first ms"] = worst(first);
    state.counters["slowest ms"] = worst(slowest);
    state.counters["median ms"] = worst(medians);
    state.counters["over 5 ms"] = over5 / double(state.iterations());
}
BENCHMARK(DocumentWindow_FirstKeystrokes)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A new document window given a title of one line of range(0) characters
// without a place to wrap, as Create Document gives it an import's list:
// "filled ms" until the list is whole and painted, "key ms" the processor
// time of a key typed in the middle of the line, with its repaint, and
// "laid out" the units laid out by then in multiples of the line's length.
void DocumentWindow_LongLine(benchmark::State &state)
{
    const QString line = QStringLiteral("abcdefghij").repeated(int(state.range(0) / 10));
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + line;
    const std::unique_ptr<App> app = benchApp();
    double filled = 0, key = 0, laidOut = 0;
    for (auto _ : state) {
        app->openingfile = FileRef();
        auto *window = new Main;
        window->show();
        QApplication::processEvents();
        EditTitle *edit = window->findChild<EditTitle *>();
        QElapsedTimer clock;
        clock.start();
        edit->fillText(list);
        waitFilled(*edit);
        QApplication::processEvents();
        filled = std::max(filled, double(clock.elapsed()));
        edit->setFocus();
        edit->textControl().setSelection(int(list.size() / 2), 0);
        QApplication::processEvents();
        const double before = threadMilliseconds();
        typeText(*edit, QStringLiteral("x"));
        key = std::max(key, threadMilliseconds() - before);
        const auto &layout = static_cast<const TitleListLayout &>(*edit->document()->documentLayout());
        laidOut = std::max(laidOut, double(layout.laidOutUnits()) / double(line.size()));
        closeWindow(window);
    }
    state.counters["filled ms"] = filled;
    state.counters["key ms"] = key;
    state.counters["laid out"] = laidOut;
}
BENCHMARK(DocumentWindow_LongLine)->Arg(400'000)->Arg(4'000'000)->Arg(16'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Undo and redo in a shown window's long list, through the window's menu
// handlers, each with its repaint: three words typed into the middle
// title's second line are taken back and given again, a word a step.
// Processor time of the median and the slowest step, and how many took over
// 5 ms. With the second argument 1 the words go into its first line, which
// they make the widest of the list, so that every other step narrows the
// widest line.
void DocumentWindow_UndoRedo(benchmark::State &state)
{
    QTemporaryDir folder;
    const int count = int(state.range(0));
    const QString path = documentOf(folder, count);
    const std::unique_ptr<App> app = benchApp();
    Main *window = openShown(*app, path);
    EditTitle *edit = window->findChild<EditTitle *>();
    waitFilled(*edit);
    edit->setFocus();
    edit->SelectFromTitleNumber(count / 2);
    if (state.range(1) == 0) {
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(QTextCursor::NextBlock);
        edit->setTextCursor(cursor);
    }
    QApplication::processEvents();
    typeText(*edit, QStringLiteral("I go on "));
    std::vector<double> each;
    const auto timed = [&](auto step) {
        const double before = threadMilliseconds();
        step();
        QApplication::processEvents();
        each.push_back(threadMilliseconds() - before);
    };
    for (auto _ : state) {
        while (edit->history.canUndo())
            timed([&] { window->_EditUndo_Action(); });
        while (edit->history.canRedo())
            timed([&] { window->_EditRedo_Action(); });
    }
    closeWindow(window);
    state.counters["steps"] = double(each.size()) / double(state.iterations());
    state.counters["over 5 ms"] = double(std::count_if(each.begin(), each.end(), [](double ms) { return ms > 5; }));
    state.counters["slowest ms"] = *std::max_element(each.begin(), each.end());
    std::nth_element(each.begin(), each.begin() + qsizetype(each.size() / 2), each.end());
    state.counters["median ms"] = each[each.size() / 2];
}
BENCHMARK(DocumentWindow_UndoRedo)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
