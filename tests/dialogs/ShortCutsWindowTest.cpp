/*
 * Opens the keyboard help through its menu command and reads its text line by line. The table
 * behind the texts is either a few records written in the test or the shipped language file,
 * supplied through the App's languageResource function and loaded by openlanguage(). The first
 * lines describe fixed keys, and after a blank line come the menu commands with the keys that the
 * menus take. Other tests cover the window itself: its place and size, its single instance, its
 * menu bar and its closing.
 */
#include "NamedControl.h"
#include "ShownWindow.h"
#include "app/AppFixture.h"

#include "dialogs/ShortCutsWindow.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// Tests that bring their own records go through showWith(), which loads the table before the
// window exists, since the window's text is built when it opens.
class ShortCutsWindowTest : public AppTest {
protected:
    // The Help command with a language table of those records.
    ShortCutsWindow *showWith(const QString &records)
    {
        // The lambda holds its own copy of the records, as the App may call it after the argument
        // is gone. The surrounding element makes an empty argument a well-formed table without
        // entries.
        app->languageResource = [records] { return s("<lang>") + records + s("</lang>"); };
        app->openlanguage();
        // The enabled states are brought up to date before the item is checked and dispatched.
        Menu::instance().EnableMenus();
        EXPECT_TRUE(HelpSpottingShortcuts()->isEnabled());
        EXPECT_TRUE(Menu::instance().Dispatch(HelpSpottingShortcuts()));
        // Null if no such window is shown, so callers assert the result before using it.
        return shownWindow<ShortCutsWindow>();
    }

    // A table text with a line break takes two entries and moves the lines after it down by one.
    static QStringList lines(const ShortCutsWindow *window)
    {
        return namedControl<QPlainTextEdit>(window, "EditField1")->toPlainText().split(QLatin1Char('\n'));
    }
};

// Only a few keys have records, so the other lines show the fallback, which is the name of the key
// in the table, such as shortcutsSPACE.
TEST_F(ShortCutsWindowTest, EachKeyShowsTheTablesTextOrItsBareKey)
{
    ShortCutsWindow *window = showWith(
        s("<record><key>shortcutsESC</key><english>Back to the list</english></record>"
          "<record><key>shortcutsN</key><english>New #title#</english></record>"
          "<record><key>shortcuts9</key><english>Later\rby ten</english></record>"
          "<record><key>helpshortcuts</key><english>Keys</english></record>"));
    ASSERT_NE(window, nullptr);
    const QStringList text = lines(window);
    ASSERT_GE(text.size(), 33);
    EXPECT_EQ(text.at(0), s("ESC: Back to the list"));
    EXPECT_EQ(text.at(1), s("SPACE: shortcutsSPACE"));
    EXPECT_EQ(text.at(3), s("K + J : shortcutsKJ"));
    EXPECT_EQ(text.at(10), s("END: shortcutsEND ")); // the designed blank survives
    EXPECT_EQ(text.at(11), s("I, E: shortcutsI"));
    EXPECT_EQ(text.at(20), s("N: New #title# "));     // filled in once: the marks stay
    EXPECT_EQ(text.at(29), s("8: shortcuts8 "));
    EXPECT_EQ(text.at(30), s("9: Later"));
    EXPECT_EQ(text.at(31), s("by ten"));
    EXPECT_EQ(text.at(32), QString()); // then the menu commands
    EXPECT_EQ(window->windowTitle(), s("Keys"));
    // The left edge comes to 1024, which leaves 16 to the right of a window 400 wide on a screen
    // of 1440.
    EXPECT_EQ(window->pos(), QPoint(1440 - 400 - 16, 50));
    // The text below the menu bar keeps its designed size.
    EXPECT_EQ(window->size(), QSize(400, 457 + window->findChild<QMenuBar *>()->height()));
}

// The two fallbacks differ: a line without a record shows the name of its key, while the title
// returns to its designed text and not to "helpshortcuts".
TEST_F(ShortCutsWindowTest, AnEmptyTableLeavesTheBareKeysAndTheDesignedTitle)
{
    ShortCutsWindow *window = showWith(QString());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(lines(window).at(0), s("ESC: shortcutsESC"));
    EXPECT_EQ(lines(window).at(30), s("9: shortcuts9"));
    EXPECT_EQ(window->windowTitle(), s("Spotting Shortcuts"));
}

// The keys listed are those the menus take: a pair that shares its keys is
// listed by the item that fires.
TEST_F(ShortCutsWindowTest, EveryMenuShortcutIsListedOnce)
{
    ShortCutsWindow *window = showWith(QString());
    ASSERT_NE(window, nullptr);
    const QStringList text = lines(window);
    // Counts the texts compared, so the test cannot pass on menus in which no item has a shortcut.
    int listed = 0;
    for (MenuItem *item : Menu::instance().allItems()) {
        const QString keys = item->keys().toString(QKeySequence::NativeText);
        if (keys.isEmpty())
            continue;
        SCOPED_TRACE(item->name().toStdString());
        const QStringList withKeys = text.filter(QRegularExpression(
            QLatin1Char('^') + QRegularExpression::escape(keys + s(": "))));
        ASSERT_EQ(withKeys.size(), 1);
        // Of two items with the same keys, the one that does not fire has an empty shortcut on its
        // action. Both must lead to exactly one line, but only the firing item's text is compared
        // with it.
        if (!item->action()->shortcut().isEmpty()) {
            EXPECT_EQ(withKeys.first(), keys + s(": ") + item->text());
            ++listed;
        }
    }
    EXPECT_GT(listed, 0);
    EXPECT_TRUE(text.contains(s("Ctrl+I: ") + FileImport()->text()));
    // contains() on a string list wants a whole line, so the menu's title has to stand on a line
    // of its own.
    EXPECT_TRUE(text.contains(FileMenu()->text()));
}

// Escape passes the keyboard both ways: the help says where it goes from each side.
TEST_F(ShortCutsWindowTest, TheEscapeLineSaysWhereTheKeyboardGoesEitherWay)
{
    // The phrases for the list and for the movie must both occur in the one Escape line.
    const struct {
        const char *language;
        const char *list;
        const char *movie;
    } languages[] = {{"English", "title list", "movie"}, {"German", "Untertitelliste", "Film"}};
    // Reads the shipped table, since its wording is what is tested here. A file that cannot be
    // opened yields an empty string in place of a table.
    app->languageResource = [] {
        QFile shipped(s(CORANTINE_RESOURCES "/langxml.txt"));
        return shipped.open(QIODevice::ReadOnly) ? QString::fromUtf8(shipped.readAll()) : QString();
    };
    for (const auto &row : languages) {
        app->language = QString::fromLatin1(row.language);
        app->openlanguage();
        Menu::instance().EnableMenus();
        ASSERT_TRUE(Menu::instance().Dispatch(HelpSpottingShortcuts()));
        ShortCutsWindow *window = shownWindow<ShortCutsWindow>();
        ASSERT_NE(window, nullptr);
        const QString escape = lines(window).at(0);
        SCOPED_TRACE(escape.toStdString());
        EXPECT_TRUE(escape.startsWith(s("ESC: ")));
        EXPECT_TRUE(escape.contains(QString::fromUtf8(row.list)));
        EXPECT_TRUE(escape.contains(QString::fromUtf8(row.movie)));
        window->close();
        // The closed window has to be gone before the next language, as the command would bring an
        // existing one to the front with its old text.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ShortCutsWindowTest, TheHelpCommandBringsTheOpenWindowToTheFrontUnchanged)
{
    ShortCutsWindow *window = showWith(QString());
    ASSERT_NE(window, nullptr);
    // A marker: building the text again would overwrite it.
    namedControl<QPlainTextEdit>(window, "EditField1")->setPlainText(s("kept"));
    // A new document takes the front, so the command has an order of windows to change.
    newDocument();
    EXPECT_NE(WindowOrder::instance().front(), window);
    ASSERT_TRUE(Menu::instance().Dispatch(HelpSpottingShortcuts()));
    EXPECT_EQ(shownWindow<ShortCutsWindow>(), window);
    EXPECT_EQ(WindowOrder::instance().front(), window);
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "EditField1")->toPlainText(), s("kept"));

    // Closed, it is built again from the designed text.
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Menu::instance().Dispatch(HelpSpottingShortcuts()));
    ASSERT_NE(shownWindow<ShortCutsWindow>(), nullptr);
    EXPECT_EQ(lines(shownWindow<ShortCutsWindow>()).at(0), s("ESC: shortcutsESC"));
}

TEST_F(ShortCutsWindowTest, TheWindowCarriesTheMenuBarAndItsKeys)
{
    ShortCutsWindow *window = showWith(QString());
    ASSERT_NE(window, nullptr);
    auto *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    // One entry in the bar for each menu title.
    EXPECT_EQ(bar->actions().size(), int(Menu::instance().titles().size()));
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_GE(namedControl<QPlainTextEdit>(window, "EditField1")->geometry().top(), bar->height());
    // QRect::bottom() is top plus height minus 1: a field from 20 with a height of 458 has its
    // bottom at 477.
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "EditField1")->geometry().bottom(), window->height());

    // With the help in front, Ctrl+N makes a new document window.
    QApplication::setActiveWindow(window);
    namedControl<QPlainTextEdit>(window, "EditField1")->setFocus();
    // The key is sent to the focused text field, so this also shows that the editor lets a menu
    // shortcut through.
    QTest::keyClick(namedControl<QPlainTextEdit>(window, "EditField1"), Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(app->nthDocWindow(0), nullptr);
    EXPECT_EQ(app->untitledcount, 1);

    // File > Close closes it when it is in front.
    WindowOrder::instance().bringToFront(window);
    // A QPointer turns null when its object is destroyed, which a plain pointer could not tell.
    QPointer<ShortCutsWindow> help = window;
    EXPECT_TRUE(Menu::instance().Dispatch(FileCLose()));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
}

} // namespace
