#include "pictures/TimeLeft.h"

#include <gtest/gtest.h>

TEST(TimeLeft, Examples)
{
    struct Row {
        double elapsed;
        int count;
        int left;
        const char *text;
    };
    const Row table[] = {
        {40, 10, 6, "00:00:48"},         // 6 x 40 / 5
        {100, 2, 2, ""},                 // a job of two titles never shows one
        {100, 2, 1, ""},
        {100, 10, 9, ""},                // one title finished: not yet
        {100, 10, 0, ""},                // none left: nothing to estimate
        {100, 3, 0, ""},
        {10, 10, 8, "00:00:26"},         // two finished: 10 x 8 / 3
        {3600.0 * 25 * 4, 4, 1, "01:00:00"}, // 25 hours, hours modulo 24
        {59.99, 3, 1, "00:00:19"},       // whole seconds, fraction dropped
        {3723 * 4.0, 4, 1, "01:02:03"},
    };
    for (const Row &row : table)
        EXPECT_EQ(TimeLeft::text(row.elapsed, row.count, row.left), QString::fromLatin1(row.text))
            << row.elapsed << " " << row.count << " " << row.left;
}
