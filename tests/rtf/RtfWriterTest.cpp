/*
 * Checks the RTF that RtfWriter produces, both from a whole RTFtext export and from SetState and
 * Write calls made by hand. The destination, a file or memory only, has to be set before
 * preprocessing; states and text follow, then postprocessing. The result is compared as the dumped
 * string, as the file's contents, and by reading it back with the project's parser and with unrtf.
 * Failures to open the output are checked through the messages shown to the user.
 */
#include "OutsideTools.h"
#include "RecordingTarget.h"
#include "TestEnvironment.h"

#include "platform/ScratchFifo.h"
#include "platform/Text.h"
#include "rtf/RTFtext.h"
#include "rtf/RtfParser.h"
#include "rtf/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RtfWriterTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each has its own folder, which is deleted
    // along with it.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("out.rtf")); }

    // Uses a new writer for each call, so each document begins with a complete set of state words.
    // The path stays the same within a test, so the file holds the document of the latest call.
    QString exportText(const QString &text)
    {
        RTFtext source;
        source.text = text;
        RtfWriter writer;
        writer.exportfolderitem = FileRef(path());
        source.Export(writer);
        return writer.Dump();
    }
};

// unrtf's HTML with the tags reduced to "<i>", "</i>" and line breaks, and
// character references decoded.
QString unrtfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), file});
    p.waitForFinished(20000);
    QString html = QString::fromUtf8(p.readAllStandardOutput());
    html = html.mid(html.indexOf(QLatin1String("<body>")) + 6);
    html = html.left(html.indexOf(QLatin1String("</body>")));
    // Line feeds in the HTML source are only layout. They have to go before "<br>" is turned into
    // a line feed, or the real line breaks would be removed with them.
    html.remove(QLatin1Char('\n'));
    html.replace(QLatin1String("<br>"), QLatin1String("\n"));
    // The lookahead spares exactly "<i>" and "</i>". Tags are stripped before references are
    // decoded, since a decoded "&lt;" could be taken for the start of a tag.
    html.remove(QRegularExpression(QStringLiteral("<(?!/?i>)[^>]*>")));
    QString out;
    QRegularExpression ref(QStringLiteral("&(#\\d+|[a-z]+);"));
    qsizetype last = 0;
    // Copies the text between references unchanged; "last" is the end of the previous reference,
    // and the return statement adds what follows the final one.
    for (auto it = ref.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        static const QHash<QString, QString> named = {
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"eacute", "\u00E9"},
            {"ouml", "\u00F6"}, {"mdash", "\u2014"}, {"euro", "\u20AC"}};
        // A name that is not in the table is put back as it was, so it shows up as a difference in
        // the comparison.
        if (name.startsWith(QLatin1Char('#')))
            out += QChar(char16_t(name.mid(1).toInt())); // surrogate halves come one by one
        else
            out += named.value(name, QStringLiteral("&") + name + QLatin1Char(';'));
        last = m.capturedEnd();
    }
    return out + html.mid(last);
}

} // namespace

TEST_F(RtfWriterTest, TheExportersDocument)
{
    // The first state is written in full, including the words that switch things off. Sizes are in
    // half points, so the default 12 becomes "\\fs24". Black is the first colour added, hence
    // "\\cf1".
    EXPECT_EQ(exportText(QStringLiteral("Hello\rWorld")),
              QStringLiteral("{\\rtf1\\uc1{\\fonttbl{\\f1\\fnil System;}}{\\colortbl;\\red0\\green0\\blue0;}"
                             "\\ql\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 Hello\\par World}"));
    EXPECT_EQ(exportText(QString()),
              QStringLiteral("{\\rtf1\\uc1{\\fonttbl{\\f1\\fnil System;}}{\\colortbl;\\red0\\green0\\blue0;}"
                             "\\ql\\f1\\fs24\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 }"));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()), exportText(QString()));
}

TEST_F(RtfWriterTest, TextEscapes)
{
    struct Case { const char16_t *text; const char *body; };
    const Case cases[] = {
        {u"a\r\nb", "a\\par b"},
        {u"a\nb", "a\\par b"},                     // a lone line feed is a line end too
        {u"a\r\n\r\nb", "a\\par \\par b"},
        {u"\\{}", "\\\\\\{\\}"},
        {u"\t", "\\tab "},
        {u"\u00E9", "\\u233 e"},
        {u"\u2014", "\\u8212 ?"},
        {u"\u0080", "\\u128 ?"},
        {u"\uF0B7", "\\u-3913 ?"},
        {u"\U0001F600", "\\u-10179 ?\\u-8704 ?"},
        // The word's blank stays a character of its own after the fallback.
        {u"\u0421 \u0431", "\\u1057 ? \\u1073 ?"},
    };
    for (const Case &c : cases) {
        const QString dump = exportText(QString::fromUtf16(c.text));
        // The text begins after "\\shad0 ", the last of the opening state words and 7 characters
        // long; chopped(1) takes off the document's closing brace.
        const QString body = dump.mid(dump.indexOf(QLatin1String("\\shad0 ")) + 7).chopped(1);
        EXPECT_EQ(body, QString::fromLatin1(c.body)) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST_F(RtfWriterTest, StateChangesOnly)
{
    RtfWriter writer;
    writer.exportfolderitem = FileRef(path());
    ASSERT_TRUE(writer.PreProcess());
    RtfState s;
    writer.SetState(s);
    const QString first = writer.body;
    writer.SetState(s);
    EXPECT_EQ(writer.body, first); // nothing, not even a blank
    s.italic = true;
    writer.SetState(s);
    EXPECT_EQ(writer.body.mid(first.size()), QStringLiteral("\\i "));
    s.font = QStringLiteral("SYSTEM");
    writer.SetState(s);
    // Font names are compared without regard to case, so no second entry is made.
    EXPECT_EQ(writer.fonts.count(), 1);
    s.textsize = 10.5;
    s.expanded = -0.75;
    s.alignment = 2;
    s.foregroundcolor = Color::rgb(255, 0, 0);
    s.bold = s.underline = s.outline = s.shadow = true;
    const qsizetype before = writer.body.size();
    writer.SetState(s);
    // The words come in the writer's own order, not in the order the fields were set, and the
    // unchanged italic is not repeated. The size is 10.5 * 2 = 21 and the spacing -0.75 * 4 = -3.
    // Red follows black in the colour table and so is number 2.
    EXPECT_EQ(writer.body.mid(before), QStringLiteral("\\qc\\fs21\\cf2\\b\\ul\\expnd-3\\outl\\shad "));
    s.textsize = 10.25; // half points are whole numbers
    writer.SetState(s);
    // 10.25 * 2 = 20.5 is rounded up to 21. The word is written again although its number is the
    // same, because the sizes themselves differ.
    EXPECT_TRUE(writer.body.endsWith(QLatin1String("\\fs21 ")));
    EXPECT_TRUE(writer.PostProcess());
    // Dump can be called repeatedly without altering the document.
    EXPECT_EQ(writer.Dump(), writer.Dump());
}

TEST_F(RtfWriterTest, InMemoryTheSameDocumentWithoutAFile)
{
    RTFtext source;
    source.text = QStringLiteral("caf\u00E9\rx");
    RtfWriter memory;
    // This has to be set before Export, because a writer with neither a file nor this flag refuses
    // to start, as the next test shows.
    memory.memoryonly = true;
    source.Export(memory);
    EXPECT_EQ(memory.Dump(), exportText(source.text));
    EXPECT_TRUE(memory.exportfolderitem.isNull());
    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty());
}

TEST_F(RtfWriterTest, FailuresAreReported)
{
    RtfWriter none;
    // The expected message is registered before the call that shows it. The checks for 0 pending
    // answers below then prove that each one did appear.
    TestEnvironment::interaction().expectMessage(QStringLiteral("nil exportfolderitem"));
    RTFtext source;
    source.text = QStringLiteral("x");
    source.Export(none);
    // Preprocess failed, so Export sent neither state nor text.
    EXPECT_TRUE(none.body.isEmpty());

    RtfWriter badFolder;
    badFolder.exportfolderitem = FileRef(dir.filePath(QStringLiteral("missing/out.rtf")));
    TestEnvironment::interaction().expectMessage(QStringLiteral("nil outpustream"));
    EXPECT_FALSE(badFolder.Preprocess());
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);

    // A named pipe in the file's place is neither opened nor replaced.
    ScratchFifo pipe(dir.filePath(QStringLiteral("pipe.rtf")));
    ASSERT_TRUE(pipe.made());
    RtfWriter toPipe;
    toPipe.exportfolderitem = FileRef(pipe.path());
    TestEnvironment::interaction().expectMessage(QStringLiteral("nil outpustream"));
    // Opening a pipe for writing can block until something reads from it, so the writer has to
    // find out what the path is before opening it.
    EXPECT_FALSE(toPipe.Preprocess());
    EXPECT_FALSE(toPipe.Postprocess());
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
    EXPECT_FALSE(pipe.opened());
    // The path must still exist and still not be a regular file; a writer that replaced it would
    // leave one behind.
    EXPECT_TRUE(QFileInfo(pipe.path()).exists() && !QFileInfo(pipe.path()).isFile());
}

TEST_F(RtfWriterTest, OutputReadsBackThroughBothReaders)
{
    const QString text = QStringLiteral("Caf\u00E9 \u2014 {x} \\ \u041F\u0440\u0438\u0432\u0435\u0442\r"
                                        "\U0001F600 and \u20AC end");
    RtfWriter writer;
    writer.exportfolderitem = FileRef(path());
    ASSERT_TRUE(writer.PreProcess());
    RtfState plain;
    writer.SetState(plain);
    // The first 5 characters, up to and including the blank, are plain and all the rest is italic,
    // so there is a single change of state to find again.
    writer.Write(text.left(5));
    RtfState italic;
    italic.italic = true;
    writer.SetState(italic);
    writer.Write(text.mid(5));
    ASSERT_TRUE(writer.PostProcess());

    RtfParser parser;
    RTFtext back;
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    parser.Parse(file, back);
    EXPECT_EQ(back.text, text);
    // The map has one letter per character, while the emoji takes two units in the string, so the
    // length is counted in characters and not with size().
    EXPECT_EQ(back.italictext, QString(5, QLatin1Char('P')) + QString(Text::length(text) - 5, QLatin1Char('I')));

    // The checks with the project's own parser come first, so they do not depend on whether the
    // outside tool is installed.
    SKIP_WITHOUT("unrtf");
    QString expected = text.left(5) + QStringLiteral("<i>") + text.mid(5) + QStringLiteral("</i>");
    // The text marks a line end with a carriage return, whereas unrtfText gives a line feed.
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    EXPECT_EQ(unrtfText(path()).trimmed(), expected);
}
