#include "app/AppFixture.h"

#include <QMenu>
#include <QTest>
#include <QWindow>

namespace {

// The window system gives the keyboard to the window, as its focus events do.
void giveKeyboard(QWindow *window)
{
    window->requestActivate();
    QCoreApplication::processEvents();
}

// Whether Cmd+O typed into the window asks for a document to open.
bool opensOnCommandO(PlaceholderWindow *window, ScriptedInteraction &ui)
{
    const qsizetype before = ui.choices().size();
    ui.answerOpenFile(FileRef());
    QTest::keyClick(window->editor(), Qt::Key_O, Qt::ControlModifier);
    return ui.choices().size() == before + 1;
}

} // namespace

// Qt does not follow the window system's focus while a menu is open; the
// window that has the keyboard once the menu has closed is the active one,
// the front one, and takes its shortcuts.
TEST_F(AppTest, TheWindowWithTheKeyboardIsActiveOnceAMenuHasClosed)
{
    struct Case {
        const char *what;
        bool startsElsewhere; // the keyboard is in another program when the menu opens
        int movesTo;          // 0 first window, 1 second window, -1 another program
    };
    const Case cases[] = {
        {"to the other window", false, 1},
        {"back from another program", true, 0},
        {"away to another program", false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlaceholderWindow *second = newDocument();
        PlaceholderWindow *first = newDocument();
        QWindow elsewhere; // another program's window
        elsewhere.show();
        giveKeyboard(c.startsElsewhere ? &elsewhere : first->windowHandle());
        ASSERT_EQ(QApplication::activeWindow(), c.startsElsewhere ? nullptr : first);

        auto *menu = new QMenu(first); // goes with its window
        menu->addAction(s("an item"));
        menu->popup(first->geometry().center());
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        PlaceholderWindow *target = c.movesTo == 0 ? first : c.movesTo == 1 ? second : nullptr;
        giveKeyboard(target ? target->windowHandle() : &elsewhere);
        menu->hide();

        EXPECT_EQ(QApplication::activeWindow(), target);
        if (target) {
            EXPECT_EQ(WindowOrder::instance().front(), target);
            EXPECT_TRUE(opensOnCommandO(target, ui()));
        }
        closeEveryWindow();
    }
}

// Keys come only to the window that has the keyboard: one that Qt did not
// see get it becomes active at the first key, which reaches its shortcut.
TEST_F(AppTest, AKeyMakesItsWindowActiveWhenQtMissedTheKeyboard)
{
    PlaceholderWindow *window = newDocument();
    QWindow elsewhere;
    elsewhere.show();
    giveKeyboard(&elsewhere);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    EXPECT_TRUE(opensOnCommandO(window, ui()));
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_EQ(WindowOrder::instance().front(), window);
}

// A modal box keeps the keys: a key sent to the window behind it makes that
// window neither active nor reach its shortcuts.
TEST_F(AppTest, AKeyBehindAModalBoxLeavesTheBoxActive)
{
    PlaceholderWindow *window = newDocument();
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::setActiveWindow(&box);

    QTest::keyClick(window->editor(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeWindow(), &box);
}
