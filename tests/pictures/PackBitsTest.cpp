/*
 * Checks the PackBits code the picture writers produce, by exact bytes for chosen inputs and by
 * decoding random inputs with the oracle's separate decoder. The fill writer, which codes a run of
 * one value without any input buffer, is checked in the same two ways. The last test covers the
 * 16-bit number writer and its byte order.
 */
#include "ImageOracle.h"

#include "pictures/ByteWriter.h"
#include "pictures/ImageTransformations.h"
#include "pictures/TIFFExport.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using ImageOracle::fromHex;

namespace {

// Bytes without two equal neighbours, so an encoder finds no run in them. Up to 128 of them from 0
// stay below 200, the value a test appends as a run.
QByteArray distinct(int count, int from = 0)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char((from + i) % 251));
    return bytes;
}

} // namespace

// A repeat needs three equal bytes, and a block covers at most 128. Of 130 equal bytes, 128 make a
// repeat and the two left over become a literal. After 127 different bytes the literal takes in
// the first of three equal ones to reach 128, and the remaining two are too few for a repeat.
TEST(PackBits, CodesRunsAndLiteralsAsTheEncoderReadsThem)
{
    const QByteArray x(1, 'A');
    struct Case { const char *label; QByteArray in; QByteArray code; };
    const Case cases[] = {
        {"two different", fromHex("4142"), fromHex("014142")},
        {"two equal stay literal", fromHex("4141"), fromHex("014141")},
        {"three equal repeat", fromHex("414141"), fromHex("FE41")},
        {"literal then repeat", fromHex("4142434343"), fromHex("014142FE43")},
        {"repeat then literal", fromHex("41414142"), fromHex("FE410042")},
        {"128 equal", QByteArray(128, 'A'), fromHex("8141")},
        {"129 equal", QByteArray(129, 'A'), fromHex("81410041")},
        {"130 equal", QByteArray(130, 'A'), fromHex("8141014141")},
        {"131 equal", QByteArray(131, 'A'), fromHex("8141FE41")},
        {"128 different", distinct(128), fromHex("7F") + distinct(128)},
        {"127 different and three equal", distinct(127) + QByteArray(3, char(200)),
         fromHex("7F") + distinct(127) + QByteArray(1, char(200)) + fromHex("01C8C8")},
        {"empty", QByteArray(), QByteArray()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImageTransformations::RunLengthEncode(c.in).toHex(), c.code.toHex()) << c.label;
}

TEST(PackBits, RandomInputsDecodeBackWithinTheWorstCaseBound)
{
    // A fixed seed gives the same inputs in each run, so a failing round can be repeated.
    QRandomGenerator random(12345);
    for (int round = 0; round < 300; ++round) {
        const int length = int(random.bounded(700));
        QByteArray in;
        // Few byte values, so runs of every length occur.
        const int values = 1 + int(random.bounded(4));
        for (int i = 0; i < length; ++i)
            in.append(char(random.bounded(values)));
        const QByteArray code = ImageTransformations::RunLengthEncode(in);
        bool wellFormed = false;
        EXPECT_EQ(ImageOracle::unpackBits(code, &wellFormed), in) << "round " << round;
        EXPECT_TRUE(wellFormed);
        // The bound allows for control bytes in an input that hardly packs: 699 bytes may grow to
        // 704 + 1 = 705.
        EXPECT_LE(code.size(), length * 128 / 127 + 1);
    }
}

TEST(PackBits, PBWriteBlackCodesEqualBytesInFullRuns)
{
    struct Case { qint32 count; QByteArray code; };
    // 2160 = 16 x 128 + 112, and 0x91 (145) stands for 257 - 145 = 112 copies. Unlike
    // RunLengthEncode, the fill codes two equal bytes as a repeat, FF07.
    const QByteArray sixteenRuns = fromHex("8107").repeated(16);
    const Case cases[] = {
        {0, QByteArray()},          {1, fromHex("0007")},
        {2, fromHex("FF07")},       {128, fromHex("8107")},
        {129, fromHex("81070007")}, {2160, sixteenRuns + fromHex("9107")},
    };
    for (const Case &c : cases) {
        QByteArray out;
        ByteWriter writer(out);
        TIFFExport::PBWriteBlack(writer, c.count, 7);
        EXPECT_EQ(out.toHex(), c.code.toHex()) << c.count;
        EXPECT_EQ(ImageOracle::unpackBits(out), QByteArray(c.count, 7)) << c.count;
    }
}

TEST(PackBits, PBWriteBlackWithoutValueWritesWhiteOnlyWithDefaultWhite)
{
    for (bool white : {false, true}) {
        // Nothing is saved here, so the folder need not exist; the object only carries the
        // defaultwhite setting.
        TIFFExport writer(QStringLiteral("/nowhere/x.tif"));
        writer.defaultwhite = white;
        QByteArray out;
        ByteWriter stream(out);
        writer.PBWriteBlack(stream, 3);
        // 0xFE repeats the next byte three times, matching the count passed in.
        EXPECT_EQ(out, QByteArray(1, char(0xFE)) + QByteArray(1, char(white ? 0xFF : 0x00)));
    }
}

TEST(PackBits, WriteushortWritesTheLowSixteenBitsHighByteFirst)
{
    QByteArray out;
    // The stream is set to little-endian on purpose: the bytes must still come out as 23 45, and
    // the leading 1 of 0x12345 is dropped.
    ByteWriter writer(out, ByteWriter::Order::LittleEndian);
    TIFFExport::writeushort(writer, 0x12345);
    EXPECT_EQ(out.toHex(), QByteArray("2345"));
}
