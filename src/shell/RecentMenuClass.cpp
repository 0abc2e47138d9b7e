/*
 * Fills a menu list with the names of the recent documents, read afresh from the installed
 * MenuLists at each call.
 */
#include "shell/RecentMenuClass.h"

#include "shell/MenuLists.h"

RecentMenuClass::RecentMenuClass(int index) : MenuListItem(QStringLiteral("RecentDocumentMenu"), QString(), index) {}

int RecentMenuClass::entryCount() const
{
    const MenuLists *lists = MenuLists::installed();
    return lists ? int(lists->recentDocuments().size()) : 0;
}

std::optional<QString> RecentMenuClass::entryText(int index) const
{
    // Without installed lists entryCount() is 0, so every index returns here and the pointer below
    // is not null.
    if (index < 0 || index >= entryCount())
        return std::nullopt;
    return MenuLists::installed()->recentDocuments().at(index).name();
}

std::unique_ptr<MenuListItem> RecentMenuClass::newMember(int index) const
{
    return std::make_unique<RecentMenuClass>(index);
}
