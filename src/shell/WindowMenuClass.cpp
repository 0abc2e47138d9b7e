/*
 * Takes the entries' titles from the document windows MenuLists gives, but their number from
 * WindowOrder.
 */
#include "shell/WindowMenuClass.h"

#include "shell/MenuLists.h"
#include "shell/WindowOrder.h"

WindowMenuClass::WindowMenuClass(int index)
    : MenuListItem(QStringLiteral("WindowsDocument"), QStringLiteral("Document"), index)
{
}

int WindowMenuClass::entryCount() const
{
    return WindowOrder::instance().count();
}

std::optional<QString> WindowMenuClass::entryText(int index) const
{
    const MenuLists *lists = MenuLists::installed();
    const QWidget *window = lists ? lists->documentWindow(index) : nullptr;
    // An index below entryCount() can still lack a document window, as that count includes tool
    // windows and dialogs.
    if (!window)
        return std::nullopt;
    return window->windowTitle();
}

std::unique_ptr<MenuListItem> WindowMenuClass::newMember(int index) const
{
    return std::make_unique<WindowMenuClass>(index);
}
