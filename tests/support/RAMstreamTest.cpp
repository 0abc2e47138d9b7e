/*
 * Pins down the byte layout, growth and position rules of RAMstream, a byte stream held in memory
 * with typed reads and writes. The layout test is driven by a table: a row writes into a fresh
 * stream, the bytes are compared for both byte orders, and the same stream is rewound and read
 * back. The other tests build small streams by hand to check growth, clamping of the position,
 * reads past the end, the error flag and the description texts. Reads and writes share one
 * position, so a test has to set it back before it can read what it wrote.
 */
#include "TestBytes.h"

#include "support/RAMstream.h"

#include "platform/OutOfBoundsError.h"

#include <gtest/gtest.h>

#include <functional>

using TestBytes::bytes;

TEST(RAMstream, TypedLayoutsInBothByteOrders)
{
    // readBack must consume exactly what write produced, because the loop below checks for the end
    // of the stream after it.
    struct Case {
        const char *what;
        std::function<void(RAMstream &)> write;
        QByteArray bigEndian, littleEndian;
        std::function<bool(RAMstream &)> readBack;
    };
    // Integers keep their low bits: 0x1FF is written as the byte FF, and 0x12345 as the short
    // 2345. The byte order applies to shorts, longs, singles and the length before a long string,
    // but not to colours, which are a zero byte and then red, green and blue in both orders. Text
    // written without a length keeps the low byte of each character, so U+20AC becomes AC.
    const Case cases[] = {
        {"byte", [](RAMstream &s) { s.WriteByte(0x1FF); }, bytes({0xFF}), bytes({0xFF}),
         [](RAMstream &s) { return s.ReadByte() == 255; }},
        {"short", [](RAMstream &s) { s.WriteShort(-2); }, bytes({0xFF, 0xFE}), bytes({0xFE, 0xFF}),
         [](RAMstream &s) { return s.ReadShort() == -2; }},
        {"short low bits", [](RAMstream &s) { s.WriteShort(0x12345); }, bytes({0x23, 0x45}), bytes({0x45, 0x23}),
         [](RAMstream &s) { return s.ReadShort() == 0x2345; }},
        {"long", [](RAMstream &s) { s.WriteLong(0x01020304); }, bytes({1, 2, 3, 4}), bytes({4, 3, 2, 1}),
         [](RAMstream &s) { return s.ReadLong() == 0x01020304; }},
        {"negative long", [](RAMstream &s) { s.WriteLong(-1000); }, bytes({0xFF, 0xFF, 0xFC, 0x18}),
         bytes({0x18, 0xFC, 0xFF, 0xFF}), [](RAMstream &s) { return s.ReadLong() == -1000; }},
        {"single", [](RAMstream &s) { s.WriteSingle(1.5); }, bytes({0x3F, 0xC0, 0, 0}), bytes({0, 0, 0xC0, 0x3F}),
         [](RAMstream &s) { return s.ReadSingle() == 1.5; }},
        {"single rounded", [](RAMstream &s) { s.WriteSingle(0.1); }, bytes({0x3D, 0xCC, 0xCC, 0xCD}),
         bytes({0xCD, 0xCC, 0xCC, 0x3D}), [](RAMstream &s) { return s.ReadSingle() == double(0.1f); }},
        {"boolean", [](RAMstream &s) { s.WriteBoolean(true); s.WriteBoolean(false); }, bytes({1, 0}),
         bytes({1, 0}), [](RAMstream &s) { return s.ReadBoolean() && !s.ReadBoolean(); }},
        {"pascal string", [](RAMstream &s) { s.WritePString(QStringLiteral("ab")); }, bytes({2, 'a', 'b'}),
         bytes({2, 'a', 'b'}), [](RAMstream &s) { return s.ReadPString() == "ab"; }},
        {"long string", [](RAMstream &s) { s.WriteLongString(QStringLiteral("ab")); },
         bytes({0, 0, 0, 2, 'a', 'b'}), bytes({2, 0, 0, 0, 'a', 'b'}),
         [](RAMstream &s) { return s.ReadLongString() == "ab"; }},
        {"empty long string", [](RAMstream &s) { s.WriteLongString(QString()); }, bytes({0, 0, 0, 0}),
         bytes({0, 0, 0, 0}), [](RAMstream &s) { return s.ReadLongString().isEmpty(); }},
        {"colour", [](RAMstream &s) { s.WriteColor(Color::rgb(10, 20, 30)); }, bytes({0, 10, 20, 30}),
         bytes({0, 10, 20, 30}), [](RAMstream &s) { return s.ReadColor() == Color::rgb(10, 20, 30); }},
        {"text low bytes", [](RAMstream &s) { s.Write(QStringLiteral("\u00E9\u20AC")); }, bytes({0xE9, 0xAC}),
         bytes({0xE9, 0xAC}), [](RAMstream &s) {
             const bool same = s.Read(2) == bytes({0xE9, 0xAC}); // Read leaves the position
             // The position has to be moved by hand here, or the end-of-stream check after
             // readBack would fail for this row.
             s.Position(s.Position() + 2);
             return same;
         }},
    };
    for (const Case &c : cases) {
        for (bool little : {false, true}) {
            RAMstream s(0, 1);
            s.littleendian(little);
            c.write(s);
            const QByteArray &expected = little ? c.littleEndian : c.bigEndian;
            EXPECT_EQ(s.ReadAll(), expected) << c.what << (little ? " LE" : " BE");
            EXPECT_EQ(s.Length(), expected.size()) << c.what;
            EXPECT_EQ(s.Position(), expected.size()) << c.what;
            // Writing left the position at the end, so without this the read back would run out of
            // bounds.
            s.Position(0);
            EXPECT_TRUE(c.readBack(s)) << c.what << (little ? " LE" : " BE");
            EXPECT_TRUE(s.EOF_()) << c.what;
        }
    }
}

TEST(RAMstream, NewStreamGrowthAndPositionClamp)
{
    // The first argument is the starting length: ten zero bytes exist already, and the position
    // starts at 0, before the end.
    RAMstream s(10, 1);
    EXPECT_EQ(s.Length(), 10);
    EXPECT_FALSE(s.EOF_());
    EXPECT_EQ(s.ReadAll(), QByteArray(10, '\0'));

    // Two bytes written at position 3 reach 5, so the length grows by one. The write at position 1
    // ends at 3, inside the stream, and must not cut the length back to there.
    RAMstream four(4, 1);
    four.Position(3);
    four.WriteShort(1);
    EXPECT_EQ(four.Length(), 5);
    four.Position(1);
    four.WriteShort(1);
    EXPECT_EQ(four.Length(), 5);

    RAMstream exact(4, 1);
    exact.Position(2);
    exact.WriteShort(7); // reaching the end exactly keeps the length
    EXPECT_EQ(exact.Length(), 4);

    // A position is clamped to the range from 0 to the length, so -5 becomes 0 and 13 becomes 10
    // in this stream of ten bytes.
    s.Position(-5);
    EXPECT_EQ(s.Position(), 0);
    s.Position(13);
    EXPECT_EQ(s.Position(), 10);
    EXPECT_TRUE(s.EOF_());

    // A little-endian stream that grows far past its first buffer.
    RAMstream le(2, 3);
    le.littleendian(true);
    for (int i = 0; i < 1000; ++i)
        le.WriteLong(i);
    EXPECT_EQ(le.Length(), 4000);
    // The last of the thousand longs starts at 3996 and holds 999, which is 0x3E7, so its low byte
    // E7 comes first.
    le.Position(3996);
    EXPECT_EQ(le.Read(4), bytes({0xE7, 0x03, 0, 0}));
}

TEST(RAMstream, ReadsDoNotMoveAndFailPastTheEnd)
{
    RAMstream s(0, 1);
    s.Write(QByteArray("\x09\x0A\x14\x1E", 4));
    s.Position(0);
    EXPECT_EQ(s.Read(1), "\x09");
    EXPECT_EQ(s.Read(1), "\x09");
    EXPECT_EQ(s.Read(0), QByteArray());
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.ReadByte(), 9);
    EXPECT_EQ(s.Position(), 1);
    // Three bytes are left after the first, one too few for a long, a single or a colour. The
    // position must still be 1 afterwards, so a failed read consumes nothing.
    EXPECT_THROW(s.ReadLong(), OutOfBoundsError);
    EXPECT_THROW(s.ReadSingle(), OutOfBoundsError);
    EXPECT_THROW(s.ReadColor(), OutOfBoundsError);
    EXPECT_THROW(s.Read(-1), OutOfBoundsError);
    EXPECT_EQ(s.Position(), 1);
    s.Position(0);
    EXPECT_EQ(s.ReadColor(), Color::rgb(10, 20, 30));

    // A byte of 2 reads as false, so a boolean is not simply a test for a value other than zero.
    RAMstream two(1, 1);
    two.Write(bytes({2}));
    two.Position(0);
    EXPECT_FALSE(two.ReadBoolean());

    // Lengths read from the data are checked before use, the position kept.
    RAMstream bad(0, 1);
    // The data is a long of -3 followed by a byte of 200 with nothing after it: the first is a
    // negative length for a long string, the second a length for a Pascal string that runs past
    // the end.
    bad.WriteLong(-3);
    bad.WriteByte(200);
    bad.Position(0);
    EXPECT_THROW(bad.ReadLongString(), OutOfBoundsError);
    EXPECT_EQ(bad.Position(), 0);
    bad.Position(4);
    EXPECT_THROW(bad.ReadPString(), OutOfBoundsError);
    EXPECT_EQ(bad.Position(), 4);
}

TEST(RAMstream, PascalStringOf300Characters)
{
    // A Pascal string has one byte for its length, so 300 characters are cut to 255, and the
    // stream is 256 bytes long with the length byte.
    const QString text(300, QLatin1Char('x'));
    RAMstream s(0, 1);
    s.WritePString(text);
    EXPECT_EQ(s.Length(), 256);
    EXPECT_EQ(uchar(s.ReadAll()[0]), 255);
    s.Position(0);
    EXPECT_EQ(s.ReadPString(), QByteArray(255, 'x'));
    EXPECT_EQ(s.Position(), 256);

    RAMstream empty(0, 1);
    empty.WritePString(QString());
    EXPECT_EQ(empty.ReadAll(), bytes({0}));
}

TEST(RAMstream, ErrorFlagStopsWrites)
{
    // A negative starting length sets the error flag at once, and the writes that follow leave
    // both length and position at 0.
    RAMstream s(-1, 1);
    EXPECT_TRUE(s.Error());
    EXPECT_EQ(s.Length(), 0);
    s.WriteByte(1);
    s.WriteColor(Color::rgb(1, 2, 3));
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Position(), 0);

    RAMstream full(0, 1);
    full.Position(0);
    full.WriteByte(1);
    // The member is set directly because Position() would clamp the value to the length of 1. Four
    // bytes from 2147483646 would end at 2147483650.
    full.positionP = 0x7FFFFFFE; // a write that would pass 2^31 bytes cannot grow
    full.WriteLong(5);
    EXPECT_TRUE(full.Error());
    EXPECT_EQ(full.Length(), 1);
}

TEST(RAMstream, Descriptions)
{
    RAMstream s(0, 1);
    EXPECT_EQ(s.Version(), QStringLiteral("1.2"));
    EXPECT_EQ(s.Properties(), QString());
    // The list ends with a carriage return, so 31 of them mean 31 terminated lines. The number has
    // to be changed along with the list.
    EXPECT_EQ(s.Methods().count(QLatin1Char('\r')), 31);
    EXPECT_TRUE(s.Methods().endsWith(QLatin1Char('\r')));
    EXPECT_FALSE(s.About().isEmpty());
}
