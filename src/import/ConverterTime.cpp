#include "import/ConverterTime.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

#include <QVarLengthArray>

#include <iterator>

namespace {

// The seconds "HH:MM:SS" as the label of their frame 00: the digits read
// straight where the clock has its usual form, most times in most files.
qint32 secondsLabel(TimeCodeOld &tc, QStringView seconds)
{
    const auto digit = [&seconds](qsizetype i) { return seconds[i] >= u'0' && seconds[i] <= u'9'; };
    const auto value = [&seconds](qsizetype i) { return seconds[i].unicode() - u'0'; };
    if (seconds.size() == 8 && seconds[2] == u':' && seconds[5] == u':' && digit(0) && digit(1) && digit(3)
        && digit(4) && digit(6) && digit(7)) {
        const qint32 hours = value(0) * 10 + value(1);
        if (hours < 24)
            return ((hours * 100 + value(3) * 10 + value(4)) * 100 + value(6) * 10 + value(7)) * 100;
    }
    QVarLengthArray<QChar, 32> label(seconds.begin(), seconds.end());
    const QChar frameZero[] = {u':', u'0', u'0'};
    label.append(frameZero, std::size(frameZero));
    return tc.TextToTC(QStringView(label.constData(), label.size()));
}

} // namespace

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

QString fromClock(TimeCodeOld &tc, QStringView seconds, double parts, double perSecond, double framerate)
{
    if (tc.Fps() == 29.97) {
        // Drop-frame labels keep to real time: the clock time is the frame's
        // own time, not a label read as one (no label stands for the first
        // frames of most minutes).
        const QList<QStringView> clock = seconds.split(u':');
        double time = parts / perSecond;
        const double units[] = {3600, 60, 1};
        for (qsizetype i = 0; i < clock.size() && i < 3; ++i)
            time += Text::leadingInt(clock[i].toString()) * units[i];
        return tc.TCtoText(tc.FramesToTC(Numbers::roundToInt32(time * 30000 / 1001)));
    }
    const qint32 whole = secondsLabel(tc, seconds);
    const qint32 frame = perSecond > 0 ? Numbers::roundToInt32(parts * framerate / perSecond) : 0;
    // Within its second the frame is counted by its label, so that drop
    // frame's second 00, which lacks labels 00 and 01, is counted right; a
    // frame beyond the second's labels carries into the next.
    const bool labelled = frame >= 0 && frame < 100 && tc.IsTC(whole + frame);
    const qint64 frames = labelled ? tc.TCtoFrames(whole + frame) : qint64(tc.TCtoFrames(whole)) + frame;
    return tc.TCtoText(tc.FramesToTC(Numbers::clampToInt32(frames)));
}

} // namespace ConverterTime
