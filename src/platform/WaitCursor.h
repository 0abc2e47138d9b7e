#pragma once

#include "platform/Interaction.h"

// The wait cursor for as long as the object lives.
class WaitCursor {
public:
    WaitCursor() { Interaction::current().setWaitCursor(true); }
    ~WaitCursor() { Interaction::current().setWaitCursor(false); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
