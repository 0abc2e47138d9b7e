#pragma once

#include "shell/Menu.h"
#include "shell/MenuItem.h"

#include <QList>
#include <QString>

#include <utility>

// The menu bar outlives every test: a test that switches the language would
// leave the next one the menus in that language. While one of these lives,
// the items' texts may change; then each item has the text it had again.
// (The members of a run-time list take their entries' texts anyway.)
class MenuTextsKept {
public:
    MenuTextsKept()
    {
        for (MenuItem *item : Menu::instance().allItems()) {
            if (item->kind() != MenuItem::Kind::ListMember)
                texts_.append({item->name(), item->text()});
        }
    }
    ~MenuTextsKept()
    {
        for (const auto &[name, text] : std::as_const(texts_)) {
            MenuItem *item = Menu::instance().find(name);
            if (item && item->text() != text)
                item->setText(text);
        }
    }
    MenuTextsKept(const MenuTextsKept &) = delete;
    MenuTextsKept &operator=(const MenuTextsKept &) = delete;

private:
    QList<std::pair<QString, QString>> texts_;
};
