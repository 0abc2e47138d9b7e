/*
 * Tests the QuickTime SMIL export, which presents a movie together with one timed picture per
 * timed title. Each test builds a document, exports it under the label and compares the lines by
 * index, counted from the six head lines that SmilLines supplies. Text that goes through linesOf
 * is also checked by xmllint, so those tests are skipped where the tool is absent. The last two
 * drive an ExportSession directly, because they look at the status, the message and the save
 * choice instead of the text.
 */
#include "ExportFixture.h"
#include "OutsideTools.h"
#include "SmilLines.h"
#include "TestEnvironment.h"
#include "XmlLintOracle.h"

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("QuickTime SMIL");

// A PAL document (display width 768) with a movie that starts at 10:00:00:00.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list)
{
    auto document = ExportFixture::document(list);
    document->moviefilename = QStringLiteral("Film.mov");
    // Title times are written relative to this offset, so an in point of 10:00:01:00 comes out as
    // 00:00:01.00.
    document->movieoffset = QStringLiteral("10:00:00:00");
    document->folderpath = QStringLiteral("/tmp/Pictures");
    document->titlefiles.suffix = QStringLiteral(".png");
    return document;
}

QStringList linesOf(const QByteArray &bytes)
{
    // A fatal ASSERT cannot stand in a function that returns a value, so malformed XML is reported
    // here and the caller still compares the lines.
    EXPECT_EQ(XmlLintOracle::problems(bytes), QString());
    return QString::fromUtf8(bytes).split(u'\r');
}

TEST(QuickTimeSmil, ThePresentationLineByLine)
{
    SKIP_WITHOUT("xmllint");
    const QByteArray bytes = ExportFixture::exportBytes(
        label, documentOf(QStringLiteral("/tc 10:00:01:00 10:00:03:12\rHi\r\runtimed\r\r"
                                         "/tc 09:59:59:00 10:00:00:10\r/file early\rbefore")));
    // Frames become hundredths of a second: 12 frames at 25 per second give .48, and 10 give .40.
    // The first title has no /file line and is named 0001 after its place in the list. The empty
    // line stands where the untimed title is.
    const QStringList expected = SmilLines::head("Film") + QStringList{
        "<root-layout background-color=\"green\" width=\"768\" height=\"576\"/>",
        "<region id=\"videoregion\" top=\"0\" left=\"0\" width=\"768\" height=\"576\" fit=\"fill\"/>",
        "<region id=\"titleregion\" top=\"0\" left=\"0\" width=\"768\" height=\"576\"/>",
    } + SmilLines::video("Film.mov") + QStringList{
        "<!-- tiffs -->",
        "<par>",
        "  <img src=\"0001.png\" region=\"titleregion\" begin=\"00:00:01.00\"  end=\"00:00:03.48\"   "
        "qt:composite-mode=\"alpha\" />",
        "",
        // Before the movie's start: the subtraction wraps round the day.
        "  <img src=\"early.png\" region=\"titleregion\" begin=\"23:59:59.00\"  end=\"00:00:00.40\"   "
        "qt:composite-mode=\"alpha\" />",
        "</par>",
        "</par>",
        "</body>",
        "</smil>",
    };
    EXPECT_EQ(linesOf(bytes), expected);
    EXPECT_FALSE(bytes.endsWith('\r'));
}

TEST(QuickTimeSmil, NoTitlesStillGiveBothParElements)
{
    SKIP_WITHOUT("xmllint");
    const QStringList lines = linesOf(ExportFixture::exportBytes(label, documentOf(QString())));
    // Two closing tags follow one opening tag here because the outer par is opened earlier, among
    // the movie's lines.
    EXPECT_EQ(lines.mid(16), QStringList({"<par>", "</par>", "</par>", "</body>", "</smil>"}));
}

TEST(QuickTimeSmil, TheDisplayWidthOfTheStandard)
{
    SKIP_WITHOUT("xmllint");
    auto document = documentOf(QString());
    // The height stays 576 and the width follows the picture's shape: 576 * 16 / 9 = 1024, against
    // 768 for 4:3.
    document->style->setstandard(QStringLiteral("PAL 16:9"));
    const QStringList lines = linesOf(ExportFixture::exportBytes(label, document));
    EXPECT_EQ(lines[6], "<root-layout background-color=\"green\" width=\"1024\" height=\"576\"/>");
}

TEST(QuickTimeSmil, NamesWithMarkupCharactersStayWellFormed)
{
    SKIP_WITHOUT("xmllint");
    auto document = documentOf(QStringLiteral("/tc 10:00:01:00 10:00:02:00\r/file A&B <\"1\">\rHi"));
    document->title = QStringLiteral("Tom & Jerry \"Live\" <x>.crn");
    document->moviefilename = QStringLiteral("M&M \"cut\".mov");
    const QStringList lines = linesOf(ExportFixture::exportBytes(label, document));
    // In the title, double quotes turn into apostrophes, while the two src attributes below keep
    // theirs as &quot;, since they must still name the real files.
    EXPECT_EQ(lines[4], "<meta name=\"title\" content=\"Tom &amp; Jerry 'Live' &lt;x&gt;\"/>");
    EXPECT_EQ(lines[14], "<video src=\"M&amp;M &quot;cut&quot;.mov\" region=\"videoregion\"/>");
    EXPECT_TRUE(lines[17].startsWith("  <img src=\"A&amp;B &lt;&quot;1&quot;&gt;.png\" ")) << lines[17].toStdString();
}

TEST(QuickTimeSmil, ADocumentWithoutAMovieIsRefused)
{
    auto document = documentOf(QStringLiteral("/tc 10:00:01:00 10:00:02:00\rHi"));
    document->moviefilename.clear();
    ExportSession session;
    TestEnvironment::interaction().expectMessage();
    EXPECT_EQ(ExportFixture::preview(session, label, document).status, ExportSession::Status::Failed);
    // Stops the test before last() is called on an empty list.
    ASSERT_EQ(TestEnvironment::interaction().shown().size() > 0, true);
    EXPECT_TRUE(TestEnvironment::interaction().shown().last().contains("no movie"));
}

TEST(QuickTimeSmil, SavedBesideThePicturesAsAMovie)
{
    ExportSession session;
    ASSERT_EQ(ExportFixture::preview(session, label, documentOf(QString())).status, ExportSession::Status::Done);
    // The folder is the document's folderpath, so that the relative src names of the pictures
    // resolve beside the saved presentation.
    EXPECT_EQ(session.saveChoice().folder.path(), "/tmp/Pictures");
    EXPECT_EQ(session.saveChoice().name, "Film.smil.mov");
    EXPECT_EQ(session.previewedExporter()->GetCreator(), "TVOD");
    EXPECT_EQ(session.previewedExporter()->GetType(), "MooV");
    EXPECT_FALSE(session.previewedExporter()->IsBinary());
}

} // namespace
