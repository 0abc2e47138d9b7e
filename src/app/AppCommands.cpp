// The application's menu commands and their enabling.
#include "app/App.h"

#include "dialogs/About.h"
#include "dialogs/SettingsWindow.h"
#include "dialogs/ShortCutsWindow.h"
#include "document/DocumentWindow.h"
#include "platform/Interaction.h"
#include "platform/KeyState.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"
#include "shell/MenuItems.h"
#include "shell/WindowOrder.h"
#include "support/FileTypes.h"
#include "platform/Labels.h"
#include "support/XMLDictionary.h"

namespace {

// Menu handlers get a bare index, so it is checked here: in a list of 3 entries, -1 and 3 both
// throw. Event_UnhandledException takes an OutOfBoundsError, so reportUnhandled shows no message
// for it. The result refers to the entry inside the list, not to a copy.
const FileRef &entryAt(const QList<FileRef> &list, int index)
{
    if (index < 0 || index >= list.size())
        throw OutOfBoundsError();
    return list.at(index);
}

} // namespace

// The names must match those of the menu items, since Event_EnableMenuItems looks handlers up by
// item name. The list handlers also receive the index of the chosen entry.
void App::ApplicationAddMenuHandlers()
{
    AddListMenuHandler(QStringLiteral("WindowsDocument"), [this](int i) { return WindowsDocument_Action(i); });
    AddMenuHandler(QStringLiteral("FileNew"), [this] { return FileNew_Action(); });
    AddMenuHandler(QStringLiteral("AppleAboutCorantine"), [this] { return AppleAboutCorantine_Action(); });
    AddMenuHandler(QStringLiteral("FileOpen"), [this] { return FileOpen_Action(); });
    AddListMenuHandler(QStringLiteral("RecentDocumentMenu"),
                       [this](int i) { return RecentDocumentMenu_Action(i); });
    AddMenuHandler(QStringLiteral("HelpOnlineHelp"), [this] { return HelpOnlineHelp_Action(); });
    AddMenuHandler(QStringLiteral("HelpMail"), [this] { return HelpMail_Action(); });
    AddListMenuHandler(QStringLiteral("TemplateMenuItem"),
                       [this](int i) { return TemplateMenuItem_Action(i); });
    AddMenuHandler(QStringLiteral("WindowsMonitor"), [this] { return WindowsMonitor_Action(); });
    AddMenuHandler(QStringLiteral("WindowsSettings"), [this] { return WindowsSettings_Action(); });
    AddMenuHandler(QStringLiteral("HelpSpottingShortcuts"), [this] { return HelpSpottingShortcuts_Action(); });
}

void App::Event_EnableMenuItems()
{
    AppleAboutCorantine()->setEnabled(true);
    FileNew()->setEnabled(true);
    // Kept in a member because FileOpen_Action reads it later: the key state seen here decides
    // both the item's text and the file types its dialog offers.
    openany = KeyState::current().option();
    FileOpen()->setText(GetLabel(openany ? QStringLiteral("fileopenany") : QStringLiteral("fileopen")));
    FileOpen()->setEnabled(true);
    // The windows behind these come with their subsystems.
    for (MenuItem *item : {FileImport(), WindowsSettings(), WindowsMonitor()}) {
        if (hasMenuHandler(item->name()))
            item->setEnabled(true);
    }
}

bool App::FileOpen_Action()
{
    // Noted before the dialog and the opening, which can change the front window. The weak pointer
    // turns null if that window is destroyed meanwhile.
    const QPointer<DocumentWindow> front = actmain;
    FileChoice choice;
    choice.prompt = Labels::text("fileopenprompt", "Open a Document");
    choice.filters = FileTypes::dialogFilters(openany ? QStringLiteral("any") : QStringLiteral("Corantine"));
    const FileRef file = Interaction::current().chooseOpenFile(choice);
    if (file.isNull())
        return true;
    Event_OpenDocument(file);
    // The first untitled window gives way to the document, if it opened.
    const QString firstUntitled = GetLabel(QStringLiteral("Untitled")) + QLatin1Char('1');
    // All the conditions must hold: the file now has an open window, and the earlier front window
    // carries the first untitled title and is unchanged. If the label reads "Untitled",
    // "Untitled1" is closed but "Untitled2" stays, and so does "Untitled1" when the file was
    // refused.
    if (front && ReturnOpenDoc(file) && front->windowTitle().compare(firstUntitled, Qt::CaseInsensitive) == 0
        && !front->HasChanged())
        front->close();
    return true;
}

bool App::FileNew_Action()
{
    Event_NewDocument();
    return true;
}

bool App::TemplateMenuItem_Action(int index)
{
    // A null result means the template could not be read; documentWindowOn has then closed the
    // window and put actmain back. Returning here also leaves untitledcount alone, so a failed
    // template uses up no number.
    DocumentWindow *window = documentWindowOn(entryAt(templatefiles, index));
    if (!window)
        return true;
    // Has to precede the showing, as offsetFromFront expects a window not yet on the screen.
    offsetFromFront(window);
    WindowOrder::instance().openTakingKeys(window);
    // Raised before use: a count of 2 becomes 3 and the title ends in 3, whatever the template's
    // own file name.
    ++untitledcount;
    window->setWindowTitle(GetLabel(QStringLiteral("Untitled")) + QString::number(untitledcount));
    window->SetTemplate();
    return true;
}

bool App::RecentDocumentMenu_Action(int index)
{
    Event_OpenDocument(entryAt(recentfiles, index));
    return true;
}

bool App::WindowsDocument_Action(int index)
{
    // Unlike the file lists, an index with no window behind it is ignored here and raises no
    // error.
    if (DocumentWindow *window = nthDocWindow(index))
        WindowOrder::instance().bringToFront(window);
    return true;
}

bool App::AppleAboutCorantine_Action()
{
    About *box = About::instance();
    box->showbox();
    WindowOrder::instance().bringToFront(box);
    return true;
}

bool App::WindowsSettings_Action()
{
    WindowOrder::instance().bringToFront(SettingsWindow::instance());
    return true;
}

bool App::HelpSpottingShortcuts_Action()
{
    WindowOrder::instance().bringToFront(ShortCutsWindow::instance());
    return true;
}

bool App::HelpOnlineHelp_Action()
{
    openLink(QUrl(QStringLiteral("https://corantine.example/help")),
             Labels::text("nowebbrowser", "No web browser could open ^1."));
    return true;
}

bool App::HelpMail_Action()
{
    openLink(QUrl(QStringLiteral("mailto:") + XMLDictionary::SupportAddress()
                  + QStringLiteral("?subject=Corantine")),
             Labels::text("nomailprogram", "No mail program could open ^1."));
    return true;
}

// Goes through the replaceable openUrl member, which the constructor points at the desktop's
// opener. Only a false result shows the message, with the address put in place of "^1"; replace
// changes its string in place, so it works on a copy of failure.
void App::openLink(const QUrl &url, const QString &failure)
{
    if (!openUrl(url))
        Interaction::current().message(QString(failure).replace(QStringLiteral("^1"), url.toString()));
}
