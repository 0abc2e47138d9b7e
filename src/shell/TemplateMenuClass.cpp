/*
 * Supplies the template names as menu entries, keeping no copy: each call asks the installed
 * MenuLists again.
 */
#include "shell/TemplateMenuClass.h"

#include "shell/MenuLists.h"

TemplateMenuClass::TemplateMenuClass(int index) : MenuListItem(QStringLiteral("TemplateMenuItem"), QString(), index) {}

int TemplateMenuClass::entryCount() const
{
    const MenuLists *lists = MenuLists::installed();
    return lists ? int(lists->templateDocuments().size()) : 0;
}

std::optional<QString> TemplateMenuClass::entryText(int index) const
{
    // Also guards the pointer used below: entryCount() is 0 while no lists are installed, so no
    // index gets past.
    if (index < 0 || index >= entryCount())
        return std::nullopt;
    return MenuLists::installed()->templateDocuments().at(index).name();
}

std::unique_ptr<MenuListItem> TemplateMenuClass::newMember(int index) const
{
    return std::make_unique<TemplateMenuClass>(index);
}
