#pragma once

#include <QByteArray>
#include <QString>

// A path-based reference to a file or folder.
class FileRef {
public:
    FileRef() = default;
    explicit FileRef(const QString &path);

    bool isNull() const { return path_.isEmpty(); }
    QString path() const { return path_; }
    QString name() const;
    FileRef parent() const;
    FileRef child(const QString &name) const; // no checks: see Files::safeChild for outside names
    bool exists() const;
    bool isFolder() const;

    // The form stored in files: the absolute path in UTF-8.
    QByteArray persistentForm() const;
    // The reference a stored form resolves to; a null reference when none does.
    static FileRef fromPersistentForm(const QByteArray &form);

    // Whether both name the same item: their canonical paths (links resolved;
    // the absolute path for an item that does not exist) are equal, letter
    // case counting.
    bool sameFile(const FileRef &other) const;

    bool operator==(const FileRef &other) const { return path_ == other.path_; }

private:
    QString path_;
};
