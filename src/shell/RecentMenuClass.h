#pragma once

#include "shell/MenuListItem.h"

// The Recent Files submenu's list "RecentDocumentMenu": member i shows the
// name of recent document i (App.recentfiles).
class RecentMenuClass : public MenuListItem {
public:
    explicit RecentMenuClass(int index = 0);

protected:
    int entryCount() const override;
    std::optional<QString> entryText(int index) const override;
    std::unique_ptr<MenuListItem> newMember(int index) const override;
};
