#include "titles/EbuTextCoding.h"

#include "TestBytes.h"

#include "support/RAMstream.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using EbuTextCoding::decodeLatin;
using EbuTextCoding::encodeLatin;
using TestBytes::bytes;
using TestBytes::iconvBytes;

QString character(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// The entries a character is coded by: its first one.
bool isFirstEntryOfItsCharacter(qsizetype index)
{
    const auto table = EbuTextCoding::latinTable();
    for (qsizetype i = 0; i < index; ++i) {
        if (table[i].character == table[index].character)
            return false;
    }
    return true;
}

QByteArray entryBytes(const EbuTextCoding::LatinEntry &entry)
{
    return entry.prefix ? bytes({entry.prefix, entry.code}) : bytes({entry.code});
}

TEST(EbuLatinTable, EveryEntrySurvivesCodingAndDecoding)
{
    const auto table = EbuTextCoding::latinTable();
    ASSERT_EQ(table.size(), 342u);
    for (qsizetype i = 0; i < qsizetype(table.size()); ++i) {
        const QString c = character(table[i].character);
        const QByteArray coded = encodeLatin(c);
        EXPECT_EQ(decodeLatin(coded), c) << std::hex << uint(table[i].character);
        if (isFirstEntryOfItsCharacter(i)) {
            EXPECT_EQ(coded, entryBytes(table[i])) << std::hex << uint(table[i].character);
        }
    }
    // A whole text of every character comes back as it was.
    QString all;
    for (const auto &entry : table)
        all += character(entry.character);
    EXPECT_EQ(decodeLatin(encodeLatin(all)), all);
}

TEST(EbuLatinTable, AccentedLettersAreTheirBaseLetterAfterTheMarksByte)
{
    // Independent of the table: Unicode's decomposition names each letter's
    // base and mark, and EBU Tech 3264 names each mark's byte.
    const QMap<char16_t, int> markByte = {
        {0x0300, 0xC1}, {0x0301, 0xC2}, {0x0302, 0xC3}, {0x0303, 0xC4}, {0x0304, 0xC5},
        {0x0306, 0xC6}, {0x0307, 0xC7}, {0x0308, 0xC8}, {0x030A, 0xCA}, {0x0327, 0xCB},
        {0x0331, 0xCC}, {0x030B, 0xCD}, {0x0328, 0xCE}, {0x030C, 0xCF},
    };
    int accented = 0;
    for (const auto &entry : EbuTextCoding::latinTable()) {
        if (entry.prefix == 0)
            continue;
        ++accented;
        if (entry.character == U'ı') { // dotless i: in the dot-above group on i
            EXPECT_EQ(entryBytes(entry), bytes({0xC7, 'i'}));
            continue;
        }
        if (entry.code == 0xF5) { // the standard's dotless i position, as í
            EXPECT_EQ(entry.character, U'í');
            EXPECT_EQ(entry.prefix, 0xC2);
            continue;
        }
        const QString parts = character(entry.character).normalized(QString::NormalizationForm_D);
        ASSERT_EQ(parts.size(), 2) << std::hex << uint(entry.character);
        EXPECT_EQ(entry.code, parts[0].unicode()) << std::hex << uint(entry.character);
        EXPECT_EQ(entry.prefix, markByte.value(parts[1].unicode())) << std::hex << uint(entry.character);
    }
    EXPECT_EQ(accented, 165);
}

TEST(EbuLatinTable, AgreesWithIso6937WhereBothHaveTheCharacter)
{
    // EBU Latin is ISO 6937 with the line break at 0x8A and the dotless i as
    // a dotted-i pair; the rest of what glibc knows must code alike.
    const auto table = EbuTextCoding::latinTable();
    int compared = 0;
    for (qsizetype i = 0; i < qsizetype(table.size()); ++i) {
        const char32_t c = table[i].character;
        if (!isFirstEntryOfItsCharacter(i) || c == U'\r' || c == U'ı')
            continue;
        const std::optional<QByteArray> oracle = iconvBytes("ISO_6937", "UTF-8", character(c).toUtf8());
        if (!oracle)
            continue;
        ++compared;
        EXPECT_EQ(encodeLatin(character(c)).toHex(), oracle->toHex()) << std::hex << uint(c);
        const std::optional<QByteArray> back = iconvBytes("UTF-8", "ISO_6937", entryBytes(table[i]));
        ASSERT_TRUE(back.has_value()) << std::hex << uint(c);
        EXPECT_EQ(decodeLatin(entryBytes(table[i])), QString::fromUtf8(*back)) << std::hex << uint(c);
    }
    EXPECT_GT(compared, 280);
}

TEST(EbuLatinCoder, Examples)
{
    const struct {
        const char *text;
        QByteArray coded;
    } cases[] = {
        {"Ž", bytes({0xCF, 0x5A})}, {"ž", bytes({0xCF, 0x7A})}, {"Š", bytes({0xCF, 0x53})},
        {"Ť", bytes({0xCF, 0x54})}, {"Ŕ", bytes({0xC2, 0x52})}, {"í", bytes({0xC2, 0x69})},
        {"ı", bytes({0xC7, 0x69})}, {"$-_", bytes({0x24, 0x2D, 0x5F})},
        {"a\rb", bytes({0x61, 0x8A, 0x62})},
        {"a\tb\nc€d", bytes({'a', 'b', 'c', 'd'})}, // no entry, no byte
        {"e\u0301", bytes({'e'})},                  // a combining accent is no letter of the table
        {"Müller", bytes({0x4D, 0xC8, 0x75, 0x6C, 0x6C, 0x65, 0x72})},
        {"«½»", bytes({0xAB, 0xBD, 0xBB})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(encodeLatin(QString::fromUtf8(c.text)).toHex(' '), c.coded.toHex(' ')) << c.text;
}

TEST(EbuLatinCoder, RowStartWritesBeforeEachRow)
{
    const EbuTextCoding::RowStart marker = [](RAMstream &out) { out.Write(QByteArray("|")); };
    EXPECT_EQ(encodeLatin(QStringLiteral("A\rB"), marker), QByteArray("|A\x8A|B"));
    EXPECT_EQ(encodeLatin(QStringLiteral("\u20AC"), marker), QByteArray("|"));
    EXPECT_EQ(encodeLatin(QString(), marker), QByteArray("|"));
}

TEST(EbuLatinDecoder, MarkersSkipsAndPairs)
{
    const struct {
        QByteArray coded;
        const char *text;
    } cases[] = {
        {bytes({0xC2, 0x69}), "í"},
        {bytes({0xC2, 0xF5}), "í"},
        {bytes({0xF5}), "í"},
        {bytes({0xC7, 0x69}), "ı"},
        {bytes({0xA4}), "$"},
        {bytes({0xD0}), "-"},
        {bytes({0xA0, 0xA6, 0xD8, 0xE5, 0xFF}), "_____"},
        {bytes({0x80, 0x41, 0x81}), "<i>A</i>"},
        {bytes({0x41, 0x8F, 0x42}), "A"},
        {bytes({0xC1, 0x41}), "À"},
        {bytes({0xC1, 0x51}), ""},
        {bytes({0x41, 0xC8}), "A"}, // a diacritic byte at the end
        {bytes({0xC0, 0x41, 0x42}), "B"},
        {bytes({0x0D, 0x0B, 0x41}), "A"},
        {bytes({0x61, 0x8A, 0x62}), "a\rb"},
        {bytes({0x7F}), "\x7F"},
        {bytes({0x9A}), "<9A>"},
        {bytes({0x07, 0x82, 0x8E}), "<07><82><8E>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeLatin(c.coded), QString::fromUtf8(c.text)) << c.coded.toHex(' ').constData();

    // Every byte outside the table decodes as skipped or as its marker.
    for (int b = 0; b < 0x20; ++b) {
        const bool skipped = b <= 0x06 || (b >= 0x0A && b <= 0x16) || b >= 0x1A;
        const QString expected = skipped ? QString() : QStringLiteral("<%1>").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(decodeLatin(bytes({b})), expected) << b;
    }
    for (const int b : {0x84, 0x85})
        EXPECT_EQ(decodeLatin(bytes({b})), QString()) << b;
    for (const int b : {0x82, 0x83, 0x86, 0x87, 0x88, 0x89, 0x8B, 0x8C, 0x8D, 0x8E, 0x90, 0x9F})
        EXPECT_EQ(decodeLatin(bytes({b})), QStringLiteral("<%1>").arg(b, 2, 16).toUpper()) << b;
}

TEST(EbuIsoAlphabets, TablesOneToFour)
{
    // Expected bytes from Python's iso8859 codecs.
    const struct {
        const char *table;
        const char *text;
        QByteArray coded;
    } cases[] = {
        {"01", "Привет\rмир", bytes({0xBF, 0xE0, 0xD8, 0xD2, 0xD5, 0xE2, 0x0D, 0xDC, 0xD8, 0xE0})},
        {"02", "سلام", bytes({0xD3, 0xE4, 0xC7, 0xE5})},
        {"03", "Καλημέρα", bytes({0xCA, 0xE1, 0xEB, 0xE7, 0xEC, 0xDD, 0xF1, 0xE1})},
        {"04", "שלום", bytes({0xF9, 0xEC, 0xE5, 0xED})},
        {"01", "€", bytes({'?'})},
    };
    for (const auto &c : cases) {
        const TextEncoding alphabet = EbuTextCoding::isoAlphabet(QLatin1String(c.table));
        ASSERT_FALSE(alphabet.isNull()) << c.table;
        EXPECT_EQ(alphabet.encode(QString::fromUtf8(c.text)).toHex(' '), c.coded.toHex(' ')) << c.table;
    }
    for (const char *other : {"00", "05", "", "1"})
        EXPECT_TRUE(EbuTextCoding::isoAlphabet(QLatin1String(other)).isNull()) << other;
}

} // namespace
