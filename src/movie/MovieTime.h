#pragma once

#include "timecode/TimeCode.h"

#include <QString>

// The two clocks of spotting. Movie time is the player's seconds from the
// movie's first frame; document time is timecodes at the document's rate.
// The movie offset, typed in the movie panel, is the document time of the
// movie's first frame. Every conversion builds its timecodes afresh from the
// document style's zero timecode, so each result is an independent value.
class MovieTime {
public:
    // zero: a timecode at the document rate (the style's GetTimeCode());
    // offsetText: the movie offset field's text (empty reads as zero).
    MovieTime(const TimeCode &zero, const QString &offsetText);

    // A new zero timecode at the document rate.
    TimeCode zero() const { return zero_.Clone(); }
    const TimeCode &offset() const { return offset_; }
    qint32 offsetFrames() const { return offset_.GetFrames(); }
    // Frames per second of the document rate (29.97002997… for "29.97 DF").
    double speed() const { return zero_.GetSpeed(); }

    // The frame shown at that movie time (the last that began, within a
    // quarter of a frame), plus the offset; wraps at 24 hours.
    TimeCode toDocument(double seconds) const;
    // The timecode less the offset (wrapping at 24 hours), in seconds.
    double toMovie(const TimeCode &timecode) const;
    // A timecode at the document rate read from a text.
    TimeCode fromText(const QString &text) const;

private:
    TimeCode zero_;
    TimeCode offset_;
};
