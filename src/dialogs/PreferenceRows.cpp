/*
 * Holds fixed tables that translate between the rows of a popup and the values stored for them.
 * The two lists run in parallel by index, so rowOf searches values_ and valueOf indexes it. The
 * tables are function-local statics, built at the first call and shared by reference from then on.
 */
#include "dialogs/PreferenceRows.h"

#include "platform/Text.h"

#include <utility>

namespace {

QStringList numbers(int first, int last)
{
    QStringList rows;
    for (int n = first; n <= last; ++n)
        rows.append(QString::number(n));
    return rows;
}

} // namespace

// rows_ is declared before values_, so it is already filled when an empty values list makes
// values_ copy it.
PreferenceRows::PreferenceRows(QStringList rows, QStringList values, int fallback)
    : rows_(std::move(rows)), values_(values.isEmpty() ? rows_ : std::move(values)), fallback_(fallback)
{
}

int PreferenceRows::rowOf(const QString &stored) const
{
    for (int row = 0; row < values_.size(); ++row) {
        if (Text::equalsIgnoreCase(values_.at(row), stored))
            return row;
    }
    // With the default fallback the result is -1, which valueOf accepts and answers with an empty
    // string.
    return fallback_;
}

QString PreferenceRows::valueOf(int row) const
{
    return row >= 0 && row < values_.size() ? values_.at(row) : QString();
}

const PreferenceRows &PreferenceRows::creators()
{
    static const PreferenceRows rows({QStringLiteral("GraphicConverter"), QStringLiteral("iPhoto"),
                                      QStringLiteral("Photoshop"), QStringLiteral("Preview")},
                                     {QStringLiteral("GKON"), QStringLiteral("iPho"),
                                      QStringLiteral("8BIM"), QStringLiteral("prvw")});
    return rows;
}

// "none" stands for the empty extension and for every value that is not a row.
const PreferenceRows &PreferenceRows::tiffExtensions()
{
    static const PreferenceRows rows({QStringLiteral(".tif"), QStringLiteral(".tiff"), QStringLiteral("none")},
                                     {QStringLiteral(".tif"), QStringLiteral(".tiff"), QString()}, 2);
    return rows;
}

const PreferenceRows &PreferenceRows::pictExtensions()
{
    static const PreferenceRows rows({QStringLiteral(".pct"), QStringLiteral(".pict"), QStringLiteral("none")},
                                     {QStringLiteral(".pct"), QStringLiteral(".pict"), QString()}, 2);
    return rows;
}

const PreferenceRows &PreferenceRows::textSizes()
{
    // There is no fallback here: rowOf(18) gives 2 and rowOf(13) gives -1.
    static const PreferenceRows rows(
        {QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24")});
    return rows;
}

const PreferenceRows &PreferenceRows::languages()
{
    // The fallback 2 is the index of "English", so a row inserted before it has to raise that
    // number too.
    static const PreferenceRows rows(
        {QStringLiteral("Bosnian"), QStringLiteral("Dutch"), QStringLiteral("English"),
         QStringLiteral("French"), QStringLiteral("German"), QStringLiteral("Italian"),
         QStringLiteral("Japanese"), QStringLiteral("Spanish"), QStringLiteral("Swedish"),
         QStringLiteral("Turkish")},
        {}, 2);
    return rows;
}

const PreferenceRows &PreferenceRows::splitDistances()
{
    // Row and value coincide because the list starts at 0: an unmatched 9 selects row 3, which
    // stands for "3".
    static const PreferenceRows rows(numbers(0, 6), {}, 3);
    return rows;
}

const PreferenceRows &PreferenceRows::readingSpeeds()
{
    // The fallback is written as value minus first value: 12 sits in row 6 of a list that starts
    // at 6. A stored 20 selects that row, and valueOf(6) gives "12".
    static const PreferenceRows rows(numbers(6, 16), {}, 12 - 6);
    return rows;
}

const PreferenceRows &PreferenceRows::backgrounds()
{
    static const PreferenceRows rows({QStringLiteral("picturebackgroundblack"),
                                      QStringLiteral("picturebackgroundpict"),
                                      QStringLiteral("picturebackgroundmovie")},
                                     {QStringLiteral("black"), QStringLiteral("pict"), QStringLiteral("movie")});
    return rows;
}
