/*
 * Checks the reading of typed text without a dialog: the leading number counts, blanks before it
 * are skipped, and only a number above zero is acceptable.
 */
#include "dialogs/NumberInput.h"

#include <gtest/gtest.h>

#include <tuple>

TEST(NumberInput, ReadsTheLeadingNumber)
{
    const std::tuple<const char *, double, bool> cases[] = {
        {"12abc", 12, true}, {"abc12", 0, false}, {"0", 0, false}, {"", 0, false},
        {"0.5", 0.5, true}, {"-3", -3, false}, {" 48", 48, true}};
    for (const auto &[text, value, ok] : cases) {
        EXPECT_DOUBLE_EQ(NumberInput::value(QString::fromLatin1(text)), value) << text;
        EXPECT_EQ(NumberInput::acceptable(QString::fromLatin1(text)), ok) << text;
    }
}
