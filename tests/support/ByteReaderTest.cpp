/*
 * Checks ByteReader, which walks through a byte array with a position and a failure flag, and the
 * ByteOrder functions that write and read integers in either order. A successful read advances the
 * position by its width; a read or move that does not fit sets the flag and leaves the position
 * alone. The flag is never cleared, so a caller can make a series of reads and test failed() once
 * at the end. Qt's endian functions supply the expected values where numbers are not written out.
 */
#include "TestBytes.h"

#include "support/ByteOrder.h"
#include "support/ByteReader.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <limits>

namespace {

using ByteOrder::Order;
using TestBytes::bytes;

// Bytes with the top bit set stand at both ends and in the middle, so that sign extension and byte
// order both show in the results.
const QByteArray kSample = bytes({0x81, 0x02, 0x03, 0xFE, 0xFF, 0x7F, 0x00, 0x80});

TEST(ByteReader, ReadsEachWidthInBothOrders)
{
    // Every result is widened to qint64 so that one function pointer type serves signed and
    // unsigned reads. The 24-bit reads are unsigned: 0x810203 stays positive although its top bit
    // is set.
    struct Case {
        const char *name;
        qint64 (*read)(ByteReader &);
        qint64 value; // what the read gives at position 0
        qsizetype width;
    };
    const Case cases[] = {
        {"u8", [](ByteReader &r) -> qint64 { return r.u8(); }, 0x81, 1},
        {"u16le", [](ByteReader &r) -> qint64 { return r.u16le(); }, 0x0281, 2},
        {"u16be", [](ByteReader &r) -> qint64 { return r.u16be(); }, 0x8102, 2},
        {"i16le", [](ByteReader &r) -> qint64 { return r.i16le(); }, 0x0281, 2},
        {"i16be", [](ByteReader &r) -> qint64 { return r.i16be(); }, -0x7EFE, 2},
        {"u24le", [](ByteReader &r) -> qint64 { return r.u24le(); }, 0x030281, 3},
        {"u24be", [](ByteReader &r) -> qint64 { return r.u24be(); }, 0x810203, 3},
        {"i32le", [](ByteReader &r) -> qint64 { return r.i32le(); }, -0x01FCFD7F, 4},
        {"i32be", [](ByteReader &r) -> qint64 { return r.i32be(); }, -0x7EFDFC02, 4},
    };
    for (const Case &c : cases) {
        ByteReader r(kSample);
        EXPECT_EQ(c.read(r), c.value) << c.name;
        EXPECT_EQ(r.position(), c.width) << c.name;
        EXPECT_FALSE(r.failed()) << c.name;
    }
}

TEST(ByteReader, SignedReadsAgreeWithQt)
{
    // Qt's own byte-order functions as the oracle, at every position.
    for (qsizetype at = 0; at + 4 <= kSample.size(); ++at) {
        const char *p = kSample.constData() + at;
        EXPECT_EQ(ByteReader(kSample, at).i16be(), qFromBigEndian<qint16>(p)) << at;
        EXPECT_EQ(ByteReader(kSample, at).i16le(), qFromLittleEndian<qint16>(p)) << at;
        EXPECT_EQ(ByteReader(kSample, at).i32be(), qFromBigEndian<qint32>(p)) << at;
        EXPECT_EQ(ByteReader(kSample, at).i32le(), qFromLittleEndian<qint32>(p)) << at;
    }
}

TEST(ByteReader, AReadPastTheEndFailsForGoodAndYieldsZero)
{
    // After the first read one byte is left at position 2. The failed read neither consumes it nor
    // moves the position.
    ByteReader r(bytes({1, 2, 3}));
    EXPECT_EQ(r.u16be(), 0x0102);
    EXPECT_EQ(r.i32le(), 0); // two bytes short
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.position(), 2);
    // The byte that is there is not read either: the failure sticks.
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.bytes(1), QByteArray());
    // Seeking back does not revive a failed reader: the seek is ignored, and the position stays at
    // 2.
    r.seek(0);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.position(), 2);
    EXPECT_TRUE(r.failed());
}

TEST(ByteReader, LengthsFromTheFileCannotOverflowTheCheck)
{
    const qsizetype huge = std::numeric_limits<qsizetype>::max();
    // Three bytes are left at position 5. A check written as position + count would overflow for
    // the two huge counts and could pass, and a count of -1 must not pass as small enough.
    for (const qsizetype count : {qsizetype(-1), qsizetype(4), huge, huge - 1}) {
        ByteReader r(kSample, 5);
        EXPECT_FALSE(r.has(count)) << count;
        EXPECT_EQ(r.bytes(count), QByteArray()) << count;
        EXPECT_TRUE(r.failed()) << count;
        EXPECT_EQ(r.position(), 5) << count;
    }
    ByteReader r(kSample, 5);
    EXPECT_TRUE(r.has(3));
    EXPECT_EQ(r.bytes(3), bytes({0x7F, 0x00, 0x80}));
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.failed());
    // Reading no bytes at the very end succeeds, so an empty field that closes a file is not an
    // error.
    EXPECT_EQ(r.bytes(0), QByteArray());
    EXPECT_FALSE(r.failed());
}

TEST(ByteReader, MovesOnlyWithinTheBytes)
{
    ByteReader r(kSample);
    r.seek(kSample.size()); // the end itself is a position
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.remaining(), 0);
    EXPECT_FALSE(r.failed());
    r.seek(2);
    r.skip(2);
    EXPECT_EQ(r.u8(), 0xFF);
    // The reader is at 5 after the byte 0xFF, so a skip of 4 would end at 9, one past the end. It
    // fails as a whole and does not stop at the end.
    r.skip(4); // three bytes are left
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.position(), 5);

    // A start outside the bytes fails at construction, before anything is read.
    for (const qsizetype start : {qsizetype(-1), kSample.size() + 1}) {
        const ByteReader outside(kSample, start);
        EXPECT_TRUE(outside.failed()) << start;
    }
    // The braces matter: with parentheses this line would declare a function.
    ByteReader empty{QByteArray()};
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(empty.u8(), 0);
    EXPECT_TRUE(empty.failed());
}

TEST(ByteOrder, WritesWhatQtWritesAndReadsItBack)
{
    // The values lie at the edges of 7, 8, 15, 16, 31 and 32 bits, where a sign or a lost carry
    // into the next byte would show.
    const quint32 values[] = {0, 1, 0x7F, 0x80, 0xFF, 0x1234, 0x8000, 0xFFFF, 0x12345678, 0x80000000, 0xFFFFFFFF};
    for (const quint32 v : values) {
        for (const Order order : {Order::BigEndian, Order::LittleEndian}) {
            const bool big = order == Order::BigEndian;
            char expected16[2], expected32[4];
            big ? qToBigEndian(quint16(v), expected16) : qToLittleEndian(quint16(v), expected16);
            big ? qToBigEndian(v, expected32) : qToLittleEndian(v, expected32);

            QByteArray out;
            // append16 gets the low half only, so 0x12345678 is written as 0x5678, followed by all
            // four bytes from append32.
            ByteOrder::append16(out, quint16(v), order);
            ByteOrder::append32(out, v, order);
            EXPECT_EQ(out, QByteArray(expected16, 2) + QByteArray(expected32, 4)) << v << " " << big;

            char stored[4];
            ByteOrder::put32(stored, v, order);
            EXPECT_EQ(QByteArray(stored, 4), QByteArray(expected32, 4)) << v;
            EXPECT_EQ(ByteOrder::get(stored, 4, order), v) << v;
            // Three bytes hold the low 24 bits, so 0x12345678 comes back as 0x345678. The fourth
            // byte of stored is left from put32 and is not read.
            ByteOrder::put(stored, v, 3, order);
            EXPECT_EQ(ByteOrder::get(stored, 3, order), v & 0xFFFFFF) << v;
        }
    }
}

} // namespace
