#include "ConverterHarness.h"

#include "import/MauritiusFilmConverter.h"

#include <gtest/gtest.h>

TEST(MauritiusFilmConverter, NumberPositionsAndText)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"25", "12\n1234.08 / 1240.12\nHello", "/file 0012\r/tc 00:13:10:02 00:13:14:02\rHello"},
        {"24", "1\n10.5/11\nx", "/file 0001\r/tc 00:00:08:18 00:00:07:08\rx"},
        // Without its out position the title's point is not set: untimed.
        {"24", "1\n0010.00\nx", "/file 0001\rx"},
        {"29.97", "1234\n1234.08 / 1240.12\nx\ny\n", "/file 1234\r/tc 00:10:59;00 00:11:02;12\rx\ry"},
        // Short and empty blocks are passed over; a title number that is not a
        // number is 0, a negative one gives no file line; a position with a
        // sign is none, its title skipped.
        {"25", "1\n1.00 / 2.00\n\n\n\nA\n1.00 / 2.00\nx\n\n-3\n1.00 / 2.00\ny\n\n4\n-1.00 / 2.00\nz",
         "/file 0000\r/tc 00:00:00:16 00:00:01:07\rx\r\r/tc 00:00:00:16 00:00:01:07\ry"},
        // An empty line after the number is passed over; a number alone
        // before a whole title stays apart.
        {"25", "1\n\n1.00 / 2.00\nx\n\n2\n\n3\n1.00 / 2.00\ny",
         "/file 0001\r/tc 00:00:00:16 00:00:01:07\rx\r\r/file 0003\r/tc 00:00:00:16 00:00:01:07\ry"},
    };
    for (const auto &c : cases) {
        MauritiusFilmConverter converter;
        ConverterHarness::Settings settings{QString::fromLatin1(c.rate)};
        EXPECT_EQ(ConverterHarness::convert(converter, QString::fromUtf8(c.file), settings), QString::fromUtf8(c.dump))
            << c.file;
    }
}
