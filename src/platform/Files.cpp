#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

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
    if (!writer(out)) {
        out.cancelWriting();
        return {false, QStringLiteral("Writing was stopped")};
    }
    // commit() also fails when an earlier write did.
    if (!out.commit())
        return {false, out.errorString()};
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

FileRef safeChild(const FileRef &folder, const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            return {};
    }
    if (folder.isNull())
        return {};
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {};
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    const QFileInfo item(prefix + name);
    // An existing item, or a link even when dangling, must resolve inside.
    if (item.exists() || item.isSymLink()) {
        if (!item.canonicalFilePath().startsWith(prefix))
            return {};
    }
    return FileRef(prefix + name);
}

} // namespace Files
