#include "app/AppFixture.h"

#include <QAbstractEventDispatcher>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstring>
#include <vector>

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

// The X server's event of that type for the window, as the window system's
// connection hands it to the application.
std::array<unsigned char, 32> serverEvent(quint8 type, quint32 window)
{
    std::array<unsigned char, 32> bytes{};
    const auto copy = [&bytes](const auto &event) { std::memcpy(bytes.data(), &event, sizeof event); };
    if (type == XCB_KEY_PRESS) {
        xcb_key_press_event_t key{};
        key.response_type = type;
        key.event = window;
        copy(key);
    } else if (type == XCB_FOCUS_IN) {
        xcb_focus_in_event_t focus{};
        focus.response_type = type;
        focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        focus.event = window;
        focus.mode = XCB_NOTIFY_MODE_NORMAL;
        copy(focus);
    } else {
        xcb_expose_event_t expose{};
        expose.response_type = type;
        expose.window = window;
        copy(expose);
    }
    return bytes;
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

// With several modal windows open, input to a blocked window brings the one
// that blocks it in front: its own window-modal one, not the latest modal
// window of the program (another document's, which would leave this one's
// minimised and the window deaf), else the application-modal one; a modal
// window that is blocked in turn hands the input on to the one blocking it.
TEST_F(AppTest, InputToABlockedWindowBringsTheModalWindowThatBlocksIt)
{
    enum Owner { First, Second, FirstBox, NoOwner };
    struct Box {
        Owner owner;
        Qt::WindowModality modality;
    };
    struct Case {
        const char *what;
        std::vector<Box> boxes; // shown in this order, then all minimised
        bool toSecond;          // the input goes to the second window
        int inFront;            // the box that comes in front
    };
    const Case cases[] = {
        {"its own box, the other window's shown later",
         {{First, Qt::WindowModal}, {Second, Qt::WindowModal}}, false, 0},
        {"its own box, the other window's shown first",
         {{First, Qt::WindowModal}, {Second, Qt::WindowModal}}, true, 1},
        {"an application-modal box beside the other window's",
         {{Second, Qt::WindowModal}, {NoOwner, Qt::ApplicationModal}}, false, 1},
        {"an application-modal box over its own box",
         {{First, Qt::WindowModal}, {NoOwner, Qt::ApplicationModal}}, false, 1},
        {"a box that its own box opened", {{First, Qt::WindowModal}, {FirstBox, Qt::WindowModal}}, false, 1},
        {"an application-modal box that its own box opened",
         {{First, Qt::WindowModal}, {Second, Qt::WindowModal}, {FirstBox, Qt::ApplicationModal}}, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlaceholderWindow *second = newDocument();
        PlaceholderWindow *first = newDocument();
        std::vector<QWidget *> boxes;
        for (const Box &b : c.boxes) {
            QWidget *owner = b.owner == First ? first : b.owner == Second ? second
                : b.owner == FirstBox ? boxes.front() : nullptr;
            auto *box = new QWidget(owner, Qt::Dialog);
            if (!owner)
                box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(b.modality);
            box->show();
            giveKeyboard(box->windowHandle());
            boxes.push_back(box);
        }
        for (QWidget *box : boxes)
            box->showMinimized();
        PlaceholderWindow *target = c.toSecond ? second : first;
        QApplication::setActiveWindow(target);
        WindowOrder::instance().inputReached(target->windowHandle());
        QCoreApplication::processEvents();

        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i]->isMinimized(), int(i) != c.inFront) << "box " << i;
        EXPECT_EQ(QApplication::activeWindow(), boxes[size_t(c.inFront)]);
        EXPECT_EQ(WindowOrder::instance().front(), boxes[size_t(c.inFront)]);
        closeEveryWindow();
    }
}

// The window order hears of input from the window system's own events: a key
// or the keyboard given to a blocked window brings its minimised modal window
// back; an event that gives no input leaves it.
TEST_F(AppTest, TheWindowSystemsInputReachesTheWindowOrder)
{
    struct Case {
        const char *what;
        quint8 type;
        bool boxInFront;
    };
    const Case cases[] = {
        {"a key", XCB_KEY_PRESS, true},
        {"the keyboard", XCB_FOCUS_IN, true},
        {"an expose", XCB_EXPOSE, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlaceholderWindow *window = newDocument();
        auto *box = new QWidget(window, Qt::Dialog);
        box->setWindowModality(Qt::WindowModal);
        box->show();
        giveKeyboard(box->windowHandle());
        box->showMinimized();
        QApplication::setActiveWindow(window);

        const std::array<unsigned char, 32> event = serverEvent(c.type, quint32(window->windowHandle()->winId()));
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t",
                                                                const_cast<unsigned char *>(event.data()), &result);
        QCoreApplication::processEvents();

        EXPECT_EQ(!box->isMinimized(), c.boxInFront);
        EXPECT_EQ(QApplication::activeWindow() == box, c.boxInFront);
        closeEveryWindow();
    }
}

namespace {

// Counts the raises of a window (each changes its place in the stacking order).
class RaiseCount : public QObject {
public:
    explicit RaiseCount(QWidget *window) { window->installEventFilter(this); }
    int raises = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raises;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The tool windows float: a document or other window of the program that
// comes to the front, by a click or by the program, leaves the open tool
// windows in front of it; a minimised tool stays minimised, and a modal
// window or a tool coming to the front raises none.
TEST_F(AppTest, ToolWindowsStayInFrontOfTheWindowThatBecomesActive)
{
    PlaceholderWindow *document = newDocument();
    QWidget tool(nullptr, Qt::Tool);
    QWidget minimisedTool(nullptr, Qt::Tool);
    tool.show();
    minimisedTool.show();
    minimisedTool.showMinimized();
    const RaiseCount raised(&tool);
    const RaiseCount minimisedRaised(&minimisedTool);

    giveKeyboard(document->windowHandle());
    QApplication::setActiveWindow(document);
    EXPECT_GT(raised.raises, 0);
    EXPECT_EQ(minimisedRaised.raises, 0);
    EXPECT_TRUE(minimisedTool.isMinimized());
    EXPECT_EQ(QApplication::activeWindow(), document);
    // Raised by the program, as before a question about it, or by a click
    // into it while it is active, the same.
    int active = raised.raises;
    WindowOrder::instance().bringToFront(document);
    EXPECT_GT(raised.raises, active);
    active = raised.raises;
    QTest::mouseClick(document->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_GT(raised.raises, active);

    const int before = raised.raises;
    QApplication::setActiveWindow(&tool);
    auto *box = new QWidget(document, Qt::Dialog); // goes with its window
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QApplication::setActiveWindow(box);
    EXPECT_EQ(raised.raises, before);
    closeEveryWindow();
}

// The window manager raises a window when a menu closed by a key gives it the
// keyboard back, and a window clicked while a modal window blocks it: the
// open tool windows come in front of it again, and the modal window in front
// of them.
TEST_F(AppTest, ToolWindowsStayInFrontOfAWindowAMenuOrAModalWindowLeaves)
{
    PlaceholderWindow *document = newDocument();
    QWidget tool(nullptr, Qt::Tool);
    tool.show();
    giveKeyboard(document->windowHandle());
    QApplication::setActiveWindow(document);
    const RaiseCount raised(&tool);

    auto *menu = new QMenu(document);
    menu->addAction(s("an item"));
    menu->popup(document->geometry().center());
    int before = raised.raises;
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    QCoreApplication::processEvents(); // after Qt has given the window the keyboard back
    EXPECT_GT(raised.raises, before);

    auto *box = new QWidget(document, Qt::Dialog);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QApplication::setActiveWindow(box);
    before = raised.raises;
    WindowOrder::instance().inputReached(document->windowHandle());
    QCoreApplication::processEvents();
    EXPECT_GT(raised.raises, before);
    EXPECT_EQ(WindowOrder::instance().front(), box);
    EXPECT_EQ(QApplication::activeWindow(), box);
    closeEveryWindow();
}
