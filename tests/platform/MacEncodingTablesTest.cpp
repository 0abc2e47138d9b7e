/*
 * Checks the Mac text encodings byte by byte against two outside programs, Python's codecs and
 * Perl's Encode. Both sides are brought to one form, upper-case hex code points joined by spaces,
 * so a byte is compared as a string and a byte without a character is an empty one. decodedBy
 * gives the other program's line for each byte, withoutHints trims that line, and ours builds the
 * same form from TextEncoding. The remaining tests run no outside program: they check round trips
 * through encode and decode, and encodings that have a name but are not available.
 */
#include "OutsideTools.h"
#include "platform/TextEncoding.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The code points of the bytes 0x80-0xFF, one line each, as another
// program decodes them; empty when that program fails.
QStringList decodedBy(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start, or runs past 30 seconds, makes the wait fail; the empty list
    // then stops the caller at its check for 128 lines.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    // Empty lines are kept, since they stand for bytes without a character and hold the rule that
    // line i belongs to byte 0x80 + i. The 128 line ends give 129 pieces, the last one empty.
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    lines.removeLast(); // after the last line end
    return lines;
}

// Private-use code points are Apple's transcoding hints: they carry no
// character of their own.
QString withoutHints(const QString &line)
{
    QStringList kept;
    for (const QString &cp : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const uint value = cp.toUInt(nullptr, 16);
        // "5DC F87F" becomes "5DC"; a line of private-use code points alone becomes empty and then
        // counts as no character.
        if (value < 0xE000 || value > 0xF8FF)
            kept << cp;
    }
    return kept.join(QLatin1Char(' '));
}

QString ours(const TextEncoding &encoding, int byte)
{
    const QString text = encoding.decode(QByteArray(1, char(byte)));
    // A lone U+FFFD means the byte has no character. It becomes empty to match the blank line the
    // other programs print for such a byte.
    if (text == QStringLiteral("\uFFFD"))
        return {};
    QStringList cps;
    // toUcs4 joins surrogate pairs, so code points are counted here and not UTF-16 units.
    for (const uint cp : text.toUcs4())
        cps << QString::number(cp, 16).toUpper();
    return cps.join(QLatin1Char(' '));
}

} // namespace

TEST(MacEncodingTables, MatchPythonsCodecs)
{
    SKIP_WITHOUT("python3");
    for (const auto &[name, codec] : {std::pair{"Mac Greek", "mac_greek"}, {"Mac Turkish", "mac_turkish"},
                                      {"Mac Romanian", "mac_romanian"}, {"Mac Arabic", "mac_arabic"}}) {
        const QStringList python = decodedBy(
            QStringLiteral("python3"),
            {QStringLiteral("-c"), QStringLiteral("for b in range(128, 256): print(' '.join('%X' % ord(c) for c in "
                                                  "bytes([b]).decode('%1', 'ignore')))").arg(QLatin1String(codec))});
        ASSERT_EQ(python.size(), 128) << name;
        const TextEncoding encoding = TextEncoding::named(QString::fromLatin1(name));
        ASSERT_TRUE(encoding.isAvailable()) << name;
        for (int b = 0x80; b < 0x100; ++b)
            EXPECT_EQ(ours(encoding, b), withoutHints(python.value(b - 0x80))) << name << " " << std::hex << b;
    }
}

TEST(MacEncodingTables, HebrewAndThaiMatchPerlsEncode)
{
    SKIP_WITHOUT("perl's Encode");
    for (const auto &[name, perl] : {std::pair{"Mac Hebrew", "MacHebrew"}, {"Mac Thai", "MacThai"}}) {
        const QStringList decoded = decodedBy(
            QStringLiteral("perl"),
            {QStringLiteral("-MEncode"), QStringLiteral("-e"),
             QStringLiteral("for $b (128..255) { print join(' ', map { sprintf '%X', ord } split //, "
                            "decode('%1', chr($b), sub { '' })), \"\\n\" }").arg(QLatin1String(perl))});
        ASSERT_EQ(decoded.size(), 128) << name;
        const TextEncoding encoding = TextEncoding::named(QString::fromLatin1(name));
        for (int b = 0x80; b < 0x100; ++b)
            EXPECT_EQ(ours(encoding, b), withoutHints(decoded[b - 0x80])) << name << " " << std::hex << b;
    }
}

TEST(MacEncodingTables, EncodeGivesBackEveryByteWithACharacter)
{
    for (const char *name : {"Mac Arabic", "Mac Greek", "Mac Hebrew", "Mac Romanian", "Mac Thai", "Mac Turkish"}) {
        const TextEncoding encoding = TextEncoding::named(QString::fromLatin1(name));
        for (int b = 0; b < 0x100; ++b) {
            const QString text = encoding.decode(QByteArray(1, char(b)));
            if (text == QStringLiteral("\uFFFD"))
                continue;
            // Bytes that duplicate ASCII punctuation (right-to-left forms) encode as ASCII.
            const QByteArray back = encoding.encode(text);
            // The text is compared and not the byte, because two bytes may share a character and
            // encode can give back only one of them.
            EXPECT_EQ(encoding.decode(back), text) << name << " " << std::hex << b;
        }
        EXPECT_EQ(encoding.encode(QStringLiteral("a\u4E00b")), "a?b");
        EXPECT_FALSE(encoding.isIncomplete("\xE0"));
    }
    // Three characters give two bytes: lamed with holam is the single byte 0xC0, so encode has to
    // try the pair before the letter alone.
    EXPECT_EQ(TextEncoding::named(QStringLiteral("Mac Hebrew")).encode(QStringLiteral("\u05DC\u05B9\u05D0")), "\xC0\xE0");
}

TEST(MacEncodingTables, UnavailableEncodingsConvertNothing)
{
    // These names are known, so the encoding is not null, yet it has no table to use. Each byte
    // still gives one U+FFFD and each character one "?", which keeps the lengths.
    for (const char *name : {"Mac Tamil", "Mac Telugu", "Mac Tibetan", "Mac Vietnamese"}) {
        const TextEncoding encoding = TextEncoding::named(QString::fromLatin1(name));
        ASSERT_FALSE(encoding.isNull()) << name;
        EXPECT_FALSE(encoding.isAvailable());
        EXPECT_EQ(encoding.decode("ab"), QStringLiteral("\uFFFD\uFFFD"));
        EXPECT_EQ(encoding.encode(QStringLiteral("ab")), "??");
        EXPECT_FALSE(encoding.isIncomplete("a"));
    }
    EXPECT_FALSE(TextEncoding().isAvailable());
    EXPECT_TRUE(TextEncoding::utf8().isAvailable());
}
