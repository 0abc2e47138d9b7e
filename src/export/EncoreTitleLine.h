#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The one rule of an Adobe Encore Text title line, for its writer and its
// reader: a line whose words (cut at white space, a no-break space too, a
// run of it parting once) give two times in their place, after the title's
// number or without one. A time is of a label's shape with two separators
// or more, as a timecode has them, signed or not, whether or not the rule
// of labels reads it; digits alone ("555", "1939") and a clock's "10:30"
// are text.
namespace EncoreTitleLine {

// A line cut into its words, each with the place where it begins.
struct Words {
    QStringList words;
    QList<qsizetype> starts;
};
Words words(const QString &line);
// The index of the in point's word of a line cut into these words; none
// for a line of text.
std::optional<qsizetype> inWord(const QStringList &words);
// Whether a time, as inWord takes one ("00:00:03:00", not "10:30"), stands
// in the in time's place, a blank inside it or not, where inWord finds no
// title line: a title line whose out label is empty or has a blank inside,
// or whose in label has one, reads so.
bool holdsOneTime(const QStringList &words);

} // namespace EncoreTitleLine
