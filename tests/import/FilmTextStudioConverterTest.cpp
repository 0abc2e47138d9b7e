/*
 * Checks how Filmtext Studio lists become titles by comparing the list text that a conversion
 * gives. A small helper runs a fresh converter for each text at a chosen frame rate, 25 unless
 * told otherwise; the table of lists and the cancel test go through the shared harness instead.
 */
#include "ConverterHarness.h"

#include "import/FilmTextStudioConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

namespace {

QString convert(const QString &text, const QString &rate = QStringLiteral("25"))
{
    FilmTextStudioConverter converter;
    Settings settings{rate};
    return ConverterHarness::convert(converter, text, settings);
}

} // namespace

TEST(FilmTextStudioConverter, FeetAndFramesAtTheChosenRate)
{
    // A foot is 16 frames and the end frame is counted in: 90-00 is frame 1440, at 24 a second
    // exactly one minute, and 95-08 is 1528, written as 1529, so 00:01:03:17.
    const QString title = QStringLiteral("12 90-00 x 95-08\rHello");
    EXPECT_EQ(convert(title, QStringLiteral("24")), QStringLiteral("/file 0012\r/tc 00:01:00:00 00:01:03:17\rHello"));
    EXPECT_EQ(convert(title), QStringLiteral("/file 0012\r/tc 00:00:57:15 00:01:01:04\rHello"));
    // Blanks may take the place of the hyphens, and 29.97 is written with the drop-frame
    // semicolon.
    EXPECT_EQ(convert(QStringLiteral("1 0 0 x 0 0\rA"), QStringLiteral("29.97")),
              QStringLiteral("/file 0001\r/tc 00:00:00;00 00:00:00;01\rA"));
}

TEST(FilmTextStudioConverter, Lists)
{
    const QString header = QStringLiteral("Filmtext Studio list\rReel 1\r");
    // Three line ends in a row part the blocks, what stands before the last run of ten hyphens is
    // dropped, and a first line without six fields loses its times but keeps the text under it.
    // Twenty-five hyphens make two separators and leave five as such a first line.
    ConverterHarness::expectDumps<FilmTextStudioConverter>({
        {"empty", "", ""},
        {"after the separator line", header + "----------\r1 0-25 x 0-49\rHello\r\r\r2 0-50 x 0-74\r  World  \r   ",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rHello\r\r/file 0002\r/tc 00:00:02:00 00:00:03:00\rWorld"},
        {"the last of several separators", "----------\r9 0-0 x 0-0\r----------\r1 0-25 x 0-49\rA",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA"},
        {"no separator: all of it", "1 0-25 x 0-49\rA", "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA"},
        {"25 hyphens leave five", "-------------------------\r1 0-25 x 0-49\rA", "1 0-25 x 0-49\rA"},
        {"five fields", "1 0-25 x 0\rA", "A"},
        {"tabs do not part fields", "1\t0\t25\tx\t0\t49\rA", "A"},
        {"one empty line is no separator", "1 0-25 x 0-49\rA\r\r2 0-50 x 0-74\rB",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r2 0-50 x 0-74\rB"},
        {"F blocks give no title", "F 1 2\rx\r\r\r1 0-25 x 0-49\rA\r\r\rf\r\r\r\rF after an empty line",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r\r"},
        {"line ends at the end give no title", "1 0-25 x 0-49\rA\r\r\r\r\r",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA"},
        {"five empty lines give an empty title between", "1 0-25 x 0-49\rA\r\r\r\r\r\r2 0-50 x 0-74\rB",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r\r\r\r/file 0002\r/tc 00:00:02:00 00:00:03:00\rB"},
        {"three empty lines give none", "1 0-25 x 0-49\rA\r\r\r\r2 0-50 x 0-74\rB",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r\r/file 0002\r/tc 00:00:02:00 00:00:03:00\rB"},
    });
}

TEST(FilmTextStudioConverter, ProgressAndCancel)
{
    QStringList blocks;
    for (int i = 1; i <= 25; ++i)
        blocks << QStringLiteral("%1 0-25 x 0-49\rT").arg(i);
    const QString list = blocks.join(QStringLiteral("\r\r\r"));
    FilmTextStudioConverter converter;
    // Reports after 10 and 20 of the 25 blocks: 33 + 66 * 10 / 25 = 59 and 33 + 66 * 20 / 25 = 85,
    // fractions dropped.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{59, 85}));
    FilmTextStudioConverter cancelled;
    ConverterHarness::convertCancellingAt(cancelled, list, 1);
    // Cancelled at the first report, the run keeps the ten titles it had and still builds its edit
    // list.
    EXPECT_EQ(cancelled.titlelist.titles.size(), 10);
    EXPECT_EQ(cancelled.edls.size(), 1);
}
