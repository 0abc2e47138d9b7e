/*
 * Tests the formatting state by itself, with no parser: its defaults, what SetPlain clears, how
 * independent a clone is, and how encoding words change decoding. The encoding tests feed words to
 * SetEncoding and judge the outcome by what Decode or DecodeUnicode returns for a known byte or
 * code.
 */
#include "rtf/RtfState.h"

#include <gtest/gtest.h>

TEST(RtfState, DefaultsPlainAndClone)
{
    RtfState s;
    EXPECT_FALSE(s.bold || s.italic || s.underline || s.outline || s.shadow || s.capitals || s.smallcapitals);
    EXPECT_EQ(s.font, QStringLiteral("System"));
    EXPECT_EQ(s.textsize, 12);
    EXPECT_EQ(s.foregroundcolor, Color::rgb(0, 0, 0));
    EXPECT_EQ(s.alignment, 1);
    EXPECT_EQ(s.encoding, TextEncoding::utf8());
    EXPECT_EQ(s.nativeencoding, TextEncoding::utf8());

    s.bold = s.italic = true;
    s.textsize = 18;
    s.font = QStringLiteral("Courier");
    s.alignment = 3;
    s.expanded = 2;
    // Only the character switches and the expansion go back to their defaults. Size, font and
    // alignment stay, so 18 points remain 18 rather than returning to 12.
    s.SetPlain();
    EXPECT_FALSE(s.bold || s.italic);
    EXPECT_EQ(s.expanded, 0);
    EXPECT_EQ(s.textsize, 18);
    EXPECT_EQ(s.font, QStringLiteral("Courier"));
    EXPECT_EQ(s.alignment, 3);

    // Changes to a clone must not reach its source, or formatting set inside a group would leak
    // into the enclosing one.
    RtfState clone = s.Clone();
    clone.bold = true;
    clone.encoding = TextEncoding::macRoman();
    EXPECT_FALSE(s.bold);
    EXPECT_EQ(s.encoding, TextEncoding::utf8());
}

TEST(RtfState, CodePagesAndCharacterSets)
{
    struct Case { const char *word; qint32 number; int byte; char32_t expected; };
    // Each case starts from \ansi (Windows-1252).
    const Case cases[] = {
        {"ansi", 0, 0xCF, 0x00CF},    {"ansicpg", 1251, 0xCF, 0x041F}, {"ANSICPG", 1251, 0xCF, 0x041F},
        {"ansicp", 1250, 0xB9, 0x0105}, {"ansicpg", 1253, 0xE1, 0x03B1}, {"ansicpg", 1254, 0xFD, 0x0131},
        {"ansicpg", 1255, 0xE0, 0x05D0}, {"ansicpg", 1256, 0xC7, 0x0627}, {"ansicpg", 1257, 0xE0, 0x0105},
        {"ansicpg", 1258, 0xC3, 0x0102}, {"ansicpg", 860, 0x86, 0x00C1}, {"ansicpg", 862, 0x80, 0x05D0},
        {"ansicpg", 863, 0x84, 0x00C2}, {"ansicpg", 864, 0xC7, 0xFE8D}, {"ansicpg", 865, 0x9B, 0x00F8},
        {"ansicpg", 866, 0x8F, 0x041F}, {"ansicpg", 874, 0xA1, 0x0E01},
        {"ansicpg", 437, 0x93, 0x201C}, {"ansicpg", 10000, 0x93, 0x201C}, // unchanged
        {"mac", 0, 0x8E, 0x00E9},     {"pc", 0, 0x93, 0x201C},         {"deflang", 1049, 0x93, 0x201C},
        {"unicode", 1, 0x93, 0x0093}, {"fcharset", 0, 0x93, 0x201C},   {"fcharset", 77, 0x8E, 0x00E9},
        {"fcharset", 204, 0x93, 0x201C}, {"fcharset", 238, 0x93, 0x201C}, {"fcharset", -1, 0x93, 0x201C},
        {"nonsense", 1251, 0x93, 0x201C},
    };
    // The second word acts on top of "ansi", so an ignored word shows as 0x93 still decoding to
    // U+201C. A word that takes effect gives something else: "unicode" 1 turns the same byte into
    // U+0093.
    for (const Case &c : cases) {
        RtfState s;
        s.SetEncoding(QStringLiteral("ansi"), 0);
        s.SetEncoding(QString::fromLatin1(c.word), c.number);
        EXPECT_EQ(s.Decode(c.byte), QString::fromUcs4(&c.expected, 1)) << c.word << " " << c.number;
    }
    // In UTF-8 the byte 0xE9 alone is not a character, yet Decode must return one: the byte's
    // value serves as the code point. A null encoding behaves the same way.
    RtfState utf8;
    EXPECT_EQ(utf8.Decode(0xE9), QStringLiteral("\u00E9"));
    RtfState none;
    none.encoding = TextEncoding();
    EXPECT_EQ(none.Decode(0x41), QStringLiteral("A"));
    // The double-byte code pages are selected; one lead byte alone is no character.
    const std::pair<qint32, char> leads[] = {{932, '\x82'}, {936, '\xC4'}, {949, '\xB0'},
                                             {950, '\xA4'}, {1361, '\x88'}};
    for (const auto &[cp, lead] : leads) {
        RtfState s;
        s.SetEncoding(QStringLiteral("ansicpg"), cp);
        EXPECT_TRUE(s.encoding.isIncomplete(QByteArray(1, lead))) << cp;
    }
}

TEST(RtfState, UnicodeEscapesAreCodePoints)
{
    struct Case { qint32 code; const char16_t *expected; };
    // Negative codes are signed 16-bit values: -3913 + 65536 = 61623, which is U+F0B7. After the
    // same addition -70000 is still below zero, so it becomes U+FFFD, as does 0x110000, one past
    // the last code point. 70000 needs no wrapping and is taken as it is.
    const Case cases[] = {
        {233, u"\u00E9"}, {-3913, u"\uF0B7"}, {8364, u"\u20AC"}, {1055, u"\u041F"},
        {8213, u"\u2015"}, {-1, u"\uFFFF"}, {70000, u"\U00011170"}, {-70000, u"\uFFFD"},
        {0x110000, u"\uFFFD"},
    };
    for (const Case &c : cases) {
        RtfState s;
        s.SetEncoding(QStringLiteral("mac"), 0); // the code page does not matter
        EXPECT_EQ(s.DecodeUnicode(c.code), QString::fromUtf16(c.expected)) << c.code;
    }
}
