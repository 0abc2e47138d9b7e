#include "movie/TitleAtFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(TitleAtFrame, TheReadingSpeedOfTheTitleUnderTheFrame)
{
    // Title 1 covers frames 1 and 2, title 2 frames 4 and 5; frame 3 is a
    // gap before title 2, frame 6 one after it.
    const QList<qint32> map{0, 1, 1, 0, 2, 2, -3};
    const QList<qint32> speeds{9, 15};
    struct Case {
        double frame;
        qint32 speed;
    };
    const Case cases[] = {
        {-0.5, -1}, {0, -1}, {1, 9}, {2.99, 9}, {3, -1}, {4, 15}, {5.5, 15}, {6, -1}, {6.5, -1}, {7, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TitleAtFrame::readingSpeed(map, speeds, c.frame), c.speed) << c.frame;
    // A map entry the speeds do not reach reads as a gap.
    EXPECT_EQ(TitleAtFrame::readingSpeed(map, {9}, 4), -1);
}

} // namespace
