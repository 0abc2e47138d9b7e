/*
 * Checks how fixed groups of four lines (a header, two text lines and a separator) become numbered
 * titles, and what progress and cancelling leave behind.
 */
#include "ConverterHarness.h"

#include "import/PowerSubtitlingConverter.h"

#include <gtest/gtest.h>

TEST(PowerSubtitlingConverter, Lists)
{
    // Position alone makes a header. With one empty line too many, the second group is "", "2) c
    // d", "B": its empty header gives number 0000 and the real header becomes text. Fields like "a
    // b" are no times, so those dumps have no /tc line.
    ConverterHarness::expectDumps<PowerSubtitlingConverter>({
        {"empty", "", ""},
        {"blank lines only", "\r  \r\t\r", ""},
        {"one title", "1) 10:00:00:00 10:00:02:00\rHello\rWorld\r", "/file 0001\r/tc 10:00:00:00 10:00:02:00\rHello\rWorld"},
        {"one-line title and empty first line, which is left out",
         "1) a b\rHello\r\r\r2) c d\r\rSecond\r",
         "/file 0001\rHello\r\r/file 0002\rSecond"},
        {"blank ends dropped, last group filled up", "\r \r1) a b\rA\r\r\r2) c d\rB\r\r ",
         "/file 0001\rA\r\r/file 0002\rB"},
        {"an empty line too many shifts the groups", "1) a b\rA\r\r\r\r2) c d\rB\r",
         "/file 0001\rA\r\r/file 0000\r2) c d\rB"},
        // Runs of blanks separate the fields once, leading ones not at all.
        {"headers", "12) a b\rA\r\r\r12 a b\rB\r\r\r 12) a b\rC\r\r\r7)  b c\rD",
         "/file 0012\rA\r\r/file 0012\rB\r\r/file 0012\rC\r\r/file 0007\rD"},
        {"text taken as it stands", "1) a b\r  <i>x</i>  \r y ", "/file 0001\r  <i>x</i>  \r y "},
    });
}

TEST(PowerSubtitlingConverter, ProgressAndCancel)
{
    QString list;
    for (int i = 1; i <= 14; ++i)
        list += QStringLiteral("%1) a b\rT\r\r\r").arg(i);
    PowerSubtitlingConverter converter;
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{33, 57, 81}));
    PowerSubtitlingConverter cancelled;
    // Reports count from 1, so the 0 above cancels nothing, while 2 stops at the second report.
    ConverterHarness::convertCancellingAt(cancelled, list, 2);
    EXPECT_EQ(cancelled.titlelist.titles.size(), 6);
    // A cancelled run still makes its edit list from the titles kept.
    EXPECT_EQ(cancelled.edls.size(), 1);
}
