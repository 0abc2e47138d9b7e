#pragma once

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QString>

// A file's content as a converter receives it. The bytes are what was read
// (a byte order mark left out, little-endian UTF-16 already swapped); a text
// format gets the characters decoded from them once, and never indexes bytes.
struct ImportContent {
    QByteArray bytes;
    QString text;
    // What the bytes were read as; null for raw bytes and for RTF input.
    TextEncoding encoding;

    bool isEmpty() const { return bytes.isEmpty() && text.isEmpty(); }

    // Content of a text format (the bytes are the text in that encoding).
    static ImportContent fromText(const QString &text,
                                  const TextEncoding &encoding = TextEncoding::utf8());
    // Content of a binary format: the bytes as they are.
    static ImportContent fromBytes(const QByteArray &bytes);
};
