#pragma once

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QString>

class RtfState;

// Turns the 8-bit characters and Unicode escapes of an RTF body into text.
// The bytes of one character of a double-byte code page, and the two halves
// of a surrogate pair, may arrive one by one: they are held until the
// character is complete. What is left unfinished becomes U+FFFD on Flush.
class RtfTextDecoder {
public:
    // The text that is complete once `byte` (in the state's encoding) is added.
    QString AddByte(uchar byte, const RtfState &state);
    // The text that is complete once the result of RtfState::DecodeUnicode is added.
    QString AddUnicode(const QString &decoded);
    // Whatever is held, as text.
    QString Flush();
    // True while the bytes of a character are held (a lead byte waits for its trail).
    bool HasPendingBytes() const { return !bytes_.isEmpty(); }
    bool IsEmpty() const { return bytes_.isEmpty() && highSurrogate_ == 0; }

private:
    QString flushBytes();

    QByteArray bytes_;
    TextEncoding bytesEncoding_;
    char16_t highSurrogate_ = 0;
};
