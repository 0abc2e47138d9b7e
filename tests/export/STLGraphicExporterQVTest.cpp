/*
 * Tests the STL Graphic export, a script of twelve header lines followed by one line per timed
 * title with its in point, out point and picture file. linesOf exports a document and splits the
 * text at carriage returns, so the first title line has index 12. The tests vary the title list,
 * the options, the frame rate and the line ends in turn. The last one previews through an
 * ExportSession and then reads the folder and name it proposes for saving.
 */
#include "ExportFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("STL Graphic");

// PAL, text at full level, neither border nor box; TIFF pictures.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list, const QString &rate = QStringLiteral("25"))
{
    auto document = ExportFixture::document(list, rate);
    // Appended to each picture's name: a title with "/file a" gives a.tif.
    document->titlefiles.suffix = QStringLiteral(".tif");
    document->style->borderalpha = 0;
    return document;
}

QStringList linesOf(const std::shared_ptr<StoredDocumentFacts> &document, const ExportFixture::Options &options = {})
{
    // The application facts are passed in because a header comment names the program and its
    // version.
    return QString::fromUtf8(ExportFixture::exportBytes(label, document, options, ExportFixture::application()))
        .split(u'\r');
}

const QStringList header = {
    "$SetFilePathToken = <<graphic>>",
    "$TapeOffset = false",
    "$ColorIndex1 =  3",
    "$ColorIndex2 =  3",
    "$ColorIndex3 =  3",
    "$ColorIndex4 =  15",
    "$textContrast = 15",
    "$Outline1Contrast = 10",
    "$Outline2Contrast = 5",
    "$BackgroundContrast = 0",
    "// STL file by Quoravista Corantine 2.0",
    "// Palette 3 (235,235,235) ",
};

TEST(STLGraphicFormat, HeaderWithThePaletteAndOneLinePerTimedTitle)
{
    // Without a timed title there is no script.
    EXPECT_TRUE(ExportFixture::exportBytes(label, documentOf("Untimed")).isEmpty());
    // A title with only an in point writes no line but still counts, so the third title is 0003
    // and not 0002. The first takes its name from its /file line.
    const QStringList titleLines = {"00:00:01:00 , 00:00:03:00 , <<graphic>>a.tif",
                                    "00:00:05:00 , 00:00:06:00 , <<graphic>>0003.tif"};
    EXPECT_EQ(linesOf(documentOf("/tc 00:00:01:00 00:00:03:00\r/file a\rOne\r\r/tc 00:00:04:00\rIn only\r\r"
                                 "/tc 00:00:05:00 00:00:06:00\rThree")),
              header + titleLines);
}

TEST(STLGraphicFormat, OptionsOfTheTable)
{
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:03:00\r/file a\rOne");
    // The two strings are the expected lines at index 1, the tape offset, and index 12, the only
    // title. An applied offset is added to both times: 00:00:01:00 plus one hour gives
    // 01:00:01:00.
    const struct {
        const char *why;
        ExportFixture::Options options;
        const char *tape, *line;
    } cases[] = {
        {"an applied offset", {{"applyoffsetvalue", "01:00:00:00"}}, "$TapeOffset = false",
         "01:00:01:00 , 01:00:03:00 , <<graphic>>a.tif"},
        {"an offset not applied", {{"applyoffset", false}, {"applyoffsetvalue", "01:00:00:00"}},
         "$TapeOffset = false", "00:00:01:00 , 00:00:03:00 , <<graphic>>a.tif"},
        {"the tape offset changes only its line", {{"usetapeoffset", true}}, "$TapeOffset = true",
         "00:00:01:00 , 00:00:03:00 , <<graphic>>a.tif"},
        {"a tape offset of another type is false", {{"usetapeoffset", "true"}}, "$TapeOffset = false",
         "00:00:01:00 , 00:00:03:00 , <<graphic>>a.tif"},
        {"an encoding changes nothing", {{"textencoding", "UTF-16"}}, "$TapeOffset = false",
         "00:00:01:00 , 00:00:03:00 , <<graphic>>a.tif"},
    };
    for (const auto &c : cases) {
        const QStringList lines = linesOf(documentOf(list), c.options);
        // Twelve header lines and one title line. Being fatal, the check also keeps the indexes
        // below within the list.
        ASSERT_EQ(lines.size(), 13) << c.why;
        EXPECT_EQ(lines[1], c.tape) << c.why;
        EXPECT_EQ(lines[12], c.line) << c.why;
    }
}

TEST(STLGraphicFormat, DropFrameTimesAndLineEnds)
{
    // Drop frame counting skips frame numbers 00 and 01 at the start of minute 1, so 00:01:00:02
    // is the first frame there. Such times are written with a semicolon before the frames.
    const auto document = documentOf("/tc 00:01:00:02 00:01:00:05\rA", "29.97 DF");
    EXPECT_EQ(linesOf(document).last(), "00:01:00;02 , 00:01:00;05 , <<graphic>>0001.tif");
    const QByteArray windows = ExportFixture::exportBytes(label, document, {{"lineending", "Windows"}});
    // Thirteen lines have twelve breaks between them and none after the last. The equal count of
    // carriage returns below shows that none stands without its line feed.
    EXPECT_EQ(windows.count("\r\n"), 12);
    EXPECT_EQ(windows.count('\r'), 12);
    EXPECT_TRUE(windows.endsWith("0001.tif"));
}

TEST(STLGraphicFormat, TheSaveFolderIsTheLastTitlesExportFolder)
{
    QTemporaryDir documents;
    const FileRef pictures(documents.filePath("pictures"));
    const struct {
        const char *why;
        QString list;
        FileRef titleFolder;
        QString expected;
    } cases[] = {
        // The last title is untimed: it still names the folder.
        {"the titles' folder", "/tc 00:00:01:00 00:00:02:00\rA\r\r/tc 00:00:03:00\rIn only", pictures,
         pictures.path()},
        {"titles without a folder: the document's", "/tc 00:00:01:00 00:00:02:00\rA", FileRef(),
         documents.path()},
        {"no titles: the folder of the export", "", pictures, documents.filePath("export")},
    };
    // The three candidate folders, those of the titles, the document file and the export, all
    // differ, so the path shows which one was chosen. The export folder is set in each case but
    // expected only when the list is empty.
    for (const auto &c : cases) {
        auto document = documentOf(c.list);
        document->file = FileRef(documents.filePath("Film.crn"));
        document->folderpath = documents.filePath("export");
        document->titlefiles.exportfolder = c.titleFolder;
        ExportSession session;
        // The result is left unread: with an empty list there is no script, yet the session must
        // still offer a folder and a name.
        ExportFixture::preview(session, label, document);
        const FileChoice choice = session.saveChoice();
        EXPECT_EQ(choice.folder.path(), c.expected) << c.why;
        EXPECT_EQ(choice.name, "Film.stl") << c.why;
    }
}

} // namespace
