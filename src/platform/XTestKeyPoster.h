#pragma once

#include "platform/KeyPoster.h"

#include <memory>

// Keystrokes posted through the X server's XTest extension, which the
// server delivers to the window that has the keyboard. The display is
// opened on first use; without a display, or on one without XTest, nothing
// can be posted and the program runs on.
class XTestKeyPoster : public KeyPoster {
public:
    XTestKeyPoster();
    ~XTestKeyPoster() override;

    bool canPost() const override;
    void post(const KeyStroke &stroke) override;

private:
    struct Display;
    // Opens the display once; nullptr when there is none or it lacks XTest.
    Display *display() const;

    mutable std::unique_ptr<Display> display_;
    mutable bool opened_ = false;
};
