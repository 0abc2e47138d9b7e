#include "platform/KeyRelay.h"

#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Sent {
    quint32 window;
    quint8 detail; // the key
};

KeyRelay::Event keyEvent(quint8 type, quint32 window, quint8 detail, bool sent = false)
{
    xcb_key_press_event_t key{};
    key.response_type = quint8(type | (sent ? 0x80 : 0));
    key.event = window;
    key.detail = detail;
    KeyRelay::Event bytes{};
    std::memcpy(bytes.data(), &key, sizeof key);
    return bytes;
}

KeyRelay::Event focusIn(quint32 window)
{
    xcb_focus_in_event_t focus{};
    focus.response_type = XCB_FOCUS_IN;
    focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focus.event = window;
    focus.mode = XCB_NOTIFY_MODE_NORMAL;
    KeyRelay::Event bytes{};
    std::memcpy(bytes.data(), &focus, sizeof focus);
    return bytes;
}

// Notes each key the relay sends, and to which window.
KeyRelay::Sender recorder(std::vector<Sent> &sent)
{
    return [&sent](quint32 window, const KeyRelay::Event &event) {
        xcb_key_press_event_t key{};
        std::memcpy(&key, event.data(), sizeof key);
        EXPECT_EQ(key.event, window);
        sent.push_back({window, key.detail});
    };
}

// Whether the relay keeps the event from Qt.
bool taken(KeyRelay &relay, KeyRelay::Event event)
{
    qintptr result = 0;
    return relay.nativeEventFilter("xcb_generic_event_t", event.data(), &result);
}

// Keys for the window behind an opening modal window are held until the
// modal one has the keyboard, then sent to it in their order; a key that
// comes meanwhile goes behind them the same way, and the sent keys pass
// when they come back. Without a modal window every key passes.
TEST(KeyRelayTest, KeysBehindAnOpeningModalWindowFollowItOnceItHasTheKeyboard)
{
    QWindow behind;
    QWindow modal;
    behind.create();
    modal.create();
    const auto behindId = quint32(behind.winId());
    const auto modalId = quint32(modal.winId());
    QWindow *taker = nullptr;
    std::vector<Sent> sent;
    KeyRelay relay([&taker] { return taker; }, recorder(sent));

    EXPECT_FALSE(taken(relay, keyEvent(XCB_KEY_PRESS, behindId, 10)));

    taker = &modal;
    EXPECT_TRUE(taken(relay, keyEvent(XCB_KEY_PRESS, behindId, 38)));
    EXPECT_TRUE(taken(relay, keyEvent(XCB_KEY_RELEASE, behindId, 38)));
    EXPECT_TRUE(taken(relay, keyEvent(XCB_KEY_PRESS, modalId, 56))); // behind the held ones
    EXPECT_TRUE(sent.empty());

    EXPECT_FALSE(taken(relay, focusIn(modalId)));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].detail, 38);
    EXPECT_EQ(sent[2].detail, 56);
    EXPECT_EQ(sent[2].window, modalId);

    // Queued before the sent ones came back: it goes behind them.
    EXPECT_TRUE(taken(relay, keyEvent(XCB_KEY_PRESS, behindId, 54)));
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].detail, 54);
    for (const quint8 detail : {38, 38, 56, 54})
        EXPECT_FALSE(taken(relay, keyEvent(XCB_KEY_PRESS, modalId, detail, true)));
    // All back: the keys go their own way again.
    EXPECT_FALSE(taken(relay, keyEvent(XCB_KEY_PRESS, modalId, 40)));
    EXPECT_EQ(sent.size(), 4u);

    // Keys held for a modal window gone before it had the keyboard go to
    // their own window once no window takes them.
    QWindow other;
    other.create();
    taker = &other;
    EXPECT_TRUE(taken(relay, keyEvent(XCB_KEY_PRESS, behindId, 41)));
    taker = nullptr;
    EXPECT_TRUE(taken(relay, keyEvent(XCB_KEY_PRESS, behindId, 42))); // behind 41
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[4].detail, 41);
    EXPECT_EQ(sent[4].window, behindId);
    EXPECT_EQ(sent[5].detail, 42);
}

enum class Step { Taker, FocusIn, GrabFocusIn, Key, Back };

struct Event {
    Step step;
    int window; // 0 none, 1 behind, 2 the modal window, 3 a box over it, 4 a popup
    bool taken = false; // a key: held or sent, not Qt's now
    int sentTo = 0;     // the window the keys held so far go to now, 0 none
};

// The window that takes the keys has the keyboard when the last real focus
// change gave it the keyboard, whenever that came: before the first key,
// after it, or while another window took the keys; with the keyboard, it
// holds no key for another window. A box over the modal
// window takes its own keys at once once it has the keyboard, and the keys
// typed at the window below before that go to the box, and so do the keys
// sent to the window below that come back once the box is up; a popup's grab
// leaves the keyboard where it was.
TEST(KeyRelayTest, TheTakerHasTheKeyboardWhicheverCameFirst)
{
    const struct {
        const char *what;
        std::vector<Event> events;
    } cases[] = {
        {"the keyboard before the first key",
         {{Step::FocusIn, 1}, {Step::Taker, 2}, {Step::FocusIn, 2}, {Step::Key, 2}, {Step::Key, 3}}},
        {"the taker set after its focus came",
         {{Step::FocusIn, 1}, {Step::FocusIn, 2}, {Step::Taker, 2}, {Step::Key, 3}, {Step::Key, 2}}},
        {"a box over the modal window, its keyboard before any key",
         {{Step::Taker, 2}, {Step::FocusIn, 2}, {Step::Taker, 3}, {Step::FocusIn, 3}, {Step::Key, 3}, {Step::Key, 3}}},
        {"a box over the modal window, a key for the window below first",
         {{Step::Taker, 2},
          {Step::FocusIn, 2},
          {Step::Key, 2},
          {Step::Taker, 3},
          {Step::Key, 2, true},
          {Step::FocusIn, 3, false, 3},
          {Step::Key, 3, true, 3},
          {Step::Back, 3},
          {Step::Back, 3},
          {Step::Key, 3}}},
        {"a popup's grab inside the modal window",
         {{Step::Taker, 2}, {Step::FocusIn, 2}, {Step::GrabFocusIn, 4}, {Step::Key, 4}, {Step::Key, 4}}},
        {"the box gone: the keys held for it go to the modal window",
         {{Step::Taker, 2},
          {Step::FocusIn, 2},
          {Step::Taker, 3},
          {Step::Key, 2, true},
          {Step::Taker, 2},
          {Step::Key, 2, true, 2},
          {Step::Back, 2},
          {Step::Back, 2},
          {Step::Key, 2}}},
        {"keys sent to the modal window come back as a box comes over it",
         {{Step::Taker, 2},
          {Step::Key, 1, true},
          {Step::Key, 1, true},
          {Step::FocusIn, 2, false, 2},
          {Step::Taker, 3},
          {Step::Back, 2, true},
          {Step::Key, 2, true},
          {Step::Back, 2, true},
          {Step::FocusIn, 3, false, 3},
          {Step::Back, 3},
          {Step::Back, 3},
          {Step::Back, 3},
          {Step::Key, 3}}},
        {"no taker: every key passes", {{Step::FocusIn, 1}, {Step::Key, 1}, {Step::Key, 2}}},
    };
    QWindow windows[5];
    for (QWindow &window : windows)
        window.create();
    const auto id = [&windows](int window) { return quint32(windows[window].winId()); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWindow *taker = nullptr;
        std::vector<Sent> sent;
        KeyRelay relay([&taker] { return taker; }, recorder(sent));
        size_t seen = 0;
        size_t back = 0;
        quint8 detail = 10;
        for (const Event &e : c.events) {
            switch (e.step) {
            case Step::Taker:
                taker = e.window ? &windows[e.window] : nullptr;
                break;
            case Step::FocusIn:
            case Step::GrabFocusIn: {
                KeyRelay::Event focus = focusIn(id(e.window));
                if (e.step == Step::GrabFocusIn)
                    reinterpret_cast<xcb_focus_in_event_t *>(focus.data())->mode = XCB_NOTIFY_MODE_GRAB;
                EXPECT_FALSE(taken(relay, focus));
                break;
            }
            case Step::Key:
                EXPECT_EQ(taken(relay, keyEvent(XCB_KEY_PRESS, id(e.window), ++detail)), e.taken) << int(detail);
                break;
            case Step::Back: // the oldest sent key comes back
                ASSERT_LT(back, sent.size());
                EXPECT_EQ(sent[back].window, id(e.window));
                EXPECT_EQ(taken(relay, keyEvent(XCB_KEY_PRESS, sent[back].window, sent[back].detail, true)), e.taken);
                ++back;
                break;
            }
            if (e.sentTo) {
                EXPECT_GT(sent.size(), seen);
                // In the order typed, each to the window that takes the keys.
                for (quint8 last = 0; seen < sent.size(); ++seen) {
                    EXPECT_EQ(sent[seen].window, id(e.sentTo));
                    EXPECT_GT(sent[seen].detail, last);
                    last = sent[seen].detail;
                }
            }
            EXPECT_EQ(sent.size(), seen) << "sent at an unlooked-for step";
        }
    }
}

} // namespace
