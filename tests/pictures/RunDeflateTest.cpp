/*
 * Checks the zlib streams that RunDeflate makes, both in one call and fed piece by piece. The
 * helpers build inputs with chosen run lengths or repeatable noise; each result goes back through
 * zlib's own decoder and is compared with the input. The piecewise test also demands the same
 * bytes as the one-call form, and the last test bounds the size of a stream made of one long run.
 */
#include "pictures/RunDeflate.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRandomGenerator>

#include <zlib.h>

namespace {

// zlib's own reader decodes the stream and checks its Adler-32.
QByteArray inflated(const QByteArray &stream, qsizetype size)
{
    // One byte more than expected, so a stream that decodes to one byte too many shows up as a
    // longer result. Anything beyond that makes uncompress fail, and the error text then differs
    // from the expected data.
    QByteArray out(size + 1, '\0');
    uLongf length = uLongf(out.size());
    const int result = uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                                  reinterpret_cast<const Bytef *>(stream.constData()), uLong(stream.size()));
    if (result != Z_OK)
        return QByteArrayLiteral("zlib error ") + QByteArray::number(result);
    out.truncate(qsizetype(length));
    return out;
}

QByteArray runs(std::initializer_list<std::pair<int, char>> parts)
{
    QByteArray data;
    for (const auto &[length, byte] : parts)
        data.append(length, byte);
    return data;
}

QByteArray randomBytes(int size, int alphabet)
{
    // The seed comes from the arguments, so a failing case repeats with the same bytes.
    QRandomGenerator random(quint32(size * 31 + alphabet));
    QByteArray data(size, '\0');
    for (char &byte : data)
        byte = char(random.bounded(alphabet));
    return data;
}

TEST(RunDeflate, ZlibReadsBackEveryKindOfInput)
{
    struct Case { const char *name; QByteArray data; };
    // A Deflate match covers 3 to 258 bytes, and a run needs one literal before it can repeat. So
    // 259 is a literal and one full match, 260 and 261 leave rests of 1 and 2 too short for a
    // match, and 262 leaves 3; 517 to 519 do the same after two matches.
    const Case cases[] = {
        {"empty", {}},
        {"one byte", "\xff"},
        {"two alike", runs({{2, 'a'}})},
        {"runs by the repeat limits",
         runs({{3, 'a'}, {4, 'b'}, {258, 'c'}, {259, 'd'}, {260, 'e'}, {261, 'f'}, {262, 'g'},
               {516, 'h'}, {517, 'i'}, {518, 'j'}, {519, 'k'}, {1, 'l'}})},
        {"a black frame", QByteArray(720 * 576 * 3 + 576, '\0')},
        {"no runs at all", randomBytes(5000, 256)},
        {"short runs of few values", randomBytes(20000, 2)},
        {"long runs past the window", runs({{70000, '\0'}, {1, '\x90'}, {70000, '\x90'}, {5, '\0'}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stream =
            RunDeflate::compress(reinterpret_cast<const uchar *>(c.data.constData()), c.data.size());
        EXPECT_EQ(inflated(stream, c.data.size()), c.data);
    }
}

// Fed in pieces, runs given as runs, the stream is the one of all the bytes
// at once: cuts inside runs, runs going on across pieces and across a run
// fed as one, pieces of nothing.
TEST(RunDeflate, PiecesMakeTheStreamOfTheWhole)
{
    // Set either bytes or run, not both: the expected data looks at run first, while the feeding
    // loop looks at bytes first.
    struct Piece {
        QByteArray bytes; // fed as they are, or
        int run = 0;      // that many of runByte fed as a run
        char runByte = 0;
    };
    struct Case { const char *name; QList<Piece> pieces; };
    const Case cases[] = {
        {"a run cut in two", {{runs({{100, 'a'}})}, {runs({{200, 'a'}, {3, 'b'}})}}},
        {"a run fed as one between bytes of it",
         {{runs({{2, 'x'}, {1, 'a'}})}, {{}, 400, 'a'}, {runs({{1, 'a'}, {1, 'y'}})}}},
        {"runs fed as one, alike and not", {{{}, 1, '\0'}, {{}, 2160, '\0'}, {{}, 1, '\0'}, {{}, 7, '\x10'}}},
        {"rests of one and two by the repeat limit", {{runs({{258, 'c'}})}, {{}, 1, 'c'}, {{}, 0, 'd'}, {{}, 2, 'c'}}},
        {"empty pieces", {{{}}, {"ab"}, {{}}, {{}, 0, 'b'}, {"bbbc"}}},
        {"bytes without runs, cut anywhere", {{randomBytes(3000, 256)}, {randomBytes(17, 256)}, {randomBytes(1, 256)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray whole;
        for (const Piece &piece : c.pieces)
            whole += piece.run > 0 ? QByteArray(piece.run, piece.runByte) : piece.bytes;
        RunDeflate deflate(whole.size());
        for (const Piece &piece : c.pieces) {
            if (piece.bytes.isEmpty())
                deflate.addRun(uchar(piece.runByte), piece.run);
            else
                deflate.add(reinterpret_cast<const uchar *>(piece.bytes.constData()), piece.bytes.size());
        }
        const QByteArray stream = deflate.finish();
        // Equal streams alone could share one mistake, so the next line decodes the stream as
        // well.
        EXPECT_EQ(stream, RunDeflate::compress(reinterpret_cast<const uchar *>(whole.constData()), whole.size()));
        EXPECT_EQ(inflated(stream, whole.size()), whole);
    }
}

TEST(RunDeflate, RunsCostAFewBitsPer258Bytes)
{
    const QByteArray frame(1000000, '\0');
    const QByteArray stream =
        RunDeflate::compress(reinterpret_cast<const uchar *>(frame.constData()), frame.size());
    // 13 bits for each 258 bytes, plus header, block end and check.
    EXPECT_LT(stream.size(), 1000000 / 258 * 13 / 8 + 16);
}

} // namespace
