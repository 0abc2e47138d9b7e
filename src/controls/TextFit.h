#pragma once

class QWidget;

// The window layouts give their controls sizes made for other fonts. Where
// such a size cannot hold a control's text in this platform's fonts, the
// control grows to its text, and what stands to its right in the same rows
// moves over by as much, so that nothing covers anything: the layout keeps
// its order and its gaps.
namespace TextFit {

// The width the control needs to show its text uncut: a label's or check
// box's own, a button's caption, a popup's widest row. 0 for a control that
// shows no text of its own or wraps it.
int neededWidth(const QWidget &control);

// Fits the direct children of container to their texts, starting each time
// from the layout as it was before the first fit (so it may run after every
// relabelling). Which controls stand side by side is taken from the first
// fit, which must therefore see every control in its designed place. A right-aligned label grows to the left, any other control
// to the right. A group box grows with the controls inside it, and moves
// them along when it moves. A label that is not right-aligned grows no
// further than the container's own right edge: its text may be content,
// such as a path. The container's minimum width grows by the furthest move
// beyond its width before the first fit.
void growToText(QWidget &container);

} // namespace TextFit
