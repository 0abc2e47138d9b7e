#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Clock time: when a frame is shown, as formats that count time rather than
// frames write it. There is one rule at every rate, in every writer and
// every reader: a frame's time is its count over the real speed, so that at
// 23.98 and 29.97 (24000/1001 and 30000/1001 frames a second) a label is not
// read as a clock. The arithmetic is on whole numbers where it can be, and
// saturates: no stored or foreign value overflows.
namespace ClockTime {

// A real speed as a fraction: `frames` frames in `seconds` seconds.
struct Speed {
    qint64 frames = 25;
    qint64 seconds = 1;
};

// The speeds that run 1000/1001 slow (23.976…, 29.97, 59.94…) as N000/1001,
// whole speeds as they are, any other as thousandths; 25 for a speed that is
// not positive.
Speed speedOf(double framesPerSecond);

// The time of a frame count in parts of a second (perSecond of them,
// 1 to 1,000,000), rounded to the nearest, halves up; a negative count is 0.
qint64 partsOf(qint32 frames, Speed speed, qint32 perSecond);

// The frame count nearest to a time of `parts` parts of a second (perSecond
// of them), halves up, saturated to 0 … 2^31 - 1 (not a number gives 0).
qint32 framesOf(double parts, Speed speed, double perSecond);

// The frame shown at a time of `parts` parts of a second (perSecond of
// them) in a day of `framesInDay` frames at the speed: the nearest
// (framesOf), never past the day's last, so that no time wraps to the next
// day; none for a time at or past the end of the day's last frame, which a
// reader cannot read. The end is compared exactly, not rounded to a part:
// at 29.97 drop frame the day ends at 86,399.9136 s, and 23:59:59:228 in
// ticks of 1/250 s falls inside its last frame.
std::optional<qint32> frameOfDay(double parts, Speed speed, qint32 framesInDay, double perSecond);

// The seconds of a clock text, "HH:MM:SS" or fewer fields, counted from the
// right (the last field is seconds); each field's leading number, whole.
double secondsOf(QStringView clock);

// A clock text's fraction of a second, its leading decimal digits ("480"
// of "05.480") as whole parts of a second, so that a time meets the day's
// end exactly, not as a binary fraction; digits past microseconds change no
// frame. No digit: 0 parts of 1.
struct Fraction {
    qint64 parts = 0;
    qint64 perSecond = 1;
};
Fraction fractionOf(QStringView digits);

// The form in which a format writes its clock times, as its reader reads
// them: hours, ":", minutes, ":", seconds, then, where the format has one,
// a mark and the second's fraction. Minutes and seconds have one or two
// digits; of 60 or more they run on into the next hour and minute, as the
// formats' players count them, unless the shape holds them below 60. A
// reader's rule is its shape, not code of its own.
struct Shape {
    // The most digits the hours may have; 0: any number.
    qint32 hourDigits = 0;
    // Marks before a decimal fraction of the second ("480" of "05.480").
    QStringView decimalMarks;
    // Marks before a count of parts of the second, perSecond to a second
    // ("5" of "20,5" in thousandths is 5 ms, not 500).
    QStringView countMarks;
    double perSecond = 1;
    // Whether a count stays below a second (ticks of 1/250 s: 0 to 249).
    bool countWithinSecond = false;
    // Marks that may end the time, a fraction without digits ("03.").
    QStringView bareMarks;
    // Whether the time may end at its seconds, without mark and fraction.
    bool wholeSeconds = true;
    // Whether minutes and seconds of 60 or more run on (a clock's count);
    // otherwise they make the text no time (a label's fields).
    bool runsOn = true;
};

// A clock time as read: `parts` parts of a second, perSecond to a second,
// after whole `seconds`; a decimal fraction's parts as fractionOf counts
// them. `mark` is the mark before the fraction (none without a fraction).
struct Reading {
    qint64 seconds = 0;
    qint64 parts = 0;
    double perSecond = 1;
    QChar mark;
    // Whether the minutes, and the seconds, reached 60 and ran on, and
    // whether a count of parts reached a second's and ran on.
    bool minutesRanOn = false;
    bool secondsRanOn = false;
    bool partsRanOn = false;
    // The whole time in parts of a second.
    double allParts() const { return double(seconds) * perSecond + double(parts); }
};

// The time text gives in the shape, blanks around it aside; none where a
// field is empty or holds anything but the digits 0 to 9 (a sign, a
// letter), minutes or seconds are past 59 where the shape does not run
// them on, the hours have too many digits, a count is past its range, a
// mark is not the shape's, or anything follows the time. Long numbers saturate: they read as a time past any day, never
// wrapped. Whether the time falls within the day is the day rule's
// (frameOfDay), not the shape's.
std::optional<Reading> read(QStringView text, const Shape &shape);

// HH:MM:SS, the separator, then the parts of the second padded with zeros
// to `digits` digits. Hours past 99 keep all their digits.
QString text(qint64 parts, qint32 perSecond, const QString &separator, qint32 digits);
// The same appended to out.
void append(QString &out, qint64 parts, qint32 perSecond, QStringView separator, qint32 digits);

} // namespace ClockTime
