#include "export/EncoreTitleLine.h"

#include "timecode/TimecodeDigits.h"

#include <algorithm>

namespace {

QStringView withoutSign(const QString &word)
{
    const bool sign = word.startsWith(u'-') || word.startsWith(u'+');
    return sign ? QStringView(word).mid(1) : QStringView(word);
}

} // namespace

namespace EncoreTitleLine {

QString blanked(const QString &line)
{
    QString out = line;
    for (QChar &c : out) {
        if (c.isSpace())
            c = u' ';
    }
    return out;
}

bool standsForSeparatedTime(const QString &word)
{
    return TimecodeDigits::standsForLabel(withoutSign(word));
}

bool standsForTime(const QString &word)
{
    const QStringView time = withoutSign(word);
    return TimecodeDigits::standsForLabel(time)
        || (!time.isEmpty() && std::all_of(time.begin(), time.end(), [](QChar c) { return c.isDigit(); }));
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
