#include "DocumentWindowsFixture.h"

#include "export/ExportWindow.h"
#include "import/TitleListConverterWindow.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "tools/PreflightWindow.h"
#include "tools/SpottingWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window that works on documents, with the command that shows it.
struct ToolCase {
    const char *item;
    std::function<void(MenuTarget &)> bind;
    std::function<QWidget *()> current;
};

const ToolCase toolCases[] = {
    {"FileImport", TitleListConverterWindow::bindMenuItems, [] { return TitleListConverterWindow::current(); }},
    {"ToolsExport", ExportWindow::bindMenuItems, [] { return ExportWindow::current(); }},
    {"ToolsSpotting", SpottingWindow::bindMenuItems, [] { return SpottingWindow::current(); }},
    {"ToolsPreflight", PreflightWindow::bindMenuItems, [] { return PreflightWindow::current(); }},
};

class ToolWindowCommandTest : public DocumentWindowsFixture {
protected:
    // A changed document with the keyboard, and the tool window its command
    // showed, minimised.
    QWidget *minimisedTool(const ToolCase &tool)
    {
        Main *film = document(QStringLiteral("Film.crn"), QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA"));
        film->HasChanged(true);
        tool.bind(*app);
        Menu &menu = Menu::instance();
        MenuItem *item = menu.find(QString::fromLatin1(tool.item));
        menu.EnableMenus();
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(menu.Dispatch(item));
        QWidget *window = tool.current();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        waitUntilActive(window);
        window->showMinimized();
        waitUntilActive(film);
        return window;
    }
};

// The command of a minimised tool window brings it back as it was, in front
// and with the keyboard, from the menu or from its shortcut.
TEST_F(ToolWindowCommandTest, TheCommandOfAMinimisedToolWindowBringsItBackWithTheKeyboard)
{
    for (const ToolCase &tool : toolCases) {
        SCOPED_TRACE(tool.item);
        QWidget *window = minimisedTool(tool);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isMinimized());

        Menu &menu = Menu::instance();
        menu.EnableMenus();
        ASSERT_TRUE(menu.Dispatch(menu.find(QString::fromLatin1(tool.item))));
        EXPECT_FALSE(window->isMinimized());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(WindowOrder::instance().front(), window);
        closeEveryWindow();
    }
}

// Where the window system leaves a window first in the order iconic, the
// menus follow the document window that has the keyboard: its commands are
// enabled and its Save reaches it.
TEST_F(ToolWindowCommandTest, TheMenusFollowTheDocumentWindowWithTheKeyboard)
{
    for (const ToolCase &tool : toolCases) {
        SCOPED_TRACE(tool.item);
        QWidget *window = minimisedTool(tool);
        ASSERT_NE(window, nullptr);
        WindowOrder::instance().raise(window); // first in the order, as its command had it
        ASSERT_EQ(WindowOrder::instance().front(), window);
        ASSERT_TRUE(window->isMinimized());
        auto *film = qobject_cast<Main *>(QApplication::activeWindow());
        ASSERT_NE(film, nullptr);

        Menu::instance().EnableMenus();
        for (MenuItem *item : {FileSave(), FileSaveAs(), FileExport(), FilePrint(), FileCLose()})
            EXPECT_TRUE(item->isEnabled()) << item->name().toStdString();
        for (const char *title : {"SpottingMenu", "editmenu"})
            EXPECT_TRUE(Menu::instance().find(QString::fromLatin1(title))->isEnabled()) << title;

        const QTemporaryDir folder;
        ui().answerSaveFile(FileRef(folder.filePath(QStringLiteral("Film.crn"))));
        const qsizetype asked = ui().choices().size();
        ASSERT_TRUE(Menu::instance().Dispatch(FileSave()));
        EXPECT_EQ(ui().choices().size(), asked + 1); // the untitled document asks where to save
        EXPECT_FALSE(film->HasChanged());
        closeEveryWindow();
    }
}

} // namespace
