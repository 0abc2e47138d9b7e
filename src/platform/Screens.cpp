/*
 * Keeps one process-wide pointer to the installed screens and falls back to the system's while it
 * is null.
 */
#include "platform/Screens.h"

#include "platform/SystemScreens.h"

#include <atomic>

namespace {
std::atomic<Screens *> installed{nullptr};
}

Screens &Screens::current()
{
    static SystemScreens system;
    Screens *screens = installed.load();
    return screens ? *screens : system;
}

Screens *Screens::setCurrent(Screens *screens)
{
    return installed.exchange(screens);
}
