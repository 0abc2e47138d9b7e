#include "style/PatternScratch.h"

#include "platform/PictureMemory.h"

#include <algorithm>

PatternScratch &PatternScratch::ofThisThread()
{
    thread_local PatternScratch scratch;
    return scratch;
}

QImage PatternScratch::canvas(int width, int height)
{
    const auto ownPicture = [&] { return Picture(width, height).image(); };
    whiten();
    if (!lent_.isNull()) // still held: it keeps the pixels
        return ownPicture();
    if (width <= 0 || height <= 0 || qint64(width) * height > keptPixels)
        return ownPicture();

    if (width > store_.width() || height > store_.height()) {
        int w = std::max(width, store_.width()), h = std::max(height, store_.height());
        if (qint64(w) * h > keptPixels) {
            w = width;
            h = height;
        }
        store_ = PictureMemory::image(w, h, QImage::Format_RGB32);
        dirty_ = QRect();
        if (store_.isNull())
            return ownPicture();
        store_.fill(0xFFFFFFFFu);
    }
    // All of it until lend() says where the drawing went.
    dirty_ = QRect(0, 0, width, height);
    return QImage(store_.bits(), width, height, store_.bytesPerLine(), QImage::Format_RGB32);
}

void PatternScratch::whiten()
{
    // One reference is lent_'s own.
    if (!lent_.isNull() && !lent_.isDetached())
        return;
    lent_ = QImage();
    for (int y = dirty_.top(); y <= dirty_.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(store_.scanLine(y)) + dirty_.left(), dirty_.width(), 0xFFFFFFFFu);
    dirty_ = QRect();
}

Picture PatternScratch::lend(const QImage &canvas, QRect &nonWhite)
{
    Picture drawn = Picture::of(canvas);
    nonWhite = drawn.nonWhiteRect();
    if (store_.isNull() || canvas.constBits() != store_.constBits())
        return drawn;
    dirty_ = nonWhite;
    const uchar *pixels = store_.constBits();
    lent_ = QImage(pixels, canvas.width(), canvas.height(), store_.bytesPerLine(), QImage::Format_RGB32);
    return Picture::of(lent_);
}
