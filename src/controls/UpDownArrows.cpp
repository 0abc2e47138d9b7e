/*
 * Builds two auto-repeating tool buttons and forwards their clicks as Up and Down; a held button
 * goes on emitting clicked, so no timer is needed here.
 */
#include "controls/UpDownArrows.h"

#include "controls/ControlPlacement.h"

#include <QToolButton>

namespace {

QToolButton *arrow(QWidget *parent, Qt::ArrowType direction, const char *name)
{
    auto *button = ControlPlacement::named(new QToolButton(parent), name);
    button->setArrowType(direction);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget *parent)
    : QWidget(parent)
    , up_(arrow(this, Qt::UpArrow, "upButton"))
    , down_(arrow(this, Qt::DownArrow, "downButton"))
{
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &UpDownArrows::Up);
    connect(down_, &QToolButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    // The lower half takes the odd pixel: a height of 25 gives 12 above and 13 below.
    down_->setGeometry(0, upper, width(), height() - upper);
}
