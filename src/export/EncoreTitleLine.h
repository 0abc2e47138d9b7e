#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The one rule of an Adobe Encore Text title line, for its writer and its
// reader: a line whose words (cut at blanks, a run of them parting once, as
// ReaderContext::words cuts them) give two times in their place, after the
// title's number or without one. A time is of a timecode's form, signed or
// not, whether or not the rule of labels reads it.
namespace EncoreTitleLine {

// The index of the in point's word of a line cut into these words; none
// for a line of text.
std::optional<qsizetype> inWord(const QStringList &words);

} // namespace EncoreTitleLine
