/*
 * Keeps the export formats in one constant table and answers lookups from it. Each row is filled
 * by position, so its values must follow the order of PictureFormat's fields. A format is found by
 * name, after which its row supplies the file extension.
 */
#include "pictures/PictureFormat.h"

#include "platform/Text.h"

namespace {

using F = PictureFormat;
// Compression codes as the TIFF standard numbers them; rows with another writer carry None.
constexpr qint32 None = 1;
constexpr qint32 PackBits = 32773;

// "TIFF-mask" and "PNG-DVD" are not offered but are honoured when a document
// or the preferences hold them.
const PictureFormat formats[] = {
    {QStringLiteral("BMP-DVD"), true, F::Renderer::DVD, F::Writer::BMP8, F::Input::ColourOnly,
     true, None, false, F::Extension::Bmp},
    {QStringLiteral("PICT"), true, F::Renderer::Normal, F::Writer::PICTPair,
     F::Input::ColourAndMask, false, None, false, F::Extension::Pict},
    {QStringLiteral("PICT-alpha"), true, F::Renderer::Normal, F::Writer::PICT,
     F::Input::ColourAndMask, true, None, false, F::Extension::Pict},
    {QStringLiteral("PNG"), true, F::Renderer::Normal, F::Writer::PNG, F::Input::ColourAndMask,
     false, None, false, F::Extension::Png},
    {QStringLiteral("TIFF-RLE"), true, F::Renderer::Normal, F::Writer::TIFF,
     F::Input::ColourAndMask, true, PackBits, false, F::Extension::Tiff},
    {QStringLiteral("TIFF"), true, F::Renderer::Normal, F::Writer::TIFF, F::Input::ColourAndMask,
     true, None, false, F::Extension::Tiff},
    {QStringLiteral("TIFF-DVD"), true, F::Renderer::DVD, F::Writer::TIFF, F::Input::ColourOnly,
     true, PackBits, true, F::Extension::Tiff},
    {QStringLiteral("TIFF-mask"), false, F::Renderer::Normal, F::Writer::TIFF, F::Input::MaskOnly,
     true, PackBits, true, F::Extension::Tiff},
    {QStringLiteral("PNG-DVD"), false, F::Renderer::DVD, F::Writer::PNG, F::Input::ColourOnly,
     false, None, false, F::Extension::Png},
};

} // namespace

// Compares whole names, so "tiff" passes the TIFF-RLE row and finds TIFF. The pointer leads into
// the static table: callers must not delete it, and must check it for nullptr.
const PictureFormat *PictureFormat::find(const QString &name)
{
    for (const PictureFormat &format : formats) {
        if (Text::equalsIgnoreCase(format.name, name))
            return &format;
    }
    return nullptr;
}

// Table order is menu order, so moving a row moves its menu entry. As the table stands this gives
// seven names, from BMP-DVD to TIFF-DVD.
QStringList PictureFormat::menuNames()
{
    QStringList names;
    for (const PictureFormat &format : formats) {
        if (format.inMenu)
            names.append(format.name);
    }
    return names;
}

QString PictureFormat::extensionWith(const QString &tiffextension,
                                     const QString &pictextension) const
{
    // TIFF and PICT extensions are returned just as the caller gave them, with no dot added, while
    // the fixed ones bring their own.
    switch (extension) {
    case Extension::Tiff: return tiffextension;
    case Extension::Pict: return pictextension;
    case Extension::Bmp: return QStringLiteral(".bmp");
    case Extension::Png: return QStringLiteral(".png");
    }
    return {};
}
