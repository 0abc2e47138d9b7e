#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The one rule of an Adobe Encore Text title line, for its writer and its
// reader: a line whose words (cut at white space, a no-break space too, a
// run of it parting once) give two times in their place, after the title's
// number or without one. A time is of a label's shape or digits alone, of
// any length, signed or not, whether or not the rule of labels reads it.
namespace EncoreTitleLine {

// The line as its words are cut: every white space a blank, so that
// ReaderContext::words cuts it and each word stands where it stood.
QString blanked(const QString &line);
// Whether a word stands in a time's place as a time.
bool standsForTime(const QString &word);
// Whether it does with separators ("00:00:03:00", "--:--"): digits alone
// stand for a time only beside another.
bool standsForSeparatedTime(const QString &word);
// The index of the word where a title line has its in point: 1 after the
// title's number, 0 where the first word holds ":".
qsizetype inPlace(const QStringList &words);

// The index of the in point's word of a line cut into these words; none
// for a line of text.
std::optional<qsizetype> inWord(const QStringList &words);

} // namespace EncoreTitleLine
