/*
 * Turns a title into picture files. exportTitle() renders the text, derives a crop box from the
 * rendered block and the mask, and passes both pictures to write(). There the target names are
 * settled before any file is written; the format's input then picks which pictures go out, and its
 * writer picks the file kind and whether there are two files. Each file ends in writeOne(), a PICT
 * pair by way of a batch of its own. The writing methods are const and change no members, so the
 * cancel token has to be set before they run.
 */
#include "pictures/PictureExport.h"

#include "pictures/PictureFile.h"
#include "pictures/TIFFExport.h"
#include "platform/Files.h"
#include "platform/Picture.h"
#include "platform/SaveBatch.h"
#include "style/RenderedBlock.h"
#include "style/avxNumber.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "titles/OneTitle.h"

#include <optional>

// The format is kept by reference and must outlive this object; the extension is chosen once here,
// so later changes to the two extension strings have no effect.
PictureExport::PictureExport(const PictureFormat &format, const FileRef &folder,
                             const QString &prefix, const QString &tiffextension,
                             const QString &pictextension)
    : format_(format), folder_(folder), prefix_(prefix),
      extension_(format.extensionWith(tiffextension, pictextension))
{
}

QString PictureExport::fileName(const QString &prefix, const QString &name, const QString &suffix)
{
    return prefix + name + suffix;
}

QString PictureExport::fileNameOf(const OneTitle &title)
{
    return fileName(title.prefix, title.GetFilename(), title.suffix);
}

FileRef PictureExport::picturePath(const FileRef &folder, const QString &prefix,
                                   const QString &name, const QString &suffix)
{
    // A missing folder gives no refusal text, so that case passes this test and is left to
    // Files::safeChild().
    if (!nameRefusal(folder, prefix, name, suffix).isEmpty())
        return {};
    return Files::safeChild(folder, fileName(prefix, name, suffix));
}

QString PictureExport::nameRefusal(const FileRef &folder, const QString &prefix,
                                   const QString &name, const QString &suffix)
{
    // A missing folder is no fault of the name: the file just cannot be made.
    if (folder.isNull() || !folder.isFolder())
        return {};
    // "/file ." would write "..bmp": a hidden file, which the user never sees.
    const QString base = prefix + name;
    // Prefix and name are tested without the suffix, which would hide that they are empty: "" with
    // ".bmp" makes ".bmp". An empty name with prefix "A" passes.
    if (base.isEmpty())
        return Labels::text("picturenameempty", "the title's file name is empty, which would make a hidden file");
    if (base == QLatin1String(".") || base == QLatin1String(".."))
        return Labels::text("picturenamehidden", "the title's file name is \"^1\", which would make a hidden file",
                            {base});
    return Files::refusalOfChild(folder, base + suffix);
}

QString PictureExport::notEnoughMemoryMessage()
{
    return Labels::text("picturenomemory", "ExportTitle: Not enough memory to create frame and alpha");
}

// For a pair with prefix "A_", name "one" and extension ".pct" the list is "A_one.pct", then
// "A_onemask.pct"; writePair() relies on that order.
QList<FileRef> PictureExport::paths(const QString &name) const
{
    QList<FileRef> files{picturePath(folder_, prefix_, name, extension_)};
    if (format_.writer == PictureFormat::Writer::PICTPair)
        files.append(picturePath(folder_, prefix_, name + QStringLiteral("mask"), extension_));
    // One unusable name empties the whole list, so write() never starts on a pair of which only
    // one file could be made.
    for (const FileRef &file : files) {
        if (file.isNull())
            return {};
    }
    return files;
}

// Has to agree with the number of files that paths() lists for the same writer.
int PictureExport::filesPerTitle() const
{
    return format_.writer == PictureFormat::Writer::PICTPair ? 2 : 1;
}

PictureResult PictureExport::write(const QString &name, const Picture &colour, const Picture &mask,
                                   const CropBox &crop, SaveBatch *batch) const
{
    const QList<FileRef> files = paths(name);
    if (files.isEmpty()) {
        // paths() tells only that something failed, so the reason is looked up again here. The
        // mask's longer name is asked about only when the picture's own name was accepted.
        QString refusal = nameRefusal(folder_, prefix_, name, extension_);
        if (refusal.isEmpty() && format_.writer == PictureFormat::Writer::PICTPair)
            refusal = nameRefusal(folder_, prefix_, name + QStringLiteral("mask"), extension_);
        const QString file = fileName(prefix_, name, extension_);
        if (refusal.isEmpty()) // the folder is missing: no fault of the name
            return PictureResult::failedFile(
                file, PictureFile::couldNotCreateMessage(file, Files::refusalOfChild(folder_, file)));
        return PictureResult::failedFile(
            file, Labels::text("picturenamerefused", "Could not create file ^1\n\nThe name was refused: ^2.",
                               {file, refusal}));
    }

    switch (format_.input) {
    case PictureFormat::Input::ColourAndMask:
        if (format_.writer == PictureFormat::Writer::PICTPair)
            return writePair(files, colour, mask, crop, batch);
        return writeOne(files[0], colour, mask, crop, batch);
    case PictureFormat::Input::ColourOnly:
        // The null picture stands for no mask. For MaskOnly the mask itself goes out as the
        // picture, so writeOne() needs no case for it.
        return writeOne(files[0], colour, Picture(), crop, batch);
    case PictureFormat::Input::MaskOnly:
        return writeOne(files[0], mask, Picture(), crop, batch);
    }
    return PictureResult::written();
}

PictureResult PictureExport::writePair(const QList<FileRef> &files, const Picture &colour,
                                       const Picture &mask, const CropBox &crop, SaveBatch *batch) const
{
    // A colour picture beside another title's mask is no title: the two
    // replace their old files together, or neither does.
    std::optional<SaveBatch> own;
    // Without a caller's batch a local one takes its place, so both cases run the same code below.
    // It is declared before the pair's batch and is therefore destroyed after it.
    SaveBatch &whole = batch ? *batch : own.emplace();
    SaveBatch pair(whole);
    PictureResult result = writeOne(files[0], colour, Picture(), crop, &pair);
    if (result.isWritten())
        result = writeOne(files[1], mask, Picture(), crop, &pair);
    // Leaving before pair.commit() is what keeps a good colour picture from being saved when its
    // mask failed.
    if (!result.isWritten())
        return result;
    pair.commit();
    // Only the local batch is committed here. With a caller's batch the list is empty and the
    // result is that of the writing alone; failures in replacing the old files come up when the
    // caller commits.
    const QList<SaveBatch::Failure> failures = own ? own->commit() : QList<SaveBatch::Failure>();
    if (failures.isEmpty())
        return result;
    const QString file = failures.first().file.name();
    return PictureResult::failedFile(file, PictureFile::couldNotWriteMessage(file, failures.first().error));
}

PictureResult PictureExport::exportTitle(Subtitle &style, const QString &text,
                                         const QString &name, Picture &frame, Picture &mask,
                                         EventReceiver *receiver, SaveBatch *batch) const
{
    // The render is an argument, so it finishes before writeTitle() starts; style, frame and mask
    // are passed by reference and are read there as the renderer left them.
    return writeTitle(renderTitle(style, text, frame, mask, receiver), style, name, frame, mask, batch);
}

RenderedBlock PictureExport::renderTitle(Subtitle &style, const QString &text, Picture &frame,
                                         Picture &mask, EventReceiver *receiver) const
{
    if (format_.renderer == PictureFormat::Renderer::DVD)
        return style.RenderDVD(text, frame, mask, receiver, cancel_);
    return style.render(text, frame, mask, receiver, cancel_);
}

PictureResult PictureExport::writeTitle(const RenderedBlock &found, const Subtitle &style,
                                        const QString &name, const Picture &frame,
                                        const Picture &mask, SaveBatch *batch) const
{
    // A title that did not render gets no file: a blank picture under its
    // name would pass for the title. On the GUI thread the renderer has
    // shown its message already; elsewhere it is kept for the caller.
    if (found.failed)
        return PictureResult::failed(found.message);
    // Rows come from the block the renderer found, columns from the style's text area, and the
    // mask then widens the columns to overlong lines. The box is worked out for every format, but
    // writeOne() uses it only when the format crops.
    const CropBox crop = CropBox::forTitle(found.top, found.bottom, style.left->value,
                                           style.right->value, style.shadowx, style.size)
                             .coveringDrawn(mask);
    return write(name, frame, mask, crop, batch);
}

PictureResult PictureExport::writeOne(const FileRef &file, const Picture &picture,
                                      const Picture &mask, const CropBox &crop,
                                      SaveBatch *batch) const
{
    // A new writer for each file keeps its path, crop and settings out of this object, so
    // simultaneous calls do not share them.
    TIFFExport writer(file.path());
    if (format_.crop) {
        writer.top = crop.top;
        writer.bottom = crop.bottom;
        writer.left = crop.left;
        writer.right = crop.right;
    }
    writer.compression = format_.compression;
    writer.defaultwhite = format_.defaultwhite;
    writer.setCancelToken(cancel_);
    writer.setSaveBatch(batch);

    switch (format_.writer) {
    case PictureFormat::Writer::TIFF: return writer.SaveAsTIFF(picture, mask);
    case PictureFormat::Writer::PICT:
    case PictureFormat::Writer::PICTPair: return writer.SaveAsPICT(picture, mask);
    // This call takes no mask, so one passed in for this format does not reach the file.
    case PictureFormat::Writer::BMP8: return writer.SaveAsBMP8(picture);
    case PictureFormat::Writer::PNG: return writer.SaveAsPNG(picture, mask);
    }
    return PictureResult::written();
}
