#pragma once

#include <QStringView>

// The one rule of SubRip's angle text, for its writer and its reader, as
// ffmpeg (and so the players built on it) reads it: what it hides as
// markup, what it takes for a face or a line break, and what it shows as
// text (`<<Bonjour>>`, `<tom@subs.org>`, `x < 5`).
namespace SubripTag {

enum class Kind {
    None,      // text, shown as it stands
    Face,      // italic, bold or underline, or its end
    LineBreak, // <br>
    Dropped,   // markup shown as nothing: a font, <s>, a name players do not know
};

struct Tag {
    Kind kind = Kind::None;
    qsizetype size = 0;   // from the "<" through the ">"
    bool closing = false; // "/" after the "<"
    char16_t face = 0;    // 'i', 'b' or 'u' of a face
};

// What the "<" at `at` opens. A "<" opens angle text when it is the last of
// a run of them: an optional "/", then up to 127 bytes (in UTF-8) without
// "<" or ">", line ends included, up to a ">". Its name, after blanks, up to
// the next blank, makes it a tag when it is `font`, one of `b i s u` or `br`
// (`br/`) in any letter case, or, when no blank comes before it and the
// "<" follows no other unless it opens an end, when it is of ASCII letters,
// digits, "_" and "/" alone (`<3>`, `<>`, `</x>`; not `<a-b>`, `< x>`,
// `<<x>`).
Tag tagAt(QStringView text, qsizetype at);

} // namespace SubripTag
