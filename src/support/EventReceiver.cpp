/*
 * Passes each call straight on as a signal, keeping no state.
 */
#include "support/EventReceiver.h"

void EventReceiver::DoEvents()
{
    emit DoEventsEvent();
}
