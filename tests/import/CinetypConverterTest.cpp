/*
 * Feeds short Cinetyp lists to the converter and compares the title list, the edit lists and the
 * messages that come out. The expected times are counts of frames, or feet of 16 frames, less the
 * offset at the end of the reel line, divided by the frame rate and set in the hour of the reel.
 * Lines before the first reel line fall in hour 0. convert() uses a new converter for each list,
 * while the tests that look at messages, skipped titles or cancelling keep the converter to read
 * its fields afterwards.
 */
#include "ConverterHarness.h"

#include "import/CinetypConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

namespace {

struct Result {
    QString dump;
    QStringList edls; // "name: events"
};

// Each edit list is reduced to its title and its number of events, so one string compares both; a
// list without a reel line has an empty title and reads ": 1".
Result convert(const QString &text, const QString &rate = QStringLiteral("25"))
{
    CinetypConverter converter;
    Settings settings{rate};
    Result result{ConverterHarness::convert(converter, text, settings), {}};
    for (const cEDL &edl : converter.edls)
        result.edls << edl.title + QStringLiteral(": ") + QString::number(edl.events.size());
    return result;
}

} // namespace

TEST(CinetypConverter, FeetToFrames)
{
    // A foot is 16 frames: 100:08 is 100 * 16 + 8 = 1608, and a number without a colon is whole
    // feet, 120 * 16 = 1920. The empty optional keeps a position that cannot be read apart from a
    // true frame 0.
    CinetypConverter converter;
    // Digits alone before the ":" and at the start of the frames: anything
    // after a second ":" or after the frames' digits is no part of it; any
    // other position is none, never 0.
    const struct {
        const char *position;
        std::optional<qint64> frames;
    } cases[] = {{"100:08", 1608},          {"10:20", 180},           {"120", 1920},           {" 10:20 ", 180},
                 {"1:09:00", 25},           {"1:2:x", 18},            {"100:08x", 1608},       {"120;", 1920},
                 {"", std::nullopt},        {"x:5", std::nullopt},    {":", std::nullopt},     {"100:", std::nullopt},
                 {"100x:08", std::nullopt}, {"-1:00", std::nullopt}, {"1:+5", std::nullopt}, {"1:-5:00", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(converter.FeetToFrames(QLatin1String(c.position)), c.frames) << c.position;
    // Other digits than 0 to 9 are none, beside the digits or alone.
    for (const QString &position : {QStringLiteral("1:0\uFF15"), QStringLiteral("\uFF11:05"), QStringLiteral("1:\uFF15")})
        EXPECT_EQ(converter.FeetToFrames(position), std::nullopt) << position.toStdString();
}

TEST(CinetypConverter, TheWorkedExample)
{
    // At 24 frames 1608 is 67 seconds and 1920 is 80, hence 01:01:07:00 and 01:01:20:00 in reel 1.
    // At 25 the same counts leave remainders: 64 seconds and 8 frames, 76 seconds and 20 frames.
    // An offset of 1600 leaves 8 and 320 frames, and 320 at 24 is 13 seconds and 8 frames.
    const QString list = QStringLiteral("ACT 1 0\r1 100:08 120:00\r\tHello");
    const Result at24 = convert(list, QStringLiteral("24"));
    EXPECT_EQ(at24.dump, QStringLiteral("/file 0001\r/tc 01:01:07:00 01:01:20:00\rHello"));
    EXPECT_EQ(at24.edls, QStringList{"FILM.TXT ACT 1 0: 1"});
    EXPECT_EQ(convert(list).dump, QStringLiteral("/file 0001\r/tc 01:01:04:08 01:01:16:20\rHello"));
    EXPECT_EQ(convert(QStringLiteral("ACT 1 1600\r1 100:08 120:00"), QStringLiteral("24")).dump,
              QStringLiteral("/file 0001\r/tc 01:00:00:08 01:00:13:08"));
}

TEST(CinetypConverter, Lists)
{
    // Positions without a colon in the in point are frame counts, so 25 and 50 are seconds 1 and 2
    // at 25 frames. A position before the reel's offset becomes the reel's start: 500 less 1000
    // gives 01:00:00:00, not a time in the hour before. A text line belongs to the last title
    // read, even across a reel line, and is dropped where no title has come yet.
    const struct {
        const char *why;
        QString text;
        QString dump;
        QStringList edls;
    } cases[] = {
        {"empty", "", "", {}},
        {"no reel line", "1 25 50\r\tA", "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA", {": 1"}},
        {"titles before the first reel", "1 25 50\r\tA\rACT 1 0\r2 25 50\r\tB",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r\r/file 0002\r/tc 01:00:01:00 01:00:02:00\rB",
         {": 1", "FILM.TXT ACT 1 0: 1"}},
        {"an empty reel moves the hour on", "ACT 1 0\rACT 2 0\r1 25 50", "/file 0001\r/tc 02:00:01:00 02:00:02:00",
         {"FILM.TXT ACT 2 0: 1"}},
        {"words in any case", "Input x\rOUTPUT y\rconvert\ract 1 0\r1 25 50",
         "/file 0001\r/tc 01:00:01:00 01:00:02:00", {"FILM.TXT act 1 0: 1"}},
        {"text lines go to the last title", "\tdropped\r1 25 50\rACT 2 0\r\tnext reel\r\t\tkept tab",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rnext reel\r\tkept tab", {": 1"}},
        {"lines that are no title", "0 25 50\rx 25 50\r-1 25 50\r  -2 25 50\r\r0012  25   50",
         "/file 0012\r/tc 00:00:01:00 00:00:02:00", {": 1"}},
        {"blanks before the number", "  1 25 50\r\tA\r 0012 75 100",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r\r/file 0012\r/tc 00:00:03:00 00:00:04:00", {": 2"}},
        // The in position decides the unit: an out position in feet after
        // one in frames is its frames, the text after them no part of it.
        {"the in position decides the unit", "5 100:08 120\r6 1608 100:00\r7 1608 1700",
         "/file 0005\r/tc 00:01:04:08 00:01:16:20\r\r/file 0006\r/tc 00:01:04:08 00:00:04:00\r\r"
         "/file 0007\r/tc 00:01:04:08 00:01:08:00",
         {": 3"}},
        {"text after a frame count", "1 25x 50;\r2 1:09:00 2:00:00", "/file 0001\r/tc 00:00:01:00 00:00:02:00\r\r"
         "/file 0002\r/tc 00:00:01:00 00:00:01:07", {": 2"}},
        {"before the reel's start", "ACT 1 1000\r1 500 1500", "/file 0001\r/tc 01:00:00:00 01:00:20:00", {"FILM.TXT ACT 1 1000: 1"}},
        {"reel offset is frames, also with feet", "ACT 1 16\r1 1:00 2:00", "/file 0001\r/tc 01:00:00:00 01:00:00:16",
         {"FILM.TXT ACT 1 16: 1"}},
        {"a short title line keeps the frames before it", "1 25 50\r2\r\tB",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\r\r/file 0002\r/tc 00:00:01:00 00:00:02:00\rB", {": 2"}},
        {"reel line ending in a blank", "ACT 1 \r1 25 50", "/file 0001\r/tc 01:00:01:00 01:00:02:00", {"FILM.TXT ACT 1 : 1"}},
    };
    for (const auto &c : cases) {
        // The edit lists are compared beside the dump because a reel without titles shows in
        // neither its own list nor the dump, but only in the hour of the next reel.
        const Result r = convert(c.text);
        EXPECT_EQ(r.dump, c.dump) << c.why;
        EXPECT_EQ(r.edls, c.edls) << c.why;
    }
}

// A reel line whose last word is no frame count times its reel from frame
// 0, as one without a last word does, and says so; its titles are read.
TEST(CinetypConverter, AReelLineWithoutAFrameCount)
{
    // The first two cases time every reel from 0, so frame 25 is second 1 of its hour. In the
    // last, "16;" counts as 16: 25 less 16 is frame 9, and 50 less 16 is 34, which is 1 second and
    // 9 frames. The line number in the message starts at 1 and counts all lines, not reel lines
    // alone.
    const struct {
        const char *text;
        const char *dump;
        const char *message;
    } cases[] = {
        {"ACT 1 REEL1\r1 25 50\r\tA", "/file 0001\r/tc 01:00:01:00 01:00:02:00\rA",
         "film.txt: 1 reel line ends in no frame count, so its reel was timed from frame 0. It is at line 1: "
         "\u201cACT 1 REEL1\u201d."},
        {"ACT 1 0\r1 25 50\rACT 2 -16\r2 25 50\rACT 3 \uFF11\uFF16\r3 25 50",
         "/file 0001\r/tc 01:00:01:00 01:00:02:00\r\r/file 0002\r/tc 02:00:01:00 02:00:02:00\r\r"
         "/file 0003\r/tc 03:00:01:00 03:00:02:00",
         "film.txt: 2 reel lines end in no frame count, so their reels were timed from frame 0. The first is at line 3: "
         "\u201cACT 2 -16\u201d."},
        // A count followed by text is the count; no last word is 0, unsaid.
        {"ACT 1 16;\r1 25 50\rACT 2 \r2 25 50", "/file 0001\r/tc 01:00:00:09 01:00:01:09\r\r/file 0002\r/tc 02:00:01:00 02:00:02:00",
         nullptr},
    };
    for (const auto &c : cases) {
        CinetypConverter converter;
        Settings settings;
        EXPECT_EQ(ConverterHarness::convert(converter, QString::fromUtf8(c.text), settings), QString::fromUtf8(c.dump))
            << c.text;
        EXPECT_EQ(converter.messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.text;
        // A bad offset is told in messages, while unusabletimes is kept for titles whose own times
        // fail; here all titles are read.
        EXPECT_TRUE(converter.unusabletimes.isEmpty()) << c.text;
    }
}

// Hour 24 does not exist: from the 24th reel on the titles are skipped,
// counted and the first named by the label it would have had.
TEST(CinetypConverter, TheTwentyFourthReel)
{
    // Each reel holds one title, so reel n should give a title at n:00:01:00. Reels 24 and 25
    // therefore lose theirs, which leaves 23.
    QString list;
    for (int reel = 1; reel <= 25; ++reel)
        list += QStringLiteral("ACT %1 0\r%1 25 50\r").arg(reel);
    CinetypConverter converter;
    Settings settings;
    ConverterHarness::convert(converter, list, settings);
    ASSERT_EQ(converter.titlelist.titles.size(), 23);
    EXPECT_EQ(converter.titlelist.titles[22].start, QStringLiteral("23:00:01:00"));
    EXPECT_EQ(converter.unusabletimes,
              QStringLiteral("film.txt: 2 titles have unreadable or reversed times; the first is title 24, \u201c\u201d. "
                             "Its time \u201c24:00:01:00\u201d cannot be read."));
    EXPECT_TRUE(converter.messages.isEmpty()) << converter.messages.join(u' ').toStdString();
    // A reel whose titles were all skipped still has its edit list, with no events. That differs
    // from a reel without any title line, which gets none.
    ASSERT_EQ(converter.edls.size(), 25);
    EXPECT_EQ(converter.edls[23].events.size(), 0);
}

TEST(CinetypConverter, DropFrame)
{
    // Frame 30 is second 1 at 29.97, since labels are counted 30 to a second, and the semicolon
    // marks drop frame.
    EXPECT_EQ(convert(QStringLiteral("ACT 1 0\r1 30 60"), QStringLiteral("29.97")).dump,
              QStringLiteral("/file 0001\r/tc 01:00:01;00 01:00:02;00"));
}

TEST(CinetypConverter, CancelKeepsTheReelsEditList)
{
    // One reel line and 30 titles make 31 lines. The reported values fit 33 plus 66 times the
    // share of lines read, cut to a whole number: 10 of 31 adds 21 and gives 54.
    QString list = QStringLiteral("ACT 1 0");
    for (int i = 1; i <= 30; ++i)
        list += QStringLiteral("\r%1 %2 %3").arg(i).arg(i * 100).arg(i * 100 + 50);
    CinetypConverter converter;
    // 31 lines: reports after lines 10, 20 and 30.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{54, 75, 96}));
    CinetypConverter cancelled;
    ConverterHarness::convertCancellingAt(cancelled, list, 1);
    // Stopping at the first report, after ten lines, leaves the reel line and nine titles. The
    // reel is still open then, so its edit list has to be added on the way out or those nine
    // events would be lost.
    EXPECT_EQ(cancelled.titlelist.titles.size(), 9);
    ASSERT_EQ(cancelled.edls.size(), 1);
    EXPECT_EQ(cancelled.edls[0].events.size(), 9);
}
