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
    const qint32 whole = tc.TCtoFrames(tc.TextToTC(seconds + QStringLiteral(":00")));
    const qint32 frames = Numbers::toInt32(whole + parts * framerate / perSecond);
    return tc.TCtoText(tc.FramesToTC(frames));
}

} // namespace ConverterTime
