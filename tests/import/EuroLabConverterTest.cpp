#include "ConverterHarness.h"

#include "import/EuroLabConverter.h"

#include <gtest/gtest.h>

namespace {

ConverterHarness::Outcome run(const QString &text, const char *rate = "24", qint32 splitdistance = 3)
{
    EuroLabConverter converter;
    ConverterHarness::Settings settings{QString::fromLatin1(rate)};
    settings.apply(converter);
    converter.splitdistance = splitdistance;
    converter.Convert(ImportContent::fromText(text), QString());
    return {converter.titlelist.dump(true), converter.messages};
}

} // namespace

TEST(EuroLabConverter, RecordsFromInToOut)
{
    const struct {
        const char *rate;
        qint32 split;
        const char *file;
        const char *dump;
    } cases[] = {
        {"24", 3, "# header\nin: 0123.05\nHello\nout: 0125.10", "/file 0001\r/tc 00:01:22:05 00:01:23:18\rHello"},
        {"25", 3, "# header\nIN: 0123.05\nHello\nOut: 0125.10\n", "/file 0001\r/tc 00:01:18:23 00:01:20:10\rHello"},
        // An open out point closes the split distance before the next in point.
        {"24", 3, "#\nin: 0123.05\nA\nout: 0.0\nin: 0130.00\nB\nout: 0135.00",
         "/file 0001\r/tc 00:01:22:05 00:01:26:13\rA\r\r/file 0002\r/tc 00:01:26:16 00:01:30:00\rB"},
        {"24", 0, "#\nin: 0123.05\nA\nout: 0.0\nin: 0130.00\nB\nout: 0135.00",
         "/file 0001\r/tc 00:01:22:05 00:01:26:16\rA\r\r/file 0002\r/tc 00:01:26:16 00:01:30:00\rB"},
        {"24", 3, "#\nin: 0123.05\nA\nout: 0.05\nin: 0\nB\nout: 0001.00",
         "/file 0001\r/tc 00:01:22:05 23:59:59:21\rA\r\r/file 0002\r/tc 00:00:00:00 00:00:00:16\rB"},
        // Skipped records leave an open out point open.
        {"24", 3, "#\nin: 0123.05\nA\nout: 0.0\nin: 0125.00\nout: 0126.00\nin: 0130.00\nB\nout: 0135.00",
         "/file 0001\r/tc 00:01:22:05 00:01:26:13\rA\r\r/file 0002\r/tc 00:01:26:16 00:01:30:00\rB"},
        {"24", 3, "#\nin: 0123.05\nA\nout: 0.0\nin: 1\nx", "/file 0001\r/tc 00:01:22:05 00:00:00:00\rA"},
        // Nor does an in point past the day, whose own title is skipped.
        {"24", 3, "#\nin: 0123.05\nA\nout: 0.0\nin: 129600.00\nB\nout: 129601.00",
         "/file 0001\r/tc 00:01:22:05 00:00:00:00\rA"},
        // Two empty lines before "in: " make the out line text; the empty
        // line before it is left out, as it would end the block.
        // The out point then empty is not set, the title kept untimed; one
        // without its mark's blank cannot be read, the title skipped.
        {"24", 3, "#\nin: 0001.00\nA\n\nout: 0002.00\n\n\nin: 0003.00\nB\nout:0004.00",
         "/file 0001\rA\rout: 0002.00"},
        {"24", 3, "Three lines\nof a header\nnot marked", ""},
        // The empty lines and lines of blanks a file ends with are none of
        // its last title: its out line stays its own.
        {"24", 3, "# header\r\nin: 0123.05\r\nHello\r\nout: 0125.10\r\n\r\n\r\n",
         "/file 0001\r/tc 00:01:22:05 00:01:23:18\rHello"},
        {"24", 3, "# header\nin: 0123.05\nHello\nout: 0125.10\n \n\t\n\n",
         "/file 0001\r/tc 00:01:22:05 00:01:23:18\rHello"},
    };
    for (const auto &c : cases) {
        const auto result = run(QString::fromUtf8(c.file), c.rate, c.split);
        EXPECT_EQ(result.dump, QString::fromUtf8(c.dump)) << c.file;
        EXPECT_TRUE(result.messages.isEmpty()) << c.file;
    }
}

// A file that begins with its "in: " line reads its first in point as 0
// feet, as the format has it; the reader says so.
TEST(EuroLabConverter, AFileThatBeginsWithInIsReported)
{
    const auto result = run(QStringLiteral("in: 0123.05\nHello\nout: 0125.10\nin: 0130.00\nB\nout: 0135.00"));
    EXPECT_EQ(result.dump, QStringLiteral("/file 0001\r/tc 00:00:00:00 00:01:23:18\rHello\r\r"
                                          "/file 0002\r/tc 00:01:26:16 00:01:30:00\rB"));
    EXPECT_EQ(result.messages, QStringList{QStringLiteral("film.txt: the first title's in point reads as 00:00:00:00: "
                                                          "the file begins with its \"in: \" line, where a header "
                                                          "line belongs.")});
}

// The session hands the application's split distance over; 3 until it is set.
TEST(EuroLabConverter, TheSessionHandsOverTheSplitDistance)
{
    ConverterHarness::TempFile file(QStringLiteral("film.txt"),
                                    "#\nin: 0123.05\nA\nout: 0.0\nin: 0130.00\nB\nout: 0135.00\n");
    ImportSession session;
    ASSERT_TRUE(session.setFormat(QStringLiteral("EuroLab")));
    session.setFrameRate(QStringLiteral("24"));
    session.importFile(file.ref());
    EXPECT_EQ(session.converter()->titlelist.titles[0].ende, QStringLiteral("00:01:26:13"));
    session.setSplitDistance(0);
    EXPECT_EQ(session.convert().outcome, ImportOutcome::Converted);
    EXPECT_EQ(session.converter()->titlelist.titles[0].ende, QStringLiteral("00:01:26:16"));
}
