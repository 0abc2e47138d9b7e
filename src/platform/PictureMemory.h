#pragma once

#include <QImage>

// Pixel memory for large pictures, kept for the next picture once a picture
// goes. A render makes pictures of megabytes for every title; memory fresh
// from the system costs more than drawing into it, since the system clears
// every page first. Blocks go back to a pool shared by all threads when the
// last image on them goes; the pool keeps a bounded number of bytes.
namespace PictureMemory {

// Images at least this large (in bytes) come from the pool.
constexpr qsizetype poolFrom = 256 * 1024;

// A new image of that size and format, its pixels undefined, with the
// row length QImage gives such an image; a null image when no memory is left.
QImage image(int width, int height, QImage::Format format);

} // namespace PictureMemory
