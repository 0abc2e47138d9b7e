#pragma once

#include "platform/InputLimits.h"
#include "platform/XmlNode.h"

#include <QString>

// Where and why a text was not well-formed XML.
struct XmlParseError {
    qint64 line = 0;   // from 1
    qint64 column = 0; // from 0, as the reader counts
    int code = 0;      // QXmlStreamReader::Error
    QString message;
    QString node;      // name of the element being read, if any
    QString token;     // kind of the token being read
};

namespace Xml {

// Parses a whole text into a document node. Whitespace-only text is kept as
// text nodes; comments, CDATA sections, processing instructions and the
// document type declaration are kept as nodes. External entities are never
// loaded. Elements nested deeper than InputLimits::maxNestingDepth, and an
// element with more than maxAttributes attributes, are an error. On failure
// returns a null node and fills `error` when given.
XmlNode parse(const QString &text, XmlParseError *error = nullptr,
              int maxAttributes = InputLimits::maxXmlAttributes);

// The text without the characters XML cannot carry, which would make a
// written file unreadable: the controls below 32 other than tab, line feed
// and carriage return, U+FFFE, U+FFFF and surrogate halves without their
// partner. Text that holds none comes back shared.
QString legalCharacters(const QString &text);

} // namespace Xml
