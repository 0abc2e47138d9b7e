/*
 * Checks the table of import formats: its menu order, what each row makes, how rows pair with
 * those of the export table, and how the converters stand empty and random input. Several tests
 * walk the rows themselves, so a new format is tested as soon as it has a row. The pairs of import
 * and export labels are listed here by hand and must be extended with each format that is both
 * read and written.
 */
#include "ConverterHarness.h"

#include "import/ConversionRefused.h"
#include "import/ImportEncodings.h"
#include "export/ExportFormat.h"
#include "export/ExportRegistry.h"
#include "import/ImportFormats.h"
#include "import/ImportReader.h"
#include "import/cTitlelistConverter.h"
#include "platform/Text.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>


TEST(ImportFormats, TheMenuSortIgnoresCaseAndNotTheLocale)
{
    const QStringList menu = ImportFormats::menuLabels();
    QStringList labels;
    for (const ImportFormat *row : ImportFormats::rows())
        labels << QString::fromUtf8(row->label);
    // Equal sets alone would let a label appear twice; the count and the strict order below rule
    // that out.
    EXPECT_EQ(QSet<QString>(menu.begin(), menu.end()), QSet<QString>(labels.begin(), labels.end()));
    ASSERT_EQ(menu.size(), labels.size());
    // Strictly less: two labels that differ only in case would make find, which ignores case,
    // ambiguous.
    for (qsizetype i = 0; i + 1 < menu.size(); ++i)
        EXPECT_LT(QString::compare(menu[i], menu[i + 1], Qt::CaseInsensitive), 0) << menu[i].toStdString();
    // Character codes, not a collation: an accented letter sorts after z.
    EXPECT_EQ(ImportFormats::sorted({QStringLiteral("\u00E9lan"), QStringLiteral("Zebra"), QStringLiteral("apple")}),
              (QStringList{QStringLiteral("apple"), QStringLiteral("Zebra"), QStringLiteral("\u00E9lan")}));
    // Labels equal but for case: A, first in the input, stays before a.
    EXPECT_EQ(ImportFormats::sorted({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a")}),
              (QStringList{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(ImportFormats, EveryRowMakesWhatItNamesUnderItsLabel)
{
    for (const ImportFormat *row : ImportFormats::rows()) {
        const QString label = QString::fromUtf8(row->label);
        SCOPED_TRACE(label.toStdString());
        // The negation turns both pointers into bools, so this asks for exactly one of the two: a
        // row with neither or with both fails.
        ASSERT_NE(!row->converter, !row->reader);
        if (row->converter) {
            const auto converter = row->converter();
            // The converter brings its own label and binary flag, and they must be those of the
            // row that made it.
            EXPECT_EQ(converter->label, label);
            EXPECT_EQ(converter->binaryfile, row->binary);
        } else {
            EXPECT_TRUE(row->reader());
            // An exporter reads the text it writes.
            EXPECT_FALSE(row->binary);
        }
        // A fixed encoding is one the encoding menu offers, of a text format
        // or of XML, which is read as text.
        if (row->encoding) {
            EXPECT_FALSE(ImportEncodings::find(QString::fromUtf8(row->encoding)).isNull());
            EXPECT_TRUE(!row->binary || row->xml);
        }
        // The very same row, compared by address, and not one with equal contents.
        EXPECT_EQ(ImportFormats::find(label.toUpper()), row);
    }
    EXPECT_EQ(ImportFormats::find(QStringLiteral("No such format")), nullptr);
}

TEST(ImportFormats, TheReadmeCountsTheRows)
{
    // The macro has to be a string literal, as it is joined with the path at compile time.
    QFile readme(QStringLiteral(CORANTINE_RESOURCES "/../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly)) << readme.fileName().toStdString();
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("the (\\d+) list formats")).match(QString::fromUtf8(readme.readAll()));
    // The README has to keep the wording "the N list formats", with N in digits.
    ASSERT_TRUE(count.hasMatch());
    EXPECT_EQ(count.captured(1).toULongLong(), ImportFormats::rows().size());
}

// Each format that is read and written, by its import label and its export
// label; every other row of either menu has no counterpart.
const struct {
    // Spelled exactly as the row's label: the sets below are compared with case, so another
    // spelling would count the row as one without a counterpart. The two labels of a pair may
    // differ, as CMX 3600 and EDL CMX3600 do.
    const char *import;
    const char *exported;
} twoWay[] = {
    {"Adobe Encore Image", "Adobe Encore Image"},
    {"Adobe Encore Text", "Adobe Encore Text"},
    {"Avid DS", "Avid DS"},
    {"Blue Ray BDN", "Blue Ray BDN"},
    {"Cinetyp TimeCode", "Cinetyp Timecode"},
    {"CMX 3600", "EDL CMX3600"},
    {"Digital Cinema Distribution Master Subtitle", "Digital Cinema Distribution Master Subtitle"},
    {"DLP Cinema", "DLP Cinema"},
    {"EBU (STL Binary)", "EBU (stl binary)"},
    {"FAB", "FAB"},
    {"QuickTime", "Quicktime Text"},
    {"Scantitling", "Scantitling"},
    {"SoftNI SUB", "SoftNI SUB"},
    {"Sonic Producer", "Sonic Producer"},
    {"Sonic Scenarist (.sst)", "Sonic Scenarist"},
    {"STL Text", "STL Text"},
    {"Subrip (.srt)", "Subrip"},
    {"Substation Alpha (.ssa)", "Substation Alpha"},
};

TEST(ImportFormats, ATwoWayFormatIsFoundFromEitherRow)
{
    QSet<QString> imports, exports;
    for (const auto &pair : twoWay) {
        SCOPED_TRACE(pair.import);
        const QString import = QString::fromUtf8(pair.import), exported = QString::fromUtf8(pair.exported);
        const ImportFormat *importRow = ImportFormats::find(import);
        const ExportFormat *exportRow = ExportRegistry::row(exported);
        // Without these two checks a pair whose labels are both unknown would pass below, as null
        // equals null.
        ASSERT_TRUE(importRow);
        ASSERT_TRUE(exportRow);
        EXPECT_EQ(ImportFormats::exportRowOf(import), exportRow);
        EXPECT_EQ(ImportFormats::importRowOf(exported), importRow);
        EXPECT_EQ(ImportFormats::exportRowOf(import.toLower()), exportRow);
        EXPECT_EQ(ImportFormats::importRowOf(exported.toUpper()), importRow);
        imports << import;
        exports << exported;
    }
    // Read only (a converter's format, the two that nothing writes) or
    // written only (the picture presentations, the program's own lists).
    for (const ImportFormat *row : ImportFormats::rows()) {
        const QString label = QString::fromUtf8(row->label);
        // A format that gains a counterpart fails here until its pair is in the table.
        if (!imports.contains(label)) {
            EXPECT_EQ(ImportFormats::exportRowOf(label), nullptr) << label.toStdString();
        }
    }
    for (const QString &label : ExportRegistry::rowLabels()) {
        if (!exports.contains(label)) {
            EXPECT_EQ(ImportFormats::importRowOf(label), nullptr) << label.toStdString();
        }
    }
    for (const char *readOnly : {"Caption Oneliner", "TMPGEnc DVD Author 3", "Titra", "CIP Tempo"})
        EXPECT_EQ(ImportFormats::exportRowOf(QString::fromUtf8(readOnly)), nullptr) << readOnly;
    for (const char *writeOnly : {"Text", "SAMI", "Timed Text", "EDL Premiere", "EBU Arte", "Final Cut Pro XML"})
        EXPECT_EQ(ImportFormats::importRowOf(QString::fromUtf8(writeOnly)), nullptr) << writeOnly;
    EXPECT_EQ(ImportFormats::exportRowOf(QStringLiteral("No such format")), nullptr);
    EXPECT_EQ(ImportFormats::importRowOf(QStringLiteral("No such format")), nullptr);
}

TEST(ImportFormats, TheXmlFormsAreUtf8)
{
    for (const char *label : {"Blue Ray BDN", "Digital Cinema Distribution Master Subtitle", "DLP Cinema",
                              "FinalCutPro Text Effect XML"}) {
        // EXPECT_STREQ takes a null pointer as unequal to any text, so a row without an encoding
        // fails here instead of crashing.
        EXPECT_STREQ(ImportFormats::find(QString::fromLatin1(label))->encoding, "UTF-8") << label;
        EXPECT_TRUE(ImportFormats::find(QString::fromLatin1(label))->xml) << label;
    }
    EXPECT_FALSE(ImportFormats::find(QStringLiteral("Subrip (.srt)"))->xml);
    EXPECT_EQ(ImportFormats::find(QStringLiteral("Subrip (.srt)"))->encoding, nullptr);
}

TEST(ImportFormats, EveryConverterSurvivesEmptyAndGarbageInput)
{
    // A fixed seed, so that each run meets the same 4096 bytes and a failure can be repeated.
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
        // Checked after a refusal too: an empty text leaves no titles either way.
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
        // The content carries both the bytes and a text made of them, so the same call serves
        // binary and text formats. Latin 1 has a character for each byte value, so no byte is lost
        // on the way.
        content.text = TextEncoding::isoLatin1().decode(garbage);
        content.encoding = TextEncoding::isoLatin1();
        try {
            // The converter is the one that took the empty text, so this is also its second run.
            // Only exceptions derived from std::exception are accepted; any other, or a crash,
            // fails the test.
            converter->Convert(content, QString());
        } catch (const std::exception &) {
            // A format may refuse garbage by failing: the session reports it.
        }
    }
}
