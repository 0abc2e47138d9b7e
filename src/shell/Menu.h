#pragma once

#include "shell/MenuItem.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class MenuListItem;
class MenuTarget;

// The one menu bar: File, Edit, Spotting, Tools, Window and Help with their
// items, shared by every window (each window shows it in a QMenuBar of its
// own, MenuBarView). Before a menu opens and before a shortcut is taken, the
// enabling pass works out which items are enabled; a chosen item goes to the
// handler bound to its name by the focused control, else the window with the
// keyboard (the front window while none of the program's has it), else the
// application: the first that returns true has handled it.
class Menu : public QObject {
    Q_OBJECT
public:
    // The bar, built on first use.
    static Menu &instance();

    // The six menu titles, left to right.
    std::vector<MenuItem *> titles() const;
    // Every item, depth first, in menu order.
    std::vector<MenuItem *> allItems() const;
    // The item of that name at any depth (the first member of a list), or nullptr.
    MenuItem *find(const QString &name) const;
    // The members of a run-time list, by index.
    std::vector<MenuListItem *> members(const QString &listName) const;

    // Adds a member to the list it names, after its last member.
    void installMember(std::unique_ptr<MenuListItem> member);

    // The application's handlers, asked last; nullptr for none.
    void setApplicationTarget(MenuTarget *target) { application_ = target; }
    // What the quit item does.
    void setQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }
    // Takes a failure that left the handler of the named item.
    using FailureHandler = std::function<void(const QString &itemName, const std::exception &)>;
    void setUnhandledExceptionHandler(FailureHandler handler)
    {
        unhandled_ = std::move(handler);
    }

    // The enabling pass.
    void EnableMenus();
    // Runs the enabling pass once the events now waiting have been handled,
    // so that menu titles and items follow the state those events leave.
    // Input, focus and activation ask for it, and so does every command.
    void requestEnablingPass();
    // The command item whose shortcut the keys are, or nullptr.
    MenuItem *itemWithShortcut(const QKeySequence &keys) const;
    // Runs the command of the item; false when no handler took it.
    bool Dispatch(MenuItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Menu();

    // The builders of the six menus, in order.
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();

    MenuItem *addTitle(const QString &name, const QString &text, bool autoEnable);
    MenuItem *add(MenuItem *menu, const QString &name, const QString &text, const QString &shortcut,
                  bool autoEnable, MenuItem::Kind kind = MenuItem::Kind::Plain);
    MenuItem *separator(MenuItem *menu, const QString &name);
    void connectItem(MenuItem *item);

    MenuTarget *focusedTarget() const;
    // The active window when it takes commands, else the front window.
    MenuTarget *frontTarget() const;
    // Whether choosing the item would reach a handler: an item nothing
    // serves does nothing, so the pass leaves it disabled.
    bool isServed(const MenuItem *item, const MenuTarget *focused, const MenuTarget *front) const;

    MenuItem root_;
    MenuTarget *application_ = nullptr;
    std::function<void()> quit_;
    FailureHandler unhandled_;
    bool passRequested_ = false;
};
