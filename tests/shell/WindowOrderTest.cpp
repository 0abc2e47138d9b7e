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

// Qt drops the input of a window that a modal window blocks; once the window
// system gives such a window the keyboard, a key or a click, the modal window
// comes in front and takes the keyboard, minimised or not. Input to a window
// no modal window blocks changes nothing.
TEST_F(AppTest, InputToABlockedWindowBringsItsModalWindowInFront)
{
    struct Case {
        const char *what;
        Qt::WindowModality modality; // Qt::NonModal: no box
        bool minimised;              // the box, as when minimised with its window
        bool toSecond;               // the input goes to the window the box does not belong to
        bool boxInFront;
    };
    const Case cases[] = {
        {"a minimised box", Qt::ApplicationModal, true, false, true},
        {"a box that lost the keyboard", Qt::ApplicationModal, false, false, true},
        {"the other window, blocked too", Qt::ApplicationModal, true, true, true},
        {"a window the window-modal box does not block", Qt::WindowModal, true, true, false},
        {"no box", Qt::NonModal, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlaceholderWindow *second = newDocument();
        PlaceholderWindow *first = newDocument();
        QWidget *box = nullptr;
        if (c.modality != Qt::NonModal) {
            box = new QWidget(first, Qt::Dialog); // goes with its window
            box->setWindowModality(c.modality);
            box->show();
            giveKeyboard(box->windowHandle());
            if (c.minimised)
                box->showMinimized();
        }
        PlaceholderWindow *target = c.toSecond ? second : first;
        // The window system hands the keyboard to the window; Qt, which
        // ignores that while a modal window blocks it, is told it directly.
        QApplication::setActiveWindow(target);
        WindowOrder::instance().inputReached(target->windowHandle());
        QCoreApplication::processEvents();

        if (c.boxInFront) {
            EXPECT_FALSE(box->isMinimized());
            EXPECT_EQ(QApplication::activeWindow(), box);
            EXPECT_EQ(WindowOrder::instance().front(), box);
        } else {
            EXPECT_EQ(QApplication::activeWindow(), target);
            EXPECT_TRUE(!box || box->isMinimized());
        }
        closeEveryWindow();
    }
}
