/*
 * Reads the movie engine once per tick and turns the reading into document times and a decision
 * whether the title list follows.
 */
#include "movie/MovieTick.h"

#include "platform/KeyState.h"
#include "platform/MovieEngine.h"

MovieTick::Result MovieTick::run(MovieEngine &engine, const MovieTime &time, const Input &input,
                                 double &lastposition)
{
    const KeyState &keys = KeyState::current();
    if (engine.rate() == 0.25) {
        if (!keys.isKeyDown(Qt::Key_L))
            engine.stop();
    } else if (engine.rate() == -0.25) {
        if (!keys.isKeyDown(Qt::Key_J))
            engine.stop();
    }
    const double position = engine.position();
    Result result;
    result.position = time.toDocument(position);
    // Must come before lastposition is overwritten; otherwise a jump in a stopped movie would go
    // unnoticed, as both positions would be equal.
    result.follow = input.mayFollow && (engine.rate() != 0 || position != lastposition);
    lastposition = position;
    result.markIn = time.toDocument(input.inpoint);
    result.markOut = time.toDocument(input.outpoint);
    return result;
}
