#include "support/LabelTable.h"

#include "support/DictionaryExtensions.h"
#include "support/Labels.h"

#include <future>

namespace LabelTable {

namespace {

// The language file holds no XML declaration of its own.
QString documentOf(const QString &resource)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>") + resource;
}

struct Prepared {
    QString resource;
    LocalizationDictClass::Parsed file;
};

// Kept for the program's life: a change of language takes its table from it too.
std::shared_future<Prepared> &prepared()
{
    static std::shared_future<Prepared> file;
    return file;
}

} // namespace

LocalizationDictClass load(const QString &resource, const QString &language)
{
    LocalizationDictClass table;
    if (prepared().valid() && prepared().get().resource == resource)
        table.Load(prepared().get().file, language);
    else
        table.Load(documentOf(resource), language);
    return table;
}

void prepareInBackground(std::function<QString()> resource)
{
    prepared() = std::async(std::launch::async, [resource = std::move(resource)] {
                     const QString text = resource();
                     return Prepared{text, LocalizationDictClass::Parse(documentOf(text))};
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
