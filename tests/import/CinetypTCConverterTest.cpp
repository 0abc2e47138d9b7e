/*
 * Checks the reading of Cinetyp lists with dotted timecodes, first one time field through
 * convertTC(), then whole lists. A list is split into blocks at empty lines; a block's first line
 * holds both times around a dash, its second the number and the first line of text. convertTC()
 * writes the time with the separators of the rate set on the converter. The last test sends a list
 * through the exporter and back.
 */
#include "ConverterHarness.h"
#include "export/ExportFixture.h"

#include "import/CinetypTCConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::DumpCase;
using ConverterHarness::Settings;

TEST(CinetypTCConverter, ConvertTC)
{
    // ";" (before the frames at 29.97 drop frame, as the export writes it)
    // and ":" part the fields as "." does; null: no time, its title skipped.
    const struct {
        const char *rate;
        const char *dotted;
        const char *timecode;
    } cases[] = {
        {"25", "01.00.10.12", "01:00:10:12"}, {"25", " 01.00.10.12. ", "01:00:10:12"},
        {"29.97", "01.00.10.12", "01:00:10;12"}, {"25", "1.0.10.12", "01:00:10:12"},
        {"25", "01:00:10:12", "01:00:10:12"}, {"25", "24.00.00.00", nullptr},
        {"25", "01.00.10;12.", "01:00:10:12"}, {"29.97", "00.01.00;02.", "00:01:00;02"},
        {"29.97", "23.59.59;29.", "23:59:59;29"}, {"29.97", "24.00.00;00.", nullptr},
        {"25", "25.00.05.00", nullptr}, {"25", "23.59.59.25", nullptr},
        {"25", "00.00.0x.12", nullptr}, {"25", "-00.00.01.00", nullptr}, {"25", "", ""},
    };
    // A missing value stands for a time that cannot be read, which is not the same as the empty
    // field in the last case: that one comes back as an empty string.
    for (const auto &c : cases) {
        CinetypTCConverter converter;
        Settings settings{QLatin1String(c.rate)};
        settings.apply(converter);
        const std::optional<QString> due = c.timecode ? std::optional<QString>(QLatin1String(c.timecode)) : std::nullopt;
        EXPECT_EQ(converter.convertTC(QLatin1String(c.dotted)), due) << c.rate << " " << c.dotted;
    }
    // Without settings.apply() the converter has no rate to check or format by, so it returns the
    // bare digits.
    CinetypTCConverter withoutCalculator;
    EXPECT_EQ(withoutCalculator.convertTC(QStringLiteral(" 01.00.10.12. ")), QStringLiteral("01001012"));
}

TEST(CinetypTCConverter, Lists)
{
    // The place of a line in its block decides what it is. In the last case the third line end
    // opens the second block with an empty line, so there is no time line, the times are read as
    // the number line, whose leading "01" gives 0001, and "2 B" becomes text. Text without a
    // number gets 0000 and loses one blank, so three blanks leave two.
    ConverterHarness::expectDumps<CinetypTCConverter>({
        {"empty", "", ""},
        {"two blocks", "01.00.10.12-01.00.12.05\r1 Hello\rWorld\r\r01.00.13.00. - 01.00.14.00.\r2 Again",
         "/file 0001\r/tc 01:00:10:12 01:00:12:05\rHello\rWorld\r\r/file 0002\r/tc 01:00:13:00 01:00:14:00\rAgain"},
        {"a line end at the end adds no line", "01.00.10.12-01.00.12.05\r1 Hello\r",
         "/file 0001\r/tc 01:00:10:12 01:00:12:05\rHello"},
        {"the single-line block after a final empty line", "01.00.10.12-01.00.12.05\r1 Hello\r\r",
         "/file 0001\r/tc 01:00:10:12 01:00:12:05\rHello"},
        // The file's trailing empty lines and lines of blanks hold nothing.
        {"empty lines at the end", "01.00.10.12-01.00.12.05\r\n1 Hello\r\n\r\n\r\n",
         "/file 0001\r/tc 01:00:10:12 01:00:12:05\rHello"},
        {"lines of blanks at the end", "01.00.10.12-01.00.12.05\r1 Hello\r   \r\r \r",
         "/file 0001\r/tc 01:00:10:12 01:00:12:05\rHello"},
        {"no dash: no times", "01.00.10.12 01.00.12.05\r7 x", "/file 0007\rx"},
        {"number alone", "01.00.10.12-01.00.12.05\r12", "/file 0012\r/tc 01:00:10:12 01:00:12:05\r"},
        {"the character after the number is dropped", "01.00.10.12-01.00.12.05\r3\tx y",
         "/file 0003\r/tc 01:00:10:12 01:00:12:05\ry"},
        // Blanks before the number are none of the line; before text that
        // begins with no digit they stand as the line has them.
        {"blanks before the number", "01.00.10.12-01.00.12.05\r \t 3 Premi\u00E8re ligne",
         "/file 0003\r/tc 01:00:10:12 01:00:12:05\rPremi\u00E8re ligne"},
        {"blanks before no number", "01.00.10.12-01.00.12.05\r   x y", "/file 0000\r/tc 01:00:10:12 01:00:12:05\r  x y"},
        {"an extra empty line shifts the block, and is left out of it",
         "01.00.01.00-01.00.02.00\r1 A\r\r\r01.00.03.00-01.00.04.00\r2 B",
         "/file 0001\r/tc 01:00:01:00 01:00:02:00\rA\r\r/file 0001\r2 B"},
    });
}

TEST(CinetypTCConverter, ProgressAndCancel)
{
    // The first arg() fills both places marked %1, so the in and out points share a second and the
    // title lasts 10 frames.
    QString list;
    for (int i = 1; i <= 21; ++i)
        list += QStringLiteral("01.00.%1.00-01.00.%1.10\r%2 T\r\r").arg(i, 2, 10, QLatin1Char('0')).arg(i);
    CinetypTCConverter converter;
    // 21 blocks (the empty line after the last is none): blocks 0, 10 and 20.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{33, 66, 99}));
    CinetypTCConverter cancelled;
    ConverterHarness::convertCancellingAt(cancelled, list, 2);
    // The second report comes at block 10 after its title was added, so 11 titles remain.
    EXPECT_EQ(cancelled.titlelist.titles.size(), 11);
    EXPECT_EQ(cancelled.edls.size(), 1);
}

// Lists the export window's Cinetyp exporter writes read back alike.
TEST(CinetypTCConverter, RoundTripOfTheExporter)
{
    // The list has no /file lines, so the numbers in the result were written by the exporter and
    // read back. The second title ends on frame 24, the last one of a second at 25 frames, and the
    // accented letter checks that the bytes written and the Windows Latin 1 decoding agree.
    const QString list = QStringLiteral("/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r/tc 10:00:04:00 10:00:06:24\rCaf\u00E9");
    const QByteArray bytes =
        ExportFixture::exportBytes(QStringLiteral("Cinetyp Timecode"), ExportFixture::document(list));
    CinetypTCConverter converter;
    Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter, TextEncoding::windowsLatin1().decode(bytes), settings),
              QStringLiteral("/file 0001\r/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r"
                             "/file 0002\r/tc 10:00:04:00 10:00:06:24\rCaf\u00E9"));
}
