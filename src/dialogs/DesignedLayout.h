#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Controls at their designed bounds that grow to their texts. Bounds are in
// the window's content, for controls inside a group box too. A control wider
// than designed pushes the controls right of it on its row, and those keep
// their designed right edge where they can; when a row no longer fits its
// box, every box and the window widen by the same amount, and the window's
// own controls on its right half move with them; they narrow again with
// their texts. A control taller than
// designed stays centred on its designed line.
class DesignedLayout {
public:
    DesignedLayout(QWidget *window, QSize designedSize);

    // Places the control, a direct child of the window or of a placed box.
    void place(QWidget *control, const QRect &bounds);
    // Lays every control out afresh from its designed bounds and its text.
    void fit();

private:
    struct Placed {
        QWidget *control;
        QRect designed;
        QRect fitted;
    };

    // Flows the children of the box along their rows; how far the widest
    // row reaches beyond the rows' designed right edge.
    int flowChildren(const QWidget *box);
    void apply(const Placed &placed, int growth);

    QWidget *window_;
    QSize designedSize_;
    int fittedWidth_; // the window's width after the last fit
    std::vector<Placed> placed_;
};
