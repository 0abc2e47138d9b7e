#pragma once

#include "platform/Picture.h"
#include "shell/Installed.h"

#include <QString>

// The user's settings that windows read and the settings window edits; the
// application keeps them in its preferences file.
class Preferences : public Installed<Preferences> {
public:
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
};
