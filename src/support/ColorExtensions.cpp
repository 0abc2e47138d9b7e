/*
 * Formats a colour's red, green and blue as web text; no other component is read.
 */
#include "support/ColorExtensions.h"

#include "support/Hexformat.h"

namespace ColorExtensions {

QString Color2WebHex(const Color &value)
{
    return QLatin1Char('#') + Hexformat::Hex2(value.red()) + Hexformat::Hex2(value.green())
           + Hexformat::Hex2(value.blue());
}

} // namespace ColorExtensions
