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
    KeyRelay relay([&taker] { return taker; },
                   [&sent](quint32 window, const KeyRelay::Event &event) {
                       xcb_key_press_event_t key{};
                       std::memcpy(&key, event.data(), sizeof key);
                       EXPECT_EQ(key.event, window);
                       sent.push_back({window, key.detail});
                   });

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

    // A modal window gone before it had the keyboard takes its keys with it.
    QWindow other;
    other.create();
    taker = &other;
    EXPECT_TRUE(taken(relay, keyEvent(XCB_KEY_PRESS, behindId, 41)));
    taker = nullptr;
    EXPECT_FALSE(taken(relay, keyEvent(XCB_KEY_PRESS, behindId, 42)));
    EXPECT_FALSE(taken(relay, focusIn(quint32(other.winId()))));
    EXPECT_EQ(sent.size(), 4u);
}

} // namespace
