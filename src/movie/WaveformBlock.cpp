/*
 * Reduces raw sound to a compact run of levels and works out how they are drawn. build stores the
 * levels as plain bytes that value reads back in the same way. barHeight and bandColour then turn
 * a level or a title's speed into a size or a colour.
 */
#include "movie/WaveformBlock.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cstring>

qint32 WaveformBlock::blockStart(double position)
{
    // Position 50 lies in period 2 and gives 24; position 10 lies in period 0 and is raised from
    // -24 to 0.
    const qint32 period = Numbers::div(Numbers::toInt32(position), kStripSeconds);
    return std::max(kStripSeconds * period - kStripSeconds, 0);
}

QByteArray WaveformBlock::build(const QByteArray &raw, qint32 &maxsound)
{
    QByteArray block(2 * kValues, Qt::Uninitialized);
    const qsizetype size = raw.size();
    for (int j = 0; j < kValues; ++j) {
        qint64 sum = 0;
        for (int q = 0; q < 4; ++q) {
            const qsizetype at = qsizetype(j) * 7056 + qsizetype(q) * 1764;
            // A sample needs two bytes, so one starting on the last byte is left out.
            if (at < size - 1) {
                qint16 sample;
                std::memcpy(&sample, raw.constData() + at, 2);
                sum += std::abs(int(sample));
            }
        }
        // Four samples of -32768 would make 32768, one more than a level holds.
        const qint16 level = qint16(std::min<qint64>(sum / 4, 32767));
        maxsound = std::max<qint32>(maxsound, level);
        std::memcpy(block.data() + 2 * j, &level, 2);
    }
    return block;
}

qint16 WaveformBlock::value(const QByteArray &block, int index)
{
    qint16 level;
    std::memcpy(&level, block.constData() + 2 * qsizetype(index), 2);
    return level;
}

int WaveformBlock::barHeight(qint16 level, double gain)
{
    return std::min(Numbers::toInt32(level * gain), 11);
}

std::optional<Color> WaveformBlock::bandColour(qint32 speed, double readingSpeed)
{
    if (speed < 0)
        return std::nullopt;
    // At a reading speed of 10, 13 is red, 10 green and 7 blue.
    if (speed > readingSpeed * 1.2)
        return Color::rgb(255, 0, 0);
    if (speed < readingSpeed * 0.8)
        return Color::rgb(64, 64, 255);
    return Color::rgb(64, 255, 64);
}
