#include "timecode/TimecodeDigits.h"

#include "platform/Text.h"

namespace TimecodeDigits {

qint32 read(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(':'));
    digits.remove(QLatin1Char(';'));
    digits.remove(QLatin1Char('.'));
    return Text::leadingInt(digits);
}

} // namespace TimecodeDigits
