#include "import/TimeCodeConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

#include <algorithm>
#include <utility>

namespace {

const QString endMark = QStringLiteral("#");

// In and out of a timecode line, split at its separator, runs of it counting
// as one. A line without a separator is all in point.
QStringList inAndOut(const QString &line, const QString &separator)
{
    // A tab separates as a blank does.
    QStringList pieces = separator.isEmpty()                     ? QStringList{line}
                         : separator == u" " || separator == u"\t" ? ReaderContext::words(line)
                                                                   : line.split(separator, Qt::SkipEmptyParts);
    while (pieces.size() < 2)
        pieces << QString();
    for (QString &piece : pieces)
        piece.replace(QLatin1Char('.'), QLatin1Char(':'));
    return pieces;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat timeCode; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::timeCode = {
    .label = "TimeCode",
    .converter = makeConverter<TimeCodeConverter>,
};

TimeCodeConverter::TimeCodeConverter() : cTitlelistConverter(ImportFormats::timeCode) {}

void TimeCodeConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"timecodeskippedone", "1 block was skipped: its first line holds no in and out timecodes.",
                              "timecodeskippedmany",
                              "^1 blocks were skipped: their first lines hold no in and out timecodes."});
    const QStringList blocks = ReaderContext::blocks(text);
    const qint32 last = qint32(blocks.size()) - 1;
    qint32 blockLine = 1; // where the block begins in the text, from 1
    for (qint32 i = 0; i <= last; ++i) {
        // Empty lines in a row beyond the one between blocks stand before a block.
        QStringList lines = ReaderContext::lines(blocks[i]);
        qint32 firstLine = std::exchange(blockLine, blockLine + qint32(blocks[i].count(u'\r')) + 2);
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) {
            lines.removeFirst();
            ++firstLine;
        }
        if (lines.isEmpty())
            continue;
        // An in point not set ("--:--:--:--") holds no separator: the guess
        // begins after it.
        const qsizetype unset = std::find_if(lines[0].begin(), lines[0].end(),
                                             [](QChar c) { return c != u'-' && c != u':' && c != u';' && c != u'.'; })
                              - lines[0].begin();
        const QStringList times = inAndOut(lines[0], GuessFieldSeparator(lines[0].mid(unset)));
        if (times[0] == endMark)
            break;
        // Digits alone are labels on a line of two fields only: before a
        // timecode they are a number. A point not set ("--:--:--:--") stands
        // as a timecode does.
        const auto timecode = [](const QString &time) {
            return TimecodeDigits::isTimecodeForm(time) || TimecodeDigits::isUnsetLabel(time);
        };
        const bool timed = (timecode(times[0]) && timecode(times[1]))
                        || (times.size() == 2 && TimecodeDigits::isLabelOrNotSet(times[0])
                            && TimecodeDigits::isLabelOrNotSet(times[1]));
        if (timed) {
            cTitle title;
            title.eventnr = i + 1;
            title.start = ConverterTime::labelPoint(title, Tc(), times[0]);
            title.ende = ConverterTime::labelPoint(title, Tc(), times[1]);
            for (qsizetype l = 1; l < lines.size() && lines[l] != endMark; ++l)
                title.lines << lines[l];
            titlelist.titles.append(title);
        } else {
            run.Skipped(firstLine, lines[0]);
        }
        if (i >= 1)
            ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.NameTimingInText();
    run.CloseTimed(text);
}
