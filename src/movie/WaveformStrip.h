#pragma once

#include "platform/Picture.h"

#include <QByteArray>

#include <functional>

// The waveform strip picture, 600 by 26: column i shows the time
// (i - 300) / 25 seconds from the position it is built at. Rows 0 and 1 are
// the reading-speed band; level bars are centred between rows 12 and 13.
class WaveformStrip {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 26;

    // A new, white strip.
    static Picture blank();
    // The bars of the block, column 300 showing its value d.
    static void drawBars(Picture &strip, const QByteArray &block, int d, double gain);
    // "NO SOUND TRACK", centred on baseline 15.
    static void drawNoSound(Picture &strip);
    // The band, with the reading speed of the title under each column.
    static void drawBand(Picture &strip, const std::function<qint32(int column)> &speedAt, double readingSpeed);
};
