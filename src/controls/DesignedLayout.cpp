#include "controls/DesignedLayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kGap = 4;

bool sameRow(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// A control that shows one line of text. A wrapping label fills the bounds
// it was given; a pane, a list or a bar keeps its designed size.
bool showsTextLine(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return !label->wordWrap();
    return qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QComboBox *>(control)
        || qobject_cast<const QGroupBox *>(control) || qobject_cast<const QLineEdit *>(control);
}

// A popup is as wide as its widest row needs, a little more than the text,
// as the closed popup draws its row inset; the style's hint cuts it.
QSize neededSize(QWidget *control)
{
    const QSize hint = control->sizeHint();
    const auto *popup = qobject_cast<const QComboBox *>(control);
    if (!popup)
        return hint;
    int widest = 0;
    for (int row = 0; row < popup->count(); ++row)
        widest = std::max(widest, popup->fontMetrics().horizontalAdvance(popup->itemText(row)));
    QStyleOptionComboBox option;
    option.initFrom(popup);
    const QSize text(widest + 4, popup->fontMetrics().height());
    const int rows = popup->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, popup).width();
    return {std::max(hint.width(), rows), hint.height()};
}

} // namespace

DesignedLayout::DesignedLayout(QWidget *window, QSize designedSize)
    : window_(window), designedSize_(designedSize), fittedWidth_(designedSize.width())
{
}

void DesignedLayout::placeControl(QWidget *control, const QRect &bounds)
{
    const auto known = std::find_if(placed_.begin(), placed_.end(),
                                    [control](const Placed &placed) { return placed.control == control; });
    if (known == placed_.end()) {
        placed_.push_back({control, bounds, bounds});
        apply(placed_.back(), false);
        return;
    }
    known->designed = bounds;
    known->fitted = bounds;
    apply(*known, false);
}

void DesignedLayout::fit()
{
    for (Placed &placed : placed_) {
        placed.fitted = placed.designed;
        if (!showsTextLine(placed.control))
            continue;
        // Some controls ask for at least their minimum size: measure without it.
        placed.control->setMinimumSize(0, 0);
        const QSize needed = neededSize(placed.control);
        placed.fitted.setWidth(std::max(placed.designed.width(), needed.width()));
        if (needed.height() > placed.designed.height()) {
            placed.fitted.translate(0, -(needed.height() - placed.designed.height()) / 2);
            placed.fitted.setHeight(needed.height());
        }
    }
    growth_ = 0;
    for (const Placed &box : placed_) {
        if (qobject_cast<QGroupBox *>(box.control))
            growth_ = std::max(growth_, flowChildren(box.control));
    }
    for (const Placed &placed : placed_)
        apply(placed, true);
    const int wanted = designedSize_.width() + growth_;
    if (window_->minimumWidth() == window_->maximumWidth()) {
        window_->setFixedWidth(wanted);
    } else if (window_->width() < wanted || window_->width() == fittedWidth_) {
        // A window the user has not resized follows the boxes both ways.
        window_->resize(wanted, window_->height());
    }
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

void DesignedLayout::apply(const Placed &placed, bool holdSize) const
{
    QRect bounds = placed.fitted;
    QWidget *parent = placed.control->parentWidget();
    if (parent == window_) {
        if (qobject_cast<QGroupBox *>(placed.control))
            bounds.setWidth(bounds.width() + growth_);
        else if (placed.designed.center().x() > designedSize_.width() / 2)
            bounds.translate(growth_, 0);
    } else {
        bounds.translate(-parent->pos());
    }
    // A control that sizes itself to its contents (a popup adjusting to its
    // rows) keeps the size it was fitted to.
    if (holdSize && showsTextLine(placed.control))
        placed.control->setMinimumSize(bounds.size());
    placed.control->setGeometry(bounds);
}

int widthBeyondDesign(QWidget *control, int designedWidth)
{
    if (!showsTextLine(control))
        return 0;
    control->setMinimumSize(0, 0);
    return std::max(0, neededSize(control).width() - designedWidth);
}
