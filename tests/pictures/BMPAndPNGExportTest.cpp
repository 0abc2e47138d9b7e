/*
 * Saves pictures as 8-bit BMP and as PNG and reads the files back, byte by byte for BMP headers
 * and coded rows, and through Pillow as an independent decoder. The BMP rows are split up by
 * codedRows(), so the tests index them from the bottom of the picture upwards. BMP keeps four
 * colours and turns rows outside the crop box white; PNG keeps every pixel and ignores both mask
 * and crop box. The tests of a cancelled BMP and a null PNG expect no file to be left.
 */
#include "ImageOracle.h"
#include "OutsideTools.h"

#include "pictures/TIFFExport.h"
#include "platform/CancelToken.h"
#include "style/RenderedBlock.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using namespace ImageOracle;

namespace {

class BMPAndPNGExportTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // Removed with its files when the fixture goes, so each test starts with an empty directory.
    QTemporaryDir dir;
};

// The coded rows from the data offset on, bottom row first.
QList<QByteArray> codedRows(const QByteArray &file)
{
    QList<QByteArray> rows;
    qsizetype at = le32(file, 10);
    qsizetype start = at;
    // Steps by two to stay on the pairs of count and value. A count of 0 is an escape: 00 00 ends
    // a row and 00 01 the bitmap, while the run 01 00 is one pixel of colour 0. This holds for
    // rows made of runs, without literal stretches.
    while (at + 1 < file.size()) {
        const bool end = file[at] == '\0' && (file[at + 1] == '\0' || file[at + 1] == '\1');
        at += 2;
        if (end) {
            // The row keeps its end marker, so the tests can tell 0000 from 0001.
            rows.append(file.mid(start, at - start));
            start = at;
        }
    }
    return rows;
}

} // namespace

TEST_F(BMPAndPNGExportTest, BMPHeaderPaletteAndLengthOfAPALFrame)
{
    TIFFExport writer(path(QStringLiteral("a.bmp")));
    Picture picture(720, 576);
    picture.fill(Color::rgb(255, 255, 255));
    ASSERT_TRUE(writer.SaveAsBMP8(picture).isWritten());
    const QByteArray file = readAll(path(QStringLiteral("a.bmp")));
    // Headers and palette take 14 + 40 + 256 * 4 = 1078 bytes; a row takes two bytes for each of
    // its 720 pixels and two for its marker.
    const qsizetype length = 1078 + 576 * 1442;
    ASSERT_EQ(file.size(), length);
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    const std::pair<int, quint32> numbers[] = {
        {2, quint32(length)}, {6, 0}, {10, 1078}, {14, 40}, {18, 720}, {22, 576},
        {30, 1}, {34, 720 * 576}, {38, 2835}, {42, 2834}, {46, 255}, {50, 255},
    };
    for (const auto &[at, value] : numbers)
        EXPECT_EQ(le32(file, at), value) << "at " << at;
    // Two 16-bit fields share one 32-bit word here, so they are read apart from the table.
    EXPECT_EQ(le16(file, 26), 1);
    EXPECT_EQ(le16(file, 28), 8);
    // White, black, red, blue as blue, green, red, 0.
    EXPECT_EQ(file.mid(54, 16).toHex(), QByteArray("ffffff00000000000000ff00ff000000"));
    EXPECT_EQ(file.mid(70, 1008), QByteArray(1008, '\0'));
    const QList<QByteArray> rows = codedRows(file);
    ASSERT_EQ(rows.size(), 576);
    // Equal pixels are not joined inside the crop box: 720 runs of length 1, even for a white row.
    EXPECT_EQ(rows.first(), fromHex("0100").repeated(720) + fromHex("0000"));
    EXPECT_TRUE(rows.last().endsWith(fromHex("0001")));
}

TEST_F(BMPAndPNGExportTest, BMPRowsOutsideTheCropBoxAreWhiteRuns)
{
    struct Case { int w; QByteArray run; };
    // A run holds 255 pixels at most: 720 = 255 + 255 + 210 (D2) and 1920 = 7 * 255 + 135 (87). A
    // width of exactly 255 must not add an empty run, which would read as an escape.
    const Case cases[] = {
        {720, fromHex("FF00FF00D200")},
        {1920, fromHex("FF00").repeated(7) + fromHex("8700")},
        {255, fromHex("FF00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        TIFFExport writer(path(QStringLiteral("b.bmp")));
        writer.top = 1;
        writer.bottom = 2;
        writer.left = 1;
        writer.right = 1; // columns are not cropped
        const Picture picture = colour(c.w, 4);
        ASSERT_TRUE(writer.SaveAsBMP8(picture).isWritten());
        const QList<QByteArray> rows = codedRows(readAll(path(QStringLiteral("b.bmp"))));
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0].toHex(), (c.run + fromHex("0000")).toHex()); // row 3 = bottom + 1
        // Two bytes a pixel plus the marker: a left and right of 1 take nothing off. Rows top and
        // bottom themselves belong to the box.
        EXPECT_EQ(rows[1].size(), 2 * c.w + 2);                         // row bottom
        EXPECT_EQ(rows[2].size(), 2 * c.w + 2);                         // row top
        EXPECT_EQ(rows[3].toHex(), (c.run + fromHex("0001")).toHex()); // row 0, written last
    }
}

TEST_F(BMPAndPNGExportTest, PillowReadsTheFourKeyColoursAndEverythingElseAsWhite)
{
    SKIP_WITHOUT("Pillow");
    // The last two are near misses, a light grey and a blue one step short, and have to come out
    // white: colours are matched exactly.
    const Color keys[] = {Color::rgb(255, 255, 255), Color::rgb(0, 0, 0), Color::rgb(255, 0, 0),
                          Color::rgb(0, 0, 255), Color::rgb(200, 200, 200), Color::rgb(0, 0, 254)};
    const int w = 6, h = 3;
    Picture picture(w, h);
    // Each row is shifted by one colour, so rows in the wrong order would be noticed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, keys[(x + y) % 6]);
    TIFFExport writer(path(QStringLiteral("c.bmp")));
    ASSERT_TRUE(writer.SaveAsBMP8(picture).isWritten());
    const Decoded d = pillow(path(QStringLiteral("c.bmp")));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.format, QStringLiteral("BMP"));
    EXPECT_EQ(d.mode, QStringLiteral("P"));
    ASSERT_EQ(d.width, w);
    ASSERT_EQ(d.height, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int key = (x + y) % 6;
            const Color want = key < 4 ? keys[key] : Color::rgb(255, 255, 255);
            const qsizetype at = 4 * (y * w + x);
            EXPECT_EQ(Color::rgb(quint8(d.rgba[at]), quint8(d.rgba[at + 1]), quint8(d.rgba[at + 2])),
                      want)
                << x << "," << y;
        }
    }
}

TEST_F(BMPAndPNGExportTest, SingleRowBMPEndsWithTheEndOfBitmapOnly)
{
    TIFFExport writer(path(QStringLiteral("d.bmp")));
    ASSERT_TRUE(writer.SaveAsBMP8(colour(3, 1)).isWritten());
    const QByteArray file = readAll(path(QStringLiteral("d.bmp")));
    // Three pixels and one marker, 3 * 2 + 2 = 8; the top row is also the bottom one and gets no
    // 0000.
    EXPECT_EQ(file.size(), 1078 + 8);
    EXPECT_EQ(file.right(2), fromHex("0001"));
}

TEST_F(BMPAndPNGExportTest, BMPCancelLeavesNoFile)
{
    CancelToken token;
    // Cancelled before the save starts, and reported as an outcome of its own, not as Failed.
    token.cancel();
    TIFFExport writer(path(QStringLiteral("e.bmp")));
    writer.setCancelToken(&token);
    EXPECT_EQ(writer.SaveAsBMP8(colour(4, 4)).outcome, PictureResult::Outcome::Cancelled);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("e.bmp"))));
}

TEST_F(BMPAndPNGExportTest, PNGIsTheWholeColourPictureWhateverTheMaskAndCrop)
{
    SKIP_WITHOUT("Pillow");
    const int w = 11, h = 5;
    const Picture picture = colour(w, h);
    TIFFExport plain(path(QStringLiteral("plain.png")));
    ASSERT_TRUE(plain.SaveAsPNG(picture, Picture()).isWritten());
    TIFFExport masked(path(QStringLiteral("masked.png")));
    masked.top = masked.bottom = masked.left = masked.right = 2;
    ASSERT_TRUE(masked.SaveAsPNG(picture, mask(w, h)).isWritten());
    // Equal bytes show that mask and crop box had no effect, so decoding one of the two files is
    // enough.
    EXPECT_EQ(readAll(path(QStringLiteral("plain.png"))),
              readAll(path(QStringLiteral("masked.png"))));

    const Decoded d = pillow(path(QStringLiteral("masked.png")));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.format, QStringLiteral("PNG"));
    ASSERT_EQ(d.width, w);
    ASSERT_EQ(d.height, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const qsizetype at = 4 * (y * w + x);
            EXPECT_EQ(Color::rgb(quint8(d.rgba[at]), quint8(d.rgba[at + 1]), quint8(d.rgba[at + 2])),
                      picture.pixel(x, y));
            EXPECT_EQ(quint8(d.rgba[at + 3]), 255);
        }
    }
}

TEST_F(BMPAndPNGExportTest, PNGOfANullPictureWritesNoFile)
{
    TIFFExport writer(path(QStringLiteral("null.png")));
    // The null picture is what fails here; a null mask is accepted, as the other PNG tests show.
    const PictureResult result = writer.SaveAsPNG(Picture(), Picture());
    EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
    EXPECT_EQ(result.message, QStringLiteral("Could not get PNG Data"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("null.png"))));
}

// Pictures of either kind, from a single pixel to a rendered PAL frame, read
// back by Pillow as the same pixels, in the file's own kind; the resolution
// is the picture's, as before.
TEST_F(BMPAndPNGExportTest, PNGReadsBackAsThePicturePixelForPixel)
{
    SKIP_WITHOUT("Pillow");
    Picture frame(720, 576);
    Picture frameMask(720, 576, Picture::Kind::Grey);
    Subtitle style;
    style.render(QStringLiteral("Read <i>back</i>\rtwo lines"), frame, frameMask);
    Picture grey = mask(9, 4);
    Picture one(1, 1);
    // Three different channel values, so that swapped channels show up even in one pixel.
    one.setPixel(0, 0, Color::rgb(1, 128, 254));
    struct Case { const char *name; const Picture *picture; const char *mode; };
    // The mode follows the picture's kind: Grey is stored as one channel (L), colour as RGB.
    const Case cases[] = {{"frame.png", &frame, "RGB"}, {"grey.png", &grey, "L"},
                          {"one.png", &one, "RGB"}, {"mask.png", &frameMask, "L"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(TIFFExport(file).SaveAsPNG(*c.picture, Picture()).isWritten());
        const Decoded d = pillow(file);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.mode, QLatin1String(c.mode));
        ASSERT_EQ(d.width, c.picture->width());
        ASSERT_EQ(d.height, c.picture->height());
        // Counted, not expected one by one: a wrong PAL frame could otherwise print up to 720 *
        // 576 = 414720 failures.
        int wrong = 0;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                const qsizetype at = 4 * (qsizetype(y) * d.width + x);
                wrong += Color::rgb(quint8(d.rgba[at]), quint8(d.rgba[at + 1]), quint8(d.rgba[at + 2]))
                         != c.picture->pixel(x, y);
            }
        EXPECT_EQ(wrong, 0);
        const QImage read(file);
        EXPECT_EQ(read.dotsPerMeterX(), c.picture->image().dotsPerMeterX());
        EXPECT_EQ(read.dotsPerMeterY(), c.picture->image().dotsPerMeterY());
    }
}
