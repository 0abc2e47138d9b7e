#include "ConverterHarness.h"

#include "import/ImportSession.h"
#include "import/QuickTimeConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

namespace {

const QString header = QStringLiteral("{QTtext} {font:Geneva} {plain} {size:12}\r");

QString convert(const QString &text, const char *rate = "25")
{
    QuickTimeConverter converter;
    Settings settings{QString::fromLatin1(rate)};
    return ConverterHarness::convert(converter, text, settings);
}

} // namespace

// The digits after the point count in the header's time scale; without
// one they are a decimal fraction of a second. Either becomes the nearest
// frame at the calculator's rate, ";" before the frames at 29.97.
TEST(QuickTimeConverter, StampsBecomeTimecodes)
{
    struct Case { const char *rate; int timeScale; const char *stamp; const char *start; };
    const Case cases[] = {
        {"25", 25, "[00:00:10.05]", "00:00:10:05"},    // as the writer writes frame 5
        {"25", 600, "[00:00:01.300]", "00:00:01:13"},  // half a second: 12.5
        {"25", 30, "[00:00:01.15]", "00:00:01:13"},
        {"29.97", 30, "[01:00:00.02]", "01:00:00;02"},
        {"29.97", 30, "[00:01:00.02]", "00:01:00;02"}, // the first label of a dropped minute
        {"23.98", 24, "[00:00:01.23]", "00:00:01:23"},
        {"25", 25, "[00:00:01.25]", "00:00:02:00"},    // a full second carries
        {"25", 0, "[00:01:02.480]", "00:01:02:12"},
        {"25", 0, "[00:01:02.5]", "00:01:02:13"},      // 12.5 rounds up
        {"29.97", 0, "[00:00:10.50]", "00:00:10;15"},  // 14.985
        {"23.98", 0, "[00:00:01.50]", "00:00:01:12"},  // 0.5 x 24000/1001 = 11.988
        {"30", 0, "[00:00:01.033]", "00:00:01:01"},
        {"25", 0, "[00:00:01.99]", "00:00:02:00"},     // rounds up to the next second
        {"25", 25, "[00:00:05]", "00:00:05:00"},       // no fraction: the whole second
        {"25", 25, "[00:00:01.00]Hi", "00:00:01:00"},  // text after the stamp is lost
        {"25", 25, "[00:00:03.]", "00:00:03:00"},
    };
    for (const Case &c : cases) {
        QuickTimeConverter converter;
        Settings settings{QString::fromLatin1(c.rate)};
        const QString scale = c.timeScale > 0 ? QStringLiteral("{timeScale:%1}\r").arg(c.timeScale) : QString();
        ConverterHarness::convert(converter, header + scale + QString::fromLatin1(c.stamp) + QStringLiteral("\rText"),
                                  settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.stamp;
        EXPECT_EQ(converter.titlelist.titles[0].start, QString::fromLatin1(c.start)) << c.rate << " " << c.stamp;
        EXPECT_EQ(converter.titlelist.titles[0].lines, QStringList{QStringLiteral("Text")}) << c.stamp;
    }
}

TEST(QuickTimeConverter, WhatClosesATitle)
{
    // A stamp followed by no text is the title's own out point; the titles
    // are numbered as they are kept.
    EXPECT_EQ(convert(header + QStringLiteral("[00:00:01.00]\rOne\r[00:00:02.00]\r[00:00:03.00]\rTwo\r"
                                              "[00:00:04.00]\r")),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\rOne\r\r"
                             "/file 0002\r/tc 00:00:03:00 00:00:04:00\rTwo"));
    // Lines of blanks at the file's end are no title after the out stamp.
    EXPECT_EQ(convert(header + QStringLiteral("[00:00:01.00]\rOne\r[00:00:02.00]\r   \r\r \r")),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\rOne"));
    // The next title's stamp, less the split distance; without a final
    // stamp the last title has no out point.
    EXPECT_EQ(convert(header + QStringLiteral("[00:00:01.00]\rOne\r[00:00:02.00]\rTwo")),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:01:22\rOne\r\r/file 0002\rTwo"));
    // A stamp closer to zero than the split distance: the out point is zero.
    EXPECT_EQ(convert(header + QStringLiteral("[00:00:00.00]\rOne\r[00:00:00.04]\rTwo"), "29.97"),
              QStringLiteral("/file 0001\r/tc 00:00:00;00 00:00:00;00\rOne\r\r/file 0002\rTwo"));

    QuickTimeConverter converter;
    Settings settings;
    settings.apply(converter);
    converter.splitdistance = 10;
    converter.Convert(ImportContent::fromText(header + QStringLiteral("[00:00:01.00]\rOne\r[00:00:02.00]\rTwo")), QString());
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
        {"but for the file's trailing lines of blanks", "[00:00:01.00]\rX\r   \r\r\t \r", "X"},
    };
    for (const Case &c : cases) {
        QuickTimeConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, header + QString::fromUtf8(c.body), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.why;
        EXPECT_EQ(converter.titlelist.titles[0].lines.join(QLatin1Char('|')), QString::fromUtf8(c.lines)) << c.why;
    }
    // A text line that starts with "[" is taken for a stamp; one that is no
    // time cannot be read, so the title it begins is skipped and named; the
    // one before keeps its in point and, with no stamp after, no out point.
    QuickTimeConverter converter;
    Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter, header + QStringLiteral("[00:00:01.00]\rOne\r[laughs]\rTwo"), settings),
              QStringLiteral("/file 0001\rOne"));
    EXPECT_EQ(converter.titlelist.titles[0].start, QStringLiteral("00:00:01:00"));
    EXPECT_EQ(converter.unusabletimes,
              QStringLiteral("film.txt: 1 title has an unreadable or reversed time: title 2, \u201cTwo\u201d. "
                             "Its time \u201claughs\u201d cannot be read."));
}

// A stamp that cannot be read costs only the title it opens, which is
// named; the title before it keeps its in point and ends at the next stamp
// that can be read, as at any stamp, or has no out point where none
// follows. An out stamp (no text after it) that cannot be read is its own
// title's time, which cannot be read.
TEST(QuickTimeConverter, AnUnreadableStampCostsTheTitleItOpens)
{
    const auto named = [](int title, const char *line, const char *time) {
        return QStringLiteral("film.txt: 1 title has an unreadable or reversed time: title %1, \u201c%2\u201d. "
                              "Its time \u201c%3\u201d cannot be read.")
            .arg(title)
            .arg(QString::fromLatin1(line), QString::fromLatin1(time));
    };
    const struct {
        const char *why, *body, *dump;
        QString told;
    } cases[] = {
        {"the title before ends at the next readable stamp",
         "[00:00:03.00]\rsecond\r[00:00:0x.00]\rlettered\r[00:00:09.00]\rninth\r[00:00:10.00]\r",
         "/file 0001\r/tc 00:00:03:00 00:00:08:22\rsecond\r\r/file 0003\r/tc 00:00:09:00 00:00:10:00\rninth",
         named(2, "lettered", "00:00:0x.00")},
        {"or at its own out stamp after the skipped one",
         "[00:00:03.00]\rsecond\r[00:00:0x.00]\rlettered\r[00:00:09.00]\r",
         "/file 0001\r/tc 00:00:03:00 00:00:08:22\rsecond", named(2, "lettered", "00:00:0x.00")},
        {"two unreadable stamps in a row",
         "[00:00:03.00]\rsecond\r[x]\rthird\r[y]\rfourth\r[00:00:09.00]\r",
         "/file 0001\r/tc 00:00:03:00 00:00:08:22\rsecond", QStringLiteral("film.txt: 2 titles have unreadable or reversed times; the first is title 2, \u201cthird\u201d. "
                         "Its time \u201cx\u201d cannot be read.")},
        {"a stamp past the day cannot be read either",
         "[00:00:03.00]\rsecond\r[24:00:00.00]\rlate\r",
         "/file 0001\rsecond", named(2, "late", "24:00:00.00")},
        {"an unreadable out stamp is its title's",
         "[00:00:03.00]\rsecond\r[00:00:0x.00]\r[00:00:09.00]\rninth\r[00:00:10.00]\r",
         "/file 0002\r/tc 00:00:09:00 00:00:10:00\rninth", named(1, "second", "00:00:0x.00")},
    };
    for (const auto &c : cases) {
        QuickTimeConverter converter;
        Settings settings;
        EXPECT_EQ(ConverterHarness::convert(converter, header + QString::fromLatin1(c.body), settings),
                  QString::fromLatin1(c.dump))
            << c.why;
        EXPECT_EQ(converter.unusabletimes, c.told) << c.why;
    }
}

TEST(QuickTimeConverter, OnlyQuickTimeTextIsRead)
{
    QuickTimeConverter converter;
    Settings settings;
    EXPECT_EQ(ConverterHarness::refusalOf(converter, QStringLiteral("[00:00:01.00]\rHello"), settings),
              QStringLiteral("This is not a Quicktime text file"));
    EXPECT_TRUE(converter.titlelist.titles.isEmpty());
    EXPECT_TRUE(converter.messages.isEmpty());
    EXPECT_TRUE(converter.edls.isEmpty());
    // The marker in any case, on any line.
    EXPECT_EQ(ConverterHarness::convert(converter, QStringLiteral("\r{font:Geneva}{qttext}\r[00:00:01.00]\rHello"), settings),
              QStringLiteral("/file 0001\rHello"));
    EXPECT_TRUE(converter.messages.isEmpty());

    ImportSession session;
    session.setFormat(QStringLiteral("QuickTime"));
    session.setEncoding(QStringLiteral("UTF-8"));
    const ConverterHarness::TempFile file(QStringLiteral("plain.txt"), "Just text\n");
    // Refused as a fact of the file, naming it and the format.
    const ImportStatus status = session.importFile(file.ref());
    EXPECT_EQ(status.outcome, ImportOutcome::Failed);
    EXPECT_TRUE(status.refused);
    EXPECT_EQ(status.messages, QStringList{QStringLiteral("The file \"plain.txt\" could not be converted as "
                                                          "\"QuickTime\": This is not a Quicktime text file.")});
    EXPECT_EQ(session.titlelist(), QString());
}

TEST(QuickTimeConverter, TheSessionsSplitDistanceReachesTheConverter)
{
    ImportSession session;
    session.setFormat(QStringLiteral("QuickTime"));
    session.setEncoding(QStringLiteral("UTF-8"));
    session.setSplitDistance(5);
    const ConverterHarness::TempFile file(QStringLiteral("film.txt"), "{QTtext}\n[00:00:01.00]\nOne\n[00:00:02.00]\nTwo\n");
    session.importFile(file.ref());
    EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:01:20\rOne\r\r/file 0002\rTwo"));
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
