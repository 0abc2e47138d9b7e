#include "export/EncoreTitleLine.h"

#include "timecode/TimecodeDigits.h"

namespace {

bool standsForTime(const QString &field)
{
    const bool sign = field.startsWith(u'-') || field.startsWith(u'+');
    return TimecodeDigits::isTimecodeForm(sign ? field.mid(1) : field);
}

} // namespace

namespace EncoreTitleLine {

std::optional<qsizetype> inWord(const QStringList &words)
{
    // A first word without ":" is the title's number.
    const qsizetype in = words.value(0).contains(u':') ? 0 : 1;
    if (standsForTime(words.value(in)) && standsForTime(words.value(in + 1)))
        return in;
    return std::nullopt;
}

} // namespace EncoreTitleLine
