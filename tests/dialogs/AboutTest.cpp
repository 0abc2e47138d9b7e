#include "NamedControl.h"
#include "app/AppFixture.h"

#include "dialogs/About.h"
#include "platform/Timer.h"
#include "platform/WidgetInteraction.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

TEST_F(AppTest, TheSplashClosesItself3000msAfterStart)
{
    app->Event_Open();
    QPointer<About> splash = About::instance();
    ASSERT_TRUE(splash->isVisible());
    EXPECT_TRUE(app->aboutopen);
    EXPECT_EQ(splash->geometry().topLeft(), QPoint((1440 - 329) / 2, (900 - 333) / 2));
    EXPECT_TRUE(namedControl<QLabel>(splash, "StaticText1")->text().startsWith(s("Quoravista Corantine ") + App::shortVersion()));
    EXPECT_TRUE(namedControl<QLabel>(splash, "StaticText2")->text().endsWith(s("\n") + App::longVersion()));

    PlaceholderWindow *window = newDocument();
    EXPECT_FALSE(app->firsttime);
    EXPECT_EQ(WindowOrder::instance().front(), splash.data()); // in front of the new window
    clock.advance(2999000);
    namedControl<Timer>(splash, "Timer1")->poll();
    EXPECT_TRUE(splash->isVisible());
    clock.advance(1000);
    namedControl<Timer>(splash, "Timer1")->poll();
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(app->aboutopen);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(AppTest, AKeyClosesTheSplashAtOnce)
{
    About *splash = About::instance();
    splash->showtemp();
    splash->show();
    QTest::keyClick(splash, Qt::Key_A);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(namedControl<Timer>(splash, "Timer1")->mode(), Timer::ModeOff);
}

TEST_F(AppTest, TheAboutCommandKeepsTheBoxUntilAKeyOrAClick)
{
    app->Event_Open();
    About *splash = About::instance();
    ASSERT_TRUE(app->AppleAboutCorantine_Action());
    EXPECT_EQ(About::instance(), splash); // the same box
    EXPECT_EQ(namedControl<Timer>(splash, "Timer1")->mode(), Timer::ModeOff);
    EXPECT_TRUE(splash->isModal());
    clock.advance(5000000);
    namedControl<Timer>(splash, "Timer1")->poll();
    EXPECT_TRUE(splash->isVisible());
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(AppTest, TheSplashShowsOnceAndNeverComesBack)
{
    // Started with a document: the splash has closed by the first New.
    app->Event_Open();
    QPointer<About> splash = About::instance();
    splash->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(splash.isNull());
    newDocument();
    EXPECT_EQ(About::current(), nullptr);
    newDocument();
    EXPECT_EQ(About::current(), nullptr);
}

TEST_F(AppTest, TheSplashLeavesTheKeyboardToTheDocumentWindow)
{
    app->Event_Open();
    QPointer<About> splash = About::instance();
    PlaceholderWindow *window = newDocument();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint)); // seen above the window
    // Asked to take the keyboard, it does not.
    splash->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_TRUE(splash->testAttribute(Qt::WA_ShowWithoutActivating));
    // Nor does it keep the program running once the last window is closed.
    EXPECT_FALSE(splash->testAttribute(Qt::WA_QuitOnClose));
    QTest::keyClicks(QApplication::focusWidget(), s("typed"));
    EXPECT_EQ(window->editor()->toPlainText(), s("typed"));
    EXPECT_TRUE(splash && splash->isVisible());

    // The About command makes of it a box that takes the keys.
    ASSERT_TRUE(app->AppleAboutCorantine_Action());
    EXPECT_FALSE(splash->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(splash->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    splash->close();
}

// A message at start-up opens over the splash, the active window, and so is
// the splash's child; the splash's time runs out inside the box's event loop.
TEST_F(AppTest, TheSplashWaitsForAMessageBoxOpenOverIt)
{
    app->Event_Open();
    QPointer<About> splash = About::instance();
    QApplication::setActiveWindow(splash);
    WidgetInteraction widgets; // the real box: its own event loop runs the splash's timer
    Interaction::setCurrent(&widgets);
    QObject *boxParent = nullptr;
    bool splashStayed = false;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        boxParent = box ? box->parent() : nullptr;
        clock.advance(3000000);
        namedControl<Timer>(splash, "Timer1")->poll();
        QTimer::singleShot(0, [&] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            splashStayed = splash && splash->isVisible();
            if (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                open->done(0);
        });
    });
    app->Event_OpenDocument(writeFile(s("start.job")));
    Interaction::setCurrent(&ui());
    EXPECT_EQ(boxParent, splash.data());
    EXPECT_TRUE(splashStayed);

    // Once the box is gone, the splash closes.
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    EXPECT_FALSE(app->aboutopen);
}

// A message at start-up that the splash does not own (no window was active,
// or a document window was) would sit under the splash for its remaining
// seconds: the splash gives way at once.
TEST_F(AppTest, AMessageAtStartClosesTheSplashItWouldSitUnder)
{
    app->Event_Open();
    QPointer<About> splash = About::instance();
    ASSERT_TRUE(splash->isVisible());
    QApplication::setActiveWindow(nullptr);
    WidgetInteraction widgets;
    Interaction::setCurrent(&widgets);
    bool splashShownOverBox = true;
    QTimer::singleShot(0, [&] {
        splashShownOverBox = splash && splash->isVisible();
        if (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            open->done(0);
    });
    Interaction::current().message(s("“text.crn” is not a document."));
    Interaction::setCurrent(&ui());
    EXPECT_FALSE(splashShownOverBox);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
    EXPECT_FALSE(app->aboutopen);
}
