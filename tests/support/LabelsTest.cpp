/*
 * Checks that labels come only from the installed lookup: without one, or for a key it has no text
 * for, GetLabel gives an empty string.
 */
#include "platform/Labels.h"

#include <gtest/gtest.h>

TEST(Labels, LookupDecidesTheLabel)
{
    EXPECT_EQ(Labels::GetLabel(QStringLiteral("filenew")), QString());
    EXPECT_FALSE(Labels::find(QStringLiteral("filenew")));
    EXPECT_FALSE(Labels::loaded());
    Labels::setLookup([](const QString &key) -> std::optional<QString> {
        if (key == QStringLiteral("filenew"))
            return QStringLiteral("New");
        return std::nullopt;
    });
    EXPECT_EQ(Labels::GetLabel(QStringLiteral("filenew")), QStringLiteral("New"));
    EXPECT_EQ(Labels::GetLabel(QStringLiteral("fileopen")), QString());
    EXPECT_TRUE(Labels::loaded());
    // The lookup is shared state, so it is emptied again for tests that run later.
    Labels::setLookup({});
    EXPECT_EQ(Labels::GetLabel(QStringLiteral("filenew")), QString());
    EXPECT_FALSE(Labels::loaded());
}
