#include "timecode/TimecodeDigits.h"

#include <algorithm>
#include <limits>

namespace TimecodeDigits {

qint32 read(QStringView text)
{
    // One pass over the text, the separators skipped where they stand:
    // blanks and tabs, a sign, then the digits, counted in 64 bits and
    // saturated to 32 as soon as they pass it.
    const auto separator = [](QChar c) { return c == u':' || c == u';' || c == u'.'; };
    // The form labels are written in, "HH:MM:SS:FF", read at once: every
    // time of a long list passes here.
    if (text.size() == 11 && separator(text[2]) && separator(text[5]) && separator(text[8])) {
        qint32 value = 0;
        bool digits = true;
        for (const qsizetype at : {0, 1, 3, 4, 6, 7, 9, 10}) {
            const char16_t u = text[at].unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            value = value * 10 + (u - u'0');
        }
        if (digits)
            return value;
    }
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipSeparators = [&] {
        while (i < n && separator(text[i]))
            ++i;
    };
    for (skipSeparators(); i < n && (text[i] == u' ' || text[i] == u'\t'); skipSeparators())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr qint64 beyond = qint64(1) << 31;
    qint64 value = 0;
    for (skipSeparators(); i < n && text[i] >= u'0' && text[i] <= u'9'; skipSeparators()) {
        value = std::min(beyond, value * 10 + (text[i].unicode() - u'0'));
        ++i;
    }
    if (negative)
        return value >= beyond ? std::numeric_limits<qint32>::min() : qint32(-value);
    return value >= beyond - 1 ? std::numeric_limits<qint32>::max() : qint32(value);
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

bool isReadable(const QString &text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }) <= 8;
}

std::optional<qint32> label(QStringView text, qint32 labelsPerSecond)
{
    const QStringView trimmed = text.trimmed();
    qsizetype digits = 0;
    for (const QChar c : trimmed) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c != u':' && c != u';' && c != u'.')
            return std::nullopt;
    }
    if (digits == 0 || digits > 8)
        return std::nullopt;
    const qint64 value = read(trimmed);
    const qint64 seconds = (value / 1000000 * 60 + value / 10000 % 100) * 60 + value / 100 % 100;
    if (seconds * labelsPerSecond + value % 100 >= qint64(24 * 3600) * labelsPerSecond)
        return std::nullopt;
    return qint32(value);
}

} // namespace TimecodeDigits
