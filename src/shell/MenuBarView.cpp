#include "shell/MenuBarView.h"

#include "shell/Menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Mirrors the model item of a menu or submenu on its per-window QMenu.
void mirror(QMenu *menu, const MenuItem *item)
{
    menu->setTitle(item->action()->text());
    menu->menuAction()->setEnabled(item->isEnabled());
    menu->menuAction()->setVisible(item->isVisible());
}

void fill(QMenu *menu, MenuItem *item);

QMenu *submenu(QMenu *parent, MenuItem *holder)
{
    auto *menu = new QMenu(parent);
    mirror(menu, holder);
    QObject::connect(holder->action(), &QAction::changed, menu, [menu, holder] { mirror(menu, holder); });
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, holder] { fill(menu, holder); });
    fill(menu, holder);
    return menu;
}

// Puts the item's children into the menu afresh, so new list members show.
void fill(QMenu *menu, MenuItem *item)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu())
            sub->deleteLater();
    }
    menu->clear();
    for (const auto &child : item->children()) {
        if (child->hasChildren())
            menu->addMenu(submenu(menu, child.get()));
        else
            menu->addAction(child->action());
    }
}

} // namespace

namespace MenuBarView {

QMenuBar *build(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    Menu &model = Menu::instance();
    for (MenuItem *title : model.titles()) {
        QMenu *menu = bar->addMenu(QString());
        mirror(menu, title);
        QObject::connect(title->action(), &QAction::changed, menu, [menu, title] { mirror(menu, title); });
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, title] {
            Menu::instance().EnableMenus();
            fill(menu, title);
        });
        fill(menu, title);
    }
    // Shortcuts work in the window before any menu has been opened.
    for (MenuItem *item : model.allItems()) {
        if (!item->keys().isEmpty() && !item->hasChildren())
            window->addAction(item->action());
    }
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->setMenuBar(bar);
    return bar;
}

} // namespace MenuBarView
