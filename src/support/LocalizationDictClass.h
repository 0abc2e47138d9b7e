#pragma once

#include "platform/Value.h"
#include "platform/Xml.h"

#include <QString>

// The language table: label keys mapped to the texts of one language. Made
// empty and filled once by Load; read through DictionaryExtensions::GetString.
class LocalizationDictClass : public Dictionary {
public:
    // Adds an entry for every "record" of the "lang" document in `xml`: its
    // "key" text mapped to its text in `language` (element names and the
    // language compared ignoring case), else its "english" text, else the
    // key itself. A record without a key adds nothing. Does not clear the
    // table first. A text that is not well-formed XML adds nothing and shows
    // the XML dictionary's parse-error message.
    void Load(const QString &xml, const QString &language);

    // A language file's text parsed once, for the tables of any of its
    // languages; parsing shows nothing, so it may run on any thread.
    struct Parsed {
        XmlNode document;    // null for a text that is not well-formed XML
        XmlParseError error; // why, then
        QString cleaned;     // the text as it was parsed
    };
    static Parsed Parse(const QString &xml);
    // Load of the parsed text; its parse error, if any, is shown here.
    void Load(const Parsed &file, const QString &language);
};
