/*
 * Converts HHMMSSFF numbers to and from frame counts, text, clock times, film lengths and key
 * codes. Arithmetic and film conversions go through a count of real frames: TCtoFrames takes the
 * label apart, the work is done on the count, and framesToTC builds a label again. The rate, gauge
 * and pulldown switch are shared by these methods, and so is the error state. As the conversions
 * clear that state on entry, a method that chains them has to test errorP after one call before
 * making the next, or the later call wipes out the failure.
 */
#include "timecode/TimeCodeOld.h"

#include "platform/Date.h"
#include "platform/Numbers.h"
#include "timecode/DropFrame.h"
#include "timecode/FilmGauge.h"
#include "timecode/TimecodeDigits.h"

#include <cmath>
#include <iterator>

namespace {

// Compared with == throughout, so only this literal selects drop frame; 30000.0 / 1001.0 is a
// different double and would be counted as an ordinary rate.
constexpr double kDropFrameRate = 29.97;
constexpr double kRate2398 = 24000.0 / 1001.0;

// A clock time is nudged forward by this part of a frame before its fraction
// of a second is cut to frames: frames / fps seldom comes back as an exact
// double, and truncating 3.9999999 frames would lose a frame.
constexpr double kFrameTolerance = 1e-3;

const QString kFramesNegative = QStringLiteral("Invalid frames. Frames must be positive.");
const QString kFilmFramesNegative = QStringLiteral("Invalid Frames. Frames must be positive.");
const QString kInvalidGauge = QStringLiteral("Invalid Gauge. Only 16 and 35 are allowed.");

// Labels per second used to count timecodes at a rate: 23.98 material is
// labelled as ordinary 24-frame timecode.
double labelRate(double fps)
{
    // The exact comparison works because Constructor stores this same constant. Only the label
    // count uses 24; conversions to clock time still divide by the real rate.
    return fps == kRate2398 ? 24.0 : fps;
}

} // namespace

TimeCodeOld::TimeCodeOld()
{
    Constructor(25.0);
}

TimeCodeOld::TimeCodeOld(double fps)
{
    Constructor(fps);
}

void TimeCodeOld::Constructor(double fps)
{
    // Rounding to hundredths catches 23.976 (2397.6) as well as 23.98 and replaces both with the
    // one constant that labelRate and h24 test for.
    fpsP = Numbers::round(fps * 100) == 2398 ? kRate2398 : fps;
    gaugeP = 35;
    pulldownP = false;
    clearError();
}

double TimeCodeOld::Fps() const
{
    return fpsP;
}

void TimeCodeOld::Fps(double fps)
{
    clearError();
    // A NaN fails both comparisons, so it is refused like a rate out of range.
    if (fps > 0 && fps < 100)
        fpsP = fps;
    else
        setError(QStringLiteral("Invalid Fps. Fps must been greater than 0 and smaller than 100."));
}

QString TimeCodeOld::Version() const
{
    return QStringLiteral("1.0");
}

QString TimeCodeOld::Methods() const
{
    return {};
}

QString TimeCodeOld::Properties() const
{
    return {};
}

QString TimeCodeOld::About() const
{
    return QStringLiteral("TimeCodeOld: HHMMSSFF timecode calculator for Corantine");
}

bool TimeCodeOld::Error() const
{
    return errorP;
}

QString TimeCodeOld::Errormessage() const
{
    return errormessageP;
}

void TimeCodeOld::clearError()
{
    errorP = false;
    errormessageP.clear();
}

void TimeCodeOld::setError(const QString &message)
{
    errorP = true;
    errormessageP = message;
}

// --- Drop frame and day -----------------------------------------------------

qint32 TimeCodeOld::dropIt(qint32 labels) const
{
    // The 30 is the nominal label rate. Label 00:01:00:02 is label number 1802 but real frame
    // 1800, because two labels were skipped at the minute.
    return Numbers::clampToInt32(DropFrame::labelsToFrames(labels, 30));
}

qint32 TimeCodeOld::undropit(qint32 frames) const
{
    // There are more labels than frames, so a count near the 32-bit limit can grow past it; the
    // clamp saturates instead of wrapping.
    return Numbers::clampToInt32(DropFrame::framesToLabels(frames, 30));
}

qint32 TimeCodeOld::h24() const
{
    if (fpsP == kRate2398)
        return 24 * 86400;
    // At 29.97 this gives 2589408, exactly the 2592000 labels of a 30-frame day less the 2592 that
    // drop frame skips, so wrapping real frames by it agrees with the labels.
    return Numbers::roundToInt32(fpsP * 86400);
}

// --- Frames and timecodes ---------------------------------------------------

qint32 TimeCodeOld::splitFrames(qint64 frames, double fps) const
{
    // Real frames become label numbers first; from then on the split is plain 30-frame arithmetic.
    // Frame 1800 becomes label 1802, which gives ff 2, ss 0, mm 1 and so 10002 (00:01:00:02).
    if (fps == kDropFrameRate) {
        frames = DropFrame::framesToLabels(frames, 30);
        fps = 30;
    }
    const double rate = labelRate(fps);
    const qint64 r1 = Numbers::toInt32(rate);
    const qint64 r60 = Numbers::toInt32(rate * 60);
    const qint64 r3600 = Numbers::toInt32(rate * 3600);
    const qint64 ff = Numbers::mod64(frames, r1);
    const qint64 ss = Numbers::mod64(Numbers::div64(frames, r1), 60);
    const qint64 mm = Numbers::mod64(Numbers::div64(frames, r60), 60);
    // Hours wrap at 24, so a count beyond one day still gives a label within the day and no error.
    const qint64 hh = Numbers::mod64(Numbers::div64(frames, r3600), 24);
    return Numbers::clampToInt32(ff + 100 * ss + 10000 * mm + 1000000 * hh);
}

qint32 TimeCodeOld::framesToTC(qint64 frames, double fps)
{
    clearError();
    if (frames < 0) {
        setError(kFramesNegative);
        return 0;
    }
    return splitFrames(frames, fps);
}

qint32 TimeCodeOld::FramesToTC(qint32 frames)
{
    return framesToTC(frames, fpsP);
}

qint32 TimeCodeOld::FramesToTC(qint32 frames, double fps)
{
    return framesToTC(frames, fps);
}

qint32 TimeCodeOld::TCtoFrames(qint32 tc)
{
    return TCtoFrames(tc, fpsP);
}

qint32 TimeCodeOld::TCtoFrames(qint32 tc, double fps)
{
    clearError();
    if (tc < 0) {
        setError(kFramesNegative);
        return 0;
    }
    // The fields are counted as plain 30-frame labels, then the skipped labels are taken out:
    // 10002 is 1802 labels and 1800 frames. This reverses the conversion in splitFrames.
    if (fps == kDropFrameRate)
        return dropIt(TCtoFrames(tc, 30));
    // The fields are not range-checked and simply carry: at 25, 7500 counts as 75 seconds, or 1875
    // frames. Hours are taken modulo 24.
    const qint32 ff = tc % 100;
    const qint32 ss = tc / 100 % 100;
    const qint32 mm = tc / 10000 % 100;
    const qint32 hh = tc / 1000000 % 24;
    return Numbers::toInt32(ff + labelRate(fps) * (ss + 60 * mm + 3600 * hh));
}

// Keeps the frame count, not the duration: from 25 to 24, 1000 (10 seconds) is 250 frames and
// becomes 1010 (00:00:10:10). The early return matters because FramesToTC would clear the error.
qint32 TimeCodeOld::TCtrans(qint32 tc, double fromfps, double tofps)
{
    const qint32 frames = TCtoFrames(tc, fromfps);
    if (errorP)
        return 0;
    return FramesToTC(frames, tofps);
}

// --- Validity and text ------------------------------------------------------

bool TimeCodeOld::IsTC(qint32 tc) const
{
    // Zero is refused, so 00:00:00:00 does not count as a timecode here.
    if (tc < 1 || tc > 23999999)
        return false;
    // The first remainder holds MMSSFF and the second SSFF, so these reject minutes and seconds of
    // 60 or more.
    if (tc % 1000000 >= 600000 || tc % 10000 >= 6000)
        return false;
    // Comparing with the real rate still admits the last label of a second: 29 is below 29.97, and
    // 23 is below 24000/1001.
    if (!(tc % 100 < fpsP))
        return false;
    // The labels that drop frame skips: frames 00 and 01 of second 00.
    if (fpsP == kDropFrameRate && tc % 10000 < 2 && tc % 1000000 / 10000 % 10 != 0)
        return false;
    return true;
}

bool TimeCodeOld::TextIsTC(const QString &text)
{
    clearError();
    return IsTC(TimecodeDigits::read(text));
}

QString TimeCodeOld::TCtoText(qint32 tc)
{
    clearError();
    if (tc < 0) {
        setError(QStringLiteral("Error TC. Underflow"));
        return {};
    }
    if (tc >= 24000000) {
        setError(QStringLiteral("Error TC. Overflow"));
        return {};
    }
    // Written digit by digit straight into the text: every imported time
    // comes through here.
    const auto digit = [tc](qint32 unit) { return QChar(u'0' + tc / unit % 10); };
    // The buffer starts uninitialised, so all eleven positions must be written below. The range
    // checks above ensure that the value fits the eight digits.
    QString label(11, Qt::Uninitialized);
    QChar *const to = label.data();
    to[0] = digit(10000000);
    to[1] = digit(1000000);
    to[2] = u':';
    to[3] = digit(100000);
    to[4] = digit(10000);
    to[5] = u':';
    to[6] = digit(1000);
    to[7] = digit(100);
    to[8] = fpsP == kDropFrameRate ? u';' : u':';
    to[9] = digit(10);
    to[10] = digit(1);
    return label;
}

qint32 TimeCodeOld::TextToTC(QStringView text)
{
    clearError();
    const qint32 tc = TimecodeDigits::read(text);
    if (tc < 0) {
        setError(QStringLiteral("Error TC. Underflow"));
        return 0;
    }
    if (tc >= 24000000) {
        setError(QStringLiteral("Error TC. Overflow"));
        return 0;
    }
    return tc;
}

// --- Arithmetic -------------------------------------------------------------

qint32 TimeCodeOld::TCplus(qint32 tc1, qint32 tc2)
{
    clearError();
    const qint64 a = TCtoFrames(tc1);
    // This check cannot wait until both values are converted: the second TCtoFrames clears the
    // error state and would hide a failure of the first.
    if (errorP)
        return 0;
    const qint64 b = TCtoFrames(tc2);
    if (errorP)
        return 0;
    const qint64 day = h24();
    return framesToTC(Numbers::mod64(a + b + day, day), fpsP);
}

qint32 TimeCodeOld::TCminus(qint32 tc1, qint32 tc2)
{
    clearError();
    const qint64 a = TCtoFrames(tc1);
    if (errorP)
        return 0;
    const qint64 b = TCtoFrames(tc2);
    if (errorP)
        return 0;
    const qint64 day = h24();
    // Unchecked fields such as 99 minutes can make the second value longer than a day, so two days
    // are added to keep the difference from going negative. At 25, 0 minus 100 gives frame
    // 2159975, which is 23595900 (23:59:59:00).
    return framesToTC(Numbers::mod64(a - b + 2 * day, day), fpsP);
}

qint32 TimeCodeOld::TCmult(qint32 tc, double factor)
{
    clearError();
    const qint64 a = TCtoFrames(tc);
    if (errorP)
        return 0;
    const qint64 day = h24();
    // The added day lifts a small negative product, from a negative factor, back into range before
    // the wrap. At 25, 101 (26 frames) times 1.5 is 39 frames, or 114.
    return framesToTC(Numbers::mod64(Numbers::toInt64(factor * a + day), day), fpsP);
}

qint32 TimeCodeOld::TCdiv(qint32 tc, double divisor)
{
    clearError();
    if (divisor == 0.0) {
        setError(QStringLiteral("Error division by zero"));
        return 0;
    }
    const qint64 a = TCtoFrames(tc);
    if (errorP)
        return 0;
    const qint64 day = h24();
    const qint64 q = Numbers::div64(a, Numbers::toInt32(divisor));
    return framesToTC(Numbers::mod64(q + day, day), fpsP);
}

qint32 TimeCodeOld::TCsum(const QList<qint32> &values)
{
    clearError();
    qint32 sum = 0;
    for (const qint32 value : values) {
        // Each partial sum wraps into the day, and an empty list gives 0. The loop has to stop at
        // the first failure because the next TCplus would clear it.
        sum = TCplus(sum, value);
        if (errorP)
            return 0;
    }
    return sum;
}

void TimeCodeOld::TC3edit(QList<qint32> &edit)
{
    clearError();
    if (edit.size() != 4) {
        setError(QStringLiteral("Edit must have 4 elements."));
        return;
    }
    // A 0 marks the missing point, so a real 00:00:00:00 is taken as missing too. With two or more
    // zeros there is no unique solution, and the list is left as it is without an error.
    const qsizetype zeros = edit.count(0);
    if (zeros >= 2)
        return;
    // The missing point comes from the length of the complete span: {1000, 0, 5000, 5500} has a
    // second span of 500, so out 1 becomes 1500.
    if (edit[0] == 0)
        edit[0] = TCminus(edit[1], TCminus(edit[3], edit[2]));
    else if (edit[1] == 0)
        edit[1] = TCplus(edit[0], TCminus(edit[3], edit[2]));
    else if (edit[2] == 0)
        edit[2] = TCminus(edit[3], TCminus(edit[1], edit[0]));
    else
        edit[3] = TCplus(edit[2], TCminus(edit[1], edit[0]));
}

// --- Dates ------------------------------------------------------------------

Date TimeCodeOld::TCtoTime(qint32 tc)
{
    return TCtoTime(tc, fpsP);
}

Date TimeCodeOld::TCtoTime(qint32 tc, double fps)
{
    clearError();
    Date date;
    const qint32 frames = TCtoFrames(tc, fps);
    // Dividing by the real rate gives true elapsed time: at 24000/1001, 1000 is 240 frames and
    // lasts 10.01 seconds. After a failure the date stays as constructed.
    if (!errorP)
        date.setTotalSeconds(frames / fps);
    return date;
}

qint32 TimeCodeOld::TimeToTC(const Date &date)
{
    return TimeToTC(date, fpsP);
}

qint32 TimeCodeOld::TimeToTC(const Date &date, double fps)
{
    clearError();
    double seconds = date.totalSeconds();
    if (fps > 0)
        seconds += kFrameTolerance / fps;
    // The clock and the fraction must both come from the nudged time. Otherwise a time just short
    // of a full second could give frame 0 with the old second. Whole days are dropped, since only
    // hour, minute and second are read.
    const Date clock(seconds);
    // floor keeps the fraction between 0 and 1 even for negative seconds, where truncation would
    // give a negative frame number.
    const qint64 frames = Numbers::toInt32((seconds - std::floor(seconds)) * fps);
    return Numbers::clampToInt32(clock.hour() * qint64(1000000) + clock.minute() * 10000
                                 + clock.second() * 100 + frames);
}

// --- Film -------------------------------------------------------------------

void TimeCodeOld::Gauge(qint32 gauge)
{
    clearError();
    if (FilmGauge::forMillimetres(gauge))
        gaugeP = gauge;
    else
        setError(kInvalidGauge);
}

qint32 TimeCodeOld::Gauge() const
{
    return gaugeP;
}

void TimeCodeOld::Pulldown(bool on)
{
    pulldownP = on;
}

bool TimeCodeOld::Pulldown() const
{
    return pulldownP;
}

// Sets the error but does not clear an earlier one, so callers clear first. It looks the gauge up
// again on every use because derived classes can write gaugeP directly.
std::optional<FilmGauge> TimeCodeOld::checkedGauge()
{
    const auto gauge = FilmGauge::forMillimetres(gaugeP);
    if (!gauge)
        setError(kInvalidGauge);
    return gauge;
}

double TimeCodeOld::FramesToFeet(qint32 frames)
{
    clearError();
    const auto gauge = checkedGauge();
    if (!gauge)
        return 0;
    if (frames < 0) {
        setError(kFilmFramesNegative);
        return 0;
    }
    return gauge->framesToFeet(frames);
}

qint32 TimeCodeOld::FeetToFrames(double feet)
{
    clearError();
    const auto gauge = checkedGauge();
    if (!gauge)
        return 0;
    if (feet < 0) {
        setError(QStringLiteral("Invalid Feet. Feet must be positive."));
        return 0;
    }
    return gauge->feetToFrames(feet);
}

qint32 TimeCodeOld::FeetToTC(double feet)
{
    clearError();
    if (!checkedGauge())
        return 0;
    const qint32 frames = FeetToFrames(feet);
    // The failure has to be caught here: FramesToTC clears the error and would turn the returned 0
    // into a valid-looking timecode. The other two-step film conversions follow the same pattern.
    if (errorP)
        return 0;
    return FramesToTC(frames);
}

double TimeCodeOld::TCtoFeet(qint32 tc)
{
    clearError();
    if (!checkedGauge())
        return 0;
    const qint32 frames = TCtoFrames(tc);
    if (errorP)
        return 0;
    return FramesToFeet(frames);
}

double TimeCodeOld::FramesToMeter(qint32 frames)
{
    clearError();
    const auto gauge = checkedGauge();
    if (!gauge)
        return 0;
    if (frames < 0) {
        setError(kFilmFramesNegative);
        return 0;
    }
    return gauge->framesToMetres(frames);
}

qint32 TimeCodeOld::MeterToFrames(double metres)
{
    clearError();
    const auto gauge = checkedGauge();
    if (!gauge)
        return 0;
    if (metres < 0) {
        setError(QStringLiteral("Invalid Meter. Frames must be positive."));
        return 0;
    }
    return gauge->metresToFrames(metres);
}

qint32 TimeCodeOld::MeterToTC(double metres)
{
    clearError();
    if (!checkedGauge())
        return 0;
    const qint32 frames = MeterToFrames(metres);
    if (errorP)
        return 0;
    return FramesToTC(frames);
}

double TimeCodeOld::TCtoMeter(qint32 tc)
{
    clearError();
    if (!checkedGauge())
        return 0;
    const qint32 frames = TCtoFrames(tc);
    if (errorP)
        return 0;
    return FramesToMeter(frames);
}

QString TimeCodeOld::FramesToKey(qint32 frames, const QString &prefix)
{
    clearError();
    const auto gauge = checkedGauge();
    if (!gauge)
        return {};
    QString failure;
    const QString key = gauge->frameKey(frames, prefix, failure);
    // frameKey reports failure through its text argument, and this is where that becomes the
    // object's error state.
    if (!failure.isEmpty())
        setError(failure);
    return key;
}

qint32 TimeCodeOld::KeyToFrames(const QString &key)
{
    clearError();
    const auto gauge = checkedGauge();
    // Only a bad gauge sets the error here; the result of keyFrames is passed on as it is.
    return gauge ? gauge->keyFrames(key) : 0;
}

QString TimeCodeOld::KeyPrefix(const QString &key) const
{
    return FilmGauge::keyPrefix(key);
}

QString TimeCodeOld::keyOffset(const QString &key, qint64 extraFrames)
{
    const qint64 base = KeyToFrames(key);
    if (errorP)
        return {};
    // Added in 64 bits so that a large offset cannot overflow. Both range checks come before the
    // cast back to 32 bits. A negative offset steps backwards from the key.
    const qint64 frames = base + extraFrames;
    if (frames < 0) {
        setError(QStringLiteral("Invalid Frames. Underflow."));
        return {};
    }
    if (frames >= qint64(gaugeP) * 10000) {
        setError(QStringLiteral("Invalid Frames. Overflow."));
        return {};
    }
    return FramesToKey(qint32(frames), KeyPrefix(key));
}

QString TimeCodeOld::KeyOffset(const QString &key, qint32 frames)
{
    clearError();
    if (!checkedGauge())
        return {};
    return keyOffset(key, frames);
}

qint32 TimeCodeOld::filmFrames(qint32 tc)
{
    if (!pulldownP)
        return TCtoFrames(tc);
    const Date clock = TCtoTime(tc, fpsP);
    if (errorP)
        return 0;
    // The duration is carried over as clock time and cut to whole film frames. With the object at
    // 25, 1012 is 262 frames or 10.48 seconds, which is 1011 at 24 and so 251 film frames.
    return TCtoFrames(TimeToTC(clock, 24), 24);
}

QString TimeCodeOld::KeyTCOffset(const QString &key, qint32 tc)
{
    clearError();
    if (!checkedGauge())
        return {};
    const qint32 frames = filmFrames(tc);
    if (errorP)
        return {};
    return keyOffset(key, frames);
}

qint32 TimeCodeOld::KeyToTC(const QString &key)
{
    clearError();
    if (!checkedGauge())
        return 0;
    const qint32 frames = KeyToFrames(key);
    if (errorP)
        return 0;
    if (!pulldownP)
        return FramesToTC(frames);
    // The reverse of filmFrames, also cut to whole frames, so a round trip can lose a frame: 251
    // film frames are 1011 at 24, or about 10.458 seconds, which gives 1011 at 25 and not the 1012
    // that filmFrames started from.
    return TimeToTC(TCtoTime(FramesToTC(frames, 24), 24), fpsP);
}

QString TimeCodeOld::TCtoKey(qint32 tc, const QString &prefix)
{
    clearError();
    if (!checkedGauge())
        return {};
    // The timecode is counted from key frame 0 of the prefix, whereas KeyTCOffset adds the same
    // film frames to an existing key.
    const qint32 frames = filmFrames(tc);
    if (errorP)
        return {};
    return FramesToKey(frames, prefix);
}
