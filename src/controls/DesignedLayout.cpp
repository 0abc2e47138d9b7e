#include "controls/DesignedLayout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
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

int widestRow(const QComboBox &popup)
{
    int widest = 0;
    for (int row = 0; row < popup.count(); ++row)
        widest = std::max(widest, popup.fontMetrics().horizontalAdvance(popup.itemText(row)));
    return widest;
}

// A popup is as wide as its widest row needs, a little more than the text,
// as the closed popup draws its row inset; the style's hint cuts it. Some
// controls ask for at least their minimum size: measured without it.
QSize neededSize(QWidget *control)
{
    control->setMinimumSize(0, 0);
    const QSize hint = control->sizeHint();
    const auto *popup = qobject_cast<const QComboBox *>(control);
    if (!popup)
        return hint;
    QStyleOptionComboBox option;
    option.initFrom(popup);
    const QSize text(widestRow(*popup) + 4, popup->fontMetrics().height());
    const int rows = popup->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, popup).width();
    return {std::max(hint.width(), rows), hint.height()};
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The width a control needs across for its text alone, at its present
// height: 0 for a control without a text of its own or one that wraps it.
int textWidth(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text().isEmpty() || label->wordWrap() ? 0 : label->sizeHint().width();
    if (qobject_cast<const QCheckBox *>(&control) || qobject_cast<const QRadioButton *>(&control)) {
        const auto &box = static_cast<const QAbstractButton &>(control);
        return box.text().isEmpty() ? 0 : box.sizeHint().width();
    }
    if (const auto *button = qobject_cast<const QPushButton *>(&control)) {
        if (button->text().isEmpty())
            return 0;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return widestLine(button->fontMetrics(), button->text()) + button->width() - contents.width();
    }
    if (const auto *popup = qobject_cast<const QComboBox *>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(popup);
        option.editable = popup->isEditable();
        const QRect field = popup->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, popup);
        const int widest = widestRow(*popup);
        // The style draws the row one pixel in from each side of the field.
        return widest == 0 ? 0 : widest + 2 + popup->width() - field.width();
    }
    return 0;
}

bool isGroup(const QWidget *control)
{
    return qobject_cast<const QGroupBox *>(control) != nullptr;
}

} // namespace

DesignedLayout::DesignedLayout(QWidget *window, QSize designedSize, unsigned choices)
    : window_(window), designedSize_(designedSize), choices_(choices), fittedWidth_(designedSize.width())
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
    if (chose(WindowRowsPush))
        known->fitted.adjust(known->leftMove, 0, known->rightMove, 0);
    apply(*known, false);
}

void DesignedLayout::place(QWidget *control, QPoint topLeft)
{
    placeControl(control, designedBounds(control).translated(topLeft - designedBounds(control).topLeft()));
}

QRect DesignedLayout::designedBounds(const QWidget *control) const
{
    for (const Placed &placed : placed_) {
        if (placed.control == control)
            return placed.designed;
    }
    return {};
}

void DesignedLayout::keepWidth(const QWidget *control)
{
    for (Placed &placed : placed_) {
        if (placed.control == control)
            placed.keepsWidth = true;
    }
}

bool DesignedLayout::growsLeft(const QWidget *control) const
{
    const auto *label = qobject_cast<const QLabel *>(control);
    return chose(RightLabelsGrowLeft) && label && label->alignment().testFlag(Qt::AlignRight);
}

QRect DesignedLayout::grownBounds(const Placed &placed) const
{
    QWidget *control = placed.control;
    const QRect &designed = placed.designed;
    int grow = 0;
    int height = designed.height();
    if (chose(OnlyWidths)) {
        grow = placed.keepsWidth ? 0 : textWidth(*control) - designed.width();
    } else if (showsTextLine(control)) {
        const QSize needed = neededSize(control);
        grow = placed.keepsWidth ? 0 : needed.width() - designed.width();
        height = std::max(height, needed.height());
    }
    grow = std::max(0, grow);
    if (chose(LabelsKeepWindowWidth) && qobject_cast<QLabel *>(control) && !growsLeft(control))
        grow = std::min(grow, std::max(0, ownWidth_ - 1 - designed.right()));
    QRect fitted = designed;
    if (growsLeft(control))
        fitted.setLeft(fitted.left() - grow);
    else
        fitted.setWidth(fitted.width() + grow);
    if (height > designed.height()) {
        fitted.translate(0, -(height - designed.height()) / 2);
        fitted.setHeight(height);
    }
    return fitted;
}

void DesignedLayout::fit()
{
    if (ownWidth_ == 0)
        ownWidth_ = std::max({window_->minimumWidth(), window_->width(), 1});
    for (Placed &placed : placed_)
        placed.fitted = grownBounds(placed);
    growth_ = 0;
    int reach = 0;
    if (chose(WindowRowsPush)) {
        reach = pushWindowRows();
    } else {
        for (const Placed &box : placed_) {
            if (isGroup(box.control))
                growth_ = std::max(growth_, flowChildren(box.control));
        }
        reach = growth_;
    }
    for (const Placed &placed : placed_)
        apply(placed, !chose(OnlyWidths));
    fitWindowWidth(reach);
}

void DesignedLayout::fitWindowWidth(int reach)
{
    if (chose(RaiseMinimumWidth)) {
        window_->setMinimumWidth(ownWidth_ + reach);
        return;
    }
    const int wanted = designedSize_.width() + reach;
    if (window_->minimumWidth() == window_->maximumWidth()) {
        window_->setFixedWidth(wanted);
    } else if (window_->width() < wanted || window_->width() == fittedWidth_) {
        // A window the user has not resized follows the boxes both ways.
        window_->resize(wanted, window_->height());
    }
    fittedWidth_ = wanted;
}

int DesignedLayout::pushWindowRows()
{
    // A control as it stands in its rows, and how far the fit moves its edges.
    struct InRow {
        Placed *placed;
        QRect design; // across as designed, down as at the first fit
        bool group;
        bool left;     // grows to the left
        int grow;      // added width
        int shift = 0; // added to both edges
        int leftMove() const { return shift - (left ? grow : 0); }
        int rightMove() const { return shift + (left ? 0 : grow); }
    };
    std::vector<InRow> rows;
    for (Placed &placed : placed_) {
        if (placed.control->parentWidget() != window_)
            continue;
        if (!placed.rowsTaken) {
            placed.rowTop = placed.designed.top();
            placed.rowBottom = placed.designed.bottom();
            placed.rowsTaken = true;
        }
        QRect design = placed.designed;
        design.setTop(placed.rowTop);
        design.setBottom(placed.rowBottom);
        rows.push_back({&placed, design, isGroup(placed.control), growsLeft(placed.control),
                        placed.fitted.width() - placed.designed.width()});
    }
    // Left to right, a box before what it frames: whatever stands wholly
    // left of a control in its rows, or frames it, is placed before it. A box
    // reaches as far as what it frames, all of which lies left of anything
    // standing right of the box.
    std::stable_sort(rows.begin(), rows.end(), [](const InRow &a, const InRow &b) {
        return a.design.left() != b.design.left() ? a.design.left() < b.design.left() : a.group && !b.group;
    });
    for (size_t i = 0; i < rows.size(); ++i) {
        InRow &c = rows[i];
        for (size_t j = 0; j < i; ++j) {
            const InRow &p = rows[j];
            if (p.group && p.design.contains(c.design.center()))
                c.shift = std::max(c.shift, p.leftMove());
            else if (p.design.right() < c.design.left() && sameRow(p.design, c.design))
                c.shift = std::max(c.shift, p.rightMove());
        }
        for (size_t j = 0; j < i; ++j) {
            InRow &g = rows[j];
            if (g.group && g.design.contains(c.design.center()))
                g.grow = std::max(g.grow, c.rightMove() - g.shift);
        }
    }
    int furthest = 0;
    for (const InRow &c : rows) {
        Placed &placed = *c.placed;
        placed.leftMove = c.leftMove();
        placed.rightMove = c.rightMove();
        placed.fitted.setLeft(placed.designed.left() + placed.leftMove);
        placed.fitted.setRight(placed.designed.right() + placed.rightMove);
        furthest = std::max(furthest, placed.rightMove);
    }
    return furthest;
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
        if (isGroup(placed.control))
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
    return std::max(0, neededSize(control).width() - designedWidth);
}
