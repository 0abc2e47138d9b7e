// The document window's menu items: binding, enabling and the editor's share.
#include "document/Main.h"

#include "document/MovieSection.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "titles/EditTitle.h"

// The lambdas hold the bare window pointer, so a bound command may run only while the window
// lives. Each returns its action's bool unchanged to the menu side.
void Main::AddMenuHandlers()
{
    // The export window's commands are the application's (ExportWindow).
    AddMenuHandler(QStringLiteral("FileCLose"), [this] { return _FileCLose_Action(); });
    AddMenuHandler(QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
    AddMenuHandler(QStringLiteral("FileSaveAs"), [this] { return _FileSaveAs_Action(); });
    AddMenuHandler(QStringLiteral("EditUndo"), [this] { return _EditUndo_Action(); });
    AddMenuHandler(QStringLiteral("EditRedo"), [this] { return _EditRedo_Action(); });
    AddMenuHandler(QStringLiteral("FileSaveasTemplate"), [this] { return _FileSaveasTemplate_Action(); });
    AddFindMenuHandlers();
    AddMonitorMenuHandlers();
    AddMovieMenuHandlers();
    AddExportMenuHandlers();
}

// Items are only ever switched on here. An item whose condition fails keeps the state it had
// before the call, so clearing has to happen earlier.
void Main::Event_EnableMenuItems()
{
    // Leaves before the title list and the movie section are asked, so their items stay untouched
    // as well.
    if (disablemenus)
        return;
    const QString text = titlelist_->textControl().text();
    if (!text.isEmpty()) {
        FileExport()->setEnabled(true);
        EditFind()->setEnabled(true);
        EditReplace()->setEnabled(true);
        // Find Again needs a remembered search text besides a text to search in.
        if (!findtext.isEmpty())
            EditFindAgain()->setEnabled(true);
        FilePrint()->setEnabled(true);
        ToolsExport()->setEnabled(true);
    }
    FileCLose()->setEnabled(true);
    FilePageSetup()->setEnabled(true);
    if (HasChanged())
        FileSave()->setEnabled(true);
    FileSaveAs()->setEnabled(true);
    FileNew()->setEnabled(true);
    FileOpen()->setEnabled(true);
    WindowsMonitor()->setEnabled(true);
    WindowsSettings()->setEnabled(true);
    // The title list and the movie section switch on the items that depend on their own state.
    titlelist_->enablemenus();
    movie_->EnableMenuItems();
    const int titles = titlelist_->titlecount();
    if (titles >= 1)
        SpottingSplitTitle()->setEnabled(true);
    // With one title only Split is enabled, with two or more Join and Sort as well, with none none
    // of the three.
    if (titles >= 2) {
        SpottingJoinTitle()->setEnabled(true);
        SpottingSortbyTimecode()->setEnabled(true);
    }
}

// A name the menu does not know is passed over without an error.
void Main::EnableMenuItem(const QString &name)
{
    if (MenuItem *item = Menu::instance().find(name))
        item->setEnabled(true);
}

void Main::TextChangeEvent()
{
    movie_->Titlelist_TextChangeEvent();
}

bool Main::_EditUndo_Action()
{
    // The title list gets the keyboard back after the step, and the command counts as handled even
    // when there was nothing to undo.
    titlelist_->undo();
    titlelist_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Main::_EditRedo_Action()
{
    titlelist_->redo();
    titlelist_->setFocus(Qt::OtherFocusReason);
    return true;
}
