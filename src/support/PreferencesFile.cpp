#include "support/PreferencesFile.h"

#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Xml.h"
#include "support/XMLDictionary.h"

#include <QFile>
#include <QFileInfo>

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
    // Opening anything but a regular file could block (a FIFO) or never end.
    const QFileInfo info(file.path());
    if (file.isNull() || !info.isFile() || info.size() > InputLimits::maxInputBytes)
        return std::nullopt;
    QFile f(file.path());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype at = text.indexOf(QLatin1String("<?xml"));
    if (at < 0)
        return std::nullopt;
    const XmlNode document = Xml::parse(XMLDictionary::XMLCharacterFilter(text.mid(at)));
    Dictionary settings;
    if (document.isNull() || !XMLDictionary::LoadXML(settings, document))
        return std::nullopt;
    return settings;
}

} // namespace PreferencesFile
