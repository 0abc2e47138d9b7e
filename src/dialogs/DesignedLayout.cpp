/*
 * Widens a window's designed layout until its controls hold their contents. place records a
 * rectangle in window coordinates and applies it; fit then measures the controls, lets
 * flowChildren push neighbours apart inside the group boxes, and hands the largest growth to
 * apply, which sets the geometry. Designed rectangles stay as placed, so fit can run again without
 * adding up earlier growth. A box must be placed before its children, because apply subtracts the
 * parent's current position.
 */
#include "dialogs/DesignedLayout.h"

#include <QGroupBox>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kGap = 4;

// QRect's bottom is inclusive: top 10 and height 20 end at 29, so a control starting at 30 is in
// another row.
bool sameRow(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

DesignedLayout::DesignedLayout(QWidget *window, QSize designedSize)
    : window_(window), designedSize_(designedSize), fittedWidth_(designedSize.width())
{
}

void DesignedLayout::place(QWidget *control, const QRect &bounds)
{
    placed_.push_back({control, bounds, bounds});
    apply(placed_.back(), 0);
}

void DesignedLayout::fit()
{
    for (Placed &placed : placed_) {
        // Some controls ask for at least their minimum size: measure without it.
        placed.control->setMinimumSize(0, 0);
        const QSize needed = placed.control->sizeHint();
        placed.fitted = placed.designed;
        placed.fitted.setWidth(std::max(placed.designed.width(), needed.width()));
        if (needed.height() > placed.designed.height()) {
            // Splits the extra height about the middle: from 20 to 25 the top moves up 2 and the
            // bottom down 3.
            placed.fitted.translate(0, -(needed.height() - placed.designed.height()) / 2);
            placed.fitted.setHeight(needed.height());
        }
    }
    int growth = 0;
    for (const Placed &box : placed_) {
        if (qobject_cast<QGroupBox *>(box.control))
            growth = std::max(growth, flowChildren(box.control));
    }
    for (const Placed &placed : placed_)
        apply(placed, growth);
    // A window the user has not resized follows the boxes both ways.
    const int wanted = designedSize_.width() + growth;
    // Designed 300 wide with growth 19, the window becomes 319; a later growth of 5 shrinks it to
    // 305, but one dragged to 400 stays.
    if (window_->width() < wanted || window_->width() == fittedWidth_)
        window_->resize(wanted, window_->height());
    fittedWidth_ = wanted;
}

int DesignedLayout::flowChildren(const QWidget *parent)
{
    std::vector<Placed *> children;
    int designedRight = 0;
    for (Placed &placed : placed_) {
        if (placed.control->parentWidget() == parent) {
            children.push_back(&placed);
            designedRight = std::max(designedRight, placed.designed.right());
        }
    }
    std::sort(children.begin(), children.end(),
              [](const Placed *a, const Placed *b) { return a->designed.left() < b->designed.left(); });
    int right = designedRight;
    for (size_t i = 0; i < children.size(); ++i) {
        Placed &current = *children[i];
        int left = current.designed.left();
        bool last = true;
        for (size_t j = 0; j < children.size(); ++j) {
            const Placed &other = *children[j];
            if (j == i || !sameRow(current.designed, other.designed))
                continue;
            // Children are sorted by designed left edge, so a smaller index already has its final
            // place. A label grown to right edge 89 pushes a field designed at 75 to 94.
            if (j < i)
                left = std::max(left, other.fitted.right() + 1 + kGap);
            else
                last = false;
        }
        const int width = current.fitted.width();
        current.fitted.moveLeft(left);
        if (last && left > current.designed.left())
            current.fitted.setWidth(std::max(width, current.designed.right() - left + 1));
        right = std::max(right, current.fitted.right());
    }
    // The box keeps the margin it was designed with.
    return right - designedRight;
}

void DesignedLayout::apply(const Placed &placed, int growth)
{
    QRect bounds = placed.fitted;
    QWidget *parent = placed.control->parentWidget();
    if (parent == window_) {
        // Boxes share one growth, so their right edges stay aligned as designed; a control outside
        // them moves along only if its centre lies in the right half.
        if (qobject_cast<QGroupBox *>(placed.control))
            bounds.setWidth(bounds.width() + growth);
        else if (placed.designed.center().x() > designedSize_.width() / 2)
            bounds.translate(growth, 0);
    } else {
        bounds.translate(-parent->pos());
    }
    // A control that sizes itself to its contents (a popup adjusting to its
    // rows) keeps its place's size.
    placed.control->setMinimumSize(bounds.size());
    placed.control->setGeometry(bounds);
}
