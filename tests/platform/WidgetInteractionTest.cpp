#include "platform/WidgetInteraction.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs act on the message box once it is showing, and closes every window
// if the box is still open after a while, so that a failing test cannot hang.
class WhenShown {
public:
    explicit WhenShown(const std::function<void(QMessageBox &)> &act)
    {
        QTimer::singleShot(0, [act] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                act(*box);
        });
        safety_.setSingleShot(true);
        QObject::connect(&safety_, &QTimer::timeout, [] { QApplication::closeAllWindows(); });
        safety_.start(2000);
    }

private:
    QTimer safety_;
};

QPushButton *buttonWithText(QMessageBox &box, const QString &caption)
{
    for (QAbstractButton *button : box.buttons())
        if (button->text() == caption)
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

Question saveQuestion()
{
    return {"", "Save changes?", "", {{"Save", "Save"}, {"NoSave", "Don't Save"}, {"Cancel", "Cancel"}},
            "Save", "Cancel"};
}

TEST(WidgetInteraction, AskGivesThePressedButtonsName)
{
    WidgetInteraction interaction;
    const WhenShown driver([](QMessageBox &box) {
        EXPECT_EQ(box.defaultButton(), buttonWithText(box, "Save"));
        buttonWithText(box, "Don't Save")->click();
    });
    EXPECT_EQ(interaction.ask(saveQuestion()), "NoSave");
}

TEST(WidgetInteraction, EscapeGivesTheCancelButtonsName)
{
    WidgetInteraction interaction;
    const WhenShown driver([](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(interaction.ask(saveQuestion()), "Cancel");
}

TEST(WidgetInteraction, CommandPeriodGivesTheCancelButtonsName)
{
    WidgetInteraction interaction;
    const WhenShown driver([](QMessageBox &box) {
        QTest::keyClick(&box, Qt::Key_Period, Qt::ControlModifier);
    });
    EXPECT_EQ(interaction.ask(saveQuestion()), "Cancel");
}

} // namespace
