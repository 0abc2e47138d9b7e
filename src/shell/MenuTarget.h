#pragma once

#include <QHash>
#include <QString>

#include <functional>

// Something that serves menu commands: the application, a window, or the
// focused control. It binds handlers to menu-item names and enables the
// items it serves when the menu bar asks (Event_EnableMenuItems only ever
// enables). A handler returns true when it handled the command.
class MenuTarget {
public:
    // A handler of a run-time list receives the chosen member's index; other
    // handlers ignore it.
    using Handler = std::function<bool(int index)>;

    virtual ~MenuTarget() = default;

    void AddMenuHandler(const QString &itemName, const std::function<bool()> &handler);
    void AddListMenuHandler(const QString &itemName, const Handler &handler);
    // Binds a menu item that shows a window of another subsystem: until one
    // is bound, the item stays disabled.
    void setWindowAccessor(const QString &itemName, const std::function<void()> &showWindow);

    // Names are matched exactly, letter case counting.
    bool hasMenuHandler(const QString &itemName) const;
    // False when no handler is bound to the name.
    bool runMenuHandler(const QString &itemName, int index);

    virtual void Event_EnableMenuItems() {}

private:
    QHash<QString, Handler> handlers_;
};
