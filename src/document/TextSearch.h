#pragma once

#include <QString>

// Searching and replacing in the title-list text. Positions count characters
// from 1; the editor's selection start counts from 0.
namespace TextSearch {

// The position of the first occurrence of find that begins at or after start
// (below 1 counts as 1), compared ignoring case or exactly; occurrences may
// overlap. 0 when there is none. With case counting, the search passes
// occurrences that differ in case until one matches exactly, or until one
// begins after end, whose position it returns (a caller's "no hit", see
// isHit). An empty find text finds nothing.
qint32 findfunction(const QString &text, const QString &find, qint32 start, qint32 end,
                    bool casesensitive);

// Whether a findfunction result is an occurrence in range.
bool isHit(qint32 position, qint32 end);

struct ReplaceAllResult {
    QString text;          // the whole new text
    qint32 count = 0;      // replacements made
    qint32 selStart = 0;   // the selection afterwards (from 0)
    qint32 selLength = 0;
};

// Replaces every occurrence lying wholly in positions start..end, scanning
// left to right without overlap ("aaaa", "aa" makes 2). With no occurrence
// the text is the same and the selection covers the range; otherwise the
// caret stands right after the new range. An end below start - 1 counts as
// an empty range; nothing outside the range changes.
ReplaceAllResult replaceAll(const QString &text, const QString &find, qint32 start, qint32 end,
                            bool casesensitive, const QString &replacement);

} // namespace TextSearch
