#include "ConverterHarness.h"

#include "import/ImportSession.h"
#include "import/QuickTimeConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

namespace {

const QString header = QStringLiteral("{QTtext} {font:Geneva} {plain} {size:12}\r{timeScale:600}\r");

QString convert(const QString &text, const char *rate = "25")
{
    QuickTimeConverter converter;
    Settings settings{QString::fromLatin1(rate)};
    return ConverterHarness::convert(converter, text, settings);
}

} // namespace

// The fraction of a second becomes frames at the calculator's rate, rounded
// (halves up); ";" before the frames at 29.97.
TEST(QuickTimeConverter, StampsBecomeTimecodes)
{
    struct Case { const char *rate; const char *stamp; const char *start; };
    const Case cases[] = {
        {"25", "[00:01:02.480]", "00:01:02:12"},
        {"25", "[00:01:02.5]", "00:01:02:13"},   // 12.5 rounds up
        {"29.97", "[00:00:10.50]", "00:00:10;15"}, // 14.985
        {"23.98", "[00:00:01.50]", "00:00:01:12"}, // 0.5 x 24000/1001 = 11.988
        {"30", "[00:00:01.033]", "00:00:01:01"},
        {"25", "[00:00:01.99]", "00:00:01:25"},  // rounds up to the full rate, not carried
        {"25", "[00:00:05]", "00:00:05"},        // no fraction: kept as written
        {"25", "[00:00:01.000]Hi", "00:00:01:00"}, // text after the stamp is lost
        {"25", "[00:00:03.]", "00:00:03:00"},
    };
    for (const Case &c : cases) {
        QuickTimeConverter converter;
        Settings settings{QString::fromLatin1(c.rate)};
        ConverterHarness::convert(converter, header + QString::fromLatin1(c.stamp) + QStringLiteral("\rText"), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.stamp;
        EXPECT_EQ(converter.titlelist.titles[0].start, QString::fromLatin1(c.start)) << c.rate << " " << c.stamp;
        EXPECT_EQ(converter.titlelist.titles[0].lines, QStringList{QStringLiteral("Text")}) << c.stamp;
    }
}

TEST(QuickTimeConverter, TheNextStampLessTheSplitDistanceClosesATitle)
{
    // Each title closed by a stamp of its own: the empty titles those open
    // are dropped but keep their numbers.
    EXPECT_EQ(convert(header + QStringLiteral("[00:00:01.00]\rOne\r[00:00:02.00]\r[00:00:03.00]\rTwo\r"
                                              "[00:00:04.00]\r")),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:01:22\rOne\r\r"
                             "/file 0003\r/tc 00:00:03:00 00:00:03:22\rTwo"));
    // Without a final stamp the last title has no out point.
    EXPECT_EQ(convert(header + QStringLiteral("[00:00:01.00]\rOne\r[00:00:02.00]\rTwo")),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:01:22\rOne\r\r/file 0002\rTwo"));
    // A stamp closer to zero than the split distance: the out point is zero.
    EXPECT_EQ(convert(header + QStringLiteral("[00:00:00.00]\rOne\r[00:00:00.04]\r"), "29.97"),
              QStringLiteral("/file 0001\r/tc 00:00:00;00 00:00:00;00\rOne"));

    QuickTimeConverter converter;
    Settings settings;
    settings.apply(converter);
    converter.splitdistance = 10;
    converter.Convert(ImportContent::fromText(header + QStringLiteral("[00:00:01.00]\rOne\r[00:00:02.00]\r")), QString());
    EXPECT_EQ(converter.titlelist.titles[0].ende, QStringLiteral("00:00:01:15"));
}

TEST(QuickTimeConverter, LinesOfText)
{
    struct Case { const char *why; const char *body; const char *lines; };
    const Case cases[] = {
        {"text before the first stamp is dropped", "Lost\r[00:00:01.00]\rKept", "Kept"},
        {"text after a descriptor and one space", "[00:00:01.00]\r{italic} Hello", "Hello"},
        {"a descriptor line is skipped whole", "[00:00:01.00]\r{italic}Hello\rKept", "Kept"},
        {"a closing brace and a space cut a line", "[00:00:01.00]\ra} b", "a}|b"},
        {"blanks are a line, an empty line is none", "[00:00:01.00]\r   \r\rX", "   |X"},
    };
    for (const Case &c : cases) {
        QuickTimeConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, header + QString::fromUtf8(c.body), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.why;
        EXPECT_EQ(converter.titlelist.titles[0].lines.join(QLatin1Char('|')), QString::fromUtf8(c.lines)) << c.why;
    }
    // A text line that starts with "[" is taken for a stamp.
    EXPECT_EQ(convert(header + QStringLiteral("[00:00:01.00]\rOne\r[laughs]\rTwo")),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:00:00\rOne\r\r/file 0002\rTwo"));
}

TEST(QuickTimeConverter, OnlyQuickTimeTextIsRead)
{
    QuickTimeConverter converter;
    Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter, QStringLiteral("[00:00:01.00]\rHello"), settings), QString());
    EXPECT_EQ(converter.messages, QStringList{QStringLiteral("This is not a Quicktime text file")});
    EXPECT_TRUE(converter.edls.isEmpty());
    // The marker in any case, on any line.
    EXPECT_EQ(ConverterHarness::convert(converter, QStringLiteral("\r{font:Geneva}{qttext}\r[00:00:01.00]\rHello"), settings),
              QStringLiteral("/file 0001\rHello"));
    EXPECT_TRUE(converter.messages.isEmpty());

    ImportSession session;
    session.setFormat(QStringLiteral("QuickTime"));
    session.setEncoding(QStringLiteral("UTF-8"));
    const ConverterHarness::TempFile file(QStringLiteral("plain.txt"), "Just text\n");
    const ImportStatus status = session.importFile(file.ref());
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_EQ(status.messages, QStringList{QStringLiteral("This is not a Quicktime text file")});
    EXPECT_EQ(session.titlelist(), QString());
}

TEST(QuickTimeConverter, TheSessionsSplitDistanceReachesTheConverter)
{
    ImportSession session;
    session.setFormat(QStringLiteral("QuickTime"));
    session.setEncoding(QStringLiteral("UTF-8"));
    session.setSplitDistance(5);
    const ConverterHarness::TempFile file(QStringLiteral("film.txt"), "{QTtext}\n[00:00:01.00]\nOne\n[00:00:02.00]\n");
    session.importFile(file.ref());
    EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:01:20\rOne"));
}

TEST(QuickTimeConverter, CancelKeepsTheCurrentTitle)
{
    // Lines 3 to 10 are text; the cancel comes with the report at line 10 of 12.
    QuickTimeConverter converter;
    EXPECT_EQ(ConverterHarness::convertCancellingAt(
                  converter, QStringLiteral("{QTtext}\r[00:00:01.00]\ra\rb\rc\rd\re\rf\rg\rh\r[00:00:05.00]\rLost"), 1),
              QList<int>{88});
    ASSERT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_EQ(converter.titlelist.titles[0].lines.size(), 8);
    EXPECT_EQ(converter.titlelist.titles[0].ende, QString());
    EXPECT_EQ(converter.edls.size(), 1);
}
