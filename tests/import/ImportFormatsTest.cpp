#include "ConverterHarness.h"

#include "import/ImportFormats.h"
#include "import/ImportReader.h"
#include "import/cTitlelistConverter.h"
#include "platform/Text.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

struct Expected {
    const char *label;
    bool exporter;
    bool raw;
};

// Every import format, in the format table's order.
const Expected formats[53] = {
    {"Adobe Encore Text", false, false}, {"Adobe Encore Image", false, false},
    {"Blue Ray BDN", true, false}, {"BSPlayer", false, false}, {"Avid DS", false, false},
    {"Titra 3", false, false}, {"CapMaker Plus (.cap)", false, true}, {"Cavena (.890)", false, true},
    {"CIP Tempo", false, false}, {"Cheetah (.asc)", false, false}, {"Cinetyp Film", false, false},
    {"Cinetyp TimeCode", false, false}, {"Cinetyp TimeCode 2", false, false},
    {"Closed Caption", false, false}, {"Digital Cinema Distribution Master Subtitle", true, false},
    {"DLP Cinema", true, false}, {"Caption Oneliner", true, false}, {"CMX 3600", false, false},
    {"EBU (STL Binary)", false, true}, {"EBU (STL Binary) Teletext", false, true},
    {"EuroLab", false, false}, {"EuroLab 2", false, false}, {"FAB", false, false},
    {"Filmtext Studio", false, false}, {"FinalCutPro Text Effect XML", false, true},
    {"Flying Sky", false, false}, {"Ledit10", false, false}, {"Mauritius Film", false, false},
    {"MTL Text", false, false}, {"Online CaptionMaker (.onl)", false, true}, {"PAC", false, true},
    {"Power Subtitling", false, false}, {"QuickTime", false, false}, {"Softitler", false, false},
    {"Softitrage", false, false}, {"SoftNI SUB", true, false}, {"Sonic Producer", false, false},
    {"Sonic Scenarist (.sst)", false, false}, {"Structured Titles", false, false},
    {"STL Text", false, false}, {"Cavena SUB", false, false}, {"Subrip (.srt)", false, false},
    {"Substation Alpha (.ssa)", false, false}, {"Tempo", false, false}, {"TimeCode", false, false},
    {"TimeCode @", false, false}, {"TMPGEnc DVD Author 3", true, false}, {"Transscript", false, false},
    {"Titra", false, false}, {"Titra 2", false, false}, {"Titra 4", false, false},
    {"Titracode", false, false}, {"Scantitling", true, false},
};

// The format menu as users see it.
const char *const menu[53] = {
    "Adobe Encore Image", "Adobe Encore Text", "Avid DS", "Blue Ray BDN", "BSPlayer",
    "CapMaker Plus (.cap)", "Caption Oneliner", "Cavena (.890)", "Cavena SUB", "Cheetah (.asc)",
    "Cinetyp Film", "Cinetyp TimeCode", "Cinetyp TimeCode 2", "CIP Tempo", "Closed Caption",
    "CMX 3600", "Digital Cinema Distribution Master Subtitle", "DLP Cinema", "EBU (STL Binary)",
    "EBU (STL Binary) Teletext", "EuroLab", "EuroLab 2", "FAB", "Filmtext Studio",
    "FinalCutPro Text Effect XML", "Flying Sky", "Ledit10", "Mauritius Film", "MTL Text",
    "Online CaptionMaker (.onl)", "PAC", "Power Subtitling", "QuickTime", "Scantitling",
    "Softitler", "Softitrage", "SoftNI SUB", "Sonic Producer", "Sonic Scenarist (.sst)", "STL Text",
    "Structured Titles", "Subrip (.srt)", "Substation Alpha (.ssa)", "Tempo", "TimeCode",
    "TimeCode @", "Titra", "Titra 2", "Titra 3", "Titra 4", "Titracode", "TMPGEnc DVD Author 3",
    "Transscript",
};

int expectedIndex(const QString &label)
{
    for (int i = 0; i < 53; ++i) {
        if (QString::fromLatin1(formats[i].label) == label)
            return i;
    }
    return -1;
}

} // namespace

TEST(ImportFormats, TheMenuSortIgnoresCaseAndNotTheLocale)
{
    QStringList all, sortedMenu;
    for (const Expected &e : formats)
        all << QString::fromLatin1(e.label);
    for (const char *label : menu)
        sortedMenu << QString::fromLatin1(label);
    EXPECT_EQ(ImportFormats::sorted(all), sortedMenu);
    for (int i = 0; i < 53; ++i)
        for (int j = i + 1; j < 53; ++j)
            EXPECT_FALSE(Text::equalsIgnoreCase(all[i], all[j])) << formats[i].label;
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
        EXPECT_EQ(bool(row.reader), formats[index].exporter) << row.label.toStdString();
        if (row.converter) {
            const auto converter = row.converter();
            EXPECT_EQ(converter->label, row.label);
            EXPECT_EQ(converter->binaryfile, formats[index].raw) << row.label.toStdString();
        } else {
            const auto reader = row.reader();
            EXPECT_EQ(reader->GetLabel(), row.label);
            EXPECT_FALSE(reader->IsBinary());
        }
        EXPECT_EQ(ImportFormats::find(row.label.toUpper()), &row);
    }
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
        converter->Convert(ImportContent::fromText(QString()), QString());
        EXPECT_TRUE(converter->titlelist.titles.isEmpty()) << row.label.toStdString();
        // A format that refuses the text says so and builds no edit list
        // (QuickTime text without its marker); one that builds an edit list
        // per reel builds none without titles (Cinetyp Film); every other one
        // builds an empty one.
        const bool perReel = row.label == QStringLiteral("Cinetyp Film");
        if (!converter->messages.isEmpty() || perReel) {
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
