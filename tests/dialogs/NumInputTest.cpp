/*
 * Drives NumInput with key events and button clicks and checks what it leaves in value and
 * ButtonPressed. The fixture shows the dialog within a window and counts the continuation's calls,
 * so a test can tell an answered dialog from one still waiting. Text goes into the control named
 * Edit, and the state of OKButton tells whether that text would be accepted. The last test stands
 * outside the fixture and loads a language table before it asks for the dialog.
 */
#include "NamedControl.h"
#include "TestEnvironment.h"

#include "app/App.h"
#include "dialogs/NumInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A dialog shown within a window, with a continuation that counts its calls.
class NumInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        dialog = NumInput::instance();
        dialog->ShowModalWithin(&window, [this] { ++answered; });
    }

    void TearDown() override
    {
        // The QPointer turns null when the dialog is destroyed, so a test may have ended it
        // already.
        if (dialog)
            dialog->Close();
        // An object given to deleteLater goes only when its DeferredDelete event is delivered;
        // sending those events here keeps such objects from outliving the test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Parent of the dialog; as a member it is destroyed after TearDown, so the dialog is closed
    // first.
    QWidget window;
    QPointer<NumInput> dialog;
    int answered = 0;
};

TEST_F(NumInputTest, TheFieldsLeadingNumberIsTheValue)
{
    struct Case {
        const char *typed;
        double value;
        bool ok;
    };
    // "-4" separates the two results: it is read as -4 but leaves OK disabled. "0.5" enables OK,
    // so the limit is anything above zero, not 1.
    const Case cases[] = {{"12abc", 12, true}, {"abc12", 0, false}, {"0.5", 0.5, true},
                          {"0", 0, false},     {"-4", -4, false},   {"", 0, false}};
    for (const Case &c : cases) {
        // Keys are inserted into the text already there, so without this the second case would add
        // "abc12" to "12abc".
        namedControl<QLineEdit>(dialog, "Edit")->clear();
        QTest::keyClicks(namedControl<QLineEdit>(dialog, "Edit"), QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(dialog->value, c.value) << c.typed;
        EXPECT_EQ(namedControl<QPushButton>(dialog, "OKButton")->isEnabled(), c.ok) << c.typed;
    }
}

TEST_F(NumInputTest, ANewDialogStartsEmpty)
{
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(namedControl<QLineEdit>(dialog, "Edit")->text(), QString());
    EXPECT_FALSE(namedControl<QPushButton>(dialog, "OKButton")->isEnabled());
    EXPECT_EQ(dialog->value, 0);
    EXPECT_EQ(dialog->ButtonPressed, QString());
    EXPECT_EQ(NumInput::instance(), dialog); // the open one
}

TEST_F(NumInputTest, CancelKeepsTheTypedValueAndOnlyNamesTheButton)
{
    QTest::keyClicks(namedControl<QLineEdit>(dialog, "Edit"), QStringLiteral("48"));
    namedControl<QPushButton>(dialog, "Cancelbutton")->click();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->ButtonPressed, QStringLiteral("Cancelbutton"));
    EXPECT_DOUBLE_EQ(dialog->value, 48);

    // Cancel only hid the dialog, which is why its fields could still be read. After Close,
    // instance() has to give another object with no trace of the 48.
    dialog->Close();
    NumInput *fresh = NumInput::instance();
    EXPECT_NE(fresh, dialog.data());
    EXPECT_EQ(fresh->ButtonPressed, QString());
    EXPECT_EQ(fresh->value, 0);
    // TearDown closes only the object held in dialog, so this second one is closed here.
    fresh->Close();
}

TEST_F(NumInputTest, ReturnPressesOKOnlyForANumberAboveZero)
{
    for (const char *typed : {"", "0", "abc"}) {
        namedControl<QLineEdit>(dialog, "Edit")->clear();
        QTest::keyClicks(namedControl<QLineEdit>(dialog, "Edit"), QString::fromLatin1(typed));
        QTest::keyClick(namedControl<QLineEdit>(dialog, "Edit"), Qt::Key_Return);
        // The count is not reset between turns, so one wrong answer would also fail the turns
        // after it.
        EXPECT_EQ(answered, 0) << typed;
        EXPECT_TRUE(dialog->isVisible()) << typed;
    }

    namedControl<QLineEdit>(dialog, "Edit")->clear();
    QTest::keyClicks(namedControl<QLineEdit>(dialog, "Edit"), QStringLiteral("24"));
    // Key_Enter is the keypad's key; the loop above sent Key_Return, so both are covered.
    QTest::keyClick(namedControl<QLineEdit>(dialog, "Edit"), Qt::Key_Enter);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(dialog->ButtonPressed, QStringLiteral("OKButton"));
    EXPECT_DOUBLE_EQ(dialog->value, 24);
}

TEST_F(NumInputTest, EscapeAndTheCloseBoxPressCancel)
{
    QTest::keyClicks(namedControl<QLineEdit>(dialog, "Edit"), QStringLiteral("30"));
    QTest::keyClick(namedControl<QLineEdit>(dialog, "Edit"), Qt::Key_Escape);
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->ButtonPressed, QStringLiteral("Cancelbutton"));
    dialog->Close();

    // Storing the new dialog in the fixture's pointer lets TearDown close it too.
    dialog = NumInput::instance();
    dialog->ShowModalWithin(&window, [this] { ++answered; });
    ASSERT_TRUE(dialog->isVisible());
    // The lower-case close() is QWidget's own, as used by the window's close box, and not the
    // dialog's Close. The count already stands at 1 from Escape, so 2 means one further call.
    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(dialog->ButtonPressed, QStringLiteral("Cancelbutton"));
}

TEST_F(NumInputTest, TimecodeModeEditsACopyAndAlwaysOffersOK)
{
    TimeCode own;
    own.SetText(QStringLiteral("01:00:00:00"));
    dialog->SetTimeCode(own);
    EXPECT_EQ(namedControl<QLineEdit>(dialog, "Edit")->text(), own.GetText());
    // With the whole text selected, the keys typed below replace it instead of adding to it.
    EXPECT_EQ(namedControl<QLineEdit>(dialog, "Edit")->selectedText(), own.GetText());
    EXPECT_TRUE(namedControl<QPushButton>(dialog, "OKButton")->isEnabled());

    // Eight digits without separators fill the four pairs: 00102003 becomes 00:10:20:03.
    QTest::keyClicks(namedControl<QLineEdit>(dialog, "Edit"), QStringLiteral("00102003"));
    EXPECT_EQ(dialog->GetTimeCode().GetText(), QStringLiteral("00:10:20:03"));
    EXPECT_EQ(own.GetText(), QStringLiteral("01:00:00:00"));
    EXPECT_EQ(dialog->value, 0);

    namedControl<QLineEdit>(dialog, "Edit")->setText(QStringLiteral("no timecode"));
    EXPECT_TRUE(namedControl<QPushButton>(dialog, "OKButton")->isEnabled());
    // Return presses OK itself only when the leading hours are above 0; the
    // default button takes it otherwise.
    namedControl<QLineEdit>(dialog, "Edit")->setText(QStringLiteral("00:00:01:00"));
    QTest::keyClick(namedControl<QLineEdit>(dialog, "Edit"), Qt::Key_Return);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(dialog->ButtonPressed, QStringLiteral("OKButton"));
}

TEST(NumInputLanguage, ButtonsTakeTheirCaptionsFromTheTable)
{
    App app;
    app.language = QStringLiteral("English");
    app.languageResource = [] {
        return QStringLiteral("<lang><record><key>ok</key><english>Fine</english></record></lang>");
    };
    app.openlanguage();
    NumInput *dialog = NumInput::instance();
    EXPECT_EQ(namedControl<QPushButton>(dialog, "OKButton")->text(), QStringLiteral("Fine"));
    EXPECT_EQ(namedControl<QPushButton>(dialog, "Cancelbutton")->text(), QStringLiteral("Cancel")); // no key: designed text
    // Ask sets the prompt and the title without showing the dialog.
    dialog->Ask(QStringLiteral("Prompt"), QStringLiteral("Title"));
    EXPECT_EQ(namedControl<QLabel>(dialog, "Message")->text(), QStringLiteral("Prompt"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Title"));
    EXPECT_FALSE(dialog->isVisible());
    dialog->Close();
    // A plain TEST has no TearDown, so pending deletions are carried out here, while app still
    // exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
