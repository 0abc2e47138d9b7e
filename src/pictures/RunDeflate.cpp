#include "pictures/RunDeflate.h"

#include <cstring>

namespace RunDeflate {

namespace {

// Bits go out least significant first into room made beforehand; Huffman
// codes are stored bit-reversed for that.
class BitWriter {
public:
    explicit BitWriter(uchar *out) : out_(out) {}

    void put(quint32 bits, int count)
    {
        pending_ |= quint64(bits) << used_;
        used_ += count;
        while (used_ >= 8) {
            *out_++ = uchar(pending_ & 0xFF);
            pending_ >>= 8;
            used_ -= 8;
        }
    }
    // Pads to a whole byte; returns where the next byte goes.
    uchar *flush()
    {
        if (used_ > 0)
            put(0, 8 - used_);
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
    void addRun(uchar byte, qsizetype length)
    {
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

QByteArray compress(const uchar *data, qsizetype size)
{
    // At worst every byte is a 9-bit literal; repeats cost less a byte.
    QByteArray out(size + size / 8 + 16, Qt::Uninitialized);
    uchar *start = reinterpret_cast<uchar *>(out.data());
    start[0] = 0x78; // deflate, 32 KiB window
    start[1] = 0x01; // fastest; 0x7801 is a multiple of 31, as the header check asks
    BitWriter bits(start + 2);
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed Huffman codes
    Adler32 adler;

    qsizetype at = 0;
    while (at < size) {
        const uchar byte = data[at];
        putSymbol(bits, byte);
        adler.add(byte);
        ++at;
        // The bytes after it that repeat it, in repeats of at most 258.
        qsizetype run = runLength(data, at, size - at, byte);
        adler.addRun(byte, run);
        at += run;
        while (run >= 3) {
            const int length = run > 258 ? 258 : int(run);
            // A rest of 1 or 2 would be literals: leave 3 for a last repeat.
            const int taken = run - length > 0 && run - length < 3 ? length - 3 : length;
            putRepeat(bits, taken);
            run -= taken;
        }
        for (; run > 0; --run)
            putSymbol(bits, byte);
    }
    putSymbol(bits, 256); // end of block
    uchar *end = bits.flush();
    const quint32 check = adler.value();
    for (int shift = 24; shift >= 0; shift -= 8)
        *end++ = uchar((check >> shift) & 0xFF);
    out.truncate(end - start);
    return out;
}

} // namespace RunDeflate
