#pragma once

#include <QByteArray>
#include <QImage>

// PNG bytes of an RGB32 picture (an RGB file) or a Grayscale8 one (a grey
// file), with the picture's resolution as Qt's writer gives it. Rows go
// unfiltered through RunDeflate: a title is mostly runs of one colour, which
// cost next to nothing that way, where a general deflate spends most of an
// export's writing time. Another format gives empty bytes.
namespace PNGEncoder {

QByteArray encode(const QImage &picture);

} // namespace PNGEncoder
