#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The string semantics the whole program shares: numbers read from the start
// of a text, digit-pattern formatting, fields, case-insensitive comparison,
// positions counted in characters (code points, 1-based where the program
// counts from 1) and line ends.
namespace Text {

// Leading-number reading: blanks skipped, optional sign, digits, optional
// decimal point with digits; reading stops at the first other character.
// "12abc" -> 12, " -12.5x" -> -12.5, "abc" -> 0. Never overflows.
double leadingNumber(QStringView text);

// leadingNumber() with the fraction dropped, saturated to 32 bits.
qint32 leadingInt(QStringView text);

// Formats a number with a digit pattern after rounding (halves away from
// zero): "0" plain, "00"/"000"/"0000" padded with zeros, "#" an optional
// digit, "." decimals ("0.00"), "\" makes the next character literal
// ("00\:00\:00" writes 123456 as "12:34:56"). Other characters are copied.
QString format(double value, const QString &pattern);

// Fields split at a separator; empty fields are kept ("a,,b" has three).
// An empty text is one empty field.
QStringList fields(const QString &text, const QString &separator);
int countFields(const QString &text, const QString &separator);
// Field n (from 1); "" when out of range.
QString field(const QString &text, const QString &separator, int n);

bool equalsIgnoreCase(const QString &a, const QString &b);
bool startsWithIgnoreCase(const QString &text, const QString &prefix);
bool endsWithIgnoreCase(const QString &text, const QString &suffix);
// Character position (from 1) of the first occurrence at or after character
// `start` (from 1), ignoring case; 0 when absent.
int indexOfIgnoreCase(const QString &text, const QString &what, int start = 1);
// The same, comparing exactly.
int indexOfExact(const QString &text, const QString &what, int start = 1);
// Replaces every occurrence, ignoring case.
QString replaceAllIgnoreCase(const QString &text, const QString &what, const QString &with);

// How many of the UTF-8 bytes a field of `limit` bytes takes without cutting
// a character: all when they fit, else `limit` moved back to the start of the
// sequence it falls in. Stray continuation bytes go with the sequence before
// them; when only such bytes reach the limit nothing is taken.
qsizetype utf8Fit(QByteArrayView bytes, qsizetype limit);

// Whether the text holds a surrogate, half of a pair or not.
bool hasSurrogates(QStringView text);
// Length in characters (code points).
int length(QStringView text);
// The first / last `count` characters.
QString left(const QString &text, int count);
QString right(const QString &text, int count);
// `count` characters from character `start` (from 1); to the end when count < 0.
QString mid(const QString &text, int start, int count = -1);
// The character at position `pos` (from 1) as text; "" out of range.
QString charAt(const QString &text, int pos);
// Code point of the first character; 0 for an empty text.
char32_t firstCodePoint(const QString &text);
// Converts between character positions (from 0) and UTF-16 indexes.
int utf16Index(const QString &text, int charPos);
int charPosition(const QString &text, int utf16Index);

// Line ends: CR LF, LF and CR become the given line end. A text that has
// only the line end asked for comes back shared; a text handed over whole
// to become a line end of one character is changed where it stands.
QString normalizeLineEnds(const QString &text, const QString &lineEnd);
QString normalizeLineEnds(QString &&text, const QString &lineEnd);
inline QString toCR(const QString &text) { return normalizeLineEnds(text, QStringLiteral("\r")); }
inline QString toCR(QString &&text) { return normalizeLineEnds(std::move(text), QStringLiteral("\r")); }
inline QString toLF(const QString &text) { return normalizeLineEnds(text, QStringLiteral("\n")); }
// A text file's line ends made CR as the readers of such files take them:
// CR LF, LF, CR, and CR CR LF, which a CR LF file saved again through a
// filter that writes each LF as CR LF holds, each one line end. Changed
// where it stands when handed over whole.
QString fileToCR(QString text);
// A text with CR line ends without its end: the line end after its last
// line that holds more than blanks and tabs, and the empty lines and lines
// of blanks after that one ("a\r" is "a", "a \r\t\r\r" is "a ", one of
// blank lines alone is empty). A file's end is nothing to its readers. Cut
// where it stands when handed over whole.
QString withoutTrailingBlankLines(QString text);

// The text on one line, for a message that names what it holds (a path):
// each control character shown as an escape ("\n", "\r", "\t", "\x1B").
QString oneLine(const QString &text);

} // namespace Text
