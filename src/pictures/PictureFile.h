#pragma once

#include "platform/FileRef.h"
#include "pictures/PictureResult.h"

#include <QByteArray>

#include <functional>

class QIODevice;
class SaveBatch;

// The output of one picture writer: a file saved atomically (Files::save, or
// a SaveBatch that replaces its targets when it is committed), so that on a
// failed write or a cancel nothing stays behind. Each write and seek is
// checked; after the first failure the rest do nothing.
class PictureFile {
public:
    // Runs body on the open file. body returns false when it was cancelled.
    // Gives the "Could not create file" failure when the file cannot be
    // created (body does not run), a write failure when a write or the close
    // failed; both name the file and the reason. With a batch the file is
    // saved into it.
    static PictureResult save(const FileRef &file, const std::function<bool(PictureFile &)> &body,
                              SaveBatch *batch);

    // False once a write or seek has failed.
    bool write(const QByteArray &bytes);
    bool seek(qint64 position);

    // The failures of a file that could not be created or written, with the
    // reason (the system's, or why the path was refused).
    static QString couldNotCreateMessage(const QString &name, const QString &reason);
    static QString couldNotWriteMessage(const QString &name, const QString &reason);

private:
    explicit PictureFile(QIODevice &out) : out_(out) {}

    QIODevice &out_;
    bool failed_ = false;
};
