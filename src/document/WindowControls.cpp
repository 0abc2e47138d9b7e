#include "document/WindowControls.h"

#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"

#include <QCheckBox>
#include <QGroupBox>

namespace WindowControls {

QGroupBox *groupBox(QWidget *parent, const QString &caption, int left, int top, int width, int height)
{
    auto *box = place(new QGroupBox(caption, parent), left, top, width, height);
    box->lower();
    return box;
}

StaticText2 *label(QWidget *parent, const QString &text, int left, int top, int width, int height, bool right)
{
    auto *control = place(new StaticText2(text, parent), left, top, width, height);
    if (right)
        control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return control;
}

PopUpMenu2 *popup(QWidget *parent, int left, int top, int width)
{
    return place(new PopUpMenu2(parent), left, top - 4, width, 20);
}

QCheckBox *checkBox(QWidget *parent, const QString &caption, int left, int top, int width, int height)
{
    return place(new QCheckBox(caption, parent), left, top, width, height);
}

} // namespace WindowControls
