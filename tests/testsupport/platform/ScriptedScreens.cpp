#include "platform/ScriptedScreens.h"

QSize ScriptedScreens::size(int index) const
{
    return index >= 0 && index < sizes_.size() ? sizes_[index] : QSize();
}
