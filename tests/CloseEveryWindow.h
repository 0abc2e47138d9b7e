#pragma once

#include "document/DocumentWindow.h"

#include <QApplication>

// Ends a test's windows: document windows without their save question, the
// others as their close box would, and then deletes what waits for deletion.
inline void closeEveryWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *document = qobject_cast<DocumentWindow *>(window))
            document->CloseAnyway();
        else if (window->isVisible())
            window->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
