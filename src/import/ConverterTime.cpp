#include "import/ConverterTime.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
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

QString fromClock(TimeCodeOld &tc, const QString &seconds, double parts, double perSecond,
                  double framerate)
{
    if (tc.Fps() == 29.97) {
        // Drop-frame labels keep to real time: the clock time is the frame's
        // own time, not a label read as one (no label stands for the first
        // frames of most minutes).
        const QStringList clock = seconds.split(u':');
        double time = parts / perSecond;
        const double units[] = {3600, 60, 1};
        for (qsizetype i = 0; i < clock.size() && i < 3; ++i)
            time += Text::leadingInt(clock[i]) * units[i];
        return tc.TCtoText(tc.FramesToTC(Numbers::roundToInt32(time * 30000 / 1001)));
    }
    const qint32 whole = tc.TCtoFrames(tc.TextToTC(seconds + QStringLiteral(":00")));
    const qint32 frames = Numbers::toInt32(whole + parts * framerate / perSecond);
    return tc.TCtoText(tc.FramesToTC(frames));
}

} // namespace ConverterTime
