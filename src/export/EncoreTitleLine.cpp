#include "export/EncoreTitleLine.h"

#include "timecode/TimecodeDigits.h"

namespace EncoreTitleLine {

bool standsForTime(const QString &word)
{
    const bool sign = word.startsWith(u'-') || word.startsWith(u'+');
    return TimecodeDigits::standsForLabel(sign ? QStringView(word).mid(1) : QStringView(word));
}

qsizetype inPlace(const QStringList &words)
{
    return words.value(0).contains(u':') ? 0 : 1;
}

std::optional<qsizetype> inWord(const QStringList &words)
{
    const qsizetype in = inPlace(words);
    if (standsForTime(words.value(in)) && standsForTime(words.value(in + 1)))
        return in;
    return std::nullopt;
}

} // namespace EncoreTitleLine
