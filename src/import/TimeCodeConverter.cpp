#include "import/TimeCodeConverter.h"

#include "platform/Text.h"

namespace {

const QString endMark = QStringLiteral("#");

// In and out of a timecode line, split at its separator, runs of it counting
// as one. A line without a separator is all in point.
QStringList inAndOut(const QString &line, const QString &separator)
{
    QStringList pieces = separator.isEmpty() ? QStringList{line}
                                             : line.split(separator, Qt::SkipEmptyParts);
    while (pieces.size() < 2)
        pieces << QString();
    for (QString &piece : pieces)
        piece.replace(QLatin1Char('.'), QLatin1Char(':'));
    return pieces;
}

} // namespace

TimeCodeConverter::TimeCodeConverter()
{
    label = QStringLiteral("TimeCode");
}

void TimeCodeConverter::DoConvert(const QString &text)
{
    endline = GuessSeparator(text);
    const QStringList blocks = Text::fields(text, endline + endline);
    const qint32 last = qint32(blocks.size()) - 1;
    for (qint32 i = 0; i <= last; ++i) {
        if (blocks[i].isEmpty())
            continue;
        const QStringList lines = Text::fields(blocks[i], endline);
        const QStringList times = inAndOut(lines[0], GuessFieldSeparator(lines[0]));
        if (times[0] == endMark)
            break;
        cTitle title;
        title.eventnr = i + 1;
        if (times[0].contains(QLatin1Char(':')) && times[1].contains(QLatin1Char(':'))) {
            title.start = times[0];
            title.ende = times[1];
        }
        for (qsizetype l = 1; l < lines.size() && lines[l] != endMark; ++l)
            title.lines << lines[l];
        titlelist.titles.append(title);
        if (i >= 1)
            ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}
