/*
 * Checks the two steps that reduce a colour to one of four key colours: three style numbers choose
 * a case, then that case's own channel thresholds choose black, red, blue or white.
 */
#include "style/DVDReduction.h"

#include <gtest/gtest.h>

TEST(DVDReduction, CaseChoice)
{
    using C = DVDReduction::Case;
    EXPECT_EQ(DVDReduction::caseFor(0, 0, 0), C::PlainHard);
    EXPECT_EQ(DVDReduction::caseFor(0, 0, 1), C::PlainSoft);
    // With both of the first two numbers above zero, the third has no say: 0 and 3 give the same
    // case.
    EXPECT_EQ(DVDReduction::caseFor(0.5, 0.2, 0), C::BorderAndBox);
    EXPECT_EQ(DVDReduction::caseFor(0.5, 0.2, 3), C::BorderAndBox);
    EXPECT_EQ(DVDReduction::caseFor(0.5, 0, 0), C::BorderHard);
    EXPECT_EQ(DVDReduction::caseFor(0.5, 0, 2), C::BorderSoft);
    // A negative third number counts as hard, just as zero does.
    EXPECT_EQ(DVDReduction::caseFor(0, 1, -1), C::BoxHard);
    EXPECT_EQ(DVDReduction::caseFor(0, 1, 1), C::BoxSoft);
}

TEST(DVDReduction, KeyColourRulesAndTheirBoundaries)
{
    using C = DVDReduction::Case;
    const Color W = DVDReduction::white, K = DVDReduction::black, R = DVDReduction::red,
                B = DVDReduction::blue;
    // Neighbouring rows straddle a threshold, and high green wins first. In BorderAndBox green 17
    // is black; at green 16, red 17 gives red, else blue 17 gives blue, else white. A 255 marks a
    // channel the case ignores there.
    const struct { C c; int r, g, b; Color key; } cases[] = {
        {C::PlainHard, 0, 127, 0, K}, {C::PlainHard, 255, 126, 255, W},
        {C::PlainSoft, 0, 191, 0, K}, {C::PlainSoft, 0, 190, 0, R}, {C::PlainSoft, 0, 127, 0, R},
        {C::PlainSoft, 0, 126, 0, B}, {C::PlainSoft, 0, 63, 0, B}, {C::PlainSoft, 0, 62, 0, W},
        {C::BorderAndBox, 0, 17, 0, K}, {C::BorderAndBox, 17, 16, 17, R},
        {C::BorderAndBox, 16, 16, 17, B}, {C::BorderAndBox, 16, 16, 16, W},
        {C::BorderHard, 0, 101, 0, K}, {C::BorderHard, 17, 100, 0, B}, {C::BorderHard, 16, 100, 255, W},
        {C::BorderSoft, 0, 129, 0, K}, {C::BorderSoft, 255, 128, 0, R}, {C::BorderSoft, 0, 17, 0, R},
        {C::BorderSoft, 17, 16, 0, B}, {C::BorderSoft, 16, 16, 0, W},
        {C::BoxHard, 0, 17, 0, K}, {C::BoxHard, 255, 16, 17, B}, {C::BoxHard, 255, 16, 16, W},
        {C::BoxSoft, 0, 101, 0, K}, {C::BoxSoft, 0, 100, 0, R}, {C::BoxSoft, 0, 16, 17, B},
        {C::BoxSoft, 0, 16, 16, W},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DVDReduction::keyColour(c.c, Color::rgb(c.r, c.g, c.b)), c.key)
            << int(c.c) << " " << c.r << "," << c.g << "," << c.b;
}
