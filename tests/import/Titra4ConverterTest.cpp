#include "ConverterHarness.h"

#include "import/Titra4Converter.h"

#include <gtest/gtest.h>

namespace {

QString dumpOf(const QString &text, const char *rate = "24")
{
    return ConverterHarness::read<Titra4Converter>(text, rate).dump;
}

} // namespace

TEST(Titra4Converter, NumberPositionsAndText)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"24", "7\n0123.05\n0125.10\nHello\n#Whisper#", "/file 0007\r/tc 00:01:22:05 00:01:23:18\rHello\r<i>Whisper</i>"},
        {"25", "7\n0123.05\n0125.10\nHello", "/file 0007\r/tc 00:01:18:23 00:01:20:10\rHello"},
        {"29.97", "7\n0123.05\n0125.10\nHello", "/file 0007\r/tc 00:01:05;25 00:01:07;02\rHello"},
        {"24", "7\n \t0123.05 \t\n0125.10", "/file 0007\r/tc 00:01:22:05 00:01:23:18"},
        // Text after a whole position is no part of it.
        {"24", "7\n0123.05 in\n0125.10x\nHello", "/file 0007\r/tc 00:01:22:05 00:01:23:18\rHello"},
        {"24", "7\n0122.5 ; in\n\t0125.10\t; out", "/file 0007\r/tc 00:01:23:10 00:01:23:18"},
        // Whole feet take nothing after them, and what goes on as the
        // number is part of it: the title is skipped.
        {"24", "7\n0123 in\n0125.10\nHello", ""},
        {"24", "7\n0123.05\n0125.10 5\nHello", ""},
        {"24", "7\n0123.05\n0125. 10\nHello", ""},
        {"24", "1\n1.00\n2.00\n#Whisper\nWhisper#\n# Whisper #\n#\n##",
         "/file 0001\r/tc 00:00:00:16 00:00:01:08\r#Whisper\rWhisper#\r<i> Whisper </i>\r<i></i>\r<i></i>"},
        // Too short blocks and "@" blocks give no title; the blocks after them are read.
        {"24", "@header\n1\n1.00\n2.00\n\n1\n2\n\n2\n1.00\n2.00\nx\n\n\n",
         "/file 0002\r/tc 00:00:00:16 00:00:01:08\rx"},
        {"24", "0012a\n1.00\n2.00\n\nReel 2\n1.00\n2.00",
         "/file 0012\r/tc 00:00:00:16 00:00:01:08\r\r/file 0000\r/tc 00:00:00:16 00:00:01:08"},
        // An empty line after the number, or between the positions, is
        // passed over; a short block before a whole title stays apart.
        {"24", "1\n\n1.00\n2.00\nx\n\n2\n3.00\n\n4.00\ny",
         "/file 0001\r/tc 00:00:00:16 00:00:01:08\rx\r\r/file 0002\r/tc 00:00:02:00 00:00:02:16\ry"},
        {"24", "1\n\n2\n1.00\n2.00\nx\n\n3\n1.00\n\n4\n1.00\n2.00\ny",
         "/file 0002\r/tc 00:00:00:16 00:00:01:08\rx\r\r/file 0004\r/tc 00:00:00:16 00:00:01:08\ry"},
        // Two empty lines before a block shift it by a line.
        {"24", "1\n1.00\n2.00\n\n\n7\n0123.05\n0125.10\nHello",
         "/file 0001\r/tc 00:00:00:16 00:00:01:08\r\r/file 0000\r/tc 00:00:04:16 00:01:22:05\r0125.10\rHello"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dumpOf(QString::fromUtf8(c.file), c.rate), QString::fromUtf8(c.dump)) << c.file;
}
