/*
 * Checks the first step of reading a file: byte order marks and RTF starts are recognised in the
 * raw bytes, and the result says which bytes remain, in which encoding, and whether a mark or RTF
 * was found. The swap of byte pairs and the dotted view of binary data are tested on their own.
 */
#include "import/ImportReading.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

using ImportReading::ReadUnicode;
using TestBytes::bytes;

namespace {

TextEncoding named(const char *name)
{
    return TextEncoding::named(QString::fromLatin1(name));
}

} // namespace

TEST(ImportReading, ByteOrderMarksAgainstTheChosenEncoding)
{
    // file and chosen go in; bytes, label and mark are what must come back. A little-endian file
    // comes back swapped, FF FE 41 00 42 00 as 00 41 00 42, so UTF-16 text has one byte order from
    // here on.
    struct Case { QByteArray file; const char *chosen; QByteArray bytes; const char *label; bool mark; };
    const QByteArray utf8Mark = bytes({0xEF, 0xBB, 0xBF, 'A', 'B'});
    const QByteArray beMark = bytes({0xFE, 0xFF, 0, 'A'});
    const QByteArray leMark = bytes({0xFF, 0xFE, 'A', 0, 'B', 0});
    const Case cases[] = {
        {utf8Mark, "UTF-8", "AB", "UTF-8", true},
        {utf8Mark, "UTF-16", "AB", "UTF-8", true},
        {utf8Mark, "Windows Latin1", "AB", "UTF-8", true},  // a mark names its encoding whatever was chosen
        {beMark, "UTF-16", bytes({0, 'A'}), "UTF-16", true},
        {beMark, "UTF-8", bytes({0, 'A'}), "UTF-16", true},
        {beMark, "Windows Latin1", bytes({0, 'A'}), "UTF-16", true},
        {leMark, "UTF-8", bytes({0, 'A', 0, 'B'}), "UTF-16", true},
        {leMark, "UTF-16", bytes({0, 'A', 0, 'B'}), "UTF-16", true},
        {leMark, "Mac Roman", bytes({0, 'A', 0, 'B'}), "UTF-16", true},
        {"AB", "UTF-8", "AB", "UTF-8", false},
        {"AB", "UTF-16", "AB", "UTF-16", false},
        {bytes({0xEF, 0xBB}), "UTF-8", bytes({0xEF, 0xBB}), "UTF-8", false}, // shorter than the mark
        {QByteArray(), "UTF-8", QByteArray(), "UTF-8", false},
    };
    for (const Case &c : cases) {
        const auto read = ReadUnicode(c.file, named(c.chosen), false);
        EXPECT_EQ(read.bytes, c.bytes) << c.file.toHex().toStdString() << " " << c.chosen;
        EXPECT_EQ(read.encoding, named(c.label)) << c.file.toHex().toStdString() << " " << c.chosen;
        EXPECT_EQ(read.markFound, c.mark) << c.file.toHex().toStdString() << " " << c.chosen;
        EXPECT_FALSE(read.rtf);
    }
    // A raw-byte format gets every byte, whatever the encoding.
    const auto raw = ReadUnicode(leMark, named("UTF-8"), true);
    // The mark is still there and nothing is swapped; the null encoding goes with bytes that are
    // not to be decoded.
    EXPECT_EQ(raw.bytes, leMark);
    EXPECT_TRUE(raw.encoding.isNull());
}

TEST(ImportReading, RtfOnlyWithTheWholeStartInAnyCase)
{
    const auto rtf = ReadUnicode("{\\rtf1 x}", named("UTF-8"), false);
    EXPECT_TRUE(rtf.rtf);
    EXPECT_TRUE(rtf.encoding.isNull()); // ASCII: no row of the menu
    EXPECT_EQ(rtf.bytes, "{\\rtf1 x}");
    // A brace and a backslash are not enough: without rtf after them the file is plain text in the
    // chosen encoding.
    const auto notRtf = ReadUnicode("{\\x1 y}", named("UTF-8"), false);
    EXPECT_FALSE(notRtf.rtf);
    EXPECT_EQ(notRtf.bytes, "{\\x1 y}");
    EXPECT_EQ(notRtf.encoding, TextEncoding::utf8());
    // With a chosen encoding other than UTF-8 and UTF-16 the file is only labelled.
    EXPECT_FALSE(ReadUnicode("{\\rtf1 x}", named("Windows Latin1"), false).rtf);
    EXPECT_TRUE(ImportReading::isRtf("{\\rtf1 x}"));
    // These five characters are enough by themselves.
    EXPECT_TRUE(ImportReading::isRtf("{\\RTF"));
    EXPECT_TRUE(ReadUnicode("{\\Rtf1 x}", named("UTF-8"), false).rtf);
    EXPECT_FALSE(ImportReading::isRtf("{\\rt"));
    EXPECT_FALSE(ImportReading::isRtf(" {\\rtf1"));
    // Behind stray characters, up to the offset asked for.
    EXPECT_EQ(ImportReading::rtfStart("xy{\\RtF1", 14), 2);
    EXPECT_EQ(ImportReading::rtfStart("xy{\\rtf1", 1), -1);
    // The offset itself is still allowed: a start behind 14 characters is found, one behind 15 is
    // not.
    EXPECT_EQ(ImportReading::rtfStart(QByteArray(15, ' ') + "{\\rtf1", 14), -1);
    EXPECT_EQ(ImportReading::rtfStart(QByteArray(14, ' ') + "{\\rtf1", 14), 14);
}

TEST(ImportReading, SwapShort)
{
    // An odd last byte has no partner: the length stays 3 and a zero takes the place of 0x42, as
    // if the pair 42 00 had been swapped and cut.
    EXPECT_EQ(ImportReading::SwapShort(bytes({0x41, 0x00, 0x42})), bytes({0x00, 0x41, 0x00}));
    EXPECT_EQ(ImportReading::SwapShort(bytes({1, 2, 3, 4})), bytes({2, 1, 4, 3}));
    EXPECT_EQ(ImportReading::SwapShort(QByteArray()), QByteArray());
}

TEST(ImportReading, BinaryFilterShowsRunsOf64)
{
    EXPECT_EQ(ImportReading::binaryfilter(QByteArray()), QString());
    const QString one = ImportReading::binaryfilter(QByteArray(64, 'x'));
    // A line end closes each run, a short last one too: 64 bytes give 65 characters, and 100 bytes
    // give 64 + 1 + 36 + 1 = 102.
    EXPECT_EQ(one.size(), 65);
    EXPECT_EQ(one, QString(64, QLatin1Char('x')) + QLatin1Char('\r'));
    QByteArray hundred(100, 'y');
    // Control characters, DEL and bytes above ASCII turn into dots; blank and tilde, the two ends
    // of the printable range, stay.
    hundred[0] = '\x1F';
    hundred[1] = '\x7F';
    hundred[2] = '\xE9';
    hundred[3] = ' ';
    hundred[4] = '~';
    const QString view = ImportReading::binaryfilter(hundred);
    EXPECT_EQ(view.size(), 102);
    EXPECT_EQ(view.left(5), QStringLiteral("... ~"));
    EXPECT_EQ(view[64], QLatin1Char('\r'));
    EXPECT_EQ(view.mid(65), QString(36, QLatin1Char('y')) + QLatin1Char('\r'));
}
