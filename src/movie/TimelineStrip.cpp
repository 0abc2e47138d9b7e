/*
 * Converts between pixels and movie time and draws the strip, using the same margins for both.
 * Coverage passes through three steps: InitMapSize sizes the map, FillMap sets its cells and
 * BuildWaveform turns them into the picture that Render places over the base line. Render uses the
 * stored picture, so a changed map shows only after BuildWaveform has run again.
 */
#include "movie/TimelineStrip.h"

#include "movie/StripDrawing.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace {

constexpr int kMargin = 10;
constexpr Color kBlack = Color::rgb(0, 0, 0);
constexpr Color kCursor = Color::rgb(128, 128, 255);

} // namespace

double TimelineStrip::X2Pos(qint32 x) const
{
    const int usable = Width() - 2 * kMargin;
    if (duration == 0 || x < kMargin || usable <= 0)
        return 0;
    if (x > Width() - kMargin)
        return duration;
    // At width 220 and duration 100, x 110 gives 100 / 200 * 100 = 50 seconds.
    return double(x - kMargin) / usable * duration;
}

qint32 TimelineStrip::Pos2X(double seconds) const
{
    if (duration == 0)
        return 0;
    return Numbers::toInt32(seconds / duration * (Width() - 2 * kMargin) + kMargin);
}

qint32 TimelineStrip::InitMapSize()
{
    map.resize(std::max(Width() - 2 * kMargin, 0));
    // This is -1 or less when the margins leave no room, while the map is then empty.
    return Width() - 2 * kMargin - 1;
}

void TimelineStrip::BuildWaveform()
{
    waveform = Picture();
    if (Width() <= 2 * kMargin)
        return;
    waveform = Picture(Width() - 2 * kMargin, 6);
    // The picture is black all over; its mask decides which columns show.
    waveform.fill(kBlack);
    Picture &mask = waveform.mask();
    mask.fill(Color::rgb(255, 255, 255));
    for (qsizetype i = 0; i < map.size(); ++i) {
        if (map[i] != 0)
            StripDrawing::line(mask.image(), int(i), 0, int(i), 6, kBlack);
    }
}

void TimelineStrip::FillMap(qint32 count, qint32 movieFrames, qint32 offsetFrames, const QList<qint32> &titlemap)
{
    std::fill(map.begin(), map.end(), 0);
    // Cell count itself is included, but never a cell past the end of the map.
    const qint64 last = std::min<qint64>(count, map.size() - 1);
    for (qint64 i = 0; i <= last; ++i) {
        // Multiplied in 64 bits so that long movies do not overflow. With 1000 frames and count
        // 200, cell 50 shows frame 250 plus the offset.
        const qint64 frame = Numbers::div64(qint64(movieFrames) * i, count) + offsetFrames;
        if (frame >= 0 && frame < titlemap.size() - 1)
            map[i] = titlemap[frame] > 0 ? 1 : 0;
    }
}

Picture TimelineStrip::Render() const
{
    Picture strip(Width(), Height());
    if (strip.isNull())
        return strip;
    QImage &image = strip.image();
    const int middle = Height() / 2;
    StripDrawing::line(image, kMargin, middle, Width() - kMargin, middle, kBlack);
    for (const int x : {kMargin, Width() - kMargin})
        StripDrawing::line(image, x, middle - 3, x, middle + 3, kBlack);
    if (!waveform.isNull())
        strip.drawPicture(waveform, kMargin, middle - 3);
    if (duration > 0) {
        const int x = Pos2X(position);
        StripDrawing::line(image, x, 0, x, Height(), kCursor);
    }
    return strip;
}
