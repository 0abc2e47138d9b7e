#include "DescriptorLimit.h"
#include "NamedControl.h"
#include "TestEnvironment.h"
#include "pictures/PictureFormat.h"
#include "pictures/RenderWindow.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace {

QList<PictureExportTitle> someTitles(int count)
{
    auto style = std::make_shared<Subtitle>();
    QList<PictureExportTitle> list;
    for (int i = 1; i <= count; ++i)
        list.append({i, QStringLiteral("T%1").arg(i), QStringLiteral("t%1").arg(i), style});
    return list;
}

PictureExportRun runInto(const QTemporaryDir &dir)
{
    return PictureExportRun(*PictureFormat::find(QStringLiteral("PNG")), FileRef(dir.path()),
                            QString(), QStringLiteral(".tif"), QStringLiteral(".pct"));
}

TEST(RenderWindow, RunsToTheEndAndClosesItself)
{
    QTemporaryDir dir;
    QWidget parent;
    parent.resize(400, 300);
    RenderWindow window(runInto(dir), someTitles(3), &parent);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Exporting"));
    // The designed 144 by 91, wider where the title needs it.
    EXPECT_EQ(window.height(), 91);
    EXPECT_GE(window.width(), 144);
    EXPECT_EQ(namedControl<QPushButton>(&window, "CancelButton")->geometry().center().x(), window.width() / 2 - 3);
    EXPECT_EQ(namedControl<QPushButton>(&window, "CancelButton")->text(), QStringLiteral("Cancel"));
    QSignalSpy finished(&window, &RenderWindow::runFinished);
    window.Event_Open();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result().exported, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(window.Progress()->maximum(), 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// A window slow to draw (the document's preview follows the bar) gets the
// run's latest count, not a queue of old ones that holds it behind the work.
TEST(RenderWindow, TheBarShowsTheLatestCountWhenDrawingIsSlow)
{
    QTemporaryDir dir;
    RenderWindow window(runInto(dir), someTitles(200));
    QList<int> shown;
    // The first drawing lasts until the run has ended: every report made
    // meanwhile is folded into the one after it.
    QObject::connect(window.Progress(), &QProgressBar::valueChanged, [&shown, &window](int value) {
        shown.append(value);
        while (shown.size() == 1 && window.isRunning())
            QThread::yieldCurrentThread();
    });
    QSignalSpy finished(&window, &RenderWindow::runFinished);
    window.Event_Open();
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(window.result().exported.size(), 200);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_LE(shown.size(), 2);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.last(), 200); // the last report is never lost
}

TEST(RenderWindow, EscapeCancelsAndDisablesTheButton)
{
    QTemporaryDir dir;
    RenderWindow window(runInto(dir), someTitles(1000));
    QSignalSpy finished(&window, &RenderWindow::runFinished);
    window.Event_Open();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(namedControl<QPushButton>(&window, "CancelButton")->isEnabled());
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(window.result().cancelled);
    EXPECT_FALSE(window.result().remaining.isEmpty());
}

// The run's thread would take a wakeup for its event loop, and a thread
// that finds none ends the program: with too few descriptors to spare, the
// run ends before it starts and says why.
TEST(RenderWindow, ShortOfDescriptorsTheRunEndsBeforeItStartsWithTheReason)
{
    QTemporaryDir dir;
    RenderWindow window(runInto(dir), someTitles(3));
    QSignalSpy finished(&window, &RenderWindow::runFinished);
    {
        const DescriptorLimit few(2);
        ASSERT_TRUE(few.set());
        TestEnvironment::interaction().expectMessage(QStringLiteral(
            "The pictures were not exported: the program may open only 2 more files, and exporting a title needs 4. "
            "Close other documents or raise the limit of open files (ulimit -n)."));
        window.Event_Open();
        EXPECT_FALSE(window.isRunning());
    }
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.result().exported.isEmpty());
    EXPECT_EQ(window.result().failedTitle, 1);
    EXPECT_EQ(window.result().remaining, (QList<qint32>{1, 2, 3}));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
