/*
 * Splits an RTF byte stream into control words, names and skipped groups, and turns single
 * characters back into RTF text. The readers share nothing but the stream position: each starts
 * just after the byte that selected it and steps back over a delimiter that belongs to the caller.
 * RtfIgnoreGroup reads through RtfParseCommand and SkipBinary, so escaped braces and binary data
 * cannot upset its brace count.
 */
#include "rtf/RtfModule.h"

#include "platform/Text.h"
#include "support/RAMstream.h"

#include <limits>

namespace RtfModule {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char readChar(RAMstream &stream)
{
    return char(stream.ReadByte());
}

// The signed integer of a digit run ("-720"; "-" gives 0), saturated to 32 bits.
qint32 leadingInteger(const QByteArray &run)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < run.size() && run[i] == '-') {
        negative = true;
        ++i;
    }
    qint64 value = 0;
    for (; i < run.size() && run[i] >= '0' && run[i] <= '9'; ++i) {
        value = value * 10 + (run[i] - '0');
        // Capping after each digit keeps the next multiplication by ten well inside 64 bits,
        // however long the run. The cap is one above the positive maximum so that "-2147483648"
        // comes out exact; without the sign the same digits end as 2147483647.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            value = qint64(std::numeric_limits<qint32>::max()) + 1;
    }
    if (negative)
        value = -value;
    return qint32(qBound(qint64(std::numeric_limits<qint32>::min()), value,
                         qint64(std::numeric_limits<qint32>::max())));
}

} // namespace

bool RtfIsAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool RtfIsNumeric(char c)
{
    return (c >= '0' && c <= '9') || c == '-';
}

void RtfParseCommand(RAMstream &stream, QString &word, qint32 &number)
{
    word.clear();
    if (stream.EOF_()) {
        number = 1;
        return;
    }
    char c = readChar(stream);
    if (c == '\'') {
        word = QStringLiteral("'");
        int value = 0;
        // Both digit positions are consumed even when they hold no hex digit: "e9" gives 14 * 16 +
        // 9 = 233, "4x" gives 4, and a bad first digit gives 0.
        if (!stream.EOF_()) {
            const int first = hexValue(readChar(stream));
            const int second = stream.EOF_() ? -1 : hexValue(readChar(stream));
            if (first >= 0)
                value = second >= 0 ? first * 16 + second : first;
        }
        number = value;
        return;
    }
    if (!RtfIsAlpha(c)) {
        word = QString(QChar(uchar(c)));
        return;
    }
    QByteArray letters(1, c);
    bool ended = true; // the stream ended before a delimiter
    while (!stream.EOF_()) {
        c = readChar(stream);
        if (!RtfIsAlpha(c)) {
            ended = false;
            break;
        }
        letters.append(c);
    }
    QByteArray run;
    if (!ended && RtfIsNumeric(c)) {
        run.append(c);
        // The character in c now belongs to the number, so if the stream ends here there is no
        // delimiter to put back.
        ended = true;
        while (!stream.EOF_()) {
            c = readChar(stream);
            // A minus sign only begins a number: after digits it is the
            // delimiter ("\u8212-" is an em dash with "-" as its fallback).
            if (c < '0' || c > '9') {
                ended = false;
                break;
            }
            run.append(c);
        }
    }
    word = QString::fromLatin1(letters);
    number = run.isEmpty() ? 1 : leadingInteger(run);
    if (!ended && c != ' ')
        stream.Position(stream.Position() - 1);
}

QString RtfParseLabel(RAMstream &stream)
{
    QByteArray label;
    while (!stream.EOF_()) {
        const char c = readChar(stream);
        if (c == ';')
            break;
        if (c == '\\' || c == '{' || c == '}') {
            stream.Position(stream.Position() - 1);
            break;
        }
        label.append(c);
    }
    return QString::fromLatin1(label);
}

void RtfIgnoreGroup(RAMstream &stream)
{
    // The caller has already read the opening brace, so the count starts inside the group.
    int depth = 1;
    QString word;
    qint32 number = 0;
    while (!stream.EOF_()) {
        const char c = readChar(stream);
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return;
        } else if (c == '\\') {
            RtfParseCommand(stream, word, number);
            if (Text::equalsIgnoreCase(word, QLatin1String("bin")))
                SkipBinary(stream, number);
        }
    }
}

void SkipBinary(RAMstream &stream, qint32 count)
{
    // The sum is formed in 64 bits because a large count added to the position could overflow a
    // 32-bit integer.
    if (count > 0)
        stream.Position(qint32(qMin<qint64>(qint64(stream.Position()) + count,
                                           std::numeric_limits<qint32>::max())));
}

namespace {

// The ASCII letter a character is based on ("e" for "é"), else "?".
QChar asciiFallback(char32_t cp)
{
    // Canonical decomposition puts the base letter first: U+00E9 becomes "e" and U+0301. A
    // character without an ASCII base falls through to "?".
    const QString decomposed = QString::fromUcs4(&cp, 1).normalized(QString::NormalizationForm_D);
    const char16_t first = decomposed.isEmpty() ? 0 : decomposed.at(0).unicode();
    if (first > 32 && first < 127 && first != '\\' && first != '{' && first != '}')
        return QChar(first);
    return QLatin1Char('?');
}

// The blank ends the control word, so no reader takes the fallback for part of it.
QString unicodeEscape(char16_t unit, QChar fallback)
{
    // The number is written as signed 16-bit: U+FFFD is 65533 and comes out as -3.
    return QStringLiteral("\\u") + QString::number(qint16(unit)) + QLatin1Char(' ') + fallback;
}

} // namespace

QString RtfEscape(char32_t cp)
{
    if (cp == '\\' || cp == '{' || cp == '}')
        return QStringLiteral("\\") + QChar(char16_t(cp));
    if (cp < 128)
        return QString(QChar(char16_t(cp)));
    const QChar fallback = asciiFallback(cp);
    if (cp <= 0xFFFF)
        return unicodeEscape(char16_t(cp), fallback);
    // Each half carries its own fallback, so a reader that skips one character per escape drops
    // both: U+1F600 gives -10179 and -8704.
    return unicodeEscape(QChar::highSurrogate(cp), fallback)
        + unicodeEscape(QChar::lowSurrogate(cp), fallback);
}

} // namespace RtfModule

