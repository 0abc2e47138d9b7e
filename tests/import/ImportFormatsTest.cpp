#include "ConverterHarness.h"
#include "FormatLists.h"

#include "import/ConversionRefused.h"
#include "import/ImportFormats.h"
#include "import/ImportReader.h"
#include "import/cTitlelistConverter.h"
#include "platform/Text.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <iterator>

namespace {

using FormatLists::importTable;

int expectedIndex(const QString &label)
{
    for (int i = 0; i < int(std::size(importTable)); ++i) {
        if (QString::fromLatin1(importTable[i].label) == label)
            return i;
    }
    return -1;
}

} // namespace

TEST(ImportFormats, TheMenuSortIgnoresCaseAndNotTheLocale)
{
    QStringList all;
    for (const FormatLists::ImportRow &e : importTable)
        all << QString::fromLatin1(e.label);
    EXPECT_EQ(ImportFormats::sorted(all), FormatLists::importMenu);
    for (qsizetype i = 0; i < all.size(); ++i)
        for (qsizetype j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(Text::equalsIgnoreCase(all[i], all[j])) << importTable[i].label;
    // Character codes, not a collation: an accented letter sorts after z.
    EXPECT_EQ(ImportFormats::sorted({QStringLiteral("\u00E9lan"), QStringLiteral("Zebra"), QStringLiteral("apple")}),
              (QStringList{QStringLiteral("apple"), QStringLiteral("Zebra"), QStringLiteral("\u00E9lan")}));
}

TEST(ImportFormats, RowsKeepTheTableOrderAndMakeWhatTheyName)
{
    int previous = -1;
    for (const ImportFormat &row : ImportFormats::rows()) {
        const int index = expectedIndex(row.label);
        ASSERT_GE(index, 0) << "not an import format: " << row.label.toStdString();
        EXPECT_GT(index, previous) << row.label.toStdString() << " is out of the table's order";
        previous = index;
        ASSERT_NE(!row.converter, !row.reader) << row.label.toStdString();
        EXPECT_EQ(bool(row.reader), importTable[index].exporter) << row.label.toStdString();
        if (row.converter) {
            const auto converter = row.converter();
            EXPECT_EQ(converter->label, row.label);
            EXPECT_EQ(converter->binaryfile, importTable[index].raw) << row.label.toStdString();
        } else {
            const auto reader = row.reader();
            EXPECT_EQ(reader->GetLabel(), row.label);
            EXPECT_FALSE(reader->IsBinary());
        }
        EXPECT_EQ(ImportFormats::find(row.label.toUpper()), &row);
    }
    // Every format of the table is built.
    EXPECT_EQ(ImportFormats::rows().size(), qsizetype(std::size(importTable)));
    EXPECT_EQ(ImportFormats::menuLabels().size(), ImportFormats::rows().size());
    EXPECT_EQ(ImportFormats::find(QStringLiteral("No such format")), nullptr);
}

TEST(ImportFormats, EveryConverterSurvivesEmptyAndGarbageInput)
{
    QRandomGenerator random(29);
    QByteArray garbage(4096, '\0');
    for (char &c : garbage)
        c = char(random.bounded(256));
    for (const ImportFormat &row : ImportFormats::rows()) {
        if (!row.converter)
            continue;
        const auto converter = row.converter();
        ConverterHarness::Settings settings;
        settings.apply(*converter);
        bool refused = false;
        try {
            converter->Convert(ImportContent::fromText(QString()), QString());
        } catch (const ConversionRefused &) {
            refused = true;
        }
        EXPECT_TRUE(converter->titlelist.titles.isEmpty()) << row.label.toStdString();
        // A format that refuses the text (QuickTime text without its marker)
        // or says it cannot read it (a binary one) builds no edit list; one
        // that builds an edit list per reel builds none without titles
        // (Cinetyp Film); every other one builds an empty one.
        const bool perReel = row.label == QStringLiteral("Cinetyp Film");
        if (refused || !converter->messages.isEmpty() || perReel) {
            EXPECT_TRUE(converter->edls.isEmpty()) << row.label.toStdString();
        } else {
            ASSERT_EQ(converter->edls.size(), 1) << row.label.toStdString();
            EXPECT_TRUE(converter->edls[0].events.isEmpty());
        }
        ImportContent content = ImportContent::fromBytes(garbage);
        content.text = TextEncoding::isoLatin1().decode(garbage);
        content.encoding = TextEncoding::isoLatin1();
        try {
            converter->Convert(content, QString());
        } catch (const std::exception &) {
            // A format may refuse garbage by failing: the session reports it.
        }
    }
}
