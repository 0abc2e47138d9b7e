/*
 * Drives the Avid Helper window through its named controls and checks its captions, its timer and
 * the strokes that a recording poster collects. A press on the run button starts the timer at 2000
 * ms; during a run one call of Timer1_Action plays one line of the macro, and the call that finds
 * no line left puts the button back. The tests call Timer1_Action themselves, so they need not
 * wait and the interval is read only as a value. A poster must be current before the run button is
 * pressed, which the fixture sees to.
 */
#include "LanguageTable.h"
#include "DocumentWindowsFixture.h"
#include "NamedControl.h"

#include "platform/RecordingKeyPoster.h"
#include "tools/AvidHelperTool.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace {

// Makes the recording poster current for the length of a test, so that the strokes of a run land
// in a list that can be compared.
class AvidHelperToolTest : public DocumentWindowsFixture {
protected:
    void SetUp() override
    {
        DocumentWindowsFixture::SetUp();
        KeyPoster::setCurrent(&poster);
    }
    void TearDown() override
    {
        // The poster is a member and dies with the fixture, so the current pointer is cleared
        // here; otherwise it would outlive the object it points to.
        KeyPoster::setCurrent(nullptr);
        DocumentWindowsFixture::TearDown();
    }

    RecordingKeyPoster poster;
};

} // namespace

TEST_F(AvidHelperToolTest, FirstUseShowsTheFieldsAndSettlesAtTheFirstTick)
{
    AvidHelperTool *w = AvidHelperTool::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Avid Helper"));
    EXPECT_EQ(namedControl<QLineEdit>(w, "NumberOfTitlesField")->text(), QStringLiteral("50"));
    EXPECT_EQ(namedControl<QLineEdit>(w, "PauseField")->text(), QStringLiteral("500"));
    EXPECT_TRUE(namedControl<QPlainTextEdit>(w, "EditField1")->isReadOnly());
    EXPECT_EQ(namedControl<QPlainTextEdit>(w, "EditField1")->toPlainText().count(u'\n'), 10);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(namedControl<QTimer>(w, "Timer1")->isActive());
    EXPECT_EQ(namedControl<QTimer>(w, "Timer1")->interval(), 1000);
    // The timer is already on when the window opens, at 1000 ms. This tick plays nothing: it
    // switches the timer off and makes the run button the default.
    w->Timer1_Action();
    EXPECT_FALSE(namedControl<QTimer>(w, "Timer1")->isActive());
    EXPECT_TRUE(namedControl<QPushButton>(w, "RunButton")->isDefault());
}

TEST_F(AvidHelperToolTest, ARunPlaysTheMacroOfEachTitleOnTheTimer)
{
    useLanguage({{QStringLiteral("avidrun"), QStringLiteral("Start")}, {QStringLiteral("avidstop"), QStringLiteral("Halt")}});
    AvidHelperTool *w = AvidHelperTool::instance();
    EXPECT_EQ(namedControl<QPushButton>(w, "RunButton")->text(), QStringLiteral("Start"));
    namedControl<QLineEdit>(w, "NumberOfTitlesField")->setText(QStringLiteral("2"));
    w->RunButton_Action();
    EXPECT_EQ(namedControl<QPushButton>(w, "RunButton")->text(), QStringLiteral("Halt"));
    EXPECT_FALSE(namedControl<QPushButton>(w, "RunButton")->isDefault());
    EXPECT_EQ(namedControl<QLabel>(w, "EchoLabel")->text(), QStringLiteral("Click on Timeline now"));
    EXPECT_EQ(namedControl<QTimer>(w, "Timer1")->interval(), 2000);

    QList<int> intervals;
    // Two titles give 1 + 9 * 2 = 19 lines, one for each tick, and the timer has to stay on even
    // after the last of them.
    for (int tick = 1; tick <= 19; ++tick) {
        w->Timer1_Action();
        intervals << namedControl<QTimer>(w, "Timer1")->interval();
        EXPECT_TRUE(namedControl<QTimer>(w, "Timer1")->isActive()) << tick;
    }
    QList<int> expected(19, 50);
    expected[5] = expected[14] = 500;
    EXPECT_EQ(intervals, expected);
    EXPECT_EQ(namedControl<QLabel>(w, "EchoLabel")->text(), QStringLiteral("esc"));
    // Tick 20 finds no line left, and only this one ends the run.
    w->Timer1_Action();
    EXPECT_FALSE(namedControl<QTimer>(w, "Timer1")->isActive());
    EXPECT_EQ(namedControl<QPushButton>(w, "RunButton")->text(), QStringLiteral("Start"));
    EXPECT_TRUE(namedControl<QPushButton>(w, "RunButton")->isDefault());
    EXPECT_EQ(namedControl<QLabel>(w, "EchoLabel")->text(), QString());

    // A stroke is written as key code, then character code: 115 is "s", 116 "t", 98 "b" and 27
    // escape.
    const KeyStroke s{1, 115}, t{17, 116}, b{11, 98}, esc{53, 27};
    const QList<KeyStroke> title = {s, t, b, esc, s, esc};
    EXPECT_EQ(poster.posted, title + title);
}

TEST_F(AvidHelperToolTest, TheHelpNamesTheKeysTheRunPosts)
{
    AvidHelperTool *w = AvidHelperTool::instance();
    namedControl<QLineEdit>(w, "NumberOfTitlesField")->setText(QStringLiteral("1"));
    w->RunButton_Action();
    while (namedControl<QTimer>(w, "Timer1")->isActive())
        w->Timer1_Action();
    QStringList keys;
    // Escape has no visible character and is spelled out; the others are put in capitals as the
    // help writes them, giving "S T B ESC S ESC".
    for (const KeyStroke &stroke : poster.posted)
        keys << (stroke.charcode == 27 ? QStringLiteral("ESC") : QString(QChar(stroke.charcode)).toUpper());
    const QString macro = keys.join(u' ');
    // An empty macro would be contained in any text, so the checks below mean something only once
    // the six keys are known to be there.
    ASSERT_EQ(keys.size(), 6);
    EXPECT_TRUE(namedControl<QPlainTextEdit>(w, "EditField1")->toPlainText().contains(macro)) << macro.toStdString();
    for (const char *language : {"English", "Bosnian", "Dutch", "French", "German", "Italian", "Japanese",
                                 "Spanish", "Swedish", "Turkish"}) {
        // The new table has to be opened before SetLanguage() is called, since the help is to be
        // checked in the language just chosen.
        app->language = QString::fromLatin1(language);
        app->openlanguage();
        w->SetLanguage();
        EXPECT_TRUE(namedControl<QPlainTextEdit>(w, "EditField1")->toPlainText().contains(macro)) << language;
    }
}

TEST_F(AvidHelperToolTest, StopWaitsForTheNextTickAndAPressMeanwhileDoesNothing)
{
    AvidHelperTool *w = AvidHelperTool::instance();
    w->RunButton_Action();
    // The second press only asks for the stop: the button shows "..." and the timer stays on,
    // because the next tick is what ends the run.
    w->RunButton_Action();
    EXPECT_EQ(namedControl<QPushButton>(w, "RunButton")->text(), QStringLiteral("..."));
    w->RunButton_Action();
    EXPECT_EQ(namedControl<QPushButton>(w, "RunButton")->text(), QStringLiteral("..."));
    EXPECT_TRUE(namedControl<QTimer>(w, "Timer1")->isActive());
    w->Timer1_Action();
    EXPECT_FALSE(namedControl<QTimer>(w, "Timer1")->isActive());
    EXPECT_EQ(namedControl<QPushButton>(w, "RunButton")->text(), QStringLiteral("Run"));
    // The tick that ends a stopped run plays no line, so not one key went out.
    EXPECT_TRUE(poster.posted.isEmpty());
}

TEST_F(AvidHelperToolTest, ADisplayThatCannotTakeKeysIsSaidAndNothingRuns)
{
    RecordingKeyPoster unable(false);
    KeyPoster::setCurrent(&unable);
    AvidHelperTool *w = AvidHelperTool::instance();
    // Gets the opening tick out of the way first. The timer is then off before the press, and
    // finding it off afterwards shows that no run began.
    w->Timer1_Action();
    w->RunButton_Action();
    EXPECT_EQ(namedControl<QLabel>(w, "EchoLabel")->text(), QStringLiteral("Cannot post keys on this display"));
    EXPECT_FALSE(namedControl<QTimer>(w, "Timer1")->isActive());
    EXPECT_EQ(namedControl<QPushButton>(w, "RunButton")->text(), QStringLiteral("Run"));
    // Having no current poster at all is answered with the same message as having one that cannot
    // take keys.
    KeyPoster::setCurrent(nullptr);
    w->RunButton_Action();
    EXPECT_EQ(namedControl<QLabel>(w, "EchoLabel")->text(), QStringLiteral("Cannot post keys on this display"));
}

TEST_F(AvidHelperToolTest, ClosingStoresTheFieldsAsTypedAndThePosition)
{
    AvidHelperTool *w = AvidHelperTool::instance();
    w->show();
    // Neither text is a plain number, so a window that stored parsed values would fail to give
    // them back.
    namedControl<QLineEdit>(w, "NumberOfTitlesField")->setText(QStringLiteral("twelve"));
    namedControl<QLineEdit>(w, "PauseField")->setText(QStringLiteral("333 ms"));
    closeNow(w);
    ASSERT_TRUE(app->aviddict);
    EXPECT_EQ(app->aviddict->keys(), QStringList({"top", "left", "numberoftitles", "pause"}));
    // A left edge of -500 is not taken over, and the top of 10 is not kept on its own either: the
    // window opens at 40, 40.
    app->aviddict->setValue(QStringLiteral("left"), qint32(-500));
    app->aviddict->setValue(QStringLiteral("top"), qint32(10));
    AvidHelperTool *again = AvidHelperTool::instance();
    EXPECT_EQ(namedControl<QLineEdit>(again, "NumberOfTitlesField")->text(), QStringLiteral("twelve"));
    EXPECT_EQ(namedControl<QLineEdit>(again, "PauseField")->text(), QStringLiteral("333 ms"));
    EXPECT_EQ(again->geometry().left(), 40);
    EXPECT_EQ(again->geometry().top(), 40);
}

TEST_F(AvidHelperToolTest, AModalWindowIsNotHiddenBehindIt)
{
    AvidHelperTool *w = AvidHelperTool::instance();
    w->show();
    // The native window exists only once the widget has been shown; without it the checks below
    // would go through a null pointer.
    ASSERT_TRUE(w->windowHandle());
    EXPECT_TRUE(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    {
        // Such as the preferences window or the question at Quit.
        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        // Only the flag of the native window is dropped while the modal one is up. The tool stays
        // visible, and the widget's own flags still hold the hint at the end.
        EXPECT_FALSE(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(w->isVisible());
        modal.hide();
    }
    EXPECT_TRUE(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}
