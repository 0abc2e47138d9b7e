#include "platform/PictureMemory.h"

#include <QMutex>

#include <cstdlib>
#include <limits>
#include <vector>

namespace PictureMemory {

namespace {

// Bytes the pool keeps for later pictures; blocks beyond go back to the system.
constexpr qsizetype keepAtMost = 128 * 1024 * 1024;

struct Block {
    uchar *data = nullptr;
    qsizetype capacity = 0;
};

class Pool {
public:
    // A block of at least bytes: the smallest kept one that is not more than
    // twice as large, else a new one with room to spare for a slightly
    // larger picture next time (pages never written cost nothing).
    Block take(qsizetype bytes)
    {
        {
            const QMutexLocker lock(&mutex_);
            auto best = blocks_.end();
            for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
                if (it->capacity >= bytes && it->capacity / 2 <= bytes
                    && (best == blocks_.end() || it->capacity < best->capacity))
                    best = it;
            }
            if (best != blocks_.end()) {
                const Block block = *best;
                blocks_.erase(best);
                kept_ -= block.capacity;
                return block;
            }
        }
        const qsizetype capacity = bytes + bytes / 4;
        return {static_cast<uchar *>(std::malloc(size_t(capacity))), capacity};
    }

    void give(const Block &block)
    {
        {
            const QMutexLocker lock(&mutex_);
            if (kept_ + block.capacity <= keepAtMost) {
                blocks_.push_back(block);
                kept_ += block.capacity;
                return;
            }
        }
        std::free(block.data);
    }

private:
    QMutex mutex_;
    std::vector<Block> blocks_;
    qsizetype kept_ = 0;
};

// Never destroyed: an image may go after static destruction has begun.
Pool &pool()
{
    static Pool *const shared = new Pool;
    return *shared;
}

void giveBack(void *lease)
{
    auto *block = static_cast<Block *>(lease);
    pool().give(*block);
    delete block;
}

} // namespace

QImage image(int width, int height, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (width <= 0 || height <= 0 || depth <= 0)
        return QImage(width, height, format);
    // QImage's own row length: whole 32-bit words.
    const qsizetype bytesPerLine = ((qsizetype(width) * depth + 31) >> 5) << 2;
    if (bytesPerLine > std::numeric_limits<qsizetype>::max() / height)
        return QImage(width, height, format);
    const qsizetype bytes = bytesPerLine * height;
    if (bytes < poolFrom)
        return QImage(width, height, format);

    auto *lease = new Block(pool().take(bytes));
    if (!lease->data) {
        delete lease;
        return QImage(width, height, format);
    }
    QImage image(lease->data, width, height, bytesPerLine, format, giveBack, lease);
    if (image.isNull()) {
        giveBack(lease);
        return QImage(width, height, format);
    }
    return image;
}

} // namespace PictureMemory
