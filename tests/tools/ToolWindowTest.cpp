/*
 * Takes a minimal tool window through its life: built at a fixed size, placed and filled from the
 * dictionary in App::styledict, activated, relabelled, and closed, which stores a new dictionary
 * for the next window. That dictionary is the state shared between windows, so a test sets it
 * before constructing one. The last test turns to the document a tool works on, either the chosen
 * one or a copy, and to what finishing a run leaves behind.
 */
#include "LanguageTable.h"
#include "DocumentWindowsFixture.h"

#include "app/App.h"
#include "tools/ToolTarget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A tool window with one text field and one check box, stored in
// App::styledict under "value" and "flag".
class SmallToolWindow : public ToolWindow {
public:
    // The texts and the checked state set here are what remains when the dictionary has no usable
    // value for a control.
    SmallToolWindow() : ToolWindow(&App::styledict, QSize(300, 200))
    {
        setWindowTitle(QStringLiteral("Small"));
        field = new QLineEdit(QStringLiteral("initial"), centralWidget());
        option = new QCheckBox(QStringLiteral("Option"), centralWidget());
        option->setChecked(true);
        // Comes last because it leads to restoreSettings, which uses both controls. The base
        // constructor could not do this, as a virtual call made there does not reach this class.
        Event_Open();
    }

    void restoreSettings(const Dictionary &stored) override
    {
        restoreText(field, stored, "value");
        restoreCheck(option, stored, "flag");
    }

    // Returns just this window's own values; the stored dictionary also gets "top" and "left",
    // which are not added here.
    Dictionary storedSettings() const override
    {
        Dictionary settings;
        settings.setValue(QStringLiteral("value"), field->text());
        settings.setValue(QStringLiteral("flag"), option->isChecked());
        return settings;
    }

    void SetLanguage() override
    {
        // Pairs each key of the language table with the setter for its text. A key the table lacks
        // leaves the present text alone.
        relabel({{"smalltitle", [this](const QString &t) { setWindowTitle(t); }},
                 {"smalloption", [this](const QString &t) { option->setText(t); }}});
    }

    void Event_Activate() override { ++activations; }

    QLineEdit *field;
    QCheckBox *option;
    int activations = 0;
};

class ToolWindowTest : public DocumentWindowsFixture {
protected:
    SmallToolWindow *reopen(const Dictionary &stored)
    {
        // Must be set before the window is built, since the constructor already reads it.
        app->styledict = stored;
        return new SmallToolWindow;
    }
};

TEST_F(ToolWindowTest, TheWindowKeepsItsDesignedSize)
{
    auto *window = new SmallToolWindow;
    EXPECT_EQ(window->width(), 300);
    // The menu bar adds its height to the window, so it is taken off before comparing with the
    // designed 200.
    EXPECT_EQ(window->height() - window->menuBar()->sizeHint().height(), 200);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(ToolWindowTest, TheStoredPlaceIsPulledOntoTheMainScreen)
{
    // On the 1440 x 900 screen the last accepted values are 1440 - 40 = 1400 for left and 900 - 40
    // = 860 for top. A value past the limit goes back to 40, not to the nearest edge, and each
    // coordinate is judged alone: 200, 861 becomes 200, 40.
    struct Case {
        Value left;
        Value top;
        QPoint expected;
    } cases[] = {
        {-5, 100, {40, 100}},
        {200, 10, {200, 40}},
        {200, 860, {200, 860}}, // the screen's height less 40 stays
        {200, 861, {200, 40}},
        {1400, 100, {1400, 100}},
        {1401, 100, {40, 100}},
    };
    for (const Case &c : cases) {
        Dictionary stored;
        stored.setValue(QStringLiteral("left"), c.left);
        stored.setValue(QStringLiteral("top"), c.top);
        SmallToolWindow *window = reopen(stored);
        EXPECT_EQ(window->geometry().topLeft(), c.expected) << c.left.toInt32() << " " << c.top.toInt32();
        // Closing stores this window's place in styledict, which the next reopen overwrites, so
        // the cases stay independent.
        closeNow(window);
    }
}

TEST_F(ToolWindowTest, APlaceNotStoredAsIntegersIsIgnoredButStillChecked)
{
    Dictionary stored;
    // A double and a string, though both read as whole numbers, do not count as a stored place.
    // Where the window then goes is left open, apart from the bounds checked below.
    stored.setValue(QStringLiteral("left"), 200.0);
    stored.setValue(QStringLiteral("top"), QStringLiteral("300"));
    SmallToolWindow *window = reopen(stored);
    const QPoint place = window->geometry().topLeft();
    EXPECT_GE(place.y(), 40);
    EXPECT_GE(place.x(), 0);
    EXPECT_NE(place, QPoint(200, 300));
}

TEST_F(ToolWindowTest, StoredValuesOfTheirOwnTypeAreRestored)
{
    // A value is taken only in its own type and is not converted: the number 12 does not become
    // the text "12", and the string "false" does not clear the box.
    struct Case {
        Value value;
        Value flag;
        QString text;
        bool checked;
    } cases[] = {
        {QStringLiteral("kept"), false, QStringLiteral("kept"), false},
        {12, QStringLiteral("false"), QStringLiteral("initial"), true}, // mistyped: initial state
        {Value(), Value(), QStringLiteral("initial"), true},
    };
    for (const Case &c : cases) {
        Dictionary stored;
        stored.setValue(QStringLiteral("value"), c.value);
        stored.setValue(QStringLiteral("flag"), c.flag);
        SmallToolWindow *window = reopen(stored);
        EXPECT_EQ(window->field->text(), c.text);
        EXPECT_EQ(window->option->isChecked(), c.checked);
        closeNow(window);
    }
}

TEST_F(ToolWindowTest, ClosingReplacesTheStoredDictionaryWhole)
{
    Dictionary stored;
    stored.setValue(QStringLiteral("stale"), true);
    stored.setValue(QStringLiteral("left"), 300);
    stored.setValue(QStringLiteral("top"), 200);
    QPointer<SmallToolWindow> window = reopen(stored);
    window->field->setText(QStringLiteral("typed"));
    window->option->setChecked(false);
    closeNow(window);
    // The QPointer turns null when the window is destroyed. closeNow delivers the deferred
    // deletion that close() merely schedules, so this can be checked at once.
    EXPECT_TRUE(window.isNull());

    ASSERT_TRUE(app->styledict.has_value());
    EXPECT_FALSE(app->styledict->sameAs(stored));
    // "stale" is gone because the old dictionary is replaced, not merged into. The place comes
    // first, then the window's own values in the order storedSettings sets them.
    EXPECT_EQ(app->styledict->keys(), (QStringList{"top", "left", "value", "flag"}));
    const Dictionary saved = *app->styledict;
    EXPECT_TRUE(saved.value(QStringLiteral("top")).is(Value::Kind::Int32));
    EXPECT_EQ(saved.value(QStringLiteral("top")).toInt32(), 200);
    EXPECT_EQ(saved.value(QStringLiteral("left")).toInt32(), 300);
    EXPECT_EQ(saved.value(QStringLiteral("value")).toString(), QStringLiteral("typed"));
    EXPECT_TRUE(saved.value(QStringLiteral("flag")).is(Value::Kind::Bool));
    EXPECT_FALSE(saved.value(QStringLiteral("flag")).toBool());

    // A second window reads what the first one stored, which proves the round trip for both the
    // place and the controls.
    window = new SmallToolWindow;
    EXPECT_EQ(window->geometry().topLeft(), QPoint(300, 200));
    EXPECT_EQ(window->field->text(), QStringLiteral("typed"));
    EXPECT_FALSE(window->option->isChecked());
}

TEST_F(ToolWindowTest, FileCloseClosesTheWindowAndStoresItsSettings)
{
    QPointer<SmallToolWindow> window = new SmallToolWindow;
    window->show();
    EXPECT_TRUE(window->hasMenuHandler(QStringLiteral("FileCLose")));
    EXPECT_TRUE(window->runMenuHandler(QStringLiteral("FileCLose"), 0));
    // Deletion on close waits for the event loop, which does not run here, so the pending event is
    // sent by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(app->styledict.has_value());
}

TEST_F(ToolWindowTest, EachActivationRunsTheWindowsActivationStep)
{
    auto *window = new SmallToolWindow;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->activations, 1);

    // The first window has to lose the activation before it can gain it again, so another one
    // takes it in between and the count goes from 1 to 2.
    auto *other = new SmallToolWindow;
    other->show();
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->activations, 2);
}

TEST_F(ToolWindowTest, RelabellingTakesTheKeysTheTableHolds)
{
    auto *window = new SmallToolWindow;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Small")); // no table: designed texts
    useLanguage({{QStringLiteral("smalloption"), QStringLiteral("Wahl")}});
    window->SetLanguage();
    EXPECT_EQ(window->option->text(), QStringLiteral("Wahl"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Small")); // a missing key keeps the text
}

TEST_F(ToolWindowTest, ATargetIsTheChosenDocumentOrAShownCopy)
{
    // With no document chosen there is nothing to copy, so the result is null even when a copy is
    // asked for.
    EXPECT_EQ(ToolTarget::documentFor(nullptr, true), nullptr);
    Main *chosen = document(QStringLiteral("Chosen"), QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA"));
    EXPECT_EQ(ToolTarget::documentFor(chosen, false), chosen);

    Main *copy = ToolTarget::documentFor(chosen, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, chosen);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(textOf(copy), textOf(chosen));

    copy->Titlelist()->textControl().setText(QStringLiteral("B"));
    // Clears the flag after the edit, so that the change seen below can only come from finishRun.
    copy->HasChanged(false);
    ToolTarget::finishRun(copy, true);
    EXPECT_TRUE(copy->HasChanged());
    EXPECT_EQ(WindowOrder::instance().front(), copy);
    copy->Titlelist()->undo(); // the history starts after the run
    EXPECT_EQ(textOf(copy), QStringLiteral("B"));
}

} // namespace
