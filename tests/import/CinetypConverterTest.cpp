#include "ConverterHarness.h"

#include "import/CinetypConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

namespace {

struct Result {
    QString dump;
    QStringList edls; // "name: events"
};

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
    CinetypConverter converter;
    // Digits alone beside the ":": any other position is none, never 0 nor
    // read in part.
    const struct {
        const char *position;
        std::optional<qint64> frames;
    } cases[] = {{"100:08", 1608},       {"10:20", 180},        {"120", 1920},         {" 10:20 ", 180},
                 {"1:2:3", std::nullopt}, {"", std::nullopt},    {"x:5", std::nullopt}, {":", std::nullopt},
                 {"-1:00", std::nullopt}, {"1:+5", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(converter.FeetToFrames(QLatin1String(c.position)), c.frames) << c.position;
}

TEST(CinetypConverter, TheWorkedExample)
{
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
        {"lines that are no title", "0 25 50\r 1 25 50\rx 25 50\r-1 25 50\r\r0012  25   50",
         "/file 0012\r/tc 00:00:01:00 00:00:02:00", {": 1"}},
        // The in position decides the unit: an out position in the other
        // cannot be read, and its title is skipped.
        {"the in position decides the unit", "5 100:08 120\r6 1608 100:00\r7 1608 1700",
         "/file 0005\r/tc 00:01:04:08 00:01:16:20\r\r/file 0007\r/tc 00:01:04:08 00:01:08:00", {": 2"}},
        {"before the reel's start", "ACT 1 1000\r1 500 1500", "/file 0001\r/tc 01:00:00:00 01:00:20:00", {"FILM.TXT ACT 1 1000: 1"}},
        {"reel offset is frames, also with feet", "ACT 1 16\r1 1:00 2:00", "/file 0001\r/tc 01:00:00:00 01:00:00:16",
         {"FILM.TXT ACT 1 16: 1"}},
        {"a short title line keeps the frames before it", "1 25 50\r2\r\tB",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\r\r/file 0002\r/tc 00:00:01:00 00:00:02:00\rB", {": 2"}},
        {"reel line ending in a blank", "ACT 1 \r1 25 50", "/file 0001\r/tc 01:00:01:00 01:00:02:00", {"FILM.TXT ACT 1 : 1"}},
    };
    for (const auto &c : cases) {
        const Result r = convert(c.text);
        EXPECT_EQ(r.dump, c.dump) << c.why;
        EXPECT_EQ(r.edls, c.edls) << c.why;
    }
}

// Hour 24 does not exist: from the 24th reel on the titles are skipped,
// counted and the first named by the label it would have had.
TEST(CinetypConverter, TheTwentyFourthReel)
{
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
    ASSERT_EQ(converter.edls.size(), 25);
    EXPECT_EQ(converter.edls[23].events.size(), 0);
}

TEST(CinetypConverter, DropFrame)
{
    EXPECT_EQ(convert(QStringLiteral("ACT 1 0\r1 30 60"), QStringLiteral("29.97")).dump,
              QStringLiteral("/file 0001\r/tc 01:00:01;00 01:00:02;00"));
}

TEST(CinetypConverter, CancelKeepsTheReelsEditList)
{
    QString list = QStringLiteral("ACT 1 0");
    for (int i = 1; i <= 30; ++i)
        list += QStringLiteral("\r%1 %2 %3").arg(i).arg(i * 100).arg(i * 100 + 50);
    CinetypConverter converter;
    // 31 lines: reports after lines 10, 20 and 30.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{54, 75, 96}));
    CinetypConverter cancelled;
    ConverterHarness::convertCancellingAt(cancelled, list, 1);
    EXPECT_EQ(cancelled.titlelist.titles.size(), 9);
    ASSERT_EQ(cancelled.edls.size(), 1);
    EXPECT_EQ(cancelled.edls[0].events.size(), 9);
}
