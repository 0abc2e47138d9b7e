#include "platform/KeyRelay.h"
#include "platform/ScriptedClock.h"

#include <QCoreApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Sent {
    quint32 window;
    KeyRelay::Event event;
};

KeyRelay::Event keyEvent(quint8 type, quint32 window, quint8 detail)
{
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.event = window;
    key.detail = detail;
    KeyRelay::Event bytes{};
    std::memcpy(bytes.data(), &key, sizeof key);
    return bytes;
}

KeyRelay::Event focusIn(quint32 window, quint8 mode)
{
    xcb_focus_in_event_t focus{};
    focus.response_type = XCB_FOCUS_IN;
    focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focus.event = window;
    focus.mode = mode;
    KeyRelay::Event bytes{};
    std::memcpy(bytes.data(), &focus, sizeof focus);
    return bytes;
}

// Whether the relay keeps the event from Qt.
bool taken(KeyRelay &relay, KeyRelay::Event event)
{
    qintptr result = 0;
    return relay.nativeEventFilter("xcb_generic_event_t", event.data(), &result);
}

enum class Step {
    Taker,       // the window that takes the keys now (0: none)
    FocusIn,     // the window system gives the window the keyboard
    GrabFocusIn, // a popup's grab
    Key,         // a key typed, which the server sends to the window
    Back,        // the oldest key the relay sent comes back (to the window)
    Lost,        // the oldest key the relay sent never comes back: Qt took it unseen
    Wait,        // time passes: as many milliseconds as the window says
    Handled,     // Qt has handled the keys it was given
    Gone,        // the window is gone: its X window destroyed
};

struct Event {
    Step step;
    int window = 0; // 0 none, 1 behind, 2 the modal window, 3 a box over it, 4 a popup; a Wait's milliseconds
    bool taken = false; // a key: held or sent, not Qt's now
    int sentTo = 0;     // the window the relay sends a key to now, 0 none
};

// Keys the server gives the window behind an opening modal window, which Qt
// drops, are held until the modal window has the keyboard, and then go to
// Qt one at a time, each once Qt is done with the one before (which may have
// opened a box over the modal window): sent to the window that takes the
// keys then, they come back behind what the server has queued. A key goes
// to Qt in the order typed. The taker has the keyboard when the last real
// focus change gave it the keyboard, whenever that came: before the first
// key, after it, or while another window took the keys; then it holds no key
// for another window that Qt would give it. A box over the modal window
// takes its own keys at once once it has the keyboard, and the keys typed at
// the window below before that, or sent there and back once the box is up,
// go to the box. A popup's grab leaves the keyboard where it was. Without a
// window that takes the keys every key passes, and keys held for one gone
// go to their own window, unless that one is gone too: such keys, which
// would never come back, are dropped, and a modal window later takes its
// keys as ever. A sent key that does not come back holds the next ones only
// while the taker and the keyboard stay where they were, and for a quarter of
// a second; one that comes back later still goes before them.
TEST(KeyRelayTest, KeysGoToQtOneAtATimeOnceTheTakerHasTheKeyboard)
{
    const struct {
        const char *what;
        std::vector<Event> events;
        size_t dropped = 0; // keys for a window that is gone
    } cases[] = {
        {"no taker: every key passes", {{Step::FocusIn, 1}, {Step::Key, 1}, {Step::Key, 1}, {Step::Key, 2}}},
        {"keys typed as a modal window opens",
         {{Step::FocusIn, 1},
          {Step::Taker, 2},
          {Step::Key, 1, true},
          {Step::Key, 1, true},
          {Step::Key, 2, true}, // behind the held ones
          {Step::FocusIn, 2, false, 2},
          {Step::Back, 2},
          {Step::Key, 2, true}, // typed while Qt handles the first
          {Step::Handled, 0, false, 2},
          {Step::Back, 2},
          {Step::Handled, 0, false, 2},
          {Step::Back, 2},
          {Step::Handled, 0, false, 2},
          {Step::Back, 2},
          {Step::Handled},
          {Step::Key, 2}}},
        {"the keyboard before the first key",
         {{Step::FocusIn, 1}, {Step::Taker, 2}, {Step::FocusIn, 2}, {Step::Key, 2}, {Step::Handled}, {Step::Key, 3}}},
        {"the taker set after its focus came",
         {{Step::FocusIn, 1}, {Step::FocusIn, 2}, {Step::Taker, 2}, {Step::Key, 3}, {Step::Handled}, {Step::Key, 2}}},
        {"a box over the modal window, its keyboard before any key",
         {{Step::Taker, 2},
          {Step::FocusIn, 2},
          {Step::Taker, 3},
          {Step::FocusIn, 3},
          {Step::Key, 3},
          {Step::Handled},
          {Step::Key, 3}}},
        {"a box over the modal window, a key for the window below first",
         {{Step::Taker, 2},
          {Step::FocusIn, 2},
          {Step::Key, 2},
          {Step::Handled},
          {Step::Taker, 3},
          {Step::Key, 2, true},
          {Step::FocusIn, 3, false, 3},
          {Step::Key, 3, true},
          {Step::Back, 3},
          {Step::Handled, 0, false, 3},
          {Step::Back, 3},
          {Step::Handled},
          {Step::Key, 3}}},
        {"a burst: a key opens a box before Qt is given the next",
         {{Step::Taker, 2},
          {Step::Key, 1, true},
          {Step::Key, 1, true},
          {Step::FocusIn, 2, false, 2},
          {Step::Back, 2}, // Return: Qt opens the box as it handles it
          {Step::Taker, 3},
          {Step::Handled},
          {Step::FocusIn, 3, false, 3},
          {Step::Back, 3},
          {Step::Handled},
          {Step::Key, 3}}},
        {"a key sent to the modal window comes back once a box is over it",
         {{Step::Taker, 2},
          {Step::Key, 1, true},
          {Step::FocusIn, 2, false, 2},
          {Step::Taker, 3},
          {Step::Back, 2, true},
          {Step::Key, 2, true},
          {Step::FocusIn, 3, false, 3},
          {Step::Back, 3},
          {Step::Handled, 0, false, 3},
          {Step::Back, 3},
          {Step::Handled},
          {Step::Key, 3}}},
        {"a popup's grab inside the modal window",
         {{Step::Taker, 2}, {Step::FocusIn, 2}, {Step::GrabFocusIn, 4}, {Step::Key, 4}, {Step::Handled},
          {Step::Key, 4}}},
        {"the box gone: the keys held for it go to the modal window",
         {{Step::Taker, 2},
          {Step::FocusIn, 2},
          {Step::Taker, 3},
          {Step::Key, 2, true},
          {Step::Key, 2, true},
          {Step::Taker, 2},
          {Step::Key, 2, true, 2},
          {Step::Back, 2},
          {Step::Handled, 0, false, 2},
          {Step::Back, 2},
          {Step::Handled, 0, false, 2},
          {Step::Back, 2},
          {Step::Handled},
          {Step::Key, 2}}},
        {"the modal window gone before it had the keyboard",
         {{Step::FocusIn, 1},
          {Step::Taker, 2},
          {Step::Key, 1, true},
          {Step::Key, 1, true},
          {Step::Taker, 0},
          {Step::Key, 1, true, 1}, // behind them, all to their own window
          {Step::Back, 1},
          {Step::Back, 1},
          {Step::Back, 1},
          {Step::Key, 1}}},
        {"the window the held keys were typed at gone too",
         {{Step::FocusIn, 1},
          {Step::Taker, 2},
          {Step::Key, 1, true},
          {Step::Key, 1, true},
          {Step::Gone, 1},
          {Step::Taker, 0},
          {Step::Key, 3, true, 3}, // only it goes, to its own window
          {Step::Back, 3},
          {Step::Handled},
          {Step::Taker, 2},
          {Step::FocusIn, 2},
          {Step::Key, 2}},
         2},
        {"a key sent to the taker that never comes back",
         {{Step::Taker, 2}, {Step::Key, 1, true}, {Step::FocusIn, 2, false, 2}, {Step::Lost},
          {Step::Wait, 249}, {Step::Key, 2, true}, // still waited for
          {Step::Wait, 1}, {Step::Key, 2, true, 2}, {Step::Back, 2}, {Step::Handled, 0, false, 2},
          {Step::Back, 2}, {Step::Handled}, {Step::Key, 2}}},
        {"a box over the taker shown and gone while a key sent to it is out",
         {{Step::Taker, 2}, {Step::Key, 1, true}, {Step::FocusIn, 2, false, 2}, {Step::Lost},
          {Step::Taker, 3}, {Step::Key, 2, true}, {Step::Taker, 2}, {Step::Key, 2, true, 2},
          {Step::Back, 2}, {Step::Handled, 0, false, 2}, {Step::Back, 2}, {Step::Handled}, {Step::Key, 2}}},
        {"the keyboard given again while a key sent is out",
         {{Step::Taker, 2}, {Step::Key, 1, true}, {Step::FocusIn, 2, false, 2}, {Step::Lost},
          {Step::Key, 2, true}, {Step::GrabFocusIn, 4}, // no focus change
          {Step::FocusIn, 2, false, 2}, {Step::Back, 2}, {Step::Handled}, {Step::Key, 2}}},
        {"a key back after the relay stopped waiting for it",
         {{Step::Taker, 2}, {Step::Key, 1, true}, {Step::Key, 1, true}, {Step::FocusIn, 2, false, 2},
          {Step::Wait, 250}, {Step::Key, 2, true, 2},
          {Step::Back, 2},       // the late one, before the one sent after it
          {Step::Back, 2, true}, // Qt is not done with the late one
          {Step::Handled, 0, false, 2}, {Step::Back, 2}, {Step::Handled, 0, false, 2}, {Step::Back, 2},
          {Step::Handled}, {Step::Key, 2}}},
        {"a key sent to its own window that never comes back",
         {{Step::FocusIn, 1}, {Step::Taker, 2}, {Step::Key, 1, true}, {Step::Key, 1, true}, {Step::Taker, 0},
          {Step::Key, 1, true, 1}, {Step::Lost},
          {Step::Back, 1}, // the one sent after it, so it never will
          {Step::Back, 1}, {Step::Key, 1}}},
    };
    QWindow windows[5];
    const auto id = [&windows](int window) { return quint32(windows[window].winId()); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (QWindow &window : windows)
            window.create();
        QWindow *taker = nullptr;
        std::vector<Sent> sent;
        ScriptedClock clock;
        KeyRelay relay([&taker] { return taker; }, clock,
                       [&sent](quint32 window, const KeyRelay::Event &event) {
                           xcb_key_press_event_t key{};
                           std::memcpy(&key, event.data(), sizeof key);
                           EXPECT_EQ(key.event, window);
                           sent.push_back({window, event});
                       });
        size_t seen = 0;
        size_t back = 0;
        size_t lost = 0;
        quint8 typed = 10;
        std::vector<quint8> toQt;
        for (const Event &e : c.events) {
            SCOPED_TRACE(int(&e - c.events.data()));
            bool keyTaken = false;
            switch (e.step) {
            case Step::Taker:
                taker = e.window ? &windows[e.window] : nullptr;
                break;
            case Step::FocusIn:
            case Step::GrabFocusIn:
                EXPECT_FALSE(taken(relay, focusIn(id(e.window), e.step == Step::GrabFocusIn ? XCB_NOTIFY_MODE_GRAB
                                                                                            : XCB_NOTIFY_MODE_NORMAL)));
                break;
            case Step::Key:
                keyTaken = taken(relay, keyEvent(XCB_KEY_PRESS, id(e.window), ++typed));
                EXPECT_EQ(keyTaken, e.taken);
                if (!keyTaken)
                    toQt.push_back(typed);
                break;
            case Step::Back: {
                ASSERT_LT(back, sent.size());
                EXPECT_EQ(sent[back].window, id(e.window));
                // As the server sends it: marked as sent, numbered anew.
                KeyRelay::Event returned = sent[back].event;
                returned[0] |= 0x80;
                returned[2] = quint8(back + 1);
                keyTaken = taken(relay, returned);
                EXPECT_EQ(keyTaken, e.taken);
                if (!keyTaken)
                    toQt.push_back(returned[1]);
                ++back;
                break;
            }
            case Step::Lost:
                ASSERT_LT(back, sent.size());
                ++back;
                ++lost;
                break;
            case Step::Wait:
                clock.advance(qint64(e.window) * 1000);
                break;
            case Step::Handled:
                QCoreApplication::processEvents();
                break;
            case Step::Gone:
                windows[e.window].destroy();
                break;
            }
            if (e.sentTo) {
                EXPECT_GT(sent.size(), seen);
                for (; seen < sent.size(); ++seen)
                    EXPECT_EQ(sent[seen].window, id(e.sentTo));
            }
            EXPECT_EQ(sent.size(), seen) << "sent at an unlooked-for step";
        }
        EXPECT_EQ(back, sent.size()) << "sent keys that did not come back";
        EXPECT_TRUE(std::is_sorted(toQt.cbegin(), toQt.cend())) << "keys given to Qt out of their order";
        EXPECT_EQ(toQt.size() + c.dropped + lost, size_t(typed - 10)) << "keys lost";
    }
}

} // namespace
