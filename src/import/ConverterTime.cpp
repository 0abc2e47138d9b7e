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
    const qint32 whole = tc.TextToTC(seconds + QStringLiteral(":00"));
    const qint32 frame = perSecond > 0 ? Numbers::roundToInt32(parts * framerate / perSecond) : 0;
    // Within its second the frame is counted by its label, so that drop
    // frame's second 00, which lacks labels 00 and 01, is counted right; a
    // frame beyond the second's labels carries into the next.
    const bool labelled = frame >= 0 && frame < 100 && tc.IsTC(whole + frame);
    const qint64 frames = labelled ? tc.TCtoFrames(whole + frame) : qint64(tc.TCtoFrames(whole)) + frame;
    return tc.TCtoText(tc.FramesToTC(Numbers::clampToInt32(frames)));
}

} // namespace ConverterTime
