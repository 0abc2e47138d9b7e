#pragma once

#include "shell/MenuItem.h"

#include <memory>
#include <optional>

// A member of a run-time list: items that share the list's name and differ
// by index, each showing one entry of what the list names (document windows,
// recent documents, templates). Member 0 is built with the bar and adds the
// further members; members are only hidden, never removed.
class MenuListItem : public MenuItem {
public:
    MenuListItem(const QString &listName, const QString &text, int index);

    // Each enabling pass: member 0 first adds the members that are missing,
    // then every member shows its entry, or hides when it has none, and is
    // enabled.
    void Event_EnableMenu();

protected:
    // How many entries there are to show.
    virtual int entryCount() const = 0;
    // The text of entry index; none when there is no such entry.
    virtual std::optional<QString> entryText(int index) const = 0;
    // A new member of this list with that index.
    virtual std::unique_ptr<MenuListItem> newMember(int index) const = 0;

    // Adds members while fewer than needed have been added.
    void rebuild();

    int count = 0; // members this member has added; only member 0's moves
};
