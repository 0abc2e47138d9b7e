/*
 * Turns the raw bytes of one subtitle line into text, reading them from left to right. decode
 * sorts each byte by range or table: plain bytes and controls give text at once, while a prefix
 * also takes the byte after it, and the pair becomes a letter or a visible marker. Italic tags go
 * in with a blank on their outer side, and a last step pulls punctuation back to the closing tag
 * and trims the line. No state is kept between lines.
 */
#include "import/PACTextDecoding.h"

#include "import/BinaryImport.h"
#include "platform/TextEncoding.h"
#include "support/ByteReader.h"

#include <cstring>
#include <iterator>

namespace PACTextDecoding {

namespace {

const QString openTag = QStringLiteral(" <i>");
const QString closeTag = QStringLiteral("</i> ");

struct Single {
    quint8 byte;
    const char16_t *text;
};

// National letters in ASCII positions (the tags are handled by position).
const Single ascii[] = {
    {0x23, u"\u00A3"}, {0x5B, u"\u00A4"}, {0x5C, u"\u00C6"}, {0x5D, u"\u00D8"}, {0x5F, u"\u2013"},
    {0x7C, u"\u00E6"}, {0x7D, u"\u00F8"}, {0x7E, u"\u00A7"},
};

// Single bytes from 0x80; 0xA8 gives nothing.
const Single high[] = {
    {0x80, u"#"},      {0x81, u"\u00DF"}, {0x84, u"\u00BD"}, {0x85, u"\u0167"}, {0x87, u"\u00FE"},
    {0x88, u"\u00DE"}, {0x89, u"\u00F0"}, {0x8C, u"\u00D0"}, {0x8D, u"\u014B"}, {0x8E, u"\u014A"},
    {0x9A, u"\u0152"}, {0x9B, u"\u00A2"}, {0x9C, u"\u0141"}, {0x9E, u"\u20AC"}, {0xA8, u""},
    {0xA9, u"\u00B0"}, {0xAA, u"\u00BC"}, {0xAC, u"\u00BE"}, {0xAD, u"\u00A1"}, {0xBA, u"\u0153"},
    {0xBC, u"\u0142"}, {0xBE, u"-"},      {0xD3, u" \u00A9"},
};

// Prefixes whose accent is a row aligned with the letter key.
const Single keyed[] = {
    {0x82, u"\u00E1c\u00E9\u00EDn\u00F3\u00FAy\u00C1C\u00C9\u00CDN\u00D3\u00DAY"},
    {0x83, u"\u00E2c\u00EA\u00EEn\u00F4\u00FBy\u00C2C\u00CA\u00CEN\u00D4\u00DBY"},
    {0x86, u"\u00E4c\u00EB\u00EFn\u00F6\u00FC\u00FF\u00C4C\u00CB\u00CFN\u00D6\u00DC\u0178"},
    {0xD2, u"\u00E0c\u00E8\u00ECn\u00F2\u00F9y\u00C0C\u00C8\u00CCN\u00D2\u00D9Y"},
};

// Accent prefixes 0xE0 to 0xEC: the capitals they accept and the combining accent.
struct Accent {
    const char *letters;
    char16_t combining;
};
// The row is picked by prefix minus 0xE0, so the order of the rows matters: 0xE2 takes row 2, the
// acute.
const Accent accents[13] = {
    {"AINOU", 0x0303},       {"AU", 0x030A},          {"ACEINORSUYZ", 0x0301}, {"AEIOU", 0x0300},
    {"ACEGHIJOSUY", 0x0302}, {"AEIOUY", 0x0308},      {"CGKLNRST", 0x0327},    {"CDENRSTZ", 0x030C},
    {"CEGIZ", 0x0307},       {"AEIOU", 0x0304},       {"AEGIOU", 0x0306},      {"AEIU", 0x0328},
    {"OU", 0x030B},
};

const char16_t *lookup(const Single *table, size_t count, quint8 byte)
{
    for (size_t i = 0; i < count; ++i) {
        if (table[i].byte == byte)
            return table[i].text;
    }
    // Null means no mapping, which differs from the empty text of 0xA8: that byte vanishes, while
    // an unmapped high byte becomes a marker.
    return nullptr;
}

// The letter with the prefix's accent; null when the prefix does not accept it.
QString withAccent(quint8 prefix, quint8 letter)
{
    if (prefix == 0xE1 && letter == '-')
        return QStringLiteral("\u00BA");
    // Tested ahead of the table, whose row for 0xE8 also lists I: a small i with a combining dot
    // has no single character, so the pair would stay two.
    if (prefix == 0xE8 && letter == 'i')
        return QStringLiteral("\u0131");
    const char capital = char(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
    // The range test must come before strchr, which would find the closing null of the letters
    // when asked for a 0 byte.
    if (capital < 'A' || capital > 'Z' || !std::strchr(accents[prefix - 0xE0].letters, capital))
        return {};
    // The letter keeps its own case: 0xE2 before e is checked as E, then e and U+0301 compose to
    // U+00E9.
    const QString pair = QString(QChar(letter)) + QChar(accents[prefix - 0xE0].combining);
    return pair.normalized(QString::NormalizationForm_C);
}

// "<" hex ">" and the letter for 0xED to 0xEF before a key letter, the
// pair's marker before anything else.
QString unaccented(quint8 prefix, quint8 next)
{
    if (BinaryImport::letterKeyIndex(next) < 0)
        return BinaryImport::marker(prefix, next);
    return QStringLiteral("<") + QString::number(prefix, 16).toUpper() + QStringLiteral(">")
        + QChar(next);
}

// The position at and the length n are those of the raw line: a "<" as its first byte and a ">" as
// its last give nothing, elsewhere they open and close an italic run.
QString asciiByte(quint8 c, qsizetype at, qsizetype n)
{
    if (c == '<')
        return at == 0 ? QString() : openTag;
    if (c == '>')
        return at == n - 1 ? QString() : closeTag;
    if (const char16_t *text = lookup(ascii, std::size(ascii), c))
        return QString::fromUtf16(text);
    return QString(QChar(c));
}

QString controlByte(quint8 c)
{
    switch (c) {
    case 0x01: return openTag;
    case 0x02: return closeTag;
    case 0x14: return QStringLiteral("\u00B2");
    default: return BinaryImport::marker(c);
    }
}

// An italic run's closing blank goes before these marks.
QString closingSteps(QString text)
{
    // Trimming comes last, because a tag at either end of the line leaves its outer blank there.
    for (const QChar mark : {u'.', u',', u'!', u'?', u':', u';'})
        text.replace(closeTag + mark, QStringLiteral("</i>") + mark);
    return text.trimmed();
}

} // namespace

QString decode(const QByteArray &line)
{
    const qsizetype n = line.size();
    QString result;
    ByteReader reader(line);
    while (!reader.atEnd()) {
        const qsizetype at = reader.position();
        const quint8 c = reader.u8();
        if (c >= 0x20 && c <= 0x7F) {
            result += asciiByte(c, at, n);
        } else if (c == 0x1F) {
            bool missing = false;
            // The four bytes are looked at without moving the reader. When they match, the text
            // returned is that of the bytes from at + 5 on; otherwise the 0x1F gives nothing and
            // reading goes on with the byte after it.
            if (BinaryImport::bytesAt(line, at + 1, 4, missing) == QByteArrayLiteral("W16.")) {
                reader.seek(at + 5);
                return TextEncoding::named(QStringLiteral("CP936")).decode(reader.bytes(reader.remaining()));
            }
        } else if (c < 0x20) {
            result += controlByte(c);
        } else if (const char16_t *row = lookup(keyed, std::size(keyed), c)) {
            // A prefix with nothing after it gives nothing, as one before a non-letter.
            if (reader.has(1))
                result += BinaryImport::accented(row, reader.u8());
        } else if (c >= 0xE0 && c <= 0xEC) {
            if (!reader.has(1)) {
                result += BinaryImport::marker(c);
            } else {
                // The letter is consumed even where the prefix does not accept it; the marker then
                // shows both bytes.
                const quint8 letter = reader.u8();
                const QString text = withAccent(c, letter);
                result += text.isNull() ? BinaryImport::marker(c, letter) : text;
            }
        } else if (c >= 0xED && c <= 0xEF) {
            // At the end of the line such a prefix gives nothing, while 0xE0 to 0xEC leave a
            // marker.
            if (reader.has(1))
                result += unaccented(c, reader.u8());
        } else if (const char16_t *text = lookup(high, std::size(high), c)) {
            result += QString::fromUtf16(text);
        } else {
            result += BinaryImport::marker(c);
        }
    }
    return closingSteps(result);
}

} // namespace PACTextDecoding
