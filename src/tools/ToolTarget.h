#pragma once

#include <functional>

class Main;

// The document a tool works on: the chosen document itself or, with
// "Create new file", a copy of it in a new window; and the steps that end
// every run.
namespace ToolTarget {

// The chosen document, or its copy (Main::Clone, a temporary file), shown
// at once. nullptr without a chosen document or when no copy can be made.
Main *documentFor(Main *chosen, bool createNew);

// Ends a run on document: a copy's undo history starts afresh after the run
// and it is marked changed; then the window comes to the front, its editor
// processes the whole list again (touchhack) and the movie goes to the title
// at the caret, which the list keeps (Main::followSelectedTitle).
void finishRun(Main *document, bool createNew);

// A whole run: tool works under the wait cursor on the document documentFor
// gives, and finishRun ends it. Nothing happens without a document.
void run(Main *chosen, bool createNew, const std::function<void(Main &document)> &tool);

} // namespace ToolTarget
