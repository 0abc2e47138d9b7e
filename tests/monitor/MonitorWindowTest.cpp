/*
 * Opens the monitor window and the full-screen player for real and checks what they show, how
 * large they are and which menu keys they take. The monitor reads its title, format and movie
 * picture through the front document held in the shared settings, so a test changes the fake
 * document and calls updateMonitor to pass the change on. Its widget keeps the composed buffers in
 * a state that the tests read or deliberately empty. Both windows are reached through instance()
 * and must be gone before the next test asks for a new one.
 */
#include "monitor/Canvas2.h"
#include "monitor/FullScreenWindow.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorSettings.h"

#include "NamedControl.h"
#include "TestEnvironment.h"
#include "style/Subtitle.h"

#include "shell/Menu.h"
#include "shell/MenuTarget.h"
#include "shell/WindowOrder.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Both bases are needed, because the settings take the document once as a QObject and once as the
// interface. The getters read the members afresh, so a changed member is seen at the next update.
class FakeDocument : public QObject, public MonitorDocument {
public:
    std::shared_ptr<Subtitle> style = std::make_shared<Subtitle>();
    QString text = QStringLiteral("Hello");
    QString format = QStringLiteral("TIFF-RLE");

    std::shared_ptr<Subtitle> documentStyle() const override { return style; }
    QString exportFormat() const override { return format; }
    bool refreshPreview() override { return true; }
    std::shared_ptr<Subtitle> currentTitleStyle() const override { return style; }
    QString previewText() const override { return text; }
    QImage movie; // the movie frame now shown
    QImage currentMoviePicture() const override { return movie; }
};

// The settings are shared by the whole application, so SetUp writes the ones the monitor depends
// on before a test opens the window.
class MonitorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.style = document->style;
        settings.actmain.set(document.get(), document.get());
        // With 0 the window opens at a quarter, 192 by 144 for PAL, which the size checks count
        // on.
        settings.monitorheight = 0;
        settings.showbackgroundpicture = QStringLiteral("black");
    }
    void TearDown() override
    {
        // A test may have closed the window itself, so there may be none. An open one goes while
        // its document is still set and alive; the fixture frees the document only after TearDown.
        if (Monitor *monitor = Monitor::openOne())
            delete monitor;
        settings.actmain.clear();
    }

    MonitorSettings &settings = MonitorSettings::app();
    std::unique_ptr<FakeDocument> document = std::make_unique<FakeDocument>();
};

TEST_F(MonitorWindow, RendersOnceForTheSameTitleAndAgainOnAChange)
{
    Monitor *monitor = Monitor::instance();
    EXPECT_EQ(monitor->test()->size(), QSize(192, 144)); // PAL, quarter size
    // The buffer keeps the picture's full 720 columns however small the window is.
    ASSERT_EQ(monitor->test()->state.bufferw(), 720);

    monitor->test()->state.extbuffer = Picture(); // marks the last composition
    monitor->updateMonitor();
    // The key is unchanged, so nothing was composed and the emptied picture stays empty. The
    // longer text below changes the key and fills it again.
    EXPECT_TRUE(monitor->test()->state.extbuffer.isNull());

    document->text = QStringLiteral("Hello!");
    monitor->updateMonitor();
    EXPECT_FALSE(monitor->test()->state.extbuffer.isNull());
}

TEST_F(MonitorWindow, DVDKeyPictureComesAndGoesWithTheFormat)
{
    Monitor *monitor = Monitor::instance();
    EXPECT_TRUE(monitor->test()->state.dvdbuffer.isNull());
    document->format = QStringLiteral("TIFF-DVD");
    monitor->updateMonitor();
    EXPECT_FALSE(monitor->test()->state.dvdbuffer.isNull());
    document->format = QStringLiteral("PNG");
    monitor->updateMonitor();
    EXPECT_TRUE(monitor->pictures.dvdframe.isNull());
    EXPECT_TRUE(monitor->test()->state.dvdbuffer.isNull());
}

TEST_F(MonitorWindow, AClosedDocumentReadsAsNone)
{
    Monitor *monitor = Monitor::instance();
    // The monitor is still open when its document dies, so the settings must notice this instead
    // of following the old pointer. The new document was not set as the front one, and its text
    // must not reach the monitor.
    document.reset();
    document = std::make_unique<FakeDocument>(); // not the front document
    document->text = QStringLiteral("elsewhere");
    monitor->test()->state.extbuffer = Picture();
    monitor->updateMonitor();
    EXPECT_TRUE(monitor->test()->state.extbuffer.isNull());
}

TEST_F(MonitorWindow, AnUnknownSizeModeIsReportedAndKeepsTheSize)
{
    Monitor *monitor = Monitor::instance();
    monitor->sizeMonitor(1);
    EXPECT_EQ(monitor->test()->size(), QSize(384, 288));
    const QSize window = monitor->size();
    // Expected beforehand, because the message comes up during the call to sizeMonitor.
    TestEnvironment::interaction().expectMessage(QStringLiteral("7"));
    monitor->sizeMonitor(7);
    EXPECT_EQ(monitor->size(), window);
    // The mode is stored although it has no size; only the window stays as it was.
    EXPECT_EQ(monitor->PSize, 7);
}

QImage filled(QRgb colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST_F(MonitorWindow, AScaleChangeKeepsTheTitleOverItsBackground)
{
    settings.showbackgroundpicture = QStringLiteral("pict");
    settings.backgroundpict = filled(qRgb(200, 0, 0));
    Monitor *monitor = Monitor::instance(); // at a quarter
    const QImage composed = monitor->test()->state.buffer();
    ASSERT_EQ(composed.pixel(0, 0), qRgb(200, 0, 0));
    // Starting from mode 0, each step is a real change of scale, and the last one returns to the
    // opening size.
    for (int mode : {1, 2, 0}) {
        monitor->sizeMonitor(mode);
        EXPECT_EQ(monitor->test()->state.buffer(), composed) << mode;
        // Grabbing the widget checks what is painted at this scale, not just the buffer behind it.
        const QImage shown = monitor->test()->grab().toImage();
        EXPECT_EQ(shown.pixel(shown.width() / 4, 2), qRgb(200, 0, 0)) << mode;
    }
}

TEST_F(MonitorWindow, TheMovieBackgroundFollowsTheMovie)
{
    settings.showbackgroundpicture = QStringLiteral("movie");
    document->movie = filled(qRgb(0, 0, 200));
    Monitor *monitor = Monitor::instance();
    EXPECT_EQ(monitor->test()->state.buffer().pixel(0, 0), qRgb(0, 0, 200));
    // The key must stay the same when only the movie picture changes, since that picture is
    // composed and not rendered.
    const QByteArray key = monitor->pictures.laststyle;

    // The same title, the movie moved on: composed again, not rendered again.
    document->movie = filled(qRgb(0, 200, 0));
    monitor->pictures.frame2.fill(Color::rgb(1, 2, 3)); // a render would make it anew
    monitor->updateMonitor();
    EXPECT_EQ(monitor->test()->state.buffer().pixel(0, 0), qRgb(0, 200, 0));
    EXPECT_EQ(monitor->pictures.laststyle, key);
    EXPECT_EQ(monitor->pictures.frame2.pixel(0, 0), Color::rgb(1, 2, 3));
}

TEST_F(MonitorWindow, TheMenuBarKeepsTheWidthOfItsMenus)
{
    Monitor *monitor = Monitor::instance();
    auto *bar = monitor->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(monitor->test()->size(), QSize(192, 144)); // PAL at a quarter
    EXPECT_GE(bar->width(), bar->sizeHint().width());
    // A quarter-size frame can be narrower than the menus. The window then takes the bar's width
    // and the frame is centred in it, with half the spare width on its left.
    EXPECT_EQ(monitor->width(), std::max(192, bar->sizeHint().width()));
    EXPECT_EQ(monitor->height(), bar->height() + 144);
    EXPECT_EQ(monitor->test()->x(), (monitor->width() - 192) / 2);
    // The last menu stands in the bar, not behind a fold.
    const QRect last = bar->actionGeometry(bar->actions().last());
    EXPECT_FALSE(last.isEmpty());
    EXPECT_LE(last.right(), bar->width());

    monitor->sizeMonitor(2); // wider than the bar: the frame fills the window
    EXPECT_EQ(monitor->width(), 768);
    EXPECT_EQ(monitor->test()->x(), 0);
}

// The application's side of the menu bar: counts the New commands.
class CountingApplication : public MenuTarget {
public:
    CountingApplication()
    {
        // The count is at least 1 after the increment, so the handler returns true.
        AddMenuHandler(QStringLiteral("FileNew"), [this] { return ++newDocuments > 0; });
        Menu::instance().setApplicationTarget(this);
    }
    ~CountingApplication() override { Menu::instance().setApplicationTarget(nullptr); }
    // A disabled menu item would not react to its shortcut, so the command is switched on here.
    void Event_EnableMenuItems() override { Menu::instance().find(QStringLiteral("FileNew"))->setEnabled(true); }
    int newDocuments = 0;
};

TEST_F(MonitorWindow, ShowsTheMenuBarAboveTheFrameAndTakesItsKeys)
{
    CountingApplication application;
    // The pointer turns null when the window is deleted, which is how the close is proved at the
    // end.
    QPointer<Monitor> monitor = Monitor::instance();
    auto *bar = monitor->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 6);
    EXPECT_EQ(monitor->test()->y(), bar->height());
    EXPECT_EQ(monitor->height(), bar->height() + monitor->test()->height());

    WindowOrder::instance().bringToFront(monitor);
    // Shortcuts go to the active window only, so the keys have to wait until the monitor is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(monitor));
    QTest::keyClick(monitor, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(application.newDocuments, 1);
    QTest::keyClick(monitor, Qt::Key_W, Qt::ControlModifier);
    // Closing only schedules the deletion. No event loop runs between the test's lines, so the
    // deferred delete is carried out by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(monitor.isNull());
}

TEST(FullScreenPlayer, HidesTheMenuBarOnlyWhileFullScreenAndTakesItsKeysThroughout)
{
    CountingApplication application;
    WindowOrder::instance(); // follows the windows from here on, as from the application's start
    QPointer<FullScreenWindow> player = FullScreenWindow::instance();
    player->open(nullptr, nullptr);
    auto *bar = player->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(player));
    // The bar is hidden but not removed, so Ctrl+N still has to reach the command.
    EXPECT_FALSE(bar->isVisible());
    QTest::keyClick(player, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(application.newDocuments, 1);

    QTest::keyClick(player, Qt::Key_Escape);
    EXPECT_TRUE(bar->isVisible());
    // Once the bar is back in the window, its text must stand out from its ground.
    EXPECT_NE(bar->palette().color(QPalette::ButtonText), bar->palette().color(QPalette::Window));
    QTest::keyClick(player, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(application.newDocuments, 2);
    QTest::keyClick(player, Qt::Key_W, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(player.isNull());
}

TEST(FullScreenPlayer, TheWindowedPlayerKeepsItsDesignedSize)
{
    QPointer<FullScreenWindow> player = FullScreenWindow::instance();
    player->open(nullptr, nullptr);
    EXPECT_TRUE(player->isFullScreen());
    // QWIDGETSIZE_MAX is Qt's value for no limit; a fixed size left in force would keep the player
    // from filling the screen.
    EXPECT_EQ(player->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QTest::keyClick(player, Qt::Key_Escape);
    ASSERT_FALSE(player->isFullScreen());
    EXPECT_EQ(player->minimumSize(), QSize(1076, 552));
    EXPECT_EQ(player->maximumSize(), QSize(1076, 552));
    // With equal minimum and maximum Qt holds the size, so this request changes nothing.
    player->resize(800, 400);
    EXPECT_EQ(player->size(), QSize(1076, 552));
    QTest::keyClick(player, Qt::Key_Escape);
    EXPECT_TRUE(player->isFullScreen());
    EXPECT_EQ(player->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Deleted by hand so that the next test starts with a new player.
    delete player.data();
}

TEST(FullScreenPlayer, UnlinkedTicksShowTimeAndSpeedOnly)
{
    FullScreenWindow *player = FullScreenWindow::instance();
    EXPECT_EQ(player->Preview_Textsizeevent(), 12);
    // Called directly, so the test need not wait for the timer.
    player->Timer1_Action();
    EXPECT_EQ(namedControl<QLabel>(player, "TClabel")->text(), QStringLiteral("00:00:00:00"));
    EXPECT_EQ(namedControl<QLabel>(player, "NextTitleLabel")->text(), QStringLiteral("next title"));
    delete player;
}

} // namespace
