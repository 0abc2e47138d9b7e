/*
 * Converts between integers and booleans; 5 comes back as 1.
 */
#include "support/Constants.h"

namespace Constants {

bool inttoboolean(qint32 value)
{
    return value != 0;
}

qint32 booleantoint(bool value)
{
    return value ? 1 : 0;
}

} // namespace Constants
