/*
 * Supplies the window menu's entries, each labelled with the current title of the document window
 * at that index, counted front to back.
 */
#include "app/WindowMenuClass.h"

#include "app/App.h"
#include "app/DocumentWindow.h"
#include "app/WindowOrder.h"

WindowMenuClass::WindowMenuClass(int index)
    : MenuListItem(QStringLiteral("WindowsDocument"), QStringLiteral("Document"), index)
{
}

int WindowMenuClass::entryCount() const
{
    return WindowOrder::instance().count();
}

std::optional<QString> WindowMenuClass::entryText(int index) const
{
    const App *app = App::instance();
    DocumentWindow *window = app ? app->nthDocWindow(index) : nullptr;
    // Reached with no App, or when fewer document windows are open than the index asks for.
    if (!window)
        return std::nullopt;
    return window->windowTitle();
}

std::unique_ptr<MenuListItem> WindowMenuClass::newMember(int index) const
{
    return std::make_unique<WindowMenuClass>(index);
}
