#pragma once

#include <QByteArray>

#include <memory>

// A zlib stream (RFC 1950) of bytes made mostly of runs, as picture rows of
// titles are: one fixed-Huffman deflate block (RFC 1951) of literals and of
// repeats of the byte before, so that a run of any length costs a few bits
// per 258 bytes and next to no time. Other data is stored as literals.
//
// The bytes are fed in pieces, and a run known as one (a row of one colour)
// is fed as its byte and length without being written out; a run goes on
// across pieces. The stream is the same however the bytes come in pieces.
class RunDeflate {
public:
    // most: how many bytes will be fed at most.
    explicit RunDeflate(qsizetype most);
    ~RunDeflate();
    RunDeflate(const RunDeflate &) = delete;
    RunDeflate &operator=(const RunDeflate &) = delete;

    void add(const uchar *data, qsizetype size);
    // length bytes, each byte.
    void addRun(uchar byte, qsizetype length);
    // The stream of everything fed; nothing may be fed after.
    QByteArray finish();

    // The stream of size bytes, fed at once.
    static QByteArray compress(const uchar *data, qsizetype size);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};
