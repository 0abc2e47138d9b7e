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

// Ends the given document windows as the program ends them: closed (without
// their save question), then deleted. One deleted while shown would hear its
// list lose the keyboard while half destroyed.
template <typename Windows>
void closeDocumentWindows(const Windows &windows)
{
    for (const auto &window : windows) {
        if (window)
            window->CloseAnyway();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
