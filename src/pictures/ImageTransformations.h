#pragma once

#include <QByteArray>

// PackBits run-length code (TIFF compression 32773, PICT pack type 4): runs of
// a control byte 0..127 followed by that many plus one literal bytes, or a
// control byte 129..255 followed by one byte standing for 257 - control
// copies. Two equal bytes stay literal; three or more form a repeat of at
// most 128; a literal holds at most 128 bytes; 128 is never written.
namespace ImageTransformations {

// The code of all bytes of buffer.
QByteArray RunLengthEncode(const QByteArray &buffer);

// Appends the code of count bytes from data to out.
void appendRunLengthCode(QByteArray &out, const uchar *data, qsizetype count);

} // namespace ImageTransformations
