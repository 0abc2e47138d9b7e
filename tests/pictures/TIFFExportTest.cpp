/*
 * Checks the pictures TIFFExport writes, first as raw bytes at fixed offsets and then through
 * independent decoders, and what it reports and leaves on disk when it is cancelled or cannot
 * write. The byte tests share one layout: an 8-byte header, the directory at 8, value areas from
 * 256, then at 288 a table of row offsets followed by one of row byte counts, a filler the size of
 * one packed or raw row, and the rows themselves, each a strip of its own. Tests save into the
 * fixture's temporary folder and read the file back.
 */
#include "ImageOracle.h"
#include "FileSizeLimit.h"
#include "OutsideTools.h"
#include "TestFiles.h"

#include "pictures/TIFFExport.h"
#include "platform/CancelToken.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>


using namespace ImageOracle;

namespace {

// The fields follow the 12 bytes of a directory entry in order. The entry count takes bytes 8 and
// 9, so entry i, counted from 0, starts at 10 + 12 * i.
struct Entry { quint16 tag, type; quint32 count, value; };

// Directory entry at offset: tag, type, count, and the value field as a
// 32-bit number (a SHORT of count 1 sits in its first two bytes).
Entry entryAt(const QByteArray &file, int offset)
{
    return {be16(file, offset), be16(file, offset + 2), be32(file, offset + 4),
            be32(file, offset + 8)};
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder of its
// own. Saves within one test go to the same default path and replace one another.
class TIFFExportTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("title.tif")) const
    {
        return dir.filePath(name);
    }

    // Compression 1 stores raw rows and 32773 is PackBits. An empty mask asks for plain RGB.
    PictureResult save(const Picture &picture, const Picture &mask, qint32 compression = 1,
                       void (*setUp)(TIFFExport &) = nullptr)
    {
        TIFFExport writer(path());
        writer.compression = compression;
        if (setUp)
            setUp(writer);
        return writer.SaveAsTIFF(picture, mask);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(TIFFExportTest, RGBDirectoryHoldsSixteenEntriesAndTheValueAreas)
{
    const int w = 5, h = 3;
    ASSERT_TRUE(save(colour(w, h), Picture(), 32773).isWritten());
    const QByteArray file = readAll(path());
    EXPECT_EQ(file.left(8).toHex(), QByteArray("4d4d002a00000008"));
    EXPECT_EQ(be16(file, 8), 16);
    const quint32 shortOne = 1u << 16; // SHORT 1 in the value field's first two bytes
    // A value that fits in four bytes sits in the entry itself; a longer one is replaced by its
    // offset. Three SHORTs need six bytes, so tag 258 points to 256. With h = 3 the row offsets
    // start at 288 and the byte counts at 288 + 12 = 300.
    const Entry expected[] = {
        {254, 4, 1, 0},       {256, 4, 1, w},          {257, 4, 1, h},
        {258, 3, 3, 256},     {259, 3, 1, 32773u << 16}, {262, 3, 1, 2u << 16},
        {273, 4, h, 288},     {274, 3, 1, shortOne},   {277, 3, 1, 3u << 16},
        {278, 3, 1, shortOne}, {279, 4, h, 288 + 4 * h}, {282, 5, 1, 264},
        {283, 5, 1, 272},     {284, 3, 1, shortOne},   {296, 3, 1, 2u << 16},
        {339, 3, 3, 280},
    };
    for (int i = 0; i < 16; ++i) {
        const Entry e = entryAt(file, 10 + 12 * i);
        EXPECT_EQ(e.tag, expected[i].tag) << i;
        EXPECT_EQ(e.type, expected[i].type) << i;
        EXPECT_EQ(e.count, expected[i].count) << i;
        EXPECT_EQ(e.value, expected[i].value) << i;
    }
    // Sixteen entries end at 10 + 16 * 12 = 202, where a zero offset says that no further
    // directory follows. Zeros then fill the gap up to the value areas at 256.
    EXPECT_EQ(be32(file, 202), 0u);
    EXPECT_EQ(file.mid(206, 50), QByteArray(50, '\0'));
    EXPECT_EQ(file.mid(256, 8).toHex(), QByteArray("0008000800080000"));
    // Two fractions, each 0x48000000 over 0x01000000, which comes to 72; unit 2 in tag 296 makes
    // that 72 per inch.
    EXPECT_EQ(file.mid(264, 16).toHex(), QByteArray("48000000010000004800000001000000"));
    EXPECT_EQ(file.mid(280, 8).toHex(), QByteArray("0001000100010000"));
}

TEST_F(TIFFExportTest, RGBADirectoryEndsWithExtraSamplesOverTheTwelfthEntry)
{
    SKIP_WITHOUT("tiffdump");
    const int w = 5, h = 3;
    ASSERT_TRUE(save(colour(w, h), mask(w, h)).isWritten());
    const QByteArray file = readAll(path());
    EXPECT_EQ(be16(file, 8), 12);
    // The first eleven tags are those of the RGB directory. The twelfth place, tag 282 there, now
    // holds 338, and the shorter count hides what comes after it from readers.
    const quint16 tags[] = {254, 256, 257, 258, 259, 262, 273, 274, 277, 278, 279, 338};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(entryAt(file, 10 + 12 * i).tag, tags[i]) << i;
    // The twelfth entry starts at 10 + 11 * 12 = 142. Its value 2 marks the fourth sample as alpha
    // that is not multiplied into the colours.
    const Entry extra = entryAt(file, 142);
    EXPECT_EQ(extra.type, 3);
    EXPECT_EQ(extra.count, 1u);
    EXPECT_EQ(extra.value, 2u << 16);
    // The zero that ends the directory now lies at 154, over the tag and type of the former
    // thirteenth entry. Only that entry's count and offset survive, at 158 and 162.
    EXPECT_EQ(be32(file, 154), 0u);
    // The remains of the former entries 13 to 16.
    EXPECT_EQ(be32(file, 158), 1u);   // YResolution's count
    EXPECT_EQ(be32(file, 162), 272u); // and offset
    EXPECT_EQ(entryAt(file, 166).tag, 284);
    EXPECT_EQ(entryAt(file, 178).tag, 296);
    EXPECT_EQ(entryAt(file, 190).tag, 339);
    EXPECT_EQ(entryAt(file, 190).count, 4u);
    EXPECT_EQ(file.mid(256, 8).toHex(), QByteArray("0008000800080008"));
    EXPECT_EQ(file.mid(280, 8).toHex(), QByteArray("0001000100010001"));
    EXPECT_TRUE(tiffdump(path()).contains(QStringLiteral("ExtraSamples (338) SHORT (3) 1<2>")))
        << tiffdump(path()).toStdString();
}

TEST_F(TIFFExportTest, MaskOfAnotherSizeOrNoneGivesRGB)
{
    // One mask is wrong only in width and the other only in height, so each dimension has to be
    // compared. A mask that does not fit is left out without failing the save.
    for (const Picture &m : {Picture(), mask(4, 3), mask(5, 2)}) {
        ASSERT_TRUE(save(colour(5, 3), m).isWritten());
        const QByteArray file = readAll(path());
        EXPECT_EQ(be16(file, 8), 16);
        EXPECT_EQ(be32(file, 202), 0u);
    }
}

TEST_F(TIFFExportTest, IndependentReadersSeeThePixelsAndAlpha)
{
    SKIP_WITHOUT("tiffinfo");
    SKIP_WITHOUT("Pillow");
    struct Case { int w, h; qint32 compression; bool alpha; };
    // Width 7 gives odd RGB rows of 21 bytes, and 300 gives RGBA rows of 1200 bytes, far over the
    // 128 one PackBits packet can hold. With one row, the strip offset and count fit in their
    // entries, so a reader takes them from there and not from the tables at 288.
    const Case cases[] = {
        {7, 5, 1, false}, {7, 5, 1, true}, {7, 5, 32773, false}, {7, 5, 32773, true},
        {300, 4, 32773, true}, {6, 1, 32773, true}, {6, 1, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " compression " << c.compression
                                        << (c.alpha ? " RGBA" : " RGB"));
        const Picture picture = colour(c.w, c.h);
        ASSERT_TRUE(save(picture, c.alpha ? mask(c.w, c.h) : Picture(), c.compression).isWritten());
        QString diagnostics;
        EXPECT_TRUE(tiffinfoDecodesCleanly(path(), &diagnostics)) << diagnostics.toStdString();
        const Decoded d = pillow(path());
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.mode, c.alpha ? QStringLiteral("RGBA") : QStringLiteral("RGB"));
        ASSERT_EQ(d.width, c.w);
        ASSERT_EQ(d.height, c.h);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                // The decoded pixels take four bytes each even for an RGB file, whose alpha then
                // reads as 255.
                const qsizetype at = 4 * (qsizetype(y) * c.w + x);
                const Color p = picture.pixel(x, y);
                ASSERT_EQ(quint8(d.rgba[at]), p.red()) << x << "," << y;
                ASSERT_EQ(quint8(d.rgba[at + 1]), p.green()) << x << "," << y;
                ASSERT_EQ(quint8(d.rgba[at + 2]), p.blue()) << x << "," << y;
                ASSERT_EQ(quint8(d.rgba[at + 3]), c.alpha ? expectedAlpha(x, y) : 255)
                    << x << "," << y;
            }
        }
    }
}

TEST_F(TIFFExportTest, OddRawRowsArePaddedAndThePadIsCounted)
{
    // Width 3 makes rows of 9 bytes, padded to 10. The filler starts at 288 + 32 = 320 and takes
    // 12 bytes, so the rows begin at 332, 342, 352 and 362 and the file ends at 372. An even row
    // length would need no pad, and the counts expected below would be wrong.
    const int w = 3, h = 4;
    ASSERT_TRUE(save(colour(w, h), Picture()).isWritten());
    const QByteArray file = readAll(path());
    // Raw filler: 4W zero bytes right after the tables.
    const int filler = 288 + 8 * h;
    EXPECT_EQ(file.mid(filler, 4 * w), QByteArray(4 * w, '\0'));
    quint32 expectedOffset = filler + 4 * w;
    for (int i = 0; i < h; ++i) {
        const quint32 offset = be32(file, 288 + 4 * i);
        const quint32 count = be32(file, 288 + 4 * h + 4 * i);
        EXPECT_EQ(offset, expectedOffset) << i;
        EXPECT_EQ(offset % 2, 0u) << i;
        EXPECT_EQ(count, quint32(3 * w + 1)) << i;
        EXPECT_EQ(file[offset + 3 * w], '\0') << i;
        expectedOffset += count;
    }
    // Nothing may follow the last row.
    EXPECT_EQ(file.size(), qsizetype(expectedOffset));
}

TEST_F(TIFFExportTest, PackBitsFillerIsTheWhiteOrBlackRunOfOneRow)
{
    const int w = 100, h = 2;
    for (bool white : {false, true}) {
        TIFFExport writer(path());
        writer.compression = 32773;
        writer.defaultwhite = white;
        ASSERT_TRUE(writer.SaveAsTIFF(colour(w, h), mask(w, h)).isWritten());
        const QByteArray file = readAll(path());
        // 400 bytes: three runs of 128 and one of 16.
        const char v = white ? char(0xFF) : char(0);
        QByteArray run;
        for (int r = 0; r < 3; ++r)
            run += QByteArray(1, char(0x81)) + QByteArray(1, v);
        // PackBits writes a run as the byte 257 minus its length and then the value: 128 gives
        // 0x81 and 16 gives 241. The four pairs take 8 bytes, so the first row starts at 288 + 16
        // + 8 = 312.
        run += QByteArray(1, char(257 - 16)) + QByteArray(1, v);
        EXPECT_EQ(file.mid(288 + 8 * h, run.size()).toHex(), run.toHex());
        EXPECT_EQ(be32(file, 288), quint32(288 + 8 * h + run.size()));
    }
}

TEST_F(TIFFExportTest, CropBoxFillsOutsideColumnsOnlyWhenAllFourBoundsAreSet)
{
    SKIP_WITHOUT("Pillow");
    const int w = 8, h = 3;
    struct Case { qint32 top, bottom, left, right; bool white, alpha; };
    // Both column bounds are inclusive: with left 2 and right 5, columns 0, 1, 6 and 7 are filled.
    // The last case sets top to 0, which must turn the crop off although the other three bounds
    // are set.
    const Case cases[] = {
        {1, 1, 2, 5, false, false}, {1, 1, 2, 5, true, true},
        {1, 1, 2, 5, false, true},  {0, 1, 2, 5, true, true},
    };
    const Picture picture = colour(w, h);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << " white " << c.white << " alpha "
                                        << c.alpha);
        TIFFExport writer(path());
        writer.top = c.top;
        writer.bottom = c.bottom;
        writer.left = c.left;
        writer.right = c.right;
        writer.defaultwhite = c.white;
        writer.compression = 32773;
        ASSERT_TRUE(writer.SaveAsTIFF(picture, c.alpha ? mask(w, h) : Picture()).isWritten());
        const Decoded d = pillow(path());
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        // Top alone decides here because it is the only bound that a case sets to 0.
        const bool active = c.top != 0;
        for (int y = 0; y < h; ++y) { // rows are never cropped
            for (int x = 0; x < w; ++x) {
                const qsizetype at = 4 * (qsizetype(y) * w + x);
                const QByteArray got = d.rgba.mid(at, 4);
                QByteArray want;
                if (active && (x < c.left || x > c.right)) {
                    // Outside the box the colour follows defaultwhite, but the alpha of an RGBA
                    // file is 0 for white and black alike.
                    want = QByteArray(3, c.white ? char(0xFF) : '\0')
                        + (c.alpha ? '\0' : char(0xFF)); // a reader's RGB is opaque
                } else {
                    const Color p = picture.pixel(x, y);
                    want = QByteArray(1, char(p.red())) + char(p.green()) + char(p.blue())
                        + char(c.alpha ? expectedAlpha(x, y) : 255);
                }
                EXPECT_EQ(got.toHex(), want.toHex()) << x << "," << y;
            }
        }
    }
}

TEST_F(TIFFExportTest, CancelLeavesNoFileAndAnEarlierFileUntouched)
{
    CancelToken token;
    // Cancelled before the save starts, so the outcome does not depend on timing.
    token.cancel();
    TIFFExport writer(path());
    writer.setCancelToken(&token);
    EXPECT_EQ(writer.SaveAsTIFF(colour(4, 5), mask(4, 5)).outcome,
              PictureResult::Outcome::Cancelled);
    EXPECT_FALSE(QFile::exists(path()));

    {
        // The inner block closes the file, so its bytes are on disk before the next save.
        QFile earlier(path());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    EXPECT_EQ(writer.SaveAsTIFF(colour(4, 5), Picture()).outcome,
              PictureResult::Outcome::Cancelled);
    EXPECT_EQ(readAll(path()), QByteArray("earlier"));
    // Hidden files are listed too, so a temporary file left behind would raise the count above 1.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The same writer must work again once the token is reset, so a cancelled save may leave no
    // lasting state in it.
    token.reset();
    EXPECT_TRUE(writer.SaveAsTIFF(colour(4, 5), Picture()).isWritten());
}

TEST_F(TIFFExportTest, UncreatableFileIsReportedByName)
{
    // A folder already bearing the target's name is the second way to fail; the first is a parent
    // folder that does not exist.
    QDir(dir.path()).mkdir(QStringLiteral("in the way.tif"));
    const struct {
        QString target;
        QString reason;
    } cases[] = {{dir.filePath(QStringLiteral("missing/title.tif")), QStringLiteral("No such file or directory.")},
                 {dir.filePath(QStringLiteral("in the way.tif")), QStringLiteral("It is a folder, not a regular file.")}};
    for (const auto &c : cases) {
        TIFFExport writer(c.target);
        const PictureResult result = writer.SaveAsTIFF(colour(4, 4), Picture());
        EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
        // The message gives the file name without its folder, then an empty line and the reason.
        EXPECT_EQ(result.message, QStringLiteral("Could not create file ") + QFileInfo(c.target).fileName()
                                      + QStringLiteral("\n\n") + c.reason);
    }
}

// A file-size limit makes the writes fail the way a full disk does: each
// writer's failure names the file and the system's reason, and the old
// picture stays as it was, with nothing beside it.
TEST_F(TIFFExportTest, FailedWriteIsReportedAndKeepsTheOldPicture)
{
    using Writer = PictureResult (*)(TIFFExport &);
    const struct {
        const char *name;
        Writer write;
    } cases[] = {
        {"TIFF", [](TIFFExport &w) { return w.SaveAsTIFF(colour(200, 100), mask(200, 100)); }},
        {"PICT", [](TIFFExport &w) { return w.SaveAsPICT(colour(200, 100), mask(200, 100)); }},
        {"BMP", [](TIFFExport &w) { return w.SaveAsBMP8(colour(200, 100)); }},
        {"PNG", [](TIFFExport &w) { return w.SaveAsPNG(colour(200, 100), mask(200, 100)); }},
    };
    // Each of these pictures has to come out larger than the 2000-byte limit, even the compressed
    // ones, or the write would succeed. Keep that in mind before making them smaller.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("title.") + QString::fromLatin1(c.name);
        TestFiles::writeFile(path(name), "old");
        TIFFExport writer(path(name));
        PictureResult result;
        {
            // The limit covers the save alone and ends with the block, so the checks below run
            // without it.
            const FileSizeLimit limit(2000);
            result = c.write(writer);
        }
        EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
        EXPECT_EQ(result.message, QStringLiteral("Could not write file ") + name + QStringLiteral("\n\nFile too large."));
        EXPECT_EQ(readAll(path(name)), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        // Removed so that the folder listing of the next case shows only that case's own file.
        QFile::remove(path(name));
    }
}
