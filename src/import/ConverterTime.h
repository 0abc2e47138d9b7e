#pragma once

#include <QString>
#include <QStringView>

class TimeCodeOld;

// The time conversions text converters share, through the session's
// calculator at the chosen rate. A value the calculator rejects gives
// 00:00:00:00.
namespace ConverterTime {

// Timecode text written again: ":", ";", "." removed, the rest read as
// HHMMSSFF, written as HH:MM:SS:FF (";" before the frames at 29.97).
QString normalised(TimeCodeOld &tc, const QString &text);
// 35 mm feet: 123.04 is 123 feet and 4 frames.
QString fromFeet(TimeCodeOld &tc, const QString &text);
// A frame count.
QString fromFrames(TimeCodeOld &tc, const QString &text);
// A clock time: whole seconds (HH:MM:SS) counted through tc, then `parts`
// of a second divided into `perSecond` as the nearest frame at `framerate`.
// At 23.98 the two rates differ (24 labels a second against 23.98 frames).
// At 29.97 (drop frame) the clock time is real time: the nearest real
// frame's label.
QString fromClock(TimeCodeOld &tc, QStringView seconds, double parts, double perSecond, double framerate);

} // namespace ConverterTime
