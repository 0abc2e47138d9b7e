/*
 * Draws the layers of the waveform strip straight into a picture the caller holds: blank()
 * supplies it, and bars, words or band are laid over it with no state kept between calls.
 */
#include "movie/WaveformStrip.h"

#include "movie/StripDrawing.h"
#include "movie/WaveformBlock.h"

#include <QFontMetrics>
#include <QPainter>

Picture WaveformStrip::blank()
{
    return Picture(kWidth, kHeight);
}

void WaveformStrip::drawBars(Picture &strip, const QByteArray &block, int d, double gain)
{
    const Color black = Color::rgb(0, 0, 0);
    const int count = WaveformBlock::valueCount(block);
    for (int i = 0; i < kWidth; ++i) {
        // With d = 100, column 300 shows value 100 and column 200 value 0; columns 0 to 199 fall
        // before the block and stay as they were.
        const int v = i - kWidth / 2 + d;
        if (v < 0 || v >= count)
            continue;
        const int h = WaveformBlock::barHeight(WaveformBlock::value(block, v), gain);
        // A height of 0 still gets one pixel, so a silent stretch differs from columns outside the
        // block.
        if (h > 0)
            StripDrawing::line(strip.image(), i, 12 - h, i, 13 + h, black);
        else
            strip.setPixel(i, 13, black);
    }
}

void WaveformStrip::drawNoSound(Picture &strip)
{
    const QString words = QStringLiteral("NO SOUND TRACK");
    QPainter painter(&strip.image());
    painter.setPen(Qt::black);
    const int width = painter.fontMetrics().horizontalAdvance(words);
    painter.drawText((kWidth - width) / 2, 15, words);
}

void WaveformStrip::drawBand(Picture &strip, const std::function<qint32(int)> &speedAt, double readingSpeed)
{
    for (int i = 0; i < kWidth; ++i) {
        if (const auto colour = WaveformBlock::bandColour(speedAt(i), readingSpeed)) {
            strip.setPixel(i, 0, *colour);
            strip.setPixel(i, 1, *colour);
        }
    }
}
