/*
 * Moves the import settings between their stored dictionary and a struct of optional fields.
 * Reading goes through helpers that turn a failed lookup into an unset field, while writing puts a
 * default in place of each unset one. The round trip is therefore not exact: an unset top is
 * stored as 0, the same as a top set to 0.
 */
#include "import/ImportSettings.h"

#include "support/DictionaryExtensions.h"

namespace {

std::optional<qint32> integer(const Dictionary &dictionary, const char *key)
{
    qint32 value = 0;
    if (DictionaryExtensions::GetInteger(dictionary, QString::fromLatin1(key), value))
        return value;
    return std::nullopt;
}

// emptyCounts decides whether a stored empty text is a value or the same as no entry. write()
// stores unset texts as empty, so passing false lets them read back as unset.
std::optional<QString> string(const Dictionary &dictionary, const char *key, bool emptyCounts)
{
    QString value;
    if (DictionaryExtensions::GetString(dictionary, QString::fromLatin1(key), value)
        && (emptyCounts || !value.isEmpty()))
        return value;
    return std::nullopt;
}

} // namespace

ImportSettings ImportSettings::read(const Dictionary &dictionary)
{
    ImportSettings settings;
    settings.top = integer(dictionary, "top");
    settings.left = integer(dictionary, "left");
    settings.listformat = string(dictionary, "listformat", true);
    settings.textencoding = string(dictionary, "textencoding", false);
    settings.framerate = string(dictionary, "framerate", false);
    settings.usestyleof = string(dictionary, "usestyleof", true);
    settings.importpath = string(dictionary, "importpath", true);
    return settings;
}

Dictionary ImportSettings::write() const
{
    Dictionary dictionary;
    dictionary.setValue(QStringLiteral("top"), top.value_or(0));
    dictionary.setValue(QStringLiteral("left"), left.value_or(0));
    dictionary.setValue(QStringLiteral("listformat"), listformat.value_or(QString()));
    dictionary.setValue(QStringLiteral("textencoding"), textencoding.value_or(QString()));
    dictionary.setValue(QStringLiteral("framerate"), framerate.value_or(QString()));
    dictionary.setValue(QStringLiteral("usestyleof"), usestyleof.value_or(QString()));
    dictionary.setValue(QStringLiteral("importpath"), importpath.value_or(QString()));
    return dictionary;
}
