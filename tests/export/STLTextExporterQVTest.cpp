/*
 * Exports small documents as STL Text and compares the script with the expected one, from its "$"
 * settings down to the title lines. A title list in "/tc" notation becomes a document in
 * documentOf, the test adjusts that document's style, and exportOf and linesOf turn it into bytes
 * or lines. Style changes have to come before the export, because the header is written from them.
 * Several tests address header lines by index, so a line added or left out near the top shifts
 * what they look at. The last test lets ffmpeg read the file back.
 */
#include "ExportFixture.h"
#include "TestEnvironment.h"
#include "OutsideTools.h"
#include "platform/FfmpegOracle.h"

#include "export/STLTextExporterQV.h"
#include "style/avxNumber.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("STL Text");

QByteArray exportOf(const std::shared_ptr<StoredDocumentFacts> &document, const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(label, document, options, ExportFixture::application());
}

// Splitting at a lone carriage return fits the default line end only. The bytes are decoded as
// UTF-8 although the default encoding is Mac Roman, so a test with letters outside ASCII has to
// pass "textencoding".
QStringList linesOf(const std::shared_ptr<StoredDocumentFacts> &document, const ExportFixture::Options &options = {})
{
    return QString::fromUtf8(exportOf(document, options)).split(u'\r');
}

// The lines after the header's last comment line.
QStringList titleLines(const QStringList &lines)
{
    // The 2 steps over the found line and the palette line after it. If the line is missing,
    // indexOf gives -1 and the result starts at the script's second line, so a comparison fails
    // instead of crashing.
    return lines.mid(lines.indexOf(QStringLiteral("// STL file by Quoravista Corantine 2.0")) + 2);
}

// The default PAL style, centred at row 432, with a border of level 0.6.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list)
{
    auto document = ExportFixture::document(list);
    // Level 0.6 is 9 of the 15 contrast steps. It also brings the border's colour into the palette
    // line, so a test for text alone sets it back to 0.
    document->style->borderalpha = 0.6;
    return document;
}

TEST(STLTextFormat, TheWholeScript)
{
    // A "$" line between titles holds until another replaces it. The left title is therefore
    // followed by a return to center, and the offset goes from 144 to 144 - 38 = 106 and back to
    // 144 for the last title. Palette entry 4 is the mean of text and border, (235 + 16) / 2, cut
    // to 125.
    const QStringList expected = {
        "$TapeOffset = false", "$FontName = Geneva", "$FontSize = 36", "$Bold = false", "$Italic = false",
        "$Underline = false", "$HorzAlign = Center", "$VertAlign = Center",
        "$YOffset = 144",  // 432 - 576 / 2
        // Border only: indices 4 and 1, contrasts (15 + 9) / 2 and 9, the mean of text and border colours.
        "$ColorIndex1 =  3", "$ColorIndex2 =  4", "$ColorIndex3 =  1", "$ColorIndex4 =  15",
        "$TextContrast = 15", "$Outline1Contrast = 12", "$Outline2Contrast = 9", "$BackgroundContrast = 0",
        "// STL file by Quoravista Corantine 2.0",
        "// Palette 3 (235,235,235)  4 (125,125,125)  1 (16,16,16) ",
        "00:00:01:00 , 00:00:03:00 , Hello | ^Iworld^I",
        "$HorzAlign = left",
        "00:00:04:00 , 00:00:05:00 , ^BHello | ^Iworld^I^B",
        "$HorzAlign = center", "$YOffset = 106",
        "00:00:06:00 , 00:00:07:00 , ^Ua^U, ^ b",
        "$HorzAlign = center", "$YOffset = 144",
        "00:00:08:00 , 00:00:09:00 , ",
    };
    // Six titles, of which the third has no times and the fourth no out point. Both are left out,
    // and the fourth's right alignment and offset of -100 leave no "$" line behind. They still
    // count as titles: the warning names title 5 although it is the third one written. The sixth
    // has no text and is written with its times alone.
    auto document = documentOf("/tc 00:00:01:00 00:00:03:00\rHello\r<i>world</i>\r\r"
                               "/tc 00:00:04:00 00:00:05:00\r/style bold left\rHello\r<I>world</I>\r\r"
                               "No time\r\r"
                               "/tc 00:00:05:00\r/style right vertical(-100)\rNo out point\r\r"
                               "/tc 00:00:06:00 00:00:07:00\r/style vertical(-38)\r<u>a</u>, ^b\r\r"
                               "/tc 00:00:08:00 00:00:09:00\r/style centerleft");
    // A face switch of its text would switch the face: it gets a blank, told.
    TestEnvironment::interaction().expectMessage(QString::fromUtf8(
        "This format reads part of the text of title 5 as its own marks, so it was written otherwise: \"^\" \u2192 \"^ \"."));
    // The expected message has to be registered before this export, which raises it; the check for
    // pending answers below then shows that it was used up.
    const QByteArray bytes = exportOf(document);
    EXPECT_EQ(QString::fromUtf8(bytes).split(u'\r'), expected);
    EXPECT_FALSE(bytes.endsWith('\r'));
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

// The offset is the position less a reference line that depends on the alignment: a tenth of the
// height of 576 for top, half for center, nine tenths for bottom. Fractions are cut toward zero,
// so 10 - 57.6 = -47.6 gives -47. An unknown alignment such as 7 has no reference, and the
// position is written as it is.
TEST(STLTextFormat, VerticalOffsetFromAlignmentAndPosition)
{
    const struct {
        qint32 valign;
        qint32 ver;
        const char *vertAlign; // "" for no line
        const char *offset;
    } cases[] = {
        {2, 518, "$VertAlign = Bottom", "$YOffset = 0"}, // 518 - 518.4, cut toward zero
        {0, 100, "$VertAlign = Top", "$YOffset = 42"},   // 100 - 57.6
        {1, 288, "$VertAlign = Center", "$YOffset = 0"},
        {0, 10, "$VertAlign = Top", "$YOffset = -47"},   // 10 - 57.6
        {7, 300, "", "$YOffset = 300"},
    };
    for (const auto &c : cases) {
        auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rOne");
        document->style->valign = c.valign;
        document->style->ver->value = c.ver;
        const QStringList lines = linesOf(document);
        const qsizetype at = lines.indexOf(QString::fromUtf8(c.offset));
        // This also keeps the index below from going under the start of the list when the offset
        // line is missing.
        ASSERT_GT(at, 0) << c.offset;
        // The vertical alignment stands directly before the offset. Without that line, the
        // horizontal alignment moves up next to it.
        EXPECT_EQ(lines[at - 1], *c.vertAlign ? QString::fromUtf8(c.vertAlign) : QStringLiteral("$HorzAlign = Center"));
    }
}

TEST(STLTextFormat, HeaderAlignmentAndPalette)
{
    const struct {
        qint32 halign;
        const char *line; // "" for no line
    } alignments[] = {{0, "$HorzAlign = Left"}, {2, "$HorzAlign = Right"}, {3, "$HorzAlign = Center"}, {9, ""}};
    for (const auto &c : alignments) {
        auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rOne");
        document->style->halign = c.halign;
        const QStringList lines = linesOf(document);
        // With an unknown alignment such as 9 the "$HorzAlign" line is left out, and the vertical
        // alignment takes its index 6.
        EXPECT_EQ(lines[6], *c.line ? QString::fromUtf8(c.line) : QStringLiteral("$VertAlign = Center"));
        EXPECT_EQ(lines.size(), *c.line ? 20 : 19); // the header and the title's line
    }
    // Text level 1 and neither border nor box.
    auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rOne");
    // With text alone, the first three indices are all the text's 3, its contrast falls in thirds
    // of 15 to 10 and 5, and the palette line lists entry 3 just once.
    document->style->borderalpha = 0;
    const QStringList lines = linesOf(document);
    EXPECT_EQ(lines.mid(9, 8),
              QStringList({"$ColorIndex1 =  3", "$ColorIndex2 =  3", "$ColorIndex3 =  3", "$ColorIndex4 =  15",
                           "$TextContrast = 15", "$Outline1Contrast = 10", "$Outline2Contrast = 5",
                           "$BackgroundContrast = 0"}));
    EXPECT_EQ(lines[18], QStringLiteral("// Palette 3 (235,235,235) "));
}

// A face gets its switch only if the title has it and the document lacks it, so a bold title in a
// bold document has none. The switches open in the order B, I, U whatever the order of the style
// words, and close in reverse.
TEST(STLTextFormat, FacesTheTitleAdds)
{
    const struct {
        const char *styleWords;
        bool documentBold;
        const char *line;
    } cases[] = {
        {"plain", true, "00:00:01:00 , 00:00:02:00 , Hi"},
        {"bold", true, "00:00:01:00 , 00:00:02:00 , Hi"},
        {"underline italic bold", false, "00:00:01:00 , 00:00:02:00 , ^B^I^UHi^U^I^B"},
        {"italic", true, "00:00:01:00 , 00:00:02:00 , ^IHi^I"},
    };
    for (const auto &c : cases) {
        auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r/style %1\rHi").arg(c.styleWords));
        document->style->bold = c.documentBold;
        const QStringList lines = linesOf(document);
        EXPECT_EQ(lines[3], c.documentBold ? QStringLiteral("$Bold = true") : QStringLiteral("$Bold = false"));
        EXPECT_EQ(titleLines(lines), QStringList({QString::fromUtf8(c.line)})) << c.styleWords;
    }
}

TEST(STLTextFormat, OptionsOffsetTapeOffsetEncodingAndLineEnds)
{
    auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rCaf\u00e9");
    // The export without an offset is the base of the comparisons below. Changing one line in a
    // copy of it also proves that the option leaves the other lines alone.
    const QStringList plain = linesOf(document, {{"textencoding", "UTF-8"}});

    QStringList shifted = plain;
    shifted.last() = QStringLiteral("01:00:01:00 , 01:00:02:00 , Caf\u00e9");
    // The offset value is enough to shift the times here; only an explicit "applyoffset" of false
    // holds it back.
    EXPECT_EQ(linesOf(document, {{"textencoding", "UTF-8"}, {"applyoffsetvalue", "01:00:00:00"}}), shifted);
    EXPECT_EQ(linesOf(document, {{"textencoding", "UTF-8"}, {"applyoffset", false}, {"applyoffsetvalue", "01:00:00:00"}}),
              plain);

    QStringList tape = plain;
    tape.first() = QStringLiteral("$TapeOffset = true");
    EXPECT_EQ(linesOf(document, {{"textencoding", "UTF-8"}, {"usetapeoffset", true}}), tape);

    const QByteArray utf8 = plain.join(u'\r').toUtf8();
    EXPECT_TRUE(exportOf(document).endsWith("Caf\x8e")); // Mac Roman by default
    EXPECT_EQ(exportOf(document, {{"textencoding", "UTF-8"}, {"lineending", "Windows"}}),
              plain.join(QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(exportOf(document, {{"textencoding", "UTF-8"}, {"lineending", "Unix"}}), plain.join(u'\n').toUtf8());
    EXPECT_EQ(exportOf(document, {{"textencoding", "UTF-8"}}), utf8);
    EXPECT_TRUE(exportOf(document, {{"textencoding", "Unicode RTF"}}).startsWith("{\\rtf1"));
}

TEST(STLTextFormat, NameAndDefaults)
{
    // The writer is asked directly, without a session, so the document name has to be set by hand
    // before the default name is built from it.
    STLTextExporterQV stl;
    stl.documentname = QStringLiteral("Film");
    EXPECT_EQ(stl.GetDefaultName(), QStringLiteral("Film.stl"));
    EXPECT_FALSE(stl.IsBinary());
    EXPECT_EQ(stl.GetType(), QStringLiteral("TEXT"));
}

// ffmpeg's STL reader skips the "$" and "//" lines and reads each title's
// times (the frame field as hundredths, as that reader counts) and text, with
// "|" as the line break.
TEST(STLTextFormat, FfmpegReadsTheSameTimesAndText)
{
    SKIP_WITHOUT("ffmpeg");
    // With the offset of one hour, the out time 00:00:03:12 comes back as 01:00:03,120: frame 12
    // is read as 12 hundredths, not as the 480 ms it lasts at 25 frames. The second title's style
    // puts "$" lines between the two titles, which the reader has to skip.
    auto document = documentOf("/tc 00:00:01:00 00:00:03:12\rHello\rw\u00f6rld\r\r"
                               "/tc 00:00:04:05 00:00:05:00\r/style left vertical(10)\rSecond, with a comma");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.stl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(exportOf(document, {{"textencoding", "UTF-8"}, {"applyoffsetvalue", "01:00:00:00"}}));
    // Closing flushes the buffered bytes to disk before ffmpeg opens the file by its path.
    file.close();

    const QByteArray srt = FfmpegOracle::run({"-f", "stl", "-i", path, "-f", "srt", "-"});
    QStringList lines;
    for (const QString &line : QString::fromUtf8(srt).split(u'\n'))
        lines << line.trimmed();
    // The two empty strings at the end come from the blank line that closes the last SRT title.
    EXPECT_EQ(lines, QStringList({"1", "01:00:01,000 --> 01:00:03,120", "Hello", "w\u00f6rld", "",
                                  "2", "01:00:04,050 --> 01:00:05,000", "Second, with a comma", "", ""}))
        << srt.toStdString();
}

} // namespace
