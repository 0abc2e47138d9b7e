#include "controls/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace TextFit {

namespace {

// What the last fit moved a control's left and right edges by, and the
// container's minimum width before any fit.
const char *const kLeftAdded = "textFitLeftAdded";
const char *const kRightAdded = "textFitRightAdded";
const char *const kOwnMinimum = "textFitOwnMinimum";
// The rows a control stood in at the first fit: windows move whole sections
// up and down later, and what stands side by side is the layout's matter.
const char *const kRows = "textFitRows";

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int buttonNeed(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return widestLine(button.fontMetrics(), button.text()) + button.width() - contents.width();
}

int popupNeed(const QComboBox &popup)
{
    QStyleOptionComboBox option;
    option.initFrom(&popup);
    option.editable = popup.isEditable();
    const QRect field = popup.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &popup);
    int widest = 0;
    for (int row = 0; row < popup.count(); ++row)
        widest = std::max(widest, popup.fontMetrics().horizontalAdvance(popup.itemText(row)));
    // The style draws the row one pixel in from each side of the field.
    return widest == 0 ? 0 : widest + 2 + popup.width() - field.width();
}

bool growsLeft(const QWidget &control)
{
    const auto *label = qobject_cast<const QLabel *>(&control);
    return label && label->alignment().testFlag(Qt::AlignRight);
}

// A child as the layout placed it, and how far the fit moves its edges.
struct Placed {
    QWidget *control;
    QRect design;  // across as the layout places it, down as at the first fit
    QRect current; // as the layout places it now
    bool group;
    int shift = 0; // added to both edges
    int grow = 0;  // added width
    int leftMove() const { return shift - (growsLeft(*control) ? grow : 0); }
    int rightMove() const { return shift + (growsLeft(*control) ? 0 : grow); }
};

bool sameRows(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

int neededWidth(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text().isEmpty() || label->wordWrap() ? 0 : label->sizeHint().width();
    if (qobject_cast<const QCheckBox *>(&control) || qobject_cast<const QRadioButton *>(&control)) {
        const auto &box = static_cast<const QAbstractButton &>(control);
        return box.text().isEmpty() ? 0 : box.sizeHint().width();
    }
    if (const auto *button = qobject_cast<const QPushButton *>(&control))
        return button->text().isEmpty() ? 0 : buttonNeed(*button);
    if (const auto *popup = qobject_cast<const QComboBox *>(&control))
        return popupNeed(*popup);
    return 0;
}

void growToText(QWidget &container)
{
    // Back to the layout's own places and sizes.
    QList<Placed> placed;
    for (QWidget *control : container.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        if (!control->property(kRows).isValid())
            control->setProperty(kRows, QPoint(control->y(), control->geometry().bottom()));
        const QPoint rows = control->property(kRows).toPoint();
        QRect design = control->geometry().adjusted(-control->property(kLeftAdded).toInt(), 0,
                                                    -control->property(kRightAdded).toInt(), 0);
        const QRect current = design;
        design.setTop(rows.x());
        design.setBottom(rows.y());
        placed.append({control, design, current, qobject_cast<QGroupBox *>(control) != nullptr});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &a, const Placed &b) { return a.design.left() < b.design.left(); });

    // Left to right: whatever stands wholly left of a control in its rows,
    // or holds it, is placed before it. A group reaches as far as what it
    // holds, all of which lies left of anything standing right of the group.
    if (!container.property(kOwnMinimum).isValid())
        container.setProperty(kOwnMinimum, std::max(container.minimumWidth(), container.width()));
    const int ownWidth = std::max(container.property(kOwnMinimum).toInt(), 1);
    for (int i = 0; i < placed.size(); ++i) {
        Placed &c = placed[i];
        c.grow = std::max(0, neededWidth(*c.control) - c.design.width());
        // A label's text may be content, such as a path: it never widens the
        // container by itself.
        if (qobject_cast<QLabel *>(c.control) && !growsLeft(*c.control))
            c.grow = std::min(c.grow, std::max(0, ownWidth - 1 - c.design.right()));
        for (int j = 0; j < i; ++j) {
            const Placed &p = placed.at(j);
            if (p.group && p.design.contains(c.design.center()))
                c.shift = std::max(c.shift, p.leftMove());
            else if (p.design.right() < c.design.left() && sameRows(p.design, c.design))
                c.shift = std::max(c.shift, p.rightMove());
        }
        for (int j = 0; j < i; ++j) {
            Placed &g = placed[j];
            if (g.group && g.design.contains(c.design.center()))
                g.grow = std::max(g.grow, c.rightMove() - g.shift);
        }
    }

    int furthest = 0;
    for (const Placed &p : placed) {
        p.control->setProperty(kLeftAdded, p.leftMove());
        p.control->setProperty(kRightAdded, p.rightMove());
        p.control->setGeometry(p.current.adjusted(p.leftMove(), 0, p.rightMove(), 0));
        furthest = std::max(furthest, p.rightMove());
    }

    container.setMinimumWidth(ownWidth + furthest);
}

} // namespace TextFit
