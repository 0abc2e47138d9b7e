#include "ConverterHarness.h"

#include "import/FABConverter.h"

#include <gtest/gtest.h>

TEST(FABConverter, APictureLineIsATitleWithoutText)
{
    FABConverter converter;
    ConverterHarness::Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter,
                                        QStringLiteral("0001.tif 10:00:01:00 10:00:03:00 000 000 720 576\n"
                                                       "0002.tif\t10:00:04:00   10:00:05:00\t0\n"
                                                       "12a.tif 10:00:06:00 10:00:07:00 x\n"
                                                       "only three fields\n"
                                                       "\n"
                                                       "12.tif 10:00:08:00 10:00:09:00 x\n"
                                                       "title_12.tif 10:00:10:00 10:00:11:00 x\n"
                                                       "free text of four words"),
                                        settings),
              QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:03:00\r\r"
                             "/file 0002\r/tc 10:00:04:00 10:00:05:00\r\r"
                             "/file 0003a\r/tc 10:00:06:00 10:00:07:00\r\r"
                             "/file 0004\r/tc 10:00:08:00 10:00:09:00\r\r"
                             "/file title_12\r/tc 10:00:10:00 10:00:11:00\r\r"
                             "/file free\r/tc text of"));
    EXPECT_EQ(converter.titlelist.titles[4].eventnr, 5);
}
