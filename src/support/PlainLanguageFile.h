#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// The plain form of a language file: one "lang" element of "record"
// elements, each of fields holding text; no attributes, comments only
// between records. The start reads it in one pass
// (LocalizationDictClass::LoadPlain), and the build compiles the program's
// own file from the same reading (LanguageTableCompiler).
namespace PlainLanguageFile {

struct Visitor {
    std::function<void()> recordStarts;
    // A field of the record, its name as written, its text whole.
    std::function<void(QStringView name, const QString &text)> field;
    std::function<void()> recordEnds;
};

// Reads `xml` in the plain form, calling the visitor on the way; false for
// any other text, with the line and the reason where the reading stopped
// (what the visitor was told up to there is to be dropped).
struct Stop {
    qint64 line = 0;
    QString reason;
};
bool read(const QString &xml, const Visitor &visitor, Stop *stop = nullptr);

// Whether two element names are the same: letter case is ignored.
bool sameName(QStringView name, QStringView other);

} // namespace PlainLanguageFile
