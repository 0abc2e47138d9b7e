/*
 * Sends made-up Qt events and checks which keys a live SystemKeyState reports as held. No event is
 * addressed to it: the receivers are unrelated objects, so it must notice what passes through the
 * application, and it has to exist before the press it should know of. A release clears one key,
 * while a sign that the keyboard may leave clears what is held.
 */
#include "platform/SystemKeyState.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

void send(QEvent::Type type, int key, bool autoRepeat = false)
{
    QObject receiver;
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&receiver, &event);
}

// sendEvent() delivers before it returns and takes no ownership, so a temporary event lives long
// enough.
void sendTo(QObject *receiver, QEvent &&event)
{
    QCoreApplication::sendEvent(receiver, &event);
}

TEST(SystemKeyState, FollowsPressesAndReleases)
{
    SystemKeyState keys;
    send(QEvent::KeyPress, Qt::Key_K);
    send(QEvent::KeyPress, Qt::Key_L);
    EXPECT_TRUE(keys.isKeyDown(Qt::Key_K));
    send(QEvent::KeyRelease, Qt::Key_K, true); // a repeat is no release
    EXPECT_TRUE(keys.isKeyDown(Qt::Key_K));
    send(QEvent::KeyRelease, Qt::Key_K);
    EXPECT_FALSE(keys.isKeyDown(Qt::Key_K));
    EXPECT_TRUE(keys.isKeyDown(Qt::Key_L));
    // Key_L was never released, so only the deactivation can clear it.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
    EXPECT_FALSE(keys.isKeyDown(Qt::Key_L));
}

// Escape pressed in a dialog that closes on the press: its release goes to
// no window of ours. Every way the keyboard may leave forgets what is held.
TEST(SystemKeyState, ForgetsHeldKeysWhenTheKeyboardMayGoElsewhere)
{
    QWindow document;
    document.resize(200, 100);
    document.show();
    document.requestActivate();

    // before runs ahead of the key press, so the windows it shows cannot be what clears the key;
    // that leaves move.
    struct Case {
        const char *what;
        std::function<void()> move;
        std::function<void()> before = [] {};
    };
    // Activation is only requested, and its focus events may arrive later, through the event loop.
    const auto settle = [] { QCoreApplication::processEvents(); };
    QWindow dialog;
    dialog.resize(100, 50);
    QWindow popup;
    popup.setFlags(Qt::Popup);
    popup.resize(50, 50);
    QObject control;
    const Case cases[] = {
        {"a window opens", [&] { dialog.show(); }},
        {"the window closes", [&] { dialog.hide(); }, [&] { dialog.show(); }},
        {"another window takes the focus",
         [&] {
             document.requestActivate();
             settle();
         },
         [&] {
             dialog.show();
             dialog.requestActivate();
             settle();
         }},
        {"a popup opens", [&] { popup.show(); }},
        {"the popup closes", [&] { popup.hide(); }, [&] { popup.show(); }},
        {"a window is deactivated", [&] { sendTo(&control, QEvent(QEvent::WindowDeactivate)); }},
        {"a popup takes the focus",
         [&] { sendTo(&control, QFocusEvent(QEvent::FocusOut, Qt::PopupFocusReason)); }},
    };
    SystemKeyState keys;
    for (const Case &c : cases) {
        c.before();
        send(QEvent::KeyPress, Qt::Key_Escape);
        // Without this check, a press that went unnoticed would let the case pass.
        ASSERT_TRUE(keys.isKeyDown(Qt::Key_Escape)) << c.what;
        c.move();
        EXPECT_FALSE(keys.isKeyDown(Qt::Key_Escape)) << c.what;
    }
    // Moving the focus within a window keeps the key.
    send(QEvent::KeyPress, Qt::Key_K);
    // The same event type as in the popup case above; only the focus reason differs.
    sendTo(&control, QFocusEvent(QEvent::FocusOut, Qt::TabFocusReason));
    EXPECT_TRUE(keys.isKeyDown(Qt::Key_K));
}

} // namespace
