#include "import/PiecewiseInput.h"

#include <utility>

PiecewiseInput::PiecewiseInput(const FileRef &file, qint64 maxBytes, const TextEncoding &chosen)
    : reader_(file, maxBytes)
{
    for (QByteArrayView piece; head_.size() < ImportReading::startBytes && !(piece = reader_.next()).isEmpty();)
        head_.append(piece);
    start_ = ImportReading::startOf(head_, chosen, false);
    head_.remove(0, std::min(start_.skip, head_.size()));
}

void PiecewiseInput::decodeIn(const TextEncoding &label)
{
    decoder_.emplace(label);
}

QByteArrayView PiecewiseInput::swappedPairs(QByteArrayView bytes)
{
    if (!start_.swapped)
        return bytes;
    swapped_.clear();
    if (oddByte_)
        swapped_.append(*std::exchange(oddByte_, std::nullopt));
    swapped_.append(bytes);
    if (swapped_.size() % 2 != 0) {
        oddByte_ = swapped_.back();
        swapped_.chop(1);
    }
    for (qsizetype i = 0; i + 1 < swapped_.size(); i += 2)
        std::swap(swapped_[i], swapped_[i + 1]);
    return swapped_;
}

QString PiecewiseInput::next()
{
    while (decoder_ && !ended_) {
        const QByteArray first = std::exchange(head_, QByteArray());
        const QByteArrayView bytes = first.isEmpty() ? reader_.next() : QByteArrayView(first);
        if (bytes.isEmpty()) {
            ended_ = true;
            // An odd last byte is swapped with nothing: a zero byte.
            return decoder_->finish(oddByte_ ? QByteArrayView("\0", 1) : QByteArrayView());
        }
        const QString text = decoder_->decode(swappedPairs(bytes));
        if (!text.isEmpty())
            return text;
    }
    return {};
}

void PiecewiseInput::drain()
{
    while (!next().isEmpty()) {
    }
}
