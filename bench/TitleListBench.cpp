#include "TenThousandTitles.h"

#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"
#include "titles/TitleListText.h"
#include "titles/TitleMap.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

using BenchTitles::kTitles;
using BenchTitles::tenThousandTitles;

TitleMap::FrameReader reader25(TimeCode &timecode)
{
    return {[&timecode](const QString &text) {
                timecode.SetText(text);
                return timecode.GetFrames();
            },
            25.0};
}

// Cutting the text into blocks and building every table and the frame map
// of a new map, as the editor does when a document opens.
void TitleMap_Build10000(benchmark::State &state)
{
    const QString text = tenThousandTitles();
    TimeCode timecode;
    for (auto _ : state) {
        TitleMap map;
        map.refresh(TitleListText::splitBlockViews(text), true, reader25(timecode));
        benchmark::DoNotOptimize(map.titlemap.data());
    }
}
BENCHMARK(TitleMap_Build10000)->Unit(benchmark::kMillisecond);

// Every title of the list fully parsed, as exporters read them.
void TitlesFromText_10000(benchmark::State &state)
{
    const QString text = tenThousandTitles();
    const auto style = std::make_shared<Subtitle>();
    for (auto _ : state)
        benchmark::DoNotOptimize(TitleListOperations::titlesFromText(text, style));
}
BENCHMARK(TitlesFromText_10000)->Unit(benchmark::kMillisecond);

// The editor widget holding the list, its caret in the text of title 5000.
class LoadedEditor {
public:
    LoadedEditor()
    {
        style->framerate = QStringLiteral("25");
        edit.Edittitle(nullptr, nullptr, style, std::make_shared<OneTitle>(style));
        edit.resize(400, 300);
        edit.setPlainText(QString(tenThousandTitles()).replace(u'\r', u'\n'));
        edit.resetundo();
        edit.SelectFromTitleNumber(5000);
    }

    void key(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&edit, &press);
    }

    std::shared_ptr<Subtitle> style = std::make_shared<Subtitle>();
    EditTitle edit;
};

LoadedEditor &loadedEditor()
{
    static LoadedEditor loaded;
    return loaded;
}

void EditTitle_GetTitle(benchmark::State &state)
{
    EditTitle &edit = loadedEditor().edit;
    int n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(edit.GetTitle(n));
        n = n % kTitles + 1;
    }
}
BENCHMARK(EditTitle_GetTitle)->Unit(benchmark::kMicrosecond);

// The title after a timecode, as the full-screen player asks on every tick.
void EditTitle_GetNextTitleFromTimecode(benchmark::State &state)
{
    EditTitle &edit = loadedEditor().edit;
    TimeCode timecode;
    qint32 frame = 900000;
    for (auto _ : state) {
        timecode.SetFrames(frame);
        benchmark::DoNotOptimize(edit.GetNextTitleFromTimecode(timecode));
        frame = 900000 + (frame - 900000 + 37) % (kTitles * 100);
    }
}
BENCHMARK(EditTitle_GetNextTitleFromTimecode)->Unit(benchmark::kMicrosecond);

// The title at a timecode found in the frame map (the lookup alone).
void TitleMap_TitleAtFrame(benchmark::State &state)
{
    const EditTitle &edit = loadedEditor().edit;
    qint32 frame = 900000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(edit.selectionTitleAt(frame));
        frame = 900000 + (frame - 900000 + 37) % (kTitles * 100);
    }
}
BENCHMARK(TitleMap_TitleAtFrame)->Unit(benchmark::kNanosecond);

// One keystroke typed into a title's text and one Backspace, each processed
// in full: the widget's edit, the paste filter, the title-map update, the
// undo state, the title lookup at the caret and its preview.
void EditTitle_TwoKeystrokes(benchmark::State &state)
{
    LoadedEditor &loaded = loadedEditor();
    loaded.edit.SelectFromTitleNumber(5000);
    for (auto _ : state) {
        loaded.key(Qt::Key_X, QStringLiteral("x"));
        loaded.key(Qt::Key_Backspace, QString());
    }
    state.counters["per keystroke ms"] =
        benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EditTitle_TwoKeystrokes)->Unit(benchmark::kMillisecond);

} // namespace
