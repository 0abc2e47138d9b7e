#pragma once

#include "platform/FileRef.h"
#include "pictures/PictureResult.h"

#include <QByteArray>
#include <QSaveFile>

// One picture file being written. The bytes go to a temporary file beside the
// target, which replaces the target only when every write and the close have
// succeeded; on a failure or a cancel nothing stays behind.
class PictureFile {
public:
    explicit PictureFile(const FileRef &file);

    // False when the file cannot be created; failure() then gives the message.
    bool create();

    // Each returns false once a write has failed; later calls do nothing.
    bool write(const QByteArray &bytes);
    bool seek(qint64 position);
    qint64 position() const { return file_.pos(); }

    // Replaces the target with what was written.
    PictureResult commit();
    // Drops what was written (a cancel).
    void discard();

    // The message for a file that cannot be created.
    PictureResult creationFailure() const;

    static QString couldNotCreateMessage(const QString &name);

private:
    PictureResult writeFailure() const;

    FileRef ref_;
    QSaveFile file_;
    bool failed_ = false;
};
