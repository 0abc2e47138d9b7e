#include "import/EuroLab2Converter.h"

#include "import/ReaderContext.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "timecode/TimeCode.h"
#include "timecode/TimeCodeOld.h"

#include <algorithm>

namespace {

const QString dash = QStringLiteral("-");

// Whether a time or reel line's field holds a number to read: a line that
// begins as one and holds none is text to its writer, or a line gone wrong.
bool readable(const QString &field)
{
    return std::any_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

namespace ImportFormats {
extern const ImportFormat euroLab2; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::euroLab2 = {
    .label = "EuroLab 2",
    .converter = makeConverter<EuroLab2Converter>,
};

EuroLab2Converter::EuroLab2Converter() : cTitlelistConverter(ImportFormats::euroLab2) {}

void EuroLab2Converter::DoConvert(const QString &text)
{
    // The format cannot tell text from a time or reel line: such a line
    // without a number is no time, and is named.
    ReaderContext run(*this, {"eurolab2markone", "1 line was passed over: it begins as a time or reel line but holds no time or reel number.",
                              "eurolab2markmany", "^1 lines were passed over: they begin as time or reel lines but hold no time or reel number."});
    // Reel hours are real time: at 23.98 and 29.97 an hour is not a whole
    // number of timecode hours.
    TimeCode reel = time();
    const QString separator = lineEndCR;
    const QStringList records = ReaderContext::split(text, separator + QLatin1Char('@') + separator);
    const qint32 last = qint32(records.size()) - 1;
    qint32 position = 1; // of the record's first character in the italic map
    qint32 lineNumber = 0; // of the line read, from 1
    for (qint32 i = 0; i <= last; position += Text::length(records[i++]) + 3, ++lineNumber) {
        TimeCode point = time();
        cTitle title;
        qint32 at = position;
        for (const QString &original : ReaderContext::split(records[i], separator)) {
            const QString line = QString(original).remove(QLatin1Char('\t'));
            ++lineNumber;
            const bool timeLine = line.startsWith(QLatin1Char('*'));
            const bool reelLine = !timeLine && Text::startsWithIgnoreCase(line, QStringLiteral("REEL "));
            const QString positions = timeLine ? Text::field(line.mid(1), QStringLiteral(" "), 1) : QString();
            if ((timeLine && !readable(Text::field(positions, dash, 1))) || (reelLine && !readable(Text::mid(line, 6)))) {
                run.Skipped(lineNumber, line);
            } else if (timeLine) {
                point.SetFeet(Text::leadingNumber(Text::field(positions, dash, 1)));
                point.Plus(reel);
                title.start = point.GetText();
                point.SetFeet(Text::leadingNumber(Text::field(positions, dash, 2)));
                point.Plus(reel);
                title.ende = point.GetText();
            } else if (reelLine) {
                reel.SetTotalSeconds(Numbers::trunc(Text::leadingNumber(Text::mid(line, 6))) * 3600);
            } else if (!line.isEmpty()) {
                title.lines << MakeItalic(line, at);
            }
            at += Text::length(original) + 1;
        }
        titlelist.titles.append(title);
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}

TimeCode EuroLab2Converter::time() const
{
    TimeCode value;
    value.SetFps(Tc().Fps());
    return value;
}
