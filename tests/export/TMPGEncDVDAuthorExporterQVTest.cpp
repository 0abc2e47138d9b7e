#include "ExportFixture.h"

#include "export/TMPGEncDVDAuthorExporterQV.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

QString readTMPGEnc(const QString &text, const QString &framerate = QStringLiteral("25"))
{
    TMPGEncDVDAuthorExporterQV reader;
    return ExportFixture::importText(reader, text, framerate);
}

TEST(TMPGEncReader, ParseCVSLine)
{
    const struct {
        const char *line;
        QStringList fields;
    } cases[] = {
        {R"(12,1,"00:00:01,600","00:00:04,000",0,"Hello, world")",
         {"12", "1", "00:00:01,600", "00:00:04,000", "0", "Hello, world"}},
        {R"(say ""hi"",x)", {"say hi", "x"}}, // doubled marks leave nothing
        {R"("open, never closed)", {"open, never closed"}},
        {"a,,b,", {"a", "", "b", ""}},
        {"no commas", {"no commas"}},
        {"", {""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TMPGEncDVDAuthorExporterQV::ParseCVSLine(QString::fromUtf8(c.line)), c.fields) << c.line;
}

// A time is a clock time, read as every reader of clock times reads its
// shape: the frame shown then at the import's rate, or none.
TEST(TMPGEncReader, ConvertTC)
{
    constexpr const char *none = nullptr;
    const struct {
        const char *framerate;
        const char *time;
        const char *expected;
    } cases[] = {
        {"25", "00:00:01,600", "00:00:01:15"},
        {"25", "00:00:01,990", "00:00:02:00"}, // 24.75 frames round to 25: the next second
        {"25", "00:00:01,020", "00:00:01:01"}, // half a frame rounds up
        {"23.98", "00:00:01,500", "00:00:01:12"},
        {"29.97", "00:10:00,500", "00:10:00;15"},
        {"29.97 NDF", "00:10:00,500", "00:09:59:27"}, // its labels are no clock
        {"25", " 01:02:03 ", "01:02:03:00"},          // no milliseconds: on the second
        {"25", "23:59:59,999", "23:59:59:24"},
        // Not a time of the shape, or past the day: none, never 0 or its leading digits.
        {"30", "00:00:01,1500", none},
        {"25", "00:00:01,-40", none},
        {"25", "00:0x:01,000", none},
        {"25", "24:00:00,000", none},
        {"25", "no time", none},
        {"25", "", none},
    };
    for (const auto &c : cases) {
        TMPGEncDVDAuthorExporterQV reader;
        reader.dict.setValue(QStringLiteral("framerate"), QString::fromLatin1(c.framerate));
        const std::optional<QString> expected =
            c.expected ? std::optional<QString>(QString::fromLatin1(c.expected)) : std::nullopt;
        EXPECT_EQ(reader.ConvertTC(QString::fromLatin1(c.time)), expected) << c.framerate << " " << c.time;
    }
}

// An item whose time cannot be read is skipped and handed over to be told,
// by its place among the items and its text; the others are read.
TEST(TMPGEncReader, AnItemWhoseTimeCannotBeReadIsSkippedAndHandedOver)
{
    TMPGEncDVDAuthorExporterQV reader;
    const QString list = ExportFixture::importText(reader, QStringLiteral("[ItemData]\n"
                                                                           "1,1,\"00:00:01,000\",\"00:00:02,000\",0,One\n"
                                                                           "2,1,\"00:00:03,000\",\"24:00:00,000\",0,Late\n"
                                                                           "3,1,\"00:0x:05,000\",\"00:00:06,000\",0,Bad\n"
                                                                           "4,1,\"00:00:07,000\",\"00:00:08,000\",0,Four\n"));
    EXPECT_EQ(list, QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\rOne\r\r"
                                   "/file 0004\r/tc 00:00:07:00 00:00:08:00\rFour"));
    ASSERT_EQ(reader.unreadabletimes.size(), 2);
    EXPECT_EQ(reader.unreadabletimes[0].title, 2);
    EXPECT_EQ(reader.unreadabletimes[0].line, QStringLiteral("Late"));
    EXPECT_EQ(reader.unreadabletimes[0].time, QStringLiteral("24:00:00,000"));
    EXPECT_EQ(reader.unreadabletimes[1].title, 3);
    EXPECT_EQ(reader.unreadabletimes[1].time, QStringLiteral("00:0x:05,000"));
}

TEST(TMPGEncReader, ItemsAfterTheMarker)
{
    const QString file = QStringLiteral(
        "[SubtitleOption]\r\nFont,Arial,1,2,3,4\r\n"
        "[itemdata]\r\n"
        "12,1,\"00:00:01,600\",\"00:00:04,000\",0,\"Hello, world\"\r\n"
        "\r\n[Other]\r\n"
        "13,1,\"00:00:05,000\",\"00:00:06,000\",0,\"  /starts with a slash \"\"x\"\" \",ignored\r\n"
        "7,1,\"00:00:07,000\",\"00:00:08,000\",0,\"   \"\r\n");
    const QString expected = QStringLiteral("/file 0012\r/tc 00:00:01:15 00:00:04:00\rHello, world\r\r"
                                            "/file 0013\r/tc 00:00:05:00 00:00:06:00\r//starts with a slash x\r\r"
                                            "/file 0007\r/tc 00:00:07:00 00:00:08:00\r");
    TMPGEncDVDAuthorExporterQV reader;
    EXPECT_EQ(ExportFixture::importText(reader, file), expected);
    // The same reader reads the file again from no titles.
    EXPECT_EQ(ExportFixture::importText(reader, file), expected);
}

TEST(TMPGEncReader, NumbersAreBounded)
{
    const QString list =
        readTMPGEnc("[ItemData]\n99999999999999999999,1,\"00:00:01,000\",\"00:00:02,000\",0,x\n"
                    "2,1,\"99999999999999999999,99999999999999999999\",\"0,0\",0,y");
    EXPECT_EQ(list, QStringLiteral("/file 2147483647\r/tc 00:00:01:00 00:00:02:00\rx"));
}

TEST(TMPGEncReader, ASectionWithoutItemsIsRefused)
{
    TMPGEncDVDAuthorExporterQV reader;
    ExportFixture::importText(reader, "[ItemData]\n1,1,\"00:00:01,000\",\"00:00:02,000\",0,x");
    try {
        ExportFixture::importText(reader, "[ItemData]\nshort,line\n[Next]\n");
        ADD_FAILURE() << "no error";
    } catch (const ExportError &error) {
        EXPECT_TRUE(error.message().contains("holds no item")) << error.message().toStdString();
    }
    EXPECT_TRUE(reader.titles.isEmpty());
}

} // namespace
