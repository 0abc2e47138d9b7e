#pragma once

#include <QByteArray>

// A zlib stream (RFC 1950) of bytes made mostly of runs, as picture rows of
// titles are: one fixed-Huffman deflate block (RFC 1951) of literals and of
// repeats of the byte before, so that a run of any length costs a few bits
// per 258 bytes and next to no time. Other data is stored as literals.
namespace RunDeflate {

QByteArray compress(const uchar *data, qsizetype size);

} // namespace RunDeflate
