#pragma once

#include "controls/DesignedLayout.h"

#include <QString>

class PopUpMenu2;
class QCheckBox;
class QGroupBox;
class QWidget;
class StaticText2;

// The document window's controls at their designed places: its own and its
// style panel's share these forms. Each control is made in the layout's
// window and placed by the layout.
namespace WindowControls {

// The choices of the window's layout and the panel's: the design leaves
// little room, so only widths grow, labels on the right grow to the left,
// the boxes frame sibling controls, a path shown in a label never widens
// the window, and the window keeps the size the user gave it.
constexpr unsigned kLayoutChoices = DesignedLayout::OnlyWidths | DesignedLayout::RightLabelsGrowLeft
    | DesignedLayout::WindowRowsPush | DesignedLayout::LabelsKeepWindowWidth
    | DesignedLayout::RaiseMinimumWidth;

template <typename Control>
Control *place(DesignedLayout &layout, Control *control, int left, int top, int width, int height)
{
    return layout.place(control, QRect(left, top, width, height));
}

// Lowered: the controls it frames are its parent's children too.
QGroupBox *groupBox(DesignedLayout &layout, const QString &caption, int left, int top, int width, int height);
StaticText2 *label(DesignedLayout &layout, const QString &text, int left, int top, int width, int height,
                   bool right = false);
// top is the designed text top; the platform's popup needs more room.
PopUpMenu2 *popup(DesignedLayout &layout, int left, int top, int width);
QCheckBox *checkBox(DesignedLayout &layout, const QString &caption, int left, int top, int width, int height);

} // namespace WindowControls
