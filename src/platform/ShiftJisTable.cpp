/*
 * Builds a two-way table between Shift_JIS bytes and UTF-16 units by putting single bytes and byte
 * pairs to iconv, then decodes and encodes from that table alone. The functions of the namespace
 * fetch it through table(), which publishes a finished table once by an atomic pointer; from then
 * on it is only read, so threads share it without a lock. No state is kept between calls to
 * decode(): a lead byte cut off at the end goes back to the caller.
 */
#include "platform/ShiftJisTable.h"

#include <QHash>

#include <array>
#include <atomic>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The gap between the two ranges, 0xA0 to 0xDF, is left to single bytes.
bool isLead(uchar byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The rows code page 932 fills where Shift_JIS has nothing.
bool codePageRow(uchar lead)
{
    return lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA;
}

constexpr uchar firstTrail = 0x40;
constexpr uchar lastTrail = 0xFC;

// A lead byte's place among the 60 lead bytes.
int rowOf(uchar lead)
{
    // The second range follows the 31 rows of the first: 0x81 gives 0, 0x9F gives 30, 0xE0 gives
    // 31 and 0xFC gives 59. Only a byte that isLead() accepts has a row.
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

struct Table {
    bool available = false;
    std::array<char16_t, 256> singles{}; // of the bytes from 0x80 on; 0: none
    std::vector<char16_t> pairs; // rowOf(lead) * 256 + trail; 0: no character
    QHash<char16_t, QByteArray> bytesOf;

    // The character of a lead byte and the next; 0 where they are none.
    char16_t pair(uchar lead, uchar trail) const
    {
        // Rows are 256 wide, so the trail byte is the column as it stands: 0xE0 0x40 lies at 31 *
        // 256 + 64 = 8000.
        return trail >= firstTrail && trail <= lastTrail ? pairs[size_t(rowOf(lead) * 256 + trail)] : 0;
    }
};

// The one character of the BMP that a converter reads the bytes as; 0 when
// they are no character, or more than one.
char16_t readOne(iconv_t cd, QByteArrayView bytes)
{
    // Puts the converter back in its initial state, so that a sequence it failed on before does
    // not affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    wchar_t out[2] = {};
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *to = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    // All bytes must be used up and exactly one wchar_t written; with a wchar_t of four bytes,
    // outLeft goes from 8 to 4.
    if (iconv(cd, &in, &inLeft, &to, &outLeft) == size_t(-1) || inLeft != 0 || outLeft != sizeof out - sizeof(wchar_t))
        return 0;
    return out[0] > 0 && out[0] <= 0xFFFF ? char16_t(out[0]) : 0;
}

Table make()
{
    Table table;
    const iconv_t shiftJis = iconv_open("WCHAR_T", "SJIS");
    const iconv_t codePage = iconv_open("WCHAR_T", "CP932");
    if (shiftJis != iconv_t(-1) && codePage != iconv_t(-1)) {
        table.available = true;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char one = char(b);
            if (!isLead(uchar(b)))
                table.singles[size_t(b)] = readOne(shiftJis, QByteArrayView(&one, 1));
        }
        table.pairs.assign(size_t(rowOf(0xFC) + 1) * 256, 0);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLead(uchar(lead)))
                continue;
            for (int trail = firstTrail; trail <= lastTrail; ++trail) {
                const char bytes[2] = {char(lead), char(trail)};
                char16_t c = readOne(shiftJis, QByteArrayView(bytes, 2));
                // Shift_JIS is asked first and wins wherever it has a character; in rows outside
                // codePageRow() a pair it lacks stays 0.
                if (!c && codePageRow(uchar(lead)))
                    c = readOne(codePage, QByteArrayView(bytes, 2));
                table.pairs[size_t(rowOf(uchar(lead)) * 256 + trail)] = c;
            }
        }
        // Each character's first code, rows 0xED-0xEE (which repeat those
        // of rows 0xFA-0xFC) after all others.
        const auto codesOf = [&table](bool repeatedRows) {
            // The contains() test keeps the first code found, where insert() alone would replace
            // it with the last. Single bytes go in on the first pass only, ahead of the pairs.
            for (int b = 0x80; b <= 0xFF; ++b)
                if (const char16_t c = table.singles[size_t(b)]; c && !repeatedRows && !table.bytesOf.contains(c))
                    table.bytesOf.insert(c, QByteArray(1, char(b)));
            for (int lead = 0x81; lead <= 0xFC; ++lead) {
                // Each row passes this test in just one of the two calls: 0xED and 0xEE when
                // repeatedRows is true, the others when it is false.
                if (!isLead(uchar(lead)) || (lead == 0xED || lead == 0xEE) != repeatedRows)
                    continue;
                for (int trail = firstTrail; trail <= lastTrail; ++trail) {
                    const char code[2] = {char(lead), char(trail)};
                    if (const char16_t c = table.pair(uchar(lead), uchar(trail)); c && !table.bytesOf.contains(c))
                        table.bytesOf.insert(c, QByteArray(code, 2));
                }
            }
        };
        codesOf(false);
        codesOf(true);
    }
    if (shiftJis != iconv_t(-1))
        iconv_close(shiftJis);
    if (codePage != iconv_t(-1))
        iconv_close(codePage);
    return table;
}

// Made once both converters open; until then each use tries again, since
// the system may lack descriptors for them only for a while.
const Table &table()
{
    static std::atomic<const Table *> made{nullptr};
    static std::mutex making;
    if (const Table *known = made.load(std::memory_order_acquire))
        return *known;
    const std::lock_guard lock(making);
    // Another thread may have finished the table while this one waited for the lock; a second one
    // stored over it would leak the first.
    if (const Table *known = made.load(std::memory_order_acquire))
        return *known;
    static const Table unavailable;
    auto fresh = std::make_unique<Table>(make());
    // Nothing is stored here, so the next call tries the converters again.
    if (!fresh->available)
        return unavailable;
    made.store(fresh.release(), std::memory_order_release); // kept for the program's life
    return *made.load(std::memory_order_acquire);
}

} // namespace

namespace ShiftJisTable {

bool isAvailable()
{
    return table().available;
}

QString decode(QByteArrayView bytes, bool last, QByteArray &held, qsizetype &replaced)
{
    const Table &codes = table();
    held.clear();
    QString text;
    text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = uchar(bytes[i]);
        if (b < 0x80) {
            text.append(QChar(b));
            continue;
        }
        char16_t c = codes.singles[b];
        if (isLead(b)) {
            // The caller puts the held byte in front of the next bytes itself, as held is cleared
            // on entry and never read. It is not counted in replaced.
            if (i + 1 == n && !last) {
                held = bytes.sliced(i).toByteArray();
                break;
            }
            // The index moves on only for a real pair. In 0x81 0x20 the second byte is below
            // firstTrail, so the first becomes U+FFFD and the space is then read by itself.
            c = i + 1 < n ? codes.pair(b, uchar(bytes[i + 1])) : 0;
            if (c)
                ++i;
        }
        if (!c) {
            c = QChar::ReplacementCharacter;
            ++replaced;
        }
        text.append(QChar(c));
    }
    return text;
}

QByteArray encode(const QString &text, QList<char32_t> *unencodable)
{
    const Table &codes = table();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // Going by code points makes a surrogate pair one "?" and one entry in unencodable, not two.
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        // The range is checked before the cast, which would otherwise cut U+13042 down to U+3042
        // and find the wrong character.
        const auto found = c <= 0xFFFF ? codes.bytesOf.constFind(char16_t(c)) : codes.bytesOf.constEnd();
        if (found != codes.bytesOf.constEnd()) {
            bytes.append(*found);
            continue;
        }
        bytes.append('?');
        if (unencodable)
            unencodable->append(c);
    }
    return bytes;
}

// Walks from the start, because a last byte in the lead range may be the trail of the pair before
// it: where 0x81 0x81 is a character, those two bytes are complete and a third 0x81 is not. Empty
// input is complete.
bool isIncomplete(QByteArrayView bytes)
{
    const Table &codes = table();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        if (i + 1 == bytes.size())
            return isLead(b);
        if (isLead(b) && codes.pair(b, uchar(bytes[i + 1])))
            ++i;
    }
    return false;
}

} // namespace ShiftJisTable
