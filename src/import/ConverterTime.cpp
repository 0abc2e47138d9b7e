#include "import/ConverterTime.h"

#include "import/cTitle.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"
#include "timecode/TimecodeDigits.h"

namespace ConverterTime {

QString normalised(TimeCodeOld &tc, const QString &text)
{
    return tc.TCtoText(tc.TextToTC(text));
}

namespace {

// A film position or frame count with a sign ("-0001.00", "0003.-5") is
// none: never 0, never read without it.
bool isSigned(const QString &text)
{
    return text.contains(u'-') || text.contains(u'+');
}

} // namespace

std::optional<QString> fromFeet(TimeCodeOld &tc, const QString &text)
{
    // Feet of a day's frames or more would wrap to the next day's labels.
    if (isSigned(text) || tc.FeetToFrames(Text::leadingNumber(text)) >= framesInDay(tc))
        return std::nullopt;
    return tc.TCtoText(tc.FeetToTC(Text::leadingNumber(text)));
}

std::optional<QString> fromFrames(TimeCodeOld &tc, const QString &text)
{
    // A count of a day's frames or more would wrap to the next day's labels.
    if (isSigned(text) || Text::leadingNumber(text) >= double(framesInDay(tc)))
        return std::nullopt;
    return tc.TCtoText(tc.FramesToTC(Text::leadingInt(text)));
}

std::optional<QString> fromFrameCount(TimeCodeOld &tc, qint64 frames)
{
    if (frames < 0 || frames >= framesInDay(tc))
        return std::nullopt;
    return tc.TCtoText(tc.FramesToTC(qint32(frames)));
}

std::optional<QString> fromClock(TimeCodeOld &tc, QStringView seconds, double parts, double perSecond)
{
    return fromSeconds(tc, ClockTime::secondsOf(seconds), parts, perSecond);
}

std::optional<QString> fromClock(TimeCodeOld &tc, const ClockTime::Reading &time)
{
    return fromSeconds(tc, double(time.seconds), double(time.parts), time.perSecond);
}

std::optional<QString> fromClock(TimeCodeOld &tc, QStringView time, const ClockTime::Shape &shape)
{
    const std::optional<ClockTime::Reading> read = ClockTime::read(time, shape);
    if (!read)
        return std::nullopt;
    return fromClock(tc, *read);
}

std::optional<QString> fromSeconds(TimeCodeOld &tc, double seconds, double parts, double perSecond)
{
    // The frame shown at that time: labels are no clock at 23.98 and 29.97.
    const std::optional<qint32> frame =
        ClockTime::frameOfDay(seconds * perSecond + parts, ClockTime::speedOf(tc.Fps()), framesInDay(tc), perSecond);
    if (!frame)
        return std::nullopt;
    return tc.TCtoText(tc.FramesToTC(*frame));
}

QString pointOf(cTitle &title, const std::optional<QString> &label, QStringView time)
{
    if (label)
        return *label;
    if (!title.unreadabletime)
        title.unreadabletime = time.toString();
    return {};
}

QString unsetPoint(cTitle &title, const QString &time)
{
    if (!title.unsetpoint)
        title.unsetpoint = time;
    return {};
}

QString feetPoint(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    return pointOf(title, fromFeet(tc, text), text.trimmed());
}

QString framesPoint(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    return pointOf(title, fromFrames(tc, text), text.trimmed());
}

QString clockPoint(cTitle &title, TimeCodeOld &tc, const std::optional<ClockTime::Reading> &time, QStringView text)
{
    return pointOf(title, time ? fromClock(tc, *time) : std::nullopt, text);
}

TimecodeDigits::LabelRate labelRate(TimeCodeOld &tc)
{
    // The calculator drops frames at exactly 29.97.
    return {tc.Fps(), tc.Fps() == 29.97};
}

std::optional<qint32> labelOf(TimeCodeOld &tc, QStringView text)
{
    return TimecodeDigits::label(text, labelRate(tc));
}

QString labelPoint(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    const QString bare = text.trimmed();
    // An empty label, or one of blanks, is a point the list leaves unset.
    if (TimecodeDigits::isNotSet(bare))
        return unsetPoint(title, bare);
    return pointOf(title, TimecodeDigits::labelText(bare, labelRate(tc)), bare);
}

QString normalisedLabel(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    const QString point = labelPoint(title, tc, text);
    return point.isEmpty() ? point : normalised(tc, point);
}

qint32 framesInDay(TimeCodeOld &tc)
{
    return tc.TCtoFrames(23595900) + tc.TCtoFrames(100);
}

} // namespace ConverterTime
