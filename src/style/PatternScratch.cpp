/*
 * Gives out white images to draw on, laid over one pixel store per thread, and cleans only where
 * the last drawing left marks. canvas() supplies the image, the caller draws, lend() makes it a
 * picture and narrows dirty_ to the marks, and whiten() clears them. lent_ is the scratch's own
 * copy of that picture, whose share count tells whether others still hold it.
 */
#include "style/PatternScratch.h"

#include "platform/PictureMemory.h"

#include <algorithm>

namespace {

using Store = std::shared_ptr<QImage>;

void letGo(void *share)
{
    delete static_cast<Store *>(share);
}

} // namespace

PatternScratch &PatternScratch::ofThisThread()
{
    thread_local PatternScratch scratch;
    return scratch;
}

QImage PatternScratch::onStore(int width, int height, bool readOnly) const
{
    // The image's own share of the store goes with its last copy.
    auto *share = new Store(store_);
    // Rows step by the store's stride, so a smaller image is the store's top left corner.
    uchar *pixels = store_->bits();
    if (readOnly)
        return QImage(static_cast<const uchar *>(pixels), width, height, store_->bytesPerLine(),
                      QImage::Format_RGB32, letGo, share);
    return QImage(pixels, width, height, store_->bytesPerLine(), QImage::Format_RGB32, letGo, share);
}

QImage PatternScratch::canvas(int width, int height)
{
    const auto ownPicture = [&] { return Picture(width, height).image(); };
    whiten();
    if (!lent_.isNull()) // still held: it keeps the pixels
        return ownPicture();
    if (width <= 0 || height <= 0 || qint64(width) * height > keptPixels)
        return ownPicture();

    if (!store_ || width > store_->width() || height > store_->height()) {
        // Grows to cover both sizes: 3000x500 asked for 1000x1200 becomes 3000x1200. For 1000x2000
        // the union would pass keptPixels, so the store takes just that size.
        int w = std::max(width, store_ ? store_->width() : 0);
        int h = std::max(height, store_ ? store_->height() : 0);
        if (qint64(w) * h > keptPixels) {
            w = width;
            h = height;
        }
        // Pictures still on the old store keep it.
        store_ = std::make_shared<QImage>(PictureMemory::image(w, h, QImage::Format_RGB32));
        dirty_ = QRect();
        if (store_->isNull()) {
            store_.reset();
            return ownPicture();
        }
        store_->fill(0xFFFFFFFFu);
    }
    // All of it until lend() says where the drawing went.
    dirty_ = QRect(0, 0, width, height);
    return onStore(width, height, false);
}

void PatternScratch::whiten()
{
    // One reference is lent_'s own.
    if (!lent_.isNull() && !lent_.isDetached())
        return;
    lent_ = QImage();
    // An empty dirty_ has its bottom above its top, so nothing runs, even without a store.
    for (int y = dirty_.top(); y <= dirty_.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(store_->scanLine(y)) + dirty_.left(), dirty_.width(), 0xFFFFFFFFu);
    dirty_ = QRect();
}

Picture PatternScratch::lend(const QImage &canvas, const QRect &touched, QRect &nonWhite)
{
    Picture drawn = Picture::of(canvas);
    nonWhite = drawn.nonWhiteRect(touched);
    if (!store_ || canvas.constBits() != store_->constBits())
        return drawn;
    // Marks outside touched would go unseen here and show up in a later pattern.
    dirty_ = nonWhite;
    lent_ = onStore(canvas.width(), canvas.height(), true);
    return Picture::of(lent_);
}
