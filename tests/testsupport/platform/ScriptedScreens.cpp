/*
 * Answers with an invalid size for an index outside the list, and with Screens' own area until one
 * is set.
 */
#include "platform/ScriptedScreens.h"

QSize ScriptedScreens::size(int index) const
{
    return index >= 0 && index < sizes_.size() ? sizes_[index] : QSize();
}

QRect ScriptedScreens::mainAvailable() const
{
    return available_.isNull() ? Screens::mainAvailable() : available_;
}
