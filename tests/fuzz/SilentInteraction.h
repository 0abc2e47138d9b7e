#pragma once

#include "platform/ConsoleInteraction.h"

// The Interaction of a fuzz run: a reader may show a message for a bad input,
// which is normal there and is dropped; every question and chooser is
// cancelled.
class SilentInteraction : public ConsoleInteraction {
public:
    SilentInteraction() : ConsoleInteraction(QString(), nullptr) {}
};
