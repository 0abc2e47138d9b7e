/*
 * Opens real document windows, works them through their controls, title list and file actions,
 * then checks style, text, changed flag and saved files. A window takes its file from
 * app->openingfile during construction, so the fixture sets that field first and keeps the new
 * window in a list for closing. Dialog answers and messages are queued on
 * TestEnvironment::interaction() before the action that uses them; a save that ought to be silent
 * runs with nothing queued. Menu items are reached through the shared Menu::instance(), so a test
 * puts those it checks into a known state first.
 */
#include "CloseEveryWindow.h"
#include "MenuTextsKept.h"
#include "NamedControl.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "document/DocumentTestApp.h"

#include "app/App.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/DocumentState.h"
#include "document/Main.h"
#include "document/StylePanel.h"
#include "document/XmlDocumentFile.h"
#include "shell/Menu.h"
#include "style/Subtitle.h"
#include "style/avxNumber.h"
#include "titles/EditTitle.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// An application object with the settings its Open event gives, without the
// splash, the preferences file or the language table.
class MainTest : public ::testing::Test {
protected:
    // The kept menu texts are made before the App and outlive it. The folder check is fatal: when
    // it fails, the test body is skipped, but TearDown() still runs.
    void SetUp() override
    {
        keptMenuTexts.emplace();
        app = documentTestApp();
        ASSERT_TRUE(folder.isValid());
    }

    // Takes things down in the reverse of the order they were made: windows, then the App, then
    // the kept menu texts. Windows must not outlive the App they were opened with.
    void TearDown() override
    {
        closeDocumentWindows(windows);
        app.reset();
        keptMenuTexts.reset();
    }

    // Main's constructor takes no argument, so the file has to be in app->openingfile before the
    // window is created. The default, a null FileRef, gives an untitled window. The pointer
    // returned is also held in windows, which is what TearDown() closes.
    Main *open(const FileRef &file = FileRef())
    {
        app->openingfile = file;
        windows.push_back(new Main);
        return windows.back();
    }

    FileRef file(const QString &name) const { return FileRef(folder.filePath(name)); }

    std::unique_ptr<App> app;
    QTemporaryDir folder;
    // The windows TearDown() still has to close. A test that closes one itself takes it out, and a
    // test that gets one by another way than open(), such as Clone(), adds it.
    std::vector<Main *> windows;
    // Optional so that its lifetime is set by SetUp() and TearDown() and not by the order of the
    // members.
    std::optional<MenuTextsKept> keptMenuTexts;
};

TEST_F(MainTest, UntitledWindowStartsFromTheDefaultStyle)
{
    // The default style is altered before the window exists, so finding 37 and bold in the window
    // shows that they came from app->style.
    app->style->size = 37; // not among the size rows
    app->style->bold = true;
    Main *window = open();

    EXPECT_FALSE(window->HasChanged());
    EXPECT_TRUE(window->document.isNull());
    EXPECT_TRUE(app->openingfile.isNull());
    EXPECT_EQ(app->actmain, window);
    ASSERT_TRUE(window->style);
    EXPECT_NE(window->style, app->style); // a copy, not the default itself
    EXPECT_EQ(window->style->size, 37);
    EXPECT_TRUE(namedControl<QCheckBox>(window, "CheckBold")->isChecked());
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->count(), 20);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "SizeMenu")->currentText(), QStringLiteral("37"));
    EXPECT_EQ(window->exportformat, QStringLiteral("TIFF-RLE"));
    EXPECT_FALSE(window->opening);
    EXPECT_FALSE(namedControl<QToolButton>(window, "StyleDT")->isChecked());
    EXPECT_FALSE(namedControl<QToolButton>(window, "ExportDT")->isChecked());
    EXPECT_FALSE(namedControl<QToolButton>(window, "MovieDT")->isChecked());
    EXPECT_TRUE(namedControl<QToolButton>(window, "PreviewDT")->isChecked());
    EXPECT_TRUE(window->Titlelist()->textControl().text().isEmpty());
    // The panel's rows are those the Open handlers add.
    ASSERT_EQ(namedControl<PopUpMenu2>(window, "VideoFormatMenu")->count(), 22);
    // The row count was asserted first, so neither itemText() nor at() is asked for a row that is
    // missing.
    for (int row = 0; row < 22; ++row)
        EXPECT_EQ(namedControl<PopUpMenu2>(window, "VideoFormatMenu")->itemText(row), Subtitle::standardNames().at(row)) << row;
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TextSoft")->count(), 9);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "RectForm")->count(), 3);
}

TEST_F(MainTest, StylePanelWritesTheStyleAndMarksTheDocument)
{
    Main *window = open();
    namedControl<QCheckBox>(window, "CheckItalic")->click();
    EXPECT_TRUE(window->style->italic);
    EXPECT_TRUE(window->HasChanged());

    // The click above has already set the flag. It is cleared so that the next check can only pass
    // through the RectForm change.
    window->HasChanged(false);
    // Rows count from 0 and stored forms from 1, so row 2 is stored as 3.
    namedControl<PopUpMenu2>(window, "RectForm")->setListIndex(2);
    EXPECT_EQ(window->style->rectform, 3);
    EXPECT_TRUE(window->HasChanged());

    namedControl<PopUpMenu2>(window, "TextAlpha")->setListIndex(7); // "70%"
    EXPECT_DOUBLE_EQ(window->style->textalpha, 0.7);

    // Choosing PAL limits positions to its 720 by 576 frame and does not scale them: right drops
    // from 1728 to 720 and ver from 810 to 576, while left at 192 already fits and stays. Scaling
    // from a width of 1920 would have made left 72.
    window->style->left->value = 192;
    window->style->right->value = 1728;
    window->style->ver->value = 810;
    namedControl<PopUpMenu2>(window, "VideoFormatMenu")->setListIndex(0); // "PAL"
    EXPECT_EQ(window->style->left->value, 192);
    EXPECT_EQ(window->style->right->value, 720);
    EXPECT_EQ(window->style->ver->value, 576);
}

TEST_F(MainTest, SaveCloseAndReopenGivesTheSameDocument)
{
    Main *window = open();
    // The window title supplies the name proposed in the save dialog: "Untitled 1" is offered as
    // "Untitled 1.crn".
    window->setWindowTitle(QStringLiteral("Untitled 1"));
    // A single \r breaks a line inside a title and \r\r, an empty line, separates titles. This
    // text is therefore two titles, the first of two lines.
    window->Titlelist()->textControl().setText(QStringLiteral("First title\rsecond line\r\rSecond title"));
    namedControl<QCheckBox>(window, "CheckUnderline")->click();
    window->Prefix(QStringLiteral("ep1_"));
    ASSERT_TRUE(window->HasChanged());

    const FileRef saved = file(QStringLiteral("Untitled 1.crn"));
    TestEnvironment::interaction().answerSaveFile(saved);
    ASSERT_TRUE(window->_FileSave_Action());
    // Fatal, because first() on an empty list of choices would be undefined.
    ASSERT_EQ(TestEnvironment::interaction().choices().size(), 1);
    EXPECT_EQ(TestEnvironment::interaction().choices().first().name, QStringLiteral("Untitled 1.crn"));
    EXPECT_EQ(window->document, saved);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled 1.crn"));
    EXPECT_FALSE(window->HasChanged());

    // A second save writes at once: no dialog is scripted for it.
    window->Titlelist()->textControl().setText(window->Titlelist()->textControl().text() + QStringLiteral("\r\rThird"));
    ASSERT_TRUE(window->savedocument(window->windowTitle(), false, false));
    EXPECT_EQ(TestEnvironment::interaction().choices().size(), 1);
    // Text and form are copied out here, since the window is closed before the reopened one is
    // compared with them.
    const QString text = window->Titlelist()->textControl().text();
    const int rectform = window->style->rectform;

    ASSERT_TRUE(window->close()); // unchanged: no question
    // The closed window leaves the list, or TearDown() would be handed it a second time.
    windows.clear();

    Main *again = open(saved);
    EXPECT_EQ(again->document, saved);
    EXPECT_EQ(again->Titlelist()->textControl().text(), text);
    EXPECT_TRUE(again->style->underline);
    EXPECT_TRUE(namedControl<QCheckBox>(again, "CheckUnderline")->isChecked());
    EXPECT_EQ(again->style->rectform, rectform);
    EXPECT_EQ(again->Prefix(), QStringLiteral("ep1_"));
    EXPECT_FALSE(again->HasChanged());
}

// The changed flag follows the title list's undo history: back at the text
// the document was opened, made or saved with, nothing asks to be saved;
// a change that no undo takes back keeps it changed.
TEST_F(MainTest, UndoBackToTheSavedTextLeavesTheDocumentUnchanged)
{
    Main *window = open();
    window->show();
    EditTitle *list = window->Titlelist();
    // The history records typing word by word, so these keys make two steps, "Hello " and "world",
    // and it takes two undos to get back to the empty text.
    QTest::keyClicks(list, QStringLiteral("Hello world"));
    EXPECT_TRUE(window->HasChanged());
    list->undo();
    EXPECT_TRUE(window->HasChanged()); // "Hello " is left
    list->undo();
    EXPECT_EQ(list->textControl().text(), QString());
    EXPECT_FALSE(window->HasChanged());
    // Switched off beforehand, so the check after Event_EnableMenuItems() tells whether that call
    // switched it on for an unchanged document.
    Menu::instance().find(QStringLiteral("FileSave"))->setEnabled(false);
    window->Event_EnableMenuItems();
    EXPECT_FALSE(Menu::instance().find(QStringLiteral("FileSave"))->isEnabled());
    list->redo();
    EXPECT_TRUE(window->HasChanged());
    list->undo();
    EXPECT_FALSE(window->HasChanged());
    // Typed again by hand, the same text is the saved one too.
    QTest::keyClicks(list, QStringLiteral("x"));
    // The text is empty again through an edit and not through undo, which shows that a longer
    // history does not by itself count as a change.
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_FALSE(window->HasChanged());

    // Saved and opened again: typing and undoing leaves it as saved.
    QTest::keyClicks(list, QStringLiteral("Kept"));
    const FileRef saved = file(QStringLiteral("kept.crn"));
    TestEnvironment::interaction().answerSaveFile(saved);
    ASSERT_TRUE(window->_FileSave_Action());
    EXPECT_FALSE(window->HasChanged());
    Main *again = open(saved);
    again->show();
    // textCursor() returns a copy, so moving it has no effect on the widget until setTextCursor()
    // hands it back. The keys have to land behind "Kept" for the undo steps below to come out as
    // counted.
    QTextCursor cursor = again->Titlelist()->textCursor();
    cursor.movePosition(QTextCursor::End);
    again->Titlelist()->setTextCursor(cursor);
    QTest::keyClicks(again->Titlelist(), QStringLiteral(" and more"));
    EXPECT_TRUE(again->HasChanged());
    for (int step = 0; step < 3; ++step) // "more", "and ", " "
        again->Titlelist()->undo();
    EXPECT_EQ(again->Titlelist()->textControl().text(), QStringLiteral("Kept"));
    EXPECT_FALSE(again->HasChanged());

    // A style change stays a change when the text is undone.
    QTest::keyClicks(again->Titlelist(), QStringLiteral("s"));
    namedControl<QCheckBox>(again, "CheckItalic")->click();
    // The undo takes back the typed "s" and leaves the italic setting alone. The text is then
    // equal to the saved one, yet the flag has to stay set because the style differs from the
    // file.
    again->Titlelist()->undo();
    EXPECT_EQ(again->Titlelist()->textControl().text(), QStringLiteral("Kept"));
    EXPECT_TRUE(again->HasChanged());
}

TEST_F(MainTest, ReadingADocumentSetsTheListTextOnceAndMapsItsTitles)
{
    Main *window = open();
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\rTwo");
    window->Titlelist()->textControl().setText(list);
    const FileRef saved = file(QStringLiteral("two.crn"));
    TestEnvironment::interaction().answerSaveFile(saved);
    ASSERT_TRUE(window->_FileSave_Action());
    // What one setting of the text changes in the widget's document.
    QSignalSpy changes(window->Titlelist()->document(), &QTextDocument::contentsChange);
    // Counts the signals of one setText() as a yardstick, as the number depends on how the text
    // widget applies the change. If reading set the text twice, the count below would come out
    // higher.
    window->Titlelist()->textControl().setText(QString());
    const qsizetype once = changes.count();
    // With a yardstick of zero the comparison below would pass without proving anything.
    ASSERT_GT(once, 0);
    changes.clear();

    // Reads again from window->document, which the save above has bound to the file, into the list
    // that was just emptied.
    window->openxmldocument();
    EXPECT_EQ(changes.count(), once);
    EXPECT_EQ(window->Titlelist()->textControl().text(), list);
    EXPECT_EQ(window->Titlelist()->titlecount(), 2);
    // Timecodes become frame counts at 25 frames a second: starts at 1 and 3 seconds give 25 and
    // 75, ends at 2 and 4 seconds give 50 and 100.
    EXPECT_EQ(window->Titlelist()->titletcstarts, (QList<qint32>{25, 75}));
    EXPECT_EQ(window->Titlelist()->titletcends, (QList<qint32>{50, 100}));
    EXPECT_TRUE(window->HasChanged()); // the processing of a changed text ran
}

TEST_F(MainTest, UnreadableFileLeavesTheWindowUnbound)
{
    // The file is never created, so reading it fails. The message must be announced before open(),
    // because the reading happens while the window is constructed. The window still opens, but it
    // is not bound to the path it could not read.
    const FileRef missing = file(QStringLiteral("gone.crn"));
    TestEnvironment::interaction().expectMessage();
    Main *window = open(missing);
    EXPECT_TRUE(window->document.isNull());
    EXPECT_FALSE(window->HasChanged());
}

TEST_F(MainTest, TemplateBecomesAnUntitledDocument)
{
    Main *window = open();
    window->Titlelist()->textControl().setText(QStringLiteral("A title"));
    window->folderpath = folder.path();
    // The binding is set by hand and no such file is written. SetTemplate() has to drop the text,
    // the folder, the file and the changed flag together, or a later save could go to the
    // template.
    window->document = file(QStringLiteral("template.crn"));
    window->SetTemplate();
    EXPECT_TRUE(window->Titlelist()->textControl().text().isEmpty());
    EXPECT_TRUE(window->folderpath.isEmpty());
    EXPECT_TRUE(window->document.isNull());
    EXPECT_FALSE(window->HasChanged());
}

TEST_F(MainTest, ImportMakesEachLineOfAPlainTextATitle)
{
    Main *window = open();
    const FileRef lines = file(QStringLiteral("lines.txt"));
    // This text has no empty line, so each line becomes a title, and a tab becomes a line break
    // inside it: "First\tsecond line" turns into "First\rsecond line".
    TestFiles::writeFile(lines.path(), "First\tsecond line\nNext title\n");
    window->import(lines);
    const QStringList blocks = window->Titlelist()->GetAllSources();
    // At least two and not exactly two, since the file ends in a newline and the test leaves open
    // whether that yields a further block. Being fatal, it also guards the indexing below.
    ASSERT_GE(blocks.size(), 2);
    EXPECT_EQ(blocks[0], QStringLiteral("First\rsecond line"));
    EXPECT_EQ(blocks[1], QStringLiteral("Next title"));
    EXPECT_TRUE(window->HasChanged());

    window->HasChanged(false);
    const FileRef blocksFile = file(QStringLiteral("blocks.txt"));
    // Here \r\r already separates titles, so the text is taken over as it stands; "One" and "line"
    // stay one title and do not become two.
    TestFiles::writeFile(blocksFile.path(), "One\rline\r\rTwo");
    window->import(blocksFile);
    EXPECT_EQ(window->Titlelist()->textControl().text(), QStringLiteral("One\rline\r\rTwo"));
    EXPECT_TRUE(window->HasChanged());

    // A line of characters a document cannot hold goes, and its title stays whole.
    const FileRef controls = file(QStringLiteral("controls.txt"));
    // Removing just the two control characters would leave \r\r behind, which is a title
    // separator, and "end" would become a title of its own. The line has to go along with its
    // break. The length 20 covers the whole literal without its terminating zero.
    TestFiles::writeFile(controls.path(), QByteArray("One\rline\r\x01\x1b\rend\r\rTwo", 20));
    window->import(controls);
    EXPECT_EQ(window->Titlelist()->textControl().text(), QStringLiteral("One\rline\rend\r\rTwo"));

    // Puts back a known text and clears the flag, so that the failed import can be shown to alter
    // neither.
    window->import(blocksFile);
    window->HasChanged(false);
    const FileRef missing = file(QStringLiteral("gone.txt"));
    TestEnvironment::interaction().expectMessage(QStringLiteral("Error File not available (Main,Import)\r")
                                                 + missing.path());
    window->import(missing);
    EXPECT_EQ(window->Titlelist()->textControl().text(), QStringLiteral("One\rline\r\rTwo"));
    EXPECT_FALSE(window->HasChanged());
}

TEST_F(MainTest, TheStyleKeepsTheSpellingOfItsFont)
{
    for (const QString &font : {QStringLiteral("Geneva"), QStringLiteral("helvetica")}) {
        // Set before open(), as the window takes its style from the default one when it is
        // constructed.
        app->style->font = font;
        Main *window = open();
        EXPECT_EQ(window->style->font, font);
        // Compared without regard to case, because the menu row may be spelled differently from
        // the font name in the style. The style itself is compared exactly, and so are the bytes
        // of the file.
        EXPECT_EQ(namedControl<PopUpMenu2>(window, "FontMenu")->currentText().toLower(), font.toLower());
        const FileRef saved = file(font + QStringLiteral(".crn"));
        TestEnvironment::interaction().answerSaveFile(saved);
        ASSERT_TRUE(window->savedocument(window->windowTitle(), false, false));
        EXPECT_TRUE(TestFiles::readAll(saved.path()).contains("<string>" + font.toUtf8() + "</string>"));
    }
    // The classic names are rows of their own, spelled as documents spell them.
    EXPECT_NE(namedControl<PopUpMenu2>(windows.back(), "FontMenu")->findText(QStringLiteral("Geneva"), Qt::MatchExactly | Qt::MatchCaseSensitive), -1);
}

TEST_F(MainTest, ACancelledSaveAsLeavesTheWindowOnItsFile)
{
    Main *window = open();
    const FileRef saved = file(QStringLiteral("kept.crn"));
    TestEnvironment::interaction().answerSaveFile(saved);
    ASSERT_TRUE(window->_FileSave_Action());
    window->Titlelist()->textControl().setText(QStringLiteral("Changed"));

    // A null FileRef stands for a cancelled dialog.
    TestEnvironment::interaction().answerSaveFile(FileRef());
    // The action reports true for a cancelled dialog too, so its result does not tell whether a
    // file was written. The checks below do that through the binding, the title and the flag.
    EXPECT_TRUE(window->_FileSaveAs_Action());
    EXPECT_EQ(window->document, saved);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("kept.crn"));
    EXPECT_TRUE(window->HasChanged());

    // The next Save writes the file without asking: no dialog is scripted.
    ASSERT_TRUE(window->_FileSave_Action());
    // Two choices in all: the first save and the cancelled Save As. The last save has added none.
    EXPECT_EQ(TestEnvironment::interaction().choices().size(), 2);
    EXPECT_FALSE(window->HasChanged());
    EXPECT_TRUE(TestFiles::readAll(saved.path()).contains("Changed"));
}

TEST_F(MainTest, TheBoxFormShownIsTheOneStoredAndDrawn)
{
    // A new document: the first row, and the form it stands for.
    Main *fresh = open();
    EXPECT_EQ(namedControl<PopUpMenu2>(fresh, "RectForm")->currentIndex(), 0);
    EXPECT_EQ(fresh->style->rectform, 1);

    // Stored documents: a form no row stands for (earlier versions stored 0
    // for a new document) reads as the first; 4 draws as Fixed and stays 4.
    const struct {
        // The form written to the file, including values that the menu cannot produce.
        int stored;
        // The row expected to be shown, counted from 0.
        int row;
        // The form expected in the style after reading. For 4 it differs from row + 1, so showing
        // the row must not write its own form back into the style.
        int kept;
    } cases[] = {{0, 0, 1}, {-3, 0, 1}, {9, 0, 1}, {1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {4, 2, 4}};
    for (const auto &c : cases) {
        DocumentState state;
        state.style->rectform = c.stored;
        const FileRef stored = file(QStringLiteral("box%1.crn").arg(c.stored));
        // Saved straight from a DocumentState and not through a window, whose panel would replace
        // forms such as 0, -3 or 9 before they reached the file.
        ASSERT_TRUE(XmlDocumentFile::SaveToFile(state, app->getdocdict(QStringLiteral("CRTD"), std::nullopt), stored));
        Main *window = open(stored);
        EXPECT_EQ(namedControl<PopUpMenu2>(window, "RectForm")->currentIndex(), c.row) << c.stored;
        EXPECT_EQ(window->style->rectform, c.kept) << c.stored;
        // Reading 0 as 1 alters the style, but it must not make a document that was just opened
        // look edited.
        EXPECT_FALSE(window->HasChanged()) << c.stored;
    }

    // Choosing the first row after another gives the first form again.
    namedControl<PopUpMenu2>(fresh, "RectForm")->setListIndex(1);
    // Row 0 was current from the start, so row 1 is chosen in between to make this a real change.
    namedControl<PopUpMenu2>(fresh, "RectForm")->setListIndex(0);
    EXPECT_EQ(fresh->style->rectform, 1);
}

TEST_F(MainTest, ALongFontNameNeitherWidensTheWindowNorIsCutInTheOpenMenu)
{
    Main *window = open();
    window->show();
    const int minimum = window->centralWidget()->minimumWidth();
    const int popup = namedControl<PopUpMenu2>(window, "FontMenu")->width();
    // Sixty-two of a wide letter, to be far wider than the closed menu.
    const QString longName(62, u'W');
    namedControl<PopUpMenu2>(window, "FontMenu")->addItem(longName);
    // The sizes are compared after a relabelling pass, so neither the new row nor setlanguage()
    // may have widened the menu or the window's minimum.
    window->setlanguage();
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "FontMenu")->width(), popup);
    EXPECT_EQ(window->centralWidget()->minimumWidth(), minimum);

    namedControl<PopUpMenu2>(window, "FontMenu")->showPopup();
    // The list of a combo box opens in a window of its own, so window() on the view gives that
    // popup and not the document window.
    QWidget *list = namedControl<PopUpMenu2>(window, "FontMenu")->view()->window();
    EXPECT_GE(list->width(), namedControl<PopUpMenu2>(window, "FontMenu")->fontMetrics().horizontalAdvance(longName));
    namedControl<PopUpMenu2>(window, "FontMenu")->hidePopup();

    // The user may widen the window.
    EXPECT_GT(window->maximumWidth(), window->width() + 500);
    // A resize is held between the minimum and maximum size, so reaching the full 300 pixels more
    // shows that the width is not fixed.
    const int width = window->width();
    window->resize(width + 300, window->height());
    EXPECT_EQ(window->width(), width + 300);
}

// A window state and the menu items it should enable. Watched items that are missing from enabled
// are expected to be off.
struct EnablingCase {
    const char *text;
    bool changed;
    const char *findtext;
    QStringList enabled;
};

TEST_F(MainTest, EnablingFollowsTheDocumentState)
{
    const QStringList always{QStringLiteral("FileCLose"), QStringLiteral("FilePageSetup"),
                             QStringLiteral("FileSaveAs"), QStringLiteral("FileNew"), QStringLiteral("FileOpen"),
                             QStringLiteral("WindowsMonitor"), QStringLiteral("WindowsSettings")};
    const QStringList withText{QStringLiteral("FileExport"), QStringLiteral("EditFind"),
                               QStringLiteral("EditReplace"), QStringLiteral("FilePrint"),
                               QStringLiteral("ToolsExport")};
    // Marking, playing, the new title and removing the movie appear in no case's list, so they
    // must stay off throughout; this test never gives the window a movie.
    const QStringList watched = always + withText
        + QStringList{QStringLiteral("FileSave"), QStringLiteral("EditFindAgain"),
                      QStringLiteral("SpottingSplitTitle"), QStringLiteral("SpottingJoinTitle"),
                      QStringLiteral("SpottingSortbyTimecode"), QStringLiteral("SpottingMarkTitle"),
                      QStringLiteral("SpottingPlayForward"), QStringLiteral("SpottingNewTitle"),
                      QStringLiteral("FileRemoveMovie")};
    // The second case has a search text but no titles, and EditFindAgain stays off: it needs both.
    // Splitting is on with one title, while joining and sorting come on in the case with two.
    const EnablingCase cases[] = {
        {"", false, "", always},
        {"", true, "x", always + QStringList{QStringLiteral("FileSave")}},
        {"One", false, "", always + withText + QStringList{QStringLiteral("SpottingSplitTitle")}},
        {"One", false, "One",
         always + withText + QStringList{QStringLiteral("EditFindAgain"), QStringLiteral("SpottingSplitTitle")}},
        {"One\r\rTwo", true, "",
         always + withText
             + QStringList{QStringLiteral("FileSave"), QStringLiteral("SpottingSplitTitle"),
                           QStringLiteral("SpottingJoinTitle"), QStringLiteral("SpottingSortbyTimecode")}},
    };
    Main *window = open();
    Menu &menu = Menu::instance();
    for (const EnablingCase &c : cases) {
        SCOPED_TRACE(c.text);
        window->Titlelist()->textControl().setText(QString::fromUtf8(c.text));
        // Comes after setText(), which marks the document as changed and would overwrite the value
        // the case asks for.
        window->HasChanged(c.changed);
        window->findtext = QString::fromUtf8(c.findtext);
        // The menu is shared, so items enabled by the case before would still be on and could hide
        // one that the handler fails to enable.
        for (const QString &name : watched)
            menu.find(name)->setEnabled(false);
        window->Event_EnableMenuItems();
        for (const QString &name : watched)
            EXPECT_EQ(menu.find(name)->isEnabled(), c.enabled.contains(name)) << name.toStdString();
    }
}

TEST_F(MainTest, CloneCopiesTheDocumentBesideTheWindow)
{
    Main *window = open();
    // The extension is removed whatever its case, and "_copy" is added: "Notes.CRN" gives
    // "Notes_copy".
    window->setWindowTitle(QStringLiteral("Notes.CRN"));
    window->Titlelist()->textControl().setText(QStringLiteral("Unsaved title"));
    window->Titlelist()->textControl().setSelection(2, 3);
    Main *copy = window->Clone();
    ASSERT_NE(copy, nullptr);
    // Clone() does not go through open(), so the copy is added here for TearDown() to close.
    windows.push_back(copy);
    EXPECT_EQ(copy->windowTitle(), QStringLiteral("Notes_copy"));
    EXPECT_EQ(copy->Titlelist()->textControl().text(), QStringLiteral("Unsaved title"));
    EXPECT_EQ(copy->Titlelist()->textControl().selStart(), 2);
    EXPECT_EQ(copy->Titlelist()->textControl().selLength(), 3);
    EXPECT_EQ(copy->pos(), window->pos() + QPoint(16, 16));
    EXPECT_TRUE(copy->document.isNull());
    // The copy has no file of its own, so its text counts as unsaved.
    EXPECT_TRUE(copy->HasChanged());
}

TEST_F(MainTest, RelabellingFollowsTheTable)
{
    Main *window = open();
    EXPECT_TRUE(window->pmovie.isEmpty()); // no table: nothing relabelled
    // A row other than the first is chosen before relabelling, to show that renaming the rows
    // moves neither the selection nor the stored form.
    namedControl<PopUpMenu2>(window, "RectForm")->setListIndex(2);
    window->moviepath = QStringLiteral("/films/a b.mov");

    LocalizationDictClass table;
    table.setValue(QStringLiteral("movie"), Value(QStringLiteral("Der Film")));
    table.setValue(QStringLiteral("mainverticalgroup"), Value(QStringLiteral("Vertikal")));
    table.setValue(QStringLiteral("mainlevel"), Value(QStringLiteral("Ebene")));
    table.setValue(QStringLiteral("mainboxformfixed"), Value(QStringLiteral("Fest")));
    table.setValue(QStringLiteral("mainboxform1rect"), Value(QStringLiteral("1 Kasten")));
    table.setValue(QStringLiteral("mainboxform2rect"), Value(QStringLiteral("2 Kasten")));
    app->languagedict = table;
    window->setlanguage();

    // Both the new word and the path contain a space. Swapping just the first word of the old
    // label on the second pass would give "Der Film Film /films/a b.mov", so the label has to be
    // built from pmovie and moviepath.
    EXPECT_EQ(window->pmovie, QStringLiteral("Der Film"));
    EXPECT_EQ(window->MovieLabel()->text(), QStringLiteral("Der Film /films/a b.mov"));
    window->setlanguage(); // a label of two words does not grow on each relabel
    EXPECT_EQ(window->MovieLabel()->text(), QStringLiteral("Der Film /films/a b.mov"));
    EXPECT_EQ(namedControl<QGroupBox>(window, "GroupBox4")->title(), QStringLiteral("Ebene"));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "RectForm")->currentText(), QStringLiteral("Fest"));
    EXPECT_EQ(window->style->rectform, 3);
    EXPECT_FALSE(window->PreviewLabel()->text().contains(QStringLiteral("Preview"))); // the table has none
    EXPECT_EQ(namedControl<QGroupBox>(window, "GroupBox1")->title(), QStringLiteral("Text")); // key missing: designed text stays
}

TEST_F(MainTest, ALanguageChangeKeepsThePreviewedTitlesFigures)
{
    Main *window = open();
    window->Titlelist()->textControl().setText(QStringLiteral("/tc 00:00:01:00 00:00:03:00\rHello there"));
    window->Titlelist()->preview(1);
    const QString english = window->PreviewLabel()->text();
    // Makes sure the preview has filled the label; without figures in it the comparisons below
    // would mean nothing.
    ASSERT_TRUE(english.contains(QStringLiteral(" DUR: "))) << english.toStdString();

    // The second round goes from German to French with no return to English, so a label that is
    // already translated is relabelled too.
    for (const char *language : {"German", "French"}) {
        app->switchLanguage(QString::fromLatin1(language));
        window->setlanguage();
        // The word is split from the figures at the first space, which works as long as the
        // translated word has no space in it.
        const QString heading = window->PreviewLabel()->text();
        EXPECT_TRUE(heading.startsWith(app->GetLabel(QStringLiteral("Preview")) + u' ')) << heading.toStdString();
        // The figures after the heading's word stay as they were.
        EXPECT_EQ(heading.mid(heading.indexOf(u' ')), english.mid(english.indexOf(u' '))) << language;
    }
}

// A list too long to set at once: timed titles of two lines, 1.2 million characters.
QString longList()
{
    QStringList blocks;
    for (int n = 0; n < 20000; ++n) {
        // Splits a frame count at 25 frames a second: 90000 frames make an hour, 1500 a minute.
        // The last title starts at frame 1999900, which gives 22:13:16:00, so the whole list stays
        // below 24 hours.
        const auto timecode = [](int frames) {
            return QStringLiteral("%1:%2:%3:%4")
                .arg(frames / 90000, 2, 10, QLatin1Char('0'))
                .arg(frames / 1500 % 60, 2, 10, QLatin1Char('0'))
                .arg(frames / 25 % 60, 2, 10, QLatin1Char('0'))
                .arg(frames % 25, 2, 10, QLatin1Char('0'));
        };
        // A title starts every 100 frames and lasts 50, so none overlap and the starts ascend. The
        // running number makes each block's text different, so a lost or swapped block would show
        // in the comparison.
        blocks << QStringLiteral("/tc %1 %2\rTitle %3 on a first line\rand a second")
                      .arg(timecode(100 * n), timecode(100 * n + 50))
                      .arg(n + 1);
    }
    return blocks.join(QStringLiteral("\r\r"));
}

TEST_F(MainTest, ALongListFillsAfterTheWindowTakingNoInputAndEndsAsIfSetAtOnce)
{
    const QString list = longList();
    ASSERT_GT(list.size(), 1'000'000);
    Main *writer = open();
    writer->Titlelist()->textControl().setText(list);
    const FileRef saved = file(QStringLiteral("long.crn"));
    TestEnvironment::interaction().answerSaveFile(saved);
    ASSERT_TRUE(writer->_FileSave_Action());

    Main *window = open(saved);
    EditTitle *edit = window->Titlelist();
    window->show();
    // Fatal, because if the text were already whole, the checks on slices and ignored keys would
    // test nothing.
    ASSERT_TRUE(edit->isFilling());
    EXPECT_EQ(window->document, saved);
    QApplication::processEvents(); // a first slice
    EXPECT_TRUE(edit->isFilling());
    EXPECT_LT(edit->textControl().text().size(), list.size());
    // Keys typed meanwhile, and a menu key, reach nothing.
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    // The filling advances in the event loop, so events are processed until it reports its end.
    while (edit->isFilling())
        QApplication::processEvents();
    // Equality with the list also proves that the keys typed during the filling were dropped and
    // not merely delayed.
    EXPECT_EQ(edit->textControl().text(), list);
    EXPECT_FALSE(window->HasChanged());
    EXPECT_EQ(edit->textCursor().position(), 0);

    // The same document read at once: the same tables, preview and history.
    Main *atOnce = open();
    // Binding the window by hand and calling openxmldocument() reads the file in one go, unlike
    // opening it through app->openingfile. That gives a reference for the filled window.
    atOnce->document = saved;
    ASSERT_TRUE(atOnce->openxmldocument());
    EditTitle *other = atOnce->Titlelist();
    EXPECT_EQ(edit->titlecount(), 20000);
    EXPECT_EQ(edit->titletcstarts, other->titletcstarts);
    EXPECT_EQ(edit->titletextstarts, other->titletextstarts);
    EXPECT_EQ(edit->titlemap, other->titlemap);
    EXPECT_EQ(window->PreviewLabel()->text(), atOnce->PreviewLabel()->text());
    // The slices must not leave steps of their own in the history, or undo would take the list
    // apart piece by piece.
    EXPECT_EQ(edit->history.undostack.size(), other->history.undostack.size());
    EXPECT_EQ(edit->history.backtext(), list);
    EXPECT_FALSE(edit->history.canUndo());

    // Typed once whole, undone: the list as read.
    edit->setFocus();
    edit->SelectFromTitleNumber(2);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_TRUE(window->HasChanged());
    EXPECT_NE(edit->textControl().text(), list);
    edit->SelectFromTitleNumber(3); // the selection change records the edit
    edit->undo();
    EXPECT_EQ(edit->textControl().text(), list);
}

} // namespace
