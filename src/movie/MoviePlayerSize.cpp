/*
 * Scales a video frame down in steps and adds the controller strip's height.
 */
#include "movie/MoviePlayerSize.h"

#include "platform/Numbers.h"

QSize MoviePlayerSize::forFrame(int frameHeight, int displayWidth)
{
    const double h = frameHeight;
    // 576 lines at width 720 give a height of 288 + 16 = 304 and a width of 360.
    const double scale = frameHeight < 320 ? 1 : frameHeight < 720 ? 2 : 4;
    const qint32 height = Numbers::toInt32(h / scale + kControllerHeight);
    // A height of 0 (no standard) gives 0 / 0: toInt32 makes that 0.
    const qint32 width = Numbers::toInt32(double(displayWidth) / h * (height - kControllerHeight));
    return QSize(width, height);
}
