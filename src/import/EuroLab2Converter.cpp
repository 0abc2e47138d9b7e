#include "import/EuroLab2Converter.h"

#include "export/SkippedBlock.h"
#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "import/UnusableTimes.h"
#include "platform/Labels.h"
#include "platform/Text.h"
#include "timecode/TimeCode.h"
#include "timecode/TimeCodeOld.h"

#include <QRegularExpression>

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

// A reel line in the whole form the format gives it, "REEL" and the reel's
// number alone on the line, as the number's text; none for any other line,
// which is text ("Reel 2 is loaded, he said.").
std::optional<QString> reelNumber(const QString &line)
{
    static const QRegularExpression reel(QStringLiteral("^REEL +(\\S+) *$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = reel.match(line);
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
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
    qint64 hours = 0;
    // A text line in a reel line's form moves every later title as a reel
    // change does: each change is counted, and the first named.
    qint32 changes = 0;
    std::optional<std::pair<qint32, QString>> firstChange;
    const QString separator = lineEndCR;
    const QStringList records = ReaderContext::split(text, separator + QLatin1Char('@') + separator);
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
            const std::optional<QString> reelText = timeLine ? std::nullopt : reelNumber(line);
            const QString positions = timeLine ? Text::field(line.mid(1), QStringLiteral(" "), 1) : QString();
            const auto [in, out] = ConverterTime::inAndOut(positions);
            const std::optional<qint64> reelHours = reelText ? ConverterTime::frameCountOf(*reelText) : std::nullopt;
            if ((timeLine && !readable(in)) || (reelText && !reelHours)) {
                run.Skipped(lineNumber, line);
            } else if (timeLine) {
                title.start = pointAt(in);
                title.ende = pointAt(out);
            } else if (reelText) {
                if (*reelHours != hours && ++changes == 1)
                    firstChange = {lineNumber, line};
                hours = *reelHours;
                reel.SetTotalSeconds(double(hours) * 3600);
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
    if (firstChange) {
        const bool one = changes == 1;
        ShowMessage(documentname + QStringLiteral(": ")
                    + (one ? Labels::text("eurolab2reelone", "1 reel line moves the titles after it by its hours.")
                           : Labels::text("eurolab2reelmany", "^1 reel lines move the titles after them by their hours.",
                                          {QString::number(changes)}))
                    + u' ' + SkippedBlock::where(firstChange->first, UnusableTimes::quoted(firstChange->second), one));
    }
    run.Close();
}

TimeCode EuroLab2Converter::time() const
{
    TimeCode value;
    value.SetFps(Tc().Fps());
    return value;
}
