/*
 * A fixed table pairs option keys with a value type and the names of the controls that show them,
 * and the queries below read a dictionary against it. presentKeys and shownControls both walk that
 * table and ask isPresent about each row, so the table's order decides the order of what they
 * return.
 */
#include "export/ExportOptions.h"

#include "support/DictionaryExtensions.h"

namespace ExportOptions {

const QList<Option> &options()
{
    using K = Value::Kind;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QList<Option> table = {
        {QStringLiteral("textencoding"), K::String, QStringLiteral("TextEncodingMenu"),
         QStringLiteral("TextEncodingLabel")},
        {QStringLiteral("lineending"), K::String, QStringLiteral("LineEndingMenu"),
         QStringLiteral("LineEndingLabel")},
        {QStringLiteral("applyoffset"), K::Bool, QStringLiteral("ApplyOffsetOption"),
         QStringLiteral("ApplyOffsetField")},
        {QStringLiteral("applyoffsetvalue"), K::String, {}, {}},
        {QStringLiteral("usetapeoffset"), K::Bool, QStringLiteral("TapeOffsetOption"), {}},
        {QStringLiteral("fonttag"), K::Bool, QStringLiteral("FontOption"), {}},
        {QStringLiteral("fontfile"), K::String, QStringLiteral("FontFileField"),
         QStringLiteral("FontFileLabel")},
        {QStringLiteral("folderpath"), K::String, QStringLiteral("FolderPathField"),
         QStringLiteral("FolderPathLabel")},
        {QStringLiteral("language"), K::String, QStringLiteral("LanguageField"),
         QStringLiteral("LanguageLabel")},
        {QStringLiteral("reelnumber"), K::String, QStringLiteral("ReelNumberField"),
         QStringLiteral("ReelNumberLabel")},
    };
    return table;
}

bool isPresent(const Dictionary &dict, const QString &key)
{
    for (const Option &option : options()) {
        if (option.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // The value read is dropped: a flag that is present but false still counts as present.
        QString text;
        bool flag = false;
        return option.kind == Value::Kind::Bool
            ? DictionaryExtensions::GetBoolean(dict, key, flag)
            : DictionaryExtensions::GetString(dict, key, text);
    }
    // A key outside the table counts as absent even if dict holds it, as "listformat" does.
    return false;
}

QStringList presentKeys(const Dictionary &dict)
{
    QStringList keys;
    for (const Option &option : options()) {
        if (isPresent(dict, option.key))
            keys << option.key;
    }
    return keys;
}

QStringList shownControls(const Dictionary &dict)
{
    QStringList controls;
    for (const Option &option : options()) {
        if (option.control.isEmpty() || !isPresent(dict, option.key))
            continue;
        controls << option.control;
        // "lineending" adds LineEndingMenu and then LineEndingLabel, while "fonttag" adds
        // FontOption alone.
        if (!option.companion.isEmpty())
            controls << option.companion;
    }
    return controls;
}

} // namespace ExportOptions
