/*
 * Turns the time notations of text lists (labels, frame counts, feet and frames, clock times) into
 * timecode text through the caller's TimeCodeOld. The lower functions parse strictly and give none
 * for what they cannot read; fromFrameCount and fromSeconds check the result against the length of
 * the day. The functions ending in Point sit on top: they return the text, or an empty string
 * after noting on the title whether the point was unset or unreadable. feetPart, countPart and
 * inAndOut cut a field out of a longer text first.
 */
#include "import/ConverterTime.h"

#include "import/cTitle.h"
#include "timecode/FilmGauge.h"
#include "timecode/TimeCodeOld.h"
#include "timecode/TimecodeDigits.h"

namespace ConverterTime {

QString normalised(TimeCodeOld &tc, const QString &text)
{
    return tc.TCtoText(tc.TextToTC(text));
}

namespace {

// Past every day's frames at any rate: a count that grows beyond it stays
// there, so that no digits wrap it round to a frame of the day.
constexpr qint64 beyondAnyDay = qint64(1) << 40;

// Takes ASCII digits alone, so a sign, a blank or an empty text gives none. The cap is applied at
// each digit, which keeps the next multiplication by ten far from overflowing.
std::optional<qint64> digitsOf(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = std::min(value * 10 + (c.unicode() - u'0'), beyondAnyDay);
    }
    return value;
}

} // namespace

std::optional<qint64> frameCountOf(QStringView text)
{
    return digitsOf(text.trimmed());
}

std::optional<qint64> feetAndFramesOf(QStringView feet, QStringView frames, qint32 framesPerFoot)
{
    const std::optional<qint64> whole = digitsOf(feet.trimmed());
    const std::optional<qint64> rest = digitsOf(frames.trimmed());
    if (!whole || !rest)
        return std::nullopt;
    return std::min(*whole * framesPerFoot + *rest, beyondAnyDay);
}

// At 16 frames per foot "12.05" gives 12 * 16 + 5 = 197 and "12.1" gives 12 * 16 + 10 = 202. "12"
// and "12." both give 192; ".5" gives none, as the feet are missing, and so do three digits after
// the point.
std::optional<qint64> feetOf(QStringView text, qint32 framesPerFoot)
{
    const QStringView bare = text.trimmed();
    const qsizetype point = bare.indexOf(u'.');
    if (point < 0)
        return feetAndFramesOf(bare, u"0", framesPerFoot);
    const QStringView frames = bare.mid(point + 1);
    const std::optional<qint64> whole = digitsOf(bare.left(point));
    // One digit counts tens, as a decimal number does.
    const std::optional<qint64> rest = frames.isEmpty() ? 0 : digitsOf(frames);
    if (!whole || !rest || frames.size() > 2)
        return std::nullopt;
    return std::min(*whole * framesPerFoot + *rest * (frames.size() == 1 ? 10 : 1), beyondAnyDay);
}

std::optional<qint64> feetOf(TimeCodeOld &tc, QStringView text)
{
    const std::optional<FilmGauge> gauge = FilmGauge::forMillimetres(tc.Gauge());
    if (!gauge)
        return std::nullopt;
    return feetOf(text, gauge->framesPerFoot);
}

namespace {

// Where the ASCII digits of text that begin at `from` end.
qsizetype digitsEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from] >= u'0' && text[from] <= u'9')
        ++from;
    return from;
}

// Whether what follows a number goes on as part of it.
bool goesOn(QStringView rest)
{
    qsizetype at = 0;
    while (at < rest.size() && rest[at].isSpace())
        ++at;
    if (at == rest.size())
        return false;
    // "12 34", "12-3" and "12 .5" go on as numbers, while "12 fr" does not. A point directly after
    // the digits does not count as going on.
    const QChar c = rest[at];
    const bool digitNext = at + 1 < rest.size() && rest[at + 1].isDigit();
    return c.isDigit() || ((c == u'-' || c == u'+') && digitNext) || (at > 0 && c == u'.');
}

// The field up to where the digits from `from` end, where there are some
// and text that does not go on from them follows; else the whole field.
QStringView digitsPart(QStringView bare, qsizetype from)
{
    // Returning the whole field where a number goes on lets the strict parser refuse it, instead
    // of reading its first half as a valid position.
    const qsizetype end = digitsEnd(bare, from);
    return end > from && end < bare.size() && !goesOn(bare.mid(end)) ? bare.left(end) : bare;
}

} // namespace

QStringView countPart(QStringView text)
{
    return digitsPart(text.trimmed(), 0);
}

// "12.05 ft" gives "12.05", but "12 ft" comes back whole, since text is cut off only behind a
// point that directly follows the feet.
QStringView feetPart(QStringView text)
{
    const QStringView bare = text.trimmed();
    const qsizetype point = digitsEnd(bare, 0);
    if (point == 0 || point == bare.size() || bare[point] != u'.')
        return bare;
    return digitsPart(bare, point + 1);
}

// at must be a valid index of text. In "10 -5" the dash is a sign; in "10-5" and "10 - 5" it parts
// two values.
bool isSign(QStringView text, qsizetype at)
{
    return text[at] == u'-' && (at == 0 || text[at - 1] == u' ' || text[at - 1] == u'-') && at + 1 < text.size()
           && text[at + 1] >= u'0' && text[at + 1] <= u'9';
}

qsizetype partingDash(QStringView text)
{
    for (qsizetype at = text.indexOf(u'-'); at >= 0; at = text.indexOf(u'-', at + 1)) {
        if (!isSign(text, at))
            return at;
    }
    return -1;
}

// "-5--3" gives "-5" and "-3": the first dash is a sign, the second parts, the third is a sign
// again. Anything behind a second parting dash is left out. Both results are views into the
// caller's text, which must outlive them.
std::pair<QStringView, QStringView> inAndOut(QStringView text)
{
    const qsizetype parting = partingDash(text);
    if (parting < 0)
        return {text, {}};
    const QStringView rest = text.mid(parting + 1);
    const qsizetype next = partingDash(rest);
    return {text.left(parting), next < 0 ? rest : rest.left(next)};
}

std::optional<QString> fromFeet(TimeCodeOld &tc, QStringView text)
{
    return fromFrameCount(tc, feetOf(tc, text));
}

std::optional<QString> fromFrames(TimeCodeOld &tc, QStringView text)
{
    return fromFrameCount(tc, frameCountOf(text));
}

// The range check comes before the cast, so a count capped at beyondAnyDay is refused and never
// narrowed to 32 bits.
std::optional<QString> fromFrameCount(TimeCodeOld &tc, qint64 frames)
{
    // A count of a day's frames or more would wrap to the next day's labels.
    if (frames < 0 || frames >= framesInDay(tc))
        return std::nullopt;
    return tc.TCtoText(tc.FramesToTC(qint32(frames)));
}

std::optional<QString> fromFrameCount(TimeCodeOld &tc, std::optional<qint64> frames)
{
    return frames ? fromFrameCount(tc, *frames) : std::nullopt;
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

// The title keeps the first unreadable time it meets; a later one, such as a bad out point after a
// bad in point, does not replace it.
QString pointOf(cTitle &title, const std::optional<QString> &label, QStringView time)
{
    if (label)
        return *label;
    if (!title.unreadabletime())
        title.unreadabletime(time.toString());
    return {};
}

QString unsetPoint(cTitle &title, const QString &time)
{
    if (!title.unsetpoint())
        title.unsetpoint(time);
    return {};
}

// A blank text also arrives with no label, so it has to be sorted out here, or it would be noted
// as unreadable instead of unset.
QString positionPoint(cTitle &title, const QString &text, const std::optional<QString> &label)
{
    const QString bare = text.trimmed();
    return bare.isEmpty() ? unsetPoint(title, bare) : pointOf(title, label, bare);
}

QString feetPoint(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    return positionPoint(title, text, fromFeet(tc, text));
}

QString framesPoint(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    return positionPoint(title, text, fromFrames(tc, text));
}

// The note on the title gets the full trimmed text, including what feetPart cut off, so it shows
// the field as the list has it.
QString leadingFeetPoint(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    return positionPoint(title, text, fromFeet(tc, feetPart(text)));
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

// An empty point is returned before normalised sees it, so an unset or unreadable point stays
// empty and is not read as a time.
QString normalisedLabel(cTitle &title, TimeCodeOld &tc, const QString &text)
{
    const QString point = labelPoint(title, tc, text);
    return point.isEmpty() ? point : normalised(tc, point);
}

// Adds one second to the label 23:59:59:00, so no label past the end of the day is needed. At 25
// frames per second that is 2159975 + 25 = 2160000, the first count that is no longer in the day.
qint32 framesInDay(TimeCodeOld &tc)
{
    return tc.TCtoFrames(23595900) + tc.TCtoFrames(100);
}

} // namespace ConverterTime
