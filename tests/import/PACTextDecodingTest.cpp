/*
 * Checks how PACConverter turns the raw bytes of one text line into Unicode, by calling PAC2UTF8
 * directly instead of building whole files. The first test goes through each byte from 0x80 up and
 * sorts it into one of three classes; the others are tables of lines for ASCII replacements,
 * italics, accents and the switch to Chinese. Bytes without a meaning come out as a visible marker
 * with their hex value, such as <!5>, so they are not lost without trace.
 */
#include "TestBytes.h"

#include "import/PACConverter.h"

#include <QMap>
#include <gtest/gtest.h>

using TestBytes::bytes;

namespace {

// Each line gets a new converter, so no line can depend on the one before it.
QString decode(const QByteArray &raw)
{
    return PACConverter().PAC2UTF8(raw);
}

// A plain literal ends at its first 0x00, so raw lines with that byte have to be built with bytes.
struct LineCase {
    QByteArray raw;
    const char *text; // UTF-8
};

void expectLines(const std::vector<LineCase> &cases)
{
    for (const LineCase &c : cases)
        EXPECT_EQ(decode(c.raw), QString::fromUtf8(c.text)) << c.raw.toHex(' ').toStdString();
}

} // namespace

// Every byte from 0x80 is a single letter or sign (23), a prefix (20) or a
// marker (85); each class shows in what the byte does before the letter a.
TEST(PACTextDecoding, EveryHighByteBelongsToOneClass)
{
    // A single stands for itself and leaves the a alone, so the expected text is the sign and then
    // a. 0xA8 gives nothing at all.
    const QMap<int, const char *> singles = {
        {0x80, "#"}, {0x81, "ß"}, {0x84, "½"}, {0x85, "ŧ"}, {0x87, "þ"}, {0x88, "Þ"},
        {0x89, "ð"}, {0x8C, "Ð"}, {0x8D, "ŋ"}, {0x8E, "Ŋ"}, {0x9A, "Œ"}, {0x9B, "¢"},
        {0x9C, "Ł"}, {0x9E, "€"}, {0xA8, ""},  {0xA9, "°"}, {0xAA, "¼"}, {0xAC, "¾"},
        {0xAD, "¡"}, {0xBA, "œ"}, {0xBC, "ł"}, {0xBE, "-"}, {0xD3, "©"}, // its blank is trimmed
    };
    // The prefixes before a, which only some of them accept.
    const QMap<int, const char *> prefixes = {
        {0x82, "á"}, {0x83, "â"}, {0x86, "ä"}, {0xD2, "à"}, {0xE0, "ã"}, {0xE1, "å"}, {0xE2, "á"},
        {0xE3, "à"}, {0xE4, "â"}, {0xE5, "ä"}, {0xE6, "<!E661>"}, {0xE7, "<!E761>"}, {0xE8, "<!E861>"},
        {0xE9, "ā"}, {0xEA, "ă"}, {0xEB, "ą"}, {0xEC, "<!EC61>"}, {0xED, "<ED>a"}, {0xEE, "<EE>a"},
        {0xEF, "<EF>a"},
    };
    int markers = 0;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QString got = decode(bytes({b, 'a'}));
        if (singles.contains(b)) {
            EXPECT_EQ(got, QString::fromUtf8(singles[b]) + QLatin1Char('a')) << std::hex << b;
        } else if (prefixes.contains(b)) {
            // A prefix takes the a with it: both bytes become one letter, or one marker such as
            // <!E661> where the pair has no letter.
            EXPECT_EQ(got, QString::fromUtf8(prefixes[b])) << std::hex << b;
        } else {
            ++markers;
            EXPECT_EQ(got, QStringLiteral("<!") + QString::number(b, 16).toUpper() + QStringLiteral(">a"))
                << std::hex << b;
        }
    }
    // The sizes catch a byte entered twice, as a map keeps one entry for each key. 23, 20 and 85
    // add up to the 128 bytes from 0x80 to 0xFF.
    EXPECT_EQ(singles.size(), 23);
    EXPECT_EQ(prefixes.size(), 20);
    EXPECT_EQ(markers, 85);
}

TEST(PACTextDecoding, AsciiAndControlBytes)
{
    // Some ASCII signs stand for other letters, so # is read as the pound sign. Marker numbers are
    // not padded: 0x05 gives <!5>.
    expectLines({
        {"x#y", "x£y"}, {"x[y", "x¤y"}, {"x\\y", "xÆy"}, {"x]y", "xØy"}, {"x_y", "x–y"},
        {"x|y", "xæy"}, {"x}y", "xøy"}, {"x~y", "x§y"}, {"x@y", "x@y"}, {"x{y", "x{y"},
        {bytes({'x', 0x14, 'y'}), "x²y"}, {bytes({'a', 0x05, 'b'}), "a<!5>b"},
        {bytes({0x1E}), "<!1E>"}, {bytes({0x00}), "<!0>"}, {bytes({0xF0}), "<!F0>"},
        {bytes({'x', 0x01, 'y', 0x02, 'z'}), "x <i>y</i> z"},
    });
}

TEST(PACTextDecoding, ItalicTagsAndTheirBlanks)
{
    // A tag brings a blank on its outer side, which is added to one already there: "a <b" gets
    // two. A "<" that opens the line or a ">" that ends it writes no tag, while 0x01 at the start
    // does. Blanks at both ends of the line are trimmed.
    expectLines({
        {"", ""}, {"<", ""}, {">", ""}, {bytes({0xA8}), ""}, {"   ", ""},
        {"a<b>c", "a <i>b</i> c"},
        {"<ab>", "ab"},
        {bytes({0x01, 'a', 'b', 0x02, '.'}), "<i>ab</i>."},
        {bytes({'a', 0x02, ',', 'b'}), "a</i>,b"},
        // The six punctuation marks lose the closing tag's blank; others keep it.
        {"<a>.", "a</i>."}, {"x<a>,", "x <i>a</i>,"}, {"x<a>!", "x <i>a</i>!"},
        {"x<a>?", "x <i>a</i>?"}, {"x<a>:", "x <i>a</i>:"}, {"x<a>;", "x <i>a</i>;"},
        {"x<a>-", "x <i>a</i> -"},
        // Blanks are never merged.
        {"a <b", "a  <i>b"}, {"  a  b  ", "a  b"},
    });
}

TEST(PACTextDecoding, AccentPrefixes)
{
    // The two groups of prefixes fail differently. After 0xE2 an unknown letter gives a marker
    // with both bytes, <!E278>, and a prefix at the end gives <!E2>. After 0x82 an unknown x
    // vanishes with its prefix, C stays without its accent, and a prefix at the end is dropped.
    expectLines({
        {bytes({0xE2, 'e'}), "é"}, {bytes({0xE2, 'x'}), "<!E278>"}, {bytes({0xE2, 0x05}), "<!E25>"},
        {bytes({'a', 'b', 0xE2}), "ab<!E2>"}, {bytes({0xE2, 'Z'}), "Ź"}, {bytes({0xEB, 'E'}), "Ę"},
        {bytes({0xE7, 'z'}), "ž"}, {bytes({0xE8, 'z'}), "ż"}, {bytes({0xE8, 'i'}), "ı"},
        {bytes({0xE8, 'I'}), "İ"}, {bytes({0xE1, '-'}), "º"}, {bytes({0xE0, 'n'}), "ñ"},
        {bytes({0xE4, 'J'}), "Ĵ"}, {bytes({0xE6, 't'}), "ţ"}, {bytes({0xE7, 'd'}), "ď"},
        {bytes({0xEA, 'g'}), "ğ"}, {bytes({0xEC, 'O'}), "Ő"}, {bytes({0xE9, 'u'}), "ū"},
        {bytes({0xE5, 'Y'}), "Ÿ"}, {bytes({0xE1, 'U'}), "Ů"}, {bytes({0xE3, 0xE9}), "<!E3E9>"},
        {bytes({0x82, 'e'}), "é"}, {bytes({0x82, 'A'}), "Á"}, {bytes({0x82, 'C'}), "C"},
        {bytes({0x82, 'x', 'y'}), "y"}, {bytes({0x86, 'C'}), "C"}, {bytes({0x86, 'Y'}), "Ÿ"},
        {bytes({0xD2, 'O'}), "Ò"}, {bytes({'a', 0x82}), "a"},
        {bytes({0xEE, 'a'}), "<EE>a"}, {bytes({0xEE, 'x'}), "<!EE78>"}, {bytes({'a', 0xEF}), "a"},
        {bytes({'x', 0xD3}), "x ©"}, {"#", "£"}, {bytes({0x80}), "#"},
    });
}

// The escape switches the rest of the line to code page 936 (bytes from
// python3: "你好".encode("cp936")); what came before it is dropped.
TEST(PACTextDecoding, ChineseEscape)
{
    // The escape is 0x1F and the four bytes "W16."; with anything else after it, 0x1F itself is
    // dropped and the rest is read as usual.
    expectLines({
        {bytes({'a', 'b', 0x1F, 'W', '1', '7'}), "abW17"},
        {bytes({0x1F, 'W', '1', '6', '.'}), ""},
        {bytes({'a', 'b', 0x1F, 'W', '1', '6', '.', 0xC4, 0xE3, 0xBA, 0xC3}), "你好"},
        {bytes({0x1F, 'W', '1', '6', '.', ' ', 0xC4, 0xE3, ' '}), " 你 "}, // not trimmed
        {bytes({'a', 0x1F, 'W', '1'}), "aW1"},                              // fewer than four bytes
    });
}
