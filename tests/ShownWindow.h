#pragma once

#include <QApplication>
#include <QWidget>

// The shown top-level window of class Window, or nullptr.
template <class Window>
Window *shownWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<Window *>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}
