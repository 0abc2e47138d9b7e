#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

namespace Files {

FileRef specialFolder(Folder folder)
{
    QStandardPaths::StandardLocation location = QStandardPaths::TempLocation;
    switch (folder) {
    case Folder::Preferences: location = QStandardPaths::GenericConfigLocation; break;
    case Folder::ApplicationData: location = QStandardPaths::GenericDataLocation; break;
    case Folder::Documents: location = QStandardPaths::DocumentsLocation; break;
    case Folder::Temporary: location = QStandardPaths::TempLocation; break;
    }
    return FileRef(QStandardPaths::writableLocation(location));
}

SaveResult save(const FileRef &file, const std::function<bool(QIODevice &)> &writer)
{
    if (file.isNull())
        return {false, QStringLiteral("No file given")};
    QSaveFile out(file.path());
    if (!out.open(QIODevice::WriteOnly))
        return {false, out.errorString()};
    const SaveResult filled = fill(out, writer);
    if (!filled) {
        out.cancelWriting();
        return filled;
    }
    if (!out.commit())
        return {false, out.errorString()};
    return {true, {}};
}

SaveResult fill(QFileDevice &out, const std::function<bool(QIODevice &)> &writer)
{
    if (!writer(out))
        return {false, QStringLiteral("Writing was stopped")};
    // A commit or close ignores a failure of the last buffered write (a small
    // file is written only then, so a full disk would replace the old file
    // with a cut one): write the buffer out and check first.
    errno = 0;
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        // A write cut short gives Qt no reason of its own: the system has it.
        const int code = errno;
        return {false, code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : out.errorString()};
    }
    return {true, {}};
}

SaveResult save(const FileRef &file, const QByteArray &contents)
{
    return save(file, [&contents](QIODevice &out) {
        return out.write(contents) == contents.size();
    });
}

std::unique_ptr<QTemporaryFile> temporaryFile(const QString &suffix)
{
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/corantine-XXXXXX") + suffix);
    if (!file->open())
        return nullptr;
    return file;
}

namespace {

// The item called name inside folder, or why it is refused.
struct Child {
    FileRef file;
    QString refusal;
};

Child checkChild(const FileRef &folder, const QString &name)
{
    if (name.isEmpty())
        return {{}, QStringLiteral("the name is empty")};
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {{}, QStringLiteral("the name \"%1\" stands for a folder").arg(name)};
    for (const QChar c : name) {
        if (c == QLatin1Char('/'))
            return {{}, QStringLiteral("the name holds a \"/\", which would lead into another folder")};
        if (c.category() == QChar::Other_Control)
            return {{}, QStringLiteral("the name holds a control character")};
    }
    if (folder.isNull())
        return {{}, QStringLiteral("no folder is given")};
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {{}, QStringLiteral("the folder %1 does not exist").arg(folder.path())};
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    const QFileInfo item(prefix + name);
    // An existing item, or a link even when dangling, must resolve inside.
    if (item.exists() || item.isSymLink()) {
        if (!item.canonicalFilePath().startsWith(prefix))
            return {{}, QStringLiteral("an item of that name leads outside the folder")};
    }
    return {FileRef(prefix + name), {}};
}

} // namespace

FileRef safeChild(const FileRef &folder, const QString &name)
{
    return checkChild(folder, name).file;
}

QString refusalOfChild(const FileRef &folder, const QString &name)
{
    return checkChild(folder, name).refusal;
}

} // namespace Files
