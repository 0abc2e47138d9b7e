#pragma once

#include <Qt>

// The keyboard at this moment: modifiers held and whether a key is held.
// Mac names map so: Option is Alt, Command is Ctrl, Control is Meta.
// GUI thread only.
class KeyState {
public:
    virtual ~KeyState() = default;

    virtual Qt::KeyboardModifiers modifiers() const = 0;
    // Whether the key (a Qt::Key, such as Qt::Key_K) is held down.
    virtual bool isKeyDown(int key) const = 0;

    bool shift() const { return modifiers().testFlag(Qt::ShiftModifier); }
    bool option() const { return modifiers().testFlag(Qt::AltModifier); }
    bool command() const { return modifiers().testFlag(Qt::ControlModifier); }
    bool control() const { return modifiers().testFlag(Qt::MetaModifier); }
    // The user's cancel keys: Escape, or Command (Ctrl) with the period.
    bool cancelKeysDown() const
    {
        return isKeyDown(Qt::Key_Escape) || (command() && isKeyDown(Qt::Key_Period));
    }

    // The installed state; the system's (SystemKeyState) when none is.
    static KeyState &current();
    // Installs one (not owned; nullptr: the system's) and returns the one it replaces.
    static KeyState *setCurrent(KeyState *state);
};
