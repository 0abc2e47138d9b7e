/*
 * Runs the preflight checks over small hand-made title blocks and compares the rows they yield
 * with exact expected text. The helpers build a style, a timed block and a set of options with
 * just the named checks switched on, then turn the rows into "number: message" strings, so a case
 * is one line of input and output. A block is a string whose lines are separated by \r, with
 * optional /tc and /file lines ahead of the text. Most cases sit right on either side of a limit.
 * Later tests call the checker directly to see whole rows, progress, cancelling and repeated runs.
 */
#include "tools/PreflightChecker.h"

#include "platform/CancelToken.h"
#include "platform/RecordingProgress.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<Subtitle> styleAt(const char *rate, qint32 wrapmethod = 0)
{
    auto style = std::make_shared<Subtitle>();
    style->framerate = QString::fromLatin1(rate);
    style->wrapmethod = wrapmethod;
    return style;
}

QString timed(const char *in, const char *out, const QString &text = QStringLiteral("Some words"))
{
    // The two-argument arg() fills both places in one pass, and the text is appended afterwards,
    // so a percent sign in a title's text is not taken for a placeholder. The \r ends the /tc
    // line; without it the text would belong to the timing line.
    return QStringLiteral("/tc %1 %2\r").arg(QLatin1String(in), QLatin1String(out)) + text;
}

// The place of the check stored under key.
qsizetype at(const char *key)
{
    // indexOf gives a negative number for an unknown key. EXPECT_GE records the misspelt key but
    // does not stop the test, so the negative place is still returned to the caller.
    const qsizetype check = PreflightChecker::indexOf(QLatin1StringView(key));
    EXPECT_GE(check, 0) << key;
    return check;
}

// Only the checks a case names run.
PreflightOptions only(std::initializer_list<const char *> keys)
{
    PreflightOptions o;
    // Fresh options have the whole table switched on, so everything must be switched off before
    // the named checks are switched on.
    for (qsizetype k = 0; k < qsizetype(PreflightChecker::checks().size()); ++k)
        o.setRuns(k, false);
    for (const char *key : keys)
        o.setRuns(at(key), true);
    return o;
}

// "number: message" for every row.
QStringList run(const QStringList &blocks, const PreflightOptions &options, qint32 wrapmethod = 0,
                qint32 readingspeed = 12)
{
    // Each call makes its own checker, so file names seen in one case cannot count as duplicates
    // in the next. The wrap method goes to both the checker and the style to keep the two in
    // agreement.
    PreflightChecker checker(options, readingspeed, wrapmethod);
    QStringList found;
    for (const PreflightRow &row : checker.CheckTitles(blocks, styleAt("25", wrapmethod)).rows)
        found << QStringLiteral("%1: %2").arg(row.number).arg(row.message);
    return found;
}

} // namespace

TEST(PreflightChecker, TimecodeChecksCompareEachTitleWithItsPredecessor)
{
    const PreflightOptions timing = only({"titleswithouttc", "titlesnotchronological", "overlappingtc"});
    // The predecessor of each case starts at 10:00:04:00 and ends at 10:00:05:00. With the initial
    // limit of 3 frames, a start at 05:02 is 2 frames after the end and overlaps, while 05:03 just
    // passes.
    const QString first = timed("10:00:04:00", "10:00:05:00");
    // A space after the in point opens an empty out point, which is reported as a bad end; with no
    // space the line is not read as timing at all. Minute 61 makes the start invalid, and no
    // comparison with the predecessor follows. An equal start is still chronological; only an
    // earlier one, such as 03:24 against 04:00, adds that row to the overlap.
    const struct {
        QString second;
        QStringList rows;
    } cases[] = {
        {QStringLiteral("No timing at all"), {QStringLiteral("2: Invalid TC")}},
        {QStringLiteral("/tc 10:00:06:00 \rIn only"), {QStringLiteral("2: Invalid TC end")}},
        {QStringLiteral("/tc 10:00:06:00\rA point alone is no timing"), {QStringLiteral("2: Invalid TC")}},
        {timed("10:61:06:00", "10:00:07:00"), {QStringLiteral("2: Invalid TC start")}},
        {timed("10:00:05:02", "10:00:07:00"), {QStringLiteral("2: TC overlapping")}},
        {timed("10:00:05:03", "10:00:07:00"), {}},
        {timed("10:00:04:20", "10:00:07:00"), {QStringLiteral("2: TC overlapping")}},
        {timed("10:00:04:00", "10:00:07:00"), {QStringLiteral("2: TC overlapping")}},
        {timed("10:00:03:24", "10:00:07:00"),
         {QStringLiteral("2: TC not chronological"), QStringLiteral("2: TC overlapping")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run({first, c.second}, timing), c.rows) << c.second.toStdString();
}

TEST(PreflightChecker, AnUntimedPredecessorIsPassedOverAndTheFirstTitleHasNone)
{
    PreflightOptions timing = only({"titlesnotchronological", "overlappingtc"});
    EXPECT_EQ(run({QStringLiteral("Untimed"), timed("00:00:01:00", "00:00:02:00")}, timing), QStringList());
    // With a limit of 0 frames a title may start on the very frame where the one before it ends.
    // With the initial limit of 3 the same pair would be reported.
    timing.setLimit(at("overlappingtc"), 0);
    EXPECT_EQ(run({timed("10:00:00:00", "10:00:05:00"), timed("10:00:05:00", "10:00:06:00")}, timing),
              QStringList());
}

TEST(PreflightChecker, DurationsAreMeasuredAgainstOneAndTenSecondsAtTheDocumentRate)
{
    const PreflightOptions lengths = only({"tcdurationshort", "tcdurationlong"});
    // At 25 frames a second the bounds are 25 and 250 frames, and both are still allowed: 24
    // frames is too short and 251 too long. The message shows only seconds and frames. An out
    // point one frame before the in point therefore counts as 23:59:59:24 and appears as 59:24.
    const struct {
        const char *in;
        const char *out;
        QStringList rows;
    } cases[] = {
        {"00:00:10:00", "00:00:11:00", {}},                                // 25 frames
        {"00:00:10:00", "00:00:10:24", {QStringLiteral("1: TC too short 00:24")}},
        {"00:00:10:00", "00:00:20:00", {}},                                // 250 frames
        {"00:00:10:00", "00:00:20:01", {QStringLiteral("1: TC too long 10:01")}},
        {"00:00:10:00", "00:00:10:00", {QStringLiteral("1: TC too short 00:00")}},
        {"10:00:00:00", "09:59:59:24", {QStringLiteral("1: TC too long 59:24")}}, // wraps round the day
    };
    for (const auto &c : cases)
        EXPECT_EQ(run({timed(c.in, c.out)}, lengths), c.rows) << c.in << " " << c.out;
}

TEST(PreflightChecker, ReadingSpeedIsTheCleanTextOverTheDurationAgainstTheSetSpeed)
{
    const PreflightOptions speed = only({"readingSpeedToofastCheck", "readingSpeedTooslowCheck"});
    // The in point is 00:00:10:00 throughout, so an out point of 12:00 gives two seconds and 29
    // characters give 14.5. The speed is rounded in the message but compared unrounded at the slow
    // end: 9.5 is shown as 10 and is still too slow, whereas a true 10 passes. Tags are not
    // counted, but a line break is, so 14 + 1 + 14 characters make 29. An out point before the in
    // point wraps to nearly a day, which rounds to speed 0.
    const struct {
        const char *out;
        QString text;
        qint32 readingspeed;
        QStringList rows;
    } cases[] = {
        {"00:00:12:00", QString(30, u'a'), 12, {QStringLiteral("1: Reading speed too fast 15")}},
        {"00:00:12:00", QString(29, u'a'), 12, {QStringLiteral("1: Reading speed too fast 15")}}, // 14.5
        {"00:00:12:00", QString(28, u'a'), 12, {}},                                               // 14
        {"00:00:12:00", QString(20, u'a'), 12, {}},                                               // 10
        {"00:00:12:00", QString(19, u'a'), 12, {QStringLiteral("1: Reading speed too slow 10")}}, // 9.5
        {"00:00:12:00", QString(18, u'a'), 12, {QStringLiteral("1: Reading speed too slow 9")}},
        {"00:00:12:00", QString(18, u'a'), 10, {}}, // the limits follow the set speed
        {"00:00:12:00", QStringLiteral("<i>") + QString(28, u'a') + QStringLiteral("</i>"), 12, {}},
        {"00:00:12:00", QString(14, u'a') + u'\r' + QString(14, u'a'), 12, {QStringLiteral("1: Reading speed too fast 15")}},
        {"00:00:11:00", QString(5, u'a'), 12, {}}, // one second is not longer than one
        {"00:00:10:00", QString(5, u'a'), 12, {}}, // no time on screen
        {"00:00:09:00", QString(5, u'a'), 12, {QStringLiteral("1: Reading speed too slow 0")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run({timed("00:00:10:00", c.out, c.text)}, speed, 0, c.readingspeed), c.rows)
            << c.out << " " << c.text.toStdString();
}

TEST(PreflightChecker, LongLinesCountTagsAndAllowMoreWhenTheStyleWraps)
{
    const PreflightOptions length = only({"textlong"});
    // Wrap methods 1 and 2 allow 76 characters in a line; 0 and 3 keep to the initial limit of 40.
    // Tags count here, unlike in the reading speed: 3 + 38 + 4 gives 45. Each line is measured by
    // itself, so one title can yield several rows.
    const struct {
        qint32 wrapmethod;
        QString text;
        QStringList rows;
    } cases[] = {
        {0, QString(40, u'a'), {}},
        {0, QString(41, u'a'), {QStringLiteral("1: Long line 41")}},
        {0, QStringLiteral("<i>") + QString(38, u'a') + QStringLiteral("</i>"), {QStringLiteral("1: Long line 45")}},
        {0, QString(41, u'a') + u'\r' + QString(10, u'b') + u'\r' + QString(42, u'c'),
         {QStringLiteral("1: Long line 41"), QStringLiteral("1: Long line 42")}},
        {1, QString(76, u'a'), {}},
        {1, QString(77, u'a'), {QStringLiteral("1: Long line 77")}},
        {2, QString(76, u'a'), {}},
        {2, QString(77, u'a'), {QStringLiteral("1: Long line 77")}},
        {3, QString(41, u'a'), {QStringLiteral("1: Long line 41")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run({c.text}, length, c.wrapmethod), c.rows) << c.wrapmethod << " " << c.text.size();
}

TEST(PreflightChecker, EmptyLinesAndDuplicateNamesAreReportedPerOccurrence)
{
    const PreflightOptions text = only({"emptylines"});
    EXPECT_EQ(run({QStringLiteral("a\r\rb\r\rc"), QStringLiteral("  ")}, text),
              QStringList({QStringLiteral("1: Empty Line"), QStringLiteral("1: Empty Line")}));
    // A title with timing and no text has one empty line. The block of two blanks above has none,
    // because its line holds characters.
    EXPECT_EQ(run({QStringLiteral("/tc 00:00:01:00 00:00:02:00")}, text), QStringList({QStringLiteral("1: Empty Line")}));
    EXPECT_EQ(run({QStringLiteral("a\r \rb")}, text), QStringList()); // blanks are not empty

    const PreflightOptions names = only({"duplicatefilenames"});
    // The first title to use a name is not reported; each later one is, so three equal names give
    // two rows.
    EXPECT_EQ(run({QStringLiteral("/file a\rOne"), QStringLiteral("/file a\rTwo"), QStringLiteral("/file a\rThree")}, names),
              QStringList({QStringLiteral("2: Duplicate filename"), QStringLiteral("3: Duplicate filename")}));
    // A default name (the block number) meets an explicit one; case counts.
    EXPECT_EQ(run({QStringLiteral("/file 0002\rOne"), QStringLiteral("Two"), QStringLiteral("/file A\rThree"),
                   QStringLiteral("/file a\rFour")},
                  names),
              QStringList({QStringLiteral("2: Duplicate filename")}));
}

TEST(PreflightChecker, RowsCarryTheBlockNumberTheFileNameAndTheFirstLine)
{
    PreflightChecker checker(PreflightOptions{}, 12, 0);
    // Block 1 must pass all the checks: 22 characters over two seconds is a speed of 11, close to
    // the set 12. Blocks 2 and 4 hold no title and give no rows, yet block 2 is still counted,
    // which is why the untimed title carries number 3.
    const QStringList blocks = {timed("00:00:01:00", "00:00:03:00", QStringLiteral("Fine title, fine speed")), QString(),
                                QStringLiteral("/file night\rUntimed\r\rlast"), QStringLiteral("\r")};
    const QList<PreflightRow> rows = checker.CheckTitles(blocks, styleAt("25")).rows;
    const QList<PreflightRow> expected = {
        {QStringLiteral("Invalid TC"), 3, QStringLiteral("night"), QStringLiteral("Untimed")},
        {QStringLiteral("Empty Line"), 3, QStringLiteral("night"), QStringLiteral("Untimed")},
    };
    EXPECT_EQ(rows, expected);
}

TEST(PreflightChecker, EachCheckIsSwitchedByItsOption)
{
    // The blocks are built so that each check finds exactly one fault. Block 1 lasts 251 frames
    // with 45 characters, about 4.5 a second. Block 2 starts before block 1, lasts one frame and
    // takes the name 0001, which block 1 already has by default. Its clean text is a line break
    // and an x, so 2 characters in 1/25 second give 50.
    const QStringList blocks = {timed("00:00:10:00", "00:00:20:01", QString(45, u'x')),
                                timed("00:00:05:00", "00:00:05:01", QStringLiteral("/file 0001\r\rx")),
                                QStringLiteral("No timing")};
    const struct {
        const char *key;
        QString row;
    } cases[] = {
        {"titleswithouttc", QStringLiteral("3: Invalid TC")},
        {"titlesnotchronological", QStringLiteral("2: TC not chronological")},
        {"overlappingtc", QStringLiteral("2: TC overlapping")},
        {"tcdurationshort", QStringLiteral("2: TC too short 00:01")},
        {"tcdurationlong", QStringLiteral("1: TC too long 10:01")},
        {"readingSpeedToofastCheck", QStringLiteral("2: Reading speed too fast 50")},
        {"readingSpeedTooslowCheck", QStringLiteral("1: Reading speed too slow 4")},
        {"duplicatefilenames", QStringLiteral("2: Duplicate filename")},
        {"emptylines", QStringLiteral("2: Empty Line")},
        {"textlong", QStringLiteral("1: Long line 45")},
    };
    // Every check of the table has its case.
    EXPECT_EQ(std::size(cases), PreflightChecker::checks().size());
    QStringList all;
    for (const auto &c : cases) {
        EXPECT_EQ(run(blocks, only({c.key})), QStringList({c.row})) << c.row.toStdString();
        all << c.row;
    }
    QStringList everything = run(blocks, PreflightOptions{});
    // A full run and the case table list the same rows in different orders, so both are sorted
    // before comparing. Equality then shows that no check depends on another one being switched
    // off.
    std::sort(everything.begin(), everything.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(everything, all);
}

TEST(PreflightChecker, ProgressAndCancelComeEveryTwentyFifthTitle)
{
    const PreflightOptions untimed = only({"titleswithouttc"});
    const QStringList blocks(60, QStringLiteral("Untimed"));

    // Cancels from inside a progress report, which makes the moment of cancelling exact without a
    // second thread.
    struct CancelAt : RecordingProgress {
        CancelToken token;
        int at = -1;
        void report(int value, int maximum, const QString &text) override
        {
            // The report is recorded before cancelling, so the one that triggers the cancel also
            // appears in the expected list.
            RecordingProgress::report(value, maximum, text);
            if (value == at)
                token.cancel();
        }
    };
    using Report = RecordingProgress::Report;
    // The maximum is the last index, 59 for 60 titles. A cancel at index 25 leaves 26 rows: the
    // title at that index is still included and the rows found so far are kept. The value -1
    // matches no report, so that run goes to the end.
    const struct {
        int cancelAt;
        qsizetype rows;
        QList<Report> reports;
    } cases[] = {
        {-1, 60, {{0, 59, {}}, {25, 59, {}}, {50, 59, {}}}},
        {0, 1, {{0, 59, {}}}},
        {25, 26, {{0, 59, {}}, {25, 59, {}}}},
        {50, 51, {{0, 59, {}}, {25, 59, {}}, {50, 59, {}}}},
    };
    for (const auto &c : cases) {
        CancelAt progress;
        progress.at = c.cancelAt;
        PreflightChecker checker(untimed, 12, 0);
        const PreflightChecker::Result result = checker.CheckTitles(blocks, styleAt("25"), &progress, &progress.token);
        EXPECT_EQ(result.rows.size(), c.rows) << c.cancelAt;
        EXPECT_EQ(result.cancelled, c.cancelAt >= 0);
        EXPECT_EQ(progress.reports(), c.reports) << c.cancelAt;
    }

    RecordingProgress silent;
    PreflightChecker checker(untimed, 12, 0);
    // With no titles there is no last index to report against, so not even the opening report at 0
    // is made.
    const PreflightChecker::Result empty = checker.CheckTitles({}, styleAt("25"), &silent);
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_FALSE(empty.cancelled);
    EXPECT_TRUE(silent.reports().isEmpty());
}

TEST(PreflightChecker, ASecondRunForgetsTheNamesOfTheFirst)
{
    const PreflightOptions names = only({"duplicatefilenames"});
    PreflightChecker checker(names, 12, 0);
    const QStringList blocks = {QStringLiteral("/file a\rOne")};
    // The same checker runs the same list twice. If the set of used names outlived a run, the
    // second call would report "a" as a duplicate of itself.
    EXPECT_TRUE(checker.CheckTitles(blocks, styleAt("25")).rows.isEmpty());
    EXPECT_TRUE(checker.CheckTitles(blocks, styleAt("25")).rows.isEmpty());
}
