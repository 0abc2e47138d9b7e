#pragma once

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// How a file's bytes become the content of an import: a format that takes
// text gets a byte order mark's encoding whatever encoding was chosen, and
// RTF only when the chosen encoding is UTF-8 or UTF-16; the import pane's
// view of raw bytes.
namespace ImportReading {

// The bytes to convert and what they are labelled with.
struct Read {
    QByteArray bytes;
    TextEncoding encoding;     // null: raw bytes, or RTF (labelled ASCII)
    bool rtf = false;          // began with "{\rtf" (in any case)
    bool markFound = false;    // a byte order mark chose `encoding`
};

// How the content begins: the bytes ReadUnicode leaves out in front (a byte
// order mark), whether it swaps the rest's pairs of bytes, and what it
// labels them with. Told from the file's first bytes (startBytes of them, or
// all of a shorter file) as ReadUnicode tells it from the whole.
struct Start {
    qsizetype skip = 0;
    bool swapped = false;
    TextEncoding encoding{};
    bool rtf = false;
    bool markFound = false;
    // The file's own start named `encoding` for this file alone: an XML
    // file's declaration or the two-byte form of its first characters, or
    // a mark of UTF-32, which has no row of the menu.
    bool declared = false;
    // An XML file in one-byte form without a byte order mark whose start
    // names no encoding, which XML reads as UTF-8: it is read so where its
    // bytes are (undeclaredStart).
    bool undeclared = false;
    // Why an XML declaration's encoding is not the one read: the system
    // cannot read it, the declaration cannot stand in it as written, or a
    // byte order mark names another; or why a file that declares none is
    // not read as UTF-8: its bytes are not. `passedName` is the name declared.
    enum class Passed { No, Unreadable, NotItsBytes, Marked, NotUtf8 };
    Passed passed = Passed::No;
    QString passedName{};
};
constexpr qsizetype startBytes = 5;
Start startOf(QByteArrayView head, const TextEncoding &chosen, bool rawBytes);
// How an XML file begins, from its first xmlStartBytes (all of a shorter
// file): a byte order mark names its encoding, else the UTF-16 form of its
// first characters (the pairs of a little-endian file swapped), else the
// declaration's encoding, whatever is chosen; the chosen encoding serves a
// file that names none, and one whose declaration names an encoding that
// cannot be read here or does not write the declaration as it stands
// (`passed` says which). A file that names none is `undeclared`, to be read
// as undeclaredStart says once its bytes are known. No RTF.
constexpr qsizetype xmlStartBytes = 1024;
Start xmlStartOf(QByteArrayView head, const TextEncoding &chosen);
// The start of an `undeclared` XML file, once it is known whether its bytes
// are UTF-8: then UTF-8 reads it, as XML reads a file that names no
// encoding, whatever is chosen; else the chosen encoding, and where that is
// not UTF-8, `passed` says why (NotUtf8).
Start undeclaredStart(Start start, bool utf8);
// Whether all the bytes, handed over a piece at a time until an empty one,
// are UTF-8: none would be replaced. Takes no piece after the first fault.
bool isUtf8(const std::function<QByteArrayView()> &pieces);
bool isUtf8(QByteArrayView bytes);
// ReadUnicode: for a raw-byte format the file as it is; otherwise
// 00 00 FE FF and FF FE 00 00 give the rest as UTF-32 in that order, FE FF
// the rest as UTF-16, FF FE the rest swapped as UTF-16, EF BB BF the rest
// as UTF-8; with UTF-8 or UTF-16 chosen "{\rtf" in any case gives the file as RTF;
// anything else is the whole file in the chosen encoding.
Read ReadUnicode(const QByteArray &file, const TextEncoding &chosen, bool rawBytes);
// The file read as its start says.
Read ReadUnicode(const QByteArray &file, const Start &start);
// Each pair of bytes swapped; an odd last byte gives a zero byte.
QByteArray SwapShort(const QByteArray &bytes);
// The printable view: bytes below 32 or above 126 as ".", runs of 64
// bytes each followed by CR.
QString binaryfilter(const QByteArray &bytes);
// Where "{\rtf", its letters in any case, begins in bytes at offset latest
// or before; -1 when it does not.
qsizetype rtfStart(const QByteArray &bytes, qsizetype latest = 0);
// Whether bytes begin with "{\rtf", its letters in any case.
bool isRtf(const QByteArray &bytes);

} // namespace ImportReading
