#pragma once

#include "shell/MenuTarget.h"
#include "shell/WindowOrder.h"

#include <QPointer>
#include <QStringList>

// The one window of a class that is open at a time: made on first use and
// gone once it closes, so the next use makes a new one. The class derives
// from SingleWindow<itself> and befriends it, which keeps its constructor
// private.
template <typename Window>
class SingleWindow {
public:
    // The open window, or a new one, built and opened (not yet shown).
    static Window *instance()
    {
        if (!open_)
            open_ = new Window;
        return open_;
    }
    // The open window; nullptr when none is open.
    static Window *current() { return open_; }

protected:
    // Binds each menu item to showing the window in front.
    static void bindShowing(MenuTarget &app, const QStringList &items)
    {
        for (const QString &item : items)
            app.setWindowAccessor(item, [] { WindowOrder::instance().bringToFront(instance()); });
    }

private:
    static inline QPointer<Window> open_;
};
