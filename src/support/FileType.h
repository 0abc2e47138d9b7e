#pragma once

#include <QString>

// A named kind of file: its file-name extensions (each with its ".", joined
// by ";", empty for none) and its Mac type and creator codes. Dialogs and
// file creation name a type by its name only.
struct FileType {
    QString name;
    QString extensions;
    QString macType;
    QString macCreator;
};
