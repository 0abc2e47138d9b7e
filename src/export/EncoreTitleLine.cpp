#include "export/EncoreTitleLine.h"

#include "timecode/TimecodeDigits.h"

#include <algorithm>

namespace {

QStringView withoutSign(QStringView word)
{
    const bool sign = word.startsWith(u'-') || word.startsWith(u'+');
    return sign ? word.mid(1) : word;
}

// Whether a word stands in a time's place as a time: its separators, two
// or more, as a timecode has them.
bool standsForTime(QStringView word)
{
    const auto separators = std::count_if(word.begin(), word.end(),
                                          [](QChar c) { return c == u':' || c == u';' || c == u'.'; });
    return separators >= 2 && TimecodeDigits::standsForLabel(withoutSign(word));
}

// The index of the word where a title line has its in point: 1 after the
// title's number, 0 where the first word holds ":".
qsizetype inPlace(const QStringList &words)
{
    return words.value(0).contains(u':') ? 0 : 1;
}

} // namespace

namespace EncoreTitleLine {

Words words(const QString &line)
{
    Words cut;
    for (qsizetype at = 0; at < line.size();) {
        if (line[at].isSpace()) {
            ++at;
            continue;
        }
        const qsizetype from = at;
        while (at < line.size() && !line[at].isSpace())
            ++at;
        cut.words << line.mid(from, at - from);
        cut.starts << from;
    }
    return cut;
}

std::optional<qsizetype> inWord(const QStringList &words)
{
    const qsizetype in = inPlace(words);
    if (standsForTime(words.value(in)) && standsForTime(words.value(in + 1)))
        return in;
    return std::nullopt;
}

bool holdsOneTime(const QStringList &words)
{
    // The in label as one word, or as the two a blank inside it parts.
    const qsizetype in = inPlace(words);
    return standsForTime(words.value(in)) || (in + 1 < words.size() && standsForTime(words[in] + words[in + 1]));
}

} // namespace EncoreTitleLine
