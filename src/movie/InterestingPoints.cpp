/*
 * Keeps a sorted list of times and finds the neighbours of a position in it.
 */
#include "movie/InterestingPoints.h"

void InterestingPoints::add(double seconds, double framerate)
{
    if (seconds > 0)
        seconds += (1 / framerate) / 2;
    for (qsizetype i = 0; i < points_.size(); ++i) {
        // Compared after the shift, so the same time added twice at one rate is kept once.
        if (points_[i] == seconds)
            return;
        if (points_[i] > seconds) {
            points_.insert(i, seconds);
            return;
        }
    }
    points_.append(seconds);
}

double InterestingPoints::next(double position, double framerate, double duration) const
{
    for (const double point : points_) {
        // At 25 frames a second, position 2.0 skips the point 2.02, because the limit is 2.04.
        if (point > position + 1 / framerate)
            return point;
    }
    return duration;
}

double InterestingPoints::previous(double position, double framerate) const
{
    for (qsizetype i = points_.size() - 1; i >= 0; --i) {
        if (points_[i] != 0 && points_[i] < position - 0.5 / framerate)
            return points_[i];
    }
    return 0;
}
