/*
 * Drives a document window through export, printing, page setup and text export, and compares the
 * files on disk, the messages shown and the beeps. Scripted answers stand in for the dialogs, and
 * they have to be queued before the call or the wait that asks for them. An export of several
 * titles returns while its run is still going, so waitForRun() comes before the files are looked
 * at; a single title is finished when the action returns. Most windows come from withTitles(),
 * which also chooses the export folder.
 */
#include "document/DocumentTestApp.h"
#include "DescriptorLimit.h"
#include "FileSizeLimit.h"
#include "MenuTextsKept.h"
#include "NamedControl.h"
#include "OutsideTools.h"
#include "pictures/PdfOracle.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "app/App.h"
#include "controls/Canvas3.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/Main.h"
#include "document/StylePanel.h"
#include "pictures/PageSetupString.h"
#include "platform/Files.h"
#include "platform/ScriptedScreens.h"
#include "shell/MenuItems.h"
#include "style/Subtitle.h"
#include "platform/Labels.h"
#include "style/avxNumber.h"
#include "titles/EditTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QPageSize>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace {

// Holds one test's application object, windows and two temporary folders. Pictures go to one
// folder and documents and printouts to the other, so written() lists nothing but exported
// pictures.
class MainExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keptMenuTexts.emplace();
        app = documentTestApp();
        // The font and the extensions are fixed before a window is opened: the tests compare whole
        // file names, and the extensions here include their period.
        app->style->font = QStringLiteral("Liberation Sans");
        app->tiffextension = QStringLiteral(".tif");
        app->pictextension = QStringLiteral(".pct");
        // A fatal failure in SetUp() keeps the test body from running, though TearDown() is still
        // called.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(files.isValid());
    }

    void TearDown() override
    {
        // Windows go before the application object. A window that was closed and deleted during
        // the test has left a null pointer here, and deleting null does nothing.
        for (const QPointer<Main> &window : windows)
            delete window.data();
        app.reset();
        // The lookup is not part of the fixture's objects, so a test that sets one would otherwise
        // leave it to the next.
        Labels::setLookup({});
        keptMenuTexts.reset();
    }

    Main *open(const FileRef &file = FileRef())
    {
        // The constructor has no parameter for a file; the application object hands it over. It is
        // set on each call, so a file from an earlier window cannot stay behind, and an empty
        // FileRef gives an untitled window.
        app->openingfile = file;
        windows.push_back(new Main);
        return windows.back();
    }

    // A window holding count titles "Title 01" ... and the export folder
    // chosen with the folder button.
    Main *withTitles(int count, const QString &format = QStringLiteral("TIFF-RLE"))
    {
        Main *window = open();
        QStringList blocks;
        // The width of 2 is a minimum: 3 gives "Title 03" and 150 gives "Title 150". A count of 0
        // leaves the list empty.
        for (int n = 1; n <= count; ++n)
            blocks.append(QStringLiteral("Title %1").arg(n, 2, 10, QLatin1Char('0')));
        window->Titlelist()->textControl().setText(blocks.join(QStringLiteral("\r\r")));
        namedControl<PopUpMenu2>(window, "ExportFormatMenu")->Settext(format);
        // The answer is queued first because the button's action asks for the folder before it
        // returns.
        TestEnvironment::interaction().answerFolder(FileRef(folder.path()));
        window->FolderButton_Action();
        return window;
    }

    // As withTitles, with a text area whose right edge lies left of its left
    // edge: no block pictures can be made and the renderer gives up.
    Main *withTitlesThatCannotRender(int count)
    {
        Main *window = withTitles(count);
        window->style->rectform = 3;
        window->style->left->value = 600;
        window->style->right->value = 100;
        return window;
    }

    // Selects from the start of one text to the end of another.
    static void select(Main *window, const QString &from, const QString &to)
    {
        // Both texts must occur in the list, since a search that fails gives -1 and a wrong range.
        // The first occurrence counts in each case.
        TitleTextControl &text = window->Titlelist()->textControl();
        const int start = int(text.text().indexOf(from));
        const int end = int(text.text().indexOf(to)) + int(to.size());
        text.setSelection(start, end - start);
    }

    // Lets the event loop run until the window's export run has ended.
    static void waitForRun(Main *window)
    {
        // At most 6000 waits of 10 ms, about a minute. The check after the loop is fatal only for
        // this helper: the calling test goes on after a failure.
        for (int i = 0; i < 6000 && window->isExporting(); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(window->isExporting());
    }

    // The names come sorted, so they can be compared with a plain list. Hidden files are left out.
    QStringList written() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    QString pdf() const { return files.filePath(QStringLiteral("list.pdf")); }

    std::unique_ptr<App> app;
    QTemporaryDir folder; // the export folder
    QTemporaryDir files;  // documents and printouts
    std::vector<QPointer<Main>> windows;
    std::optional<MenuTextsKept> keptMenuTexts;
};

ScriptedInteraction &ui()
{
    return TestEnvironment::interaction();
}

} // namespace

TEST_F(MainExportTest, FolderButtonSetsTheFolderEverywhere)
{
    Main *window = open();
    EXPECT_EQ(namedControl<QPushButton>(window, "FolderButton")->text(), QStringLiteral("Export Folder"));
    // An empty FileRef stands for a cancelled dialog.
    ui().answerFolder(FileRef()); // cancelled: nothing changes
    window->FolderButton_Action();
    EXPECT_TRUE(window->folderpath.isEmpty());
    EXPECT_FALSE(window->HasChanged());

    ui().answerFolder(FileRef(folder.path()));
    window->FolderButton_Action();
    // The window keeps the path with a slash at its end, and the button shows the same text.
    const QString path = QDir(folder.path()).absolutePath() + u'/';
    EXPECT_EQ(window->folderpath, path);
    EXPECT_EQ(namedControl<QPushButton>(window, "FolderButton")->text(), path);
    EXPECT_EQ(window->Titlelist()->exportfolder, FileRef(folder.path()));
    EXPECT_TRUE(window->HasChanged());
    // An untitled document's chooser starts in the Documents folder.
    EXPECT_EQ(ui().choices().last().folder, Files::specialFolder(Files::Folder::Documents));
}

TEST_F(MainExportTest, SeveralTitlesRunWithTheControlsDisabled)
{
    Main *window = withTitles(6);
    window->Prefix(QStringLiteral("ep1_"));
    // The selection begins inside a title. Each title takes eight characters and two line ends, so
    // "le 03" starts at 23 and "Title 05" ends at 48. Title 3 is only partly selected and still
    // has to be exported.
    select(window, QStringLiteral("le 03"), QStringLiteral("Title 05"));

    EXPECT_TRUE(window->_FileExport_Action());
    // The run goes on; its end comes back through the event loop.
    ASSERT_TRUE(window->isExporting());
    // No event has been handled since the action returned, so all three title numbers are still
    // waiting.
    EXPECT_EQ(window->jobs, (QList<qint32>{3, 4, 5}));
    EXPECT_FALSE(window->Titlelist()->isEnabled());
    EXPECT_FALSE(namedControl<QLineEdit>(window, "ExportPrefixField")->isEnabled());
    EXPECT_FALSE(namedControl<QPushButton>(window, "FolderButton")->isEnabled());
    EXPECT_TRUE(window->PreviewLabel()->isEnabled());
    EXPECT_TRUE(window->disablemenus);
    // The beep belongs to the end of the run: none yet, one after waitForRun().
    EXPECT_EQ(ui().beeps(), 0);

    waitForRun(window);
    // A name is made of the prefix, the title's number in four digits and the extension of the
    // format.
    EXPECT_EQ(written(), (QStringList{"ep1_0003.tif", "ep1_0004.tif", "ep1_0005.tif"}));
    EXPECT_TRUE(window->jobs.isEmpty());
    EXPECT_TRUE(window->Titlelist()->isEnabled());
    EXPECT_TRUE(namedControl<QPushButton>(window, "FolderButton")->isEnabled());
    EXPECT_FALSE(window->disablemenus);
    EXPECT_EQ(ui().beeps(), 1);
    EXPECT_TRUE(ui().shown().isEmpty());
}

TEST_F(MainExportTest, OneTitleIsWrittenAtOnceUnderItsFileName)
{
    Main *window = withTitles(3, QStringLiteral("PNG"));
    // The second title has a "/file" line, so it is written under that name and not as 0002.
    window->Titlelist()->textControl().setText(QStringLiteral("Title 01\r\r/file scene12\rTitle 02"));
    window->Prefix(QStringLiteral("ep1_"));
    select(window, QStringLiteral("Title 02"), QStringLiteral("Title 02"));

    window->_FileExport_Action();
    EXPECT_FALSE(window->isExporting()); // no render window for one title
    EXPECT_EQ(written(), QStringList{"ep1_scene12.png"});
    EXPECT_EQ(ui().beeps(), 1);
    EXPECT_EQ(window->PreviewLabel()->text(), QStringLiteral(" scene12")); // "export" has no text here
    const QImage picture(QDir(folder.path()).filePath(QStringLiteral("ep1_scene12.png")));
    EXPECT_EQ(picture.size(), QSize(720, 576)); // PNG: the whole frame
}

TEST_F(MainExportTest, AnExportedTitleBreaksWhereThePreviewBreaksIt)
{
    const QString words = QStringLiteral("A title far too long for one line of the preview, so that the "
                                         "line break has to put the last of its words on a second line");
    Main *window = withTitles(1, QStringLiteral("PNG"));
    window->Titlelist()->textControl().setText(QStringLiteral("/file wrapped\r") + words);
    select(window, words, words);
    window->_FileExport_Action();
    const QString first = window->Preview()->firstline;
    const QString second = window->Preview()->secondline;
    // If the preview showed one line only, there would be no break to compare.
    ASSERT_FALSE(second.isEmpty());

    // The preview's two lines given as they are make the same picture.
    const QString lines = first + u'\r' + second;
    // The two lines were copied beforehand, because the next export changes the preview. The break
    // is now in the text itself, and a different file name keeps the first picture.
    window->Titlelist()->textControl().setText(QStringLiteral("/file broken\r") + lines);
    select(window, first, second);
    window->_FileExport_Action();
    ASSERT_EQ(written(), (QStringList{"broken.png", "wrapped.png"}));
    QFile wrapped(QDir(folder.path()).filePath(QStringLiteral("wrapped.png")));
    QFile broken(QDir(folder.path()).filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(wrapped.open(QIODevice::ReadOnly) && broken.open(QIODevice::ReadOnly));
    // The file name must leave no trace in the picture for the bytes to be equal.
    EXPECT_EQ(wrapped.readAll(), broken.readAll());
}

TEST_F(MainExportTest, NothingNamed0000)
{
    struct Case {
        const char *text;
        int caret;
    };
    const Case cases[] = {
        {"", 0},
        {"\rTitle 01\r\rTitle 02", 0}, // caret before the first title's text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Main *window = withTitles(0);
        window->Titlelist()->textControl().setText(QString::fromLatin1(c.text));
        window->Titlelist()->textControl().setSelection(c.caret, 0);
        // Zero means that no title is selected. Formatted like a title number it would give the
        // name 0000.
        ASSERT_EQ(window->Titlelist()->getfirstselectedtitle(), 0);
        window->_FileExport_Action();
        EXPECT_FALSE(window->isExporting());
        EXPECT_TRUE(written().isEmpty());
    }
    // One beep for each case: an export with nothing to write still ends with its sound.
    EXPECT_EQ(ui().beeps(), 2); // the command has done its part
}

// Empty lines after the last title, or four line ends between two titles,
// make a blank block with a number of its own: no title, and no picture.
TEST_F(MainExportTest, ABlankBlockIsNoTitleToExport)
{
    struct Case {
        const char *text;
        int from, length; // the selection; -1: to the end of the text
        QStringList files;
    };
    // In "Title 01\r\r\r\rTitle 03" the line ends stand at 8 to 11 and the last title starts at
    // 12. The blank block between them uses up number 2, so the last picture is 0003. A selection
    // of three characters from 11 takes in a line end and "Ti", which is enough to choose title 3
    // alone.
    const Case cases[] = {
        {"Title 01\r\rTitle 02\r\r", 0, -1, {"0001.tif", "0002.tif"}},
        {"Title 01\r\rTitle 02\r\r\r\r", 0, -1, {"0001.tif", "0002.tif"}},
        {"Title 01\r\r\r\rTitle 03", 0, -1, {"0001.tif", "0003.tif"}},
        {"Title 01\r\r \r\rTitle 03", 0, -1, {"0001.tif", "0003.tif"}},
        {"Title 01\r\r", 10, 0, {}}, // the caret in the empty block at the end
        {"Title 01\r\r\r\rTitle 03", 11, 3, {"0003.tif"}},
    };
    // Beeps add up over the cases, since they share one interaction object.
    int beeps = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // All cases export to the same folder, so it is emptied first; a picture from the case
        // before would count as one of this case's.
        for (const QString &name : written())
            ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath(name)));
        Main *window = withTitles(0);
        const QString text = QString::fromLatin1(c.text);
        window->Titlelist()->textControl().setText(text);
        window->Titlelist()->textControl().setSelection(c.from, c.length < 0 ? int(text.size()) - c.from : c.length);
        window->_FileExport_Action();
        // Returns at once when there was one title or none and no run was started.
        waitForRun(window);
        EXPECT_EQ(written(), c.files);
        EXPECT_EQ(ui().beeps(), ++beeps);
        EXPECT_TRUE(ui().shown().isEmpty()) << ui().shown().join('\n').toStdString();
    }
}

TEST_F(MainExportTest, WithoutAFolderTheFolderDialogComesFirst)
{
    Main *window = open();
    window->Titlelist()->textControl().setText(QStringLiteral("Title 01"));
    // Setting the text may have marked the document as changed. With the flag cleared, the check
    // below shows what the cancelled export does to it.
    window->HasChanged(false);
    ui().answerFolder(FileRef()); // cancelled: nothing, no sound
    window->_FileExport_Action();
    EXPECT_EQ(ui().choices().last().acceptCaption, QStringLiteral("Export folder"));
    EXPECT_EQ(ui().beeps(), 0);
    EXPECT_FALSE(window->HasChanged());

    ui().answerFolder(FileRef(folder.path()));
    window->_FileExport_Action();
    EXPECT_EQ(written(), QStringList{"0001.tif"});
    EXPECT_TRUE(window->HasChanged());
    EXPECT_EQ(window->folderpath, QDir(folder.path()).absolutePath() + u'/');
    // The folder button shows the folder, as when it was chosen there.
    EXPECT_EQ(namedControl<QPushButton>(window, "FolderButton")->text(), window->folderpath);
    // Here the title list's own folder stays empty, unlike after FolderButton_Action().
    EXPECT_TRUE(window->Titlelist()->exportfolder.isNull());
}

TEST_F(MainExportTest, AFolderFromTheDocumentIsConfirmedOnce)
{
    Main *window = withTitles(1);
    const FileRef saved(files.filePath(QStringLiteral("doc.crn")));
    // The folder was chosen with the button in this window. Saving and opening the file again
    // gives a window that knows it only from the document.
    ui().answerSaveFile(saved);
    ASSERT_TRUE(window->_FileSaveAs_Action());
    ASSERT_TRUE(window->close());

    Main *again = open(saved);
    ASSERT_EQ(again->folderpath, QDir(folder.path()).absolutePath() + u'/');
    ui().answer(QStringLiteral("Cancel"));
    again->_FileExport_Action();
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(ui().beeps(), 0);

    ui().answer(QStringLiteral("Export"));
    again->_FileExport_Action();
    EXPECT_EQ(written(), QStringList{"0001.tif"});
    again->_FileExport_Action(); // no second question: none is scripted
    EXPECT_EQ(ui().beeps(), 2);
    // The two are the cancelled question and the confirmed one. The third export asked nothing, as
    // this window remembers the answer.
    EXPECT_EQ(ui().shown().size(), 2);
    EXPECT_TRUE(ui().shown().first().contains(QStringLiteral("export folder")));
}

TEST_F(MainExportTest, ARenderFailureOnAWorkerIsShownWhenTheRunEnds)
{
    Main *window = withTitlesThatCannotRender(2);
    select(window, QStringLiteral("Title 01"), QStringLiteral("Title 02"));
    window->_FileExport_Action();
    // Expected after the action but before the wait: the failure is reported only when the run's
    // end comes through the event loop.
    ui().expectMessage(QStringLiteral("Error Render. Give more memory"));
    waitForRun(window);
    EXPECT_EQ(ui().shown(), QStringList{"Error Render. Give more memory"});
    // A failed run leaves its titles in the list, where a successful one empties it. The check is
    // fatal because first() must not be called on an empty list.
    ASSERT_FALSE(window->jobs.isEmpty());
    EXPECT_EQ(window->jobs.first(), 1);
    EXPECT_EQ(ui().beeps(), 1);
    EXPECT_TRUE(written().isEmpty());
}

// A title made with New Title is named by its number; a later title's
// "/file" line giving the same name takes the file, and the end of the
// export names the title whose picture it replaced.
TEST_F(MainExportTest, TitlesOfTheSameFileNameAreNamedWhenTheExportEnds)
{
    Main *window = withTitles(0);
    window->Titlelist()->textControl().setText(
        QStringLiteral("Title 01\r\rTitle 02\r\r/file 0001\rTitle 03"));
    select(window, QStringLiteral("Title 01"), QStringLiteral("Title 03"));
    window->_FileExport_Action();
    ui().expectMessage(QStringLiteral("These titles were not exported: a later title of the export writes the same "
                                      "picture file, and its picture replaced theirs: title 1 by title 3 (0001.tif)."));
    waitForRun(window);
    // Three titles leave two files, as titles 1 and 3 share a name.
    EXPECT_EQ(written(), (QStringList{"0001.tif", "0002.tif"}));
    EXPECT_EQ(ui().shown().size(), 1);
    EXPECT_EQ(ui().beeps(), 1);
}

// The window holds descriptors of its own (the display, fonts, a movie, the
// run's threads): an export of more pictures than half of what is left to
// spare leaves it those.
TEST_F(MainExportTest, AnExportWithFewDescriptorsToSpareWritesEveryPicture)
{
    constexpr int titles = 150;
    Main *window = withTitles(titles);
    select(window, QStringLiteral("Title 01"), QStringLiteral("Title 150"));
    // The descriptors are taken before the limit is set and given back after it has ended. Copies
    // of standard input serve, since they only need to occupy places.
    std::vector<int> held; // what else the program might hold
    for (int i = 0; i < 100; ++i)
        held.push_back(::dup(0));
    {
        const DescriptorLimit few(96);
        ASSERT_TRUE(few.set());
        window->_FileExport_Action();
        waitForRun(window);
    }
    for (const int fd : held)
        ::close(fd);
    EXPECT_EQ(written().size(), titles);
    EXPECT_TRUE(ui().shown().isEmpty()) << ui().shown().join('\n').toStdString();
    EXPECT_TRUE(window->jobs.isEmpty());
}

TEST_F(MainExportTest, OneTitleThatFailsToRenderWritesNoFile)
{
    Main *window = withTitlesThatCannotRender(2);
    select(window, QStringLiteral("Title 02"), QStringLiteral("Title 02"));
    // A single title is rendered within the call, so the message has to be expected before the
    // action and not before a wait.
    ui().expectMessage(QStringLiteral("Error Render. Give more memory"));
    window->_FileExport_Action();
    EXPECT_FALSE(window->isExporting());
    EXPECT_EQ(ui().shown(), QStringList{"Error Render. Give more memory"});
    EXPECT_TRUE(written().isEmpty());

    // The failure is the render's, not the style's for good: a title that
    // renders is written again.
    window->style->right->value = 700;
    window->_FileExport_Action();
    EXPECT_EQ(written(), QStringList{"0002.tif"});
    // One beep for the failed export and one for the good one.
    EXPECT_EQ(ui().beeps(), 2);
}

TEST_F(MainExportTest, ClosingTheWindowCancelsItsRun)
{
    // Enough titles that the run cannot be over when the window is closed.
    Main *window = withTitles(300, QStringLiteral("TIFF"));
    window->Titlelist()->textControl().setSelection(0, window->Titlelist()->textControl().text().size());
    window->_FileExport_Action();
    ASSERT_TRUE(window->isExporting());
    // An unchanged document closes without asking whether to save.
    window->HasChanged(false);
    ASSERT_TRUE(window->close()); // waits for the titles in hand
    // Carries out the delayed deletion now. After this the local pointer must not be used; only
    // the QPointer in the fixture can tell that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int count = int(written().size());
    EXPECT_LT(count, 300);
    // Gives a thread that was still working time to write another file, which would change the
    // count.
    QTest::qWait(50);
    EXPECT_EQ(written().size(), count); // nothing goes on writing
    EXPECT_EQ(ui().beeps(), 0);
    EXPECT_TRUE(windows.back().isNull());
}

TEST_F(MainExportTest, FormatMenu)
{
    ScriptedScreens screens;
    // The previous screens are kept and put back at the end, because the scripted ones live only
    // as long as this test.
    Screens *before = Screens::setCurrent(&screens);
    Main *window = open();
    PopUpMenu2 *menu = namedControl<PopUpMenu2>(window, "ExportFormatMenu");
    QStringList rows;
    for (int row = 0; row < menu->count(); ++row)
        rows.append(menu->itemText(row));
    EXPECT_EQ(rows, (QStringList{"BMP-DVD", "PICT", "PICT-alpha", "PNG", "TIFF-RLE", "TIFF", "TIFF-DVD"}));
    EXPECT_EQ(menu->currentText(), QStringLiteral("TIFF-RLE")); // selected on opening

    struct Case {
        const char *format;
        const char *suffix;
        bool shadow;
    };
    // Each format differs from the one before it, and the first from the TIFF-RLE the window opens
    // with. Every step is thus a real change and has to set the changed flag, which is cleared
    // each time.
    const Case cases[] = {
        {"TIFF-DVD", ".tif", false}, {"PNG", ".png", true}, {"BMP-DVD", ".bmp", false},
        {"PICT-alpha", ".pct", true}, {"TIFF", ".tif", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        window->HasChanged(false);
        menu->Settext(QString::fromLatin1(c.format));
        EXPECT_EQ(window->exportformat, QString::fromLatin1(c.format));
        // The choice also becomes the application's own format.
        EXPECT_EQ(app->exportformat, QString::fromLatin1(c.format));
        EXPECT_EQ(window->Titlelist()->Suffix(), QString::fromLatin1(c.suffix));
        EXPECT_EQ(namedControl<QGroupBox>(window, "ShadowGroup")->isEnabled(), c.shadow);
        EXPECT_TRUE(window->HasChanged());
    }

    // The warning depends on the screen's depth, so it is set below 32 bits just before PICT is
    // chosen.
    screens.setDepth(16);
    ui().expectMessage(QStringLiteral("Set your monitor depth to 32 bit to get high quality PICT titles."));
    menu->Settext(QStringLiteral("PICT"));
    EXPECT_EQ(window->exportformat, QStringLiteral("PICT")); // taken all the same
    Screens::setCurrent(before);
}

// The titles' extension is the one the preferences hold when a title is
// made, not one the editor kept when it was made.
TEST_F(MainExportTest, TheTitlesTakeTheExtensionThePreferencesHoldNow)
{
    app->tiffextension = QStringLiteral(".tiff");
    app->pictextension = QStringLiteral(".pict");
    Main *window = open();
    PopUpMenu2 *menu = namedControl<PopUpMenu2>(window, "ExportFormatMenu");
    menu->Settext(QStringLiteral("TIFF"));
    EXPECT_EQ(window->Titlelist()->Suffix(), QStringLiteral(".tiff"));
    menu->Settext(QStringLiteral("PICT-alpha"));
    EXPECT_EQ(window->Titlelist()->Suffix(), QStringLiteral(".pict"));
    // The menu is not touched after this, so the new extension can appear only if Suffix() looks
    // it up on each call.
    app->pictextension = QStringLiteral(".pct"); // the settings window changed it
    EXPECT_EQ(window->Titlelist()->Suffix(), QStringLiteral(".pct"));
}

TEST_F(MainExportTest, PrefixWithALeadingPeriodWarnsOnEachExit)
{
    Main *window = open();
    QLineEdit *field = namedControl<QLineEdit>(window, "ExportPrefixField");
    QEvent leave(QEvent::Leave);
    window->Prefix(QStringLiteral("ep1_"));
    // sendEvent() handles the event before it returns and does not take ownership, so one event on
    // the stack can be sent again and again.
    QCoreApplication::sendEvent(field, &leave); // no warning
    window->Prefix(QStringLiteral(".hidden"));
    EXPECT_EQ(window->Titlelist()->prefix, QStringLiteral(".hidden"));
    const QString warning = QStringLiteral("Warning: A prefix with starting period \".\" will export invisible files.");
    // Two messages for two exits: the warning is not remembered as already given.
    ui().expectMessage(warning);
    ui().expectMessage(warning);
    QCoreApplication::sendEvent(field, &leave);
    QCoreApplication::sendEvent(field, &leave);
    EXPECT_EQ(ui().shown().size(), 2);
    EXPECT_EQ(window->Prefix(), QStringLiteral(".hidden")); // kept
}

TEST_F(MainExportTest, DisabledWindowEnablesNoMenuItemsAndKeepsTheLayoutsChoices)
{
    Main *window = withTitles(2, QStringLiteral("TIFF-DVD"));
    ASSERT_FALSE(namedControl<QGroupBox>(window, "ShadowGroup")->isEnabled());
    EXPECT_TRUE(window->hasMenuHandler(QStringLiteral("FileExport")));
    EXPECT_TRUE(window->hasMenuHandler(QStringLiteral("FilePrint")));
    EXPECT_TRUE(window->hasMenuHandler(QStringLiteral("FilePageSetup")));

    window->Disablecontrols(true);
    // The items are switched off by hand, so that any item found enabled afterwards was enabled by
    // Event_EnableMenuItems().
    FileCLose()->setEnabled(false);
    FileExport()->setEnabled(false);
    window->Event_EnableMenuItems();
    EXPECT_FALSE(FileCLose()->isEnabled());
    EXPECT_FALSE(FileExport()->isEnabled());
    EXPECT_FALSE(namedControl<PopUpMenu2>(window, "VideoFormatMenu")->isEnabled());

    // Enabling the controls again must not simply enable everything: the DVD format still rules
    // out the shadow settings.
    window->Disablecontrols(false);
    window->Event_EnableMenuItems();
    EXPECT_TRUE(FileCLose()->isEnabled());
    EXPECT_TRUE(FileExport()->isEnabled());
    EXPECT_TRUE(namedControl<PopUpMenu2>(window, "VideoFormatMenu")->isEnabled());
    EXPECT_FALSE(namedControl<QGroupBox>(window, "ShadowGroup")->isEnabled()); // still a DVD format
}

TEST_F(MainExportTest, PrintAsksForThePageSetupOnceThenPrints)
{
    SKIP_WITHOUT("pdfinfo");
    SKIP_WITHOUT("pdftotext");
    // The translated "Seite" has to turn up in the printed heading. Keys without a translation
    // give nullopt.
    Labels::setLookup([](const QString &key) -> std::optional<QString> {
        if (key == QLatin1String("Page"))
            return QStringLiteral("Seite");
        if (key == QLatin1String("print"))
            return QStringLiteral("Druck");
        return std::nullopt;
    });
    Main *window = withTitles(3);
    window->setWindowTitle(QStringLiteral("Reel 1.crn"));
    const QPageLayout small(QPageSize(QSizeF(500, 400), QPageSize::Point), QPageLayout::Portrait,
                            QMarginsF());
    ui().answerPageLayout(small);
    ui().answerPrinter(FileRef(pdf()));
    // The caret is put in the second title of three, so its heading cannot be confused with that
    // of the last title printed.
    window->Titlelist()->textControl().setSelection(int(window->Titlelist()->textControl().text().indexOf(QStringLiteral("Title 02"))), 0);
    window->Titlelist()->preview();
    const QString heading = window->PreviewLabel()->text();
    ASSERT_TRUE(heading.contains(QStringLiteral("0002"))) << heading.toStdString();
    EXPECT_TRUE(window->_FilePrint_Action());
    EXPECT_EQ(window->PageSetup, PageSetupString::text(small));
    // The page setup is kept by the window and by the application object alike.
    EXPECT_EQ(app->PageSetup, window->PageSetup);
    ASSERT_EQ(PdfOracle::pages(pdf()), 1);
    const QString text = PdfOracle::text(pdf(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Quoravista Corantine Reel 1.crn Seite 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("/file 0003")));
    EXPECT_TRUE(text.contains(QStringLiteral("Title 03")));
    EXPECT_EQ(window->PreviewLabel()->text(), heading); // the caret's title again, not the last printed

    // With a page setup kept, only the print dialog; Cancel prints nothing.
    QFile::remove(pdf());
    ui().answerPrinter(FileRef());
    EXPECT_TRUE(window->_FilePrint_Action());
    EXPECT_FALSE(QFile::exists(pdf()));
    // The printer answer was used up, so the dialog did appear, and no page setup was asked for,
    // as none was scripted.
    EXPECT_EQ(ui().pendingAnswers(), 0);
}

// Printed to a file, the pages are saved as any file is: a write the disk
// cuts short is said, with the file's name and why, and the old file stays.
TEST_F(MainExportTest, PrintToAFileCutShortSaysSoAndKeepsTheOldFile)
{
    Main *window = withTitles(3);
    TestFiles::writeFile(pdf(), "old");
    // No page layout means a cancelled dialog; printing goes on with the defaults.
    ui().answerPageLayout(std::nullopt);
    ui().answerPrinter(FileRef(pdf()));
    const QString message = QStringLiteral("Could not write ") + pdf() + QStringLiteral(": File too large");
    ui().expectMessage(message);
    {
        // 512 bytes are too few for the pages, so the write breaks off partway. The limit ends
        // with the block.
        const FileSizeLimit limit(512);
        EXPECT_TRUE(window->_FilePrint_Action());
    }
    EXPECT_EQ(ui().shown(), QStringList{message});
    EXPECT_EQ(TestFiles::readAll(pdf()), "old");
    // Hidden files are listed too: a half-written temporary file left beside the old one would
    // show here.
    EXPECT_EQ(QDir(QFileInfo(pdf()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(pdf()).fileName()});
}

TEST_F(MainExportTest, PrintingAnEmptyListDrawsNothing)
{
    Main *window = open();
    ui().answerPageLayout(std::nullopt); // cancelled: printing goes on with the defaults
    ui().answerPrinter(FileRef(pdf()));
    EXPECT_TRUE(window->_FilePrint_Action());
    EXPECT_TRUE(window->PageSetup.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(MainExportTest, PageSetupKeepsTheChosenPage)
{
    Main *window = open();
    ui().answerPageLayout(std::nullopt);
    EXPECT_TRUE(window->_FilePageSetup_Action());
    EXPECT_TRUE(window->PageSetup.isEmpty());

    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20));
    ui().answerPageLayout(letter);
    EXPECT_TRUE(window->_FilePageSetup_Action());
    // The layout read back from the kept text must equal the chosen one, with its orientation and
    // margins.
    EXPECT_EQ(PageSetupString::layout(window->PageSetup), letter);
    EXPECT_EQ(app->PageSetup, window->PageSetup);
}

TEST_F(MainExportTest, ExportTextWritesTheTitleListUnchanged)
{
    Main *window = open();
    window->setWindowTitle(QStringLiteral("Reel 2"));
    // A time code line, "\r" line ends and letters outside ASCII all have to come out as they went
    // in, in UTF-8.
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rZwölf Boxkämpfer\r\rTitle 02");
    window->Titlelist()->textControl().setText(list);
    ui().answerSaveFile(FileRef()); // cancelled: no file
    window->ExportText();
    const FileRef file(files.filePath(QStringLiteral("Reel 2.text")));
    ui().answerSaveFile(file);
    window->ExportText();
    ASSERT_EQ(ui().choices().size(), 2);
    // The proposed name is the window's title with ".text" added.
    EXPECT_EQ(ui().choices().last().name, QStringLiteral("Reel 2.text"));
    EXPECT_EQ(ui().choices().last().acceptCaption, QStringLiteral("Export"));
    QFile written(file.path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), list.toUtf8());

    // A failure names the file and why, once.
    const QString pipe = files.filePath(QStringLiteral("pipe.text"));
    // Opening a pipe for writing would wait for a reader that never comes. The kind of file must
    // therefore be noticed before it is opened, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ui().answerSaveFile(FileRef(pipe));
    const QString refused = QStringLiteral("Could not write ") + pipe
        + QStringLiteral(": it is a named pipe (FIFO), not a regular file");
    ui().expectMessage(refused);
    window->ExportText();
    EXPECT_EQ(ui().shown(), QStringList{refused});
}
