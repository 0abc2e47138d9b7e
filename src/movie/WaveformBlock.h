#pragma once

#include "platform/Color.h"

#include <QByteArray>

#include <optional>

// A waveform block: the reduced sound of 72 seconds of movie from its block
// start, 1800 levels (25 a second) as signed 16-bit values in native byte
// order. Raw sound is signed 16-bit, two interleaved channels, 176400 bytes
// a second, its first byte at the block start.
class WaveformBlock {
public:
    static constexpr int kValuesPerSecond = 25;
    static constexpr int kStripSeconds = 24;
    static constexpr int kValues = 3 * kStripSeconds * kValuesPerSecond;
    static constexpr int kBlockSeconds = 3 * kStripSeconds;

    // The block start for a position: a multiple of 24, the period before
    // the position's own 24-second period, and never below 0.
    static qint32 blockStart(double position);

    // Each level is the mean size of four first-channel samples 10 ms apart
    // (bytes j * 7056 + q * 1764); samples past the end of the sound count
    // 0. maxsound becomes the largest level if that is larger.
    static QByteArray build(const QByteArray &raw, qint32 &maxsound);

    // Value index of the block (0 <= index < size / 2).
    static qint16 value(const QByteArray &block, int index);
    static int valueCount(const QByteArray &block) { return int(block.size() / 2); }

    // Half the height of a level's bar: the level times the gain, at most 11.
    static int barHeight(qint16 level, double gain);

    // The reading-speed band's colour for a title of the given characters a
    // second: red above 1.2 times the reading speed, blue below 0.8 times,
    // green between; none where there is no title (speed below 0).
    static std::optional<Color> bandColour(qint32 speed, double readingSpeed);
};
