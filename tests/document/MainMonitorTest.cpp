/*
 * Checks what the monitor window and the full-screen player show of a document's titles. A test
 * opens documents with open(), brings up the monitor through the application's menu handler or the
 * player through the document's ToolsFullScreen handler, and compares pictures, labels and first
 * lines. The link between them is MonitorSettings::app(), whose actmain names the document that
 * feeds the monitor. Time comes from a scripted clock, so a test advances it and then calls
 * Timer1_Action itself. Monitor, player and settings are shared by the whole process, so TearDown
 * has to remove or reset them.
 */
#include "NamedControl.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/App.h"
#include "controls/Canvas3.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/Main.h"
#include "document/MainMonitorDocument.h"
#include "document/StylePanel.h"
#include "monitor/Canvas2.h"
#include "monitor/FullScreenWindow.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorSettings.h"
#include "platform/ScriptedClock.h"
#include "platform/ScriptedKeyState.h"
#include "style/Subtitle.h"
#include "titles/EditTitle.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The scripted clock counts microseconds: advancing it by 2 * second takes the player from
// 00:00:01:00 to 00:00:03:00.
constexpr qint64 second = 1000000;
// An empty line, written \r\r, parts the two blocks. Between the out point at 2 seconds and the in
// point at 3 no title shows, a gap one test stops in.
const QString twoTitles = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:05:00\rTwo");

// Counts pixels that are not pure black. On the fixture's "black" background a count above zero
// stands for drawn text.
int litPixels(const Picture &picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            lit += picture.pixel(x, y) != Color::rgb(0, 0, 0);
    return lit;
}

// Document windows of an application object with the defaults of its Open
// event, the monitor opened by the application's Monitor command, and the
// full-screen player on a scripted clock and keyboard.
class MainMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clock and keys are installed before any window is built, and the previous ones are kept
        // for TearDown.
        previousClock = Clock::setCurrent(&clock);
        previousKeys = KeyState::setCurrent(&keys);
        app = documentTestApp();
        app->showbackgroundpicture = QStringLiteral("black");
        // showMonitor() goes through runMenuHandler, which finds the Monitor command only after
        // this registration.
        app->ApplicationAddMenuHandlers();
    }

    void TearDown() override
    {
        // Monitor and player go before the documents they show. Where openOne() gives null, delete
        // does nothing.
        delete Monitor::openOne();
        delete FullScreenWindow::openOne();
        for (const QPointer<Main> &window : windows)
            delete window.data();
        app.reset();
        // The settings outlive the test; a stale actmain or size would otherwise reach the next
        // one.
        MonitorSettings::app() = MonitorSettings();
        // clock and keys die with the fixture, so the previous objects must be current again
        // before that.
        KeyState::setCurrent(previousKeys);
        Clock::setCurrent(previousClock);
    }

    // The fixture deletes the window. The one opened last feeds the monitor.
    Main *open(const QString &text)
    {
        windows.push_back(new Main);
        windows.back()->Titlelist()->textControl().setText(text);
        return windows.back();
    }

    Monitor *showMonitor()
    {
        EXPECT_TRUE(app->runMenuHandler(QStringLiteral("WindowsMonitor"), 0));
        return Monitor::openOne();
    }

    ScriptedClock clock;
    ScriptedKeyState keys;
    Clock *previousClock = nullptr;
    KeyState *previousKeys = nullptr;
    std::unique_ptr<App> app;
    // A QPointer turns null when its window is destroyed earlier, so TearDown cannot delete one
    // twice.
    std::vector<QPointer<Main>> windows;
};

TEST_F(MainMonitorTest, TheFrontWindowFeedsTheMonitorWhichRendersOnlyOnAChange)
{
    open(QStringLiteral("Behind"));
    Main *front = open(QStringLiteral("In front"));
    EXPECT_EQ(MonitorSettings::app().actmain.get(), &front->monitorDocument());

    Monitor *monitor = showMonitor();
    ASSERT_TRUE(monitor);
    // PAL's 720 x 576 pixels are shown 768 wide, so a quarter is 192 x 144, while the composed
    // picture keeps 720 x 576.
    EXPECT_EQ(monitor->test()->size(), QSize(192, 144)); // PAL at quarter size
    const Picture first = monitor->test()->state.extbuffer;
    EXPECT_EQ(first.size(), QSize(720, 576));
    EXPECT_GT(litPixels(first), 0);

    // An update without a change must leave this empty picture empty; after the new text it must
    // be filled again.
    monitor->test()->state.extbuffer = Picture(); // marks the last composition
    monitor->updateMonitor();
    EXPECT_TRUE(monitor->test()->state.extbuffer.isNull());

    front->Titlelist()->textControl().setText(QStringLiteral("In front, changed"));
    monitor->updateMonitor();
    EXPECT_FALSE(monitor->test()->state.extbuffer.isNull());
}

TEST_F(MainMonitorTest, TheMonitorCommandLendsTheBackgroundSettings)
{
    app->showbackgroundpicture = QStringLiteral("pict");
    app->backgroundpict = Picture(64, 48);
    // One flat colour in a picture smaller than the frame: its corner pixel can match only if the
    // 64 x 48 picture was stretched.
    app->backgroundpict.image().fill(qRgb(200, 0, 0));
    open(QString());

    Monitor *monitor = showMonitor();
    ASSERT_TRUE(monitor);
    const QImage &composed = monitor->test()->state.buffer();
    ASSERT_EQ(composed.size(), QSize(720, 576));
    EXPECT_EQ(composed.pixel(719, 575), qRgb(200, 0, 0)); // the picture stretched to the frame
}

TEST_F(MainMonitorTest, ChangingTheStandardResizesTheMonitorAndRendersAtTheNewSize)
{
    Main *window = open(QStringLiteral("Standard"));
    Monitor *monitor = showMonitor();
    ASSERT_TRUE(monitor);
    // Size 1 is half the frame, so VGA gives 320 x 240. The chosen size has to survive the change
    // of standard.
    monitor->sizeMonitor(1);

    namedControl<PopUpMenu2>(window, "VideoFormatMenu")->setListIndex(8); // "VGA": 640 x 480
    EXPECT_EQ(monitor->PSize, 1);
    EXPECT_EQ(monitor->test()->size(), QSize(320, 240));
    EXPECT_EQ(monitor->pictures.ststring, QStringLiteral("VGA"));
    EXPECT_EQ(monitor->pictures.frame2.size(), QSize(640, 480));
    EXPECT_EQ(monitor->test()->state.extbuffer.size(), QSize(640, 480));
}

TEST_F(MainMonitorTest, AColourChangeReachesThePreviewTheMonitorAndThePlayer)
{
    const Color red = Color::rgb(255, 0, 0);
    // Counts clearly red pixels: red above 128, green and blue below 64. Each comparison adds 1 or
    // 0, and fainter letter edges drop out.
    const auto redPixels = [](const Picture &picture) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const Color c = picture.pixel(x, y);
                n += c.red() > 128 && c.green() < 64 && c.blue() < 64;
            }
        return n;
    };
    Main *window = open(twoTitles);
    Monitor *monitor = showMonitor();
    ASSERT_TRUE(monitor);
    // A blue border cannot be counted as red text.
    namedControl<StylePanel>(window, "stylePanel")->BorderColorBox_ColorChange(Color::rgb(0, 0, 255));
    window->style->borderalpha = 0; // the text alone, in its colour
    window->style->interlaced = false;
    namedControl<StylePanel>(window, "stylePanel")->TextColorBox_ColorChange(red);
    EXPECT_EQ(window->Preview()->textcolor, red);
    ASSERT_TRUE(window->Preview()->buffer);
    EXPECT_GT(redPixels(*window->Preview()->buffer), 0); // drawn at once, in the style's colour

    monitor->updateMonitor();
    EXPECT_GT(redPixels(monitor->test()->state.extbuffer), 0);

    ASSERT_TRUE(window->runMenuHandler(QStringLiteral("ToolsFullScreen"), 0));
    FullScreenWindow *player = FullScreenWindow::openOne();
    auto *canvas = namedControl<QWidget>(player, "Preview")->findChild<Canvas3 *>();
    ASSERT_TRUE(canvas);
    QTest::keyClick(player, Qt::Key_L);
    // Half a second after the in point of title 1 is 1.5 seconds, inside "One".
    clock.advance(second / 2);
    player->Timer1_Action();
    EXPECT_EQ(canvas->firstline, QStringLiteral("One"));
    EXPECT_EQ(canvas->textcolor, red);
}

TEST_F(MainMonitorTest, FullScreenPreviewsTheDocumentUntilItCloses)
{
    Main *window = open(twoTitles); // the caret stands in title 1
    ASSERT_TRUE(window->runMenuHandler(QStringLiteral("ToolsFullScreen"), 0));
    FullScreenWindow *player = FullScreenWindow::openOne();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->parent_.get(), &window->monitorDocument());
    EXPECT_EQ(namedControl<QLabel>(player, "TClabel")->text(), QStringLiteral("00:00:01:00"));
    auto *canvas = namedControl<QWidget>(player, "Preview")->findChild<Canvas3 *>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->size(), namedControl<QWidget>(player, "Preview")->size());

    // Emptied so that a player still writing into the window's own canvas would show below.
    window->Preview()->firstline.clear();
    QTest::keyClick(player, Qt::Key_L);
    clock.advance(2 * second);
    player->Timer1_Action();
    EXPECT_EQ(namedControl<QLabel>(player, "TClabel")->text(), QStringLiteral("00:00:03:00"));
    EXPECT_EQ(canvas->firstline, QStringLiteral("Two"));
    EXPECT_TRUE(window->Preview()->firstline.isEmpty()); // the player's canvas took the preview

    // Marked unchanged, so that closing has nothing to ask about saving.
    window->HasChanged(false);
    ASSERT_TRUE(window->close());
    // Closing cuts the link on both sides and takes the canvas out of the player. The window
    // object itself still exists and is used again below.
    EXPECT_FALSE(MonitorSettings::app().actmain);
    EXPECT_FALSE(player->parent_);
    EXPECT_FALSE(namedControl<QWidget>(player, "Preview")->findChild<Canvas3 *>());
    clock.advance(second);
    player->Timer1_Action(); // unlinked: timecode and speed only
    EXPECT_EQ(namedControl<QLabel>(player, "TClabel")->text(), QStringLiteral("00:00:04:00"));
    TimeCode one = TimeCode::atRate(QStringLiteral("25"));
    one.SetText(QStringLiteral("00:00:01:00"));
    window->monitorDocument().previewFromTimecode(one);
    EXPECT_EQ(window->Preview()->firstline, QStringLiteral("One")); // back in its own canvas
}

TEST_F(MainMonitorTest, AClosedPlayerGivesThePreviewBack)
{
    Main *window = open(twoTitles);
    ASSERT_TRUE(window->runMenuHandler(QStringLiteral("ToolsFullScreen"), 0));
    ASSERT_TRUE(FullScreenWindow::openOne()->close());
    TimeCode three = TimeCode::atRate(QStringLiteral("25"));
    three.SetText(QStringLiteral("00:00:03:00"));
    window->monitorDocument().previewFromTimecode(three);
    EXPECT_EQ(window->Preview()->firstline, QStringLiteral("Two"));
}

// The player drove the heading too: once it closes, heading and canvas show
// the caret's title, not what the player last showed.
TEST_F(MainMonitorTest, AClosedPlayerLeavesHeadingAndCanvasOnTheCaretsTitle)
{
    Main *window = open(twoTitles); // the caret stands in title 1
    ASSERT_TRUE(window->runMenuHandler(QStringLiteral("ToolsFullScreen"), 0));
    FullScreenWindow *player = FullScreenWindow::openOne();
    QTest::keyClick(player, Qt::Key_L);
    clock.advance(second + second / 2); // between the two titles
    player->Timer1_Action();
    // In the gap at 2.5 seconds the heading carries 0000 instead of a title's number.
    ASSERT_TRUE(window->PreviewLabel()->text().contains(QStringLiteral("0000"))) << window->PreviewLabel()->text().toStdString();
    ASSERT_TRUE(player->close());
    EXPECT_TRUE(window->PreviewLabel()->text().contains(QStringLiteral(" 0001 "))) << window->PreviewLabel()->text().toStdString();
    EXPECT_EQ(window->Preview()->firstline, QStringLiteral("One"));
}

TEST_F(MainMonitorTest, PlayingAnotherDocumentGivesTheFirstItsPreviewBack)
{
    Main *first = open(twoTitles);
    // This local hides the constant of the same name for the rest of the test.
    Main *second = open(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rElsewhere"));
    ASSERT_TRUE(first->runMenuHandler(QStringLiteral("ToolsFullScreen"), 0));
    ASSERT_TRUE(second->runMenuHandler(QStringLiteral("ToolsFullScreen"), 0));
    FullScreenWindow *player = FullScreenWindow::openOne();
    EXPECT_EQ(player->parent_.get(), &second->monitorDocument());
    // The one player changes documents: the first document's canvas must leave before the second's
    // comes in.
    EXPECT_EQ(namedControl<QWidget>(player, "Preview")->findChildren<Canvas3 *>().size(), 1);
    TimeCode three = TimeCode::atRate(QStringLiteral("25"));
    three.SetText(QStringLiteral("00:00:03:00"));
    first->monitorDocument().previewFromTimecode(three);
    EXPECT_EQ(first->Preview()->firstline, QStringLiteral("Two"));
}

} // namespace
