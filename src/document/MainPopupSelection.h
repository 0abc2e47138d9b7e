#pragma once

#include <QString>

class PopUpMenu2;

// How the document window shows a style value in a popup: every row is
// tested from first to last and the last match is selected (raising the
// popup's Change); without a match the popup stays as it was.
namespace MainPopupSelection {

// A row whose text equals the value, letter case ignored.
bool selectByText(PopUpMenu2 &menu, const QString &value);
// A row whose leading number (0 for none) equals the value exactly.
bool selectByNumber(PopUpMenu2 &menu, double value);
// The row with that index, counted from 0; false outside the rows.
bool selectByRow(PopUpMenu2 &menu, int row);
// The leading number of the selected row's text; 0 without a selection.
double selectedNumber(const PopUpMenu2 &menu);

} // namespace MainPopupSelection
