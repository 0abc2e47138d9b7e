#include "movie/MovieTime.h"

MovieTime::MovieTime(const TimeCode &zero, const QString &offsetText) : zero_(zero.Clone())
{
    zero_.SetFrames(0);
    offset_ = fromText(offsetText);
}

TimeCode MovieTime::toDocument(double seconds) const
{
    TimeCode timecode = zero();
    timecode.SetTotalSeconds(seconds);
    timecode.Plus(offset_);
    return timecode;
}

double MovieTime::toMovie(const TimeCode &timecode) const
{
    TimeCode movie = timecode.Clone();
    movie.Minus(offset_);
    return movie.GetTotalSeconds();
}

TimeCode MovieTime::fromText(const QString &text) const
{
    TimeCode timecode = zero();
    timecode.SetText(text);
    return timecode;
}
