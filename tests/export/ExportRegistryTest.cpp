// The contract every registered format keeps: its place in the menu, its
// label, its default options and the controls they show, and a run over no
// title and over one.
#include "ExportFixture.h"
#include "FormatLists.h"
#include "TestEnvironment.h"

#include "export/ExportOptions.h"
#include "export/ExportRegistry.h"
#include "export/TitleExporterQV.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each format's default options; a format missing here has none
// at all, "Blue Ray BDN" an empty dictionary.
using Defaults = QList<std::pair<QString, Value>>;
// Two tests read this table, so a new option of a format has to be entered here. The kind of a
// value counts as well as its text: "reelnumber" is the string "1" and not a number. The order of
// the pairs does not matter, since they are looked up by key or sorted first.
const std::map<QString, Defaults> defaults = {
    {"Cinetyp Timecode", {{"lineending", "Windows"}, {"textencoding", "Windows Latin1"}}},
    {"EBU (stl binary)", {{"textencoding", "Latin"}}},
    {"EBU Arte", {{"textencoding", "Latin"}}},
    {"Quicktime Text",
     {{"textencoding", "MacRoman"}, {"applyoffset", true}, {"applyoffsetvalue", "00:00:00:00"}}},
    {"Spruce Maestro",
     {{"textencoding", "UTF-8"}, {"lineending", "Unix"}, {"applyoffset", false},
      {"applyoffsetvalue", "00:00:00:00"}}},
    {"STL Graphic",
     {{"lineending", "Macintosh"}, {"applyoffset", true}, {"applyoffsetvalue", "00:00:00:00"},
      {"usetapeoffset", false}}},
    {"STL Text",
     {{"textencoding", "MacRoman"}, {"lineending", "Macintosh"}, {"applyoffset", true},
      {"applyoffsetvalue", "00:00:00:00"}, {"usetapeoffset", false}}},
    {"Subrip", {{"textencoding", "DOS Latin1"}, {"lineending", "Windows"}}},
    {"Text", {{"textencoding", "UTF-8"}, {"lineending", "Macintosh"}}},
    {"DLP Cinema",
     {{"fonttag", true}, {"fontfile", ""}, {"language", "English"}, {"reelnumber", "1"}}},
    {"Adobe Encore Text",
     {{"textencoding", "UTF-8"}, {"applyoffset", true}, {"applyoffsetvalue", "00:00:00:00"}}},
    {"Sonic Scenarist",
     {{"applyoffset", false}, {"applyoffsetvalue", "00:00:00:00"}, {"folderpath", "C:\\"}}},
    {"Sonic Producer",
     {{"textencoding", "MacRoman"}, {"lineending", "Macintosh"}, {"applyoffset", false},
      {"applyoffsetvalue", "00:00:00:00"}}},
    {"FAB", {{"applyoffset", false}, {"applyoffsetvalue", "00:00:00:00"}}},
    {"Adobe Encore Image",
     {{"applyoffset", false}, {"applyoffsetvalue", "00:00:00:00"}, {"folderpath", "C:\\"}}},
    {"Scantitling", {{"lineending", "Windows"}, {"textencoding", "Windows Latin1"}}},
    {"Text without comments", {{"textencoding", "UTF-8"}, {"lineending", "Macintosh"}}},
    {"Blue Ray BDN", {}},
    {"SoftNI SUB",
     {{"textencoding", "DOS Latin1"}, {"applyoffset", true}, {"applyoffsetvalue", "00:00:00:00"}}},
};

// The controls each format's options show.
const std::map<QString, QStringList> shown = {
    {"Subrip", {"TextEncodingMenu", "TextEncodingLabel", "LineEndingMenu", "LineEndingLabel"}},
    {"Text", {"TextEncodingMenu", "TextEncodingLabel", "LineEndingMenu", "LineEndingLabel"}},
    {"Text without comments",
     {"TextEncodingMenu", "TextEncodingLabel", "LineEndingMenu", "LineEndingLabel"}},
    {"DLP Cinema",
     {"FontOption", "FontFileField", "FontFileLabel", "LanguageField", "LanguageLabel",
      "ReelNumberField", "ReelNumberLabel"}},
    {"STL Graphic",
     {"LineEndingMenu", "LineEndingLabel", "ApplyOffsetOption", "ApplyOffsetField", "TapeOffsetOption"}},
    {"FAB", {"ApplyOffsetOption", "ApplyOffsetField"}},
    {"Quicktime Text", {"TextEncodingMenu", "TextEncodingLabel", "ApplyOffsetOption", "ApplyOffsetField"}},
    {"STL Text",
     {"TextEncodingMenu", "TextEncodingLabel", "LineEndingMenu", "LineEndingLabel", "ApplyOffsetOption",
      "ApplyOffsetField", "TapeOffsetOption"}},
    {"Avid DS", {}},
    {"Corantine 1.1", {}},
    {"Sonic Scenarist",
     {"ApplyOffsetOption", "ApplyOffsetField", "FolderPathField", "FolderPathLabel"}},
};

TEST(ExportRegistryContract, TheRowsAreTheMenuInItsOrder)
{
    const QStringList &menu = FormatLists::exportMenu;
    // A set drops duplicates, so equal sizes mean that no label stands in the menu twice. The
    // search by indexOf below relies on that.
    EXPECT_EQ(QSet<QString>(menu.begin(), menu.end()).size(), menu.size());
    EXPECT_EQ(ExportRegistry::rowLabels(), menu);
    // The registered rows are built formats, each in the menu's order.
    qsizetype last = -1;
    // The comparison above already demands equal lists; this loop names the label that is missing
    // or out of place.
    for (const QString &label : ExportRegistry::rowLabels()) {
        const qsizetype at = menu.indexOf(label);
        // indexOf gives -1 for an unknown label. Going on with it would set last back and spoil
        // the check of the labels that follow.
        ASSERT_GE(at, 0) << label.toStdString() << " is no row of the menu";
        // last starts at -1, so the first label passes at index 0. After that each index has to be
        // greater than the one before.
        EXPECT_GT(at, last) << label.toStdString() << " is out of the menu's order";
        last = at;
    }
    // Were the menu and the rows both empty, all the checks above would pass; this one would not.
    EXPECT_TRUE(ExportRegistry::rowLabels().contains(QStringLiteral("Text")));
}

TEST(ExportRegistryContract, EachExporterAnswersItsRowsLabel)
{
    const ExportRegistry registry;
    // Building the registry must neither drop nor reorder a row.
    EXPECT_EQ(registry.labels(), ExportRegistry::rowLabels());
    for (const ExportFormat *row : ExportRegistry::rows()) {
        const QString label = QString::fromUtf8(row->label);
        TitleExporterQV *exporter = registry.find(label);
        // This stops the test before the pointer is used, as find answers an unknown label with
        // null.
        ASSERT_NE(exporter, nullptr) << row->label;
        EXPECT_EQ(exporter->GetLabel(), label);
        // The lookup ignores case, and it must lead to the same exporter object, not just to one
        // with the same label.
        EXPECT_EQ(registry.find(label.toUpper()), exporter);
    }
    // An empty label and an unknown one both give null rather than some default exporter, so a
    // caller has to check the result.
    EXPECT_EQ(registry.find(QString()), nullptr);
    EXPECT_EQ(registry.find(QStringLiteral("Not a format")), nullptr);
    // Each registry has exporters of its own.
    const ExportRegistry other;
    // An exporter holds its own options and style, so sharing one would let two registries change
    // each other's export. Both registries are alive here, so different addresses do mean
    // different objects.
    EXPECT_NE(other.find(QStringLiteral("Text")), registry.find(QStringLiteral("Text")));
}

TEST(ExportRegistryContract, DefaultOptionsOfEveryFormat)
{
    const ExportRegistry registry;
    for (const QString &label : registry.labels()) {
        const TitleExporterQV *exporter = registry.find(label);
        const std::optional<Dictionary> first = exporter->GetDefaultDict();
        const auto expected = defaults.find(label);
        // A format missing from the table must give no dictionary at all, which is not the same as
        // an empty one. A new format with options therefore fails here until it is added.
        if (expected == defaults.end()) {
            EXPECT_FALSE(first.has_value()) << label.toStdString();
            continue;
        }
        // The optional is read right after this, so the test cannot go on without a value.
        ASSERT_TRUE(first.has_value()) << label.toStdString();
        // The count catches an option too many, which the loop over the expected keys would never
        // look at.
        EXPECT_EQ(first->count(), expected->second.size()) << label.toStdString();
        for (const auto &[key, want] : expected->second) {
            const Value value = first->value(key);
            // The kind is compared first because the text alone can hide a difference: a number 1
            // and the string "1" could read the same.
            EXPECT_EQ(value.kind(), want.kind()) << label.toStdString() << " " << key.toStdString();
            EXPECT_EQ(value.toString(), want.toString()) << label.toStdString() << " " << key.toStdString();
            EXPECT_EQ(value.toBool(), want.toBool()) << label.toStdString() << " " << key.toStdString();
        }
        // A new dictionary on every call.
        EXPECT_FALSE(exporter->GetDefaultDict()->sameAs(*first)) << label.toStdString();
    }
}

TEST(ExportRegistryContract, TheControlsEachFormatShows)
{
    // One session goes through all the formats, so an option left over from the format before
    // would show up in the next one's keys.
    ExportSession session;
    for (const QString &label : session.formatLabels()) {
        session.SetFormat(label);
        const auto expected = shown.find(label);
        // Formats without an entry in shown are not checked for their controls, only for their
        // keys below. An empty entry, as for Avid DS, does check: no control may be shown.
        if (expected != shown.end()) {
            // The order of the controls is compared too. One option can show more than one
            // control: Subrip has two options and four controls, a menu and a label for each.
            EXPECT_EQ(ExportOptions::shownControls(session.options()), expected->second)
                << label.toStdString();
        }
        // The keys present are those of the defaults.
        QStringList keys;
        // For a format without defaults keys stays empty, so the session's options must then hold
        // no key either.
        const auto want = defaults.find(label);
        if (want != defaults.end()) {
            for (const auto &[key, value] : want->second)
                keys << key;
        }
        QStringList present = ExportOptions::presentKeys(session.options());
        // Both lists are sorted because only the set of keys matters here, not the order in which
        // either side gives them.
        keys.sort();
        present.sort();
        EXPECT_EQ(present, keys) << label.toStdString();
    }
}

// The formats that refuse a document without a movie or an export folder,
// which the bare fixture document lacks, rather than write a broken file.
const QSet<QString> needMovieOrFolder = {
    "Final Cut Pro XML", "QuickTime SMIL", "QuickTime SMIL Text (under)", "QuickTime SMIL Text (over)",
};

TEST(ExportRegistryContract, EveryFormatRunsOverNoTitleAndOneTitle)
{
    for (const QString &label : ExportRegistry::rowLabels()) {
        for (const char *list : {"", "/tc 00:00:01:00 00:00:02:00\rOne title"}) {
            // Each list starts with a new session, which then serves both previews below.
            ExportSession session;
            // The refusal is also put to the user as a message, and it comes during the preview,
            // so it has to be expected beforehand.
            if (needMovieOrFolder.contains(label))
                TestEnvironment::interaction().expectMessage();
            const ExportSession::Result result =
                ExportFixture::preview(session, label, ExportFixture::document(QString::fromUtf8(list)));
            if (needMovieOrFolder.contains(label)) {
                EXPECT_EQ(result.status, ExportSession::Status::Failed) << label.toStdString();
                // A refusal must say why, and not just report that it failed.
                EXPECT_FALSE(result.message.isEmpty()) << label.toStdString();
            } else {
                // Empty is allowed as well as Done, because a format whose file is only its timed
                // titles has nothing to write for the empty list.
                EXPECT_TRUE(result.status == ExportSession::Status::Done
                            || result.status == ExportSession::Status::Empty)
                    << label.toStdString() << ": " << result.message.toStdString();
            }
            // With a loaded movie and an export folder every format writes.
            auto complete = ExportFixture::document(QString::fromUtf8(list));
            complete->folderpath = QStringLiteral("/tmp/Pictures");
            complete->moviefilename = QStringLiteral("Film.mov");
            complete->movieoffset = QStringLiteral("00:00:00:00");
            complete->movieduration = 10;
            complete->moviesize = QSize(720, 576);
            // The same session runs again with the complete document, so for the formats that
            // refused above this also shows that a failed preview does not spoil the next one.
            const ExportSession::Result full = ExportFixture::preview(session, label, complete);
            // No message is expected for this run, and the formats that need a movie or a folder
            // get no exception here: none may fail.
            EXPECT_TRUE(full.status == ExportSession::Status::Done || full.status == ExportSession::Status::Empty)
                << label.toStdString() << ": " << full.message.toStdString();
        }
    }
}

} // namespace
