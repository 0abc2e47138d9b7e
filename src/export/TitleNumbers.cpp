/*
 * Turns title numbers and other names into the wording of a warning. A list that is named in full
 * gets its last "and" from the same joining code that plain names use; a longer one is cut and
 * ends in a count.
 */
#include "export/TitleNumbers.h"

#include "platform/Labels.h"

namespace {

// The titles named in a warning; the rest are counted.
constexpr qsizetype namedTitles = 5;

} // namespace

namespace TitleNumbers {

QString listed(const QStringList &names)
{
    // One name stands alone, and an empty list gives an empty string.
    if (names.size() < 2)
        return names.join(QString());
    return Labels::text("listand", "^1 and ^2",
                        {names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last()});
}

QString named(const QList<qint32> &numbers)
{
    QStringList names;
    for (const qint32 number : numbers.mid(0, namedTitles))
        names << QString::number(number);
    if (numbers.size() == 1)
        return Labels::text("ebutitle", "title ^1", {names[0]});
    if (numbers.size() <= namedTitles)
        return Labels::text("ebutitles", "titles ^1", {listed(names)});
    // Twelve numbers give the first five, joined by commas alone, and "7 more", since the label
    // brings its own "and".
    return Labels::text("ebutitlesandmore", "titles ^1 and ^2 more",
                        {names.join(QStringLiteral(", ")), QString::number(numbers.size() - namedTitles)});
}

} // namespace TitleNumbers
