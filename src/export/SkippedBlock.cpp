/*
 * Builds the sentences that tell a user which block was skipped or which title took in a time
 * line. Lines are cut by quoted first, then handed to where or timingInText, which put them into a
 * label text by position. joinedTimeLine finds the line that timingInText reports; no state is
 * kept between calls.
 */
#include "export/SkippedBlock.h"

#include "platform/Labels.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

#include <QStringList>

#include <algorithm>

namespace SkippedBlock {

QString quoted(const QString &line)
{
    constexpr qint32 longest = 40;
    const QString trimmed = line.trimmed();
    // The ellipsis counts towards the limit: 40 characters stay whole, while 41 become 39 and the
    // ellipsis.
    return Text::length(trimmed) > longest ? Text::left(trimmed, longest - 1) + QChar(0x2026) : trimmed;
}

QString where(qint32 line, const QString &quotedLine, bool one)
{
    const QStringList place{QString::number(line), quotedLine};
    return one ? Labels::text("importskippedfirstone", "It is at line ^1: \u201c^2\u201d.", place)
               : Labels::text("importskippedfirstmany", "The first is at line ^1: \u201c^2\u201d.", place);
}

QString timingInText(qsizetype count, qsizetype title, const QString &quotedLine, const QString &quotedTiming)
{
    const QStringList first{QString::number(title), quotedLine, quotedTiming};
    if (count == 1)
        return Labels::text("importtimingintextone",
                            "title ^1, \u201c^2\u201d, holds a line in the form of a time line, \u201c^3\u201d, read as "
                            "its text: the line of blanks before it joins it to the title.",
                            first);
    // The count goes in front and moves the values of first up one place: the title number is ^1
    // above but ^2 here.
    return Labels::text("importtimingintextmany",
                        "^1 titles hold a line in the form of a time line, read as their text: the line of blanks "
                        "before it joins it to the title. The first is title ^2, \u201c^3\u201d: \u201c^4\u201d.",
                        QStringList{QString::number(count)} + first);
}

qsizetype joinedTimeLine(const QStringList &lines, qsizetype from)
{
    const auto blank = [](const QString &line) {
        return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    };
    // Starts at 1 at least, because each step looks at the line before; from itself may be the
    // joined line.
    for (qsizetype i = std::max<qsizetype>(from, 1); i < lines.size(); ++i) {
        if (blank(lines[i - 1]) && TimecodeDigits::isTimeLine(lines[i]))
            return i;
    }
    return -1;
}

} // namespace SkippedBlock
