/*
 * Saves one picture through a callback and turns the outcome into a PictureResult. The callback
 * writes through a PictureFile that remembers its first failure, and save() uses that and the
 * callback's answer to tell the saver whether the content is complete.
 */
#include "pictures/PictureFile.h"

#include "platform/Files.h"
#include "platform/SaveBatch.h"
#include "platform/Labels.h"

#include <QIODevice>

namespace {

// A reason in the system's words ("no space left on device", "it is a
// folder, not a regular file") as a sentence of its own.
QString sentence(const QString &reason)
{
    if (reason.isEmpty())
        return reason;
    // Only the first letter and the end change: "no space left on device" becomes "No space left
    // on device."
    QString text = reason.at(0).toUpper() + reason.mid(1);
    return text.endsWith(u'.') ? text : text + u'.';
}

} // namespace

PictureResult PictureFile::save(const FileRef &file,
                                const std::function<bool(PictureFile &)> &body, SaveBatch *batch)
{
    bool opened = false;
    bool cancelled = false;
    const auto writer = [&](QIODevice &out) {
        // Still false after the save when the saver never got as far as calling writer, which is
        // how a creation failure is told from a write failure.
        opened = true;
        PictureFile picture(out);
        cancelled = !body(picture);
        return !cancelled && !picture.failed_;
    };
    const Files::SaveResult saved = batch ? batch->save(file, writer) : Files::save(file, writer);
    if (!opened)
        return PictureResult::failedFile(file.name(), couldNotCreateMessage(file.name(), saved.error));
    // Tested before saved, because a cancel also makes writer return false and would otherwise
    // read as a write failure.
    if (cancelled)
        return PictureResult::cancelled();
    if (!saved)
        return PictureResult::failedFile(file.name(), couldNotWriteMessage(file.name(), saved.error));
    return PictureResult::written();
}

bool PictureFile::write(const QByteArray &bytes)
{
    // A short write counts as a failure too: 100 bytes taken of 512 sets failed_.
    if (!failed_ && out_.write(bytes) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool PictureFile::seek(qint64 position)
{
    if (!failed_ && !out_.seek(position))
        failed_ = true;
    return !failed_;
}

QString PictureFile::couldNotWriteMessage(const QString &name, const QString &reason)
{
    return Labels::text("picturecouldnotwrite", "Could not write file ^1\n\n^2", {name, sentence(reason)});
}

QString PictureFile::couldNotCreateMessage(const QString &name, const QString &reason)
{
    return Labels::text("picturecouldnotcreate", "Could not create file ^1\n\n^2", {name, sentence(reason)});
}
