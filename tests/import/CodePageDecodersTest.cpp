/*
 * Checks two byte decoders, one where an accent byte comes before its letter and one that maps
 * high bytes by a table. Whole strings are decoded first, then the tables behind them are walked
 * from 0x80 to 0xFF and their entries counted. The floating-accent table is also compared with the
 * platform's ISO 6937 converter, apart from a list of bytes that differ on purpose.
 */
#include "import/CodePageDecoders.h"
#include "platform/TextEncoding.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

using TestBytes::bytes;

TEST(CodePageDecoders, LatinFloatingAccents)
{
    // The accent byte precedes its letter, but a Unicode combining mark follows it: 0xC5 'a' has
    // no single character expected here and comes out as a, then U+0304. One byte may also give
    // two characters, as 0xD4 gives TM.
    const std::pair<QByteArray, QString> cases[] = {
        {bytes({0xC2, 'e'}), QStringLiteral("\u00E9")},
        {bytes({0xC2, 'A'}), QStringLiteral("\u00C1")},
        {bytes({0xC8, 'C'}), QStringLiteral("C")},
        {bytes({0xCB, 'c'}), QStringLiteral("\u00E7")},
        {bytes({0xCB, 'e'}), QStringLiteral("e")},
        {bytes({0xC5, 'a'}), QStringLiteral("a\u0304")},
        {bytes({0xCF, 'e'}), QStringLiteral("e\u030C")},
        {bytes({0xCA, 'u'}), QStringLiteral("u\u030A")},
        {bytes({0xCA, 'A'}), QStringLiteral("\u00C5")},
        {bytes({0xC8, 'y', 0xC8, 'Y'}), QStringLiteral("\u00FF\u0178")},
        {bytes({0xD4, 0xEC, 0xA4, 0x8A}), QStringLiteral("TM\u00DE$\u00E8")},
        {bytes({0xA9, 0xAA, 0xD0, 0xA6, 0xEB}), QStringLiteral("'\"\u2014\u00AA\u00D9")},
        {QByteArray("plain ASCII"), QStringLiteral("plain ASCII")},
        {QByteArray(), QString()},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CodePageDecoders::latinFloating(in), out) << in.toHex().toStdString();
}

TEST(CodePageDecoders, LatinFloatingKeepsALetterItCannotCombine)
{
    // A letter outside the sixteen keeps its accent (one character where
    // Unicode has it); an accent before anything but a letter is dropped
    // alone; an accent without a mark of its own leaves the letter bare.
    const std::pair<QByteArray, QString> cases[] = {
        {bytes({0xCF, 'z', 'q'}), QStringLiteral("\u017Eq")},
        {bytes({0xC2, 'z'}), QStringLiteral("\u017A")},
        {bytes({0xCC, 'q'}), QStringLiteral("q\u0320")},
        {bytes({0xC2}), QString()},
        {bytes({0xC2, ' ', 'x'}), QStringLiteral(" x")},
        {bytes({0xC2, '1'}), QStringLiteral("1")},
        {bytes({0xC0, 'a', 0xC9, 'e'}), QStringLiteral("ae")},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CodePageDecoders::latinFloating(in), out) << in.toHex().toStdString();
}

TEST(CodePageDecoders, LatinFloatingSingleByteTableAgainstIso6937)
{
    // glibc's ISO 6937 converter is the independent reading of the standard.
    const TextEncoding iso6937 =
        TextEncoding::registerEncoding(QStringLiteral("ISO 6937 (test oracle)"), "ISO6937");
    // These bytes are left out of the comparison below; a changed entry among them shows only in
    // the count or in a check of its own.
    const QList<int> substituted = {0xA4, 0xA9, 0xAA, 0xAB, 0xB9, 0xBA, 0xBB, 0xD0, 0xD4, 0xE2};
    int entries = 0;
    // The counter is an int so that it can reach 0x100 and end the loop; an uchar would wrap to 0.
    for (int b = 0x80; b < 0x100; ++b) {
        const char16_t *entry = CodePageDecoders::latinFloatingSingle(uchar(b));
        if (!entry)
            continue;
        ++entries;
        // Entries may not stand below 0xA0 or in the accent range 0xC0 to 0xCF. So 0x8A, which
        // latinFloating turns into è, must be handled apart from this table.
        EXPECT_TRUE(b >= 0xA0 && (b < 0xC0 || b > 0xCF)) << b;
        if (!substituted.contains(b)) {
            EXPECT_EQ(QString::fromUtf16(entry), iso6937.decode(QByteArray(1, char(b)))) << std::hex << b;
        }
    }
    // Catches an entry lost to null, which the loop skips without a failure.
    EXPECT_EQ(entries, 59);
    EXPECT_EQ(QString::fromUtf16(CodePageDecoders::latinFloatingSingle(0xE2)), QStringLiteral("\u0110"));
}

TEST(CodePageDecoders, Latin852TableAndMarkers)
{
    int missing = 0;
    for (int b = 0x80; b < 0x100; ++b)
        missing += CodePageDecoders::latin852High(uchar(b)) == 0;
    // A 0 marks a byte without a character; 40 of the 128 leave 88 mapped.
    EXPECT_EQ(missing, 40);
    // A byte without a character is not dropped but written as its hex value in angle brackets, so
    // 0xC4 gives <C4>.
    const std::pair<QByteArray, QString> cases[] = {
        {bytes({0xB7, 0xD8, 0xE7, 0x9F}), QStringLiteral("\u011A\u011B\u0161\u010D")},
        {bytes({0xC4}), QStringLiteral("<C4>")},
        {bytes({0x41, 0x80, 0xB3, 0xEE, 0xF0, 0xFF}), QStringLiteral("A\u00C7\u01C0\u021B-<FF>")},
        {QByteArray("plain"), QStringLiteral("plain")},
        {QByteArray(), QString()},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CodePageDecoders::latin852(in), out) << in.toHex().toStdString();
}
