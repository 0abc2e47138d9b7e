/*
 * Runs TimeCodeDieseConverter on short texts whose lines end in carriage returns and compares what
 * it builds with the expected titles. The first test is a table whose rows go through the harness
 * as a dump of the whole title list. The other two call a converter directly, since they look into
 * single titles, at the progress values and at what a cancelled run leaves behind.
 */
#include "ConverterHarness.h"

#include "import/TimeCodeDieseConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(TimeCodeDieseConverter, MarkersTimecodesAndText)
{
    // A row is a label, the input and the expected dump. File numbers count the markers, not the
    // titles that come out: where the second block is skipped, the dump goes from 0001 to 0003.
    ConverterHarness::expectDumps<TimeCodeDieseConverter>({
        {"no marker line: nothing", "10:00:01:05 10:00:03:10\rText", ""},
        {"a marker with words after a space", "@ 17\r1:0 2:0\rA", "/file 0001\r/tc 01:00 02:00\rA"},
        {"@ without a space, or after a blank, is text", "@\r1:0 2:0\rA\r@x\r @", "/file 0001\r/tc 01:00 02:00\rA\r@x\r @"},
        {"# and # with words end the list; #x is text", "@\r1:0 2:0\r#x\r# end\r@\r3:0 4:0\rB", "/file 0001\r/tc 01:00 02:00\r#x"},
        {"an empty line before the next marker stays", "@\r1:0 2:0\rA\r\r@\r3:0 4:0\rB",
         "/file 0001\r/tc 01:00 02:00\rA\r\r\r/file 0002\r/tc 03:00 04:00\rB"},
        {"the file's trailing empty lines and lines of blanks are none", "@\r1:0 2:0\rA\r\r  \r\t\r\r",
         "/file 0001\r/tc 01:00 02:00\rA"},
        {"two spaces separate once", "@\r1:0  2:0\rA", "/file 0001\r/tc 01:00 02:00\rA"},
        {"a leading space is no part of the in point", "@\r 1:0 2:0\rA", "/file 0001\r/tc 01:00 02:00\rA"},
        {"timecodes are kept as written", "@\r10.00.01.05 10.00.03.10\rA", "/file 0001\r/tc 10.00.01.05 10.00.03.10\rA"},
        // "3:0 4:0" is no label: that title is skipped.
        {"the separator is chosen once per file", "@\r1:0\t2:0\rA\r@\r3:0 4:0\rB\r@\r5:0\t6:0\rC",
         "/file 0001\r/tc 01:00 02:00\rA\r\r/file 0003\r/tc 05:00 06:00\rC"},
        {"a timecode line # ends the list once the separator is known", "@\r1:0 2:0\rA\r@\r#\rB", "/file 0001\r/tc 01:00 02:00\rA"},
        {"a first timecode line # is the separator", "@\r#\rB", "/file 0001\rB"},
        {"a marker as the last line", "@\r1:0 2:0\rA\r@", "/file 0001\r/tc 01:00 02:00\rA\r\r/file 0002"},
        {"a line without separator leaves it to the next marker", "@\r1:0\rA\r@\r3:0 4:0\rB",
         "/file 0001\rA\r\r/file 0002\r/tc 03:00 04:00\rB"},
    });
}

// A marker directly after a marker is the first one's timecode line.
TEST(TimeCodeDieseConverter, AMarkerAsTimecodeLine)
{
    TimeCodeDieseConverter converter;
    Settings settings;
    // The second marker takes "@ x" as its timecode line, so the next "@" opens title 3. Counted
    // as a marker of its own, "@ x" would make four titles.
    ConverterHarness::convert(converter, QStringLiteral("@\r1:0 2:0\rA\r@\r@ x\r@\r3:0 4:0\rB"), settings);
    const auto &titles = converter.titlelist.titles;
    ASSERT_EQ(titles.size(), 3);
    // Points without a digit are not set.
    EXPECT_EQ(titles[1].start, QString());
    EXPECT_EQ(titles[1].ende, QString());
    // The separating blank parts "@ x"; the piece before it is kept as written although the in
    // point stays empty.
    EXPECT_EQ(titles[1].unsetpoint(), QStringLiteral("@"));
    EXPECT_EQ(titles[2].eventnr, 3);
    EXPECT_EQ(titles[2].start, QStringLiteral("03:00"));
}

TEST(TimeCodeDieseConverter, ProgressOnLines10To30AndCancel)
{
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << ((i % 3 == 1) ? QStringLiteral("@") : i % 3 == 2 ? QStringLiteral("1:0 2:0") : QStringLiteral("Text"));
    lines[9] = QStringLiteral("More text"); // line 10 is no marker
    const QString text = lines.join(QLatin1Char('\r'));
    TimeCodeDieseConverter converter;
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, text, 0), (QList<int>{55, 77, 99}));
    ConverterHarness::convertCancellingAt(converter, text, 1);
    EXPECT_EQ(converter.titlelist.titles.size(), 3);
    EXPECT_EQ(converter.titlelist.titles[2].lines, (QStringList{QStringLiteral("Text"), QStringLiteral("More text")}));
    EXPECT_EQ(converter.edls.size(), 1);
}
