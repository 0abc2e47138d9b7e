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
    EXPECT_EQ(window.CancelButton()->geometry().center().x(), window.width() / 2 - 3);
    EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("Cancel"));
    QSignalSpy finished(&window, &RenderWindow::runFinished);
    window.Event_Open();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result().exported, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(window.Progress()->maximum(), 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST(RenderWindow, EscapeCancelsAndDisablesTheButton)
{
    QTemporaryDir dir;
    RenderWindow window(runInto(dir), someTitles(1000));
    QSignalSpy finished(&window, &RenderWindow::runFinished);
    window.Event_Open();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.CancelButton()->isEnabled());
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(window.result().cancelled);
    EXPECT_FALSE(window.result().remaining.isEmpty());
}

} // namespace
