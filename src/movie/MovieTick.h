#pragma once

#include "movie/MovieTime.h"
#include "timecode/TimeCode.h"

class MovieEngine;

// What one tick of a document window's movie timer does with an attached
// movie, apart from showing it: slow play (the shuttle's quarter rate while
// L or J is held with K) ends once its key is let go, the position and the
// marks are taken into document time, and the title list follows the movie
// only while it plays or has moved since the previous tick, so a parked
// movie does not re-select the title list every tick.
class MovieTick {
public:
    struct Input {
        double inpoint = 0;  // the player's marks, movie seconds
        double outpoint = 0;
        // The player is shown, sync is ticked and the title list lacks the focus.
        bool mayFollow = false;
    };
    struct Result {
        TimeCode position; // document time
        TimeCode markIn;
        TimeCode markOut;
        bool follow = false; // the title list goes to the position
    };

    // lastposition: the position seen at the previous tick; updated.
    static Result run(MovieEngine &engine, const MovieTime &time, const Input &input, double &lastposition);
};
