#pragma once

#include <QStringView>

#include <optional>

// The one rule of SubRip's angle text, for its writer and its reader: the
// text a "<" opens ("<", an optional "/", then text without "<" or ">", nor
// a line end, up to a ">"), and which of it the program's own reader takes
// for a tag, keeping the title's faces and dropping the rest, so that the
// writer gives every such tag but the title's own its stand-in.
namespace SubripTag {

struct Angle {
    bool closing = false; // "/" after the "<"
    QStringView inside;   // between that and the ">"
};

// The angle text the "<" at `at` opens; none where another "<", a line end
// or the text's end comes before a ">".
std::optional<Angle> angleAt(QStringView text, qsizetype at);

// Whether the reader takes it for a tag: its inside begins with an ASCII
// letter ("<font color=red>", "</i>", "<a-b>"; not "< b>", "<3>").
bool isReadersTag(const Angle &angle);

} // namespace SubripTag
