#include "timecode/ClockTime.h"

#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ClockTime {

Speed speedOf(double framesPerSecond)
{
    if (!(framesPerSecond > 0) || !(framesPerSecond < 1e6))
        return {};
    if (framesPerSecond == std::floor(framesPerSecond))
        return {qint64(framesPerSecond), 1};
    // 29.97 as the import side names it and 30000/1001 alike.
    const double whole = std::round(framesPerSecond * 1.001);
    if (std::abs(framesPerSecond * 1001 - whole * 1000) < 1)
        return {qint64(whole) * 1000, 1001};
    return {qint64(std::round(framesPerSecond * 1000)), 1000};
}

qint64 partsOf(qint32 frames, Speed speed, qint32 perSecond)
{
    // At most 2^31 x 1001 x 10^6 x 2: within 64 bits.
    const qint64 count = std::max<qint64>(frames, 0);
    const qint64 parts = std::clamp<qint64>(perSecond, 1, 1000000);
    const qint64 scaled = count * speed.seconds * parts;
    return (2 * scaled + speed.frames) / (2 * speed.frames);
}

qint32 framesOf(double parts, Speed speed, double perSecond)
{
    // One division of whole numbers where the parts are whole: exact halves
    // stay exact.
    const double frames = parts * double(speed.frames) / (perSecond * double(speed.seconds));
    if (!(frames >= 0))
        return 0;
    if (frames >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(std::floor(frames + 0.5));
}

double secondsOf(QStringView clock)
{
    const QList<QStringView> fields = clock.split(u':');
    double seconds = 0;
    double unit = 1;
    for (qsizetype i = fields.size() - 1; i >= 0 && unit <= 3600; --i, unit *= 60)
        seconds += Text::leadingInt(fields[i]) * unit;
    return seconds;
}

QString text(qint64 parts, qint32 perSecond, const QString &separator, qint32 digits)
{
    const qint64 per = std::max<qint32>(perSecond, 1);
    const qint64 all = std::max<qint64>(parts, 0);
    const qint64 seconds = all / per;
    const auto two = [](qint64 value) { return QString::number(value).rightJustified(2, u'0'); };
    return two(seconds / 3600) + u':' + two(seconds / 60 % 60) + u':' + two(seconds % 60) + separator
           + QString::number(all % per).rightJustified(digits, u'0');
}

} // namespace ClockTime
