#pragma once

#include "platform/Picture.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

class QPainter;

// The monitor canvas's model: the composition buffer of the last title and
// the layers kept for inspection. Painting goes to any QPainter, so the
// widget only forwards its events.
class MonitorComposer {
public:
    enum class Layer { Colour, Mask, DVD };

    Picture extbuffer;             // colour picture of the last composition
    Picture extbufferalpha;        // its mask
    Picture dvdbuffer;             // DVD key picture of the current title; null outside DVD formats
    QImage bg;                     // background picture; may be null
    bool showbackgroundpicture = false;
    bool savetitle = false;

    // Composes picture through mask over the background (bg stretched to the
    // picture when showbackgroundpicture is set and bg exists, else black)
    // into the buffer, which takes the picture's size. Afterwards picture's
    // own mask is entirely black (opaque). False, and nothing changed, when
    // either picture is null or they differ in size.
    bool drawinto(Picture &picture, const Picture &mask);

    // Composes the last title again over the background as it is now (a
    // movie frame that moved on); false when nothing was composed yet.
    bool composeAgain();

    // The used area of the buffer scaled onto canvas, then the frames.
    void drawbuffer(QPainter &painter, QSize canvas) const;
    // One layer at full resolution around the press point; false when the
    // layer is missing (nothing drawn).
    bool drawLayer(QPainter &painter, QSize canvas, QPoint press, Layer layer) const;

    const QImage &buffer() const { return buffer_; }
    int bufferw() const { return used_.width(); }
    int bufferh() const { return used_.height(); }

    // The outer and inner safe-area frames on a canvas.
    static std::array<QRect, 2> safeTitleFrames(QSize canvas);
    // Where a picture drawn at its natural size puts, under the press point,
    // the picture pixel that the scaled view shows there.
    static QPoint inspectionOffset(QPoint press, QSize picture, QSize canvas);

private:
    QImage buffer_; // RGB32; only the used area holds the composition
    QSize used_{0, 0};
};
