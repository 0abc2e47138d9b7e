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

} // namespace SkippedBlock
