#include "import/EuroLab2Converter.h"

#include "export/SkippedBlock.h"
#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "import/UnusableTimes.h"
#include "platform/Labels.h"
#include "platform/Text.h"
#include "timecode/TimeCode.h"
#include "timecode/TimeCodeOld.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr qint32 framesPerFoot = 16; // 35 mm film

// Whether a time or reel line's field holds a number to read: a line that
// begins as one and holds none is text to its writer, or a line gone wrong.
bool readable(QStringView field)
{
    return std::any_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); });
}

// A reel line: "REEL " (letter case ignored), then the reel's number,
// blanks before it no part of it. What follows the number sets nothing
// ("REEL 2 second reel" is reel 2).
struct ReelLine {
    QString number;  // its digits; none in a line gone wrong ("REEL x", "REEL -1")
    QString dropped; // what follows them, the blanks beside it no part of it
};

// The reel line a line is, or none for a line of text: one that begins so
// but holds words and no number ("Reel of fortune") is text.
std::optional<ReelLine> reelLineOf(const QString &line)
{
    if (!Text::startsWithIgnoreCase(line, QStringLiteral("REEL ")))
        return std::nullopt;
    const QStringView rest = QStringView(line).mid(5).trimmed();
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return rest.contains(u' ') ? std::nullopt : std::optional<ReelLine>(ReelLine());
    return ReelLine{rest.left(digits).toString(), rest.mid(digits).trimmed().toString()};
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
    // Reel lines that hold more than their numbers: how many, and the first's
    // line number, line and words left out.
    qint32 wordy = 0;
    struct Wordy {
        qint32 line;
        QString text, dropped;
    };
    std::optional<Wordy> firstWordy;
    const QString separator = lineEndCR;
    QStringList records = ReaderContext::split(text, separator + QLatin1Char('@') + separator);
    // A last "@" line ends its record, as it does with a line end after it
    // (the file's end, which the text comes without), blanks after the "@"
    // or not.
    if (const qsizetype mark = records.isEmpty() ? 0 : ReaderContext::closingMark(records.last(), u'@'); mark > 0) {
        records.last().chop(mark + 1);
        records << QString();
    }
    const qint32 last = qint32(records.size()) - 1;
    qint32 position = 1; // of the record's first character in the italic map
    qint32 lineNumber = 0; // of the line read, from 1
    for (qint32 i = 0; i <= last; position += Text::length(records[i++]) + 3, ++lineNumber) {
        TimeCode point = time();
        cTitle title;
        // A position read strictly, the reel's hours added: none for one
        // that cannot be read or that the hours take past the day.
        const auto pointAt = [&](QStringView feet) {
            if (feet.trimmed().isEmpty())
                return ConverterTime::unsetPoint(title, feet.toString());
            const std::optional<qint64> frames = ConverterTime::feetOf(feet, framesPerFoot);
            const qint64 total = frames ? *frames + reel.GetFrames() : 0;
            if (!frames || total >= point.FramesInDay())
                return ConverterTime::pointOf(title, std::nullopt, feet.trimmed());
            point.SetFrames(qint32(total));
            return point.GetText();
        };
        qint32 at = position;
        for (const QString &original : ReaderContext::split(records[i], separator)) {
            const QString line = QString(original).remove(QLatin1Char('\t'));
            ++lineNumber;
            const bool timeLine = line.startsWith(QLatin1Char('*'));
            const std::optional<ReelLine> reelLine = timeLine ? std::nullopt : reelLineOf(line);
            const QString positions = timeLine ? Text::field(line.mid(1), QStringLiteral(" "), 1) : QString();
            const auto [in, out] = ConverterTime::inAndOut(positions);
            const std::optional<qint64> reelHours = reelLine ? ConverterTime::frameCountOf(reelLine->number) : std::nullopt;
            if ((timeLine && !readable(in)) || (reelLine && !reelHours)) {
                run.Skipped(lineNumber, line);
            } else if (timeLine) {
                title.start = pointAt(in);
                title.ende = pointAt(out);
            } else if (reelLine) {
                if (!reelLine->dropped.isEmpty() && ++wordy == 1)
                    firstWordy = Wordy{lineNumber, line, reelLine->dropped};
                reel.SetTotalSeconds(double(*reelHours) * 3600);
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
    if (firstWordy) {
        const bool one = wordy == 1;
        const QString dropped = UnusableTimes::quoted(firstWordy->dropped);
        ShowMessage(documentname + QStringLiteral(": ")
                    + (one ? Labels::text("eurolab2reelwordsone",
                                          "1 reel line holds more than its reel number, which sets the reel: "
                                          "\u201c^1\u201d after it is left out.",
                                          {dropped})
                           : Labels::text("eurolab2reelwordsmany",
                                          "^1 reel lines hold more than their reel numbers, which set the reels: the "
                                          "words after them are left out, \u201c^2\u201d in the first.",
                                          {QString::number(wordy), dropped}))
                    + u' ' + SkippedBlock::where(firstWordy->line, UnusableTimes::quoted(firstWordy->text), one));
    }
    run.Close();
}

TimeCode EuroLab2Converter::time() const
{
    TimeCode value;
    value.SetFps(Tc().Fps());
    return value;
}
