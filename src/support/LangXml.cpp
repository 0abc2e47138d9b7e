#include "support/LangXml.h"

#include "platform/Files.h"
#include "platform/InputLimits.h"

#include <QFile>
#include <QFileInfo>

namespace x_langxml {

namespace {

const QString kFileName = QStringLiteral("langxml.txt");

// The table compiled into the program is a Qt resource, which the system
// does not see; any other is a file beside the program, taken only when it
// is a regular file (a pipe in its place would block the start).
bool isResource(const FileRef &file)
{
    return file.path().startsWith(u':');
}

bool present(const FileRef &file)
{
    return isResource(file) ? file.exists() : Files::isRegularFile(file);
}

QString readAll(const FileRef &file)
{
    if (file.isNull())
        return {};
    if (isResource(file)) {
        QFile f(file.path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    const Files::ReadResult read = Files::read(file, InputLimits::maxInputBytes);
    return read.ok() ? QString::fromUtf8(read.bytes) : QString();
}

} // namespace

QString compiledInFolder()
{
    return QStringLiteral(":/corantine");
}

FileRef locate(const QString &executableFile, const QString &fallbackFolder)
{
    const FileRef programFolder = FileRef(executableFile).parent();
    if (!programFolder.parent().isNull()) {
        const FileRef beside =
            programFolder.parent().child(QStringLiteral("Resources")).child(kFileName);
        if (present(beside))
            return beside;
    }
    const FileRef fallback = FileRef(fallbackFolder).child(kFileName);
    return present(fallback) ? fallback : FileRef();
}

namespace {

const FileRef &located()
{
    // The table compiled into the program serves wherever it is run from,
    // unless a "Resources" folder beside it holds one. The program's own
    // file is asked of the system: the table may be read before the
    // application object is made.
    static const FileRef file =
        locate(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), compiledInFolder());
    return file;
}

} // namespace

QString langxml()
{
    static const QString kept = readAll(located());
    return kept;
}

bool isCompiledIn()
{
    return isResource(located());
}

} // namespace x_langxml
