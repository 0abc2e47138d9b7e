/*
 * Holds the starting values of the character state and turns bytes and Unicode escape numbers into
 * characters. SetEncoding chooses the encoding from RTF words, and Decode then reads single bytes
 * by it; DecodeUnicode does not depend on it.
 */
#include "rtf/RtfState.h"

#include "platform/Text.h"

#include <QHash>

RtfState::RtfState()
{
    font = QStringLiteral("System");
    textsize = 12;
    SetPlain();
    foregroundcolor = Color::rgb(0, 0, 0);
    alignment = 1;
    nativeencoding = TextEncoding::utf8();
    encoding = TextEncoding::utf8();
}

void RtfState::SetPlain()
{
    bold = false;
    italic = false;
    underline = false;
    outline = false;
    shadow = false;
    capitals = false;
    smallcapitals = false;
    expanded = 0;
}

QString RtfState::Decode(qint32 code) const
{
    const uchar byte = uchar(code & 0xFF);
    // One byte above 0x7F is not valid UTF-8 by itself, so it is taken as a code point: 0xE9 gives
    // U+00E9.
    if (encoding.isNull() || encoding == TextEncoding::utf8())
        return QString(QChar(byte));
    return encoding.decode(QByteArray(1, char(byte)));
}

namespace {

TextEncoding codePage(qint32 number)
{
    static const QHash<qint32, const char *> names = {
        {860, "IBM860"}, {862, "IBM862"}, {863, "IBM863"}, {864, "IBM864"},
        {865, "IBM865"}, {866, "IBM866"}, {874, "CP874"}, {932, "CP932"},
        {936, "CP936"}, {949, "CP949"}, {950, "CP950"}, {1250, "Windows-1250"},
        {1251, "Windows-1251"}, {1252, "Windows Latin1"}, {1253, "Windows-1253"},
        {1254, "Windows-1254"}, {1255, "Windows-1255"}, {1256, "Windows-1256"},
        {1257, "Windows-1257"}, {1258, "Windows-1258"}, {1361, "CP1361"},
    };
    // A number that is not listed yields a null pointer here and so a null encoding, which
    // SetEncoding ignores.
    const char *name = names.value(number);
    return name ? TextEncoding::named(QString::fromLatin1(name)) : TextEncoding();
}

} // namespace

void RtfState::SetEncoding(const QString &word, qint32 number)
{
    auto is = [&word](const char *w) { return Text::equalsIgnoreCase(word, QLatin1String(w)); };
    if (is("mac")) {
        encoding = TextEncoding::macRoman();
    } else if (is("unicode")) {
        encoding = TextEncoding::utf8();
    } else if (is("ansi") || is("pc") || is("pca")) {
        encoding = TextEncoding::windowsLatin1();
    } else if (is("ansicpg") || is("ansicp")) {
        const TextEncoding found = codePage(number);
        if (!found.isNull())
            encoding = found;
    } else if (is("fcharset")) {
        // Other character sets keep the current encoding, for example the one a code page word
        // chose earlier.
        if (number == 0)
            encoding = TextEncoding::windowsLatin1();
        else if (number == 77)
            encoding = TextEncoding::macRoman();
    }
}

QString RtfState::DecodeUnicode(qint32 code) const
{
    // -3913 becomes 61623, which is U+F0B7. A number below -65536 is still negative after the
    // addition and gives U+FFFD.
    const qint64 c = code < 0 ? qint64(code) + 65536 : code;
    if (c < 0 || c > 0x10FFFF)
        return QString(QChar(0xFFFD));
    if (c <= 0xFFFF)
        return QString(QChar(char16_t(c)));
    const char32_t cp = char32_t(c);
    return QString::fromUcs4(&cp, 1);
}
