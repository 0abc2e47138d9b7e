#pragma once

#include "platform/Picture.h"
#include "shell/Installed.h"

#include <QString>

// The user's settings that windows read and the settings window edits; the
// application keeps them in its preferences file. The picture settings are
// held here only: what needs them reads them here when it needs them.
class Preferences : public Installed<Preferences> {
public:
    // The picture format a new document window starts with, by name: the
    // last one a window chose or left when it closed.
    QString exportformat;
    Picture backgroundpict;
    QString showbackgroundpicture;
    bool showsavetitle = false;
    QString picturepath;
    qint32 monitorsize = 0;
    QString tiffextension;
    QString tiffcreator;
    QString pictextension;
    QString pictcreator;
    qint32 previewtextsize = 0;
    qint32 editortextsize = 0;
    QString language;
    qint32 splitdistance = 0;
    qint32 readingspeed = 0;

    // A new install's picture settings: "TIFF-RLE" pictures, named ".tif"
    // (or ".pct" for PICT ones).
    void setPictureDefaults()
    {
        exportformat = QStringLiteral("TIFF-RLE");
        tiffextension = QStringLiteral(".tif");
        pictextension = QStringLiteral(".pct");
    }
    // Those settings alone, for what runs without the application.
    static const Preferences &pictureDefaults()
    {
        static const Preferences defaults = [] {
            Preferences preferences;
            preferences.setPictureDefaults();
            return preferences;
        }();
        return defaults;
    }
};
