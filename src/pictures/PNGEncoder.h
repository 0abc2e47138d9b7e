#pragma once

#include <QByteArray>
#include <QImage>

// PNG bytes of an RGB32 picture (an RGB file) or a Grayscale8 one (a grey
// file), with the picture's resolution as Qt's writer gives it. Rows go
// unfiltered through zlib's fastest level: titles are mostly runs of one
// colour, which deflate finds at once, and row filters cost more time than
// they save bytes. Another format, or a failure, gives empty bytes.
namespace PNGEncoder {

QByteArray encode(const QImage &picture);

} // namespace PNGEncoder
