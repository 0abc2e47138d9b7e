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
// A clock time: the seconds "HH:MM:SS" (fields from the right) and `parts`
// of a second divided into `perSecond`, as the label of the frame shown
// then (ClockTime: at every rate a frame's time is its count over the real
// speed). A time past the day's last label gives that label: a label never
// wraps to the start of the day.
QString fromClock(TimeCodeOld &tc, QStringView seconds, double parts, double perSecond);
// The same for a clock time already read as whole seconds.
QString fromSeconds(TimeCodeOld &tc, double seconds, double parts, double perSecond);
// The number of labels in a day at the calculator's rate (2,589,408 at
// 29.97 drop frame).
qint32 framesInDay(TimeCodeOld &tc);

} // namespace ConverterTime
