#pragma once

#include "platform/FileRef.h"
#include "pictures/PictureResult.h"

#include <QByteArray>

#include <functional>

class QIODevice;

// The output of one picture writer: a file saved atomically (Files::save), so
// that on a failed write or a cancel nothing stays behind. Each write and seek
// is checked; after the first failure the rest do nothing.
class PictureFile {
public:
    // Runs body on the open file. body returns false when it was cancelled.
    // Gives the "Could not create file" failure when the file cannot be
    // created (body does not run), a write failure when a write or the close
    // failed; both name the file and the reason.
    static PictureResult save(const FileRef &file, const std::function<bool(PictureFile &)> &body,
                              bool *created = nullptr);

    // False once a write or seek has failed.
    bool write(const QByteArray &bytes);
    bool seek(qint64 position);

    // The failure of a file that could not be created, with the reason
    // (the system's, or why the path was refused).
    static QString couldNotCreateMessage(const QString &name, const QString &reason);

private:
    explicit PictureFile(QIODevice &out) : out_(out) {}

    QIODevice &out_;
    bool failed_ = false;
};
