#include "platform/XTestKeyPoster.h"

#include <QList>

// After every Qt header: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The Mac virtual key codes of the script's key table.
KeySym keysymOf(const KeyStroke &stroke)
{
    switch (stroke.keycode) {
    case 53:
        return XK_Escape;
    case 1:
        return XK_s;
    case 17:
        return XK_t;
    case 11:
        return XK_b;
    default:
        // Latin-1 characters have keysyms of their own code; others the
        // Unicode keysym range.
        return stroke.charcode < 0x100 ? KeySym(stroke.charcode) : KeySym(0x01000000 + stroke.charcode);
    }
}

} // namespace

struct XTestKeyPoster::Display {
    ::Display *x = nullptr;
    ~Display()
    {
        if (x)
            XCloseDisplay(x);
    }
};

XTestKeyPoster::XTestKeyPoster() = default;
XTestKeyPoster::~XTestKeyPoster() = default;

XTestKeyPoster::Display *XTestKeyPoster::display() const
{
    if (!opened_) {
        opened_ = true;
        auto display = std::make_unique<Display>();
        display->x = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (display->x && XTestQueryExtension(display->x, &event, &error, &major, &minor))
            display_ = std::move(display);
    }
    return display_.get();
}

bool XTestKeyPoster::canPost() const
{
    return display() != nullptr;
}

void XTestKeyPoster::post(const KeyStroke &stroke)
{
    Display *display = this->display();
    if (!display)
        return;
    ::Display *x = display->x;
    const KeyCode key = XKeysymToKeycode(x, keysymOf(stroke));
    if (key == 0)
        return;
    // Option is Alt, Command is Ctrl and Control is the Super key here.
    QList<KeyCode> held;
    const std::pair<bool, KeySym> modifiers[] = {
        {stroke.option, XK_Alt_L}, {stroke.command, XK_Control_L},
        {stroke.shift, XK_Shift_L}, {stroke.control, XK_Super_L}};
    for (const auto &[on, sym] : modifiers)
        if (KeyCode code = XKeysymToKeycode(x, sym); on && code != 0)
            held << code;
    for (KeyCode code : held)
        XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, key, True, CurrentTime);
    XTestFakeKeyEvent(x, key, False, CurrentTime);
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        XTestFakeKeyEvent(x, *it, False, CurrentTime);
    XFlush(x);
}
