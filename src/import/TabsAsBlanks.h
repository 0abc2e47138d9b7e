#pragma once

#include <QString>
#include <QStringList>

// A document's title-list editor takes a tab for a line end, as a pasted
// table wants (TitleListText::withoutControlCharacters): a list handed to a
// document would part a text line at each tab, and what follows the tab
// ("/tc ...", an empty line) would read as a command or a new title. An
// import whose list is to become a document's gives such a tab as a blank.
namespace TabsAsBlanks {

// list (title-list text) with every tab of its text lines a blank, its
// command lines as they stand; what the user is told of it, read from the
// file named documentname: how many titles held one and the first of them;
// nothing when none did.
QStringList give(QString &list, const QString &documentname);

} // namespace TabsAsBlanks
