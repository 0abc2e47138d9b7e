/*
 * Grows a run-time list from member 0 and hides members left without an entry.
 */
#include "shell/MenuListItem.h"

#include "shell/Menu.h"

MenuListItem::MenuListItem(const QString &listName, const QString &text, int index)
    : MenuItem(listName, text, Kind::ListMember, false)
{
    setIndex(index);
}

void MenuListItem::Event_EnableMenu()
{
    if (index() == 0)
        rebuild();
    const std::optional<QString> entry = entryText(index());
    setVisible(entry.has_value());
    if (entry)
        setText(*entry);
    setEnabled(true);
}

void MenuListItem::rebuild()
{
    // Member 0 shows entry 0, so four entries add members 1 to 3.
    while (count < entryCount() - 1) {
        ++count;
        Menu::instance().installMember(newMember(count));
    }
}
