#include "ConverterHarness.h"

#include "export/ExportFixture.h"
#include "import/AdobeEncoreImageConverter.h"
#include "import/SonicSSTConverter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The picture scripts the exporters write, read back by the import
// converters of the same formats: the times (after the export offset) and
// the picture names, without extension, come back.
TEST(PictureScriptRoundTrip, TheConvertersReadWhatTheExportersWrite)
{
    // An untimed third title, a named second one, TIFF pictures with a prefix.
    auto document = ExportFixture::document(QStringLiteral(
        "/tc 00:00:01:00 00:00:03:12\rOne\r\r/tc 00:00:04:00 00:00:05:00\r/file sc\u00E8ne-2\rTwo\r\r"
        "Untimed\r\r/tc 00:10:00:00 00:10:01:24\rFour"));
    document->titlefiles.prefix = QStringLiteral("ep1_");
    document->titlefiles.suffix = QStringLiteral(".tif");
    const ExportFixture::Options options = {
        {"applyoffset", true}, {"applyoffsetvalue", "01:00:00:00"}, {"folderpath", "D:\\pictures\\"}};
    const QString expected = QStringLiteral("/file ep1_0001\r/tc 01:00:01:00 01:00:03:12\r\r"
                                            "/file ep1_sc\u00E8ne-2\r/tc 01:00:04:00 01:00:05:00\r\r"
                                            "/file ep1_0004\r/tc 01:10:00:00 01:10:01:24");
    const struct {
        const char *label;
        std::function<std::unique_ptr<cTitlelistConverter>()> converter;
    } formats[] = {
        {"Sonic Scenarist", [] { return std::make_unique<SonicSSTConverter>(); }},
        {"Adobe Encore Image", [] { return std::make_unique<AdobeEncoreImageConverter>(); }},
    };
    for (const auto &format : formats) {
        const QByteArray script = ExportFixture::exportBytes(QString::fromLatin1(format.label), document, options);
        const std::unique_ptr<cTitlelistConverter> converter = format.converter();
        ConverterHarness::Settings settings;
        EXPECT_EQ(ConverterHarness::convert(*converter, QString::fromUtf8(script), settings), expected)
            << format.label;
        EXPECT_EQ(converter->edls.size(), 1) << format.label;
    }
}

} // namespace
