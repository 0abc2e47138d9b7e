#include "timecode/ClockTime.h"

#include "platform/Text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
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

Fraction fractionOf(QStringView digits)
{
    constexpr qsizetype most = 6;
    Fraction fraction;
    for (qsizetype i = 0; i < qMin(digits.size(), most) && digits[i] >= u'0' && digits[i] <= u'9'; ++i) {
        fraction.parts = fraction.parts * 10 + (digits[i].unicode() - u'0');
        fraction.perSecond *= 10;
    }
    return fraction;
}

std::optional<Reading> read(QStringView text, const Shape &shape)
{
    // Far past any day, and far from overflowing when hours become seconds
    // and seconds parts.
    constexpr qint64 saturated = 1000000000000000;
    text = text.trimmed();
    const qsizetype n = text.size();
    qsizetype at = 0;
    const auto isDigit = [&text, &at, n] { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    // One or more digits, at most `most` where it is not 0.
    const auto field = [&](qint32 most, qint64 &value) {
        const qsizetype from = at;
        for (value = 0; isDigit(); ++at)
            value = std::min(saturated, value * 10 + (text[at].unicode() - u'0'));
        return at > from && (most == 0 || at - from <= most);
    };
    const auto colon = [&text, &at, n] {
        if (at >= n || text[at] != u':')
            return false;
        ++at;
        return true;
    };
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    if (!field(shape.hourDigits, hours) || !colon() || !field(2, minutes) || !colon() || !field(2, seconds))
        return std::nullopt;
    Reading reading;
    reading.minutesRanOn = minutes >= 60;
    reading.secondsRanOn = seconds >= 60;
    if (!shape.runsOn && (reading.minutesRanOn || reading.secondsRanOn))
        return std::nullopt;
    reading.seconds = hours * 3600 + minutes * 60 + seconds;
    if (at == n)
        return shape.wholeSeconds ? std::optional(reading) : std::nullopt;
    reading.mark = text[at++];
    const qsizetype from = at;
    if (shape.decimalMarks.contains(reading.mark)) {
        const Fraction fraction = fractionOf(text.sliced(from));
        reading.parts = fraction.parts;
        reading.perSecond = double(fraction.perSecond);
        while (isDigit())
            ++at;
    } else if (shape.countMarks.contains(reading.mark)) {
        field(0, reading.parts);
        reading.perSecond = shape.perSecond;
        reading.partsRanOn = !(double(reading.parts) < shape.perSecond);
        if (shape.countWithinSecond && reading.partsRanOn)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (at != n || (at == from && !shape.bareMarks.contains(reading.mark)))
        return std::nullopt;
    return reading;
}

double secondsOf(QStringView clock)
{
    // The fields from the right, each up to the ":" before it.
    double seconds = 0;
    double unit = 1;
    for (qsizetype end = clock.size(); unit <= 3600; unit *= 60) {
        const qsizetype colon = clock.first(end).lastIndexOf(u':');
        seconds += Text::leadingInt(clock.sliced(colon + 1, end - colon - 1)) * unit;
        if (colon < 0)
            break;
        end = colon;
    }
    return seconds;
}

std::optional<qint32> frameOfDay(double parts, Speed speed, qint32 framesInDay, double perSecond)
{
    // parts / perSecond < framesInDay x seconds / frames, without a division:
    // near the day's end both products are whole numbers below 2^53 for
    // whole parts of up to a microsecond, so exact.
    if (!(parts * double(speed.frames) < double(framesInDay) * double(speed.seconds) * perSecond))
        return std::nullopt;
    return std::min(framesOf(parts, speed, perSecond), framesInDay - 1);
}

void append(QString &out, qint64 parts, qint32 perSecond, QStringView separator, qint32 digits)
{
    const qint64 per = std::max<qint32>(perSecond, 1);
    const qint64 all = std::max<qint64>(parts, 0);
    const qint64 seconds = all / per;
    // Made in a buffer and appended at once: a long list's every time passes
    // here. Each number is padded with zeros to its width.
    const auto digitsOf = [](char16_t *to, qint64 value, qint32 width) {
        char written[24];
        const char *const end = std::to_chars(std::begin(written), std::end(written), value).ptr;
        to = std::fill_n(to, std::max<qsizetype>(width - (end - written), 0), u'0');
        return std::copy(static_cast<const char *>(written), end, to);
    };
    QVarLengthArray<char16_t, 104> clock(3 * 24 + 2 + separator.size() + std::max(digits, 24));
    char16_t *to = digitsOf(clock.data(), seconds / 3600, 2);
    *to++ = u':';
    to = digitsOf(to, seconds / 60 % 60, 2);
    *to++ = u':';
    to = digitsOf(to, seconds % 60, 2);
    to = std::copy(separator.utf16(), separator.utf16() + separator.size(), to);
    to = digitsOf(to, all % per, digits);
    out += QStringView(clock.data(), to - clock.data());
}

QString text(qint64 parts, qint32 perSecond, const QString &separator, qint32 digits)
{
    // Written into one string made at its size.
    QString out;
    out.reserve(9 + separator.size() + std::max(digits, 19));
    append(out, parts, perSecond, separator, digits);
    return out;
}

} // namespace ClockTime
