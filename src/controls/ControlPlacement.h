#pragma once

#include "controls/PopUpMenu2.h"

#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <optional>

// What the tool windows share in building their controls.
namespace ControlPlacement {

// Names the control as the window's code and tests find it; its place is
// the window's DesignedLayout's matter.
template <typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The popup's row, for a popup that has one selected.
inline std::optional<QString> chosenRow(const PopUpMenu2 *menu)
{
    if (menu->currentIndex() < 0)
        return std::nullopt;
    return menu->currentText();
}

// The popup's row; "" when none is selected.
inline QString chosenText(const PopUpMenu2 *menu)
{
    return chosenRow(menu).value_or(QString());
}

// Tab moves through the controls in the order given.
inline void chainTabOrder(const QList<QWidget *> &order)
{
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Each of the keys, pressed anywhere in the window, runs slot on it.
template <typename Window, typename Slot>
void onKeys(Window *window, std::initializer_list<QKeySequence> keys, Slot slot)
{
    for (const QKeySequence &key : keys)
        QObject::connect(new QShortcut(key, window), &QShortcut::activated, window, slot);
}

} // namespace ControlPlacement
