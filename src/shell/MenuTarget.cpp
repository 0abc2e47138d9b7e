/*
 * Keeps one handler per item name; binding a name again replaces the earlier handler. Plain
 * handlers are wrapped to drop the index, so one table serves both kinds.
 */
#include "shell/MenuTarget.h"

void MenuTarget::AddMenuHandler(const QString &itemName, const std::function<bool()> &handler)
{
    handlers_.insert(itemName, [handler](int) { return handler(); });
}

void MenuTarget::AddListMenuHandler(const QString &itemName, const Handler &handler)
{
    handlers_.insert(itemName, handler);
}

void MenuTarget::setWindowAccessor(const QString &itemName, const std::function<void()> &showWindow)
{
    AddMenuHandler(itemName, [showWindow] {
        showWindow();
        // showWindow reports no result, so the command counts as handled once it returns.
        return true;
    });
}

bool MenuTarget::hasMenuHandler(const QString &itemName) const
{
    return handlers_.contains(itemName);
}

bool MenuTarget::runMenuHandler(const QString &itemName, int index)
{
    const auto found = handlers_.constFind(itemName);
    if (found == handlers_.constEnd())
        return false;
    // A copy: the handler may rebind names while it runs.
    const Handler handler = found.value();
    return handler(index);
}
