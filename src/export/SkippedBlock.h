#pragma once

#include <QString>

// How a reader names the first block it skipped, after the count it tells:
// converters and reading exporters alike.
namespace SkippedBlock {

// A line as a message quotes it: trimmed, and cut where it runs long.
QString quoted(const QString &line);

// Where the block stands: at `line` of the text (from 1), quoted (already
// cut by quoted); `one`: it is the only block skipped.
QString where(qint32 line, const QString &quotedLine, bool one);

// What a list whose blocks end at an empty line tells of its titles whose
// text holds a line in the form of a time line (TimecodeDigits::isTimeLine),
// which a line of blanks before it joined to the title: how many, and the
// first by its number (from 1), its first line and that line, both quoted.
QString timingInText(qsizetype count, qsizetype title, const QString &quotedLine, const QString &quotedTiming);
// The first of lines (from `from` on) that such a line of blanks joined: a
// line in the form of a time line right after a line of blanks (or one a
// reader trimmed to nothing); -1 for none.
// A time line's form alone is no sign: a text may hold one as it stands.
qsizetype joinedTimeLine(const QStringList &lines, qsizetype from = 0);

} // namespace SkippedBlock
