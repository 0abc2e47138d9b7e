/*
 * Saves small sample pictures as PICT files and checks the bytes: the fixed header, the packed
 * rows and the closing opcode. The row tests walk the saved file with parse(), unpack rows with
 * the oracle's decoder and compare them with planes computed straight from the sample picture. The
 * other tests cover saves that must fail or be cancelled, and look at what is left in the folder
 * afterwards. Every test has a temporary folder of its own, so a stray file shows up in a plain
 * listing.
 */
#include "ImageOracle.h"

#include "pictures/TIFFExport.h"
#include "platform/CancelToken.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ImageOracle;

namespace {

// What parse() found. When the walk stops early, wellFormed stays false and rows holds the rows
// read up to there, so a test must check wellFormed before it indexes rows.
struct Pict {
    QByteArray file;
    QList<QByteArray> rows; // each row's PackBits code
    bool wellFormed = false;
    qsizetype endOpcodeAt = 0;
};

// Walks the packed rows after the fixed header.
Pict parse(const QByteArray &file, int height)
{
    Pict p;
    p.file = file;
    // The rows start right after the last header word, which the header test reads at 632.
    qsizetype at = 634;
    for (int k = 0; k < height; ++k) {
        if (at + 2 > file.size())
            return p;
        // Each row is preceded by its packed length as a 16-bit big-endian number.
        const quint16 count = be16(file, at);
        p.rows.append(file.mid(at + 2, count));
        at += 2 + count;
    }
    // The end opcode must lie at an even offset, so an odd end of the rows calls for one zero
    // byte.
    if (at % 2 != 0) {
        if (file[at] != '\0')
            return p;
        ++at;
    }
    p.endOpcodeAt = at;
    // The opcode has to be the last two bytes of the file; anything after it makes the file
    // malformed.
    p.wellFormed = at + 2 == file.size() && be16(file, at) == 0x00FF;
    return p;
}

// The planes a row should hold: alpha (with a mask), red, green, blue.
QByteArray expectedPlanes(const Picture &picture, bool alpha, int y, int left = 0,
                          int right = 1 << 30)
{
    const int w = picture.width();
    QByteArray a, r, g, b;
    for (int x = 0; x < w; ++x) {
        // Both bounds belong to the box: left 100 and right 619 keep 520 columns. The default
        // right bound lies far beyond the sample widths, so nothing is cropped without one.
        const bool outside = x < left || x > right;
        const Color c = picture.pixel(x, y);
        a.append(char(outside ? 0 : expectedAlpha(x, y)));
        r.append(char(outside ? 0 : c.red()));
        g.append(char(outside ? 0 : c.green()));
        b.append(char(outside ? 0 : c.blue()));
    }
    // The planes stand whole, one after another, not mixed pixel by pixel: a row 9 pixels wide has
    // 36 bytes with alpha and 27 without.
    return (alpha ? a : QByteArray()) + r + g + b;
}

// While it lives the process can open no more files (its descriptor limit
// lowered to the lowest free descriptor), so no save can make its
// temporary file, whoever runs the test; removing a file still works.
class NoFreeDescriptors {
public:
    NoFreeDescriptors()
    {
        // Kept for the destructor, which must put back the limit the process had before.
        getrlimit(RLIMIT_NOFILE, &previous_);
        // POSIX gives out the lowest free number, so opening and closing a file reveals which
        // descriptor would come next.
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit none = previous_;
        // The limit is one more than the highest number allowed: with 5 as the lowest free one, a
        // limit of 5 refuses 5 itself, while descriptors already open keep working. Only the soft
        // limit changes, so it can be raised again without privileges.
        none.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &previous_); }
    // A copy would put the limit back when it died, while the first object still needs it low.
    NoFreeDescriptors(const NoFreeDescriptors &) = delete;
    NoFreeDescriptors &operator=(const NoFreeDescriptors &) = delete;

private:
    rlimit previous_{};
};

// GoogleTest builds a new fixture for each test, so the folder starts empty and goes away with the
// test. The path is only a name until something is saved there.
class PICTExportTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("title.pct")); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PICTExportTest, HeaderDescribesOneDirectBitsImage)
{
    struct Case { int w, h; bool alpha; quint16 rowBytes; };
    // Row bytes are four per pixel with the top bit set, with or without alpha: 720 x 4 = 2880 =
    // 0x0B40 gives 0x8B40, and 1920 x 4 = 7680 = 0x1E00 gives 0x9E00 for a picture without a mask.
    const Case cases[] = {{720, 2, true, 0x8B40}, {1920, 1, false, 0x9E00}, {5, 3, true, 0x8014}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        TIFFExport writer(path());
        ASSERT_TRUE(writer.SaveAsPICT(colour(c.w, c.h), c.alpha ? mask(c.w, c.h) : Picture())
                        .isWritten());
        const QByteArray file = readAll(path());
        EXPECT_EQ(file.left(512), QByteArray(512, '\0'));
        // The size leaves out the 512 leading zero bytes. The field has 16 bits, so the expected
        // value is cut to its low half as well.
        EXPECT_EQ(be16(file, 512), quint16(file.size() - 512));
        const auto rectAt = [&](int at) {
            return std::vector<int>{be16(file, at), be16(file, at + 2), be16(file, at + 4),
                                    be16(file, at + 6)};
        };
        // Rectangles are stored as top, left, bottom, right, hence the height before the width.
        const std::vector<int> whole{0, 0, c.h, c.w};
        for (int at : {514, 540, 556, 572, 616, 624})
            EXPECT_EQ(rectAt(at), whole) << "rectangle at " << at;
        // Offsets count from the start of the file. Of these words only the row bytes and the
        // component count at 600 differ between the cases; the pixel size at 598 stays 32 even
        // with three components.
        const std::pair<int, quint32> words[] = {
            {522, 0x0011}, {524, 0x02FF}, {526, 0x0C00}, {528, 0xFFFE}, {530, 0},
            {532, 0x0048}, {534, 0},      {536, 0x0048}, {538, 0},      {552, 0x0001},
            {554, 10},     {564, 0x009A}, {566, 0},      {568, 0x00FF}, {570, c.rowBytes},
            {580, 0},      {582, 4},      {588, 0x0048}, {592, 0x0048}, {596, 16},
            {598, 32},     {600, c.alpha ? 4u : 3u},     {602, 8},      {632, 0},
        };
        for (const auto &[at, value] : words)
            EXPECT_EQ(be16(file, at), value) << "word at " << at;
        EXPECT_EQ(be32(file, 584), 0u);
        EXPECT_EQ(file.mid(604, 12), QByteArray(12, '\0'));
        EXPECT_TRUE(parse(file, c.h).wellFormed);
    }
}

TEST_F(PICTExportTest, RowsHoldPackedPlanesWithAlphaFirst)
{
    // A third of 9 is 3 columns of one colour, so each colour plane opens with a run just long
    // enough to be packed as a repeat, followed by varied pixels.
    const int w = 9, h = 4;
    const Picture picture = colour(w, h);
    for (bool alpha : {true, false}) {
        TIFFExport writer(path());
        ASSERT_TRUE(writer.SaveAsPICT(picture, alpha ? mask(w, h) : Picture()).isWritten());
        const Pict p = parse(readAll(path()), h);
        ASSERT_TRUE(p.wellFormed);
        for (int y = 0; y < h; ++y) {
            bool ok = false;
            EXPECT_EQ(unpackBits(p.rows[y], &ok).toHex(),
                      expectedPlanes(picture, alpha, y).toHex())
                << "row " << y << (alpha ? " with alpha" : "");
            EXPECT_TRUE(ok);
        }
    }
}

TEST_F(PICTExportTest, CropBoxZeroesOutsideRowsAndColumns)
{
    const int w = 720, h = 4;
    const Picture picture = colour(w, h);
    TIFFExport writer(path());
    // The box counts rows and columns from 0 and includes its bounds: rows 1 and 2 stay, rows 0
    // and 3 become zero.
    writer.top = 1;
    writer.bottom = 2;
    writer.left = 100;
    writer.right = 619;
    ASSERT_TRUE(writer.SaveAsPICT(picture, mask(w, h)).isWritten());
    const Pict p = parse(readAll(path()), h);
    ASSERT_TRUE(p.wellFormed);
    // 2880 zero bytes: 22 runs of 128 and one of 64.
    const QByteArray zeroRow = fromHex("8100").repeated(22) + fromHex("C100");
    // 0x81 stands for 128 copies and 0xC1 for 64, so 22 x 128 + 64 = 2880. A plane of 720 bytes is
    // no multiple of 128, so these runs cross from plane to plane: the row is packed as one piece.
    EXPECT_EQ(p.rows[0].toHex(), zeroRow.toHex());
    EXPECT_EQ(p.rows[3].toHex(), zeroRow.toHex());
    for (int y : {1, 2})
        EXPECT_EQ(unpackBits(p.rows[y]), expectedPlanes(picture, true, y, 100, 619)) << y;
}

TEST_F(PICTExportTest, OddRowEndGetsOnePadByteCountedInThePictureSize)
{
    // 2 x 1 RGB with six different components: a literal of 7 bytes.
    Picture picture(2, 1);
    picture.setPixel(0, 0, Color::rgb(1, 2, 3));
    picture.setPixel(1, 0, Color::rgb(4, 5, 6));
    TIFFExport writer(path());
    ASSERT_TRUE(writer.SaveAsPICT(picture, Picture()).isWritten());
    const QByteArray file = readAll(path());
    const Pict p = parse(file, 1);
    ASSERT_TRUE(p.wellFormed);
    // The row starts at 634 with 2 length bytes and 7 packed bytes, which ends it at 643. The pad
    // goes there, the opcode takes 644 and 645, and 646 - 512 = 134 is the stored size.
    EXPECT_EQ(p.endOpcodeAt, 644);
    EXPECT_EQ(file[643], '\0');
    EXPECT_EQ(file.size(), 646);
    EXPECT_EQ(be16(file, 512), 134);
}

TEST_F(PICTExportTest, FramesTooWideForTheRowBytesFieldAreRefused)
{
    TIFFExport writer(path());
    // 4096 pixels of four bytes make 16384 (0x4000) row bytes; 4095 pixels would still stay below
    // that with 0x3FFC.
    const PictureResult result = writer.SaveAsPICT(colour(4096, 1), Picture());
    EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
    EXPECT_EQ(result.message, TIFFExport::pictTooWideMessage());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(PICTExportTest, CancelAndUncreatableFileLeaveNothing)
{
    // Cancelled before the save begins. The writer is given a pointer, so the token is declared
    // first and outlives it.
    CancelToken token;
    token.cancel();
    TIFFExport writer(path());
    writer.setCancelToken(&token);
    EXPECT_EQ(writer.SaveAsPICT(colour(4, 4), mask(4, 4)).outcome,
              PictureResult::Outcome::Cancelled);
    EXPECT_FALSE(QFile::exists(path()));

    // A folder in the way is left where it is, and the message says why.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("title.pct")));
    // A new writer without a token, so the failure can only come from the folder in the way.
    TIFFExport blocked(path());
    const PictureResult result = blocked.SaveAsPICT(colour(4, 4), mask(4, 4));
    EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
    EXPECT_EQ(result.message, QStringLiteral("Could not create file title.pct\n\n"
                                             "It is a folder, not a regular file."));
    // No scratch file anywhere.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("title.pct")});
}

TEST_F(PICTExportTest, ANamedPipeInTheWayIsNeverRemoved)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    TIFFExport writer(path());
    const PictureResult result = writer.SaveAsPICT(colour(4, 4), mask(4, 4));
    EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
    EXPECT_EQ(result.message, QStringLiteral("Could not create file title.pct\n\n"
                                             "It is a named pipe (FIFO), not a regular file."));
    struct stat node;
    // lstat looks at the entry itself and does not open it; opening a pipe could block with nobody
    // at its other end.
    ASSERT_EQ(lstat(QFile::encodeName(path()).constData(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
}

// When the new picture's temporary file cannot be made, the old picture
// stays as it was: it is never removed to make room for another try.
TEST_F(PICTExportTest, AnOldPictureStaysWhenTheNewOneCannotBeMade)
{
    TestFiles::writeFile(path(), "old picture");
    TIFFExport writer(path());
    // Made while descriptors are free: the sanitized build's runtime needs
    // one to check a new picture's type.
    const Picture picture = colour(4, 4), alpha = mask(4, 4);
    PictureResult result;
    {
        // The inner scope ends before the checks, because reading the file and listing the folder
        // need descriptors again.
        const NoFreeDescriptors none;
        result = writer.SaveAsPICT(picture, alpha);
    }
    EXPECT_EQ(result.outcome, PictureResult::Outcome::Failed);
    EXPECT_EQ(result.message, QStringLiteral("Could not create file title.pct\n\nToo many open files."));
    EXPECT_EQ(readAll(path()), QByteArray("old picture"));
    // Hidden entries are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("title.pct")});
}
