/*
 * Runs short Titra lists, held in strings, through the converter and checks timecodes, numbering,
 * text and messages. Lines holding "@" open the blocks, and a block's first line gives its in and
 * out points as feet and frames. A position becomes a frame count at 16 frames a foot, and that
 * count is split at the frame rate. Later tests cover what gives no title, whose calculator holds
 * the gauge and what a cancelled run leaves.
 */
#include "ConverterHarness.h"

#include "import/ConversionRefused.h"
#include "import/TitraConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

// A foot is 16 frames, so 100.00 is frame 1600: 64 seconds at 25, 66 seconds and 16 frames at 24.
// The out point comes one frame after its own position: 102.00 is frame 1632, which at 25 is
// 00:01:05:07, and the title ends at 00:01:05:08.
TEST(TitraConverter, FeetBecomeTimecodesAtTheRate)
{
    struct Case { const char *block; const char *rate; const char *start; const char *ende; };
    // In the last case the digits after the point exceed a foot's 16 frames and are simply added:
    // 100.20 is 1600 + 20 = 1620, or 64 seconds and 20 frames at 25.
    const Case cases[] = {
        {"100.00-102.00\rOne\rTwo", "25", "00:01:04:00", "00:01:05:08"},
        {"100.00-102.00\rOne\rTwo", "24", "00:01:06:16", "00:01:08:01"},
        {"100.00-102.00\rOne\rTwo", "29.97", "00:00:53;10", "00:00:54;13"},
        {"*100.00-102.00 remark\rOne", "25", "00:01:04:00", "00:01:05:08"},
        {"100.20-100.25\rOne", "25", "00:01:04:20", "00:01:05:01"}, // frame digits are not carried
    };
    for (const Case &c : cases) {
        TitraConverter converter;
        Settings settings{QString::fromLatin1(c.rate)};
        ConverterHarness::convert(converter, QStringLiteral("Titra list\r@\r") + QString::fromLatin1(c.block), settings);
        // Stops the test before titles[0] is read from an empty list.
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.block;
        EXPECT_EQ(converter.titlelist.titles[0].start, QString::fromLatin1(c.start)) << c.block << " at " << c.rate;
        EXPECT_EQ(converter.titlelist.titles[0].ende, QString::fromLatin1(c.ende)) << c.block << " at " << c.rate;
    }
}

TEST(TitraConverter, BlocksAndTheirLines)
{
    // The dumps are at 25 frames a second, so 102.00 reads 00:01:05:07 as an in point but
    // 00:01:05:08 as an out point. Numbers count the titles made, not the "@" lines, which is why
    // a block following an empty one is still 0001.
    ConverterHarness::expectDumps<TitraConverter>({
        {"remarks become comment lines, empty lines are dropped, blanks kept but at the file's end",
         "@\r100.00-102.00\r** remark\r\r  \rText\r  ",
         "/file 0001\r/tc 00:01:04:00 00:01:05:08\r/ ** remark\r  \rText"},
        {"empty lines after @ stand before the position line", "@\r\r\r100.00-102.00\rText",
         "/file 0001\r/tc 00:01:04:00 00:01:05:08\rText"},
        {"a block without text makes no title and uses no number", "@\r100.00-102.00\r\r\r@\r102.00-104.00\rB",
         "/file 0001\r/tc 00:01:05:07 00:01:06:15\rB"},
        {"text before the first @ is ignored", "100.00-102.00\rNot a title\r@\r102.00-104.00\rB",
         "/file 0001\r/tc 00:01:05:07 00:01:06:15\rB"},
        {"@ with blanks after it is text", "@\r100.00-102.00\rA\r@ \rB",
         "/file 0001\r/tc 00:01:04:00 00:01:05:08\rA\r@ \rB"},
        // The last "@" line ends the list with a line end after it or without,
        // and with the blanks of the file's end.
        {"a last @ without line end", "@\r100.00-102.00\rA\r@\r102.00-104.00\rB\r@",
         "/file 0001\r/tc 00:01:04:00 00:01:05:08\rA\r\r/file 0002\r/tc 00:01:05:07 00:01:06:15\rB"},
        {"a last @ with blanks after it", "@\r100.00-102.00\rA\r@\r102.00-104.00\rB\r@ \t \r",
         "/file 0001\r/tc 00:01:04:00 00:01:05:08\rA\r\r/file 0002\r/tc 00:01:05:07 00:01:06:15\rB"},
        {"a last @ with a line end", "@\r100.00-102.00\rA\r@\r102.00-104.00\rB\r@\r",
         "/file 0001\r/tc 00:01:04:00 00:01:05:08\rA\r\r/file 0002\r/tc 00:01:05:07 00:01:06:15\rB"},
        {"a last @ after an @ line", "@\r100.00-102.00\rA\r@\r@", "/file 0001\r/tc 00:01:04:00 00:01:05:08\rA"},
        {"a last line that ends in @ is text", "@\r100.00-102.00\rA text@",
         "/file 0001\r/tc 00:01:04:00 00:01:05:08\rA text@"},
        {"@ at the end of a longer line also cuts", "@\r100.00-102.00\rA text@\r102.00-104.00\rB",
         "/file 0001\r/tc 00:01:04:00 00:01:05:08\rA text\r\r/file 0002\r/tc 00:01:05:07 00:01:06:15\rB"},
    });
}

// A block whose first line holds no in and out positions is skipped and
// told; a list without any title is refused.
TEST(TitraConverter, BlocksWithoutPositions)
{
    // Each of these lacks a full pair: one position alone, blanks round the dash, no number at
    // all, or no number after the dash. The block after it must still be read, and takes number 1.
    for (const char *first : {"100.00", "100.00 - 102.00", "no positions", "-5.00-x", "100.00-x"}) {
        TitraConverter converter;
        Settings settings;
        EXPECT_EQ(ConverterHarness::convert(converter, QStringLiteral("@\r%1\rOne\r@\r102.00-104.00\rB").arg(QString::fromUtf8(first)),
                                            settings),
                  QStringLiteral("/file 0001\r/tc 00:01:05:07 00:01:06:15\rB"))
            << first;
        EXPECT_EQ(converter.messages,
                  QStringList{"film.txt: 1 block was skipped: its first line holds no in and out positions."})
            << first;
    }
    TitraConverter converter;
    Settings settings;
    // The positions are well formed here, but they stand before any "@", so they belong to no
    // block and the list ends up without titles.
    EXPECT_THROW(ConverterHarness::convert(converter, QStringLiteral("100.00-102.00\rText without an @ line"), settings),
                 ConversionRefused);
}

// The gauge is set on the run's own calculator: the run reads 35 mm feet
// whatever the session's calculator holds, and leaves that one as it was.
TEST(TitraConverter, TheGaugeIsTheRunsOwn)
{
    TitraConverter converter;
    Settings settings;
    // At 16 mm a foot has 40 frames, so reading with this gauge would put 100.00 at frame 4000, or
    // 00:02:40:00, instead of 00:01:04:00.
    settings.tc.Gauge(16);
    ConverterHarness::convert(converter, QStringLiteral("@\r100.00-102.00\rOne"), settings);
    EXPECT_EQ(converter.titlelist.titles[0].start, QStringLiteral("00:01:04:00"));
    EXPECT_EQ(settings.tc.Gauge(), 16);
}

// Twelve blocks are enough for one progress report, which comes after the tenth; the last two
// blocks show that reading stops there.
TEST(TitraConverter, CancelKeepsTheTitlesSoFar)
{
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("@\r%1.00-%2.00\rTitle\r").arg(i * 10).arg(i * 10 + 5);
    TitraConverter converter;
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, text, 1), QList<int>{88}); // 33 + 66 x 10 / 12
    EXPECT_EQ(converter.titlelist.titles.size(), 10);
    // A cancelled run is still finished off: the ten titles read so far leave an entry in edls.
    EXPECT_EQ(converter.edls.size(), 1);
}
