#include "ConverterHarness.h"

#include "import/AdobeEncoreConverter.h"
#include "import/ConversionRefused.h"

#include <gtest/gtest.h>

namespace {

QString dumpOf(const QString &text, const char *rate = "25")
{
    return ConverterHarness::read<AdobeEncoreConverter>(text, rate).dump;
}

} // namespace

TEST(AdobeEncoreConverter, TitleLinesAndTheirText)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"25", "1 10:00:01:00 10:00:03:12 Hello", "/file 0001\r/tc 10:00:01:00 10:00:03:12\rHello"},
        {"25", "10:00:01:00 10:00:03:12 Hello", "/file 0001\r/tc 10:00:01:00 10:00:03:12\rHello"},
        // Lines without timecodes are text; an empty one stands only last,
        // since before another it would end the block. The file's end is none.
        {"25", "1 10:00:01:00 10:00:03:12 Hello\nWorld\n\n2 10:00:04:00 10:00:05:00 Next\n\n",
         "/file 0001\r/tc 10:00:01:00 10:00:03:12\rHello\rWorld\r\r\r/file 0002\r/tc 10:00:04:00 10:00:05:00\rNext"},
        {"25", "1 10:00:01:00 10:00:03:12\nNext", "/file 0001\r/tc 10:00:01:00 10:00:03:12\rNext"},
        {"25", "1 10:00:01:00 10:00:03:12  Hi", "/file 0001\r/tc 10:00:01:00 10:00:03:12\r Hi"},
        {"25", "5 10:00:01:00 10:00:02:00 A\n9 10:00:03:00 10:00:04:00 B\n12 10:00:05:00 10:00:06:00 C",
         "/file 0001\r/tc 10:00:01:00 10:00:02:00\rA\r\r/file 0002\r/tc 10:00:03:00 10:00:04:00\rB\r\r"
         "/file 0003\r/tc 10:00:05:00 10:00:06:00\rC"},
        // Two times in their place make a title line, whatever the rule of
        // labels makes of them: one that runs on is kept, one past the day or
        // one drop frame skips gives a title that is skipped, never text.
        {"25", "1 10:00:01:00 10:00:02:00 A\n2 00:00:00:00 10:00:04:00 B\n3 10:00:05:25 10:00:06:00 C\n"
               "4 24:00:00:00 24:00:01:00 D\n5 10:00:07:00 10:00:08:00 E",
         "/file 0001\r/tc 10:00:01:00 10:00:02:00\rA\r\r/file 0002\r/tc 00:00:00:00 10:00:04:00\rB\r\r"
         "/file 0003\r/tc 10:00:05:25 10:00:06:00\rC\r\r/file 0005\r/tc 10:00:07:00 10:00:08:00\rE"},
        {"29.97", "1 10:00:01:00 10:00:02:00 A\n2 10:00:03:29 10:00:04:00 B\n3 00:01:00;00 00:01:02;00 C",
         "/file 0001\r/tc 10:00:01:00 10:00:02:00\rA\r\r/file 0002\r/tc 10:00:03:29 10:00:04:00\rB"},
        // The first title may start at zero; a first word without ":" is a number.
        {"25", "1 00:00:00:00 00:00:02:00 A\n2 00:00:03:00 00:00:04:00 B",
         "/file 0001\r/tc 00:00:00:00 00:00:02:00\rA\r\r/file 0002\r/tc 00:00:03:00 00:00:04:00\rB"},
        {"25", "Scene 10:00:01:00 10:00:02:00 Hi", "/file 0001\r/tc 10:00:01:00 10:00:02:00\rHi"},
        // A tab separates as a blank does.
        {"25", "1 10:00:01:00 10:00:02:00 A\n2\t10:00:03:00\t10:00:04:00\tB",
         "/file 0001\r/tc 10:00:01:00 10:00:02:00\rA\r\r/file 0002\r/tc 10:00:03:00 10:00:04:00\rB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dumpOf(QString::fromUtf8(c.file), c.rate), QString::fromUtf8(c.dump)) << c.file;
}

// Lines before the first title line are skipped and told; a script without
// any title line is refused.
TEST(AdobeEncoreConverter, LinesBeforeTheFirstTitle)
{
    const ConverterHarness::Outcome outcome = ConverterHarness::read<AdobeEncoreConverter>(
        QStringLiteral("Script header\n\nby hand\n1 10:00:01:00 10:00:02:00 A"));
    EXPECT_EQ(outcome.dump, QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:02:00\rA"));
    EXPECT_EQ(outcome.messages,
              QStringList{"film.txt: 2 lines before the first title were skipped: they hold no timecodes."});
    // Semicolons only: the first word has no ":" and is taken as the number,
    // so the out field is "Hi".
    for (const char *file : {"00;00;01;00 00;00;02;00 Hi", "\nA"})
        EXPECT_THROW(dumpOf(QString::fromUtf8(file)), ConversionRefused) << file;
}

// A title's further line of numbers, as scripts hold them, is its text:
// digits alone are no time, nor is a clock's "10:30", since a timecode has
// two separators or more. A line with one such time in the in time's
// place, a blank inside it or not, is told. The times stay as written, at either rate.
TEST(AdobeEncoreConverter, FurtherLinesOfNumbersAreText)
{
    const struct {
        const char *line;
        bool told; // a label's shape in the in time's place, where a title line holds two times
    } cases[] = {
        {"Call 555 1234 now", false},
        {"from 1939 1945 on", false},
        {"1 000 000 d'euros !", false},
        {"Les 3\u00A0000 hommes", false},
        {"5 4 3 2 1", false},
        {"1 2 3 go!", false},
        {"0800 123 456", false},
        {"Rooms 101 102 and 103", false},
        {"Flight 714 715 cancelled", false},
        {"- 3 10:30 the", false},
        {"\u00E9lan 3 2024 se\u00F1or", false},
        {"12\t000\t000", false},
        {"Trains 10:30 11:45 daily", false},
        {"10:30 on the dot", false},
        {"10:30 11:45 et 12:15.", false},
        {"Doors 10:30:00 close", true},
        {"10:30:00 sharp", true},
        {"3 00:00:05:00 Lost", true},
        {"3 00:00 :05:00 00:00:06:00 Lost", true},
        {"3 00:00: 05:00 00:00:06:00 Lost", true},
        // The writer's stand-in for a title line in the text.
        {"9 (00:00:07:00) 00:00:08:00 x", false},
    };
    const struct {
        const char *rate;
        const char *first, *second; // the titles' times as written
    } rates[] = {
        {"25", "00:00:01:00 00:00:02:12", "00:00:03:00 00:00:04:00"},
        {"29.97", "00:00:01;02 00:00:02;12", "00:00:03;00 00:00:04;29"},
    };
    for (const auto &rate : rates) {
        for (const auto &c : cases) {
            const QString line = QString::fromUtf8(c.line);
            const ConverterHarness::Outcome outcome = ConverterHarness::read<AdobeEncoreConverter>(
                QStringLiteral("1 %1 First\r\n%2\r\n2 %3 Second").arg(QLatin1String(rate.first), line,
                                                                      QLatin1String(rate.second)),
                rate.rate);
            EXPECT_EQ(outcome.dump, QStringLiteral("/file 0001\r/tc %1\rFirst\r%2\r\r/file 0002\r/tc %3\rSecond")
                                        .arg(QLatin1String(rate.first), line, QLatin1String(rate.second)))
                << c.line << " at " << rate.rate;
            EXPECT_EQ(outcome.messages.size(), c.told ? 1 : 0) << c.line << " at " << rate.rate;
        }
    }
}
