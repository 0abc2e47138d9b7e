/*
 * Tests the Sonic Scenarist script: a fixed run of header lines, then one tab-separated line per
 * title that has both times. Documents come from documentOf with plain white text, and each test
 * changes the style, frame size, names or options it is about before exporting. The header has 15
 * lines, so the first title is at index 15, and the tests reach the area, colour, note and folder
 * lines by index.
 */
#include "ExportFixture.h"

#include "platform/Color.h"

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("Sonic Scenarist");

// A PAL document whose pictures are TIFF files; white text at full level,
// neither border nor box.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list, const QString &rate = QStringLiteral("25"))
{
    // The suffix shows up in the file name column. The white text and the zero levels give the
    // palette note its single entry, and tests for borders or boxes overwrite them afterwards.
    auto document = ExportFixture::document(list, rate);
    document->titlefiles.suffix = QStringLiteral(".tif");
    document->style->textc = Color::rgb(255, 255, 255);
    document->style->borderalpha = 0;
    document->style->rectalpha = 0;
    return document;
}

QStringList linesOf(const std::shared_ptr<StoredDocumentFacts> &document, const ExportFixture::Options &options = {})
{
    // Decoding and splitting are fixed, since this format keeps UTF-8 and Windows line ends
    // whatever the options say.
    return QString::fromUtf8(ExportFixture::exportBytes(label, document, options)).split(QStringLiteral("\r\n"));
}

// Blanks and tabs count: "Contrast" is followed by two blanks where "Color" has a tab, and the
// note ends in a blank.
const QStringList header = {
    "st_format\t 2",
    "SubTitle\tQuoravista",
    "Display_start\tnon_forced",
    "Pixel_Area\t(2 574)",
    "Display_Area\t(0 2 719 574)",
    "Color\t(3 3 3 15)",
    "Contrast  (5 10 15 0)",
    "BG\t(255 255 255   = = =)",
    "PA\t (0 0 0   = = =)",
    "E1\t (255 0 0   = = =)",
    "E2\t (0 0 255   = = =)",
    "# Note: Palette 3 (255,255,255) ",
    "directory\tC:\\",
    "##",
    "SP_NUMBER\tSTART\tEND\tFILE_NAME",
};

TEST(SonicScenaristFormat, HeaderAndOneLinePerTimedTitle)
{
    // The third of four titles is untimed: numbers stay consecutive, the
    // default picture names keep the titles' positions.
    const QByteArray bytes = ExportFixture::exportBytes(
        label, documentOf("/tc 10:00:01:00 10:00:03:12\rOne\r\r/tc 10:00:04:00 10:00:05:00\rTwo\r\r"
                          "/tc 10:00:06:00\rNo out point\r\r/tc 10:00:07:00 10:00:08:00\rFour"));
    // The last line shows the two counts apart: it is the third line written, but its picture
    // belongs to the fourth title.
    const QByteArray expected = (header
                                 + QStringList{"0001\t10:00:01:00\t10:00:03:12\t0001.tif",
                                               "0002\t10:00:04:00\t10:00:05:00\t0002.tif",
                                               "0003\t10:00:07:00\t10:00:08:00\t0004.tif"})
                                    .join("\r\n")
                                    .toUtf8();
    EXPECT_EQ(bytes, expected);
}

TEST(SonicScenaristFormat, WithoutTimedTitlesNoScript)
{
    // Neither title has both times, and the result is empty rather than a header without titles.
    EXPECT_TRUE(ExportFixture::exportBytes(QStringLiteral("Sonic Scenarist"), documentOf("Untimed\r\r/tc 00:00:01:00\rIn only"))
                    .isEmpty());
}

TEST(SonicScenaristFormat, AreaFromTheFrameSize)
{
    // The last row is the height less one, except at 576, where it is 574. The case of 577 shows
    // that the exception holds for that one height and not from there on. The last column is the
    // width less one.
    const struct {
        qint32 width, height;
        const char *pixel, *display;
    } cases[] = {
        {720, 576, "Pixel_Area\t(2 574)", "Display_Area\t(0 2 719 574)"},
        {720, 480, "Pixel_Area\t(2 479)", "Display_Area\t(0 2 719 479)"},
        {720, 486, "Pixel_Area\t(2 485)", "Display_Area\t(0 2 719 485)"},
        {1920, 1080, "Pixel_Area\t(2 1079)", "Display_Area\t(0 2 1919 1079)"},
        {720, 577, "Pixel_Area\t(2 576)", "Display_Area\t(0 2 719 576)"},
    };
    for (const auto &c : cases) {
        auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rOne");
        document->style->width = c.width;
        document->style->height = c.height;
        const QStringList lines = linesOf(document);
        EXPECT_EQ(lines[3], c.pixel) << c.height;
        EXPECT_EQ(lines[4], c.display) << c.height;
    }
}

TEST(SonicScenaristFormat, ColourContrastAndNoteFromTheDVDPalette)
{
    // Entries and contrasts of the four subpicture colours for each kind of
    // style, at border level 0.6 (9 of 15) and box level 0.4 (6 of 15).
    const struct {
        // Colour and contrast run from border or box through the mixed entry to the text, while
        // the note runs the other way. With a border, the middle contrast is (9 + 15) / 2 = 12;
        // with a box, (6 + 15) / 2 = 10.5 is rounded up to 11. The mixed colour is cut instead:
        // (255 + 16) / 2 = 135.5 gives 135. With both there is no mixed entry, and the contrasts
        // are those of box, border and text.
        double border, box;
        const char *color, *contrast, *note;
    } cases[] = {
        {0, 0, "Color\t(3 3 3 15)", "Contrast  (5 10 15 0)", "# Note: Palette 3 (255,255,255) "},
        {0.6, 0, "Color\t(1 4 3 15)", "Contrast  (9 12 15 0)",
         "# Note: Palette 3 (255,255,255)  4 (135,135,135)  1 (16,16,16) "},
        {0, 0.4, "Color\t(2 5 3 15)", "Contrast  (6 11 15 0)",
         "# Note: Palette 3 (255,255,255)  5 (127,127,127)  2 (0,0,0) "},
        // The style gives the box entry 0 with a border (not 2 as alone).
        {0.6, 0.4, "Color\t(0 1 3 15)", "Contrast  (6 9 15 0)",
         "# Note: Palette 3 (255,255,255)  1 (16,16,16)  0 (0,0,0) "},
    };
    for (const auto &c : cases) {
        auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rOne");
        // The colours are set in all four cases, which shows that a border or box at level 0 stays
        // out of the note.
        document->style->borderc = Color::rgb(16, 16, 16);
        document->style->rectc = Color::rgb(0, 0, 0);
        document->style->borderalpha = c.border;
        document->style->rectalpha = c.box;
        const QStringList lines = linesOf(document);
        EXPECT_EQ(lines[5], c.color) << c.border << " " << c.box;
        EXPECT_EQ(lines[6], c.contrast) << c.border << " " << c.box;
        EXPECT_EQ(lines[11], c.note) << c.border << " " << c.box;
    }
}

TEST(SonicScenaristFormat, OptionsThatChangeTheTimesAndTheFolder)
{
    const QString list = QStringLiteral("/tc 00:00:01:00 23:30:00:00\rOne");
    // The offset needs "applyoffset" set to true here; a value alone does nothing. The default
    // folder applies only while the option is not set: an empty string or a number gives an empty
    // folder instead. The end time of 23:30 is chosen so that one more hour passes midnight and
    // comes out as 00:30.
    const struct {
        const char *why;
        ExportFixture::Options options;
        const char *directory, *line;
    } cases[] = {
        {"defaults", {}, "directory\tC:\\", "0001\t00:00:01:00\t23:30:00:00\t0001.tif"},
        {"an applied offset wraps into one day",
         {{"applyoffset", true}, {"applyoffsetvalue", "01:00:00:00"}},
         "directory\tC:\\", "0001\t01:00:01:00\t00:30:00:00\t0001.tif"},
        {"an offset not applied", {{"applyoffsetvalue", "01:00:00:00"}}, "directory\tC:\\",
         "0001\t00:00:01:00\t23:30:00:00\t0001.tif"},
        {"a folder cleared", {{"folderpath", ""}}, "directory\t", "0001\t00:00:01:00\t23:30:00:00\t0001.tif"},
        {"a folder of another type", {{"folderpath", 3}}, "directory\t", "0001\t00:00:01:00\t23:30:00:00\t0001.tif"},
        {"encoding and line end change nothing",
         {{"folderpath", "D:\\Pictures\\Film 1"}, {"textencoding", "UTF-16"}, {"lineending", "Unix"}},
         "directory\tD:\\Pictures\\Film 1", "0001\t00:00:01:00\t23:30:00:00\t0001.tif"},
    };
    for (const auto &c : cases) {
        const QStringList lines = linesOf(documentOf(list), c.options);
        // Stopping here on a wrong count keeps the indices 12 and 15 below inside the list.
        ASSERT_EQ(lines.size(), 16) << c.why;
        EXPECT_EQ(lines[12], c.directory) << c.why;
        EXPECT_EQ(lines[15], c.line) << c.why;
    }
}

TEST(SonicScenaristFormat, TimesAreNormalisedAtTheDocumentsRate)
{
    // The list gives these times with colons, and the semicolon before the frames comes from the
    // drop-frame rate. Frame 02 is the first that exists in this minute, as drop-frame counting
    // skips 00 and 01.
    EXPECT_EQ(linesOf(documentOf("/tc 00:01:00:02 00:01:00:05\rDrop frame", "29.97 DF")).last(),
              "0001\t00:01:00;02\t00:01:00;05\t0001.tif");
    // Text that is no timecode is read as its leading number.
    EXPECT_EQ(linesOf(documentOf("/tc 1.00 2:0:0\rLoose")).last(), "0001\t00:00:01:00\t00:00:02:00\t0001.tif");
}

TEST(SonicScenaristFormat, PictureNamesAsThePictureExportWritesThem)
{
    // A title's own name replaces only the number: the document's prefix and suffix still go
    // around it, and its blank and accented letter are kept.
    auto document = documentOf("/tc 00:00:01:00 00:00:02:00\r/file Sc\u00E8ne 1\rOne");
    document->titlefiles.prefix = QStringLiteral("ep1_");
    const QByteArray last = ExportFixture::exportBytes(label, document).split('\n').last();
    EXPECT_EQ(last, QByteArray("0001\t00:00:01:00\t00:00:02:00\tep1_Sc\xC3\xA8ne 1.tif"));
}

TEST(SonicScenaristFormat, TheTenThousandthTitleIsNumberedInFull)
{
    // Four digits are a minimum width and not a limit. Title 10000 takes five, in its number and
    // its picture name alike, and neither starts over nor is cut.
    QStringList blocks;
    for (int i = 0; i < 10000; ++i)
        blocks << QStringLiteral("/tc 00:00:01:00 00:00:02:00\rT");
    const QStringList lines = linesOf(documentOf(blocks.join("\r\r")));
    EXPECT_EQ(lines[lines.size() - 2], "9999\t00:00:01:00\t00:00:02:00\t9999.tif");
    EXPECT_EQ(lines.last(), "10000\t00:00:01:00\t00:00:02:00\t10000.tif");
}

TEST(SonicScenaristFormat, NameAndFolder)
{
    ExportSession session;
    auto document = documentOf("/tc 00:00:01:00 00:00:02:00\rOne");
    // The document's folder becomes the one proposed for saving, so it is set before preview hands
    // the document to the session that saveChoice asks.
    document->folderpath = QStringLiteral("/tmp/pictures");
    ExportFixture::preview(session, label, document);
    const FileChoice choice = session.saveChoice();
    EXPECT_EQ(choice.name, "Film.sst");
    EXPECT_EQ(choice.folder.path(), "/tmp/pictures");
}

} // namespace
