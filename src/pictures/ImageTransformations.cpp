#include "pictures/ImageTransformations.h"

namespace ImageTransformations {

namespace {

// The encoder reads its input once and keeps the two bytes read before the
// current one; after a run was written because it was full, that history is
// dropped so the bytes already written cannot count toward a new repeat.
class PackBitsEncoder {
public:
    explicit PackBitsEncoder(QByteArray &out) : out_(out) {}

    void encode(const uchar *data, qsizetype count)
    {
        data_ = data;
        for (qsizetype i = 0; i < count; ++i)
            take(i);
        if (inRepeat_)
            writeRepeat();
        else if (literalLength_ > 0)
            writeLiteral(literalLength_);
    }

private:
    void take(qsizetype i)
    {
        const uchar byte = data_[i];
        if (!inRepeat_) {
            if (history_ == 2 && byte == previous1_ && byte == previous2_) {
                // The two previous bytes join this one in a repeat of three.
                if (literalLength_ > 2)
                    writeLiteral(literalLength_ - 2);
                literalLength_ = 0;
                inRepeat_ = true;
                control_ = 254;
                repeated_ = byte;
            } else {
                if (literalLength_ == 0)
                    literalStart_ = i;
                if (++literalLength_ == 128) {
                    writeLiteral(128);
                    literalLength_ = 0;
                    history_ = 0;
                    return;
                }
            }
        } else if (byte == repeated_) {
            if (--control_ == 129) {
                writeRepeat();
                inRepeat_ = false;
                history_ = 0;
                return;
            }
        } else {
            writeRepeat();
            inRepeat_ = false;
            literalStart_ = i;
            literalLength_ = 1;
        }
        remember(byte);
    }

    void remember(uchar byte)
    {
        previous2_ = previous1_;
        previous1_ = byte;
        if (history_ < 2)
            ++history_;
    }

    void writeLiteral(qsizetype length)
    {
        out_.append(char(length - 1));
        out_.append(reinterpret_cast<const char *>(data_ + literalStart_), length);
    }

    void writeRepeat()
    {
        out_.append(char(control_));
        out_.append(char(repeated_));
    }

    QByteArray &out_;
    const uchar *data_ = nullptr;
    int history_ = 0;
    uchar previous1_ = 0;
    uchar previous2_ = 0;
    qsizetype literalStart_ = 0;
    qsizetype literalLength_ = 0;
    bool inRepeat_ = false;
    int control_ = 0;
    uchar repeated_ = 0;
};

} // namespace

void appendRunLengthCode(QByteArray &out, const uchar *data, qsizetype count)
{
    PackBitsEncoder(out).encode(data, count);
}

QByteArray RunLengthEncode(const QByteArray &buffer)
{
    // Room for the longest possible code, so appending never reallocates.
    QByteArray out;
    out.reserve(buffer.size() * 128 / 127 + 1);
    appendRunLengthCode(out, reinterpret_cast<const uchar *>(buffer.constData()), buffer.size());
    return out;
}

} // namespace ImageTransformations
