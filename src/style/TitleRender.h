#pragma once

#include "platform/Color.h"
#include "platform/Picture.h"

#include <QString>

class CancelToken;
class EventReceiver;
class RenderedBlock;
class Subtitle;
class TitleLayout;

// One run of the title renderer: the stages that build a title from layers
// (box, shadow, border, text) over a black, transparent frame, then divide
// the accumulated colour by its opacity. Each layer is drawn twice with the
// same per-pixel opacity: its colour onto the colour picture and black onto
// the mask picture. Only the title's block is worked on: the frame outside
// it is filled once. The run owns its working pictures, reads the style and
// touches nothing but the two pictures, what it finds and the receiver, so
// several runs (one picture pair each) may go on at once on worker threads.
class TitleRender {
public:
    // What the DVD render asks for besides its settings: the text pattern,
    // and the border's stamp, reduced to pure black and white.
    struct Switches {
        bool dvdText = false;
        bool dvdBorder = false;
    };

    TitleRender(const Subtitle &style, Switches switches, Picture &picture, Picture &mask,
                EventReceiver *receiver, const CancelToken *cancel, RenderedBlock &found);

    // Throws NilObjectError on a null picture; other failures are reported
    // to found, which also takes the block's rows.
    void run(const QString &text);

    // One run, a nil-object failure reported as the others are.
    static RenderedBlock render(const Subtitle &style, Switches switches, const QString &text,
                                Picture &picture, Picture &mask, EventReceiver *receiver,
                                const CancelToken *cancel);

    // The fill of a rectangle (clipped) of a colour or grey picture.
    static void fillRect(Picture &picture, const QRect &rect, Color colour);

private:
    void stageEnd();
    void boxStage(const TitleLayout &layout);
    void shadowStage();
    void borderStage();
    void textStage();
    bool demultiplyStage();
    // Turns coverage (a block-sized picture, black where covered) into a
    // layer of colour c at level g (0 opaque, 255 invisible), softened by s,
    // drawn at the block offset by (ox, oy).
    // Coverage is white outside area, so only area (grown by the softening)
    // is worked on.
    void layer(Picture &coverage, int s, int g, Color c, int ox, int oy, const QRect &area);
    // Where the text pattern's ink (where it is not white) falls in the block, ink_.
    void inkInBlock(const QRect &ink);
    // The text pattern scaled to the block, made once: every stage uses it.
    const Picture &blockPattern();
    // Softens coverage, white outside area; returns the part it may change.
    QRect soften(Picture &coverage, int s, const QRect &area);
    // The user asked to stop: the layers draw nothing more and the long
    // loops (border stamps, softening rows, demultiply rows) break off.
    bool cancelled() const;

    const Subtitle &style_;
    const Switches switches_;
    Picture &picture_;
    Picture &mask_;
    EventReceiver *receiver_;
    const CancelToken *cancel_;
    RenderedBlock &found_;

    int L_ = 0, T_ = 0, R_ = 0, B_ = 0, BW_ = 0, BH_ = 0;
    Picture supersampled_; // the lines at the supersampled size
    Picture pattern_;      // the text pattern the layers are made from
    Picture blockPattern_; // the text pattern scaled to the block, once needed
    Picture opacity_;      // the opacity of the layer being drawn (grey)
    QRect ink_;            // the block's pixels the text pattern is not white in (a superset)
    QRect touched_;        // the frame's pixels a layer was drawn into (a superset)
};
