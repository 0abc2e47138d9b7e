/*
 * Pins down the behaviour of the one set of menu items that every document window shows in its
 * bar: what it is built with, when each item is enabled, and who serves a command. The tests read
 * the items through the single Menu instance, whose list members outlive a test, and set the scene
 * with document windows and the window order. An enabling pass must run after a change of scene
 * and before item states or list texts are read. A dispatched command then tries the front window
 * before the application.
 */
#include "app/AppFixture.h"

#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "shell/MenuListItem.h"
#include "shell/WindowMenuClass.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

namespace {

// Items that are first members of their lists, as built with the bar.
QStringList builtNames()
{
    QStringList found;
    for (MenuItem *item : Menu::instance().allItems()) {
        // An enabling pass may have added members with an index above 0, and these are hidden
        // rather than removed when their entries go. Skipping them keeps the result the same
        // whichever tests ran earlier.
        if (item->kind() != MenuItem::Kind::ListMember || item->index() == 0)
            found.append(item->name());
    }
    return found;
}

// A window that serves some commands itself.
class ToolWindow : public QWidget, public MenuTarget {};

} // namespace

TEST_F(AppTest, TheBarHoldsSixtyEightItemsInMenuOrder)
{
    // The comparison covers order as well as names, and a menu's title stands as an item just
    // before its contents. The odd spellings, such as FileCLose, are the keys that lookups and
    // handlers use, so changing one here means changing it there too.
    const QStringList expected = {
        "FileMenu", "FileNew", "FileNewfromTemplate", "TemplateMenuItem", "FileOpen", "RecentFileMenu",
        "RecentDocumentMenu", "FileCLose", "UntitledMenu5", "FileSave", "FileSaveAs", "FileSaveasTemplate",
        "FileImport", "FileImportMovie", "FileRemoveMovie", "FileExport", "FileExportother", "UntitledMenu4",
        "FilePageSetup", "FilePrint", "UntitledMenu3", "FileQuit",
        "editmenu", "EditUndo", "EditRedo", "UntitledMenu2", "EditCut", "EditCopy", "EditPaste", "EditClear",
        "EditSelectTitle", "EditSelectAll", "UntitledMenu1", "EditFind", "EditFindAgain", "EditReplace",
        "SpottingMenu", "SpottingPlayBackward", "SpottingStop", "SpottingPlayForward", "SpottingMarkIn",
        "SpottingMarkOut", "SpottingNewTitle", "SpottingSplitTitle", "SpottingJoinTitle", "SpottingMarkTitle",
        "SpottingUpdateTimecode", "SpottingSortbyTimecode", "SpottingIncreaseWavefom", "SpottingReduceWaveform",
        "ToolsMenu", "ToolsAvidHelper", "ToolsExport", "ToolsFullScreen", "ToolsTitleListConverter",
        "WindowsMonitor", "ToolsPreflight", "ToolsSpotting", "ToolsStyle",
        "windowmenu", "WindowsDocument", "UntitledMenu0", "WindowsSettings",
        "HelpMenu", "HelpSpottingShortcuts", "HelpOnlineHelp", "HelpMail", "AppleAboutCorantine"};
    EXPECT_EQ(builtNames(), expected);
    // By top-level menu the count is 22 + 14 + 14 + 9 + 4 + 5 = 68, titles and separators
    // included.
    EXPECT_EQ(expected.size(), 68);
}

TEST_F(AppTest, ItemsHaveTheirTextsShortcutsKindsAndFlags)
{
    using Kind = MenuItem::Kind;
    struct Row {
        const char *name, *text, *shortcut;
        bool autoEnable;
        Kind kind;
    };
    const Row rows[] = {
        {"FileNew", "New", "Cmd+N", false, Kind::Plain},
        {"FileOpen", "Open...", "Cmd+O", false, Kind::Plain},
        {"FileCLose", "Close", "Cmd+W", true, Kind::Plain},
        {"FileSaveAs", "Save As...", "Cmd+Option+S", false, Kind::Plain},
        {"FileSaveasTemplate", "Save As Template...", "", true, Kind::Plain},
        {"FileExportother", "Export other", "Cmd+Option+E", true, Kind::Plain},
        {"FileQuit", "Quit", "Cmd+Q", true, Kind::Quit},
        {"UntitledMenu5", "-", "", false, Kind::Separator},
        {"EditReplace", "Replace", "Cmd+Option+H", false, Kind::Plain},
        {"SpottingMenu", "Spotting", "", true, Kind::Plain},
        {"SpottingIncreaseWavefom", "Increase Wavefom", "", false, Kind::Plain},
        {"SpottingUpdateTimecode", "Update Timecode", "Cmd+Option+M", false, Kind::Plain},
        {"ToolsTitleListConverter", "Import", "Cmd+I", true, Kind::Plain},
        {"WindowsMonitor", "Monitor", "Cmd+M", true, Kind::Plain},
        {"WindowsDocument", "Document", "", false, Kind::ListMember},
        {"WindowsSettings", "Preferences...", "", false, Kind::Preferences},
        {"AppleAboutCorantine", "About Quoravista Corantine...", "", false, Kind::About},
    };
    for (const Row &row : rows) {
        MenuItem *item = Menu::instance().find(s(row.name));
        ASSERT_NE(item, nullptr) << row.name;
        // A list member takes its entry's text at the first enabling pass,
        // which an earlier test may have run: the text it is built with.
        const QString built = item->kind() == Kind::ListMember ? WindowMenuClass(0).text() : item->text();
        EXPECT_EQ(built, s(row.text)) << row.name;
        EXPECT_EQ(item->shortcut(), s(row.shortcut)) << row.name;
        EXPECT_EQ(item->autoEnable(), row.autoEnable) << row.name;
        EXPECT_EQ(item->kind(), row.kind) << row.name;
    }
    // The item keeps its shortcut as text and also gives it as Qt keys: Cmd becomes Qt::CTRL,
    // which Qt maps to the Command key on macOS, and Option becomes Qt::ALT.
    EXPECT_EQ(FileSaveAs()->keys(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    // On macOS, Qt moves actions with these roles into the application menu, so the role decides
    // where the item appears there.
    EXPECT_EQ(AppleAboutCorantine()->action()->menuRole(), QAction::AboutRole);
    EXPECT_EQ(Menu::instance().find(s("FileQuit"))->action()->menuRole(), QAction::QuitRole);
}

TEST_F(AppTest, SeparatorsShowAsLinesWithoutText)
{
    PlaceholderWindow *window = newDocument();
    for (QAction *menu : window->menuBar()->actions()) {
        // Only the direct entries of each top-level menu are visited; the contents of submenus are
        // not.
        for (QAction *item : menu->menu()->actions()) {
            if (item->isSeparator()) {
                EXPECT_TRUE(item->text().isEmpty()) << menu->text().toStdString();
            }
        }
    }
    EXPECT_EQ(Menu::instance().find(s("UntitledMenu5"))->text(), s("-")); // the item keeps its text
}

TEST_F(AppTest, EachKeyFiresOneItem)
{
    QSet<QKeySequence> taken;
    for (MenuItem *item : Menu::instance().allItems()) {
        // The action's own shortcut is read, not the item's text: two items may both state Cmd+I,
        // but if two enabled actions held it in one window, Qt would call the key ambiguous and
        // trigger neither.
        const QKeySequence keys = item->action()->shortcut();
        if (keys.isEmpty())
            continue;
        EXPECT_FALSE(taken.contains(keys)) << item->name().toStdString();
        taken.insert(keys);
    }
    // The second item of each pair shows the keys it leaves to the first.
    EXPECT_EQ(FileImport()->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // Qt draws what follows a tab in an action's text in the shortcut column without binding it,
    // so the keys can be seen but do not fire this item.
    EXPECT_TRUE(ToolsTitleListConverter()->action()->text().startsWith(s("Import\t")));
    // Position in the bar does not decide who keeps the keys: here the item in the later menu has
    // them, and Export other in the File menu only shows them.
    EXPECT_EQ(ToolsExport()->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    EXPECT_TRUE(FileExportother()->action()->text().startsWith(s("Export other\t")));
}

TEST_F(AppTest, EveryWindowShowsTheSameItems)
{
    PlaceholderWindow *first = newDocument();
    PlaceholderWindow *second = newDocument();
    for (PlaceholderWindow *window : {first, second}) {
        const QList<QAction *> menus = window->menuBar()->actions();
        ASSERT_EQ(menus.size(), 6);
        // The bar holds the shared item's own action, not a copy, so a change of its state or text
        // reaches every window at once.
        EXPECT_TRUE(menus.at(0)->menu()->actions().contains(FileNew()->action()));
    }
    app->openlanguage();
    app->language = s("German");
    // Both windows are already open, so their bars must take the new language without being built
    // again.
    app->openlanguage();
    EXPECT_EQ(second->menuBar()->actions().at(0)->text(), s("Ablage"));
    EXPECT_EQ(first->menuBar()->actions().at(0)->text(), s("Ablage"));
}

TEST_F(AppTest, TheEnablingPassFollowsTheFrontWindow)
{
    Menu &menu = Menu::instance();
    // Each row gives the expected enabled state in three scenes: no window, a document in front,
    // and a window of another kind in front.
    struct State {
        const char *item;
        bool noWindow, document, otherWindow;
    };
    const State states[] = {
        {"FileNew", true, true, true},             // enabled by the application
        {"FileCLose", false, true, false},         // auto: the document window binds it
        {"FileSaveAs", false, true, false},        // enabled by the document window
        {"FileSave", false, false, false},         // only when changed
        {"ToolsFullScreen", false, false, false},  // nothing binds it here
        {"HelpOnlineHelp", true, true, true},      // auto: the application binds it
        {"ToolsAvidHelper", false, false, false},  // its window is not bound yet
        {"FileImport", false, false, false},
        {"EditUndo", false, false, false},
        {"FileQuit", true, true, true},
    };
    menu.EnableMenus();
    for (const State &state : states)
        EXPECT_EQ(menu.find(s(state.item))->isEnabled(), state.noWindow) << state.item;
    newDocument();
    menu.EnableMenus();
    for (const State &state : states)
        EXPECT_EQ(menu.find(s(state.item))->isEnabled(), state.document) << state.item;
    ToolWindow tool;
    // The document stays open behind the tool window, but its handlers no longer count, so
    // FileCLose goes from enabled to disabled.
    WindowOrder::instance().bringToFront(&tool);
    menu.EnableMenus();
    for (const State &state : states)
        EXPECT_EQ(menu.find(s(state.item))->isEnabled(), state.otherWindow) << state.item;

    // The tool window is still in front, so binding the command is enough to enable the auto item
    // at the next pass.
    tool.AddMenuHandler(s("FileCLose"), [] { return true; });
    app->setWindowAccessor(s("FileImport"), [] {});
    menu.EnableMenus();
    EXPECT_TRUE(FileCLose()->isEnabled());
    EXPECT_TRUE(FileImport()->isEnabled());
}

TEST_F(AppTest, TheWindowListShowsDocumentsFrontToBack)
{
    Menu &menu = Menu::instance();
    menu.EnableMenus();
    // With no document open the list still keeps its first member, only hidden, so index 0 can be
    // read.
    EXPECT_FALSE(menu.members(s("WindowsDocument")).at(0)->isVisible());
    QList<PlaceholderWindow *> windows;
    for (const char *title : {"One", "Two", "Three", "Four"}) {
        windows.append(newDocument());
        windows.last()->setWindowTitle(s(title));
    }
    auto shown = [&menu] {
        // The pass fills the members' texts and visibility from the window order, so without it
        // the list would show the previous state.
        menu.EnableMenus();
        QStringList texts;
        for (MenuListItem *member : menu.members(s("WindowsDocument"))) {
            if (member->isVisible())
                texts.append(member->text());
        }
        return texts;
    };
    EXPECT_EQ(shown(), (QStringList{s("Four"), s("Three"), s("Two"), s("One")}));
    WindowOrder::instance().bringToFront(windows.at(1));
    // Only the raised window moves: Four, Three, Two, One becomes Two, Four, Three, One.
    EXPECT_EQ(shown(), (QStringList{s("Two"), s("Four"), s("Three"), s("One")}));
    windows.at(2)->CloseAnyway();
    windows.at(3)->CloseAnyway();
    // Counted after the two windows close but before the next pass, so the later comparison shows
    // that the pass itself drops no member.
    const size_t members = menu.members(s("WindowsDocument")).size();
    EXPECT_EQ(shown(), (QStringList{s("Two"), s("One")}));
    EXPECT_EQ(menu.members(s("WindowsDocument")).size(), members); // hidden, not removed
    const std::vector<MenuListItem *> list = menu.members(s("WindowsDocument"));
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.at(i)->index(), int(i));
    // Member 1 stands for the second window from the front, here One, and choosing it brings that
    // window to the front.
    ASSERT_TRUE(menu.Dispatch(list.at(1)));
    EXPECT_EQ(app->nthDocWindow(0), windows.at(0));
}

TEST_F(AppTest, TheRecentListMembersOpenTheirFiles)
{
    Menu &menu = Menu::instance();
    // The file added last comes first in the list, so adding c, b, a puts a.crn at index 0 and
    // c.crn at index 2.
    for (const char *name : {"c.crn", "b.crn", "a.crn"})
        app->AddRecent(writeFile(s(name)));
    menu.EnableMenus();
    const std::vector<MenuListItem *> members = menu.members(s("RecentDocumentMenu"));
    // At least three, not exactly three, since members made for an earlier, longer list may
    // remain.
    ASSERT_GE(members.size(), 3u);
    EXPECT_EQ(members.at(0)->text(), s("a.crn"));
    EXPECT_EQ(members.at(2)->text(), s("c.crn"));
    EXPECT_TRUE(RecentFileMenu()->isEnabled());
    EXPECT_FALSE(FileNewfromTemplate()->isEnabled()); // no templates: nothing shown in it
    ASSERT_TRUE(menu.Dispatch(members.at(2)));
    EXPECT_EQ(app->nthDocWindow(0)->windowTitle(), s("c.crn"));
}

TEST_F(AppTest, TheFocusedControlThenTheFrontWindowThenTheApplication)
{
    Menu &menu = Menu::instance();
    PlaceholderWindow *window = newDocument();
    // A handler that returns false passes the command on to the next target; one that returns true
    // ends the search.
    window->AddMenuHandler(s("HelpMail"), [] { return false; });
    ASSERT_TRUE(menu.Dispatch(HelpMail()));
    EXPECT_EQ(urls.size(), 1); // the window declined: the application served it
    window->AddMenuHandler(s("HelpMail"), [] { return true; });
    ASSERT_TRUE(menu.Dispatch(HelpMail()));
    EXPECT_EQ(urls.size(), 1);
    EXPECT_FALSE(menu.Dispatch(EditCut())); // nobody serves it
}

TEST_F(AppTest, AnOutOfBoundsFailureEndsTheCommandSilently)
{
    Menu &menu = Menu::instance();
    PlaceholderWindow *window = newDocument();
    window->AddMenuHandler(s("EditCut"), []() -> bool { throw OutOfBoundsError(); });
    // The failed command still counts as served, so Dispatch returns true; with no message
    // announced to the test interface, none is expected here.
    EXPECT_TRUE(menu.Dispatch(EditCut()));
    window->AddMenuHandler(s("EditCut"), []() -> bool { throw NilObjectError(); });
    // Announced before the dispatch, because the message comes up while the command runs.
    ui().expectMessage();
    EXPECT_TRUE(menu.Dispatch(EditCut()));
    EXPECT_TRUE(ui().shown().last().startsWith(s("Unhandled error in EditCut")));
}

TEST_F(AppTest, AShortcutSeesTheItemsAsTheyAreNow)
{
    PlaceholderWindow *window = newDocument();
    // Qt matches a shortcut against the active window, so the document must be active and its
    // editor focused for the key to reach the menu item.
    QApplication::setActiveWindow(window);
    window->editor()->setFocus();
    // Unchanged: Save is disabled, the key does nothing.
    QTest::keyClick(window->editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui().choices().isEmpty());
    // No enabling pass is called after the change: the key press itself must find Save enabled.
    change(window);
    // The answer has to be ready before the key is pressed, since the save dialog is asked for
    // during the key's handling.
    ui().answerSaveFile(FileRef());
    QTest::keyClick(window->editor(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui().choices().size(), 1);
    EXPECT_EQ(ui().choices().at(0).name, window->windowTitle() + s(".crn"));
}
