#pragma once

#include "platform/Picture.h"

#include <QImage>
#include <QRect>

#include <memory>

// The calling thread's picture for drawing text patterns into, kept from
// title to title. A pattern is megabytes of white with the text on part of
// it: instead of a new picture filled white for every title, the next
// pattern whitens only the rectangle the last one was not white in.
//
// Canvases and pictures on the scratch's pixels share them with it: they
// stay whole after the scratch (or its thread) is gone.
class PatternScratch {
public:
    static PatternScratch &ofThisThread();

    // A white colour image of the size to draw into, on the scratch's pixels
    // when it can be (the last pattern lent is no longer held, and the size
    // is within what is kept), else of its own; null when no memory is left.
    QImage canvas(int width, int height);

    // The canvas, drawn in within touched only, as a picture, and where it
    // is not white. A picture on the scratch is read-only: writing to it
    // writes to a copy, so the scratch knows what it has to whiten.
    Picture lend(const QImage &canvas, const QRect &touched, QRect &nonWhite);

    // Whitens what the last lent picture was not white in, once nobody holds
    // it: best done as soon as it is let go, while its pixels are in the
    // caches. canvas() does it otherwise.
    void whiten();

    // Patterns larger than this many pixels get pictures of their own.
    static constexpr qint64 keptPixels = 4 * 1024 * 1024;

private:
    // An image on the store's pixels that holds them while it lives.
    QImage onStore(int width, int height, bool readOnly) const;

    std::shared_ptr<QImage> store_; // white but for dirty_
    QRect dirty_;
    QImage lent_; // the read-only picture on store_ last handed out
};
