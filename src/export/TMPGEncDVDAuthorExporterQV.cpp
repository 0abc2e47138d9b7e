/*
 * Reads a comma-separated item list into timed titles. ImportEvent finds the marker, splits what
 * follows into lines and has ParseCVSLine cut each into fields. Both time fields are read as clock
 * times, and TimecodeOf turns them into timecode texts. A record with an unreadable time is
 * reported in unreadabletimes instead of becoming a title.
 */
#include "export/TMPGEncDVDAuthorExporterQV.h"

#include "platform/Text.h"
#include "timecode/ClockTime.h"
#include "timecode/TimeCode.h"
#include "platform/Labels.h"
#include "titles/OneTitle.h"

#include <utility>

namespace {

const QString itemMarker = QStringLiteral("[ItemData]");

// The fields of an item record that are read, counted from 0.
enum Field { NumberField = 0, StartField = 2, EndField = 3, TextField = 5, FieldCount = 6 };

// HH:MM:SS, then "," and the milliseconds counted ("5" is 5 ms), or none;
// minutes and seconds past 59 run on.
constexpr ClockTime::Shape kShape{.hourDigits = 0, .decimalMarks = {}, .countMarks = u",", .perSecond = 1000,
                                  .countWithinSecond = true, .bareMarks = {}, .wholeSeconds = true, .runsOn = true};

} // namespace

std::optional<QString> TMPGEncDVDAuthorExporterQV::ConvertTC(const QString &text) const
{
    return TimecodeOf(ClockTime::read(text, kShape));
}

std::optional<QString> TMPGEncDVDAuthorExporterQV::TimecodeOf(const std::optional<ClockTime::Reading> &time) const
{
    const std::optional<TimeCode> importRate = GetTimeCodeImport();
    // Without an import rate the times are counted at the rate of GetTimeCode.
    TimeCode timecode = importRate ? *importRate : GetTimeCode();
    if (!time)
        return std::nullopt;
    const std::optional<qint32> frame = ClockTime::frameOfDay(
        time->allParts(), ClockTime::speedOf(timecode.GetSpeed()), timecode.FramesInDay(), time->perSecond);
    if (!frame)
        return std::nullopt;
    timecode.SetFrames(*frame);
    return timecode.GetText();
}

QStringList TMPGEncDVDAuthorExporterQV::ParseCVSLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (const QChar c : line) {
        // A quotation mark is dropped wherever it stands, so 1,"00:00:01,500" gives the two fields
        // 1 and 00:00:01,500.
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            fields << std::exchange(field, QString());
        else
            field += c;
    }
    // The last field has no comma after it, so it is added here; an empty line therefore gives one
    // empty field.
    fields << field;
    return fields;
}

void TMPGEncDVDAuthorExporterQV::ImportEvent(const QString &text)
{
    titles.clear();
    const qint32 marker = Text::indexOfIgnoreCase(text, itemMarker);
    // Positions count from 1 here and 0 means not found, so marker plus the marker's length is the
    // first character after it.
    if (marker == 0) {
        if (text.trimmed().isEmpty())
            return;
        throw ExportError(Labels::text("tmpgnosection", "the file has no \"^1\" section", {itemMarker}));
    }
    const QStringList lines = Text::fileToCR(Text::mid(text, marker + Text::length(itemMarker))).split(u'\r');
    qsizetype items = 0;
    for (const QString &line : lines) {
        const QStringList fields = ParseCVSLine(line);
        if (fields.size() < FieldCount)
            continue;
        // Counted before the times are read, so reports number the records of at least six fields,
        // and a list whose times all fail does not end in the error below.
        ++items;
        const std::optional<ClockTime::Reading> readIn = ClockTime::read(fields[StartField], kShape);
        const std::optional<ClockTime::Reading> readOut = ClockTime::read(fields[EndField], kShape);
        const std::optional<QString> in = TimecodeOf(readIn);
        // The end is converted only once the start has succeeded, so a missing out covers both
        // failures and the report quotes the start first.
        const std::optional<QString> out = in ? TimecodeOf(readOut) : std::nullopt;
        if (!out) {
            unreadabletimes.append({items, fields[TextField].trimmed(), in ? fields[EndField] : fields[StartField]});
            continue;
        }
        runontimes.note(*readIn, items, fields[TextField].trimmed(), fields[StartField].trimmed());
        runontimes.note(*readOut, items, fields[TextField].trimmed(), fields[EndField].trimmed());
        auto title = std::make_shared<OneTitle>(style);
        title->SetInOut(*in, *out);
        title->SetItemFilename(Text::leadingInt(fields[NumberField]), false);
        title->AddTextLine(fields[TextField].trimmed());
        titles << title;
    }
    if (items == 0)
        throw ExportError(Labels::text("tmpgnoitem", "the \"^1\" section holds no item of six fields "
                                                     "(number, -, start, end, -, text)",
                                       {itemMarker}));
}
