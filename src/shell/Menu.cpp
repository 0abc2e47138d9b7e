/*
 * Builds the application's menu bar as a tree of named items, decides which of them are usable,
 * and carries out the chosen one. The name links an item to its command: EnableMenus asks the menu
 * targets whether they handle it, and Dispatch has them run it, trying the focused widget, the
 * front window and then the application. An event filter requests a new enabling pass after input
 * or a change of focus, and runs one at once before a shortcut is looked up. The QApplication must
 * exist before instance() is first called, as the constructor installs that filter on it.
 */
#include "shell/Menu.h"

#include "platform/Interaction.h"
#include "shell/MenuTarget.h"
#include "shell/RecentMenuClass.h"
#include "shell/TemplateMenuClass.h"
#include "shell/WindowMenuClass.h"
#include "shell/WindowOrder.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

using Kind = MenuItem::Kind;

// Goes depth first and puts a parent before its children, so the result is in the order the menus
// read from top to bottom.
void collect(MenuItem *item, std::vector<MenuItem *> &items)
{
    items.push_back(item);
    for (const auto &child : item->children())
        collect(child.get(), items);
}

// Items the pass leaves enabled: menu titles, submenu holders and quit.
bool alwaysUsable(const MenuItem *item)
{
    // Quit is run by Dispatch itself and not by a target, so the test for a handler in EnableMenus
    // would wrongly turn it off. Holders get their state from their children at the end of the
    // pass.
    return item->hasChildren() || item->kind() == Kind::Quit;
}

} // namespace

Menu &Menu::instance()
{
    static Menu *bar = new Menu; // lives as long as the program
    return *bar;
}

Menu::Menu() : root_(QStringLiteral("Menu"), QString(), Kind::Plain, false)
{
    // The order of these calls is the order of the titles in the bar, and also the order in which
    // find and itemWithShortcut search.
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
    qApp->installEventFilter(this);
}

void Menu::Untitled1()
{
    // The names are the keys that targets are asked about and that find compares, so their
    // spelling must stay in step with the handlers, as in FileCLose. The last flag of add is
    // autoEnable: with true, a handler in the front window or the application is enough to enable
    // the item; with false, a target has to enable it during the pass.
    MenuItem *file = addTitle(QStringLiteral("FileMenu"), QStringLiteral("File"), false);
    add(file, QStringLiteral("FileNew"), QStringLiteral("New"), QStringLiteral("Cmd+N"), false);
    MenuItem *fromTemplate = add(file, QStringLiteral("FileNewfromTemplate"),
                                 QStringLiteral("New from Template"), {}, true);
    // append only puts the item into the tree; unlike add it makes no connection, so a list member
    // needs connectItem as well.
    connectItem(fromTemplate->append(std::make_unique<TemplateMenuClass>()));
    add(file, QStringLiteral("FileOpen"), QStringLiteral("Open..."), QStringLiteral("Cmd+O"), false);
    MenuItem *recent =
        add(file, QStringLiteral("RecentFileMenu"), QStringLiteral("Recent  Files"), {}, true);
    connectItem(recent->append(std::make_unique<RecentMenuClass>()));
    add(file, QStringLiteral("FileCLose"), QStringLiteral("Close"), QStringLiteral("Cmd+W"), true);
    separator(file, QStringLiteral("UntitledMenu5"));
    add(file, QStringLiteral("FileSave"), QStringLiteral("Save"), QStringLiteral("Cmd+S"), false);
    add(file, QStringLiteral("FileSaveAs"), QStringLiteral("Save As..."),
        QStringLiteral("Cmd+Option+S"), false);
    add(file, QStringLiteral("FileSaveasTemplate"), QStringLiteral("Save As Template..."), {}, true);
    add(file, QStringLiteral("FileImport"), QStringLiteral("Import"), QStringLiteral("Cmd+I"), false);
    add(file, QStringLiteral("FileImportMovie"), QStringLiteral("Import Movie"), {}, true);
    add(file, QStringLiteral("FileRemoveMovie"), QStringLiteral("Remove Movie"), {}, false);
    add(file, QStringLiteral("FileExport"), QStringLiteral("Export"), QStringLiteral("Cmd+E"), false);
    // Shares its keys with ToolsExport, which opens the same window and is
    // served whatever window is in front.
    add(file, QStringLiteral("FileExportother"), QStringLiteral("Export other"),
        QStringLiteral("Cmd+Option+E"), true)
        ->showKeysOnly();
    separator(file, QStringLiteral("UntitledMenu4"));
    add(file, QStringLiteral("FilePageSetup"), QStringLiteral("Page Setup"),
        QStringLiteral("Cmd+Option+P"), false);
    add(file, QStringLiteral("FilePrint"), QStringLiteral("Print"), QStringLiteral("Cmd+P"), false);
    separator(file, QStringLiteral("UntitledMenu3"));
    add(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Cmd+Q"), true,
        Kind::Quit);
}

void Menu::Untitled2()
{
    // No command here is enabled automatically: having a handler is not enough, and a target must
    // turn the item on in Event_EnableMenuItems, for instance when there is something to undo.
    MenuItem *edit = addTitle(QStringLiteral("editmenu"), QStringLiteral("Edit"), false);
    add(edit, QStringLiteral("EditUndo"), QStringLiteral("Undo"), QStringLiteral("Cmd+Z"), false);
    add(edit, QStringLiteral("EditRedo"), QStringLiteral("Redo"), QStringLiteral("Cmd+R"), false);
    separator(edit, QStringLiteral("UntitledMenu2"));
    add(edit, QStringLiteral("EditCut"), QStringLiteral("Cut"), QStringLiteral("Cmd+X"), false);
    add(edit, QStringLiteral("EditCopy"), QStringLiteral("Copy"), QStringLiteral("Cmd+C"), false);
    add(edit, QStringLiteral("EditPaste"), QStringLiteral("Paste"), QStringLiteral("Cmd+V"), false);
    add(edit, QStringLiteral("EditClear"), QStringLiteral("Clear"), {}, false);
    add(edit, QStringLiteral("EditSelectTitle"), QStringLiteral("Select Title"),
        QStringLiteral("Cmd+T"), false);
    add(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Select All"), QStringLiteral("Cmd+A"),
        false);
    separator(edit, QStringLiteral("UntitledMenu1"));
    add(edit, QStringLiteral("EditFind"), QStringLiteral("Find"), QStringLiteral("Cmd+F"), false);
    add(edit, QStringLiteral("EditFindAgain"), QStringLiteral("Find Again"), QStringLiteral("Cmd+G"),
        false);
    add(edit, QStringLiteral("EditReplace"), QStringLiteral("Replace"),
        QStringLiteral("Cmd+Option+H"), false);
}

void Menu::Untitled3()
{
    MenuItem *spotting = addTitle(QStringLiteral("SpottingMenu"), QStringLiteral("Spotting"), true);
    struct Row {
        const char *name;
        const char *text;
        const char *shortcut;
    };
    static const Row rows[] = {
        {"SpottingPlayBackward", "Play Backward", "Cmd+J"},
        {"SpottingStop", "Stop", "Cmd+K"},
        {"SpottingPlayForward", "Play Forward", "Cmd+L"},
        {"SpottingMarkIn", "Mark In", "Cmd+Option+I"},
        {"SpottingMarkOut", "Mark Out", "Cmd+Option+O"},
        {"SpottingNewTitle", "New Title", "Cmd+Option+N"},
        {"SpottingSplitTitle", "Split Title", "Cmd+Option+Y"},
        {"SpottingJoinTitle", "Join Title", "Cmd+Option+U"},
        {"SpottingMarkTitle", "Mark Title", "Cmd+Option+T"},
        {"SpottingUpdateTimecode", "Update Timecode", "Cmd+Option+M"},
        {"SpottingSortbyTimecode", "Sort by Timecode", ""},
        {"SpottingIncreaseWavefom", "Increase Wavefom", ""},
        {"SpottingReduceWaveform", "Reduce Waveform", ""},
    };
    // All rows pass autoEnable as false, so the spotting commands stay off until a target enables
    // them in the pass.
    for (const Row &row : rows) {
        add(spotting, QString::fromLatin1(row.name), QString::fromLatin1(row.text),
            QString::fromLatin1(row.shortcut), false);
    }
}

void Menu::Untitled4()
{
    MenuItem *tools = addTitle(QStringLiteral("ToolsMenu"), QStringLiteral("Tools"), true);
    // All tools pass autoEnable as true, so each is usable whenever the front window or the
    // application handles its name.
    add(tools, QStringLiteral("ToolsAvidHelper"), QStringLiteral("Avid Helper"), {}, true);
    add(tools, QStringLiteral("ToolsExport"), QStringLiteral("Export"),
        QStringLiteral("Cmd+Option+E"), true);
    add(tools, QStringLiteral("ToolsFullScreen"), QStringLiteral("Full Screen"),
        QStringLiteral("Cmd+Option+F"), true);
    // Shares its keys with FileImport, which opens the same window.
    add(tools, QStringLiteral("ToolsTitleListConverter"), QStringLiteral("Import"),
        QStringLiteral("Cmd+I"), true)
        ->showKeysOnly();
    add(tools, QStringLiteral("WindowsMonitor"), QStringLiteral("Monitor"), QStringLiteral("Cmd+M"),
        true);
    add(tools, QStringLiteral("ToolsPreflight"), QStringLiteral("Preflight"), {}, true);
    add(tools, QStringLiteral("ToolsSpotting"), QStringLiteral("Spotting"), {}, true);
    add(tools, QStringLiteral("ToolsStyle"), QStringLiteral("Style"), {}, true);
}

void Menu::Untitled5()
{
    MenuItem *window = addTitle(QStringLiteral("windowmenu"), QStringLiteral("Window"), false);
    connectItem(window->append(std::make_unique<WindowMenuClass>()));
    separator(window, QStringLiteral("UntitledMenu0"));
    // Not enabled automatically, so a target has to turn it on in each pass.
    add(window, QStringLiteral("WindowsSettings"), QStringLiteral("Preferences..."), {}, false,
        Kind::Preferences);
}

void Menu::Untitled6()
{
    MenuItem *help = addTitle(QStringLiteral("HelpMenu"), QStringLiteral("Help"), false);
    add(help, QStringLiteral("HelpSpottingShortcuts"), QStringLiteral("Spotting Shortcuts"), {}, true);
    add(help, QStringLiteral("HelpOnlineHelp"), QStringLiteral("Online Help"), {}, true);
    add(help, QStringLiteral("HelpMail"), QStringLiteral("Mail to Developer"), {}, true);
    add(help, QStringLiteral("AppleAboutCorantine"), QStringLiteral("About Quoravista Corantine..."),
        {}, false, Kind::About);
}

MenuItem *Menu::addTitle(const QString &name, const QString &text, bool autoEnable)
{
    // A title is not connected to Dispatch, since it opens a menu and stands for no command.
    return root_.append(std::make_unique<MenuItem>(name, text, Kind::Plain, autoEnable));
}

MenuItem *Menu::add(MenuItem *menu, const QString &name, const QString &text,
                    const QString &shortcut, bool autoEnable, Kind kind)
{
    MenuItem *item = menu->append(std::make_unique<MenuItem>(name, text, kind, autoEnable, shortcut));
    connectItem(item);
    return item;
}

MenuItem *Menu::separator(MenuItem *menu, const QString &name)
{
    return menu->append(std::make_unique<MenuItem>(name, QStringLiteral("-"), Kind::Separator, false));
}

void Menu::connectItem(MenuItem *item)
{
    // The lambda keeps a plain pointer to the item, so the item must live for as long as its
    // action can be triggered.
    connect(item->action(), &QAction::triggered, this, [this, item] { Dispatch(item); });
}

std::vector<MenuItem *> Menu::titles() const
{
    std::vector<MenuItem *> found;
    for (const auto &title : root_.children())
        found.push_back(title.get());
    return found;
}

std::vector<MenuItem *> Menu::allItems() const
{
    // The vector is a snapshot of pointers the tree owns, without the root. Items inserted later
    // are missing from it, which is why EnableMenus calls this again after the lists may have
    // grown.
    std::vector<MenuItem *> items;
    for (const auto &title : root_.children())
        collect(title.get(), items);
    return items;
}

MenuItem *Menu::find(const QString &name) const
{
    // Returns the first match in menu order. Members of one list share a name, so for them this
    // finds only the first; members() finds them all.
    for (const auto &title : root_.children()) {
        if (MenuItem *found = title->find(name))
            return found;
    }
    return nullptr;
}

std::vector<MenuListItem *> Menu::members(const QString &listName) const
{
    std::vector<MenuListItem *> found;
    for (MenuItem *item : allItems()) {
        // The kind is tested as well as the name, because the cast below is valid only for items
        // that are list members.
        if (item->kind() == Kind::ListMember && item->name() == listName)
            found.push_back(static_cast<MenuListItem *>(item));
    }
    return found;
}

void Menu::installMember(std::unique_ptr<MenuListItem> member)
{
    const std::vector<MenuListItem *> list = members(member->name());
    // The new entry goes directly behind the last one of its list, so the list must already have a
    // member in the tree. With members at positions 0 and 1 of the holder, the new one is inserted
    // at 2.
    MenuItem *last = list.back();
    MenuItem *holder = last->parentItem();
    int position = 0;
    while (holder->children().at(position).get() != last)
        ++position;
    // The members are looked up by the new member's name above, before the move here gives up the
    // pointer.
    connectItem(holder->insert(position + 1, std::move(member)));
}

MenuTarget *Menu::focusedTarget() const
{
    // Climbs from the focus widget to the nearest parent that is a target, but stops at the window
    // without asking it; the window has its turn through frontTarget.
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (widget->isWindow())
            break;
        if (auto *target = dynamic_cast<MenuTarget *>(widget))
            return target;
    }
    return nullptr;
}

MenuTarget *Menu::frontTarget() const
{
    // The window with the keyboard takes its keys' commands, whichever window
    // the order put first (one the window manager leaves iconic, say).
    if (auto *keyboard = dynamic_cast<MenuTarget *>(QApplication::activeWindow()))
        return keyboard;
    // The result is nullptr when there is no front window or when it is not a menu target, so
    // callers test it.
    return dynamic_cast<MenuTarget *>(WindowOrder::instance().front());
}

bool Menu::isServed(const MenuItem *item, const MenuTarget *focused, const MenuTarget *front) const
{
    // Asks the same three targets as Dispatch, so an item counts as served exactly when one of
    // those would be asked to run it. The cast gives the list a single element type.
    for (const MenuTarget *target : {focused, front, static_cast<const MenuTarget *>(application_)}) {
        if (target && target->hasMenuHandler(item->name()))
            return true;
    }
    return false;
}

void Menu::EnableMenus()
{
    // Cleared first, so that a pass already queued by requestEnablingPass finds nothing to do,
    // while a request made during this pass queues a new one.
    passRequested_ = false;
    const std::vector<MenuItem *> items = allItems();
    // Ordinary commands begin with false and have to earn their state again below; titles, holders
    // and Quit carry over the one they have.
    for (MenuItem *item : items)
        item->beginPass(alwaysUsable(item) && item->isEnabled());
    MenuTarget *focused = focusedTarget();
    MenuTarget *front = frontTarget();
    if (focused)
        focused->Event_EnableMenuItems();
    // A target that is both focused and in front is asked only once.
    if (front && front != focused)
        front->Event_EnableMenuItems();
    if (application_)
        application_->Event_EnableMenuItems();

    // Member 0 may add members as it goes; each new one gets its turn too.
    for (const QString &list : {QStringLiteral("WindowsDocument"), QStringLiteral("RecentDocumentMenu"),
                                QStringLiteral("TemplateMenuItem")}) {
        // members() is called afresh at each step, since a vector taken before the loop would not
        // contain the entries added while it runs.
        for (size_t i = 0; i < members(list).size(); ++i)
            members(list).at(i)->Event_EnableMenu();
    }

    // Only the front window and the application can enable an item this way. A handler in the
    // focused widget alone does not, though it does keep an item enabled in the next loop.
    for (MenuItem *item : allItems()) {
        if (item->autoEnable() && !alwaysUsable(item)
            && ((front && front->hasMenuHandler(item->name()))
                || (application_ && application_->hasMenuHandler(item->name()))))
            item->setEnabled(true);
    }

    // Runs after all the enabling, so that an item a target switched on without anyone handling
    // its name is turned off again.
    for (MenuItem *item : allItems()) {
        if (item->isEnabled() && !alwaysUsable(item) && !isServed(item, focused, front))
            item->setEnabled(false);
    }

    // A holder is usable when it holds a shown, enabled item.
    for (MenuItem *item : allItems()) {
        if (!item->hasChildren() || !item->parentItem())
            continue;
        bool usable = false;
        // Both conditions must hold for the same child: one that is shown but disabled and another
        // that is enabled but hidden leave the holder disabled. This has to follow the loops
        // above, which settle the state of the commands.
        for (const auto &child : item->children())
            usable = usable || (child->isVisible() && child->isEnabled());
        item->setEnabled(usable);
    }
    // Uses the snapshot from the start, so endPass reaches just the items that had beginPass;
    // members added during the pass had none.
    for (MenuItem *item : items)
        item->endPass();
}

void Menu::requestEnablingPass()
{
    // Many events may ask in one turn of the event loop, such as a key release and a change of
    // focus; they share one pass, run once control is back in the loop.
    if (passRequested_)
        return;
    passRequested_ = true;
    QTimer::singleShot(0, this, [this] {
        // EnableMenus may have run directly in the meantime, for a shortcut, and cleared the flag;
        // the queued pass is then skipped.
        if (passRequested_)
            EnableMenus();
    });
}

MenuItem *Menu::itemWithShortcut(const QKeySequence &keys) const
{
    // An empty sequence equals the shortcut of each item that has none, so without this test the
    // first of those would be returned.
    if (keys.isEmpty())
        return nullptr;
    for (MenuItem *item : allItems()) {
        if (!item->hasChildren() && item->action()->shortcut() == keys)
            return item;
    }
    return nullptr;
}

bool Menu::Dispatch(MenuItem *item)
{
    // Quit goes to no target and counts as handled even when no quit function is set.
    if (item->kind() == Kind::Quit) {
        if (quit_)
            quit_();
        return true;
    }
    // What the command changes shows in the menus at once.
    requestEnablingPass();
    try {
        MenuTarget *focused = focusedTarget();
        MenuTarget *front = frontTarget();
        // The first target that reports the command as run ends the search, so a focused widget
        // can take a command such as Copy ahead of its window. The index tells apart the members
        // of a list, which share one name.
        for (MenuTarget *target : {focused, front, application_}) {
            if (target && target->runMenuHandler(item->name(), item->index()))
                return true;
        }
    } catch (const std::exception &failure) {
        // A failed command still counts as handled: no further target is tried, and the failure
        // goes to the unhandled_ function if one is set, otherwise to a message. Exceptions not
        // derived from std::exception pass through to the caller.
        if (unhandled_)
            unhandled_(item->name(), failure);
        else
            Interaction::current().message(QString::fromUtf8(failure.what()));
        return true;
    }
    return false;
}

bool Menu::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        // The filter sees an event before its receiver does, so the pass is only queued here; run
        // at once, it would judge the state from before the click or key took effect.
        requestEnablingPass();
        break;
    default:
        break;
    }

    // Qt offers every key press to the focus as ShortcutOverride just before
    // it looks for a shortcut: the items must be up to date by then. Every
    // shortcut of the bar holds Command.
    // A key not taken is offered to each parent in turn: act once.
    QObject *focus = QGuiApplication::focusObject();
    if (event->type() == QEvent::ShortcutOverride && (!focus || watched == focus)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Qt reports the Command key as ControlModifier on macOS, and Ctrl elsewhere. The pass
        // runs directly, since a queued one would come after the shortcut lookup; keys without the
        // modifier skip it, which spares a full pass for each typed letter.
        if (key->modifiers().testFlag(Qt::ControlModifier))
            EnableMenus();
    }
    // The base class returns false, so the filter only watches and each event goes on to its
    // receiver.
    return QObject::eventFilter(watched, event);
}
