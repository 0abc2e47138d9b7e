/*
 * Makes the standard controls of the document window and hands them to the layout, which places
 * them. The window from the layout becomes each control's Qt parent and so owns it; callers get a
 * plain pointer that they must not delete as their own.
 */
#include "document/WindowControls.h"

#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"

#include <QCheckBox>
#include <QGroupBox>

namespace WindowControls {

QGroupBox *groupBox(DesignedLayout &layout, const QString &caption, int left, int top, int width, int height)
{
    auto *box = place(layout, new QGroupBox(caption, layout.window()), left, top, width, height);
    box->lower();
    return box;
}

StaticText2 *label(DesignedLayout &layout, const QString &text, int left, int top, int width, int height,
                   bool right)
{
    auto *control = place(layout, new StaticText2(text, layout.window()), left, top, width, height);
    if (right)
        control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return control;
}

PopUpMenu2 *popup(DesignedLayout &layout, int left, int top, int width)
{
    // A designed top of 55 is passed on as 51, with the height fixed at 20.
    return place(layout, new PopUpMenu2(layout.window()), left, top - 4, width, 20);
}

QCheckBox *checkBox(DesignedLayout &layout, const QString &caption, int left, int top, int width, int height)
{
    return place(layout, new QCheckBox(caption, layout.window()), left, top, width, height);
}

} // namespace WindowControls
