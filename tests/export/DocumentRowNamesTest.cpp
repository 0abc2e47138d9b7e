/*
 * Checks how open windows and template files get distinct, sorted row names and how a row leads
 * back to its item. The first test compares names and order together; the second checks the flag
 * and index by which a caller finds the item.
 */
#include "export/DocumentRowNames.h"

#include <gtest/gtest.h>

namespace {

QStringList names(const QList<DocumentRowNames::Row> &rows)
{
    QStringList out;
    for (const DocumentRowNames::Row &row : rows)
        out.append(row.name);
    return out;
}

TEST(DocumentRowNames, EveryNameIsUniqueAndSorted)
{
    // A number must avoid titles already in use: of "A", "A" and "A[2]", the second A takes A[2],
    // so the window really titled A[2] becomes A[2][2].
    struct Case {
        const char *name;
        QStringList windows;
        QStringList templates;
        QStringList rows;
    } cases[] = {
        {"none", {}, {}, {}},
        {"two alike", {"T", "T"}, {}, {"T", "T[2]"}},
        {"three alike", {"T", "T", "T"}, {}, {"T", "T[2]", "T[3]"}},
        {"a title taken by a number", {"A", "A", "A[2]"}, {}, {"A", "A[2]", "A[2][2]"}},
        {"a template named like a window", {"Film.crn"}, {"Film.crn"}, {"Film.crn", "Film.crn[2]"}},
        {"windows and templates mix", {"Zeta", "Alpha"}, {"Beta"}, {"Alpha", "Beta", "Zeta"}},
        {"letter case makes no other name", {"film", "Film"}, {}, {"film", "Film[2]"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(DocumentRowNames::rows(c.windows, c.templates)), c.rows) << c.name;
}

TEST(DocumentRowNames, RowsPointBackAtTheirItems)
{
    const QList<DocumentRowNames::Row> rows =
        DocumentRowNames::rows({QStringLiteral("B"), QStringLiteral("B")}, {QStringLiteral("A")});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].isTemplate);
    // The index counts within the item's own list, so the template and the first window both have
    // 0.
    EXPECT_EQ(rows[0].index, 0);
    // The window earlier in the list keeps the plain title.
    EXPECT_FALSE(rows[1].isTemplate);
    EXPECT_EQ(rows[1].index, 0);
    EXPECT_EQ(rows[2].name, QStringLiteral("B[2]"));
    EXPECT_EQ(rows[2].index, 1);
}

} // namespace
