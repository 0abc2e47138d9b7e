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

// The entry a character is coded by: its first one.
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
    QString all;
    for (qsizetype i = 0; i < qsizetype(table.size()); ++i) {
        const QString c = character(table[i].character);
        const QByteArray coded = encodeLatin(c);
        // Ð shares its code with Đ, which that code decodes as.
        const QString back = table[i].character == U'Ð' ? QStringLiteral("Đ") : c;
        EXPECT_EQ(decodeLatin(coded), back) << std::hex << uint(table[i].character);
        if (isFirstEntryOfItsCharacter(i)) {
            EXPECT_EQ(coded, entryBytes(table[i])) << std::hex << uint(table[i].character);
        }
        all += back;
    }
    // A whole text of every character comes back as it was.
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
        if (entry.code == 0xF5) { // an acute over the dotless i, as í
            EXPECT_EQ(entry.character, U'í');
            EXPECT_EQ(entry.prefix, 0xC2);
            continue;
        }
        const QString parts = character(entry.character).normalized(QString::NormalizationForm_D);
        ASSERT_EQ(parts.size(), 2) << std::hex << uint(entry.character);
        EXPECT_EQ(entry.code, parts[0].unicode()) << std::hex << uint(entry.character);
        EXPECT_EQ(entry.prefix, markByte.value(parts[1].unicode())) << std::hex << uint(entry.character);
    }
    EXPECT_EQ(accented, 164);
}

// ISO 6937 as published, at the codes where the table once had look-alikes,
// and a pair of every diacritic: both ways.
TEST(EbuLatinTable, Iso6937PublishedCodes)
{
    const struct {
        QByteArray coded;
        char32_t character;
    } cases[] = {
        {bytes({0xA9}), 0x2018}, // left single quotation mark
        {bytes({0xAA}), 0x201C}, // left double quotation mark
        {bytes({0xB9}), 0x2019}, // right single quotation mark
        {bytes({0xBA}), 0x201D}, // right double quotation mark
        {bytes({0xD0}), 0x2015}, // horizontal bar
        {bytes({0xD7}), 0x00A6}, // broken bar
        {bytes({0xF0}), 0x0138}, // kra
        {bytes({0xF5}), 0x0131}, // dotless i
        {bytes({0xFF}), 0x00AD}, // soft hyphen
        {bytes({0xA0}), 0x00A0}, // no-break space
        {bytes({0xA8}), 0x00A4}, // currency sign
        {bytes({0xE3}), 0x00AA}, // feminine ordinal indicator
        {bytes({0xEB}), 0x00BA}, // masculine ordinal indicator
        {bytes({0xC1, 'a'}), U'à'}, {bytes({0xC2, 'E'}), U'É'}, {bytes({0xC3, 'w'}), U'ŵ'},
        {bytes({0xC4, 'N'}), U'Ñ'}, {bytes({0xC5, 'u'}), U'ū'}, {bytes({0xC6, 'G'}), U'Ğ'},
        {bytes({0xC7, 'z'}), U'ż'}, {bytes({0xC8, 'y'}), U'ÿ'}, {bytes({0xCA, 'U'}), U'Ů'},
        {bytes({0xCB, 'k'}), U'ķ'}, {bytes({0xCD, 'o'}), U'ő'}, {bytes({0xCE, 'I'}), U'Į'},
        {bytes({0xCF, 'd'}), U'ď'}, {bytes({0xC2, ' '}), 0x00B4}, {bytes({0xCF, ' '}), 0x02C7},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(decodeLatin(c.coded), character(c.character)) << c.coded.toHex(' ').constData();
        EXPECT_EQ(encodeLatin(character(c.character)).toHex(' '), c.coded.toHex(' ')) << std::hex << uint(c.character);
    }
    // The look-alikes that stood there are characters of no code now.
    for (const char32_t gone : {0x2035, 0x2036, 0x2032, 0x2033, 0x254E, 0x03BA, 0x1EA1, 0x1ECD}) {
        QList<char32_t> uncoded;
        EXPECT_EQ(encodeLatin(character(gone), {}, &uncoded), QByteArray()) << std::hex << uint(gone);
        EXPECT_EQ(uncoded, QList<char32_t>{gone});
    }
}

TEST(EbuLatinTable, AgreesWithGlibcIso6937)
{
    // Every code and every diacritic pair glibc's ISO 6937 converter knows
    // decodes to the same text (glibc reads 0xD0 as the em dash where the
    // published table has the horizontal bar, and 0xE2 as Ð, which shares
    // the code with Đ), and that text codes back to the same bytes. That
    // converter is of the later editions, whose 0x24 is "$": the first
    // edition's codes are the next test's.
    if (!iconvBytes("UTF-8", "ISO_6937", "a"))
        GTEST_SKIP() << "glibc has no ISO_6937 converter here";
    QList<QByteArray> inputs;
    for (int b = 0x20; b <= 0xFF; ++b) {
        if ((b < 0x7F && b != 0x24) || b >= 0xA0)
            inputs << bytes({b});
        if (b >= 0xC1 && b <= 0xCF)
            for (int letter = 0x20; letter <= 0xFF; ++letter)
                inputs << bytes({b, letter});
    }
    int compared = 0;
    for (const QByteArray &input : inputs) {
        const std::optional<QByteArray> oracle = iconvBytes("UTF-8", "ISO_6937", input);
        if (!oracle)
            continue;
        ++compared;
        const QString text = QString::fromUtf8(*oracle);
        if (input == bytes({0xD0})) {
            EXPECT_EQ(decodeLatin(input), QStringLiteral("\u2015"));
            continue;
        }
        const QString expected =
            input == bytes({0xE2}) ? QStringLiteral("Đ") : text.normalized(QString::NormalizationForm_C);
        EXPECT_EQ(decodeLatin(input), expected) << input.toHex(' ').constData();
        EXPECT_EQ(encodeLatin(text).toHex(' '), input.toHex(' ')) << input.toHex(' ').constData();
    }
    EXPECT_GT(compared, 300);
}

// EBU Tech 3264 names ISO 6937's first edition, whose G0 set has the
// currency sign at 0x24 and whose dollar and number signs are 0xA4 and 0xA6;
// glibc's converter of that edition agrees both ways.
TEST(EbuLatinTable, FirstEditionCurrencyAndDollarSigns)
{
    const struct {
        QByteArray coded;
        char32_t character;
        QByteArray codedBack;
    } cases[] = {
        {bytes({0x24}), U'¤', bytes({0xA8})},
        {bytes({0xA8}), U'¤', bytes({0xA8})},
        {bytes({0xA4}), U'$', bytes({0xA4})},
        {bytes({0xA6}), U'#', bytes({0x23})},
        {bytes({0x23}), U'#', bytes({0x23})},
    };
    const bool oracle = iconvBytes("UTF-8", "ISO_6937-2:1983", "a").has_value();
    for (const auto &c : cases) {
        EXPECT_EQ(decodeLatin(c.coded), character(c.character)) << c.coded.toHex(' ').constData();
        EXPECT_EQ(encodeLatin(character(c.character)).toHex(' '), c.codedBack.toHex(' ')) << c.coded.toHex(' ').constData();
        if (!oracle)
            continue;
        EXPECT_EQ(iconvBytes("UTF-8", "ISO_6937-2:1983", c.coded), character(c.character).toUtf8())
            << c.coded.toHex(' ').constData();
    }
    if (oracle) {
        EXPECT_EQ(iconvBytes("ISO_6937-2:1983", "UTF-8", "$\u00A4").value_or(QByteArray()).toHex(' '),
                  encodeLatin(QStringLiteral("$\u00A4")).toHex(' '));
    }
}

TEST(EbuLatinCoder, Examples)
{
    const struct {
        const char *text;
        QByteArray coded;
    } cases[] = {
        {"Ž", bytes({0xCF, 0x5A})}, {"ž", bytes({0xCF, 0x7A})}, {"Š", bytes({0xCF, 0x53})},
        {"Ť", bytes({0xCF, 0x54})}, {"Ŕ", bytes({0xC2, 0x52})}, {"í", bytes({0xC2, 0x69})},
        {"ı", bytes({0xF5})}, {"$-_", bytes({0xA4, 0x2D, 0x5F})}, {"a$¤", bytes({'a', 0xA4, 0xA8})},
        {"a\rb", bytes({0x61, 0x8A, 0x62})},
        {"a\tb\nc€d", bytes({'a', 'b', 'c', 'd'})}, // no entry, no byte
        {"e\u0301", bytes({0xC2, 'e'})},            // a letter and its combining mark
        {"x\u0301q\u030C", bytes({0xC2, 'x', 0xCF, 'q'})}, // marks Unicode does not compose
        {"ǎǿ", bytes({0xCF, 'a', 0xC2, 0xF9})},     // accented letters beyond the table
        {"Müller", bytes({0x4D, 0xC8, 0x75, 0x6C, 0x6C, 0x65, 0x72})},
        {"«½»", bytes({0xAB, 0xBD, 0xBB})},
        {"‘a’ “b”", bytes({0xA9, 'a', 0xB9, ' ', 0xAA, 'b', 0xBA})},
        {"Ðe", bytes({0xE2, 'e'})},
        {"Ωκĸ", bytes({0xE0, 0xF0})}, // the Greek kappa has no code
    };
    for (const auto &c : cases)
        EXPECT_EQ(encodeLatin(QString::fromUtf8(c.text)).toHex(' '), c.coded.toHex(' ')) << c.text;
}

TEST(EbuLatinCoder, CharactersWithoutCodeAreHandedBack)
{
    QList<char32_t> uncoded;
    EXPECT_EQ(encodeLatin(QString::fromUtf8("Привет, как дела?"), {}, &uncoded), QByteArray(",  ?"));
    EXPECT_EQ(uncoded.size(), 13);
    EXPECT_EQ(uncoded.first(), U'П');
    uncoded.clear();
    EXPECT_EQ(encodeLatin(QString::fromUtf8("a\u20ACb\u0301\u0301"), {}, &uncoded), bytes({'a', 0xC2, 'b'}));
    EXPECT_EQ(uncoded, (QList<char32_t>{0x20AC, 0x0301}));

    const struct {
        const char *table;
        char32_t character;
        bool held;
    } cases[] = {
        {"00", U'é', true}, {"00", U'ǎ', true}, {"00", U'Ж', false}, {"00", 0x2018, true}, {"07", U'é', true},
        {"01", U'Ж', true}, {"01", U'é', false}, {"03", 0x2018, true}, {"03", U'Ж', false}, {"04", U'ש', true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EbuTextCoding::holds(QLatin1String(c.table), c.character), c.held)
            << c.table << " " << std::hex << uint(c.character);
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
        {bytes({0xF5}), "ı"},
        {bytes({0xC7, 0x69}), "i\u0307"}, // no composed form: the letter and its mark
        {bytes({0xC1, 0x51}), "Q\u0300"},
        {bytes({0xCB, 0x4B}), "Ķ"},
        {bytes({0xC2, 0xE9}), "Ǿ"},      // a letter of the table's own rows
        {bytes({0xC9, 'o'}), "ö"},       // the first edition's umlaut
        {bytes({0xC1, ' '}), "`"},
        {bytes({0xA4}), "$"},
        {bytes({0xA6}), "#"},
        {bytes({0xD8, 0xE5}), "__"},
        {bytes({0x80, 0x41, 0x81}), "<i>A</i>"},
        {bytes({0x82, 0x41, 0x83}), "<u>A</u>"},
        {bytes({0x41, 0x8F, 0x42}), "A"},
        {bytes({0xC1, 0x41}), "À"},
        {bytes({0x41, 0xC8}), "A"}, // a diacritic byte at the end
        {bytes({0xC2, 0x8A, 0x62}), "\rb"}, // an accent before no letter: the byte after it stays
        {bytes({0xC2, 0x31}), "1"},
        {bytes({0xC2, 0xC8, 0x61}), "ä"},
        {bytes({0xC2, 0x8F, 0x62}), ""},
        {bytes({0xC0, 0x41, 0x42}), "<C0>AB"},
        {bytes({0x0D, 0x0B, 0x41}), "A"},
        {bytes({0x61, 0x8A, 0x62}), "a\rb"},
        {bytes({0x7F}), "\x7F"},
        {bytes({0x9A}), "<9A>"},
        {bytes({0x07, 0x82, 0x8E}), "<07><u><8E>"},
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
    for (const int b : {0x86, 0x87, 0x88, 0x89, 0x8B, 0x8C, 0x8D, 0x8E, 0x90, 0x9F})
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
