#include "movie/MovieTime.h"

#include <cmath>

MovieTime::MovieTime(const TimeCode &zero, const QString &offsetText) : zero_(zero.Clone())
{
    zero_.SetFrames(0);
    offset_ = fromText(offsetText);
}

TimeCode MovieTime::toDocument(double seconds) const
{
    // The frame on screen at that time is the last that began. Spotting
    // stands inside frames on purpose (a title's point half a frame in, a
    // synced title 0.01 s in), so the nearest frame would often be the next;
    // a quarter of a frame of slack keeps a frame's own time, which a
    // container's clock may give a little early, on that frame.
    const double frames = std::floor(seconds * speed() + 0.25);
    TimeCode timecode = zero();
    timecode.SetTotalSeconds(frames / speed());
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
