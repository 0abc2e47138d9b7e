#include "tools/JobFileContent.h"

#include "document/XmlDocumentFile.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Text.h"
#include "tools/JobFileKeys.h"

#include <QXmlStreamReader>

namespace JobFileContent {

namespace {

// The entries that name the files a job reads and writes, in any case, as
// a job reads them; the formats are named in the preferences too.
bool isPathKey(const QString &key)
{
    for (const JobFileKeys::Key &row : JobFileKeys::all())
        if (row.read == JobFileKeys::Read::Path && Text::equalsIgnoreCase(key, QLatin1String(row.name)))
            return true;
    return false;
}

} // namespace

bool holdsJob(const FileRef &file)
{
    // As every reader of outside input: a named pipe, a socket or a device
    // is never opened, so nothing here can wait.
    const Files::ReadResult read = Files::read(file, InputLimits::maxJobFileBytes);
    if (!read.ok())
        return false;
    QXmlStreamReader xml(read.bytes);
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
        named = named || isPathKey(key);
    }
    return named && !xml.hasError();
}

} // namespace JobFileContent
