#include "import/ConverterTime.h"

#include "platform/Text.h"
#include "timecode/ClockTime.h"
#include "timecode/TimeCodeOld.h"

namespace ConverterTime {

QString normalised(TimeCodeOld &tc, const QString &text)
{
    return tc.TCtoText(tc.TextToTC(text));
}

QString fromFeet(TimeCodeOld &tc, const QString &text)
{
    return tc.TCtoText(tc.FeetToTC(Text::leadingNumber(text)));
}

QString fromFrames(TimeCodeOld &tc, const QString &text)
{
    return tc.TCtoText(tc.FramesToTC(Text::leadingInt(text)));
}

QString fromClock(TimeCodeOld &tc, QStringView seconds, double parts, double perSecond)
{
    return fromSeconds(tc, ClockTime::secondsOf(seconds), parts, perSecond);
}

QString fromSeconds(TimeCodeOld &tc, double seconds, double parts, double perSecond)
{
    // The frame shown at that time: labels are no clock at 23.98 and 29.97.
    const double time = seconds * perSecond + parts;
    const qint32 frame = ClockTime::frameInDay(time, ClockTime::speedOf(tc.Fps()), framesInDay(tc), perSecond);
    return tc.TCtoText(tc.FramesToTC(frame));
}

qint32 framesInDay(TimeCodeOld &tc)
{
    return tc.TCtoFrames(23595900) + tc.TCtoFrames(100);
}

} // namespace ConverterTime
