/*
 * Hands out the installed keyboard state, or a system one built on first use and kept from then
 * on.
 */
#include "platform/KeyState.h"

#include "platform/SystemKeyState.h"

#include <atomic>

namespace {
std::atomic<KeyState *> installed{nullptr};
}

KeyState &KeyState::current()
{
    static SystemKeyState system;
    KeyState *state = installed.load();
    return state ? *state : system;
}

KeyState *KeyState::setCurrent(KeyState *state)
{
    return installed.exchange(state);
}
