/*
 * Keeps one process-wide pointer to the dialog implementation, which must be set before the first
 * current(): qFatal ends the program otherwise.
 */
#include "platform/Interaction.h"

#include <atomic>

namespace {
std::atomic<Interaction *> installed{nullptr};
}

Interaction &Interaction::current()
{
    Interaction *interaction = installed.load();
    if (!interaction)
        qFatal("No Interaction installed");
    return *interaction;
}

Interaction *Interaction::setCurrent(Interaction *interaction)
{
    return installed.exchange(interaction);
}
