#pragma once

#include "timecode/ClockTime.h"
#include "timecode/TimecodeDigits.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

class TimeCodeOld;
class cTitle;

// The time conversions text converters share, through the session's
// calculator at the chosen rate. A value the calculator rejects gives
// 00:00:00:00.
namespace ConverterTime {

// Timecode text written again: ":", ";", "." removed, the rest read as
// HHMMSSFF, written as HH:MM:SS:FF (";" before the frames at 29.97).
QString normalised(TimeCodeOld &tc, const QString &text);
// The one strict reading of a film position or frame count, which every
// reader of feet and frames goes through: ASCII digits alone, the blanks
// beside them no part of them. A sign, a blank or any other character
// inside, other digits, or none at all, is none: never 0, never read
// without it, never cut where it stops. A count beyond any day stays
// beyond it (saturated), never wrapped.
// A frame count ("1633").
std::optional<qint64> frameCountOf(QStringView text);
// A position as two fields, whole feet and frames ("0123", "05"; the frames
// may pass a foot).
std::optional<qint64> feetAndFramesOf(QStringView feet, QStringView frames, qint32 framesPerFoot);
// A position as a number of feet ("0123.05", 123 feet and 5 frames): whole
// feet, then "." and the frames in two digits or one counting tens ("12.5"
// is 12 feet and 50 frames, as the calculator reads it); "123" and "123."
// are whole feet. More frame digits are none.
std::optional<qint64> feetOf(QStringView text, qint32 framesPerFoot);
// The same at the calculator's gauge; none for a gauge it has not.
std::optional<qint64> feetOf(TimeCodeOld &tc, QStringView text);
// For a format that takes a position as the number its field begins with
// (Titra 4, Cinetyp Film), the part of the field the strict reading above
// reads: the whole position the field begins with, where text that is no
// part of it follows; else the whole field, the blanks beside it no part of
// it. What follows is part of it, for the strict reading to refuse, where it
// goes on as the number would: a digit of any script or a sign before one,
// beside it or after blanks, or a "." after blanks.
// A frame count: its digits ("1608x" reads "1608", "100:00" reads "100").
QStringView countPart(QStringView text);
// A position in feet: whole feet, "." and the frame digits ("0125.10 x"
// reads "0125.10"); whole feet alone take nothing after them ("0125 x").
QStringView feetPart(QStringView text);
// Whether the "-" at `at` is a sign: at the start of text or after a blank
// or another "-", before a digit.
bool isSign(QStringView text, qsizetype at);
// Where the "-" stands that parts the two positions of "in-out": the first
// that is no sign ("-0001.00-0002.00" is parted after "-0001.00"); -1 for
// none.
qsizetype partingDash(QStringView text);
// The in and out positions of "in-out" parted there, each with its sign;
// the out one the text up to a further such "-", empty without one.
std::pair<QStringView, QStringView> inAndOut(QStringView text);
// The label of a position in feet, or of a frame count, read as above:
// none for one that cannot be read or at or past the day's frames (never
// wrapped to the next day).
std::optional<QString> fromFeet(TimeCodeOld &tc, QStringView text);
std::optional<QString> fromFrames(TimeCodeOld &tc, QStringView text);
// The same of a count already read, none for one below 0.
std::optional<QString> fromFrameCount(TimeCodeOld &tc, qint64 frames);
// The same of a count read as above, none where it is none.
std::optional<QString> fromFrameCount(TimeCodeOld &tc, std::optional<qint64> frames);
// A point of title from feet, or from a frame count, as the file gives it,
// read as above and made a point as pointOf makes one: a position that
// cannot be read or is past the day skips the title, counted and named by
// the position as the file gives it. An empty one (or of blanks) is a point
// the file leaves not set (unsetPoint), as a label reader has it.
QString feetPoint(cTitle &title, TimeCodeOld &tc, const QString &text);
QString framesPoint(cTitle &title, TimeCodeOld &tc, const QString &text);
// The same of a position the format reads by its own rule: text as the
// file gives it, label what the rule reads (none where it cannot).
QString positionPoint(cTitle &title, const QString &text, const std::optional<QString> &label);
// feetPoint of the field's feetPart: the text after a whole position is no
// part of it; the title is named by the field as the file gives it.
QString leadingFeetPoint(cTitle &title, TimeCodeOld &tc, const QString &text);
// A clock time: the seconds "HH:MM:SS" (fields from the right) and `parts`
// of a second divided into `perSecond`, as the label of the frame shown
// then (ClockTime: at every rate a frame's time is its count over the real
// speed). The one rule of every reader of clock times for a time past the
// day (ClockTime::frameOfDay): none at or past the end of the day's last
// frame, and the reader skips the title, which the run counts and names
// (cTitle::unreadabletime); before it the nearest label, never past the
// day's last.
std::optional<QString> fromClock(TimeCodeOld &tc, QStringView seconds, double parts, double perSecond);
// The same for a clock time already read as whole seconds.
std::optional<QString> fromSeconds(TimeCodeOld &tc, double seconds, double parts, double perSecond);
// A clock time as a reader reads it (ClockTime::read) by the same rule.
std::optional<QString> fromClock(TimeCodeOld &tc, const ClockTime::Reading &time);
// A clock time text read in its format's shape: none for a text not of the
// shape, which cannot be read any more than a time past the day.
std::optional<QString> fromClock(TimeCodeOld &tc, QStringView time, const ClockTime::Shape &shape);
// A point of title from a time the file gives as `time`, read as one of the
// above: the label, or "" with the title marked as one whose time cannot
// be read (its first such time kept).
QString pointOf(cTitle &title, const std::optional<QString> &label, QStringView time);
// A point the file leaves not set, given as `time`: "" with the title
// marked as one whose point is not set (its first such point kept).
QString unsetPoint(cTitle &title, const QString &time);
// A point of title from a clock time as read (ClockTime::read; none for a
// text not of the shape) from text, as pointOf makes one.
QString clockPoint(cTitle &title, TimeCodeOld &tc, const std::optional<ClockTime::Reading> &time, QStringView text);
// How the calculator's labels count (TimecodeDigits::LabelRate).
TimecodeDigits::LabelRate labelRate(TimeCodeOld &tc);
// A label as a list writes it, read by the one rule of every reader of
// labels (TimecodeDigits::label) at the calculator's rate: its HHMMSSFF, or
// none for a text that is no label, one past the day or one drop frame
// skips.
std::optional<qint32> labelOf(TimeCodeOld &tc, QStringView text);
// A point of title from a label as the list gives it, the blanks around it
// no part of it: the label in its own form (TimecodeDigits::labelText); ""
// for one without a digit ("--:--", a point not set; an empty one or one of
// blanks and tabs alike) with the title marked as one whose point is not set
// (cTitle::unsetpoint), which the run keeps untimed and names; "" for one
// that is no label or past the day with the title marked as one whose time
// cannot be read, which the run skips, counts and names as it does a
// clock time past the day.
QString labelPoint(cTitle &title, TimeCodeOld &tc, const QString &text);
// A label read as labelPoint reads it, written again as normalised writes
// it; "" where labelPoint gives "".
QString normalisedLabel(cTitle &title, TimeCodeOld &tc, const QString &text);
// The number of labels in a day at the calculator's rate (2,589,408 at
// 29.97 drop frame).
qint32 framesInDay(TimeCodeOld &tc);

} // namespace ConverterTime
