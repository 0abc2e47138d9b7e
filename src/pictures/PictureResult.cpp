#include "pictures/PictureResult.h"

#include "platform/Interaction.h"

void PictureResult::report() const
{
    if (outcome == Outcome::Failed)
        Interaction::current().message(message);
}
