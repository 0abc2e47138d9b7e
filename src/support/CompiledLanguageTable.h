#pragma once

#include <QtGlobal>

// The program's own language file (resources/langxml.txt) as the build
// read it: LanguageTableCompiler writes the source that defines these, so
// that the start reads no text to parse. LocalizationDictClass::LoadCompiled
// makes a language's table from them.
namespace CompiledLanguageTable {

struct String {
    const char16_t *characters; // null for a field the record does not have
    qsizetype size;
};

// The names of the record fields other than "key", case-folded.
extern const int languageCount;
extern const String languages[];
// Each record with a key, in the file's order: its key, then its text in
// each of the languages, in their order; each field the last of its name.
extern const int recordCount;
extern const String fields[];

} // namespace CompiledLanguageTable
