#include "support/LabelTable.h"

#include "support/DictionaryExtensions.h"
#include "support/LangXml.h"
#include "platform/Labels.h"

#include <QCoreApplication>

#include <future>
#include <optional>

namespace LabelTable {

namespace {

// The language file holds no XML declaration of its own.
QString documentOf(const QString &resource)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>") + resource;
}

struct Prepared {
    QString resource;
    QString language;
    std::optional<LocalizationDictClass> table; // of `language`, when the text is a table
    std::optional<LocalizationDictClass::Parsed> file; // when the text was parsed whole
};

// Kept for the program's life: a change of language takes its text from it too.
std::shared_future<Prepared> &prepared()
{
    static std::shared_future<Prepared> file;
    return file;
}

} // namespace

LocalizationDictClass load(const QString &resource, const QString &language)
{
    LocalizationDictClass table;
    if (prepared().valid() && prepared().get().resource == resource) {
        const Prepared &ready = prepared().get();
        if (ready.table && ready.language == language)
            return *ready.table;
        // What is wrong with the text is said here, on the loading thread.
        if (ready.file) {
            table.Load(*ready.file, language);
            return table;
        }
    }
    table.Load(documentOf(resource), language);
    return table;
}

LocalizationDictClass programTable(const QString &language)
{
    if (!x_langxml::isCompiledIn())
        return load(x_langxml::langxml(), language);
    LocalizationDictClass table;
    table.LoadCompiled(language);
    return table;
}

void prepareInBackground(std::function<QString()> resource, std::function<QString()> language)
{
    // The first thread to touch Qt becomes its main thread.
    Q_ASSERT(QCoreApplication::instance());
    prepared() = std::async(std::launch::async, [resource = std::move(resource), language = std::move(language)] {
                     Prepared ready{resource(), language(), LocalizationDictClass(), std::nullopt};
                     if (ready.table->LoadPlain(documentOf(ready.resource), ready.language))
                         return ready;
                     ready.file = LocalizationDictClass::Parse(documentOf(ready.resource));
                     if (ready.file->document.isNull())
                         ready.table.reset();
                     else
                         ready.table->Load(*ready.file, ready.language);
                     return ready;
                 }).share();
}

void install(const Dictionary &table)
{
    Labels::setLookup([table](const QString &key) -> std::optional<QString> {
        QString label;
        if (DictionaryExtensions::GetString(table, key, label))
            return label;
        return std::nullopt;
    });
}

} // namespace LabelTable
