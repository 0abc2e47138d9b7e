#pragma once

#include <QStringList>

// The format lists as users meet them, written once for every test that
// walks the formats: a format lost, added or moved changes these lists and
// no test's own copy.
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

// Every import format, in the format table's order: its label, whether an
// exporter reads it, and whether it reads the file's bytes unchanged.
struct ImportRow {
    const char *label;
    bool exporter;
    bool raw;
};
inline constexpr ImportRow importTable[] = {
    {"Adobe Encore Text", false, false}, {"Adobe Encore Image", false, false},
    {"Blue Ray BDN", true, false}, {"BSPlayer", false, false}, {"Avid DS", false, false},
    {"Titra 3", false, false}, {"CapMaker Plus (.cap)", false, true}, {"Cavena (.890)", false, true},
    {"CIP Tempo", false, false}, {"Cheetah (.asc)", false, false}, {"Cinetyp Film", false, false},
    {"Cinetyp TimeCode", false, false}, {"Cinetyp TimeCode 2", false, false},
    {"Closed Caption", false, false}, {"Digital Cinema Distribution Master Subtitle", true, false},
    {"DLP Cinema", true, false}, {"Caption Oneliner", true, false}, {"CMX 3600", false, false},
    {"EBU (STL Binary)", false, true}, {"EBU (STL Binary) Teletext", false, true},
    {"EuroLab", false, false}, {"EuroLab 2", false, false}, {"FAB", false, false},
    {"Filmtext Studio", false, false}, {"FinalCutPro Text Effect XML", false, true},
    {"Flying Sky", false, false}, {"Ledit10", false, false}, {"Mauritius Film", false, false},
    {"MTL Text", false, false}, {"Online CaptionMaker (.onl)", false, true}, {"PAC", false, true},
    {"Power Subtitling", false, false}, {"QuickTime", false, false}, {"Softitler", false, false},
    {"Softitrage", false, false}, {"SoftNI SUB", true, false}, {"Sonic Producer", false, false},
    {"Sonic Scenarist (.sst)", false, false}, {"Structured Titles", false, false},
    {"STL Text", false, false}, {"Cavena SUB", false, false}, {"Subrip (.srt)", false, false},
    {"Substation Alpha (.ssa)", false, false}, {"Tempo", false, false}, {"TimeCode", false, false},
    {"TimeCode @", false, false}, {"TMPGEnc DVD Author 3", true, false}, {"Transscript", false, false},
    {"Titra", false, false}, {"Titra 2", false, false}, {"Titra 4", false, false},
    {"Titracode", false, false}, {"Scantitling", true, false},
};

// The import format menu as users see it, top to bottom.
inline const QStringList importMenu = {
    "Adobe Encore Image", "Adobe Encore Text", "Avid DS", "Blue Ray BDN", "BSPlayer",
    "CapMaker Plus (.cap)", "Caption Oneliner", "Cavena (.890)", "Cavena SUB", "Cheetah (.asc)",
    "Cinetyp Film", "Cinetyp TimeCode", "Cinetyp TimeCode 2", "CIP Tempo", "Closed Caption",
    "CMX 3600", "Digital Cinema Distribution Master Subtitle", "DLP Cinema", "EBU (STL Binary)",
    "EBU (STL Binary) Teletext", "EuroLab", "EuroLab 2", "FAB", "Filmtext Studio",
    "FinalCutPro Text Effect XML", "Flying Sky", "Ledit10", "Mauritius Film", "MTL Text",
    "Online CaptionMaker (.onl)", "PAC", "Power Subtitling", "QuickTime", "Scantitling",
    "Softitler", "Softitrage", "SoftNI SUB", "Sonic Producer", "Sonic Scenarist (.sst)", "STL Text",
    "Structured Titles", "Subrip (.srt)", "Substation Alpha (.ssa)", "Tempo", "TimeCode",
    "TimeCode @", "Titra", "Titra 2", "Titra 3", "Titra 4", "Titracode", "TMPGEnc DVD Author 3",
    "Transscript",
};

} // namespace FormatLists
