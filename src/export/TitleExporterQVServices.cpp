// Exporter services of TitleExporterQV: the document's timecodes, the offset
// option, the facts of the document's movie, the import frame rate, and
// progress with cancel.
#include "export/TitleExporterQV.h"

#include "platform/CancelToken.h"
#include "platform/NilObjectError.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "timecode/ClockTime.h"
#include "timecode/TimecodeDigits.h"
#include "support/DictionaryExtensions.h"
#include "titles/OneTitle.h"

namespace {

// One row of the converter's rate table; its last three fields go to the TimeCode constructor in
// this order.
struct ImportRate {
    const char *name;
    // The frames a label counts in a second, where speed is how many really pass: "23.98" counts
    // 24 but runs at 24000/1001, about 23.976.
    double fps;
    double speed;
    // Whether labels drop frame numbers; a plain "29.97" counts as drop frame, the same as "29.97
    // DF".
    bool dropframe;
};

// The converter window's rate names. The 29.97 rates run at exactly 29.97
// here, not at 30000/1001 as the document's rates do.
const ImportRate importRates[] = {
    {"23.98", 24, 24000.0 / 1001.0, false},
    {"24", 24, 24, false},
    {"25", 25, 25, false},
    {"29.97 DF", 30, 29.97, true},
    {"29.97", 30, 29.97, true},
    {"29.97 NDF", 30, 29.97, false},
    {"30", 30, 30, false},
};

} // namespace

// GetTimeCode goes through this check, so the offset, label and movie times built on it also need
// a style.
const Subtitle &TitleExporterQV::requireStyle() const
{
    if (!style)
        throw NilObjectError("the exporter has no style");
    return *style;
}

TimeCode TitleExporterQV::GetTimeCode() const
{
    return requireStyle().GetTimeCode();
}

TimeCode TitleExporterQV::GetOffset() const
{
    // Starting from the document's timecode gives the offset the document's rate, and leaves it
    // zero when the option is missing, off or without a value.
    TimeCode offset = GetTimeCode();
    bool apply = false;
    QString value;
    if (DictionaryExtensions::GetBoolean(dict, QStringLiteral("applyoffset"), apply) && apply
        && DictionaryExtensions::GetString(dict, QStringLiteral("applyoffsetvalue"), value))
        offset.SetText(value);
    return offset;
}

TimeCode TitleExporterQV::TimeCodeOf(const QString &text, bool withOffset) const
{
    if (withOffset)
        return TimeCodeOf(text, RunClock());
    TimeCode timecode = GetTimeCode();
    timecode.SetText(text);
    return timecode;
}

TitleExporterQV::Clock TitleExporterQV::RunClock() const
{
    return {GetTimeCode(), GetOffset()};
}

TimeCode TitleExporterQV::TimeCodeOf(const QString &text, const Clock &clock)
{
    // The text is set first and the offset added after it: at 25 fps, 23:59:50:00 with an offset
    // of 00:00:20:00 wraps to 00:00:10:00.
    TimeCode timecode = clock.rate;
    timecode.SetText(text);
    timecode.Plus(clock.offset);
    return timecode;
}

// Without a token the run goes on. ForEachTitle passes this error on unchanged, so a cancel never
// names a title.
void TitleExporterQV::stopWhenCancelled() const
{
    if (cancel && cancel->isCancelled())
        throw ExportError::cancelled();
}

void TitleExporterQV::Progress(qint32 value) const
{
    // A run without a progress display still reaches the cancel check below.
    if (myprogress)
        myprogress->report(value, 100, QString());
    stopWhenCancelled();
}

QString TitleExporterQV::GetMovieFileName() const
{
    return documentfacts ? documentfacts->movieFileName() : QString();
}

QString TitleExporterQV::ClockTimeOf(const QString &timecode, const TimeCode &rate, const QString &separator,
                                     qint32 perSecond, qint32 digits)
{
    QString out;
    AppendClockTime(out, timecode, rate, separator, perSecond, digits);
    return out;
}

void TitleExporterQV::AppendClockTime(QString &out, const QString &timecode, const TimeCode &rate,
                                      QStringView separator, qint32 perSecond, qint32 digits)
{
    // The label read as the title list reads it, wrapped into the day: the
    // time of any stored text stays within range.
    TimeCode label = rate;
    label.SetText(timecode);
    // Frames are divided by the real speed, not by the label's count: 00:01:00:00 non-drop at
    // 30000/1001 is 1800 frames or 60.06 seconds, so with perSecond 1000 it gives 60060 parts,
    // written with three digits as 00:01:00, separator, 060.
    const qint64 parts = ClockTime::partsOf(label.GetFrames(), ClockTime::speedOf(rate.GetSpeed()), perSecond);
    ClockTime::append(out, parts, perSecond, separator, digits);
}

TimeCode TitleExporterQV::GetMovieOffset() const
{
    TimeCode offset = GetTimeCode();
    if (documentfacts)
        offset.SetText(documentfacts->movieOffsetText());
    return offset;
}

TimeCode TitleExporterQV::MovieTimeOf(const QString &text) const
{
    // Read without the "applyoffset" option. For a movie starting at 10:00:00:00, 10:00:05:00
    // becomes 00:00:05:00, and 09:59:59:00 wraps to 23:59:59:00.
    TimeCode timecode = TimeCodeOf(text);
    timecode.Minus(GetMovieOffset());
    return timecode;
}

double TitleExporterQV::GetMovieDuration() const
{
    return documentfacts ? documentfacts->movieDuration() : 0;
}

qint32 TitleExporterQV::GetMovieWidth() const
{
    return documentfacts ? documentfacts->movieNaturalSize().width() : 0;
}

qint32 TitleExporterQV::GetMovieHeight() const
{
    return documentfacts ? documentfacts->movieNaturalSize().height() : 0;
}

std::optional<TimeCode> TitleExporterQV::GetTimeCodeImport() const
{
    QString name;
    if (!DictionaryExtensions::GetString(dict, QStringLiteral("framerate"), name))
        return std::nullopt;
    for (const ImportRate &rate : importRates) {
        if (Text::equalsIgnoreCase(name, QLatin1String(rate.name)))
            return TimeCode(rate.fps, rate.speed, rate.dropframe);
    }
    // Reached only for a name outside the table, and the one path here that needs a style.
    return GetTimeCode();
}

TimecodeDigits::LabelRate TitleExporterQV::ImportLabelRate() const
{
    const std::optional<TimeCode> importRate = GetTimeCodeImport();
    // A missing option ends at the document's rate too, so here it no longer differs from an
    // unknown name.
    return (importRate ? *importRate : GetTimeCode()).GetLabelRate();
}

TitleExporterQV::LabelPoints TitleExporterQV::ReadLabels(QString &in, QString &out, TimecodeDigits::LabelRate labels,
                                                         qsizetype number, const QString &line, bool empty)
{
    const std::optional<QString> readIn = TimecodeDigits::labelText(in, labels);
    const std::optional<QString> readOut = TimecodeDigits::labelText(out, labels);
    // Both labels are replaced together or not at all; on any other result the caller still holds
    // the texts as they came in.
    if (readIn && readOut) {
        in = *readIn;
        out = *readOut;
        return LabelPoints::Read;
    }
    // Splits the unread labels in two: those that are merely not set, and those that hold
    // something the rule does not accept.
    const auto refused = [](const std::optional<QString> &read, const QString &label) {
        return !read && !TimecodeDigits::isNotSet(label);
    };
    const bool inRefused = refused(readIn, in);
    // With in "--:--:--:--" and out refused, the record names out; with both not set, it names in.
    const bool outRefused = refused(readOut, out);
    // Named by the label that fails, a refused one before one not set.
    const QString &named = inRefused || (!outRefused && !readIn) ? in : out;
    const bool skip = inRefused || outRefused || empty;
    // Titles kept untimed are recorded as well; the last field is true for them and false for
    // skipped ones.
    unreadabletimes.append({number, line, named.trimmed(), !skip});
    return skip ? LabelPoints::Refused : LabelPoints::NotSet;
}
