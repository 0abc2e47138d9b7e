#pragma once

class QWidget;

// The window layouts give their controls sizes made for other fonts. Where
// such a size cannot hold a control's text in this platform's fonts, the
// control grows to its text; everything else keeps its place and size.
namespace TextFit {

// The width the control needs to show its text uncut: a label's or check
// box's own, a button's caption, a popup's widest row. 0 for a control that
// shows no text of its own.
int neededWidth(const QWidget &control);

// Widens every label, button, check box and popup in the window that is
// narrower than its text needs. A right-aligned label grows to the left, any
// other control to the right; one that would then reach out of its parent
// moves back inside it.
void growToText(QWidget &window);

} // namespace TextFit
