/*
 * Checks the "Text" format, which writes the editor's title text unchanged except for its encoding
 * and line ends. Results are compared with fixture files or short literals. A character that the
 * encoding lacks is reported through the shared test interaction, so a test has to announce that
 * message before it exports. The last test goes through a session, from preview to the saved file.
 */
#include "ExportFixture.h"
#include "TestEnvironment.h"

#include "export/TextExporterQV.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives empty bytes when the file cannot be opened, so a missing fixture looks like an empty one.
// The tests have to rule that out themselves.
QByteArray fixture(const QString &name)
{
    QFile file(TestEnvironment::fixture(QStringLiteral("export/text/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The editor's text of the fixture: comments, style lines, an untimed title,
// runs of empty lines, a lone line feed and characters beyond Latin-1.
QString editorText()
{
    return QString::fromUtf8(fixture(QStringLiteral("titles.txt")));
}

// The fixture's one character beyond Windows Latin1, told once.
const QString latin1Warning = QStringLiteral(
    "1 character in 1 title (title 2) cannot be written in \"Windows Latin1\"; each was written as \"?\".");

// Sets the title list directly, so that lone line feeds and runs of empty lines reach the export
// as they are in the fixture.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &text)
{
    auto document = std::make_shared<StoredDocumentFacts>();
    document->title = QStringLiteral("Film.crn");
    document->titlelist = text; // as the editor holds it, unchanged
    return document;
}

TEST(TextFormat, TheEditorsTextInTheChosenEncodingAndLineEnds)
{
    // Without this, a missing titles.txt would export as nothing and match its equally empty
    // expected file in the first case.
    ASSERT_FALSE(editorText().isEmpty());
    const struct {
        ExportFixture::Options options;
        const char *golden;
    } cases[] = {
        {{}, "titles.txt"}, // UTF-8 with CR: what the editor shows
        {{{"lineending", "Windows"}, {"textencoding", "Windows Latin1"}}, "windows-latin1.txt"},
        {{{"lineending", "Unix"}, {"textencoding", "UTF-16"}}, "unix-utf16.txt"},
    };
    for (const auto &c : cases) {
        // Only the Latin-1 case loses a character, so only there is the message announced. The
        // QByteArray makes this a comparison of characters; two plain pointers would compare
        // addresses.
        if (QByteArray(c.golden) == "windows-latin1.txt")
            TestEnvironment::interaction().expectMessage(latin1Warning);
        EXPECT_EQ(ExportFixture::exportBytes(QStringLiteral("Text"), documentOf(editorText()), c.options),
                  fixture(QString::fromUtf8(c.golden)))
            << c.golden;
    }
}

TEST(TextFormat, OnlyTheLineEndsChange)
{
    // Each carriage return is replaced on its own, so "a\r\r\rb\r" keeps its two empty lines and
    // its final line end. Under "Other" the carriage return is replaced by nothing, which joins
    // the lines to "ab".
    const struct {
        const char *text;
        const char *lineending;
        const char *output;
    } cases[] = {
        {"a\rb", "Windows", "a\r\nb"},
        {"a\r\r\rb\r", "Windows", "a\r\n\r\n\r\nb\r\n"},
        {"a\nb\rc", "Unix", "a\nb\nc"},     // a lone LF stays as it is
        {"a\rb", "Macintosh", "a\rb"},
        {"a\rb", "Other", "ab"},            // an unknown name is the empty line end
        {"", "Windows", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportFixture::exportBytes(QStringLiteral("Text"), documentOf(QString::fromUtf8(c.text)),
                                             {{"lineending", c.lineending}}),
                  QByteArray(c.output))
            << c.text;
}

TEST(TextFormat, UnicodeRtfAndNoDocumentWindow)
{
    // In RTF the line end becomes a \par mark, and the closing brace has to follow the last text.
    const QByteArray rtf = ExportFixture::exportBytes(QStringLiteral("Text"), documentOf(QStringLiteral("/tc 1\ra")),
                                                      {{"textencoding", "Unicode RTF"}});
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("/tc 1\\par a}")) << rtf.toStdString();

    TextExporterQV text; // what the converter side would hold: no window
    EXPECT_EQ(text.Export(), QByteArray());
}

TEST(TextFormat, ItsNameLabelAndCodes)
{
    TextExporterQV text;
    // The suggested file name is this name with ".txt" added.
    text.documentname = QStringLiteral("Film");
    EXPECT_EQ(text.GetLabel(), QStringLiteral("Text"));
    EXPECT_EQ(text.GetDefaultName(), QStringLiteral("Film.txt"));
    EXPECT_FALSE(text.IsBinary());
    EXPECT_EQ(text.GetCreator(), QStringLiteral("ttxt"));
    EXPECT_EQ(text.GetType(), QStringLiteral("TEXT"));
    EXPECT_EQ(text.GetTextEncodingList().size(), 11);
}

TEST(TextFormat, PreviewedAndSavedHeadless)
{
    QTemporaryDir dir;
    auto document = documentOf(editorText());
    // The document's own place on disk decides the folder offered for saving, here the temporary
    // one, which is removed with everything in it when dir goes out of scope.
    document->file = FileRef(dir.filePath(QStringLiteral("Film.crn")));
    ExportSession session;
    // Announced once, for the preview. The save further down adds no second expected message.
    TestEnvironment::interaction().expectMessage(latin1Warning);
    const ExportSession::Result preview = ExportFixture::preview(session, QStringLiteral("Text"), document,
                                                                 {{"lineending", "Windows"}, {"textencoding", "Windows Latin1"}});
    // An assertion that stops the test, because the save choice read below comes from this
    // preview.
    ASSERT_EQ(preview.status, ExportSession::Status::Done);
    EXPECT_EQ(preview.warnings, QStringList{latin1Warning});
    // Takes folder and name from the session instead of spelling them out, so the check that
    // follows covers both: the document's folder, and Film.crn turned into Film.txt.
    const FileRef target(session.saveChoice().folder.child(session.saveChoice().name));
    EXPECT_EQ(target.path(), dir.filePath(QStringLiteral("Film.txt")));
    ASSERT_EQ(session.Export(target).status, ExportSession::Status::Done);
    QFile saved(target.path());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file must have the same bytes as the direct export with these options in the first
    // test.
    EXPECT_EQ(saved.readAll(), fixture(QStringLiteral("windows-latin1.txt")));
}

} // namespace
