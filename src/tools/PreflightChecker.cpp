/*
 * Runs a table of checks over the titles of a list and collects a row for each finding.
 * CheckTitles makes the titles from their text blocks, works out each duration once and hands
 * title, predecessor and duration to the checks switched on; the table's lambdas pass them to the
 * test methods, which report through AddError. The rows and the filenames seen so far are members
 * the tests share, so CheckTitles clears them before it starts. Options are addressed by a check's
 * position in the table, not by its key.
 */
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

// Counts titles, not rows. Cancelling is looked at on the same step, so up to 25 more titles may
// be tested after a cancel.
constexpr int progressStep = 25;

// The title's timecode object: the document's rate with its style words.
TimeCode timecodeOf(const OneTitle &title)
{
    return title.outputStyle().GetTimeCode();
}

// The point need not belong to the title: the tests against a predecessor read its points with the
// current title's timecode object, so that both frame counts come from the same settings.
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
    // CheckTitles pairs these numbers with the titles by index, so the blank test here must skip
    // the same blocks as titlesFromBlocks. With three blocks and the second blank, the numbers are
    // 1 and 3, and a row still names the block's place in the list.
    QList<qint32> numbers;
    for (qsizetype k = 0; k < blocks.size(); ++k)
        if (!TitleListText::isBlankBlock(Text::toCR(blocks[k])))
            numbers << qint32(k + 1);
    return numbers;
}

} // namespace

// The order of the table matters twice: PreflightOptions keeps its switches and limits by
// position, and the rows of one title come out in this order. The table is static, so the span
// stays valid after the call. Lambdas that leave their last parameter unnamed belong to checks
// without a limit.
std::span<const PreflightCheck> PreflightChecker::checks()
{
    using Group = PreflightGroup;
    using Subject = PreflightSubject;
    static const PreflightCheck table[] = {
        {.key = "titleswithouttc",
         .label = "preflighttitleswithouttc",
         .caption = "Titles without TC",
         .group = Group::Spotting,
         .test = [](PreflightChecker &c, const Subject &s, qint32) { c.TitleWithoutTimecodeTest(s.number, s.title); }},
        {.key = "titlesnotchronological",
         .label = "preflighttitlesnotchronological",
         .caption = "Titles not chronological",
         .group = Group::Spotting,
         .test =
             [](PreflightChecker &c, const Subject &s, qint32) {
                 // The first title has no predecessor, so this check has nothing to compare it
                 // with.
                 if (s.previous)
                     c.TitlesChronologicalTest(s.number, s.title, *s.previous);
             }},
        {.key = "overlappingtc",
         .label = "preflightoverlappingtc",
         .caption = "Overlapping TC. Frame distance less than",
         .group = Group::Spotting,
         .limit = PreflightLimit{.key = "overlappinttcvalue", .initial = 3, .captionWidth = 233},
         .test =
             [](PreflightChecker &c, const Subject &s, qint32 distance) {
                 if (s.previous)
                     c.OverlappingTimecodeTest(s.number, s.title, *s.previous, distance);
             }},
        {.key = "tcdurationshort",
         .label = "preflighttcdurationshort",
         .caption = "TC duration shorter than 1 second",
         .group = Group::Spotting,
         .test = [](PreflightChecker &c, const Subject &s, qint32) { c.ShortTitleTest(s.number, s.title, s.duration); }},
        {.key = "tcdurationlong",
         .label = "preflighttcdurationlong",
         .caption = "TC duration longer than 10 seconds",
         .group = Group::Spotting,
         .test = [](PreflightChecker &c, const Subject &s, qint32) { c.LongTitleTest(s.number, s.title, s.duration); }},
        // The two speeds exclude each other, so each may run on its own.
        {.key = "readingSpeedToofastCheck",
         .label = "preflightreadingspeedfast",
         .caption = "Reading Speed too fast",
         .group = Group::Spotting,
         .test =
             [](PreflightChecker &c, const Subject &s, qint32) {
                 c.ReadingSpeedTest(s.number, s.title, s.duration, true, false);
             }},
        {.key = "readingSpeedTooslowCheck",
         .label = "preflightreadingspeedslow",
         .caption = "Reading Speed too slow",
         .group = Group::Spotting,
         .test =
             [](PreflightChecker &c, const Subject &s, qint32) {
                 c.ReadingSpeedTest(s.number, s.title, s.duration, false, true);
             }},
        {.key = "duplicatefilenames",
         .label = "preflightduplicatefilenames",
         .caption = "Duplicate Filenames",
         .group = Group::Filenames,
         .test = [](PreflightChecker &c, const Subject &s, qint32) { c.DuplicateFilenameTest(s.number, s.title); }},
        {.key = "emptylines",
         .label = "preflightemptylines",
         .caption = "Empty Lines",
         .group = Group::Text,
         .test = [](PreflightChecker &c, const Subject &s, qint32) { c.EmptyLineTest(s.number, s.title); }},
        {.key = "textlong",
         .label = "preflighttextlong",
         .caption = "Text longer than maximal Characters",
         .group = Group::Text,
         .limit = PreflightLimit{.key = "textlongvalue", .initial = 40, .captionWidth = 210},
         .test = [](PreflightChecker &c, const Subject &s, qint32 limit) { c.LongTextTest(s.number, s.title, limit); }},
    };
    return table;
}

// Turns a check's key into the position the options use; -1 for a key no check has, which must not
// be used as an index.
qsizetype PreflightChecker::indexOf(QLatin1StringView key)
{
    const std::span<const PreflightCheck> table = checks();
    for (size_t i = 0; i < table.size(); ++i)
        if (key == QLatin1StringView(table[i].key))
            return qsizetype(i);
    return -1;
}

// Both lists get an entry for every check, in table order. A check without a limit gets 0 as a
// filler, or the limits after it would move to the wrong check.
PreflightOptions::PreflightOptions()
{
    for (const PreflightCheck &check : PreflightChecker::checks()) {
        runs_ << check.initial;
        limits_ << (check.limit ? check.limit->initial : 0);
    }
}

PreflightChecker::PreflightChecker(PreflightOptions options, qint32 readingspeed, qint32 wrapmethod)
    : options_(std::move(options)), readingspeed_(readingspeed), wrapmethod_(wrapmethod)
{
}

PreflightChecker::Result PreflightChecker::CheckTitles(const QStringList &blocks,
                                                       const std::shared_ptr<Subtitle> &style,
                                                       Progress *progress, const CancelToken *cancel)
{
    const QList<std::shared_ptr<OneTitle>> titles = TitleListOperations::titlesFromBlocks(blocks, style);
    const QList<qint32> numbers = titleNumbers(blocks);
    const std::span<const PreflightCheck> table = checks();
    // Filenames left from an earlier run would make this run's titles look like duplicates.
    rows_.clear();
    filenamedict_.clear();
    Result result;
    // Is -1 for a list without titles: the loop does not run and the result is empty, with no
    // progress reported.
    const int last = int(titles.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const std::optional<TimeCode> duration = durationOf(*titles[i]);
        // The predecessor is the title before in the list of titles, so blank blocks between the
        // two do not count.
        const PreflightSubject subject{numbers[i], *titles[i], i >= 1 ? titles[i - 1].get() : nullptr, duration};
        for (size_t k = 0; k < table.size(); ++k)
            if (options_.runs(qsizetype(k)))
                table[k].test(*this, subject, options_.limit(qsizetype(k)));
        // Reached after the title's tests, at indexes 0, 25, 50 and so on. The last title gets a
        // report of its own only if its index falls on the step.
        if (i % progressStep == 0) {
            if (progress)
                progress->report(i, last, {});
            if (cancel && cancel->isCancelled()) {
                // Only the loop ends here; the rows found so far are still returned with the flag.
                result.cancelled = true;
                break;
            }
        }
    }
    // Hands the rows over and leaves the member empty.
    result.rows = std::exchange(rows_, {});
    return result;
}

// Gives one row at most: two invalid points share the general message instead of getting a row
// each.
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

// Compares with the direct predecessor only: in points at frames 100, 50 and 60 report the second
// title, not the third. Equal in points pass, and so does a pair with an invalid point.
void PreflightChecker::TitlesChronologicalTest(qint32 n, const OneTitle &title, const OneTitle &previous)
{
    const std::optional<TimeCode> in = pointOf(title, title.GetInPoint());
    const std::optional<TimeCode> previousIn = pointOf(title, previous.GetInPoint());
    if (in && previousIn && in->GetFrames() < previousIn->GetFrames())
        AddError(Labels::text("preflightrownotchronological", "TC not chronological"), n, title);
}

void PreflightChecker::OverlappingTimecodeTest(qint32 n, const OneTitle &title, const OneTitle &previous,
                                               qint32 distance)
{
    const std::optional<TimeCode> in = pointOf(title, title.GetInPoint());
    const std::optional<TimeCode> previousOut = pointOf(title, previous.GetOutPoint());
    if (!in || !previousOut)
        return;
    // Negative when the titles really overlap. With a distance of 3, a title starting at frame 102
    // after an out point at 100 has a gap of 2 and is reported; one starting at 103 passes.
    const qint64 gap = qint64(in->GetFrames()) - previousOut->GetFrames();
    if (gap < distance)
        AddError(Labels::text("preflightrowoverlapping", "TC overlapping"), n, title);
}

// Exactly one second passes. A title without a duration is skipped here, as its invalid points are
// TitleWithoutTimecodeTest's to report.
void PreflightChecker::ShortTitleTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration)
{
    if (duration && duration->GetTotalSeconds() < 1.0)
        AddError(Labels::text("preflightrowtooshort", "TC too short") + u' ' + Text::right(duration->GetText(), 5), n, title);
}

// Exactly ten seconds pass. As durations wrap into the day, an out point shortly before its in
// point gives nearly a whole day and is reported here.
void PreflightChecker::LongTitleTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration)
{
    if (duration && duration->GetTotalSeconds() > 10.0)
        AddError(Labels::text("preflightrowtoolong", "TC too long") + u' ' + Text::right(duration->GetText(), 5), n, title);
}

void PreflightChecker::ReadingSpeedTest(qint32 n, const OneTitle &title, const std::optional<TimeCode> &duration,
                                        bool toofast, bool tooslow)
{
    if (!duration)
        return;
    const double seconds = duration->GetTotalSeconds();
    // A zero duration would divide by zero below.
    if (seconds <= 0)
        return;
    // Characters per second, with a tolerance of a fifth either way. For a reading speed of 15 the
    // bounds are 18 and 12: 40 characters in 2 seconds give 20, too fast, and in 4 seconds 10, too
    // slow. Titles of one second or less are not called too slow.
    const double speed = Text::length(title.TextClean()) / seconds;
    if (speed > 1.2 * readingspeed_ && toofast)
        AddError(Labels::text("preflightrowspeedfast", "Reading speed too fast") + u' ' + Text::format(speed, QStringLiteral("0")), n, title);
    else if (speed < 0.8 * readingspeed_ && tooslow && seconds > 1.0)
        AddError(Labels::text("preflightrowspeedslow", "Reading speed too slow") + u' ' + Text::format(speed, QStringLiteral("0")), n, title);
}

void PreflightChecker::DuplicateFilenameTest(qint32 n, const OneTitle &title)
{
    const QString name = title.GetFilename();
    if (filenamedict_.contains(name))
        AddError(Labels::text("preflightrowduplicatefilename", "Duplicate filename"), n, title);
    // Added after the test, or every title would match itself. The first title with a name
    // therefore passes and each later one is reported: three equal names give two rows.
    filenamedict_.insert(name);
}

// Each empty line gets its own row, so one title may be reported several times.
void PreflightChecker::EmptyLineTest(qint32 n, const OneTitle &title)
{
    // A title without text splits into one empty line and is reported.
    for (const QString &line : linesOf(title))
        if (line.isEmpty())
            AddError(Labels::text("preflightrowemptyline", "Empty Line"), n, title);
}

// Each line over the limit gets its own row. For a limit of 40, wrap methods 1 and 2 raise the
// bound to 76, so a line of 70 characters passes and one of 77 is reported; with other methods 41
// is already too long.
void PreflightChecker::LongTextTest(qint32 n, const OneTitle &title, qint32 limit)
{
    // The automatic wraps make two lines of one typed line.
    const double factor = (wrapmethod_ == 1 || wrapmethod_ == 2) ? 1.9 : 1.0;
    for (const QString &line : linesOf(title)) {
        const int length = Text::length(line);
        if (length > factor * limit)
            AddError(Labels::text("preflightrowlongline", "Long line") + u' ' + QString::number(length), n, title);
    }
}

void PreflightChecker::AddError(const QString &message, qint32 n, const OneTitle &title)
{
    // The row carries the title's first line as its text; value(0) gives an empty string should
    // there be no line.
    rows_ << PreflightRow{message, n, title.GetFilename(), linesOf(title).value(0)};
}
