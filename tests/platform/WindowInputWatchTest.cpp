#include "platform/WindowInputWatch.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

constexpr quint8 kInput = 131; // the input extension's major opcode on that server
constexpr quint32 kWindow = 0x2000fe;

using Event = std::array<unsigned char, 64>;

// The event as the server's 32 bytes (or more) arrive.
template <typename XcbEvent>
Event bytesOf(const XcbEvent &event)
{
    Event bytes{};
    std::memcpy(bytes.data(), &event, sizeof event);
    return bytes;
}

Event focusIn(quint8 detail, quint8 mode)
{
    xcb_focus_in_event_t focus{};
    focus.response_type = XCB_FOCUS_IN;
    focus.detail = detail;
    focus.event = kWindow;
    focus.mode = mode;
    return bytesOf(focus);
}

Event keyPress(bool sent)
{
    xcb_key_press_event_t key{};
    key.response_type = XCB_KEY_PRESS | (sent ? 0x80 : 0);
    key.event = kWindow;
    key.root = 0x1d3;
    return bytesOf(key);
}

// An input extension event: its type, then the window 24 bytes in.
Event inputEvent(quint8 extension, quint16 type)
{
    xcb_ge_generic_event_t ge{};
    ge.response_type = XCB_GE_GENERIC;
    ge.extension = extension;
    ge.event_type = type;
    Event bytes = bytesOf(ge);
    const quint32 root = 0x1d3;
    std::memcpy(bytes.data() + 20, &root, sizeof root);
    std::memcpy(bytes.data() + 24, &kWindow, sizeof kWindow);
    return bytes;
}

Event expose()
{
    xcb_expose_event_t event{};
    event.response_type = XCB_EXPOSE;
    event.window = kWindow;
    return bytesOf(event);
}

} // namespace

// The window of an event that gives a window input; 0 for focus that only
// follows the pointer or a grab, and for every other event.
TEST(WindowInputWatchTest, FindsTheWindowThatIsGivenInput)
{
    struct Case {
        const char *what;
        Event event;
        quint8 inputExtension;
        quint32 window;
    };
    const Case cases[] = {
        {"the keyboard", focusIn(XCB_NOTIFY_DETAIL_NONLINEAR, XCB_NOTIFY_MODE_NORMAL), kInput, kWindow},
        {"the keyboard while grabbed", focusIn(XCB_NOTIFY_DETAIL_NONLINEAR, XCB_NOTIFY_MODE_WHILE_GRABBED),
         kInput, kWindow},
        {"the pointer's focus", focusIn(XCB_NOTIFY_DETAIL_POINTER, XCB_NOTIFY_MODE_NORMAL), kInput, 0},
        {"a grab's focus", focusIn(XCB_NOTIFY_DETAIL_NONLINEAR, XCB_NOTIFY_MODE_GRAB), kInput, 0},
        {"a grab's end", focusIn(XCB_NOTIFY_DETAIL_NONLINEAR, XCB_NOTIFY_MODE_UNGRAB), kInput, 0},
        {"a key", keyPress(false), kInput, kWindow},
        {"a key another client sent", keyPress(true), kInput, kWindow},
        {"a button press", inputEvent(kInput, 4), kInput, kWindow},
        {"a motion", inputEvent(kInput, 6), kInput, 0},
        {"another extension's event", inputEvent(kInput + 1, 4), kInput, 0},
        {"no input extension", inputEvent(kInput, 4), 0, 0},
        {"an expose", expose(), kInput, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowInputWatch::inputWindow(c.event.data(), c.inputExtension), c.window);
    }
}

