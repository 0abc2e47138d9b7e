#include "timecode/DropFrame.h"

namespace DropFrame {

namespace {

struct Counts {
    qint64 minuteLabels;   // labels in a minute
    qint64 minuteFrames;   // frames in a dropped minute
    qint64 blockLabels;    // labels in ten minutes
    qint64 blockFrames;    // frames in ten minutes
    qint64 dropped;        // labels skipped at the start of a dropped minute
};

Counts countsAt(qint32 nominal)
{
    const qint64 n = nominal == 60 ? 60 : 30;
    const qint64 dropped = n / 15;
    return {60 * n, 60 * n - dropped, 600 * n, 600 * n - 9 * dropped, dropped};
}

} // namespace

qint32 droppedLabels(qint32 nominal)
{
    return nominal == 30 || nominal == 60 ? nominal / 15 : 0;
}

qint64 labelsToFrames(qint64 labels, qint32 nominal)
{
    const Counts c = countsAt(nominal);
    const qint64 b = labels % c.blockLabels;
    qint64 frames = labels / c.blockLabels * c.blockFrames + b / c.minuteLabels * c.minuteFrames
                    + b % c.minuteLabels;
    // A skipped label of a dropped minute lands near the end of the minute
    // before (MM:00;00 and MM:00;01 give the same frame at 29.97).
    if (b % c.minuteLabels == 0 && b > 0)
        ++frames;
    return frames;
}

qint64 framesToLabels(qint64 frames, qint32 nominal)
{
    const Counts c = countsAt(nominal);
    const qint64 b = frames % c.blockFrames;
    qint64 labels = frames / c.blockFrames * c.blockLabels + b / c.minuteFrames * c.minuteLabels
                    + b % c.minuteFrames;
    if (b % c.minuteFrames < c.dropped && b > c.dropped - 1)
        labels -= c.dropped;
    return labels;
}

} // namespace DropFrame
