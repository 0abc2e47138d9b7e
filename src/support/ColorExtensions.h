#pragma once

#include "platform/Color.h"

#include <QString>

namespace ColorExtensions {

// "#" and two upper-case hexadecimal digits each for red, green and blue
// (red 255, green 8, blue 0 give "#FF0800").
QString Color2WebHex(const Color &value);

} // namespace ColorExtensions
