#include "import/ConverterTime.h"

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

} // namespace ConverterTime
