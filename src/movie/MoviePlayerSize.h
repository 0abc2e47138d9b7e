#pragma once

#include <QSize>

// The movie player's size for a video standard: the picture keeps the
// standard's display aspect above a 16-pixel controller strip, at full size
// below 320 lines, half size up to 719 lines and quarter size from 720.
class MoviePlayerSize {
public:
    static constexpr int kControllerHeight = 16;

    // frameHeight: the standard's lines; displayWidth: its square-pixel width.
    static QSize forFrame(int frameHeight, int displayWidth);
};
