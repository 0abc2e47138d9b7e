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
// control (a pane, a list, a bar, a wrapping label) keeps its designed size.
// A control wider than designed pushes the controls right of it on its row,
// and those keep their designed right edge where they can; when a row no longer fits its box, every box and the
// window widen by the same amount, and the window's own controls on its
// right half move with them; they narrow again with their texts. A control
// taller than designed stays centred on its designed line. A window of fixed
// size keeps a fixed size at its new width.
//
// A window whose design leaves less room, or whose boxes frame sibling
// controls rather than children, makes other choices (see Choice).
class DesignedLayout {
public:
    // The choices a window makes where the rules above do not suit its
    // design; a window makes none unless it says so.
    enum Choice : unsigned {
        // A control grows only across, and only to its text: a button to its
        // caption, a popup to its widest row; a field, a box and a button
        // without a caption keep their designed widths, every control its height.
        OnlyWidths = 1u << 0,
        // A right-aligned label grows to the left.
        RightLabelsGrowLeft = 1u << 1,
        // The window's own controls push along their rows by as much as what
        // stands left of them grew; a group box carries the sibling controls
        // it frames and grows with them. Which controls share a row is taken
        // at the first fit, so the window may move its sections up and down.
        WindowRowsPush = 1u << 2,
        // A label that is not right-aligned never reaches past the window's
        // own width: its text may be content, such as a path.
        LabelsKeepWindowWidth = 1u << 3,
        // The window is not resized: its minimum width is the width it had
        // at the first fit, raised by the furthest any right edge moved.
        RaiseMinimumWidth = 1u << 4,
    };

    DesignedLayout(QWidget *window, QSize designedSize, unsigned choices = 0);

    // Puts the control, a direct child of the window or of a placed box, at
    // its designed bounds; a control placed again moves to its new bounds
    // (with WindowRowsPush, keeping what the last fit moved its edges by).
    template <typename Control>
    Control *place(Control *control, const QRect &bounds)
    {
        placeControl(control, bounds);
        return control;
    }
    // Places a placed control again at its designed size, its top left at topLeft.
    void place(QWidget *control, QPoint topLeft);
    // The bounds the control was last placed at.
    QRect designedBounds(const QWidget *control) const;
    // A placed control whose text is content of any length (a popup of font
    // names) keeps its designed width; a popup's open list shows every row.
    void keepWidth(const QWidget *control);
    // Lays every control out afresh from its designed bounds and its text.
    void fit();
    // The window whose controls this lays out.
    QWidget *window() const { return window_; }

private:
    struct Placed {
        QWidget *control;
        QRect designed;
        QRect fitted;
        bool keepsWidth = false;
        // With WindowRowsPush: the rows at the first fit, and how far the
        // last fit moved the edges.
        int rowTop = 0;
        int rowBottom = -1;
        bool rowsTaken = false;
        int leftMove = 0;
        int rightMove = 0;
    };

    bool chose(Choice choice) const { return (choices_ & choice) != 0; }
    void placeControl(QWidget *control, const QRect &bounds);
    bool growsLeft(const QWidget *control) const;
    // The bounds a control's text needs, from its designed bounds.
    QRect grownBounds(const Placed &placed) const;
    // Flows the children of the box along their rows; how far the widest
    // row reaches beyond the rows' designed right edge.
    int flowChildren(const QWidget *box);
    // Moves the window's own controls along their rows; how far the
    // furthest reaches beyond its designed right edge.
    int pushWindowRows();
    void fitWindowWidth(int reach);
    // holdSize: after a fit, a control that shows a line of text keeps its size.
    void apply(const Placed &placed, bool holdSize) const;

    QWidget *window_;
    QSize designedSize_;
    unsigned choices_;
    int growth_ = 0;  // how much wider than designed the last fit made the boxes
    int fittedWidth_; // the window's width after the last fit
    int ownWidth_ = 0;  // the window's width at the first fit (RaiseMinimumWidth, LabelsKeepWindowWidth)
    std::vector<Placed> placed_;
};

// How much wider than designedWidth the control's text needs it: what a
// neighbour on its row that gives way to it narrows by.
int widthBeyondDesign(QWidget *control, int designedWidth);
