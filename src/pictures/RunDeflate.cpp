#include "pictures/RunDeflate.h"

#include <QtEndian>

#include <cstring>

namespace {

// Bits go out least significant first into room made beforehand; Huffman
// codes are stored bit-reversed for that.
class BitWriter {
public:
    explicit BitWriter(uchar *out) : out_(out) {}

    // count is at most 32.
    void put(quint32 bits, int count)
    {
        pending_ |= quint64(bits) << used_;
        used_ += count;
        // Four whole bytes go out at once.
        if (used_ >= 32) {
            qToLittleEndian(quint32(pending_), out_);
            out_ += 4;
            pending_ >>= 32;
            used_ -= 32;
        }
    }
    // Pads to a whole byte; returns where the next byte goes.
    uchar *flush()
    {
        for (; used_ > 0; used_ -= 8) {
            *out_++ = uchar(pending_ & 0xFF);
            pending_ >>= 8;
        }
        used_ = 0;
        return out_;
    }

private:
    uchar *out_;
    quint64 pending_ = 0;
    int used_ = 0;
};

// The fixed literal/length codes, bit-reversed for the writer (Huffman codes
// are sent most significant bit first), and their lengths.
struct FixedCodes {
    quint16 bits[288];
    quint8 length[288];

    constexpr FixedCodes() : bits(), length()
    {
        for (int s = 0; s < 288; ++s) {
            const int n = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
            const int code = s < 144 ? 0x30 + s : s < 256 ? 0x190 + s - 144 : s < 280 ? s - 256 : 0xC0 + s - 280;
            int reversed = 0;
            for (int i = 0; i < n; ++i)
                reversed |= ((code >> i) & 1) << (n - 1 - i);
            bits[s] = quint16(reversed);
            length[s] = quint8(n);
        }
    }
};
constexpr FixedCodes fixedCodes;

void putSymbol(BitWriter &out, int s)
{
    out.put(fixedCodes.bits[s], fixedCodes.length[s]);
}

// Length codes 257..285: the first length of each and its extra bits.
constexpr int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A repeat of the byte before, length 3 to 258: distance 1 is distance code
// 0, five zero bits.
void putRepeat(BitWriter &out, int length)
{
    int code = 28;
    while (lengthBase[code] > length)
        --code;
    putSymbol(out, 257 + code);
    if (lengthExtra[code] > 0)
        out.put(quint32(length - lengthBase[code]), lengthExtra[code]);
    out.put(0, 5);
}

// How many bytes from data[at] on equal value, up to limit.
qsizetype runLength(const uchar *data, qsizetype at, qsizetype limit, uchar value)
{
    qsizetype n = 0;
    const quint64 pattern = 0x0101010101010101ull * value;
    while (n + 8 <= limit) {
        quint64 word;
        std::memcpy(&word, data + at + n, 8);
        if (word != pattern)
            break;
        n += 8;
    }
    while (n < limit && data[at + n] == value)
        ++n;
    return n;
}

constexpr quint32 adlerModulus = 65521;

// Adler-32 over the data, with runs of one byte added in one step. Single
// bytes are summed unreduced for as long as the sums cannot overflow (5552
// bytes, as zlib does), which saves two divisions a byte.
class Adler32 {
public:
    void add(uchar byte)
    {
        a_ += byte;
        b_ += a_;
        if (++unreduced_ == 5552)
            reduce();
    }
    // length bytes all equal to byte: a grows by byte each time and b by
    // each new a, so b gains length * a + byte * length * (length + 1) / 2.
    // A short run is cheaper added byte by byte.
    void addRun(uchar byte, qsizetype length)
    {
        if (length < 16) {
            for (qsizetype i = 0; i < length; ++i)
                add(byte);
            return;
        }
        reduce();
        const quint64 n = quint64(length);
        const quint64 triangle = (n * (n + 1) / 2) % adlerModulus;
        b_ = quint32((b_ + (n % adlerModulus) * a_ + byte * triangle) % adlerModulus);
        a_ = quint32((a_ + byte * (n % adlerModulus)) % adlerModulus);
    }
    quint32 value()
    {
        reduce();
        return (b_ << 16) | a_;
    }

private:
    void reduce()
    {
        a_ %= adlerModulus;
        b_ %= adlerModulus;
        unreduced_ = 0;
    }

    quint32 a_ = 1;
    quint32 b_ = 0;
    int unreduced_ = 0;
};

} // namespace

struct RunDeflate::Stream {
    explicit Stream(qsizetype most)
        // At worst every byte is a 9-bit literal; repeats cost less a byte.
        : out(most + most / 8 + 16, Qt::Uninitialized), bits(reinterpret_cast<uchar *>(out.data()) + 2)
    {
        out[0] = 0x78; // deflate, 32 KiB window
        out[1] = 0x01; // fastest; 0x7801 is a multiple of 31, as the header check asks
        bits.put(1, 1); // the last block
        bits.put(1, 2); // fixed Huffman codes
    }

    // The run fed last, which the next byte fed may still lengthen: its
    // byte as a literal, then the rest as repeats of at most 258.
    void writeRun()
    {
        if (runLength == 0)
            return;
        putSymbol(bits, runByte);
        adler.addRun(runByte, runLength);
        qsizetype run = runLength - 1;
        runLength = 0;
        while (run >= 3) {
            const int length = run > 258 ? 258 : int(run);
            // A rest of 1 or 2 would be literals: leave 3 for a last repeat.
            const int taken = run - length > 0 && run - length < 3 ? length - 3 : length;
            putRepeat(bits, taken);
            run -= taken;
        }
        for (; run > 0; --run)
            putSymbol(bits, runByte);
    }

    QByteArray out;
    BitWriter bits;
    Adler32 adler;
    uchar runByte = 0;
    qsizetype runLength = 0;
};

RunDeflate::RunDeflate(qsizetype most) : stream_(std::make_unique<Stream>(most)) {}

RunDeflate::~RunDeflate() = default;

void RunDeflate::add(const uchar *data, qsizetype size)
{
    Stream &s = *stream_;
    qsizetype at = 0;
    if (s.runLength > 0) {
        const qsizetype more = runLength(data, 0, size, s.runByte);
        s.runLength += more;
        at = more;
        if (at == size)
            return;
        s.writeRun();
    }
    while (at < size) {
        const uchar byte = data[at];
        const qsizetype length = 1 + runLength(data, at + 1, size - at - 1, byte);
        at += length;
        if (at == size) {
            // The next piece may go on with it.
            s.runByte = byte;
            s.runLength = length;
            return;
        }
        if (length == 1) {
            // Most bytes between runs stand alone.
            putSymbol(s.bits, byte);
            s.adler.add(byte);
            continue;
        }
        s.runByte = byte;
        s.runLength = length;
        s.writeRun();
    }
}

void RunDeflate::addRun(uchar byte, qsizetype length)
{
    Stream &s = *stream_;
    if (length == 0)
        return;
    if (s.runLength > 0 && byte == s.runByte) {
        s.runLength += length;
        return;
    }
    s.writeRun();
    s.runByte = byte;
    s.runLength = length;
}

QByteArray RunDeflate::finish()
{
    Stream &s = *stream_;
    s.writeRun();
    putSymbol(s.bits, 256); // end of block
    uchar *end = s.bits.flush();
    const quint32 check = s.adler.value();
    for (int shift = 24; shift >= 0; shift -= 8)
        *end++ = uchar((check >> shift) & 0xFF);
    s.out.truncate(end - reinterpret_cast<uchar *>(s.out.data()));
    return std::move(s.out);
}

QByteArray RunDeflate::compress(const uchar *data, qsizetype size)
{
    RunDeflate deflate(size);
    deflate.add(data, size);
    return deflate.finish();
}
