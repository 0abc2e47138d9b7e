#include "document/DocumentFile.h"

#include "document/LegacyDocumentFile.h"
#include "document/XmlDocumentFile.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Text.h"
#include "platform/Labels.h"

namespace DocumentFile {

DocumentReadResult opendocument(DocumentState &state, const FileRef &file,
                                const QSize &mainScreen)
{
    DocumentReadResult result;
    // Only a regular file is opened: a stored path (a recent file) naming a
    // pipe or a device is refused, with its kind, instead of blocking the program.
    Files::ReadResult read = Files::read(file, InputLimits::maxInputBytes);
    using Problem = Files::ReadResult::Problem;
    switch (read.problem) {
    case Problem::None:
        break;
    case Problem::Missing:
        result.message = Labels::text("docnotchosen", "Error no document chosen (Main,OpenDocument)");
        return result;
    case Problem::NotAFile:
        result.message = Labels::text("docunreadable", "The file ^1 could not be read: ^2.", {file.name(), read.error});
        return result;
    case Problem::TooLarge:
        result.message = Labels::text("doctoolarge", "The file ^1 is too large to be a document: a document holds at "
                                                     "most ^2 MB.",
                                      {file.name(), QString::number(InputLimits::maxInputBytes / (1024 * 1024))});
        return result;
    case Problem::Unreadable:
        result.message = Labels::text("docunreadable", "The file ^1 could not be read: ^2.", {file.name(), read.error});
        return result;
    }
    const QByteArray &bytes = read.bytes;
    const QString start = QString::fromLatin1(bytes.left(4));
    if (Text::equalsIgnoreCase(start, QStringLiteral("CRNQ")))
        return LegacyDocumentFile::read(state, bytes, mainScreen);
    if (Text::indexOfIgnoreCase(QString::fromLatin1(bytes.left(104)), QStringLiteral("<?xml")) > 0) {
        // The dictionary reader reads the file again, a piece at a time: its
        // bytes are not held meanwhile.
        read.bytes = QByteArray();
        return XmlDocumentFile::openxmldocument(state, file, mainScreen);
    }
    result.message = Labels::text("docnotadocument", "This is not a Corantine Document (Main,OpenDocument)");
    return result;
}

QString suggestedName(const QString &name)
{
    if (Text::endsWithIgnoreCase(name, QStringLiteral(".crn")))
        return name;
    return name + QStringLiteral(".crn");
}

} // namespace DocumentFile
