#pragma once

#include "platform/Value.h"
#include "platform/Xml.h"
#include "platform/XmlNode.h"

#include <QString>

#include <functional>

// The XML dictionary file: the one stored form of preferences, documents and
// job files. A dictionary tree is written under the root "xmldict" as "key"
// elements, each followed by one value element named after the value's kind,
// indented with line feeds and tabs.
namespace XMLDictionary {

// The document tree of the file for the dictionary.
XmlNode ExportXML(const Dictionary &dictionary);
// The file's whole text, XML declaration included.
QString ExportXMLString(const Dictionary &dictionary);

// Replaces the dictionary's contents with the tree read from the text.
// False, and the dictionary untouched, when "<?xml" does not start within
// the first 80 characters (no message) or the text is not well-formed XML
// (after the parse-error message).
bool LoadXML(Dictionary &dictionary, const QString &text);
// Reads the file as UTF-8 text; false without a message when it is no
// regular file, cannot be read or is larger than InputLimits::maxInputBytes.
bool LoadXML(Dictionary &dictionary, const FileRef &file);
// Fills the dictionary from a parsed document, whatever its root is called;
// false when the document has no root element.
bool LoadXML(Dictionary &dictionary, const XmlNode &document);

// The text without the characters XML cannot carry (Xml::legalCharacters):
// 0 to 31 other than tab, line feed and carriage return, U+FFFE, U+FFFF and
// unpaired surrogates. Applied to a whole file before it is parsed, so a
// file that holds them still opens.
QString XMLCharacterFilter(const QString &text);

// Shows the message for a text the parser rejected: the error's place, the
// lines of `text` around it (of a long line only the 200 characters around
// the error's column), the parser's node, token, error number and message,
// and the request to send the file to the support address.
void ReportParseError(const XmlParseError &error, const QString &text);

// The address the parse-error message asks users to write to.
QString SupportAddress();
void SetSupportAddress(const QString &address);

} // namespace XMLDictionary
