#include "titles/CharacterConversions.h"

#include "platform/Text.h"
#include "titles/EbuTextCoding.h"

#include <QHash>

#include <array>

namespace CharacterConversions {

namespace {

constexpr char32_t carriageReturn = 13;
constexpr char lineBreakByte = char(0x8A);

// The upper half of the DOS Latin-2 form, 0x80 to 0xFF; 0 marks a filler
// position that maps no character. It is code page 852 without its box
// drawing, block and spacing-accent positions, with 0xB3, 0xB7, 0xD8, 0xEE
// and 0xF0 given other characters.
constexpr std::array<char16_t, 128> latin2UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, // 80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106, // 88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, // 90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0,      0x010D, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E, // A0
    0x0118, 0x0119, 0,      0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, // A8
    0,      0,      0,      0x01C0, 0,      0x00C1, 0x00C2, 0x00CA, // B0
    0x015E, 0,      0,      0,      0,      0x017B, 0x017C, 0,      // B8
    0,      0,      0,      0,      0,      0,      0x0102, 0x0103, // C0
    0,      0,      0,      0,      0,      0,      0,      0,      // C8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, // D0
    0x00EA, 0,      0,      0,      0,      0x0162, 0x016E, 0,      // D8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161, // E0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x021B, 0x00B4, // E8
    0x002D, 0,      0,      0,      0,      0x00A7, 0x00F7, 0,      // F0
    0,      0,      0,      0x0171, 0x0158, 0x0159, 0,      0,      // F8
};

// The first characters of a text that the byte forms convert.
QList<char32_t> convertedCharacters(const QString &text)
{
    QList<char32_t> all;
    for (const uint c : text.toUcs4()) {
        if (all.size() == maxConvertedCharacters)
            break;
        all << char32_t(c);
    }
    return all;
}

// The bytes of one character in the EBU Latin form: ASCII as it is, the
// rest through the EBU Latin table.
QByteArray latin850Bytes(char32_t c)
{
    if (c == carriageReturn)
        return QByteArray(1, lineBreakByte);
    if (c < 128)
        return QByteArray(1, char(c));
    const QByteArray bytes = EbuTextCoding::latinBytes(c);
    return bytes.isEmpty() ? QByteArray(2, '\0') : bytes;
}

} // namespace

QByteArray Utf82latin850(const QString &text)
{
    QByteArray out;
    for (const char32_t c : convertedCharacters(text))
        out += latin850Bytes(c);
    return out;
}

QByteArray UTF82Latin852(const QString &text)
{
    // Built on every call, as the character-to-byte map of the form: ASCII
    // first, then the upper half in order, so a later position wins.
    QHash<char32_t, unsigned char> map;
    for (int code = 0; code < 128; ++code)
        map.insert(char32_t(code), (unsigned char)code);
    for (int i = 0; i < 128; ++i) {
        if (latin2UpperHalf[i] != 0)
            map.insert(char32_t(latin2UpperHalf[i]), (unsigned char)(0x80 + i));
    }
    map.insert(carriageReturn, 0x8A);

    QByteArray out;
    for (const char32_t c : convertedCharacters(text)) {
        const auto it = map.constFind(c);
        if (it != map.constEnd())
            out += char(it.value());
    }
    return out;
}

QByteArray UTF82Latin(const QString &text, const QString &codePage)
{
    if (Text::equalsIgnoreCase(codePage, QStringLiteral("850")))
        return Utf82latin850(text);
    if (Text::equalsIgnoreCase(codePage, QStringLiteral("852")))
        return UTF82Latin852(text);
    return Utf82latin850(text);
}

QByteArray tc2ebu(const QString &timecodeText)
{
    QByteArray out;
    for (const int start : {1, 4, 7, 10})
        out += char(Text::leadingInt(Text::mid(timecodeText, start, 2)) & 0xFF);
    return out;
}

QString Text2Hex(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size() * 2 + 1);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += QStringLiteral("%1").arg(uint(static_cast<unsigned char>(bytes[i])), 2, 16, QLatin1Char('0')).toUpper();
        if (i == 31)
            out += u'\r';
    }
    return out;
}

QString TextMac(const QString &text)
{
    return Text::toCR(text);
}

} // namespace CharacterConversions
