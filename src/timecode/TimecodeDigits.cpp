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

bool isTimecodeForm(const QString &text)
{
    int groups = 1;
    int digits = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (++digits > 3)
                return false;
        } else if (c == u':' || c == u';' || c == u'.') {
            if (digits == 0 || ++groups > 4)
                return false;
            digits = 0;
        } else {
            return false;
        }
    }
    return groups >= 2 && digits > 0;
}

} // namespace TimecodeDigits
