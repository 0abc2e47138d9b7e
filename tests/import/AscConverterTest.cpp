#include "ConverterHarness.h"

#include "import/AscConverter.h"

#include <gtest/gtest.h>

namespace {

QString dumpOf(AscConverter &converter, const QString &text)
{
    ConverterHarness::Settings settings;
    return ConverterHarness::convert(converter, text, settings);
}

} // namespace

TEST(AscConverter, TitleBlocksAfterTheControlBlock)
{
    const struct {
        const char *file;
        const char *dump;
    } cases[] = {
        {"@A\n\n12\n10:00:01:00\n10:00:03:00\nHello #world#",
         "/file 0012\r/tc 10:00:01:00 10:00:03:00\rHello <i>world</i>"},
        {"@A\n\n0012\n1\n2\nx\n\nA.12\n1\n2\n#a# #b\n\n12.tif.x\n1\n2\n#two\nlines#",
         "/file 0012\r/tc 1 2\rx\r\r/file A12\r/tc 1 2\r<i>a</i> <i>b\r\r/file 0012tif\r/tc 1 2\r<i>two\rlines<i>"},
        // Blocks shorter than number, in and out and control blocks anywhere
        // are passed over, a block of those three alone is a title without
        // text; blanks beside a time are no part of it.
        {"@A\n\n1\n2\n\n3\n4\n5\n\n@B\n1\n2\n3\nx\n\n5\n 10:00:01:00 \n10:00:02:00\nx\nend\n",
         "/file 0003\r/tc 4 5\r\r/file 0005\r/tc 10:00:01:00 10:00:02:00\rx\rend"},
        // Two empty lines shift the next block by one line.
        {"@A\n\n\n12\n10:00:01:00\n10:00:03:00\nHello", "/file 0000\r/tc 12 10:00:01:00\r10:00:03:00\rHello"},
    };
    for (const auto &c : cases) {
        AscConverter converter;
        EXPECT_EQ(dumpOf(converter, QString::fromUtf8(c.file)), QString::fromUtf8(c.dump)) << c.file;
        EXPECT_TRUE(converter.messages.isEmpty());
    }
}

TEST(AscConverter, AFileThatDoesNotBeginWithAtIsRefused)
{
    for (const char *file : {" @A\n\n12\n1\n2\nx", "\t@", "12\n1\n2\nx", ""}) {
        AscConverter converter;
        ConverterHarness::Settings settings;
        EXPECT_EQ(ConverterHarness::refusalOf(converter, QString::fromUtf8(file), settings),
                  QStringLiteral("This is not a Cheetah (.asc) file"))
            << file;
        EXPECT_TRUE(converter.titlelist.titles.isEmpty());
        EXPECT_TRUE(converter.messages.isEmpty());
        EXPECT_TRUE(converter.edls.isEmpty());
    }
}
