#pragma once

#include <QString>

// The control words the RTF reader acts on, by what they do. Words that are
// not listed (including those RTF defines but the reader does not model)
// have no effect of their own.
namespace RtfControlWords {

enum class Action {
    None,
    Version,         // "rtf"
    CharacterSet,    // "ansi", "mac", "pc", "pca", "deflang"
    CodePage,        // "ansicp", "ansicpg"
    UnicodeSkip,     // "uc"
    DefaultFont,     // "deff"
    FontTable,       // "fonttbl"
    ColorTable,      // "colortbl"
    StyleSheet,      // "stylesheet"
    Style,           // "s"
    Info,            // "info"
    SkipGroup,       // skipped destinations and "*"
    Alignment,       // "pard", "ql", "qc", ...: `value` is the alignment
    Plain,
    Bold, Italic, Underline, Outline, Shadow, Capitals, SmallCapitals,
    UnderlineOn,     // "uld", "uldb", "ulw"
    UnderlineOff,    // "ulnone"
    FontSize, Expand, Font, ForegroundColor, BackgroundColor,
    Text,            // writes `text`
    HexEscape,       // "'"
    LongDate, ShortDate, ShortTime,
    Unicode,         // "u"
};

struct Entry {
    Action action = Action::None;
    int value = 0;
    const char16_t *text = nullptr;
};

// The entry of a word, compared without regard to case.
Entry lookup(const QString &word);

} // namespace RtfControlWords
