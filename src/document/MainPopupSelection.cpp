/*
 * Finds a popup row by text, number or index and selects it, reporting whether there was one. The
 * text and number searches differ only in the test they pass to the shared loop.
 */
#include "document/MainPopupSelection.h"

#include "controls/PopUpMenu2.h"
#include "platform/Text.h"

namespace MainPopupSelection {

namespace {

template <typename Match>
bool selectLast(PopUpMenu2 &menu, Match match)
{
    int found = -1;
    // The loop does not stop at a hit: with rows "12", "24", "12" and the value 12, row 2 is
    // selected.
    for (int row = 0; row < menu.count(); ++row) {
        if (match(menu.itemText(row)))
            found = row;
    }
    if (found < 0)
        return false;
    menu.setListIndex(found);
    return true;
}

} // namespace

bool selectByText(PopUpMenu2 &menu, const QString &value)
{
    return selectLast(menu, [&](const QString &text) { return Text::equalsIgnoreCase(text, value); });
}

bool selectByNumber(PopUpMenu2 &menu, double value)
{
    // A value of 0 also matches rows without a leading number.
    return selectLast(menu, [&](const QString &text) { return Text::leadingNumber(text) == value; });
}

bool selectByRow(PopUpMenu2 &menu, int row)
{
    if (row < 0 || row >= menu.count())
        return false;
    menu.setListIndex(row);
    return true;
}

double selectedNumber(const PopUpMenu2 &menu)
{
    return menu.currentIndex() < 0 ? 0 : Text::leadingNumber(menu.currentText());
}

} // namespace MainPopupSelection
