#pragma once

#include <QString>

// Selections retyped, where the first letter typed equals the selection's
// first or last one, or the whole word is typed again: one Undo gives back
// the list and the selection, whatever the texts alone tell.
namespace Retypes {

inline const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rThird title ok\r\r"
                                           "/tc 00:00:03:00 00:00:04:00\rTwo lines\rhere");

struct Retype {
    const char *what;
    QString selected; // the first text of the list that is selected
    QString typed;    // typed over it a letter at a time
};

inline const Retype rows[] = {
    {"first letter is the selection's second", "ird ", "iXY"},
    {"first letter is the selection's last", "ird", "dog"},
    {"first letter is the selection's first", "Third", "This"},
    {"the same word", "title", "title"},
    {"one letter, the selection's last", "title", "e"},
    {"across lines, the selection's first letter", "ok\r\r/tc 00:00:03:00 00:00:04:00\rTwo", "okay"},
    {"across lines, the selection's last letter", "title ok\r\r/tc 00:00:03:00 00:00:04:00\rTwo", "o"},
};

// The list with the row's selection retyped.
inline QString retyped(const Retype &row)
{
    return QString(list).replace(list.indexOf(row.selected), row.selected.size(), row.typed);
}

} // namespace Retypes
