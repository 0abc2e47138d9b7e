/*
 * Checks the conversion of title text into one-byte and two-byte codes, of timecodes into binary
 * fields, of bytes into hex and of line ends into CR. Expected bytes come from written-out
 * examples, from iconv as an outside reference and from the table in EbuTextCoding. The 850
 * converter yields ISO 6937 bytes for the letters compared, the accent's byte before the letter's,
 * while the 852 one follows code page 852 except at listed positions.
 */
#include "TestBytes.h"

#include "titles/CharacterConversions.h"
#include "titles/EbuTextCoding.h"

#include <QList>

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

namespace {

using TestBytes::bytes;

// The bytes glibc's converter gives for a text; nothing when it cannot.
std::optional<QByteArray> iconvBytes(const char *encoding, const QString &text)
{
    return TestBytes::iconvBytes(encoding, "UTF-8", text.toUtf8());
}

TEST(Latin850, Examples)
{
    using CharacterConversions::Utf82latin850;
    // The accent comes first: ü is 0xC8 followed by 0x75, the plain u.
    EXPECT_EQ(Utf82latin850(QString::fromUtf8("Müller")), bytes({0x4D, 0xC8, 0x75, 0x6C, 0x6C, 0x65, 0x72}));
    EXPECT_EQ(Utf82latin850(QString::fromUtf8("Ça va")), bytes({0xCB, 0x43, 0x61, 0x20, 0x76, 0x61}));
    EXPECT_EQ(Utf82latin850("a\rb"), bytes({0x61, 0x8A, 0x62}));
    // A character without a code leaves two zero bytes, as many as an accented letter takes.
    EXPECT_EQ(Utf82latin850(QString::fromUtf8("a€b")), bytes({0x61, 0, 0, 0x62}));
    // The output is cut at 111 bytes.
    EXPECT_EQ(Utf82latin850(QString(200, u'x')).size(), 111);
}

TEST(Latin850, AgreesWithIso6937ForItsTable)
{
    const QString table = QString::fromUtf8("àÀèÈìÌòÒùÙáÁéÉíÍóÓúÚýÝâÂêÊîÎôÔûÛŷŶãÃõÕñÑäÄëËïÏöÖüÜÿŸçÇ¡£§¿©ß");
    for (const QChar c : table) {
        const std::optional<QByteArray> oracle = iconvBytes("ISO_6937", QString(c));
        ASSERT_TRUE(oracle.has_value()) << QString(c).toStdString();
        EXPECT_EQ(CharacterConversions::Utf82latin850(QString(c)).toHex(), oracle->toHex()) << QString(c).toStdString();
    }
}

TEST(Latin850, CodesBeyondAsciiThroughTheEbuLatinTable)
{
    for (const EbuTextCoding::LatinEntry &entry : EbuTextCoding::latinTable()) {
        if (entry.character < 128)
            continue;
        const QString c = QString::fromUcs4(&entry.character, 1);
        EXPECT_EQ(CharacterConversions::Utf82latin850(c), EbuTextCoding::encodeLatin(c)) << std::hex << uint(entry.character);
    }
    // Letters outside the table, such as y with grave (no ISO 6937 letter), have no code.
    EXPECT_EQ(CharacterConversions::Utf82latin850(QString::fromUtf8("ỳ")), bytes({0, 0}));
}

TEST(Latin852, Examples)
{
    using CharacterConversions::UTF82Latin852;
    EXPECT_EQ(UTF82Latin852(QString::fromUtf8("Łódź")), bytes({0x9D, 0xA2, 0x64, 0xAB}));
    EXPECT_EQ(UTF82Latin852(QString::fromUtf8("žluťoučký")),
              bytes({0xA7, 0x6C, 0x75, 0x9C, 0x6F, 0x75, 0x9F, 0x6B, 0xEC}));
    EXPECT_EQ(UTF82Latin852("_-"), bytes({0x5F, 0xF0}));
    // Unlike the 850 converter, this one drops a character without a code: the euro sign leaves
    // nothing behind.
    EXPECT_EQ(UTF82Latin852(QString::fromUtf8("a€\rb")), bytes({0x61, 0x8A, 0x62}));
    EXPECT_EQ(UTF82Latin852(QString::fromUtf8("\u01C0ÊêțĚ")), bytes({0xB3, 0xB7, 0xD8, 0xEE}));
}

TEST(Latin852, AgreesWithCodePage852OutsideItsChangedPositions)
{
    // Position by position: a character of code page 852 at an unchanged
    // position gives that position's byte back.
    const QList<int> changed = {0x9E, 0xAA, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB7, 0xB9, 0xBA, 0xBB, 0xBC, 0xBF,
                                0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE,
                                0xCF, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDF, 0xEE, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4,
                                0xF7, 0xF8, 0xF9, 0xFA, 0xFE, 0xFF};
    int unchanged = 0;
    for (int code = 0x80; code <= 0xFF; ++code) {
        iconv_t cd = iconv_open("UTF-8", "CP852");
        ASSERT_NE(cd, iconv_t(-1));
        char in[1] = {char(code)};
        // iconv moves the pointers and lowers the counts it is given, so each round needs fresh
        // ones, and the text it wrote is sizeof out - outLeft bytes long.
        char out[8] = {};
        char *inPtr = in;
        char *outPtr = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        iconv_close(cd);
        const QString character = QString::fromUtf8(out, int(sizeof out - outLeft));
        const QByteArray ours = CharacterConversions::UTF82Latin852(character);
        if (changed.contains(code)) {
            // Catches an entry that no longer belongs in the list: its character must not give the
            // code page's own byte.
            EXPECT_NE(ours, QByteArray(1, char(code))) << std::hex << code;
        } else {
            EXPECT_EQ(ours, QByteArray(1, char(code))) << std::hex << code;
            ++unchanged;
        }
    }
    EXPECT_EQ(unchanged, 83);
}

TEST(Latin, ChoosesByCodePage)
{
    // ó is a single byte in one converter and accent plus letter in the other, so the result tells
    // which one ran.
    const QString text = QString::fromUtf8("ó");
    EXPECT_EQ(CharacterConversions::UTF82Latin(text, "852"), bytes({0xA2}));
    for (const char *page : {"850", "1250", ""})
        EXPECT_EQ(CharacterConversions::UTF82Latin(text, page), bytes({0xC2, 'o'})) << page;
}

TEST(TimecodeBytes, BinaryFields)
{
    // Each field becomes one byte of its plain binary value: 12 is 0x0C, not the digit pair 0x12.
    EXPECT_EQ(CharacterConversions::tc2ebu("10:00:10:12"), bytes({0x0A, 0x00, 0x0A, 0x0C}));
    EXPECT_EQ(CharacterConversions::tc2ebu("01:02:03;04"), bytes({1, 2, 3, 4}));
}

TEST(HexDump, LineEndAfter32Bytes)
{
    EXPECT_EQ(CharacterConversions::Text2Hex(bytes({0x00, 0xAB, 0x7F})), "00AB7F");
    // A full row gets its CR even with nothing after it: 32 bytes make 64 digits and the CR.
    const QString dump32 = CharacterConversions::Text2Hex(QByteArray(32, 'a'));
    EXPECT_TRUE(dump32.endsWith(u'\r'));
    EXPECT_FALSE(CharacterConversions::Text2Hex(QByteArray(31, 'a')).contains(u'\r'));
    const QString dump40 = CharacterConversions::Text2Hex(QByteArray(40, 'a'));
    EXPECT_EQ(dump40.size(), 64 + 1 + 16);
    EXPECT_EQ(dump40[64], u'\r');
}

TEST(MacLineEnds, CRLFAndLFBecomeCR)
{
    // CRLF has to count as one line end; replacing the LF alone would leave two CRs.
    EXPECT_EQ(CharacterConversions::TextMac("a\r\nb\nc"), "a\rb\rc");
    EXPECT_EQ(CharacterConversions::TextMac("a\rb"), "a\rb");
}

} // namespace
