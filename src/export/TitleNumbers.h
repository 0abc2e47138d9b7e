#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Titles and other names as a warning lists them.
namespace TitleNumbers {

// "A", "A and B", "A, B and C".
QString listed(const QStringList &names);

// "title 4", "titles 4 and 9", "titles 1, 2, 3, 4, 5 and 7 more": the
// first five named, the rest counted.
QString named(const QList<qint32> &numbers);

} // namespace TitleNumbers
