/*
 * Keeps a sorted list of times without duplicates and jumps to the next or previous one, with the
 * movie's end and 0 as the stops when no point is left.
 */
#include "movie/InterestingPoints.h"

#include <gtest/gtest.h>

namespace {

constexpr double kRate = 25;
constexpr double kHalf = 0.02; // half a frame at 25

TEST(InterestingPoints, KeepsAscendingUniquePointsShiftedHalfAFrame)
{
    InterestingPoints points;
    for (const double t : {4.0, 1.0, 0.0, -2.0, 4.0, 2.5, 1.0})
        points.add(t, kRate);
    // The second 4.0 and 1.0 are dropped, and only times above 0 are shifted.
    EXPECT_EQ(points.values(), (QList<double>{-2.0, 0.0, 1.0 + kHalf, 2.5 + kHalf, 4.0 + kHalf}));
    points.clear();
    EXPECT_TRUE(points.values().isEmpty());
}

TEST(InterestingPoints, JumpsPassTheCurrentPoint)
{
    InterestingPoints points;
    for (const double t : {0.0, 1.0, 3.0})
        points.add(t, kRate);
    const double duration = 10;
    // Points too close to the position are passed over: from 2.98 the point at 3.02 is within a
    // frame, so next gives the end, 10. From 1.04 previous skips 1.02 and gives 0, but from 1.041
    // it stops at 1.02.
    const struct {
        double position;
        double next;
        double previous;
    } cases[] = {
        {0.0, 1.0 + kHalf, 0.0},
        {1.0 + kHalf, 3.0 + kHalf, 0.0},       // standing on a point passes it both ways
        {3.0 + kHalf, duration, 1.0 + kHalf},
        {3.0 + kHalf - 0.04, duration, 1.0 + kHalf}, // within a frame before the point
        {1.0 + kHalf + 0.02, 3.0 + kHalf, 0.0},     // within half a frame after it
        {1.0 + kHalf + 0.021, 3.0 + kHalf, 1.0 + kHalf},
        {9.0, duration, 3.0 + kHalf},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(points.next(c.position, kRate, duration), c.next) << c.position;
        EXPECT_DOUBLE_EQ(points.previous(c.position, kRate), c.previous) << c.position;
    }
    EXPECT_EQ(InterestingPoints().next(2, kRate, duration), duration);
    EXPECT_EQ(InterestingPoints().previous(2, kRate), 0);
}

} // namespace
