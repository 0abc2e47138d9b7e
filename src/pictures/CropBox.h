#pragma once

#include <QtGlobal>

class Picture;

// The part of the frame that holds a title: the text block's rows and the
// text area's columns, widened on both sides by the horizontal shadow offset
// and the font size so that shadows and overhanging glyphs stay inside.
struct CropBox {
    qint32 top = 0;
    qint32 bottom = 0;
    qint32 left = 0;
    qint32 right = 0;

    // From the rendered style: its top and bottom, the x positions of the text
    // area's edges, its horizontal shadow offset and its font size.
    static CropBox forTitle(qint32 top, qint32 bottom, qint32 leftEdge, qint32 rightEdge,
                            qint32 shadowx, qint32 size);

    // The box widened to the columns of its rows where the mask shows the
    // title drawn (not white): a line longer than the text area runs past
    // its edges and keeps its ends. The box stays as it is where nothing is
    // drawn outside it, and with a null mask.
    CropBox coveringDrawn(const Picture &mask) const;
};
