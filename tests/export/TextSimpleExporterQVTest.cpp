/*
 * Exports small title lists as plain text and compares the bytes with what the words of the titles
 * alone should give. Most cases pass through exportOf, which wraps a "\r"-separated list in a
 * document and exports it under the shared label. The cases for mixed line ends and for encodings
 * call the fixture themselves, because they need a changed document or a second format. Expected
 * messages are set up before the export that raises them, and the encoding test takes its expected
 * bytes from iconv.
 */
#include "ExportFixture.h"
#include "TestEnvironment.h"
#include "IconvOracle.h"
#include "OutsideTools.h"

#include "export/TextSimpleExporterQV.h"


#include <gtest/gtest.h>

namespace {

// Serves both as the key under which the fixture exports and as the answer expected from GetLabel.
const QString label = QStringLiteral("Text without comments");

// Without options the format's own defaults apply, so a test that depends on the line end has to
// name it.
QByteArray exportOf(const QString &list, const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(label, ExportFixture::document(list), options);
}

TEST(TextWithoutCommentsFormat, OnlyWhatTheTitlesShow)
{
    // A title of commands only still keeps its place: "A", nothing and "B" joined by "\r\r" give
    // four returns in a row. Surplus empty lines between two titles do shrink to one break, as the
    // "Loud" case shows. A doubled slash at the start of a line stands for one written slash.
    const struct {
        const char *list;
        const char *output;
    } cases[] = {
        {"/tc 00:00:01:00 00:00:02:00\r/file pic\rHello\r<i>world</i>", "Hello\rworld"},
        {"//Intro\r/ note\rText", "/Intro\rText"},
        {"A\r\r/tc 00:00:01:00 00:00:02:00\r/ only commands\r\rB", "A\r\r\r\rB"},
        {"/style bold\r\rB", "\r\rB"},
        {"<B>Loud</b> and <U>low</u>\r\r\r\rNext", "Loud and low\r\rNext"},
        {"", ""},
    };
    // "Macintosh" writes a bare "\r", so the expected strings can use the same line end as the
    // lists.
    for (const auto &c : cases)
        EXPECT_EQ(exportOf(QString::fromUtf8(c.list), {{"lineending", "Macintosh"}}), QByteArray(c.output)) << c.list;
}

// The cut at 256 characters comes before the tags go, and is named.
TEST(TextWithoutCommentsFormat, LongTitlesAreCutWithTheirTags)
{
    // With its tags the title has 3 + 260 + 4 = 267 characters, so the cut takes off the closing
    // tag and the last 7 letters.
    const QString text = QStringLiteral("<i>") + QString(260, u'x') + QStringLiteral("</i>");
    // Must come before the export, which raises the message while it runs.
    TestEnvironment::interaction().expectMessage(
        QStringLiteral("The text of title 1 is longer than 256 characters and was cut there."));
    // 256 characters less the 3 of "<i>" leave 253 letters, and the unclosed tag leaves no trace
    // in the output.
    EXPECT_EQ(exportOf(text), QByteArray(253, 'x'));
    // Nothing may be left pending, or the cut was made without the message.
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

// Every form of line end in the titles becomes the chosen one.
TEST(TextWithoutCommentsFormat, EveryLineEndIsTheChosenOne)
{
    // The list given here is only a start: the title list is replaced below, so that the mixed
    // line ends reach the exporter exactly as written.
    auto document = ExportFixture::document("A\rB\r\rC");
    // A line feed the editor's text holds inside a line.
    document->titlelist = QStringLiteral("A\nB\r\rC\r\nD");
    // "\r\n" counts as one line end: between C and D stands a single break in each output, while
    // the "\r\r" after B stays two.
    const struct {
        const char *lineending;
        const char *output;
    } cases[] = {{"Macintosh", "A\rB\r\rC\rD"}, {"Unix", "A\nB\n\nC\nD"}, {"Windows", "A\r\nB\r\n\r\nC\r\nD"}};
    for (const auto &c : cases)
        EXPECT_EQ(ExportFixture::exportBytes(label, document, {{"lineending", c.lineending}}), QByteArray(c.output))
            << c.lineending;
}

// The two title-list formats in every encoding and with every line end:
// a list without commands gives both the same text, compared with iconv.
TEST(TitleListTextFormats, EachEncodingAndLineEnd)
{
    // iconv supplies the expected bytes, so without the tool there is nothing to compare with.
    SKIP_WITHOUT("iconv");
    // Each sample keeps to characters its encoding can carry, such as the euro sign for CP1252 and
    // the dagger for MacRoman; one it lacks would test replacement instead of encoding.
    const struct {
        const char *encoding;
        const char *iconvName;
        const char *sample;
    } encodings[] = {
        {"DOS Chinese Simplified", "CP936", "\u4f60\u597d"},  {"DOS Chinese Traditional", "CP950", "\u4f60\u597d"},
        {"DOS Latin1", "IBM850", "Gr\u00fc\u00dfe"},          {"ISO Latin1", "ISO-8859-1", "Gr\u00fc\u00dfe \u00a4"},
        {"Mac Chinese Simplified", "EUC-CN", "\u4f60\u597d"}, {"Mac Chinese Traditional", "BIG5", "\u4f60\u597d"},
        {"MacRoman", "MACINTOSH", "Gr\u00fc\u00dfe \u2020"},  {"UTF-8", "UTF-8", "Gr\u00fc\u00dfe \u4f60"},
        {"UTF-16", "UTF-16BE", "Gr\u00fc\u00dfe \u4f60"},     {"Windows Latin1", "CP1252", "Gr\u00fc\u00dfe \u20ac"},
    };
    const struct {
        const char *name;
        const char *ending;
    } lineEnds[] = {{"Macintosh", "\r"}, {"Unix", "\n"}, {"Windows", "\r\n"}};
    for (const auto &e : encodings) {
        const QString sample = QString::fromUtf8(e.sample);
        const QString list = sample + QStringLiteral("\rline 2\r\rtitle 2");
        for (const auto &l : lineEnds) {
            // The line ends are exchanged before iconv runs, so they are encoded like the rest:
            // "\r\n" takes four bytes in UTF-16.
            QString text = list;
            text.replace(u'\r', QString::fromLatin1(l.ending));
            // UTF-16 after its byte order mark.
            const QByteArray expected = (QByteArrayView(e.iconvName) == "UTF-16BE" ? QByteArray("\xFE\xFF") : QByteArray())
                                      + IconvOracle::bytes(text, e.iconvName);
            // An empty expectation would compare equal to an export that wrote nothing.
            ASSERT_FALSE(expected.isEmpty()) << e.iconvName;
            for (const QString &format : {QStringLiteral("Text"), label})
                EXPECT_EQ(ExportFixture::exportBytes(format, ExportFixture::document(list),
                                                     {{"textencoding", e.encoding}, {"lineending", l.name}}),
                          expected)
                    << format.toStdString() << " " << e.encoding << " " << l.name;
        }
    }
}

TEST(TextWithoutCommentsFormat, UnicodeRtfNameAndDefaults)
{
    // The two returns between the titles become two "\par" marks, and the closing brace ends the
    // RTF group.
    EXPECT_TRUE(exportOf("A\r\rB", {{"textencoding", "Unicode RTF"}}).endsWith("A\\par \\par B}"));
    TextSimpleExporterQV simple;
    // Set by hand because no document is attached; the suggested file name is built from it.
    simple.documentname = QStringLiteral("Film");
    EXPECT_EQ(simple.GetLabel(), label);
    EXPECT_EQ(simple.GetDefaultName(), QStringLiteral("Film.txt"));
    EXPECT_FALSE(simple.IsBinary());
    // The ten encodings of the table above and "Unicode RTF" together make eleven.
    EXPECT_EQ(simple.GetTextEncodingList().size(), 11);
}

} // namespace
