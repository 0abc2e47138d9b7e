#pragma once

#include <QString>

class RAMstream;

// The RTF lexer that every reader of RTF shares. All functions read the
// stream byte by byte and never read past its end.
namespace RtfModule {

// Reads one control word or control symbol whose backslash has just been
// read. A control word gives its letters and its number (1 without digits);
// a control symbol gives its one character and leaves `number` unchanged;
// a hexadecimal escape gives "'" and the value of its digits. The delimiter
// is put back, except one blank, which belongs to the word.
void RtfParseCommand(RAMstream &stream, QString &word, qint32 &number);

bool RtfIsAlpha(char c);
bool RtfIsNumeric(char c);

// Reads a name up to ";" (consumed) or a backslash or brace (left in the stream).
QString RtfParseLabel(RAMstream &stream);

// Skips the rest of the current group, through its closing brace, and the
// data of any "bin" word in it.
void RtfIgnoreGroup(RAMstream &stream);

// Moves the position forward over `count` bytes of binary data; a negative
// count skips nothing.
void SkipBinary(RAMstream &stream, qint32 count);

// One character as RTF text: backslash and braces escaped, ASCII as it is,
// anything else as a signed Unicode escape ("\u-3913") with one ASCII
// fallback character; above U+FFFF, the two halves of its surrogate pair.
QString RtfEscape(char32_t cp);

} // namespace RtfModule
