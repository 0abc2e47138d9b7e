#include "movie/WaveformBlock.h"
#include "movie/WaveformStrip.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void put(QByteArray &raw, qsizetype at, qint16 sample)
{
    std::memcpy(raw.data() + at, &sample, 2);
}

TEST(WaveformBlock, BlockStartIsThePeriodBefore)
{
    const struct {
        double position;
        qint32 start;
    } cases[] = {{0, 0}, {10, 0}, {47.99, 0}, {48, 24}, {50.3, 24}, {71.9, 24}, {72, 48}, {-30, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(WaveformBlock::blockStart(c.position), c.start) << c.position;
}

TEST(WaveformBlock, LevelsAreMeansOfFourFirstChannelSamples)
{
    QByteArray raw(72 * 176400, 0);
    // Value 3: samples at 3 * 7056 + q * 1764, q = 0..3.
    put(raw, 3 * 7056 + 0 * 1764, 100);
    put(raw, 3 * 7056 + 1 * 1764, -200);
    put(raw, 3 * 7056 + 2 * 1764, 300);
    put(raw, 3 * 7056 + 3 * 1764, -403);
    // The second channel and samples between the four are not read.
    put(raw, 5 * 7056 + 2, 30000);
    put(raw, 5 * 7056 + 4, 30000);
    // Four of the lowest sample give the highest level, not a wrapped one.
    for (int q = 0; q < 4; ++q)
        put(raw, 7 * 7056 + q * 1764, -32768);

    qint32 maxsound = 1;
    const QByteArray block = WaveformBlock::build(raw, maxsound);
    ASSERT_EQ(block.size(), 3600);
    EXPECT_EQ(WaveformBlock::value(block, 3), 250); // 1003 / 4
    EXPECT_EQ(WaveformBlock::value(block, 5), 0);
    EXPECT_EQ(WaveformBlock::value(block, 7), 32767);
    EXPECT_EQ(maxsound, 32767);

    // Values past the end of a short sound are 0; a sample needs both bytes.
    QByteArray shortRaw(10 * 7056 + 1766, 0);
    put(shortRaw, 10 * 7056, 400);
    put(shortRaw, 10 * 7056 + 1764, 800); // its second byte is the last byte
    qint32 largest = 0;
    const QByteArray partial = WaveformBlock::build(shortRaw, largest);
    EXPECT_EQ(WaveformBlock::value(partial, 10), 300);
    EXPECT_EQ(WaveformBlock::value(partial, 11), 0);
    EXPECT_EQ(largest, 300);
    shortRaw.chop(1); // now only its first byte is there: not read
    EXPECT_EQ(WaveformBlock::value(WaveformBlock::build(shortRaw, largest), 10), 100);
    const QByteArray empty = WaveformBlock::build(QByteArray(), largest);
    EXPECT_EQ(WaveformBlock::value(empty, 0), 0);
}

TEST(WaveformBlock, BarHeightsAndBandColours)
{
    const double gain = 1.0 / 1024;
    const struct {
        qint16 level;
        double gain;
        int height;
    } bars[] = {{0, gain, 0}, {1023, gain, 0}, {1024, gain, 1}, {11263, gain, 10}, {11264, gain, 11},
                {32767, gain, 11}, {1023, gain / 2, 0}, {2048, gain / 2, 1}, {3, 1e300, 11}};
    for (const auto &b : bars)
        EXPECT_EQ(WaveformBlock::barHeight(b.level, b.gain), b.height) << b.level << " " << b.gain;

    const Color red = Color::rgb(255, 0, 0), blue = Color::rgb(64, 64, 255), green = Color::rgb(64, 255, 64);
    const struct {
        qint32 speed;
        std::optional<Color> colour;
    } band[] = {{15, red}, {14, green}, {12, green}, {10, green}, {9, blue}, {0, blue}, {-1, std::nullopt}};
    for (const auto &b : band)
        EXPECT_EQ(WaveformBlock::bandColour(b.speed, 12), b.colour) << b.speed;
}

TEST(WaveformStrip, DrawsBarsFromTheBlockAroundThePosition)
{
    QByteArray block(3600, 0);
    const qint16 loud = 11264, soft = 2048;
    std::memcpy(block.data() + 2 * 250, &loud, 2);
    std::memcpy(block.data() + 2 * 251, &soft, 2);
    Picture strip = WaveformStrip::blank();
    WaveformStrip::drawBars(strip, block, 250, 1.0 / 1024); // position 10 s, block start 0
    const Color white = Color::rgb(255, 255, 255), black = Color::rgb(0, 0, 0);
    for (int y = 0; y < 26; ++y) {
        EXPECT_EQ(strip.pixel(49, y), white) << y;                                 // before the movie
        EXPECT_EQ(strip.pixel(50, y), y == 13 ? black : white) << y;               // silence: a dot
        EXPECT_EQ(strip.pixel(300, y), y >= 1 && y <= 24 ? black : white) << y;    // full bar
        EXPECT_EQ(strip.pixel(301, y), y >= 10 && y <= 15 ? black : white) << y;   // h = 2
    }
    // Columns whose value lies past the block's end stay white.
    Picture late = WaveformStrip::blank();
    WaveformStrip::drawBars(late, block, 1700, 1.0 / 1024);
    EXPECT_EQ(late.pixel(399, 13), black);
    EXPECT_EQ(late.pixel(400, 13), white);
}

} // namespace
