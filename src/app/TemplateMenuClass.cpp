/*
 * Supplies the entries of the template menu from the App's templatefiles, one per file, labelled
 * with its name.
 */
#include "app/TemplateMenuClass.h"

#include "app/App.h"

TemplateMenuClass::TemplateMenuClass(int index) : MenuListItem(QStringLiteral("TemplateMenuItem"), QString(), index) {}

int TemplateMenuClass::entryCount() const
{
    const App *app = App::instance();
    return app ? int(app->templatefiles.size()) : 0;
}

std::optional<QString> TemplateMenuClass::entryText(int index) const
{
    // With no App entryCount() is 0 and every index is turned away, so the instance used below
    // exists.
    if (index < 0 || index >= entryCount())
        return std::nullopt;
    return App::instance()->templatefiles.at(index).name();
}

std::unique_ptr<MenuListItem> TemplateMenuClass::newMember(int index) const
{
    return std::make_unique<TemplateMenuClass>(index);
}
