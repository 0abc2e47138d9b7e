#pragma once

#include <QString>

// One keystroke for the application in front: a Mac virtual key code, the
// character it types and the modifiers held with it.
struct KeyStroke {
    qint32 keycode = 0;
    qint32 charcode = 0;
    bool option = false;
    bool command = false;
    bool shift = false;
    bool control = false;

    bool operator==(const KeyStroke &) const = default;
};

// Posts keystrokes to whatever application is in front, as if typed.
// GUI thread only.
class KeyPoster {
public:
    virtual ~KeyPoster() = default;

    // Whether keystrokes can be posted on this display.
    virtual bool canPost() const = 0;
    // Posts one press and release; nothing when canPost() is false.
    virtual void post(const KeyStroke &stroke) = 0;

    // The installed poster; none until the program or a test installs one.
    static KeyPoster *current();
    // Installs one (not owned; nullptr: none) and returns the one it replaces.
    static KeyPoster *setCurrent(KeyPoster *poster);
};
