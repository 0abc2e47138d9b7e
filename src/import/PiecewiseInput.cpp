#include "import/PiecewiseInput.h"

#include <utility>

PiecewiseInput::PiecewiseInput(const FileRef &file, qint64 maxBytes, const TextEncoding &chosen, bool xml)
    : PiecewiseInput(std::make_unique<Files::PieceReader>(file, maxBytes), chosen, xml)
{
}

PiecewiseInput::PiecewiseInput(std::unique_ptr<Files::PieceReader> opened, const TextEncoding &chosen, bool xml)
    : reader_(std::move(opened))
{
    const qsizetype told = xml ? ImportReading::xmlStartBytes : ImportReading::startBytes;
    for (QByteArrayView piece; head_.size() < told && !(piece = reader_->next()).isEmpty();)
        head_.append(piece);
    start_ = xml ? ImportReading::xmlStartOf(head_, chosen) : ImportReading::startOf(head_, chosen, false);
    if (start_.undeclared && reader_->result().ok()) {
        // Whether every byte is UTF-8 decides the encoding of the first:
        // the file is read once to its end for that alone, and read on
        // after its first bytes again. Where that read fails, the encoding
        // cannot be told, and the input fails with it.
        bool headTaken = false;
        const bool utf8 = ImportReading::isUtf8([this, &headTaken] {
            return std::exchange(headTaken, true) ? reader_->next() : QByteArrayView(head_);
        });
        const bool read = reader_->result().ok() && reader_->seek(head_.size());
        start_ = ImportReading::undeclaredStart(start_, utf8 && read);
    }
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
    // A pair cut between two pieces is swapped once its second byte comes.
    QByteArray pairs = std::exchange(oddByte_, QByteArray());
    pairs.append(bytes);
    if (pairs.size() % 2 != 0) {
        oddByte_ = pairs.last(1);
        pairs.chop(1);
    }
    swapped_ = ImportReading::SwapShort(pairs);
    return swapped_;
}

QString PiecewiseInput::next()
{
    while (decoder_ && !ended_) {
        const QByteArray first = std::exchange(head_, QByteArray());
        const QByteArrayView bytes = first.isEmpty() ? reader_->next() : QByteArrayView(first);
        if (bytes.isEmpty()) {
            ended_ = true;
            // An odd last byte is swapped as the whole file's would be.
            return decoder_->finish(ImportReading::SwapShort(oddByte_));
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
