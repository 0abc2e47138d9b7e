#pragma once

#include "platform/InputLimits.h"
#include "platform/TextPieces.h"
#include "platform/XmlNode.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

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

// Reads a text as parse does, with its checks and errors, but holds no tree
// of the whole: each element that `take` chooses is built as a tree of its
// own, handed to `taken` when it ends and then let go, so that a long
// document stands in memory as its text and one such element; given in
// pieces, the text need never stand whole. `take` is
// asked at the start of every element outside a chosen one, with the element
// (its name and attributes, no content) and the open elements around it,
// outermost first, as such elements too; `taken` gets the same chain.
// Returns whether the text is well-formed, filling `error` when it is not;
// `taken` may have had elements before the fault (a crowded tag too).
using Around = QList<XmlNode>;
bool parseElements(const QString &text, const std::function<bool(const XmlNode &, const Around &)> &take,
                   const std::function<void(const XmlNode &, const Around &)> &taken, XmlParseError *error = nullptr,
                   int maxAttributes = InputLimits::maxXmlAttributes);
bool parseElements(const TextPieces &text, const std::function<bool(const XmlNode &, const Around &)> &take,
                   const std::function<void(const XmlNode &, const Around &)> &taken, XmlParseError *error = nullptr,
                   int maxAttributes = InputLimits::maxXmlAttributes);

// Whether the text holds a start tag with more than maxAttributes
// attributes, which parse refuses before the stream reader (whose work grows
// with their square) sees it; fills error as parse would. Linear in the text.
// The text may be a piece of a longer one that begins outside any markup:
// `complete` gets where a markup begins that does not end in it (its size
// when every one ends), where the next piece is to begin.
bool crowded(QStringView text, int maxAttributes, XmlParseError *error = nullptr, qsizetype *complete = nullptr);

// The text without the characters XML cannot carry, which would make a
// written file unreadable: the controls below 32 other than tab, line feed
// and carriage return, U+FFFE, U+FFFF and surrogate halves without their
// partner. Text that holds none comes back shared.
QString legalCharacters(const QString &text);
// The same with each of those characters (each unit of a lone half) made
// U+FFFD instead of dropped, so that a reader can tell where they stood.
QString markedIllegalCharacters(const QString &text);
// The length of the character at i of text that XML can carry (2 for a
// surrogate pair), or 0 for one it cannot. Inline: writers ask it of every
// character they write.
inline int legalLengthAt(QStringView text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (u >= 0x20 && u < 0xD800)
        return 1;
    if (u < 0x20)
        return u == '\t' || u == '\n' || u == '\r' ? 1 : 0;
    if (QChar::isHighSurrogate(u))
        return i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 0;
    if (QChar::isLowSurrogate(u) || u == 0xFFFE || u == 0xFFFF)
        return 0;
    return 1;
}

} // namespace Xml
