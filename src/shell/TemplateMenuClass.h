#pragma once

#include "shell/MenuListItem.h"

// The New from Template submenu's list "TemplateMenuItem": member i shows
// the name of template i (App.templatefiles).
class TemplateMenuClass : public MenuListItem {
public:
    explicit TemplateMenuClass(int index = 0);

protected:
    int entryCount() const override;
    std::optional<QString> entryText(int index) const override;
    std::unique_ptr<MenuListItem> newMember(int index) const override;
};
