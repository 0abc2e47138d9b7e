#pragma once

#include "controls/PopUpMenu2.h"

#include <QString>
#include <QWidget>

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

} // namespace ControlPlacement
