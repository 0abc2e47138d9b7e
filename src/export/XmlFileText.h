#pragma once

#include "platform/TextPieces.h"

#include <QString>

// The text of an XML file that a reader takes in pieces, from its
// declaration on: "<?xml" (letter case ignored) must begin within the first
// 80 characters, and what stands before it is no part of the document.
class XmlFileText {
public:
    // Reads as far as the declaration must begin; throws ExportError for a
    // text without it. The pieces must outlive this.
    explicit XmlFileText(const TextPieces &text);

    // The next piece from the declaration on; an empty one at the end.
    QString next();

private:
    const TextPieces &text_;
    QString head_;
};
