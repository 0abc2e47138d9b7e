// Exporter services of TitleExporterQV: the document's timecodes, the offset
// option, the facts of the document's movie, the import frame rate, and
// progress with cancel.
#include "export/TitleExporterQV.h"

#include "platform/CancelToken.h"
#include "platform/NilObjectError.h"
#include "platform/Numbers.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "titles/OneTitle.h"

namespace {

struct ImportRate {
    const char *name;
    double fps;
    double speed;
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
    TimeCode timecode = GetTimeCode();
    timecode.SetText(text);
    if (withOffset)
        timecode.Plus(GetOffset());
    return timecode;
}

void TitleExporterQV::stopWhenCancelled() const
{
    if (cancel && cancel->isCancelled())
        throw ExportError::cancelled();
}

void TitleExporterQV::Progress(qint32 value) const
{
    if (myprogress)
        myprogress->report(value, 100, QString());
    stopWhenCancelled();
}

QString TitleExporterQV::GetMovieFileName() const
{
    return mainwindow ? mainwindow->movieFileName() : QString();
}

namespace {

// HH:MM:SS, separator and the parts of a second, padded to digits.
QString clockText(qint64 parts, qint32 perSecond, const QString &separator, qint32 digits)
{
    const qint64 seconds = parts / perSecond;
    const auto two = [](qint64 value) { return QString::number(value).rightJustified(2, u'0'); };
    return two(seconds / 3600) + u':' + two(seconds / 60 % 60) + u':' + two(seconds % 60) + separator
           + Text::format(double(parts % perSecond), QString(digits, u'0'));
}

} // namespace

QString TitleExporterQV::ClockTimeOf(const QString &timecode, const TimeCode &rate, const QString &separator,
                                     qint32 perSecond, qint32 digits)
{
    if (rate.GetDropFrame()) {
        // Drop-frame labels skip numbers to keep to real time: the clock is
        // the frame's own time, not its label read as one.
        TimeCode label = rate;
        label.SetText(timecode);
        return clockText(Numbers::toInt64(Numbers::round(label.GetFrames() * perSecond / rate.GetSpeed())),
                         perSecond, separator, digits);
    }
    const double fps = rate.GetFps();
    const double frames = Text::leadingNumber(Text::mid(timecode, 10));
    const qint64 parts = fps > 0 ? Numbers::toInt64(Numbers::round(frames * perSecond / fps)) : 0;
    if (parts < perSecond)
        return Text::left(timecode, 8) + separator + Text::format(double(parts), QString(digits, u'0'));
    // A frame number at or past the rate (or one that rounds up to a whole
    // second) carries into the clock, so the field keeps its width and range.
    const QStringList clock = Text::left(timecode, 8).split(u':');
    qint64 seconds = 0;
    const qint64 units[] = {3600, 60, 1};
    for (qsizetype i = 0; i < clock.size() && i < 3; ++i)
        seconds += qint64(Text::leadingInt(clock[i])) * units[i];
    return clockText(seconds * perSecond + parts, perSecond, separator, digits);
}

TimeCode TitleExporterQV::GetMovieOffset() const
{
    TimeCode offset = GetTimeCode();
    if (mainwindow)
        offset.SetText(mainwindow->movieOffsetText());
    return offset;
}

TimeCode TitleExporterQV::MovieTimeOf(const QString &text) const
{
    TimeCode timecode = TimeCodeOf(text);
    timecode.Minus(GetMovieOffset());
    return timecode;
}

double TitleExporterQV::GetMovieDuration() const
{
    return mainwindow ? mainwindow->movieDuration() : 0;
}

qint32 TitleExporterQV::GetMovieWidth() const
{
    return mainwindow ? mainwindow->movieNaturalSize().width() : 0;
}

qint32 TitleExporterQV::GetMovieHeight() const
{
    return mainwindow ? mainwindow->movieNaturalSize().height() : 0;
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
    return GetTimeCode();
}
