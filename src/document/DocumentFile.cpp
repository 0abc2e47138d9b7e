#include "document/DocumentFile.h"

#include "document/LegacyDocumentFile.h"
#include "document/XmlDocumentFile.h"
#include "platform/InputLimits.h"
#include "platform/Text.h"

#include <QFile>

namespace DocumentFile {

DocumentReadResult opendocument(DocumentState &state, const FileRef &file,
                                const QSize &mainScreen)
{
    DocumentReadResult result;
    if (file.isNull() || !file.exists() || file.isFolder()) {
        result.message = QStringLiteral("Error no document chosen (Main,OpenDocument)");
        return result;
    }
    QFile in(file.path());
    if (in.size() > InputLimits::maxInputBytes) {
        result.message = QStringLiteral("The file %1 is too large to be a document: a document "
                                        "holds at most %2 MB.")
                             .arg(file.name())
                             .arg(InputLimits::maxInputBytes / (1024 * 1024));
        return result;
    }
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    const QString start = QString::fromLatin1(bytes.left(4));
    if (Text::equalsIgnoreCase(start, QStringLiteral("CRNQ")))
        return LegacyDocumentFile::read(state, bytes, mainScreen);
    if (Text::indexOfIgnoreCase(QString::fromLatin1(bytes.left(104)), QStringLiteral("<?xml")) > 0)
        return XmlDocumentFile::openxmldocument(state, file, mainScreen);
    result.message = QStringLiteral("This is not a Corantine Document (Main,OpenDocument)");
    return result;
}

QString suggestedName(const QString &name)
{
    if (Text::endsWithIgnoreCase(name, QStringLiteral(".crn")))
        return name;
    return name + QStringLiteral(".crn");
}

} // namespace DocumentFile
