#pragma once

#include "shell/MenuListItem.h"

// The Window menu's list "WindowsDocument": member i shows the title of the
// i-th document window, front to back. It keeps at least as many members as
// there are open windows of any kind.
class WindowMenuClass : public MenuListItem {
public:
    explicit WindowMenuClass(int index = 0);

protected:
    int entryCount() const override;
    std::optional<QString> entryText(int index) const override;
    std::unique_ptr<MenuListItem> newMember(int index) const override;
};
