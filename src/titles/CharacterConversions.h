#pragma once

#include <QByteArray>
#include <QString>

// The title-list editor's byte forms of title text for broadcast subtitle
// files, and two plain-text forms. Pure functions: nothing here fails.
namespace CharacterConversions {

// Characters of the input that the two byte forms convert; the rest is cut off.
constexpr int maxConvertedCharacters = 111;

// EBU STL Latin: ASCII as it is, other characters through the EBU Latin
// table (EbuTextCoding); CR gives the in-text line break 0x8A, characters
// without an entry give two zero bytes.
QByteArray Utf82latin850(const QString &text);
// DOS Latin-2 with the editor's own changed positions; CR gives 0x8A and
// characters without an entry are left out.
QByteArray UTF82Latin852(const QString &text);
// UTF82Latin852 for the code page "852", Utf82latin850 for any other.
QByteArray UTF82Latin(const QString &text, const QString &codePage);

// The four bytes of an EBU STL time code field from a timecode text
// HH:MM:SS:FF (";" before the frames allowed): each field as one binary byte.
QByteArray tc2ebu(const QString &timecodeText);

// Two upper-case hexadecimal digits per byte, with one line end (CR) after
// the 32nd pair.
QString Text2Hex(const QByteArray &bytes);

// The text with Macintosh line ends: CR LF becomes CR, then LF becomes CR.
QString TextMac(const QString &text);

} // namespace CharacterConversions
