#include "ExportFixture.h"

#include "export/TMPGEncDVDAuthorExporterQV.h"

#include <gtest/gtest.h>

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

TEST(TMPGEncReader, ConvertTC)
{
    const struct {
        const char *framerate;
        const char *time;
        const char *expected;
    } cases[] = {
        {"25", "00:00:01,600", "00:00:01:15"},
        {"25", "00:00:01,990", "00:00:02:00"}, // 24.75 frames round to 25: the next second
        {"25", "00:00:01,020", "00:00:01:01"}, // half a frame rounds up
        {"30", "00:00:01,1500", "00:00:01:29"}, // 45 frames are cut below the rate
        {"25", "00:00:01,-40", "00:00:01:00"},
        {"23.98", "00:00:01,500", "00:00:01:12"},
        {"29.97", "00:10:00,500", "00:10:00;15"},
        {"29.97 NDF", "00:10:00,500", "00:10:00:15"},
        {"25", " 01:02:03 ", "01:02:03:00"}, // no milliseconds: on the second
        {"25", "no time", "00:00:00:00"},
    };
    for (const auto &c : cases) {
        TMPGEncDVDAuthorExporterQV reader;
        reader.dict.setValue(QStringLiteral("framerate"), QString::fromLatin1(c.framerate));
        EXPECT_EQ(reader.ConvertTC(QString::fromLatin1(c.time)), QString::fromLatin1(c.expected))
            << c.framerate << " " << c.time;
    }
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
                                            "/file 0013\r/tc 00:00:05:00 00:00:06:00\r/starts with a slash x\r\r"
                                            "/file 0007\r/tc 00:00:07:00 00:00:08:00\r");
    TMPGEncDVDAuthorExporterQV reader;
    EXPECT_EQ(ExportFixture::importText(reader, file), expected);
    // The same reader reads the file again from no titles.
    EXPECT_EQ(ExportFixture::importText(reader, file), expected);
}

TEST(TMPGEncReader, NumbersAreBounded)
{
    const QString list =
        readTMPGEnc("[ItemData]\n99999999999999999999,1,\"99999999999999999999,99999999999999999999\",\"0,0\",0,x");
    EXPECT_TRUE(list.startsWith("/file 2147483647\r/tc ")) << list.toStdString();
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
