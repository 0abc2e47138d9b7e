#pragma once

#include "platform/Files.h"
#include "platform/Value.h"
#include "platform/Xml.h"
#include "platform/XmlNode.h"
#include "support/DictionaryFileText.h"

#include <QString>
#include <QStringList>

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

// A value as its element is written: "<real>29.97</real>", "<true/>"; the
// elements that hold others or base64 lines by their tags around "…"
// ("<array>…</array>").
QString ValueMarkup(const Value &value);
// A leaf value read from a file as the file wrote it: its element around
// the text it held there, which the value may not show (a number "0x19" is
// read as 0, "NaN" as 0, "1e309" as the largest).
QString ValueMarkup(const Value &value, const QString &written);
// An element of that name with "…" for its contents.
QString ElidedElement(const QString &name);

// Replaces the dictionary's contents with the tree read from the text.
// False, and the dictionary untouched, when "<?xml" does not start within
// the first 80 characters (no message) or the text is not well-formed XML
// (after the parse-error message). Whatever the root element is called, its
// children are the top-level entries. The text is read straight into the
// dictionary, with no document tree between.
bool LoadXML(Dictionary &dictionary, const QString &text);
// Reads the file as UTF-8 text, whatever its declaration says; false
// without a message when it is no regular file, cannot be read or is larger
// than InputLimits::maxInputBytes. The file is read in pieces: neither its
// bytes nor its text are ever held whole.
bool LoadXML(Dictionary &dictionary, const FileRef &file);

// Why a dictionary file was not read.
struct LoadFailure {
    enum class Kind {
        None,
        File,          // no regular file, unreadable or too large: `file` and `reason` say which
        NoDeclaration, // "<?xml" does not start within the first 80 characters
        Malformed,     // not well-formed XML: `error` says where
    };
    Kind kind = Kind::None;
    Files::ReadResult::Problem file = Files::ReadResult::Problem::None;
    QString reason; // the system's words, without the file's name
    XmlParseError error;
    bool failed() const { return kind != Kind::None; }
};
// What the reading leaves out of the top level as the dictionary file's
// form has it, for a caller that tells it: a value with no key before it, a
// key with no value after it (at the dictionary's end), a leaf value whose
// text holds elements (kept with their markup), and a number's text. The
// markup of a number is its text as written (ValueMarkup with it).
struct LooseEntries {
    static constexpr qsizetype mostKept = 10;
    QStringList unkeyedValues;    // the first mostKept, as markup (ValueMarkup, ElidedElement)
    qsizetype unkeyedCount = 0;   // all of them
    QStringList keysWithoutValue;
    Dictionary markedUpValues;    // key: its last value, as markup, where that holds elements
    // key: the text of its last value where that is an <integer> or a
    // <real>, as the file wrote it (blanks around it left out), which the
    // number read may not show.
    Dictionary numberTexts;
};
// LoadXML of a file of at most maxBytes, without a word to anyone: the
// caller tells what went wrong in its own words. Asked to, it keeps the
// characters XML cannot carry as U+FFFD, where LoadXML drops them, and
// gives the top-level keys whose last value, which it dropped, is of an
// element of an unknown name, each with that name (a string), and the
// top-level keys given more than once, each with a collection of the values
// later ones replaced, as markup (ValueMarkup, ElidedElement), in order.
LoadFailure ReadXML(Dictionary &dictionary, const FileRef &file, qint64 maxBytes,
                    DictionaryFileText::Unfit unfit = DictionaryFileText::Unfit::Dropped,
                    Dictionary *unknownValues = nullptr, Dictionary *replacedValues = nullptr,
                    LooseEntries *loose = nullptr);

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
