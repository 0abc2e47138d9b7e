#include "pictures/PictureExport.h"

#include "pictures/PictureFile.h"
#include "pictures/TIFFExport.h"

PictureExport::PictureExport(const PictureFormat &format, const FileRef &folder,
                             const QString &prefix, const QString &tiffextension,
                             const QString &pictextension)
    : format_(format), folder_(folder), prefix_(prefix),
      extension_(format.extensionWith(tiffextension, pictextension))
{
}

FileRef PictureExport::picturePath(const FileRef &folder, const QString &prefix,
                                   const QString &name, const QString &suffix)
{
    const QString fileName = prefix + name + suffix;
    if (folder.isNull() || fileName.isEmpty() || fileName == QLatin1String(".")
        || fileName == QLatin1String("..") || fileName.contains(QLatin1Char('/'))
        || fileName.contains(QChar(0)))
        return {};
    return folder.child(fileName);
}

QList<FileRef> PictureExport::paths(const QString &name) const
{
    QList<FileRef> files{picturePath(folder_, prefix_, name, extension_)};
    if (format_.writer == PictureFormat::Writer::PICTPair)
        files.append(picturePath(folder_, prefix_, name + QStringLiteral("mask"), extension_));
    for (const FileRef &file : files) {
        if (file.isNull())
            return {};
    }
    return files;
}

PictureResult PictureExport::write(const QString &name, const QImage &colour, const QImage &mask,
                                   const CropBox &crop) const
{
    const QList<FileRef> files = paths(name);
    if (files.isEmpty())
        return PictureResult::failed(
            PictureFile::couldNotCreateMessage(prefix_ + name + extension_));

    switch (format_.input) {
    case PictureFormat::Input::ColourAndMask:
        if (format_.writer == PictureFormat::Writer::PICTPair) {
            const PictureResult first = writeOne(files[0], colour, QImage(), crop);
            return first.isWritten() ? writeOne(files[1], mask, QImage(), crop) : first;
        }
        return writeOne(files[0], colour, mask, crop);
    case PictureFormat::Input::ColourOnly:
        return writeOne(files[0], colour, QImage(), crop);
    case PictureFormat::Input::MaskOnly:
        return writeOne(files[0], mask, QImage(), crop);
    }
    return PictureResult::written();
}

PictureResult PictureExport::writeOne(const FileRef &file, const QImage &picture,
                                      const QImage &mask, const CropBox &crop) const
{
    TIFFExport writer(file.path());
    if (format_.crop) {
        writer.top = crop.top;
        writer.bottom = crop.bottom;
        writer.left = crop.left;
        writer.right = crop.right;
    }
    writer.compression = format_.compression;
    writer.defaultwhite = format_.defaultwhite;
    writer.setCancelCheck(cancelRequested_);

    switch (format_.writer) {
    case PictureFormat::Writer::TIFF: return writer.SaveAsTIFF(picture, mask);
    case PictureFormat::Writer::PICT:
    case PictureFormat::Writer::PICTPair: return writer.SaveAsPICT(picture, mask);
    case PictureFormat::Writer::BMP8: return writer.SaveAsBMP8(picture);
    case PictureFormat::Writer::PNG: return writer.SaveAsPNG(picture, mask);
    }
    return PictureResult::written();
}
