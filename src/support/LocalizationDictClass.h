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
    // Load in one pass over the text, with no document made: several times
    // faster, for the start. Takes only the plain form of the file (records
    // of fields holding text, no attributes, comments only between records);
    // false, with nothing added, for any other text, which Load then reads.
    bool LoadPlain(const QString &xml, const QString &language);
    // Load of the program's own language file as the build read it
    // (CompiledLanguageTable): no text is parsed.
    void LoadCompiled(const QString &language);

private:
    // A record's entry: its text in the language, else in English, else the key.
    void addRecord(const QString &key, const QString &languageText, const QString &englishText);
};
