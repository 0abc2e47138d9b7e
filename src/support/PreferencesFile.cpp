#include "support/PreferencesFile.h"

#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Xml.h"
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
    const Files::ReadResult read = Files::read(file, InputLimits::maxInputBytes);
    if (!read.ok())
        return std::nullopt;
    const QString text = QString::fromUtf8(read.bytes);
    const qsizetype at = text.indexOf(QLatin1String("<?xml"));
    if (at < 0)
        return std::nullopt;
    // A dictionary file: its elements carry no attributes, so a crowded one
    // is refused as in every other dictionary file.
    const XmlNode document = Xml::parse(XMLDictionary::XMLCharacterFilter(text.mid(at)), nullptr,
                                        InputLimits::maxDictionaryAttributes);
    Dictionary settings;
    if (document.isNull() || !XMLDictionary::LoadXML(settings, document))
        return std::nullopt;
    return settings;
}

} // namespace PreferencesFile
