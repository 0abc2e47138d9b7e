#include "tools/PreflightChecker.h"

#include "platform/CancelToken.h"
#include "platform/Progress.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "timecode/TimeCode.h"
#include "titles/OneTitle.h"
#include "titles/TitleListOperations.h"
#include "titles/TitleListText.h"

#include <optional>
#include <utility>

namespace {

constexpr int progressStep = 25;

// The title's timecode object: the document's rate with its style words.
TimeCode timecodeOf(const OneTitle &title)
{
    return title.outputStyle().GetTimeCode();
}

std::optional<TimeCode> pointOf(const OneTitle &title, const QString &point)
{
    TimeCode timecode = timecodeOf(title);
    if (!timecode.IsTC(point))
        return std::nullopt;
    timecode.SetText(point);
    return timecode;
}

// Out minus in, wrapped into the day; none without two valid points.
std::optional<TimeCode> durationOf(const OneTitle &title)
{
    std::optional<TimeCode> out = pointOf(title, title.GetOutPoint());
    const std::optional<TimeCode> in = pointOf(title, title.GetInPoint());
    if (!out || !in)
        return std::nullopt;
    out->Minus(*in);
    return out;
}

QStringList linesOf(const OneTitle &title)
{
    return Text::fields(title.GetText(), TitleListText::GetEOL());
}

// The block number of every non-blank block, in order: the numbers of the
// titles that titlesFromBlocks makes.
QList<qint32> titleNumbers(const QStringList &blocks)
{
    QList<qint32> numbers;
    for (qsizetype k = 0; k < blocks.size(); ++k)
        if (!TitleListText::isBlankBlock(Text::toCR(blocks[k])))
            numbers << qint32(k + 1);
    return numbers;
}

} // namespace

PreflightChecker::PreflightChecker(PreflightOptions options, qint32 readingspeed, qint32 wrapmethod)
    : options_(options), readingspeed_(readingspeed), wrapmethod_(wrapmethod)
{
}

PreflightChecker::Result PreflightChecker::CheckTitles(const QStringList &blocks,
                                                       const std::shared_ptr<Subtitle> &style,
                                                       Progress *progress, const CancelToken *cancel)
{
    const QList<std::shared_ptr<OneTitle>> titles = TitleListOperations::titlesFromBlocks(blocks, style);
    const QList<qint32> numbers = titleNumbers(blocks);
    rows_.clear();
    filenamedict_.clear();
    Result result;
    const int last = int(titles.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const qint32 n = numbers[i];
        const OneTitle &title = *titles[i];
        if (options_.titlesWithoutTimecode)
            TitleWithoutTimecodeTest(n, title);
        if (i >= 1 && options_.titlesNotChronological)
            TitlesChronologicalTest(n, title, *titles[i - 1]);
        if (i >= 1 && options_.overlappingTimecode)
            OverlappingTimecodeTest(n, title, *titles[i - 1]);
        const std::optional<TimeCode> duration = durationOf(title);
        if (options_.titlesShorter)
            ShortTitleTest(n, title, duration);
        if (options_.titlesLonger)
            LongTitleTest(n, title, duration);
        ReadingSpeedTest(n, title, duration);
        if (options_.duplicateFilenames)
            DuplicateFilenameTest(n, title);
        if (options_.emptyLines)
            EmptyLineTest(n, title);
        if (options_.textLonger)
            LongTextTest(n, title);
        if (i % progressStep == 0) {
            if (progress)
                progress->report(i, last, {});
            if (cancel && cancel->isCancelled()) {
                result.cancelled = true;
                break;
            }
        }
    }
    result.rows = std::exchange(rows_, {});
    return result;
}

void PreflightChecker::TitleWithoutTimecodeTest(qint32 n, const OneTitle &title)
{
    const TimeCode timecode = timecodeOf(title);
    const bool in = timecode.IsTC(title.GetInPoint());
    const bool out = timecode.IsTC(title.GetOutPoint());
    if (!in && !out)
        AddError(Labels::text("preflightrowinvalidtc", "Invalid TC"), n, title);
    else if (!in)
        AddError(Labels::text("preflightrowinvalidtcstart", "Invalid TC start"), n, title);
    else if (!out)
        AddError(Labels::text("preflightrowinvalidtcend", "Invalid TC end"), n, title);
}

void PreflightChecker::TitlesChronologicalTest(qint32 n, const OneTitle &title, const OneTitle &previous)
{
    const std::optional<TimeCode> in = pointOf(title, title.GetInPoint());
    const std::optional<TimeCode> previousIn = pointOf(title, previous.GetInPoint());
    if (in && previousIn && in->GetFrames() < previousIn->GetFrames())
        AddError(Labels::text("preflightrownotchronological", "TC not chronological"), n, title);
}

void PreflightChecker::OverlappingTimecodeTest(qint32 n, const OneTitle &title, const OneTitle &previous)
{
    const std::optional<TimeCode> in = pointOf(title, title.GetInPoint());
    const std::optional<TimeCode> previousOut = pointOf(title, previous.GetOutPoint());
    if (!in || !previousOut)
        return;
    const qint64 gap = qint64(in->GetFrames()) - previousOut->GetFrames();
    if (gap < options_.overlappingDistance)
        AddError(Labels::text("preflightrowoverlapping", "TC overlapping"), n, title);
}

void PreflightChecker::ShortTitleTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration)
{
    if (duration && duration->GetTotalSeconds() < 1.0)
        AddError(Labels::text("preflightrowtooshort", "TC too short") + u' ' + Text::right(duration->GetText(), 5), n, title);
}

void PreflightChecker::LongTitleTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration)
{
    if (duration && duration->GetTotalSeconds() > 10.0)
        AddError(Labels::text("preflightrowtoolong", "TC too long") + u' ' + Text::right(duration->GetText(), 5), n, title);
}

void PreflightChecker::ReadingSpeedTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration)
{
    if (!duration)
        return;
    const double seconds = duration->GetTotalSeconds();
    if (seconds <= 0)
        return;
    const double speed = Text::length(title.TextClean()) / seconds;
    if (speed > 1.2 * readingspeed_ && options_.readingSpeedTooFast)
        AddError(Labels::text("preflightrowspeedfast", "Reading speed too fast") + u' ' + Text::format(speed, QStringLiteral("0")), n, title);
    else if (speed < 0.8 * readingspeed_ && options_.readingSpeedTooSlow && seconds > 1.0)
        AddError(Labels::text("preflightrowspeedslow", "Reading speed too slow") + u' ' + Text::format(speed, QStringLiteral("0")), n, title);
}

void PreflightChecker::DuplicateFilenameTest(qint32 n, const OneTitle &title)
{
    const QString name = title.GetFilename();
    if (filenamedict_.contains(name))
        AddError(Labels::text("preflightrowduplicatefilename", "Duplicate filename"), n, title);
    filenamedict_.insert(name);
}

void PreflightChecker::EmptyLineTest(qint32 n, const OneTitle &title)
{
    // A title without text splits into one empty line and is reported.
    for (const QString &line : linesOf(title))
        if (line.isEmpty())
            AddError(Labels::text("preflightrowemptyline", "Empty Line"), n, title);
}

void PreflightChecker::LongTextTest(qint32 n, const OneTitle &title)
{
    // The automatic wraps make two lines of one typed line.
    const double factor = (wrapmethod_ == 1 || wrapmethod_ == 2) ? 1.9 : 1.0;
    for (const QString &line : linesOf(title)) {
        const int length = Text::length(line);
        if (length > factor * options_.textLength)
            AddError(Labels::text("preflightrowlongline", "Long line") + u' ' + QString::number(length), n, title);
    }
}

void PreflightChecker::AddError(const QString &message, qint32 n, const OneTitle &title)
{
    rows_ << PreflightRow{message, n, title.GetFilename(), linesOf(title).value(0)};
}
