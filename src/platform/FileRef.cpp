/*
 * Holds one path string and answers questions about it through QFileInfo at the time of each call,
 * so nothing about the file is cached. An empty path is the null reference.
 */
#include "platform/FileRef.h"

#include <QDir>
#include <QFileInfo>

// Cleaning makes "/a/./b/" and "/a/b" the same text, which operator== relies on.
FileRef::FileRef(const QString &path) : path_(path.isEmpty() ? QString() : QDir::cleanPath(path)) {}

QString FileRef::name() const
{
    return QFileInfo(path_).fileName();
}

FileRef FileRef::parent() const
{
    if (isNull())
        return {};
    const QString dir = QFileInfo(path_).absolutePath();
    // The root is its own parent, so equality here ends a walk upwards with a null reference.
    return dir == path_ ? FileRef() : FileRef(dir);
}

FileRef FileRef::child(const QString &name) const
{
    return FileRef(path_ + QLatin1Char('/') + name);
}

bool FileRef::exists() const
{
    return !isNull() && QFileInfo::exists(path_);
}

bool FileRef::isFolder() const
{
    return !isNull() && QFileInfo(path_).isDir();
}

namespace {

QString canonicalOrAbsolute(const QString &path)
{
    const QFileInfo info(path);
    // Qt gives an empty canonical path for an item that does not exist.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

bool FileRef::sameFile(const FileRef &other) const
{
    if (isNull() || other.isNull())
        return false;
    return canonicalOrAbsolute(path_) == canonicalOrAbsolute(other.path_);
}

QByteArray FileRef::persistentForm() const
{
    return QFileInfo(path_).absoluteFilePath().toUtf8();
}

FileRef FileRef::fromPersistentForm(const QByteArray &form)
{
    const QString path = QString::fromUtf8(form);
    if (path.isEmpty() || form.contains('\0') || !QFileInfo::exists(path))
        return {};
    return FileRef(path);
}
