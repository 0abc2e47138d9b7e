#pragma once

#include "platform/Color.h"
#include "platform/TextEncoding.h"

#include <QString>

// The character state of RTF text: the character and paragraph properties in
// force at one point of a document, and the encoding of its 8-bit escapes.
// A plain value: copies never share changes.
class RtfState {
public:
    RtfState();

    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString font;
    double textsize = 12; // points
    bool outline = false;
    bool shadow = false;
    Color foregroundcolor;
    Color backgroundcolor;
    double expanded = 0; // extra character spacing in points
    TextEncoding encoding;
    bool capitals = false;
    bool smallcapitals = false;
    qint32 alignment = 1; // 1 left, 2 centred, 3 right, 4 justified
    TextEncoding nativeencoding;
    // How many fallback characters follow each Unicode escape (RTF "uc").
    qint32 unicodeskip = 1;

    // Clears the Boolean attributes and the spacing; keeps font, size,
    // colours, alignment and encodings.
    void SetPlain();
    RtfState Clone() const { return *this; }
    // The character of one byte in `encoding` (with UTF-8 or no encoding,
    // the code point `code`).
    QString Decode(qint32 code) const;
    // Maps an RTF character-set word ("ansi", "mac", "ansicpg" with a code
    // page, "fcharset" with a character set, ...) onto `encoding`; words and
    // numbers it does not know leave the encoding as it is.
    void SetEncoding(const QString &word, qint32 number);
    // The character of a Unicode escape; a negative code stands for code +
    // 65536. A surrogate half comes back as that one UTF-16 unit; codes
    // beyond Unicode give U+FFFD.
    QString DecodeUnicode(qint32 code) const;
};
