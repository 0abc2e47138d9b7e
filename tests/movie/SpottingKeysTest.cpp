/*
 * Checks how a typed key becomes a spotting action and, for the trimming keys, which marks move
 * and which way.
 */
#include "movie/SpottingKeys.h"

#include <gtest/gtest.h>

namespace {

using Action = SpottingKeys::Action;

TEST(SpottingKeys, ElevenKeysSpotAndTheRestDoNothing)
{
    // The last four fields matter to Trim; the other keys are expected to leave them false and 0.
    struct Case {
        const char *key;
        Action action;
        bool movein, moveout;
        int direction;
        bool stepBack;
    };
    // Of each pair of digits the lower gives -1 and the higher +1: 1 and 2 for the in mark, 8 and
    // 9 for the out mark, 5 and 6 for both. Only 5 also sets stepBack.
    const Case cases[] = {
        {"n", Action::NewTitle, false, false, 0, false},
        {"N", Action::NewTitle, false, false, 0, false},
        {"t", Action::MarksFromTitle, false, false, 0, false},
        {"m", Action::UpdateTimecode, false, false, 0, false},
        {"u", Action::Join, false, false, 0, false},
        {"Y", Action::Split, false, false, 0, false},
        {"1", Action::Trim, true, false, -1, false},
        {"2", Action::Trim, true, false, +1, false},
        {"5", Action::Trim, true, true, -1, true},
        {"6", Action::Trim, true, true, +1, false},
        {"8", Action::Trim, false, true, -1, false},
        {"9", Action::Trim, false, true, +1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const SpottingKeys::Key key = SpottingKeys::of(QString::fromLatin1(c.key));
        EXPECT_EQ(key.action, c.action);
        EXPECT_EQ(key.movein, c.movein);
        EXPECT_EQ(key.moveout, c.moveout);
        EXPECT_EQ(key.direction, c.direction);
        EXPECT_EQ(key.stepBack, c.stepBack);
    }
    for (const char *other : {"3", "4", "7", "0", "b", "c", "h", "p", "v", "x", "z", "nn", "", " "})
        EXPECT_EQ(SpottingKeys::of(QString::fromLatin1(other)).action, Action::None) << other;
}

} // namespace
