#pragma once

#include <QString>

// The time-left estimate of a picture export run.
class TimeLeft {
public:
    // The label for a run of count titles, left of them still to export, after
    // elapsedSeconds: hours, minutes and whole seconds as "00:00:00", the hours
    // taken modulo 24; empty until two titles are finished, and once none is
    // left (the last estimate stays in the label). The divisor is the
    // number finished + 1, which keeps the first estimates from overshooting.
    static QString text(double elapsedSeconds, int count, int left);
};
