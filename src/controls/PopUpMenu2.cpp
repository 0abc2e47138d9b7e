/*
 * Passes Qt's index change on as Change and adds the case Qt leaves out, a row set again.
 * Selecting by text goes through setListIndex, so it follows the same rule.
 */
#include "controls/PopUpMenu2.h"

#include "platform/Text.h"

#include <QSignalBlocker>

PopUpMenu2::PopUpMenu2(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &PopUpMenu2::Change);
}

void PopUpMenu2::Settext(const QString &text)
{
    for (int row = 0; row < count(); ++row) {
        if (!isSeparator(row) && Text::equalsIgnoreCase(itemText(row), text)) {
            setListIndex(row);
            return;
        }
    }
}

void PopUpMenu2::Init(const std::optional<QStringList> &items)
{
    // Blocks this object's own signals, Change included, until Init returns, also by the early
    // return.
    const QSignalBlocker blocker(this);
    clear();
    if (!items)
        return;
    for (const QString &item : *items) {
        if (item == QStringLiteral("-"))
            insertSeparator(count());
        else
            addItem(item);
    }
    // Adding the first row selects it in Qt; the menu starts with none.
    setCurrentIndex(-1);
}

void PopUpMenu2::setListIndex(int row)
{
    // Qt raises currentIndexChanged only when the index differs, so Change is raised by hand here.
    if (row == currentIndex())
        emit Change();
    else
        setCurrentIndex(row);
}

bool PopUpMenu2::isSeparator(int row) const
{
    return itemData(row, Qt::AccessibleDescriptionRole).toString() == QStringLiteral("separator");
}
