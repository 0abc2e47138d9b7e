#include "ConverterHarness.h"

#include "import/ConversionRefused.h"
#include "import/ImportEncodings.h"
#include "import/ImportFormats.h"
#include "import/ImportReader.h"
#include "import/cTitlelistConverter.h"
#include "platform/Text.h"

#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>


TEST(ImportFormats, TheMenuSortIgnoresCaseAndNotTheLocale)
{
    const QStringList menu = ImportFormats::menuLabels();
    QStringList labels;
    for (const ImportFormat *row : ImportFormats::rows())
        labels << QString::fromUtf8(row->label);
    EXPECT_EQ(QSet<QString>(menu.begin(), menu.end()), QSet<QString>(labels.begin(), labels.end()));
    ASSERT_EQ(menu.size(), labels.size());
    for (qsizetype i = 0; i + 1 < menu.size(); ++i)
        EXPECT_LT(QString::compare(menu[i], menu[i + 1], Qt::CaseInsensitive), 0) << menu[i].toStdString();
    // Character codes, not a collation: an accented letter sorts after z.
    EXPECT_EQ(ImportFormats::sorted({QStringLiteral("\u00E9lan"), QStringLiteral("Zebra"), QStringLiteral("apple")}),
              (QStringList{QStringLiteral("apple"), QStringLiteral("Zebra"), QStringLiteral("\u00E9lan")}));
    EXPECT_EQ(ImportFormats::sorted({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a")}),
              (QStringList{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(ImportFormats, EveryRowMakesWhatItNamesUnderItsLabel)
{
    for (const ImportFormat *row : ImportFormats::rows()) {
        const QString label = QString::fromUtf8(row->label);
        SCOPED_TRACE(label.toStdString());
        ASSERT_NE(!row->converter, !row->reader);
        if (row->converter) {
            const auto converter = row->converter();
            EXPECT_EQ(converter->label, label);
            EXPECT_EQ(converter->binaryfile, row->binary);
        } else {
            EXPECT_TRUE(row->reader());
            // An exporter reads the text it writes.
            EXPECT_FALSE(row->binary);
        }
        // A fixed encoding is one the encoding menu offers, of a text format.
        if (row->encoding) {
            EXPECT_FALSE(ImportEncodings::find(QString::fromUtf8(row->encoding)).isNull());
            EXPECT_FALSE(row->binary);
        }
        EXPECT_EQ(ImportFormats::find(label.toUpper()), row);
    }
    // The README's count of import formats.
    EXPECT_EQ(ImportFormats::rows().size(), 53u);
    EXPECT_EQ(ImportFormats::find(QStringLiteral("No such format")), nullptr);
}

TEST(ImportFormats, TheXmlFormsAreUtf8)
{
    for (const char *label : {"Blue Ray BDN", "Digital Cinema Distribution Master Subtitle", "DLP Cinema"})
        EXPECT_STREQ(ImportFormats::find(QString::fromLatin1(label))->encoding, "UTF-8") << label;
    EXPECT_EQ(ImportFormats::find(QStringLiteral("Subrip (.srt)"))->encoding, nullptr);
}

TEST(ImportFormats, EveryConverterSurvivesEmptyAndGarbageInput)
{
    QRandomGenerator random(29);
    QByteArray garbage(4096, '\0');
    for (char &c : garbage)
        c = char(random.bounded(256));
    for (const ImportFormat *row : ImportFormats::rows()) {
        if (!row->converter)
            continue;
        const QString label = QString::fromUtf8(row->label);
        const auto converter = row->converter();
        ConverterHarness::Settings settings;
        settings.apply(*converter);
        bool refused = false;
        try {
            converter->Convert(ImportContent::fromText(QString()), QString());
        } catch (const ConversionRefused &) {
            refused = true;
        }
        EXPECT_TRUE(converter->titlelist.titles.isEmpty()) << label.toStdString();
        // A format that refuses the text (QuickTime text without its marker)
        // or says it cannot read it (a binary one) builds no edit list; one
        // that builds an edit list per reel builds none without titles
        // (Cinetyp Film); every other one builds an empty one.
        const bool perReel = label == QStringLiteral("Cinetyp Film");
        if (refused || !converter->messages.isEmpty() || perReel) {
            EXPECT_TRUE(converter->edls.isEmpty()) << label.toStdString();
        } else {
            ASSERT_EQ(converter->edls.size(), 1) << label.toStdString();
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
