/*
 * Formats 32-bit integers as upper-case hex, with the padded forms built on hex.
 */
#include "support/Hexformat.h"

#include "platform/Text.h"

namespace Hexformat {

QString hex(qint32 value)
{
    return QString::number(quint32(value), 16).toUpper();
}

QString hexformat(qint32 value, qint32 digits)
{
    if (digits <= 0)
        return {};
    // Padding by the full width first lets one cut serve both cases: (5, 3) makes "0005", then
    // "005".
    return Text::right(QString(digits, QLatin1Char('0')) + hex(value), digits);
}

QString Hex2(qint32 value)
{
    return value <= 15 ? QLatin1Char('0') + hex(value) : hex(value);
}

} // namespace Hexformat
