/*
 * Checks the starting values of avxNumber, a labelled number with bounds and a default, and that
 * clone() takes over the whole state of another one.
 */
#include "style/avxNumber.h"

#include <gtest/gtest.h>

TEST(avxNumber, EmptyConstructorLeavesEverythingZero)
{
    const avxNumber n;
    EXPECT_EQ(n.value, 0);
    EXPECT_EQ(n.minimum, 0);
    EXPECT_EQ(n.maximum, 0);
    EXPECT_EQ(n.defaultValue, 0);
    EXPECT_EQ(n.bak, 0);
    EXPECT_EQ(n.old, 0);
    EXPECT_TRUE(n.label.isEmpty());
}

TEST(avxNumber, BoundedConstructorStartsAtTheDefault)
{
    // The default goes into value and bak alike, while old stays 0 until something sets it.
    const avxNumber n(QStringLiteral("left"), 0, 720, 72);
    EXPECT_EQ(n.label, QStringLiteral("left"));
    EXPECT_EQ(n.minimum, 0);
    EXPECT_EQ(n.maximum, 720);
    EXPECT_EQ(n.defaultValue, 72);
    EXPECT_EQ(n.value, 72);
    EXPECT_EQ(n.bak, 72);
    EXPECT_EQ(n.old, 0);
}

TEST(avxNumber, CloneCopiesAllFieldsAndEnforcesNoBounds)
{
    avxNumber source(QStringLiteral("ver"), 0, 720, 432);
    source.value = 900; // outside the bounds: kept as it is
    source.bak = 17;
    source.old = 431;

    avxNumber target(QStringLiteral("other"), -5, 5, 1);
    // The target starts with a different label, bounds and default, so a field that clone() left
    // out would show its old content below.
    target.clone(source);

    EXPECT_EQ(target.value, 900);
    EXPECT_EQ(target.minimum, 0);
    EXPECT_EQ(target.maximum, 720);
    EXPECT_EQ(target.defaultValue, 432);
    EXPECT_EQ(target.bak, 17);
    EXPECT_EQ(target.old, 431);
    EXPECT_EQ(target.label, QStringLiteral("ver"));
}
