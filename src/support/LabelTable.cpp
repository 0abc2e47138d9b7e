#include "support/LabelTable.h"

#include "support/DictionaryExtensions.h"
#include "support/Labels.h"

namespace LabelTable {

LocalizationDictClass load(const QString &resource, const QString &language)
{
    LocalizationDictClass table;
    table.Load(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE lang>") + resource, language);
    return table;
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
