/*
 * Shows a failure's message; any other outcome stays silent.
 */
#include "pictures/PictureResult.h"

#include "platform/Interaction.h"

void PictureResult::report() const
{
    if (outcome == Outcome::Failed && !message.isEmpty())
        Interaction::current().message(message);
}
