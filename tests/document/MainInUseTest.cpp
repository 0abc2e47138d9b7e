// The document window as a user meets it: shown, active, driven by keys.
#include "CloseEveryWindow.h"
#include "KeysTypedAhead.h"
#include "MenuTextsKept.h"
#include "NamedControl.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/App.h"
#include "controls/PopUpMenu2.h"
#include "export/PictureListNames.h"
#include "dialogs/FindWindow.h"
#include "document/Main.h"
#include "platform/ScriptedScreens.h"
#include "platform/SystemKeyState.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "shell/MenuListItem.h"
#include "shell/WindowOrder.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "support/FileTypes.h"
#include "support/XMLDictionary.h"
#include "titles/EditTitle.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

class MainInUseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keptMenuTexts.emplace();
        ASSERT_TRUE(folder.isValid());
        screens.setSizes({QSize(1600, 1000)});
        previousScreens = Screens::setCurrent(&screens);
        app = documentTestApp();
        FileTypes::Initialize();
        app->setDocumentWindowFactory([] { return new Main; });
        app->ApplicationAddMenuHandlers();
    }

    void TearDown() override
    {
        closeEveryWindow();
        app.reset();
        Screens::setCurrent(previousScreens);
        keptMenuTexts.reset();
    }

    // A window on the file (none: untitled), shown in front and active.
    Main *shown(const FileRef &file = FileRef())
    {
        app->openingfile = file;
        auto *window = new Main;
        WindowOrder::instance().bringToFront(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    FileRef write(const QString &name, const QByteArray &bytes)
    {
        const FileRef file(folder.filePath(name));
        QFile out(file.path());
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }

    static EditTitle *typeInto(Main *window, const QString &text)
    {
        EditTitle *editor = window->Titlelist();
        editor->setFocus();
        QTest::keyClicks(editor, text);
        return editor;
    }

    // The menu of that title in the window's own menu bar.
    static QAction *menuTitle(Main *window, const QString &name)
    {
        const std::vector<MenuItem *> titles = Menu::instance().titles();
        for (size_t i = 0; i < titles.size(); ++i) {
            if (titles.at(i)->name() == name)
                return window->menuBar()->actions().at(int(i));
        }
        return nullptr;
    }

    ScriptedInteraction &ui() { return TestEnvironment::interaction(); }

    ScriptedScreens screens;
    Screens *previousScreens = nullptr;
    std::unique_ptr<App> app;
    QTemporaryDir folder;
    std::optional<MenuTextsKept> keptMenuTexts;
};

TEST_F(MainInUseTest, CommandZInTheTitleListUndoes)
{
    Main *window = shown();
    EditTitle *editor = typeInto(window, QStringLiteral("ab cd"));
    ASSERT_EQ(editor->textControl().text(), QStringLiteral("ab cd"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->textControl().text(), QStringLiteral("ab "));
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(editor->textControl().text(), QStringLiteral("ab cd"));
}

// A handler that declined would hand the command on to the window, which
// undoes too: one Undo would then undo two steps.
TEST_F(MainInUseTest, UndoAndRedoCountAsHandledOnce)
{
    Main *window = shown();
    EditTitle *editor = typeInto(window, QStringLiteral("a b c"));
    EXPECT_TRUE(editor->EditUndo_Action());
    EXPECT_TRUE(editor->EditRedo_Action());
    EXPECT_TRUE(window->_EditUndo_Action());
    EXPECT_TRUE(window->_EditRedo_Action());
    ASSERT_EQ(editor->textControl().text(), QStringLiteral("a b c"));

    Menu &menu = Menu::instance();
    menu.EnableMenus();
    ASSERT_TRUE(menu.Dispatch(EditUndo()));
    EXPECT_EQ(editor->textControl().text(), QStringLiteral("a b "));
    menu.EnableMenus();
    ASSERT_TRUE(menu.Dispatch(EditRedo()));
    EXPECT_EQ(editor->textControl().text(), QStringLiteral("a b c"));
}

// A new document's history starts at its empty list: what is typed or
// pasted first is taken back too.
TEST_F(MainInUseTest, TheFirstEditOfANewDocumentIsUndone)
{
    const struct {
        const char *what;
        std::function<void(EditTitle &)> edit;
    } cases[] = {
        {"typed", [](EditTitle &editor) { QTest::keyClicks(&editor, QStringLiteral("xyz")); }},
        {"pasted",
         [](EditTitle &editor) {
             QApplication::clipboard()->setText(QStringLiteral("One\n\nTwo"));
             editor.paste();
         }},
    };
    for (const auto &c : cases) {
        Main *window = shown();
        EditTitle *editor = window->Titlelist();
        editor->setFocus();
        c.edit(*editor);
        ASSERT_FALSE(editor->textControl().text().isEmpty()) << c.what;
        Menu &menu = Menu::instance();
        menu.EnableMenus();
        ASSERT_TRUE(EditUndo()->isEnabled()) << c.what;
        ASSERT_TRUE(menu.Dispatch(EditUndo()));
        EXPECT_EQ(editor->textControl().text(), QString()) << c.what;
        menu.EnableMenus();
        EXPECT_FALSE(EditUndo()->isEnabled()) << c.what;
        window->CloseAnyway();
    }
}

// The title list serves the Edit menu's Cut, Copy, Paste and Clear, so the
// menu is there for a new, empty document.
TEST_F(MainInUseTest, TheTitleListServesCutCopyPasteAndClear)
{
    Main *window = shown();
    EditTitle *editor = window->Titlelist();
    editor->setFocus();
    Menu &menu = Menu::instance();
    menu.EnableMenus();
    EXPECT_TRUE(menuTitle(window, QStringLiteral("editmenu"))->isEnabled());
    EXPECT_TRUE(EditPaste()->isEnabled());
    EXPECT_FALSE(EditCut()->isEnabled()); // nothing selected
    EXPECT_FALSE(EditCopy()->isEnabled());
    EXPECT_FALSE(EditClear()->isEnabled());

    QTest::keyClicks(editor, QStringLiteral("One Two"));
    editor->textControl().setSelection(4, 3);
    menu.EnableMenus();
    ASSERT_TRUE(EditCut()->isEnabled());
    EXPECT_TRUE(EditCopy()->isEnabled());
    EXPECT_TRUE(EditClear()->isEnabled());
    ASSERT_TRUE(menu.Dispatch(EditCut()));
    EXPECT_EQ(editor->textControl().text(), QStringLiteral("One "));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Two"));
    menu.EnableMenus();
    ASSERT_TRUE(menu.Dispatch(EditPaste()));
    ASSERT_TRUE(menu.Dispatch(EditPaste()));
    EXPECT_EQ(editor->textControl().text(), QStringLiteral("One TwoTwo"));
    editor->textControl().setSelection(0, 4);
    menu.EnableMenus();
    ASSERT_TRUE(menu.Dispatch(EditClear()));
    EXPECT_EQ(editor->textControl().text(), QStringLiteral("TwoTwo"));
    editor->undo(); // each command is an edit of the list
    EXPECT_EQ(editor->textControl().text(), QStringLiteral("One TwoTwo"));
}

// A sort that finds the list sorted leaves the document as it was: not
// changed, nothing to undo.
TEST_F(MainInUseTest, ASortOfASortedListChangesNothing)
{
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA\r\r/tc 00:00:03:00 00:00:04:00\rB");
    const FileRef file(folder.filePath(QStringLiteral("sorted.crn")));
    Main *window = shown();
    window->Titlelist()->textControl().setText(list);
    ui().answerSaveFile(file);
    ASSERT_TRUE(window->savedocument(window->windowTitle(), true, false));
    window->CloseAnyway();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Main *reopened = shown(file);
    ASSERT_FALSE(reopened->HasChanged());
    Menu &menu = Menu::instance();
    menu.EnableMenus();
    ASSERT_TRUE(SpottingSortbyTimecode()->isEnabled());
    ASSERT_TRUE(menu.Dispatch(SpottingSortbyTimecode()));
    EXPECT_EQ(reopened->Titlelist()->textControl().text(), list);
    EXPECT_FALSE(reopened->HasChanged());
    menu.EnableMenus();
    EXPECT_FALSE(EditUndo()->isEnabled());
}

TEST_F(MainInUseTest, MenusFollowTheDocumentWithoutBeingOpened)
{
    Main *window = shown();
    QTest::qWait(1);
    QAction *spotting = menuTitle(window, QStringLiteral("SpottingMenu"));
    ASSERT_NE(spotting, nullptr);
    EXPECT_FALSE(spotting->isEnabled()); // no title yet
    EXPECT_FALSE(EditUndo()->isEnabled());

    typeInto(window, QStringLiteral("A title"));
    QTest::qWait(1);
    EXPECT_TRUE(spotting->isEnabled());
    EXPECT_TRUE(SpottingSplitTitle()->isEnabled());
    EXPECT_TRUE(FileSave()->isEnabled());
    EXPECT_TRUE(EditUndo()->isEnabled());
}

TEST_F(MainInUseTest, AWindowOpenedFromRecentFilesShowsItsMenusEnabled)
{
    Main *window = shown();
    typeInto(window, QStringLiteral("A title"));
    ui().answerSaveFile(FileRef(folder.filePath(QStringLiteral("recent.crn"))));
    ASSERT_TRUE(window->savedocument(window->windowTitle(), true, false));
    window->CloseAnyway();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Menu &menu = Menu::instance();
    menu.EnableMenus(); // nothing open: Edit and Spotting have nothing to offer
    ASSERT_FALSE(Menu::instance().find(QStringLiteral("SpottingMenu"))->isEnabled());
    ASSERT_TRUE(menu.Dispatch(menu.members(QStringLiteral("RecentDocumentMenu")).at(0)));
    auto *opened = qobject_cast<Main *>(app->nthDocWindow(0));
    ASSERT_NE(opened, nullptr);
    QTest::qWait(1);
    EXPECT_TRUE(menuTitle(opened, QStringLiteral("SpottingMenu"))->isEnabled());
    EXPECT_TRUE(menuTitle(opened, QStringLiteral("editmenu"))->isEnabled());
}

TEST_F(MainInUseTest, ItemsThatWouldDoNothingStayDisabled)
{
    Main *window = shown();
    typeInto(window, QStringLiteral("A title"));
    Menu::instance().EnableMenus();
    EXPECT_TRUE(FileExport()->isEnabled());
    // Their windows are not part of this version: nothing serves them.
    for (MenuItem *item : {ToolsExport(), FileExportother(), ToolsAvidHelper(), FileImport()})
        EXPECT_FALSE(item->isEnabled()) << item->name().toStdString();
    EXPECT_TRUE(WindowsSettings()->isEnabled());
}

TEST_F(MainInUseTest, SavedAndReopenedWindowKeepsItsBounds)
{
    Main *window = shown();
    // Every section open, as a user spotting a movie has them: the title list
    // then has the least room, and the window must not grow to give it more.
    for (QToolButton *triangle : {namedControl<QToolButton>(window, "StyleDT"), namedControl<QToolButton>(window, "ExportDT"), namedControl<QToolButton>(window, "MovieDT")})
        triangle->setChecked(true);
    // As wide as the window may be: its texts decide that in this platform's fonts.
    const QRect bounds(130, 140, window->minimumWidth(), 850);
    window->setGeometry(bounds);
    QTest::qWait(1);
    const FileRef file(folder.filePath(QStringLiteral("bounds.crn")));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(window->geometry(), bounds);
        ui().answerSaveFile(file);
        ASSERT_TRUE(window->savedocument(window->windowTitle(), round == 0, false));
        window->CloseAnyway();
        window = shown(file);
        QTest::qWait(1);
        EXPECT_EQ(window->geometry(), bounds);
    }
}

TEST_F(MainInUseTest, MarginsPastEachOtherOpenWithoutAnError)
{
    // Any message, the slider's "Serious error" among them, fails the test.
    app->style->left->value = 700;
    app->style->right->value = 100;
    Main *untitled = shown();
    EXPECT_EQ(untitled->style->right->value, 701);
    EXPECT_FALSE(untitled->HasChanged());

    ui().answerSaveFile(FileRef(folder.filePath(QStringLiteral("margins.crn"))));
    untitled->style->right->value = 50;
    ASSERT_TRUE(untitled->savedocument(untitled->windowTitle(), true, false));
    Main *opened = shown(untitled->document);
    EXPECT_EQ(opened->style->left->value, 700);
    EXPECT_EQ(opened->style->right->value, 701);
    EXPECT_FALSE(opened->HasChanged());
}

TEST_F(MainInUseTest, EscapeThatClosesTheReplaceWindowLeavesNoKeyHeld)
{
    SystemKeyState keys;
    KeyState *previous = KeyState::setCurrent(&keys);
    Main *window = shown();
    typeInto(window, QStringLiteral("One title"));
    ASSERT_TRUE(window->_EditReplace_Action());
    QCoreApplication::processEvents(); // a new window shows once the queued events are handled
    QPointer<FindWindow> replace = qobject_cast<FindWindow *>(QApplication::activeModalWidget());
    ASSERT_TRUE(replace);
    ASSERT_TRUE(QTest::qWaitForWindowActive(replace));
    QTest::keyPress(replace, Qt::Key_Escape); // closes on the press
    QTest::qWait(1);
    EXPECT_TRUE(!replace || !replace->isVisible());
    EXPECT_FALSE(keys.isKeyDown(Qt::Key_Escape));
    KeyState::setCurrent(previous);
}

// A fast typist's Cmd+N and the first title come together: the keys that
// still reach the window behind until the new one has the keyboard are the
// new document's, in their order, and the window behind keeps its text. So
// for a document the file chooser or a template opens.
TEST_F(MainInUseTest, KeysTypedAsADocumentWindowOpensGoIntoItsTitleList)
{
    Main *saved = shown();
    typeInto(saved, QStringLiteral("A title"));
    const FileRef file(folder.filePath(QStringLiteral("opened.crn")));
    ui().answerSaveFile(file);
    ASSERT_TRUE(saved->savedocument(saved->windowTitle(), true, false));
    saved->CloseAnyway();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    enum class Opener { NewKey, OpenFile, Template };
    struct Case {
        const char *what;
        Opener opener;
        bool posted; // else delivered before the queue is handled
    };
    const Case cases[] = {
        {"Cmd+N, keys posted", Opener::NewKey, true},
        {"Cmd+N, keys delivered", Opener::NewKey, false},
        {"a file opened, keys posted", Opener::OpenFile, true},
        {"a template, keys delivered", Opener::Template, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Main *behind = shown();
        EditTitle *list = behind->Titlelist();
        list->setFocus();
        Menu::instance().EnableMenus();
        switch (c.opener) {
        case Opener::NewKey:
            QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
            break;
        case Opener::OpenFile:
            app->Event_OpenDocument(file);
            break;
        case Opener::Template:
            app->templatefiles = {file};
            app->TemplateMenuItem_Action(0);
            break;
        }
        auto *opened = qobject_cast<Main *>(WindowOrder::instance().front());
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened, behind);
        const QString before = opened->Titlelist()->textControl().text();
        // "ab", Shift+A, "cd".
        typeAhead(list,
                  {{Qt::Key_A, {}, "a"},
                   {Qt::Key_B, {}, "b"},
                   {Qt::Key_A, Qt::ShiftModifier, "A"},
                   {Qt::Key_C, {}, "c"},
                   {Qt::Key_D, {}, "d"}},
                  c.posted);
        QCoreApplication::processEvents();
        EXPECT_EQ(behind->Titlelist()->textControl().text(), QString());
        const QString typed = opened->Titlelist()->textControl().text();
        EXPECT_TRUE(typed.contains(QStringLiteral("abAcd"))) << typed.toStdString();
        EXPECT_EQ(QString(typed).remove(QStringLiteral("abAcd")), before);
        // Once it has the keyboard, the window behind takes its keys again.
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
        QTest::keyClick(list, Qt::Key_X);
        EXPECT_EQ(behind->Titlelist()->textControl().text(), QStringLiteral("x"));
        closeEveryWindow();
    }
}

// The open document windows, front first.
std::vector<Main *> documents()
{
    std::vector<Main *> open;
    for (QWidget *window : WindowOrder::instance().windows()) {
        if (auto *document = qobject_cast<Main *>(window))
            open.push_back(document);
    }
    return open;
}

// A command key typed in the burst after Cmd+N goes where the keys typed
// with Cmd+N go, as the new window's own command: a second Cmd+N opens
// another window, which takes the keys after it; Cmd+W closes the new
// window, and the keys after it are the window behind's again. A letter
// composed from a dead key goes there too. The window behind runs none of
// those commands and takes none of those keys.
TEST_F(MainInUseTest, CommandKeysTypedWithANewWindowsKeyAreItsOwn)
{
    struct Case {
        const char *what;
        std::vector<TypedKey> keys; // after Cmd+N
        bool composed;              // an "é" composed after the keys
        std::vector<const char *> texts; // the documents' titles, front first
    };
    const Case cases[] = {
        {"Cmd+N twice",
         {{Qt::Key_A, {}, "a"}, {Qt::Key_N, Qt::ControlModifier, "\x0e"}, {Qt::Key_B, {}, "b"}},
         false,
         {"b", "a", ""}},
        {"Cmd+W", {{Qt::Key_W, Qt::ControlModifier, "\x17"}, {Qt::Key_C, {}, "c"}}, false, {"c"}},
        {"a composed letter", {{Qt::Key_C, {}, "C"}, {Qt::Key_A, {}, "a"}, {Qt::Key_F, {}, "f"}}, true, {"Caf\u00e9", ""}},
    };
    for (const Case &c : cases) {
        for (const bool posted : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (posted ? ", posted" : ", delivered"));
            Main *behind = shown();
            EditTitle *list = behind->Titlelist();
            list->setFocus();
            Menu::instance().EnableMenus();
            QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
            for (const TypedKey &key : c.keys)
                typeAhead(list, {key}, posted);
            if (c.composed)
                commitComposed(list, QStringLiteral("\u00e9"));
            QCoreApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            std::vector<QString> texts;
            for (Main *document : documents())
                texts.push_back(document->Titlelist()->textControl().text());
            std::vector<QString> expected;
            for (const char *text : c.texts)
                expected.push_back(QString::fromUtf8(text));
            EXPECT_EQ(texts, expected);
            closeEveryWindow();
        }
    }
}

TEST_F(MainInUseTest, ADictionaryOfAnotherKindIsRefusedAndKeptOrRunAsAJob)
{
    Main *untitled = shown();
    // The preferences as the application writes them.
    Dictionary header;
    header.setValue(QStringLiteral("type"), QStringLiteral("PREF"));
    Dictionary preferences;
    preferences.setValue(QStringLiteral("document"), header);
    preferences.setValue(QStringLiteral("mainleft"), 21);
    preferences.setValue(QStringLiteral("exportformat"), QStringLiteral("TIFF-RLE"));
    preferences.setValue(QStringLiteral("style"), Dictionary());
    preferences.setValue(QStringLiteral("language"), QStringLiteral("German"));
    const QByteArray settings = XMLDictionary::ExportXMLString(preferences).toUtf8();
    const FileRef file = write(QStringLiteral("settings.xml"), settings);
    ui().expectMessage();
    app->Event_OpenDocument(file);
    ASSERT_EQ(ui().shown().size(), 1);
    EXPECT_TRUE(ui().shown().first().startsWith(QStringLiteral("This is not a Corantine Document")));
    EXPECT_EQ(app->nthDocWindow(0), untitled);
    EXPECT_EQ(app->nthDocWindow(1), nullptr);
    QFile kept(file.path());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), settings);

    // A job, whatever it is called, asks to run and opens no window.
    ui().reset();
    const FileRef job = write(QStringLiteral("good-desktop.xml"),
                              "<?xml version=\"1.0\"?><xmldict><key>importpath</key><string>in.srt</string>"
                              "<key>importformat</key><string>Subrip (.srt)</string>"
                              "<key>exportpath</key><string>out.stl</string>"
                              "<key>exportformat</key><string>EBU (stl binary)</string></xmldict>");
    ui().answer(QStringLiteral("cancel"));
    app->Event_OpenDocument(job);
    EXPECT_EQ(ui().shown().size(), 1);
    EXPECT_EQ(app->nthDocWindow(1), nullptr);
    EXPECT_TRUE(app->recentfiles.isEmpty());
}

// A job from the desktop names its pictures by the format a window chose
// last, as a new window would export them.
TEST_F(MainInUseTest, ADesktopJobTakesThePictureFormatAWindowChose)
{
    Main *window = shown();
    namedControl<PopUpMenu2>(window, "ExportFormatMenu")->Settext(QStringLiteral("PNG"));
    write(QStringLiteral("in.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    const FileRef job = write(QStringLiteral("pictures.job"),
                              "<?xml version=\"1.0\"?><xmldict><key>importpath</key><string>in.srt</string>"
                              "<key>importformat</key><string>Subrip (.srt)</string>"
                              "<key>importtextencoding</key><string>UTF-8</string>"
                              "<key>importframerate</key><string>25</string>"
                              "<key>exportpath</key><string>list.txt</string>"
                              "<key>exportformat</key><string>Sonic Scenarist</string></xmldict>");
    ui().answer(QStringLiteral("run"));
    app->RunJob(job);
    QFile list(folder.filePath(QStringLiteral("list.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(PictureListNames::namesIn(QStringLiteral("Sonic Scenarist"), QString::fromUtf8(list.readAll())),
              QStringList{QStringLiteral("0001.png")});
}

TEST_F(MainInUseTest, AFileThatIsNoDocumentOpensNoWindow)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"page.crn", "<?xml version=\"1.0\"?>\n<html><body><p>Not ours</p></body></html>\n"},
        {"notes.crn", "Just some text\n"},
        {"movie.crn", QByteArray("\x00\x00\x00\x18" "ftypmp42", 12)},
    };
    Main *untitled = shown();
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const FileRef file = write(QString::fromLatin1(f.name), f.bytes);
        ui().expectMessage();
        app->Event_OpenDocument(file);
        ASSERT_EQ(ui().shown().size(), 1);
        EXPECT_TRUE(ui().shown().first().startsWith(
            QStringLiteral("This is not a Corantine Document (Main,OpenDocument)")));
        EXPECT_TRUE(ui().shown().first().contains(file.path()));
        EXPECT_EQ(app->nthDocWindow(0), untitled);
        EXPECT_EQ(app->nthDocWindow(1), nullptr);
        EXPECT_EQ(app->actmain, untitled);
        EXPECT_TRUE(app->recentfiles.isEmpty());
        ui().reset();
    }
    QFile page(folder.filePath(QStringLiteral("page.crn")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("Not ours"));

    const FileRef missing(folder.filePath(QStringLiteral("gone.crn")));
    ui().expectMessage();
    app->Event_OpenDocument(missing);
    ASSERT_EQ(ui().shown().size(), 1);
    EXPECT_TRUE(ui().shown().first().contains(missing.path()));
    EXPECT_EQ(app->nthDocWindow(1), nullptr);
}

} // namespace
