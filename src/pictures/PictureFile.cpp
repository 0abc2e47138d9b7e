#include "pictures/PictureFile.h"

PictureFile::PictureFile(const FileRef &file) : ref_(file), file_(file.path()) {}

bool PictureFile::create()
{
    return !ref_.isNull() && file_.open(QIODevice::WriteOnly);
}

bool PictureFile::write(const QByteArray &bytes)
{
    if (!failed_ && file_.write(bytes) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool PictureFile::seek(qint64 position)
{
    if (!failed_ && !file_.seek(position))
        failed_ = true;
    return !failed_;
}

PictureResult PictureFile::commit()
{
    if (failed_) {
        const PictureResult result = writeFailure();
        file_.cancelWriting();
        file_.commit();
        return result;
    }
    if (!file_.commit())
        return writeFailure();
    return PictureResult::written();
}

void PictureFile::discard()
{
    file_.cancelWriting();
    file_.commit();
}

PictureResult PictureFile::creationFailure() const
{
    return PictureResult::failed(couldNotCreateMessage(ref_.name()));
}

QString PictureFile::couldNotCreateMessage(const QString &name)
{
    return QStringLiteral("Could not create file ") + name
        + QStringLiteral("\n\nA file with the same name may be used by another application.");
}

PictureResult PictureFile::writeFailure() const
{
    return PictureResult::failed(QStringLiteral("Could not write file ") + ref_.name()
                                 + QStringLiteral("\n\n") + file_.errorString());
}
