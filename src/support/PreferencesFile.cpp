/*
 * Finds and reads the stored settings: location() joins the preferences folder and name(), and
 * language() passes that place to readQuietly().
 */
#include "support/PreferencesFile.h"

#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "support/DictionaryExtensions.h"
#include "support/XMLDictionary.h"

namespace PreferencesFile {

QString name()
{
    return QStringLiteral("com.quoravista.corantine.preferences");
}

FileRef location()
{
    const FileRef folder = Files::specialFolder(Files::Folder::Preferences);
    return folder.isNull() ? FileRef() : folder.child(name());
}

std::optional<Dictionary> readQuietly(const FileRef &file)
{
    Dictionary settings;
    // Each kind of load failure ends up as the same empty result, so callers cannot tell a missing
    // file from a malformed one.
    if (XMLDictionary::ReadXML(settings, file, InputLimits::maxInputBytes).failed())
        return std::nullopt;
    return settings;
}

QString language()
{
    QString language = QStringLiteral("English");
    if (const std::optional<Dictionary> settings = readQuietly(location()))
        DictionaryExtensions::GetString(*settings, QStringLiteral("language"), language);
    return language;
}

} // namespace PreferencesFile
