#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Subtitle;

// Cutting one title block into two and joining two blocks into one, as the
// spotting edits do. The texts are read from the block's text lines, so a
// text longer than a parsed title keeps (256 characters) loses nothing.
namespace TitleSplitJoin {

// Where a text is divided when the caret gives no place: for a one-line text
// the first space from the middle on (or past the end), for a text of several
// lines the end of its first line. Characters before the result go first.
int divisionPoint(const QString &text);

struct SplitResult {
    QString first;  // block from the title's in point to splitText
    QString second; // block from secondInText to the title's out point
};

// Cuts a block at `division` characters of its text (kept within the text).
// The first part runs from the title's in point to firstOutText, the second
// from secondInText to its out point; both keep the other command lines, and
// the second part's picture file name (when the block names one) gets an
// "a". Blank space and one line end are trimmed at the cut.
SplitResult split(const QString &block, int division, const QString &firstOutText,
                  const QString &secondInText, const std::shared_ptr<Subtitle> &style);

// One block from two: the first block's command lines, the second's command
// lines other than "/file", "/style" and "/tc", then the first text, a space
// and the second text; timed from the first in point to the second out point
// and named as the first.
QString join(const QString &firstBlock, const QString &secondBlock, const std::shared_ptr<Subtitle> &style);

// The whole text of a block's text lines, without the 256-character cut.
QString fullText(const QString &block);

} // namespace TitleSplitJoin
