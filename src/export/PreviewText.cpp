/*
 * Prepares output for display, binary data as a hex dump and text with its tabs and line ends made
 * uniform.
 */
#include "export/PreviewText.h"

#include "support/Hexformat.h"

namespace PreviewText {

namespace {

constexpr qsizetype stepsize = 16;

} // namespace

QString Hexformat(qint32 value, const QString &pattern)
{
    // For 26 and "00" the last two characters are "1A"; offset 16 with six zeros gives "000010".
    const QString digits = pattern + Hexformat::hex(value);
    return digits.right(pattern.size());
}

QString hexDump(const QByteArray &data, const std::function<void(int)> &progress)
{
    static const char digits[] = "0123456789ABCDEF";
    const qsizetype n = data.size();
    QString out;
    // More than a line needs, reserved once for the whole dump.
    out.reserve(n * 58 / stepsize + 58);
    QString characters;
    for (qsizetype off = 0; off < n; off += stepsize) {
        out += Hexformat(qint32(off), QStringLiteral("000000"));
        out += u' ';
        characters.clear();
        for (qsizetype i = off; i < off + stepsize && i < n; ++i) {
            const auto byte = static_cast<unsigned char>(data[i]);
            out += QLatin1Char(digits[byte >> 4]);
            out += QLatin1Char(digits[byte & 15]);
            // Lines start at multiples of 16, so the parity of i is also the parity within the
            // line.
            if (i % 2 == 1)
                out += u' ';
            characters += byte < 32 || byte > 126 ? QLatin1Char('.') : QLatin1Char(char(byte));
        }
        out += u' ';
        out += characters;
        out += u'\n';
        // For 320 bytes this reports 0 and 40. Empty data never enters the loop, so n is not 0
        // here.
        if (progress && off % 160 == 0)
            progress(int(off * 80 / n));
    }
    return out;
}

QString shown(const QString &text)
{
    QString out = text;
    // Pairs go first; otherwise each CR LF would become two line feeds.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    out.replace(u'\t', QChar(0x279D));
    return out;
}

} // namespace PreviewText
