/*
 * Checks the speed text, which is rate times frame rate with an arrow for the direction, or empty
 * without a movie.
 */
#include "movie/PlayerStatus.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerStatus, ShowsSpeedAndDirection)
{
    // The product is rounded: 0.25 * 25 = 6.25 gives 6 and 0.25 * 30 = 7.5 gives 8.
    const struct {
        bool movie;
        double rate;
        double framerate;
        const char *text;
    } cases[] = {
        {false, 1, 25, ""},       {true, 0, 25, "Stop"},     {true, 1, 25, "25 >"},
        {true, 2, 25, "50 >"},    {true, 0.25, 25, "6 >"},   {true, -1, 25, "< -25"},
        {true, -0.25, 25, "< -6"}, {true, -4, 25, "< -100"}, {true, 0.25, 30, "8 >"},
        {true, -0.25, 30, "< -8"}, {true, 1, 30000.0 / 1001, "30 >"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlayerStatus::text(c.movie, c.rate, c.framerate), QString::fromLatin1(c.text))
            << c.rate << " " << c.framerate;
}

} // namespace
