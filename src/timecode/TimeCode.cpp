/*
 * Keeps a position as one frame count, valueP, and converts it to and from labels, seconds, clock
 * texts and film measures. SetFps fixes what that count means: the nominal rate fpsP spaces the
 * labels, the real speed speedP gives the time, dropframeP chooses the counting and h24 is the
 * day's length. Set the rate before a label or a time, since both become frames at once with the
 * rate then in force. Most setters end in storeWrapped, which brings the count into the day.
 * Failures are recorded through SetError, not thrown.
 */
#include "timecode/TimeCode.h"

#include "platform/Date.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "timecode/ClockTime.h"
#include "timecode/DropFrame.h"
#include "timecode/FilmGauge.h"
#include "timecode/TimecodeDigits.h"

namespace {

constexpr double kSpeed2398 = 24000.0 / 1001.0;
constexpr double kSpeed2997 = 30000.0 / 1001.0;
constexpr double kSpeed5994 = 60000.0 / 1001.0;

// The nominal rate numbers the labels and the speed measures time, so both 29.97 rows count 30
// labels a second while running at 30000/1001.
struct RateRow {
    const char *name;
    double nominal;
    double speed;
    bool dropframe;
};

// In menu order.
constexpr RateRow kRates[] = {
    {"23.98", 24, kSpeed2398, false},    {"24", 24, 24, false},
    {"25", 25, 25, false},               {"29.97 DF", 30, kSpeed2997, true},
    {"29.97 NDF", 30, kSpeed2997, false}, {"30", 30, 30, false},
    {"50", 50, 50, false},               {"59.94", 60, kSpeed5994, true},
};

const QString kSecondsPattern = QStringLiteral("00\\:00\\:00");
const QString kTwoDigits = QStringLiteral("00");

// The clock time of a frame count at a real speed: HH:MM:SS, separator and
// perSecond parts padded to digits.
QString clockText(qint32 frames, double speed, qint32 perSecond, const QString &separator, qint32 digits)
{
    const qint64 parts = ClockTime::partsOf(frames, ClockTime::speedOf(speed), perSecond);
    return ClockTime::text(parts, perSecond, separator, digits);
}

// The gauge is kept at 16 or 35 by SetGauge.
FilmGauge filmGauge(qint32 gauge)
{
    return FilmGauge::forMillimetres(gauge).value_or(*FilmGauge::forMillimetres(35));
}

} // namespace

TimeCode::TimeCode() = default;

TimeCode TimeCode::atRate(const QString &name)
{
    TimeCode timecode;
    // An unknown name changes nothing, so the object then keeps its default rate.
    timecode.SetFps(name, false);
    return timecode;
}

TimeCode::TimeCode(double fps, double speed, bool dropframe)
{
    SetFps(fps, speed, dropframe, false);
}

QString TimeCode::Version() const
{
    return QStringLiteral("2.2");
}

QString TimeCode::About() const
{
    return QStringLiteral("TimeCode: frame-exact timecode values for Corantine");
}

// --- Rate -------------------------------------------------------------------

QStringList TimeCode::rateNames()
{
    QStringList names;
    for (const RateRow &row : kRates)
        names.append(QLatin1String(row.name));
    return names;
}

void TimeCode::SetFps(const QString &name, bool keeptime)
{
    for (const RateRow &row : kRates) {
        if (Text::equalsIgnoreCase(name, QLatin1String(row.name))) {
            SetFps(row.nominal, row.speed, row.dropframe, keeptime);
            return;
        }
    }
}

void TimeCode::SetFps(double fps)
{
    // Rates may come as they are or times 100: 29.97 and 2997 both select drop frame, while 30 and
    // 3000 select 30 labels at the 29.97 speed without it. These cases must precede the division
    // of values above 100, which turns 2500 into 25.
    if (Numbers::round(fps * 100) == 2997 || fps == 2997)
        SetFps(30, kSpeed2997, true, false);
    else if (fps == 30 || fps == 3000)
        SetFps(30, kSpeed2997, false, false);
    else if (Numbers::round(fps * 100) == 2398 || fps == 2398)
        SetFps(24, kSpeed2398, false, false);
    else if (fps > 100)
        SetFps(fps / 100, fps / 100, false, false);
    else
        SetFps(fps, fps, false, false);
}

void TimeCode::SetFps(double fps, double speed, bool dropframe, bool keeptime)
{
    // Taken before speedP changes, because the seconds come from the old speed. One second at 25
    // is frame 25 and becomes frame 50 at 50; without keeptime the count itself stays 25.
    const double seconds = keeptime ? GetTotalSeconds() : 0;
    // The nominal rate is taken before the checks, so a failing call leaves it.
    fpsP = Numbers::toInt32(fps);
    // Written as a negated comparison so that a speed that is not a number is refused too.
    if (!(speed > 0)) {
        SetError(QStringLiteral("Invalid Speed (SetFps)"));
        return;
    }
    speedP = speed;
    dropframeP = dropframe;
    if (!(fps > 0) || !(fps < 100)) {
        SetError(QStringLiteral("Invalid Framerate (SetFps)"));
        return;
    }
    fpsP = Numbers::toInt32(fps);
    if (keeptime)
        SetTotalSeconds(seconds);
    // A drop-frame day is 144 blocks of ten minutes: 144 x 17982 = 2589408 frames, and 144 x 35964
    // = 5178816 at the double rate. Other days have 86400 full seconds, 2160000 frames at 25.
    if (fpsP == 30 && dropframe)
        h24 = 2589408;
    else if (fps == 60 && dropframe)
        h24 = 5178816;
    else
        h24 = fpsP * 86400;
    // GetEditRate relies on this to tell a 1000/1001 speed from a whole one.
    speedBelowNominalP = speed < fps;
}

double TimeCode::GetFps() const
{
    return fpsP;
}

double TimeCode::GetSpeed() const
{
    return speedP;
}

void TimeCode::SetDropFrame(bool flag)
{
    dropframeP = flag;
}

bool TimeCode::GetDropFrame() const
{
    return dropframeP;
}

TimecodeDigits::LabelRate TimeCode::GetLabelRate() const
{
    return {double(fpsP), dropframeP};
}

// --- Frames and labels ------------------------------------------------------

qint64 TimeCode::DropIt(qint64 labels) const
{
    if (fpsP != 30 && fpsP != 60)
        return 0;
    return DropFrame::labelsToFrames(labels, fpsP);
}

qint64 TimeCode::undropit(qint64 frames) const
{
    return DropFrame::framesToLabels(frames, fpsP == 30 ? 30 : 60);
}

void TimeCode::storeWrapped(qint64 frames)
{
    if (h24 > 0) {
        // The remainder keeps the sign of the count, hence the addition below: at 25, -1 becomes
        // 2159999, the day's last frame, and 2160000 becomes 0.
        frames %= h24;
        if (frames < 0)
            frames += h24;
    }
    valueP = Numbers::clampToInt32(frames);
}

void TimeCode::SetFrames(qint32 frames)
{
    storeWrapped(frames);
}

qint32 TimeCode::GetFrames() const
{
    return valueP;
}

qint32 TimeCode::FramesInDay() const
{
    return h24;
}

qint64 TimeCode::framesOfLabel(qint32 h, qint32 m, qint32 s, qint32 f) const
{
    // In doubles: exact for every count a day can hold, and absurd fields
    // saturate instead of overflowing.
    const qint64 labels =
        Numbers::toInt64(f + (s + m * 60.0 + h * 3600.0) * double(fpsP));
    // The result is not wrapped; SetTC does that. At 29.97 drop frame 00:01:00;02 is label 1802
    // and frame 1800, two labels having been skipped.
    return dropframeP ? DropIt(labels) : labels;
}

void TimeCode::SetTC(qint32 h, qint32 m, qint32 s, qint32 f)
{
    storeWrapped(framesOfLabel(h, m, s, f));
}

qint64 TimeCode::labelCount() const
{
    // The reverse of framesOfLabel for the stored count: at 29.97 drop frame, frame 1800 gives
    // label 1802, which GetTC splits into 00:01:00;02.
    return dropframeP ? undropit(valueP) : valueP;
}

void TimeCode::GetTC(qint32 &h, qint32 &m, qint32 &s, qint32 &f) const
{
    const qint64 n = labelCount();
    const qint64 fps = fpsP;
    f = Numbers::clampToInt32(Numbers::mod64(n, fps));
    s = qint32(Numbers::mod64(Numbers::div64(n, fps), 60));
    m = qint32(Numbers::mod64(Numbers::div64(n, 60 * fps), 60));
    h = qint32(Numbers::mod64(Numbers::div64(n, 3600 * fps), 24));
}

qint32 TimeCode::GetTC() const
{
    qint32 h, m, s, f;
    GetTC(h, m, s, f);
    // Two decimal digits a field: 01:02:03:04 becomes 1020304, the form setLabelNumber takes apart
    // again.
    return Numbers::clampToInt32(h * qint64(1000000) + m * 10000 + s * 100 + qint64(f));
}

void TimeCode::setLabelNumber(qint64 value)
{
    if (value < 0) {
        // A negative timecode counts back from the end of the day.
        setLabelNumber(-value);
        // At 25, -1 is first stored as frame 1, then negated and wrapped to 2159999, which is
        // 23:59:59:24. The 64-bit parameter lets even the smallest 32-bit number be negated.
        storeWrapped(-qint64(valueP));
        return;
    }
    SetTC(qint32(value / 1000000), qint32(value / 10000 % 100), qint32(value / 100 % 100),
          qint32(value % 100));
}

void TimeCode::SetTC(qint32 value)
{
    setLabelNumber(value);
}

qint32 TimeCode::GetFramesOnly() const
{
    return GetTC() % 100;
}

void TimeCode::SetNextSecond()
{
    qint32 h, m, s, f;
    GetTC(h, m, s, f);
    // Goes to the start of the current second, then one second and one frame on, and lastly drops
    // the frames again. At 25, 10:00:00:12 passes through 10:00:00:00 and 10:00:01:01 to
    // 10:00:01:00. From the day's last second the wrap leads to 00:00:00:00.
    SetTC(h, m, s, 0);
    storeWrapped(qint64(valueP) + fpsP + 1);
    GetTC(h, m, s, f);
    // With drop frame, second 00 of most minutes starts after the skipped
    // labels; setting a skipped label would fall back into the minute before
    // and never get past it.
    const qint32 first = dropframeP && s == 0 && m % 10 != 0 ? DropFrame::droppedLabels(fpsP) : 0;
    SetTC(h, m, s, first);
}

// --- Seconds and dates ------------------------------------------------------

void TimeCode::SetTotalSeconds(double seconds)
{
    // Uses the real speed, not the nominal rate, and stores the count without wrapping it to the
    // day.
    valueP = Numbers::roundToInt32(seconds * speedP);
}

double TimeCode::GetTotalSeconds() const
{
    return valueP / speedP;
}

Date TimeCode::GetTime() const
{
    return Date(GetTotalSeconds());
}

void TimeCode::SetTime(const Date &date)
{
    SetTotalSeconds(date.totalSeconds());
}

// --- Arithmetic -------------------------------------------------------------

void TimeCode::Plus(const TimeCode &other)
{
    storeWrapped(qint64(valueP) + other.valueP);
}

void TimeCode::Minus(const TimeCode &other)
{
    // The 64-bit difference may be negative and then counts back from the day's end: at 25, frame
    // 0 minus 1 is 2159999.
    storeWrapped(qint64(valueP) - other.valueP);
}

void TimeCode::Mult(double factor)
{
    storeWrapped(Numbers::toInt64(factor * valueP));
}

void TimeCode::Div(double divisor)
{
    if (divisor == 0.0) {
        // The count stays as it was when the divisor is zero.
        SetError(QStringLiteral("Error division by zero"));
        return;
    }
    storeWrapped(Numbers::div(valueP, Numbers::toInt32(divisor)));
}

// --- Text forms -------------------------------------------------------------

QString TimeCode::GetText() const
{
    const qint32 n = GetTC();
    if (n < 0 || n > 99999999) // beyond two digits a field: the pattern's form
        return Text::format(n / 100, kSecondsPattern) + QLatin1Char(dropframeP ? ';' : ':')
               + Text::format(n % 100, kTwoDigits);
    // Written digit by digit: every exporter writes two labels a title.
    QString text(11, Qt::Uninitialized);
    QChar *out = text.data();
    // The eleven characters are four pairs and three separators. With drop frame 1020304 is
    // written "01:02:03;04", the semicolon standing only before the frames.
    const qint32 fields[] = {n / 1000000, n / 10000 % 100, n / 100 % 100, n % 100};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            *out++ = QLatin1Char(i < 3 || !dropframeP ? ':' : ';');
        *out++ = QLatin1Char(char('0' + fields[i] / 10));
        *out++ = QLatin1Char(char('0' + fields[i] % 10));
    }
    return text;
}

void TimeCode::SetText(const QString &text)
{
    setLabelNumber(TimecodeDigits::read(text));
}

qint64 TimeCode::FramesOfText(const QString &text) const
{
    const qint32 value = TimecodeDigits::read(text);
    if (value < 0) {
        // A negative label needs the day's wrap, so it is set on a copy and this object keeps its
        // own count.
        TimeCode wrapped = *this;
        wrapped.SetText(text);
        return wrapped.GetFrames();
    }
    // Not wrapped, so a caller can see a label past the day: 24000000 at 25 gives 2160000, where
    // SetText would store 0.
    return framesOfLabel(value / 1000000, value / 10000 % 100, value / 100 % 100, value % 100);
}

// The clock forms are the frame's clock time (ClockTime: its count over the
// real speed), not its label read as a clock.
QString TimeCode::GetTextQT() const
{
    // At 25, frame 30 is 1.2 seconds and gives "00:00:01.20". At 29.97, frame 1800 gives
    // "00:01:00.06", as its time runs behind a count of 30 a second.
    return clockText(valueP, speedP, 100, QStringLiteral("."), 2);
}

QString TimeCode::GetTextDLP() const
{
    // The last field counts ticks of 1/250 second: at 25, frame 30 is 300 ticks, written
    // "00:00:01:050".
    return clockText(valueP, speedP, 250, QStringLiteral(":"), 3);
}

double TimeCode::TicksOfDLP(const QString &text)
{
    const QList<QStringView> fields = QStringView(text).split(u':');
    // Fields are taken from the left and missing ones count as 0, so "01:02" is an hour and two
    // minutes. "00:00:01:125" gives 250 + 125 = 375 ticks.
    double seconds = 0;
    for (qsizetype i = 0; i < 3; ++i)
        seconds = seconds * 60 + (i < fields.size() ? Text::leadingInt(fields[i]) : 0);
    return seconds * 250 + (fields.size() > 3 ? Text::leadingNumber(fields[3]) : 0);
}

// Halves round up: 375 ticks at 25 are 37.5 frames and store 38.
void TimeCode::SetTextDLP(const QString &text)
{
    // The frame nearest to that time.
    storeWrapped(ClockTime::framesOf(TicksOfDLP(text), ClockTime::speedOf(speedP), 250));
}

QString TimeCode::GetTextSeconds() const
{
    // Dividing the packed label by 100 cuts off its frames; this is the label's second, not the
    // clock time.
    return Text::format(GetTC() / 100, kSecondsPattern);
}

QString TimeCode::GetEditRate() const
{
    // Numerator and denominator parted by a blank: 29.97 gives "30000 1001", 25 gives "25 1".
    if (speedBelowNominalP)
        return Text::format(Numbers::round(speedP) * 1000, QStringLiteral("0"))
               + QStringLiteral(" 1001");
    return Text::format(speedP, QStringLiteral("0")) + QStringLiteral(" 1");
}

bool TimeCode::IsTC(qint32 value) const
{
    // The lower bound also refuses 00:00:00:00.
    if (value < 1 || value > 23999999)
        return false;
    // Tests the minutes, the seconds and the frames in turn; a remainder keeps the field together
    // with those below it.
    if (value % 1000000 >= 600000 || value % 10000 >= 6000 || value % 100 >= fpsP)
        return false;
    // The labels that drop frame skips.
    const qint32 skipped = fpsP == 60 ? 4 : 2;
    // A remainder this small means second 00 and a skipped frame number. At 29.97 drop frame 10000
    // and 10001 are refused, while 100000, minute ten, passes.
    if (dropframeP && value % 10000 < skipped && value % 1000000 / 10000 % 10 != 0)
        return false;
    return true;
}

bool TimeCode::IsTC(const QString &text) const
{
    if (text.isEmpty())
        return false;
    int separators = 0;
    for (const QChar c : text) {
        if (c == u':' || c == u';' || c == u'.')
            ++separators;
        else if (!(c >= u'0' && c <= u'9') && c != u' ')
            return false;
    }
    // Two separators suffice, but a bare number is refused; a minus sign has already failed the
    // character test.
    return separators >= 2 && IsTC(TimecodeDigits::read(text));
}

// --- Film -------------------------------------------------------------------

void TimeCode::SetGauge(qint32 gauge)
{
    if (!FilmGauge::forMillimetres(gauge)) {
        SetError(QStringLiteral("Invalid Gauge. Only 16 and 35 are allowed.(SetGauge)"));
        // The former gauge stays in force, which keeps gaugeP at a value filmGauge knows.
        return;
    }
    gaugeP = gauge;
}

qint32 TimeCode::GetGauge() const
{
    return gaugeP;
}

double TimeCode::GetFeet() const
{
    return filmGauge(gaugeP).framesToFeet(valueP);
}

void TimeCode::SetFeet(double feet)
{
    // SetFrames wraps the result, so a length past the day's end starts again from frame 0.
    SetFrames(filmGauge(gaugeP).feetToFrames(feet));
}

double TimeCode::GetMeter() const
{
    return filmGauge(gaugeP).framesToMetres(valueP);
}

void TimeCode::SetMeter(double metres)
{
    SetFrames(filmGauge(gaugeP).metresToFrames(metres));
}

QString TimeCode::GetKey()
{
    QString failure;
    // A count that has no key gives an empty text and records the reason as this object's error,
    // which is why the method is not const.
    const QString key = filmGauge(gaugeP).frameKey(valueP, prefixP, failure);
    if (!failure.isEmpty())
        SetError(failure);
    return key;
}

void TimeCode::SetKey(const QString &key)
{
    // At 35 mm "KJ23 0006+04" stores the prefix "KJ23 ", blank included, and frame 100, from which
    // GetKey writes the same text.
    SetPrefix(FilmGauge::keyPrefix(key));
    SetFrames(filmGauge(gaugeP).keyFrames(key));
}

void TimeCode::SetPrefix(const QString &prefix)
{
    prefixP = prefix;
}

// --- Errors -----------------------------------------------------------------

bool TimeCode::Error() const
{
    return errorP;
}

QString TimeCode::Errormessage() const
{
    return errormessageP;
}

void TimeCode::SetError(const QString &message)
{
    // The flag stays set through later successful calls until ClearError; a further failure
    // replaces the message.
    errorP = true;
    errormessageP = message;
}

void TimeCode::ClearError()
{
    errorP = false;
    errormessageP.clear();
}

TimeCode TimeCode::Clone() const
{
    return *this;
}
