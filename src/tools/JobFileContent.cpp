#include "tools/JobFileContent.h"

#include "document/XmlDocumentFile.h"
#include "platform/InputLimits.h"

#include <QFile>
#include <QXmlStreamReader>

namespace JobFileContent {

namespace {

// The entries that name the files a job reads and writes; the formats are
// named in the preferences too.
const QStringList jobKeys = {QStringLiteral("importpath"), QStringLiteral("exportpath")};

} // namespace

bool holdsJob(const FileRef &file)
{
    QFile in(file.path());
    if (file.isNull() || !file.exists() || file.isFolder() || in.size() > InputLimits::maxInputBytes
        || !in.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&in);
    if (!xml.readNextStartElement())
        return false;
    // The documents and the preferences carry a header; a job does not.
    const QStringList documentKeys = XmlDocumentFile::ownKeys() << QStringLiteral("document");
    bool named = false;
    // The root's children alternate: a key, then its value, skipped whole.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("key")) {
            xml.skipCurrentElement();
            continue;
        }
        const QString key = xml.readElementText();
        if (documentKeys.contains(key, Qt::CaseInsensitive))
            return false;
        named = named || jobKeys.contains(key);
    }
    return named && !xml.hasError();
}

} // namespace JobFileContent
