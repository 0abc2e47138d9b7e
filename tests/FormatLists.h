#pragma once

#include <QStringList>

// The export menu as users meet it, written once for every test that walks
// the export formats: a format lost, added or moved changes this list and no
// test's own copy. (The import formats' tests walk the registry's rows.)
namespace FormatLists {

// The export menu, in its order.
inline const QStringList exportMenu = {
    "Adobe Encore Image", "Adobe Encore Text", "Avid DS", "Blue Ray BDN", "Cinetyp Timecode",
    "DLP Cinema", "Digital Cinema Distribution Master Subtitle", "EBU (stl binary)", "EBU Arte",
    "EDL CMX3600", "EDL Premiere", "FAB", "Final Cut Pro XML", "QuickTime SMIL",
    "QuickTime SMIL Text (under)", "QuickTime SMIL Text (over)", "Quicktime Text", "SAMI",
    "Scantitling", "SoftNI SUB", "Sonic Producer", "Sonic Scenarist", "Spruce Maestro",
    "STL Graphic", "STL Text", "Subrip", "Corantine 1.1", "Substation Alpha", "Text",
    "Text without comments", "Timed Text",
};

} // namespace FormatLists
