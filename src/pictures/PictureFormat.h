#pragma once

#include <QString>
#include <QStringList>

// One export format of a document: how its titles are rendered and which
// writer, crop, compression and extension make their files. Format names
// match in any letter case.
struct PictureFormat {
    enum class Renderer { Normal, DVD };
    // PICTPair writes the colour picture and the mask picture as two plain PICT
    // files, name + ext and name + "mask" + ext.
    enum class Writer { TIFF, PICT, PICTPair, BMP8, PNG };
    // What the writer gets as its picture and its mask.
    enum class Input { ColourAndMask, ColourOnly, MaskOnly };
    enum class Extension { Tiff, Pict, Bmp, Png };

    QString name;
    bool inMenu;
    Renderer renderer;
    Writer writer;
    Input input;
    bool crop;
    qint32 compression; // the TIFF writer's compression: 1 or 32773
    bool defaultwhite;
    Extension extension;

    // The format of that name; nullptr for a name that writes no file.
    static const PictureFormat *find(const QString &name);
    // The rows of the format menu, in order.
    static QStringList menuNames();

    // The extension of its files, given the application's TIFF and PICT extensions.
    QString extensionWith(const QString &tiffextension, const QString &pictextension) const;
};
