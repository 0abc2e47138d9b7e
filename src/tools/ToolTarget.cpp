/*
 * Wraps a tool's work in a common start and end: pick or copy the document, run the tool, then
 * refresh and show the result.
 */
#include "tools/ToolTarget.h"

#include "document/Main.h"
#include "platform/WaitCursor.h"
#include "shell/WindowOrder.h"
#include "titles/EditTitle.h"

#include <QPointer>

namespace ToolTarget {

Main *documentFor(Main *chosen, bool createNew)
{
    if (!chosen || !createNew)
        return chosen;
    Main *copy = chosen->Clone();
    // A copy is an open document from the start, also when the run stops early.
    if (copy)
        copy->show();
    return copy;
}

void finishRun(Main *document, bool createNew)
{
    if (!document)
        return;
    // createNew must be the value documentFor was given. In place, the undo history is kept, so
    // the run can still be undone.
    if (createNew) {
        document->Titlelist()->resetundo();
        document->HasChanged(true);
    }
    WindowOrder::instance().bringToFront(document);
    document->touchhack();
    document->followSelectedTitle();
}

void run(Main *chosen, bool createNew, const std::function<void(Main &document)> &tool)
{
    const QPointer<Main> document = documentFor(chosen, createNew);
    if (!document)
        return;
    {
        // The inner block ends the wait cursor before finishRun shows the document. Should the
        // tool destroy the document, the QPointer is null and finishRun does nothing.
        const WaitCursor wait;
        tool(*document);
    }
    finishRun(document, createNew);
}

} // namespace ToolTarget
