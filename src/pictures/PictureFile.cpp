#include "pictures/PictureFile.h"

#include "platform/Files.h"
#include "platform/SaveBatch.h"

#include <QIODevice>

PictureResult PictureFile::save(const FileRef &file,
                                const std::function<bool(PictureFile &)> &body, SaveBatch *batch,
                                bool *created)
{
    bool opened = false;
    bool cancelled = false;
    QString writeError;
    const auto writer = [&](QIODevice &out) {
        opened = true;
        PictureFile picture(out);
        cancelled = !body(picture);
        if (picture.failed_)
            writeError = out.errorString();
        return !cancelled && !picture.failed_;
    };
    const Files::SaveResult saved = batch ? batch->save(file, writer) : Files::save(file, writer);
    if (created)
        *created = opened;
    if (!opened)
        return PictureResult::failed(couldNotCreateMessage(file.name()));
    if (cancelled)
        return PictureResult::cancelled();
    if (!saved)
        return PictureResult::failed(couldNotWriteMessage(file.name(), writeError.isEmpty() ? saved.error : writeError));
    return PictureResult::written();
}

bool PictureFile::write(const QByteArray &bytes)
{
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
    return QStringLiteral("Could not write file ") + name + QStringLiteral("\n\n") + reason;
}

QString PictureFile::couldNotCreateMessage(const QString &name)
{
    return QStringLiteral("Could not create file ") + name
        + QStringLiteral("\n\nA file with the same name may be used by another application.");
}
