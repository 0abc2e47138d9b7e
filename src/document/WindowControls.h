#pragma once

#include <QString>

class PopUpMenu2;
class QCheckBox;
class QGroupBox;
class QWidget;
class StaticText2;

// The document window's controls at their designed places: its own and its
// style panel's share these forms.
namespace WindowControls {

template <typename Control>
Control *place(Control *control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    return control;
}

// Lowered: the controls it frames are its parent's children too.
QGroupBox *groupBox(QWidget *parent, const QString &caption, int left, int top, int width, int height);
StaticText2 *label(QWidget *parent, const QString &text, int left, int top, int width, int height,
                   bool right = false);
// top is the designed text top; the platform's popup needs more room.
PopUpMenu2 *popup(QWidget *parent, int left, int top, int width);
QCheckBox *checkBox(QWidget *parent, const QString &caption, int left, int top, int width, int height);

} // namespace WindowControls
