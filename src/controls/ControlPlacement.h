#pragma once

#include "controls/PopUpMenu2.h"

#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <optional>

// What the tool windows share in building their fixed designs.
namespace ControlPlacement {

// Names the control and puts it at its designed place.
template <typename Control>
Control *place(Control *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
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

// Widens the popup from its designed width to what its widest row needs;
// returns the popup's right end.
inline int growToRows(PopUpMenu2 *menu, int designedWidth)
{
    int widest = 0;
    for (int row = 0; row < menu->count(); ++row)
        widest = std::max(widest, menu->fontMetrics().horizontalAdvance(menu->itemText(row)));
    QStyleOptionComboBox option;
    option.initFrom(menu);
    // A little more than the text, as the closed popup draws its row inset.
    const QSize text(widest + 4, menu->fontMetrics().height());
    const int needed = menu->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, menu).width();
    menu->resize(std::max(designedWidth, needed), menu->height());
    return menu->x() + menu->width();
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
