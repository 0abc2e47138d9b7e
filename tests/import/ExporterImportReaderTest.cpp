#include "import/ExporterImportReader.h"

#include "style/Subtitle.h"
#include "titles/TitleListOperations.h"

#include <gtest/gtest.h>

namespace {

// A reading exporter that keeps what its run was given and finds one title
// per line of its input.
class LineReader : public TitleExporterQV {
public:
    Dictionary seenDict;
    std::optional<TimeCode> seenTc;

protected:
    QString GetLabelEvent() const override { return QStringLiteral("Lines"); }
    void ImportEvent(const QString &text) override
    {
        seenDict = dict;
        seenTc = tc;
        titles.clear();
        for (const QString &line : text.split(QLatin1Char('\r'), Qt::SkipEmptyParts))
            for (const std::shared_ptr<OneTitle> &title : TitleListOperations::titlesFromText(line, style))
                titles << title;
    }
};

TEST(ExporterImportReaderTest, HandsTheRunItsSetupAndReturnsTheJoinedBlocks)
{
    auto owned = std::make_unique<LineReader>();
    LineReader *exporter = owned.get();
    ExporterImportReader reader(std::move(owned));

    ImportReaderSetup setup;
    setup.dict.setValue(QStringLiteral("framerate"), Value(QStringLiteral("25")));
    setup.style = std::make_shared<Subtitle>();
    setup.tc = TimeCode();

    EXPECT_EQ(reader.Import(QStringLiteral("one\rtwo"), setup), QStringLiteral("one\r\rtwo"));
    EXPECT_EQ(exporter->seenDict.value(QStringLiteral("framerate")).toString(), QStringLiteral("25"));
    EXPECT_TRUE(exporter->seenTc.has_value());

    // A second run starts from its own input, not the first run's titles.
    EXPECT_EQ(reader.Import(QStringLiteral("three"), setup), QStringLiteral("three"));
}

} // namespace
