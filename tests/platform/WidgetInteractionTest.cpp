/*
 * Drives modal dialogs from within the event loops that they run. Each test first queues a
 * zero-delay action, then makes the blocking call that opens the dialog; the action fires once the
 * dialog's loop turns, finds the active modal widget, inspects it and closes it. The call then
 * returns, and the test checks the answer and whatever the action noted. Queuing has to come
 * first, since nothing after the call runs until the dialog is gone.
 */
#include "platform/WidgetInteraction.h"

#include "platform/Screens.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPageLayout>
#include <QPagedPaintDevice>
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
        // The action is captured by copy, because the function passed in is usually a temporary
        // that is gone before the timer fires. If the active modal widget is not a message box at
        // that moment, the action is skipped and only the timeout below ends the wait.
        QTimer::singleShot(0, [act] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                act(*box);
        });
        safety_.setSingleShot(true);
        QObject::connect(&safety_, &QTimer::timeout, [] { QApplication::closeAllWindows(); });
        safety_.start(2000);
    }

private:
    // A member, so that leaving the test's scope stops the timer and it cannot close windows of a
    // later test.
    QTimer safety_;
};

// Matches the visible caption exactly, not the name that ask returns: "Don't Save" is found,
// "NoSave" gives null.
QPushButton *buttonWithText(QMessageBox &box, const QString &caption)
{
    for (QAbstractButton *button : box.buttons())
        if (button->text() == caption)
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

Question saveQuestion()
{
    // Each pair is a button's name and its caption; after them come the names of the default
    // button and of the one that Escape stands for.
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

TEST(WidgetInteraction, AQuestionAboutAWindowStandsOverIt)
{
    WidgetInteraction interaction;
    QWidget document;
    QWidget *field = new QWidget(&document);
    document.show();
    QWidget active; // the keyboard's window, which the question is not about
    active.show();
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    Question question = saveQuestion();
    // The question names a child widget, yet the box must be parented to the top-level window that
    // holds it. The other window has the keyboard, so a box that simply followed the active window
    // would fail here.
    question.window = field;
    QWidget *owner = nullptr;
    const WhenShown driver([&owner](QMessageBox &box) {
        owner = box.parentWidget();
        buttonWithText(box, "Cancel")->click();
    });
    EXPECT_EQ(interaction.ask(question), "Cancel");
    EXPECT_EQ(owner, &document);
}

TEST(WidgetInteraction, EscapeGivesTheCancelButtonsName)
{
    WidgetInteraction interaction;
    const WhenShown driver([](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(interaction.ask(saveQuestion()), "Cancel");
}

// Notes where the modal dialog stands once it is showing, then cancels it.
void noteAndCancel(QRect &bounds)
{
    // Cleared first, so that a dialog that never shows leaves a null rectangle rather than the
    // bounds of the dialog before it.
    bounds = QRect();
    QTimer::singleShot(0, [&bounds] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            bounds = dialog->geometry();
            dialog->close();
        }
    });
}

TEST(WidgetInteraction, PrintingDialogsOpenInTheMiddleOfTheMainScreen)
{
    WidgetInteraction interaction;
    QWidget document; // the window they would otherwise open over
    // The centre of this window is near (159, 109), far from the middle of an ordinary screen, so
    // a dialog centred over it would be noticed.
    document.setGeometry(10, 10, 300, 200);
    document.show();
    document.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&document));
    const QSize screen = Screens::current().mainSize();
    const QPoint middle(screen.width() / 2, screen.height() / 2);
    QRect bounds;
    QPageLayout layout;
    noteAndCancel(bounds);
    EXPECT_FALSE(interaction.choosePageLayout(layout));
    ASSERT_FALSE(bounds.isNull());
    // Halving whole numbers may round by a pixel on each axis, hence the tolerance of 2.
    EXPECT_LE((bounds.center() - middle).manhattanLength(), 2) << "page setup";
    noteAndCancel(bounds);
    EXPECT_FALSE(interaction.choosePrinter(layout).device);
    ASSERT_FALSE(bounds.isNull());
    EXPECT_LE((bounds.center() - middle).manhattanLength(), 2) << "print";
}

TEST(WidgetInteraction, CommandPeriodGivesTheCancelButtonsName)
{
    WidgetInteraction interaction;
    const WhenShown driver([](QMessageBox &box) {
        // Qt maps ControlModifier to the Command key on macOS and to Ctrl elsewhere.
        QTest::keyClick(&box, Qt::Key_Period, Qt::ControlModifier);
    });
    EXPECT_EQ(interaction.ask(saveQuestion()), "Cancel");
}

// A box of a short text stays as wide as its title in a bold face and the
// title bar's buttons need, so that the window manager shows the title whole.
TEST(WidgetInteraction, AShortMessageLeavesRoomForTheWholeTitle)
{
    WidgetInteraction interaction;
    const auto roomy = [](QMessageBox &box) {
        // A box without a title of its own is measured against the application's display name.
        const QString title = box.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName()
                                                          : box.windowTitle();
        EXPECT_FALSE(title.isEmpty());
        QFont bold = box.font();
        bold.setBold(true);
        EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
    };
    const WhenShown shown([&roomy](QMessageBox &box) {
        roomy(box);
        box.accept();
    });
    interaction.message(QStringLiteral("2 Changes"));

    const WhenShown asked([&roomy](QMessageBox &box) {
        roomy(box);
        buttonWithText(box, "Cancel")->click();
    });
    Question question = saveQuestion();
    question.title = QStringLiteral("Quoravista Corantine, a long title of its own");
    // With a one-character text and a single button, only the title can make the box this wide.
    question.text = QStringLiteral("?");
    question.buttons = {{"Cancel", "Cancel"}};
    EXPECT_EQ(interaction.ask(question), "Cancel");
}

} // namespace
