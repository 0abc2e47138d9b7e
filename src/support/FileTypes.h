#pragma once

#include "support/FileType.h"

#include <QList>
#include <QString>
#include <QStringList>

// The eighteen file types of the application, one module property each, made
// at start-up by Initialize. A filter is a type name or several joined by ";".
namespace FileTypes {

extern FileType pTEXT;
extern FileType pMyPref;
extern FileType pTIFF;
extern FileType pTEMP;
extern FileType pCorantine;
extern FileType pAnyTEXT;
extern FileType pPICT;
extern FileType pAny;
extern FileType pVideoQuicktime;
extern FileType pVideoXDv;
extern FileType pVideoMp4;
extern FileType pVideoMpeg;
extern FileType pVideoMMCH;
extern FileType pVideoXMsvideo;
extern FileType pEBU;
extern FileType pSmil;
extern FileType pImageXBmp;
extern FileType pPNG;

// Fills the eighteen properties in their order.
void Initialize();

// The registered types, in their order; empty before Initialize.
QList<FileType> all();

// The name patterns a filter offers: "*.ext" for each extension of each named
// type, and "*" (every file) for a named type without extensions, such as
// "any", since Linux keeps no type codes. Unknown names offer nothing.
QStringList patterns(const QString &filter);

// The filter as the one entry of a file chooser: "names (*.a *.b)"; none for
// a filter of every file ("any", "TEXT"), which the chooser offers by itself.
QStringList dialogFilters(const QString &filter);

// Whether the filter offers a file of that name (extensions ignore case).
bool admits(const QString &filter, const QString &fileName);

} // namespace FileTypes
