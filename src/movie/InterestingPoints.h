#pragma once

#include <QList>

// The player's interesting points in movie seconds: ascending, no two equal.
// A point above 0 is kept half a frame late, so that standing on a title's
// first frame counts as before its point.
class InterestingPoints {
public:
    const QList<double> &values() const { return points_; }

    void add(double seconds, double framerate);
    void clear() { points_.clear(); }

    // The first point more than a frame after the position, else the end.
    double next(double position, double framerate, double duration) const;
    // The last point other than 0 more than half a frame before the
    // position, else 0.
    double previous(double position, double framerate) const;

private:
    QList<double> points_;
};
