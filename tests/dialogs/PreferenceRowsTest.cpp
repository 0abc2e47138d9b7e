/*
 * Checks the lists that link a stored preference to a menu row. Each case is a test of its own:
 * rowOf turns the stored text into a row, and valueOf turns that row into the text to write. The
 * text need not survive the round trip, since letter case is normalised and an unknown value may
 * land on a fallback row.
 */
#include "dialogs/PreferenceRows.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RowCase {
    const char *name;
    // Called only when the test runs, so building kCases does not touch the lists.
    const PreferenceRows &(*rows)();
    QString stored;
    int row;         // the row the stored value opens on; -1 none
    QString written; // what that row stores
};

// GoogleTest finds this overload by argument type and prints the name instead of the struct's
// bytes.
void PrintTo(const RowCase &c, std::ostream *out)
{
    *out << c.name;
}

class PreferenceRowsTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(PreferenceRowsTest, AStoredValueOpensOnItsRowOrTheFallback)
{
    const RowCase &c = GetParam();
    const PreferenceRows &rows = c.rows();
    EXPECT_EQ(rows.rowOf(c.stored), c.row);
    EXPECT_EQ(rows.valueOf(c.row), c.written);
}

// "9" falls back to row 3 of the split distances and is written as "3". Text sizes have no such
// fallback: "13" gives -1, for which valueOf returns an empty string. In the TIFF list an empty
// string is a real value, that of row 2.
const RowCase kCases[] = {
    {"split9", &PreferenceRows::splitDistances, QStringLiteral("9"), 3, QStringLiteral("3")},
    {"split0", &PreferenceRows::splitDistances, QStringLiteral("0"), 0, QStringLiteral("0")},
    {"speed20", &PreferenceRows::readingSpeeds, QStringLiteral("20"), 6, QStringLiteral("12")},
    {"speed16", &PreferenceRows::readingSpeeds, QStringLiteral("16"), 10, QStringLiteral("16")},
    {"size13", &PreferenceRows::textSizes, QStringLiteral("13"), -1, QString()},
    {"size24", &PreferenceRows::textSizes, QStringLiteral("24"), 3, QStringLiteral("24")},
    {"tiffUpper", &PreferenceRows::tiffExtensions, QStringLiteral(".TIFF"), 1, QStringLiteral(".tiff")},
    {"tiffEmpty", &PreferenceRows::tiffExtensions, QString(), 2, QString()},
    {"tiffOther", &PreferenceRows::tiffExtensions, QStringLiteral(".png"), 2, QString()},
    {"tiffNoneWord", &PreferenceRows::tiffExtensions, QStringLiteral("none"), 2, QString()},
    {"pict", &PreferenceRows::pictExtensions, QStringLiteral(".PICT"), 1, QStringLiteral(".pict")},
    {"creatorCase", &PreferenceRows::creators, QStringLiteral("8bim"), 2, QStringLiteral("8BIM")},
    {"creatorUnknown", &PreferenceRows::creators, QStringLiteral("ABCD"), -1, QString()},
    {"languageCase", &PreferenceRows::languages, QStringLiteral("gERMAN"), 4, QStringLiteral("German")},
    {"languageUnknown", &PreferenceRows::languages, QStringLiteral("Klingon"), 2, QStringLiteral("English")},
    {"background", &PreferenceRows::backgrounds, QStringLiteral("Movie"), 2, QStringLiteral("movie")},
    {"backgroundEmpty", &PreferenceRows::backgrounds, QString(), -1, QString()},
};

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, PreferenceRowsTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
