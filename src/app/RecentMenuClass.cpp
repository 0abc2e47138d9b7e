/*
 * Supplies the entries of the recent documents menu from the App's recentfiles, one per file,
 * labelled with its name.
 */
#include "app/RecentMenuClass.h"

#include "app/App.h"

RecentMenuClass::RecentMenuClass(int index) : MenuListItem(QStringLiteral("RecentDocumentMenu"), QString(), index) {}

int RecentMenuClass::entryCount() const
{
    const App *app = App::instance();
    return app ? int(app->recentfiles.size()) : 0;
}

std::optional<QString> RecentMenuClass::entryText(int index) const
{
    // Without an App the count is 0, so the line below never meets a null instance.
    if (index < 0 || index >= entryCount())
        return std::nullopt;
    return App::instance()->recentfiles.at(index).name();
}

std::unique_ptr<MenuListItem> RecentMenuClass::newMember(int index) const
{
    return std::make_unique<RecentMenuClass>(index);
}
