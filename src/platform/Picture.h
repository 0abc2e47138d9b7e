#pragma once

#include "platform/Color.h"

#include <QImage>
#include <QRect>

#include <memory>

// A picture to draw into and read pixel by pixel: a colour picture
// (QImage::Format_RGB32, new ones white) or a grey picture (Format_Grayscale8,
// new ones black). A colour picture has a grey mask picture of its own size,
// made on first use: its value v gives the opacity (255 - v) / 255, so black
// is opaque and white transparent.
//
// A Picture is a value: copies are independent (QImage shares the pixels
// until one side writes). It uses no global state, so worker threads may use
// their own pictures freely.
class Picture {
public:
    enum class Kind { Colour, Grey };

    Picture() = default; // the null picture
    Picture(int width, int height, Kind kind = Kind::Colour);
    // A picture on image's pixels (Format_RGB32 a colour picture,
    // Format_Grayscale8 a grey one); null for another format.
    static Picture of(const QImage &image);
    Picture(const Picture &other);
    Picture &operator=(const Picture &other);
    Picture(Picture &&) noexcept = default;
    Picture &operator=(Picture &&) noexcept = default;
    ~Picture();

    bool isNull() const { return image_.isNull(); }
    Kind kind() const { return kind_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QSize size() const { return image_.size(); }
    QRect rect() const { return image_.rect(); }

    // The pixels, for QPainter and whole-picture work. Never converted to
    // another format: RGB32 for colour pictures, Grayscale8 for grey ones.
    QImage &image() { return image_; }
    const QImage &image() const { return image_; }

    // The mask of a colour picture, made black (opaque) on first use.
    // Grey and null pictures have none: asking throws NilObjectError.
    Picture &mask();
    bool hasMask() const { return mask_ != nullptr; }
    // The mask when there is one, else nullptr (reading never creates it).
    const Picture *maskIfAny() const { return mask_.get(); }

    // One pixel as a 24-bit colour; a grey pixel reads as (v, v, v).
    // Outside the picture: reads give black, writes do nothing.
    Color pixel(int x, int y) const;
    // A grey picture stores the green component.
    void setPixel(int x, int y, Color colour);

    // Row y (0 <= y < height): width() QRgb values (alpha 0xFF) for a colour
    // picture; use greyLine for a grey one.
    QRgb *colourLine(int y);
    const QRgb *colourLine(int y) const;
    uchar *greyLine(int y);
    const uchar *greyLine(int y) const;

    // Fills the whole picture (a grey picture takes the green component).
    void fill(Color colour);
    // The smallest rectangle holding every pixel that is not white
    // (0xFFFFFFFF, grey 255); an empty one when all are. Given a part
    // outside which the picture is known to be white, only that is read.
    QRect nonWhiteRect() const;
    QRect nonWhiteRect(const QRect &part) const;

    // Draws the whole of source at its own size with its top left at (x, y),
    // through source's mask when it has one (see blend()). Parts outside
    // this picture are clipped.
    void drawPicture(const Picture &source, int x, int y);
    // Draws sourceRect of source scaled into destRect (smooth scaling of
    // the colours and of the mask), then through the scaled mask.
    void drawPicture(const Picture &source, const QRect &destRect, const QRect &sourceRect);

    // One channel of masked drawing: old + (source - old) * (255 - mask) / 255,
    // rounded to the nearest integer (255 is odd, so no exact halves occur).
    // mask 0 gives source exactly, mask 255 keeps old.
    static int blend(int oldValue, int sourceValue, int maskValue);

private:
    QImage image_;
    Kind kind_ = Kind::Colour;
    std::unique_ptr<Picture> mask_;
};
