#include "tools/ToolTarget.h"

#include "app/WindowOrder.h"
#include "document/Main.h"
#include "titles/EditTitle.h"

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
    if (createNew) {
        document->Titlelist()->resetundo();
        document->HasChanged(true);
    }
    WindowOrder::instance().bringToFront(document);
    document->touchhack();
}

} // namespace ToolTarget
