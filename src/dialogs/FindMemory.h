#pragma once

#include "shell/Installed.h"

#include <QString>

// What the find window keeps in the application between uses: the texts,
// the choices and its place.
class FindMemory : public Installed<FindMemory> {
public:
    QString replacetext;
    QString findtext;
    bool capitalcheck = false;
    qint32 findwhere = 0;
    qint32 findtop = 0;
    qint32 findleft = 0;
    // Whether a find window has closed since the start, storing its place there.
    bool findplacestored = false;
};
