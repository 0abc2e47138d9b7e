#pragma once

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <span>

class RAMstream;

// The text coding of EBU STL text fields (EBU Tech 3264), shared by the STL
// writer, the STL reader and the title-list editor's byte forms.
//
// Character code table "00" is the EBU Latin alphabet, ISO 6937: an accented
// letter is a diacritic byte (0xC1-0xCF) followed by its base letter. It is
// coded by one ordered table; lookups take the first matching entry, so "_"
// codes as ASCII and both C2 69 and C2 F5 decode as í. The table is that of
// ISO 6937's first edition, which EBU Tech 3264 names: "$" is 0xA4, and 0x24
// is the currency sign "¤" (which codes as its other code, 0xA8). A diacritic
// and letter pair the table lacks still codes and decodes, through Unicode's
// composition. Tables "01" to "04" are ISO 8859-5, -6, -7 and -8. Nothing
// here fails; what cannot be coded is handed back to the caller.
namespace EbuTextCoding {

// The layout the writer and the reader share: a 1024-byte GSI block, then
// 128-byte TTI blocks whose text field is the last 112 bytes.
constexpr int gsiSize = 1024;
constexpr int ttiSize = 128;
constexpr int textFieldSize = 112;

// The control codes of a text field.
constexpr char alphaWhite = char(0x07);
constexpr char italicsOn = char(0x80);
constexpr char italicsOff = char(0x81);
constexpr char underlineOn = char(0x82);
constexpr char underlineOff = char(0x83);
constexpr char lineBreak = char(0x8A);
constexpr char unusedSpace = char(0x8F);

// One entry of the Latin table: a character, its code byte and the diacritic
// byte written before the code (0 for none).
struct LatinEntry {
    char32_t character;
    quint8 code;
    quint8 prefix;
};

// The 342 entries of the Latin table, in lookup order: ISO 6937's
// characters, then Ð, which codes as 0xE2, the capital it shares with Đ,
// and ¤ at 0x24.
std::span<const LatinEntry> latinTable();

// The bytes of a character's first entry (diacritic byte, then code);
// empty when the table lacks the character.
QByteArray latinBytes(char32_t character);

// Raised with the output before the first character and after every line
// break (CR); what it writes becomes part of the coded text there.
using RowStart = std::function<void(RAMstream &)>;

// Text to Latin table bytes: CR gives the line break 0x8A; a letter without
// an entry of its own is written as its diacritic byte and base letter when
// it has them (ǎ, ķ, a letter followed by a combining mark), a spacing
// accent (´ ¨ ˇ ...) as its diacritic byte and a space. A character with no
// code (LF, tab, the euro sign, Cyrillic ...) gives nothing and is appended
// to uncoded.
QByteArray encodeLatin(const QString &text, const RowStart &rowStart = {}, QList<char32_t> *uncoded = nullptr);

// Latin table bytes to text. 0x80 and 0x81 give "<i>" and "</i>", 0x82 and
// 0x83 "<u>" and "</u>"; 0x8F ends the text; the teletext and boxing codes
// 0x00-0x06, 0x0A-0x16, 0x1A-0x1F, 0x84 and 0x85 give nothing. A diacritic
// byte (0xC1-0xCF) and the letter after it give the accented letter, composed
// where Unicode has it, else the letter and its combining mark; before a
// space it gives the spacing accent; before anything else, or at the end, it
// gives nothing and the byte after it is read on its own. Any other byte
// gives its own character (its first entry without a diacritic byte), or,
// without one, the marker "<XX>" (two upper-case hexadecimal digits).
QString decodeLatin(const QByteArray &bytes);

// The ISO 8859 alphabet of a character code table "01" to "04"; null for
// "00" and anything else. Characters the alphabet lacks encode as "?".
TextEncoding isoAlphabet(const QString &characterCodeTable);

// Whether character code table "00" to "04" (any other: "00") codes the
// character.
bool holds(const QString &characterCodeTable, char32_t character);

} // namespace EbuTextCoding
