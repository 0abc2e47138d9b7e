#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// The one way a window lays out its controls: each at its designed bounds,
// growing to the text it shows. Bounds are in the window's content, for
// controls inside a group box too. A control that shows a line of text (a
// label that does not wrap, a button, a check box, a popup, a group box's
// title, a one-line field) grows to the size the style asks for it; any other
// control (a pane, a list, a bar, a wrapping label) keeps its designed size. A control wider than designed pushes the
// controls right of it on its row, and those keep their designed right edge
// where they can; when a row no longer fits its box, every box and the
// window widen by the same amount, and the window's own controls on its
// right half move with them; they narrow again with their texts. A control
// taller than designed stays centred on its designed line. A window of fixed
// size keeps a fixed size at its new width.
class DesignedLayout {
public:
    DesignedLayout(QWidget *window, QSize designedSize);

    // Puts the control, a direct child of the window or of a placed box, at
    // its designed bounds; a control placed again moves to its new bounds.
    template <typename Control>
    Control *place(Control *control, const QRect &bounds)
    {
        placeControl(control, bounds);
        return control;
    }
    // Lays every control out afresh from its designed bounds and its text.
    void fit();

private:
    struct Placed {
        QWidget *control;
        QRect designed;
        QRect fitted;
    };

    void placeControl(QWidget *control, const QRect &bounds);
    // Flows the children of the box along their rows; how far the widest
    // row reaches beyond the rows' designed right edge.
    int flowChildren(const QWidget *box);
    // holdSize: after a fit, a control that shows a line of text keeps its size.
    void apply(const Placed &placed, bool holdSize) const;

    QWidget *window_;
    QSize designedSize_;
    int growth_ = 0;  // how much wider than designed the last fit made the boxes
    int fittedWidth_; // the window's width after the last fit
    std::vector<Placed> placed_;
};

// How much wider than designedWidth the control's text needs it: what a
// neighbour on its row that gives way to it narrows by.
int widthBeyondDesign(QWidget *control, int designedWidth);
