/*
 * Drives the import window as a user does, through its popups, buttons, keys and dropped files,
 * and checks its panes, its message label and the documents made from its results. A run converts
 * on a worker while the window's event loop goes on, so a test starts it, calls waitForRun and
 * then reads the outcome, unless it is the time in between that it looks at. The fixture ends a
 * run before it deletes the window. Panes hold line feeds while the session and the documents hold
 * carriage returns, so comparisons between them go through Text::toLF.
 */
#include "DocumentWindowsFixture.h"
#include "NamedControl.h"
#include "TestText.h"

#include "app/App.h"
#include "document/MovieSection.h"
#include "style/Subtitle.h"
#include "controls/PopUpMenu2.h"
#include "export/DocumentSelector.h"
#include "import/CapMakerPlusConverter.h"
#include "import/ImportFormats.h"
#include "import/ImportProgress.h"
#include "import/TitleListConverterWindow.h"
#include "platform/ScratchFifo.h"
#include "platform/Text.h"
#include "rtf/RtfEditField.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "timecode/TimeCodeOld.h"
#include "titles/OneTitle.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

// Tests rest on this file's content and name: four timed titles, the first from 00:00:01,000 to
// 00:00:03,500, and "ffmpeg.srt", which heads the window made from it.
const QString subripFixture = TestEnvironment::fixture(QStringLiteral("import/subrip/ffmpeg.srt"));

// A run's progress that holds its worker at the first step until the test
// lets it go, so that what the window does meanwhile is not a race.
class HeldProgress : public ImportProgress {
public:
    // Runs on the worker. It reports that the worker has arrived and sleeps until open() was
    // called; after that open_ stays true and later steps pass straight through.
    void SetProgress(int, bool) override
    {
        // A unique_lock, because wait() has to give the mutex back while it sleeps. Otherwise
        // open() could not take it and both threads would stand still.
        std::unique_lock lock(mutex_);
        held_ = true;
        changed_.notify_all();
        // The condition covers an open() that came before the worker got here, as well as wake-ups
        // without a cause.
        changed_.wait(lock, [this] { return open_; });
    }
    // Called on the test's thread. It waits without a time limit and without turning the event
    // loop, so a run using this progress must have been started first. If the worker has already
    // arrived it returns at once.
    void waitUntilHeld()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    // May be called with nobody waiting and more than once; TearDown relies on both.
    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    // Guards held_ and open_, which the worker and the test's thread share.
    std::mutex mutex_;
    // Serves both directions, worker to test and test to worker. Each wait checks its own flag, so
    // a wake-up meant for the other side is slept through.
    std::condition_variable changed_;
    // Neither flag goes back to false, so one object can hold up a run only once. A test that
    // needs a second hold needs a second object.
    bool held_ = false;
    bool open_ = false;
};

// Adds to the document windows fixture the one import window, a folder for the files to import and
// the helpers that feed them in. The window is taken down here and not by the tests, so a test may
// stop at a failed assertion with a run still going.
class TitleListConverterWindowTest : public DocumentWindowsFixture {
protected:
    void TearDown() override
    {
        // First of all, let a held worker go: waitForRun would otherwise wait for a thread that
        // waits for this call.
        held.open();
        if (TitleListConverterWindow *window = TitleListConverterWindow::current()) {
            // The run has to be over before the window is deleted, since the window owns the
            // session the worker converts in.
            window->waitForRun();
            delete window;
        }
        // Comes last, so that the window is gone before the base fixture takes down what the
        // window was opened on.
        DocumentWindowsFixture::TearDown();
    }

    // The window, shown in front and active, with a format chosen.
    TitleListConverterWindow *converterWindow(const QString &format = QStringLiteral("Subrip (.srt)"))
    {
        // Gives the open window if there is one, so a second call in the same test changes the
        // settings of the first window instead of making another.
        TitleListConverterWindow *window = TitleListConverterWindow::instance();
        WindowOrder::instance().bringToFront(window);
        waitUntilActive(window);
        namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(format);
        namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("UTF-8"));
        // If a file was imported before, setting the popups reads it again. Waiting here hands the
        // caller a window at rest.
        window->waitForRun();
        return window;
    }

    // Stored settings, then a fresh window opened from them.
    TitleListConverterWindow *reopen(const Dictionary &stored)
    {
        if (TitleListConverterWindow *open = TitleListConverterWindow::current()) {
            open->close();
            // Closing leaves the deletion to a posted event. It is sent by hand, since without it
            // instance() could still find the old window and the stored settings would not be
            // read.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Set after the old window has gone: a window closed by its command writes its own choices
        // into this dictionary and would replace the ones under test.
        app->importerdict = stored;
        TitleListConverterWindow *window = TitleListConverterWindow::instance();
        window->waitForRun();
        return window;
    }

    // A file dropped on the window, as the desktop drops it.
    static void drop(TitleListConverterWindow *window, const QString &path)
    {
        // The data lives on this stack frame and the events only point to it, which holds because
        // both are delivered by sendEvent before the function returns.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(250, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        // A drop is delivered only where the enter was accepted, so a refusal ends the helper
        // here. ASSERT leaves this function alone, not the calling test, which then fails on its
        // own checks too.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(250, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &dropped);
        // The caller finds the result in place. Tests that look at the window during a run call
        // FileImport instead.
        window->waitForRun();
    }

    // Writes a file into the test's folder and gives its reference. An existing file of that name
    // is emptied first, so loops can reuse one name. A plain string literal ends at its first zero
    // byte; bytes that contain one need a QByteArray with its length.
    FileRef write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
        // give.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The bytes are on disk when the caller gets the reference: the QFile closes as it goes
        // out of scope.
        out.write(bytes);
        return FileRef(path);
    }

    // Taken before and after a hand-over, the two lists show whether a document window was made.
    static QList<Main *> mains() { return DocumentSelector::documentWindows(); }

    // Removed with its files when the fixture object is destroyed, which is after TearDown has
    // ended the run that may be reading them.
    QTemporaryDir folder;
    // Outlives the window, whose session a test may give it.
    HeldProgress held;
};

TEST_F(TitleListConverterWindowTest, TheFirstOpeningShowsTheDesignedWindow)
{
    // Taken straight from instance(): converterWindow() would choose a format and an encoding, and
    // it is the state before such choices that is checked.
    TitleListConverterWindow *window = TitleListConverterWindow::instance();
    window->waitForRun();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Import"));
    EXPECT_EQ(window->width(), 500);
    EXPECT_EQ(contentHeight(window), 559);
    EXPECT_EQ(rowsOf(namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")), ImportFormats::menuLabels());
    // No row is chosen at first, and that is why the import button below is disabled while it is
    // already the default one.
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->currentIndex(), -1);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TextEncodingMenu")->count(), 49);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TextEncodingMenu")->currentText(), QStringLiteral("Mac Roman"));
    EXPECT_EQ(rowsOf(namedControl<PopUpMenu2>(window, "FPSmenu")), (QStringList{"23.98", "24", "25", "29.97", "30"}));
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "FPSmenu")->currentText(), QStringLiteral("25"));
    EXPECT_EQ(window->TC().Fps(), 25.0);
    EXPECT_FALSE(namedControl<QPushButton>(window, "ImportButton")->isEnabled());
    EXPECT_TRUE(namedControl<QPushButton>(window, "ImportButton")->isDefault());
    EXPECT_FALSE(namedControl<QPushButton>(window, "CorantineButton")->isEnabled());
    // isHidden asks for the control's own state. isVisible would also be false for a shown control
    // in a window that is not on screen.
    EXPECT_TRUE(namedControl<QProgressBar>(window, "Progress")->isHidden());
    EXPECT_TRUE(namedControl<QLabel>(window, "statuslabel")->text().isEmpty());
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText().isEmpty());
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().isEmpty());
    EXPECT_TRUE(namedControl<DocumentSelector>(window, "DocumentSelector1")->includetemplates);
    // Without stored settings the platform's place stays.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(0, 0));

    // Written in lower case although the row reads "Titra 3": rows are found whatever the case.
    // With a format chosen the button is enabled, and with no file imported the choice converts
    // nothing.
    namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(QStringLiteral("titra 3"));
    window->waitForRun();
    EXPECT_TRUE(namedControl<QPushButton>(window, "ImportButton")->isEnabled());
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().isEmpty());
}

TEST_F(TitleListConverterWindowTest, OnlyTheTitleListGrowsWithTheHeight)
{
    TitleListConverterWindow *window = converterWindow();
    // What the window's height holds beyond its content. The cases speak of content heights, so it
    // is added to the size asked for.
    const int bar = window->height() - contentHeight(window);
    struct Case {
        int asked;
        int height;
    } cases[] = {{553, 553}, {800, 800}, {400, 553}};
    // The width asked for is 700 and stays 500. A height of 400 is raised to the least one, 553.
    for (const Case &c : cases) {
        window->resize(700, c.asked + bar);
        // The platform reports the new size back before the controls move.
        ASSERT_TRUE(QTest::qWaitFor([&] { return contentHeight(window) == c.height; }, 2000))
            << c.asked << " gave " << contentHeight(window);
        EXPECT_EQ(window->width(), 500) << c.asked;
        // The list begins at 275 and ends 34 pixels above the content's bottom. At 553 it is 244
        // high and ends at 519, above the status label at 526 and the bar at 530; at 800 it is 491
        // high.
        EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->geometry(), QRect(0, 275, 500, c.height - 309)) << c.asked;
        EXPECT_EQ(namedControl<QProgressBar>(window, "Progress")->y(), c.height - 23) << c.asked;
        EXPECT_EQ(namedControl<QLabel>(window, "statuslabel")->y(), c.height - 27) << c.asked;
        // The source pane keeps its place at every height, so all the gain goes to the title list.
        EXPECT_EQ(namedControl<QPlainTextEdit>(window, "ImportField")->geometry(), QRect(0, 151, 500, 100)) << c.asked;
    }
}

TEST_F(TitleListConverterWindowTest, AStoredPlaceIsKeptAwayFromTheScreensEdges)
{
    // A screen of known size, as the expected places depend on its edges.
    screens.setSizes({QSize(1024, 768)});
    // A row gives the stored left, the stored top and the place expected. Too near the left or top
    // edge moves to 40: left 30 gives 40, top 10 gives 40. Too near the right or bottom edge goes
    // to 40 as well and not back to that edge: left 1004 gives 40, top 748 gives 40. The other
    // coordinate is left alone.
    expectPlaces({
        {100, 10, {100, 40}},
        {100, 768 - 20, {100, 40}},
        {30, 100, {40, 100}},
        {100, 100, {100, 100}},
        {1024 - 20, 100, {40, 100}},
        {QStringLiteral("100"), 100, {40, 100}}, // not an integer: the platform's place, then the rule
    }, [this](const Dictionary &stored) { return reopen(stored); });
}

TEST_F(TitleListConverterWindowTest, StoredChoicesComeBackAndUnknownOnesAreIgnored)
{
    Dictionary stored;
    stored.setValue(QStringLiteral("listformat"), QStringLiteral("Titra 3"));
    // Stored in lower case and expected below as the row's own spelling.
    stored.setValue(QStringLiteral("textencoding"), QStringLiteral("windows latin1"));
    stored.setValue(QStringLiteral("framerate"), QStringLiteral("29.97"));
    stored.setValue(QStringLiteral("importpath"), folder.path());
    TitleListConverterWindow *window = reopen(stored);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->currentText(), QStringLiteral("Titra 3"));
    EXPECT_TRUE(namedControl<QPushButton>(window, "ImportButton")->isEnabled());
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TextEncodingMenu")->currentText(), QStringLiteral("Windows Latin1"));
    // This row's rate is the number it shows, whereas "23.98" further down stands for 24000 /
    // 1001, about 23.976.
    EXPECT_DOUBLE_EQ(window->TC().Fps(), 29.97);
    EXPECT_EQ(window->importpath, folder.path());

    namedControl<PopUpMenu2>(window, "FPSmenu")->Settext(QStringLiteral("23.98"));
    window->waitForRun();
    EXPECT_DOUBLE_EQ(window->TC().Fps(), 24000.0 / 1001);
    window->move(120, 140);
    EXPECT_TRUE(window->_FileCLose_Action());
    // Carries out the deletion that closing has posted; until then current() could still give the
    // window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TitleListConverterWindow::current(), nullptr);
    ASSERT_TRUE(app->importerdict.has_value());
    // The lists are compared in order, so the sequence in which the settings are written counts
    // too.
    EXPECT_EQ(app->importerdict->keys(), (QStringList{"top", "left", "listformat", "textencoding", "framerate",
                                                      "usestyleof", "importpath"}));
    // The rate is stored as the row's text, not as the number 23.976, so that it finds its row
    // again when the window reopens.
    EXPECT_EQ(app->importerdict->value(QStringLiteral("framerate")).toString(), QStringLiteral("23.98"));
    EXPECT_EQ(app->importerdict->value(QStringLiteral("left")).toInt32(), 120);

    // A format without a row leaves no format chosen, and so the import button disabled. An empty
    // encoding leaves the default row, Mac Roman.
    Dictionary unknown;
    unknown.setValue(QStringLiteral("listformat"), QStringLiteral("Papyrus"));
    unknown.setValue(QStringLiteral("textencoding"), QString());
    window = reopen(unknown);
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->currentIndex(), -1);
    EXPECT_FALSE(namedControl<QPushButton>(window, "ImportButton")->isEnabled());
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TextEncodingMenu")->currentText(), QStringLiteral("Mac Roman"));
}

TEST_F(TitleListConverterWindowTest, ADroppedSubripFileIsHandedOverToANewDocument)
{
    // Hand-overs make their document window through this factory; the tests that make documents
    // set it first.
    app->setDocumentWindowFactory([] { return new Main; });
    app->ApplicationAddMenuHandlers();
    TitleListConverterWindow::bindMenuItems(*app);
    Menu::instance().EnableMenus();
    ASSERT_TRUE(FileImport()->isEnabled());
    ASSERT_TRUE(Menu::instance().Dispatch(FileImport()));
    TitleListConverterWindow *window = TitleListConverterWindow::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The second menu command leads to the same window as the first instead of opening another.
    ASSERT_TRUE(Menu::instance().Dispatch(ToolsTitleListConverter()));
    EXPECT_EQ(TitleListConverterWindow::current(), window);
    window = converterWindow();
    // A dropped file must leave the folder of the open dialog as it was, so a value is set that no
    // drop could produce. A file chosen in the dialog does change it, as
    // ReturnPressesTheDefaultButton shows.
    window->importpath = QStringLiteral("/kept");

    drop(window, subripFixture);
    EXPECT_EQ(window->importpath, QStringLiteral("/kept"));
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText().startsWith(QStringLiteral("1\n00:00:01,000 --> 00:00:03,500\n")));
    const QString result = namedControl<QPlainTextEdit>(window, "TextField")->toPlainText();
    EXPECT_EQ(result.count(QStringLiteral("/tc ")), 4);
    // At 25 frames a second the out point 3,500 lies at frame 12.5 of its second, which is rounded
    // up to 13.
    EXPECT_TRUE(result.startsWith(QStringLiteral("/file 0001\n/tc 00:00:01:00 00:00:03:13\nHello, world.\n")));
    EXPECT_TRUE(namedControl<QPushButton>(window, "CorantineButton")->isEnabled());
    // With titles to hand over, the default button changes from importing to making the document,
    // so Return does the next step.
    EXPECT_TRUE(namedControl<QPushButton>(window, "CorantineButton")->isDefault());
    EXPECT_FALSE(namedControl<QPushButton>(window, "ImportButton")->isDefault());
    EXPECT_TRUE(namedControl<QProgressBar>(window, "Progress")->isHidden());
    EXPECT_FALSE(ui().waitCursor());

    const QList<Main *> before = mains();
    QTest::mouseClick(namedControl<QPushButton>(window, "CorantineButton"), Qt::LeftButton);
    Main *made = window->lastmain;
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(before.contains(made));
    EXPECT_EQ(made->windowTitle(), QStringLiteral("ffmpeg.srt titles"));
    // The document has no file yet and counts as changed, so its content is known to be unsaved.
    EXPECT_TRUE(made->document.isNull());
    EXPECT_TRUE(made->HasChanged());
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(Text::toLF(made->Titlelist()->textControl().text()), result);
    made->Titlelist()->undo(); // the imported list is where the history starts
    EXPECT_EQ(Text::toLF(made->Titlelist()->textControl().text()), result);

    // The window keeps its result: a second hand-over makes another window.
    window->CreateCorantineFile();
    // lastmain names the newest document; the first one stays open beside it with the same text.
    EXPECT_NE(window->lastmain, made);
    EXPECT_EQ(window->lastmain->Titlelist()->textControl().text(), made->Titlelist()->textControl().text());
}

// A line of characters the import drops stays inside its title, in the
// result and in the document it is handed to.
TEST_F(TitleListConverterWindowTest, ALineOfDroppedCharactersKeepsItsTitleWhole)
{
    app->setDocumentWindowFactory([] { return new Main; });
    TitleListConverterWindow *window = converterWindow();
    // The length is given because the text holds a zero byte, where a plain string would end. It
    // is 2 for the number line, 30 for the timing, 2 for A, 3 for the dropped line and 2 for B,
    // together 39.
    drop(window, write(QStringLiteral("cut.srt"), QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n\0\x01\nB\n", 39))
                     .path());
    // The line goes along with its characters: B follows A directly, with no empty line left
    // between them.
    const QString title = QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\rB");
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText(), Text::toLF(title));
    window->CreateCorantineFile();
    ASSERT_NE(window->lastmain, nullptr);
    EXPECT_EQ(window->lastmain->Titlelist()->textControl().text(), title);
}

// The document's editor takes a tab for a line end: a tab in a text line
// enters the document as a blank, told, so that no text becomes a command
// or parts its title, whatever follows the tab.
TEST_F(TitleListConverterWindowTest, ATabInTheTextEntersTheDocumentAsABlank)
{
    app->setDocumentWindowFactory([] { return new Main; });
    // Most rows place something that reads as a command or a comment behind a tab. Were the tab
    // taken for a line end, that part would start a line of its own.
    const struct {
        const char *line; // the file's text line
        const char *text; // the document's title text
    } cases[] = {
        {"a\t/tc 00:00:20:00 00:00:21:00", "a /tc 00:00:20:00 00:00:21:00"},
        {"a\t/file x.tif", "a /file x.tif"},
        {"a\t/style bold", "a /style bold"},
        {"\t//x", " //x"},
        {"/style\tbold", "/style bold"},
        {"plain\twords", "plain words"},
        {"two\t\ttabs", "two  tabs"},
    };
    TitleListConverterWindow *window = converterWindow();
    for (const auto &row : cases) {
        SCOPED_TRACE(row.line);
        drop(window, write(QStringLiteral("tab.srt"),
                           QByteArray("1\n00:00:01,000 --> 00:00:02,000\n") + row.line + "\n").path());
        // The message quotes the title's text without blanks at its ends: the row that begins with
        // a tab becomes " //x" in the document and is quoted as "//x".
        EXPECT_EQ(namedControl<QLabel>(window, "MessageLabel")->text(),
                  QStringLiteral("tab.srt: title 1, \u201c%1\u201d, held a tab in its text, given as a blank: a "
                                 "document's title list takes a tab for a line end.")
                      .arg(QString::fromUtf8(row.text).trimmed()));
        window->CreateCorantineFile();
        ASSERT_NE(window->lastmain, nullptr);
        const EditTitle *titles = window->lastmain->Titlelist();
        // One source means the text stayed one title. A "/file x.tif" that got a line of its own
        // would show up as a second.
        ASSERT_EQ(titles->GetAllSources().size(), 1) << titles->textControl().text().toStdString();
        const std::shared_ptr<OneTitle> title = titles->GetTitle(1);
        EXPECT_EQ(title->GetText(), QString::fromUtf8(row.text));
        // The points come from the file's timing, 1 to 2 seconds. A "/tc" in the text that took
        // effect would have put 20 and 21 seconds here.
        EXPECT_EQ(title->GetInPoint(), QStringLiteral("00:00:01:00"));
        EXPECT_EQ(title->GetOutPoint(), QStringLiteral("00:00:02:00"));
        EXPECT_EQ(title->GetFilename(), QStringLiteral("0001"));
    }

    // Titles without a tab keep their text; those with one are counted.
    drop(window, write(QStringLiteral("tabs.srt"), "1\n00:00:01,000 --> 00:00:02,000\nno tab\n\n"
                                                   "2\n00:00:03,000 --> 00:00:04,000\nfirst\t\tsecond\n\n"
                                                   "3\n00:00:05,000 --> 00:00:06,000\nthird\nx\ty\n").path());
    // Titles are counted, not tabs: title 2 has two tabs and counts once, and title 3 has its tab
    // in the second line, so the number is 2.
    EXPECT_EQ(namedControl<QLabel>(window, "MessageLabel")->text(),
              QStringLiteral("tabs.srt: 2 titles held a tab in their text, given as a blank (the first is title 2, "
                             "\u201cfirst  second\u201d): a document's title list takes a tab for a line end."));
    window->CreateCorantineFile();
    ASSERT_NE(window->lastmain, nullptr);
    // Each tab becomes one blank, so two tabs in a row leave two blanks.
    EXPECT_EQ(window->lastmain->Titlelist()->textControl().text(),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\rno tab\r\r"
                             "/file 0002\r/tc 00:00:03:00 00:00:04:00\rfirst  second\r\r"
                             "/file 0003\r/tc 00:00:05:00 00:00:06:00\rthird\rx y"));
}

TEST_F(TitleListConverterWindowTest, ADamagedFileIsReportedAndNothingIsHandedOver)
{
    app->setDocumentWindowFactory([] { return new Main; });
    TitleListConverterWindow *window = converterWindow(QStringLiteral("DLP Cinema"));
    // Well formed except for the missing end tag of the root. The good file adds it and the bad
    // one does not, so that tag is their whole difference.
    const QByteArray start = "<?xml version=\"1.0\"?><DCSubtitle><Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" "
                             "TimeOut=\"00:00:02:000\"><Text>Hi</Text></Subtitle>";
    // A good file comes first, so that there is a result in the panes which the failing run has to
    // clear.
    drop(window, write(QStringLiteral("good.xml"), start + "</DCSubtitle>").path());
    ASSERT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().contains(QStringLiteral("Hi")));

    // Announced before the drop, as the box comes up while drop() waits for the run.
    ui().expectMessage();
    drop(window, write(QStringLiteral("bad.xml"), start).path());
    ASSERT_EQ(ui().shown().size(), 1);
    EXPECT_TRUE(ui().shown()[0].contains(QStringLiteral("\"bad.xml\""))) << ui().shown()[0].toStdString();
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText().isEmpty());
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().isEmpty());
    EXPECT_FALSE(namedControl<QPushButton>(window, "CorantineButton")->isEnabled());
    EXPECT_TRUE(namedControl<QProgressBar>(window, "Progress")->isHidden());
    const QList<Main *> before = mains();
    // Called directly, since the button is disabled: the method itself has to do nothing when
    // there is no result.
    window->CreateCorantineFile();
    EXPECT_EQ(mains(), before);
    EXPECT_EQ(window->lastmain, nullptr);
}

TEST_F(TitleListConverterWindowTest, WhatARunSaysStandsInTheWindowAndNoTitlesOffersNothing)
{
    TitleListConverterWindow *window = converterWindow();
    // The list's height with no message shown, against which the room taken by a message and its
    // return are measured.
    const int designedList = namedControl<QPlainTextEdit>(window, "TextField")->height();

    // A file that gives no titles: said in the window, no box, nothing to hand over.
    drop(window, write(QStringLiteral("notes.srt"), "just some notes\nwithout any timing\n").path());
    EXPECT_TRUE(ui().shown().isEmpty());
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().trimmed().isEmpty());
    EXPECT_FALSE(namedControl<QLabel>(window, "MessageLabel")->isHidden());
    const QString said = namedControl<QLabel>(window, "MessageLabel")->text();
    EXPECT_TRUE(said.contains(QStringLiteral("notes.srt"))) << said.toStdString();
    EXPECT_FALSE(namedControl<QPushButton>(window, "CorantineButton")->isEnabled());
    const QList<Main *> before = mains();
    window->CreateCorantineFile();
    EXPECT_EQ(mains(), before);
    // The message takes its room from the title list, and nothing overlaps.
    EXPECT_LT(namedControl<QPlainTextEdit>(window, "TextField")->height(), designedList);
    // From top to bottom the list, the message and the bar must follow one another without sharing
    // a row of pixels.
    EXPECT_LE(namedControl<QPlainTextEdit>(window, "TextField")->geometry().bottom(), namedControl<QLabel>(window, "MessageLabel")->geometry().top());
    EXPECT_LT(namedControl<QLabel>(window, "MessageLabel")->geometry().bottom(), namedControl<QProgressBar>(window, "Progress")->geometry().top());

    // A format that refuses the file is said in the window's own words.
    namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(QStringLiteral("QuickTime"));
    // The format change alone has read notes.srt again, under the new format; nothing was dropped
    // a second time.
    window->waitForRun();
    EXPECT_TRUE(ui().shown().isEmpty());
    EXPECT_EQ(namedControl<QLabel>(window, "MessageLabel")->text(), QStringLiteral("No titles were found in \u201cnotes.srt\u201d as QuickTime."));

    // A refused file whose bytes the encoding could not read says that too:
    // it is what tells the user to choose another encoding.
    namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(QStringLiteral("Subrip (.srt)"));
    window->waitForRun();
    // The byte FF occurs nowhere in UTF-8, so each of the 300 bytes is counted as unreadable.
    drop(window, write(QStringLiteral("binary.srt"), QByteArray(300, '\xFF')).path());
    EXPECT_TRUE(ui().shown().isEmpty());
    EXPECT_EQ(namedControl<QLabel>(window, "MessageLabel")->text(),
              QStringLiteral("No titles were found in \u201cbinary.srt\u201d as Subrip (.srt).\n"
                             "binary.srt: 300 bytes of this file are not valid in the text encoding \u201cUTF-8\u201d "
                             "and were replaced; choose another encoding to read them."));

    // A converter's own words on a run that worked stand there too, in place of a box.
    namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(QStringLiteral("EBU (STL Binary)"));
    // Reads binary.srt once more. Its 300 bytes are fewer than the 1024 the converter speaks of,
    // which brings up its message.
    window->waitForRun();
    EXPECT_TRUE(ui().shown().isEmpty());
    EXPECT_TRUE(namedControl<QLabel>(window, "MessageLabel")->text().contains(QStringLiteral("shorter than the 1024 bytes")))
        << namedControl<QLabel>(window, "MessageLabel")->text().toStdString();

    // A file with titles clears them and offers the hand-over.
    namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(QStringLiteral("Subrip (.srt)"));
    window->waitForRun();
    drop(window, subripFixture);
    EXPECT_TRUE(namedControl<QLabel>(window, "MessageLabel")->text().isEmpty());
    EXPECT_TRUE(namedControl<QLabel>(window, "MessageLabel")->isHidden());
    // Once the message is gone, the list has exactly its former height again.
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->height(), designedList);
    EXPECT_TRUE(namedControl<QPushButton>(window, "CorantineButton")->isEnabled());

    // In German the window's own words are German.
    app->language = QStringLiteral("German");
    app->openlanguage();
    // The file holds a single line end and so no title. The German wording is not spelled out
    // below; it is enough that it does not start in English and names the file.
    drop(window, write(QStringLiteral("leer.srt"), "\n").path());
    EXPECT_FALSE(namedControl<QLabel>(window, "MessageLabel")->text().startsWith(QStringLiteral("No titles")));
    EXPECT_TRUE(namedControl<QLabel>(window, "MessageLabel")->text().contains(QStringLiteral("leer.srt")));
}

// A long conversion moves the bar while the converter reads its records,
// not only at the run's fixed steps, and the window's events go on meanwhile.
TEST_F(TitleListConverterWindowTest, ALongConversionShowsTheConvertersProgress)
{
    TitleListConverterWindow *window = converterWindow();
    QByteArray list;
    for (int i = 1; i <= 3000; ++i)
        list += QByteArray::number(i) + "\n00:00:01,000 --> 00:00:02,000\nTitle\n\n";
    const FileRef file = write(QStringLiteral("long.srt"), list);
    QList<int> shown;
    QObject::connect(namedControl<QProgressBar>(window, "Progress"), &QProgressBar::valueChanged, window, [&shown](int value) { shown << value; });
    // Not through drop(), which would return after the run, when the values in between could no
    // longer be watched as they come.
    window->FileImport(file);
    while (window->isRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A value strictly between 50 and 90 is taken as one reported by the converter from inside its
    // work.
    const bool converterStep = std::any_of(shown.begin(), shown.end(), [](int value) { return value > 50 && value < 90; });
    EXPECT_TRUE(converterStep) << QDebug::toString(shown).toStdString();
    // The values must not fall on the way to the first 100. What the bar does afterwards, when it
    // is put away, is left open; if 100 is not reached, the whole list has to be sorted.
    EXPECT_TRUE(std::is_sorted(shown.begin(), std::find(shown.begin(), shown.end(), 100)));
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().count(QStringLiteral("/tc ")), 3000);
    EXPECT_TRUE(namedControl<QProgressBar>(window, "Progress")->isHidden());
}

// While the next file is read and converted, the panes show nothing of the last.
TEST_F(TitleListConverterWindowTest, ARunClearsThePanesOfTheLastFileAtOnce)
{
    TitleListConverterWindow *window = converterWindow();
    drop(window, write(QStringLiteral("first.srt"), "1\n00:00:01,000 --> 00:00:02,000\nFirst\n").path());
    ASSERT_TRUE(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText().contains(QStringLiteral("First")));
    ASSERT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().contains(QStringLiteral("First")));
    // No event is processed between this call and the two checks, so the run's result cannot have
    // reached the panes yet, however fast the worker is.
    window->FileImport(write(QStringLiteral("second.srt"), "1\n00:00:01,000 --> 00:00:02,000\nSecond\n"));
    // The run fills the panes only once the window takes its result.
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText().isEmpty());
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().isEmpty());
    window->waitForRun();
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().contains(QStringLiteral("Second")));
}

// A long file's text and titles fill the panes a slice at a time, laid out
// only as far as they are seen, while the window takes the user's input; a
// run started meanwhile leaves only its own text in them.
TEST_F(TitleListConverterWindowTest, LongTextsFillThePanesWhileTheWindowAnswers)
{
    QByteArray list;
    for (int i = 1; i <= 20000; ++i)
        list += QByteArray::number(i) + "\n00:00:01,000 --> 00:00:02,000\nTitle number " + QByteArray::number(i)
            + " of the long list\n\n";
    const FileRef file = write(QStringLiteral("long.srt"), list);
    TitleListConverterWindow *window = converterWindow();
    window->FileImport(file);
    window->waitForRun();
    // waitForRun returns when the conversion has been taken over, while the long texts are still
    // being filled in. The two states have to be asked for separately.
    ASSERT_TRUE(window->isFilling());
    namedControl<QPlainTextEdit>(window, "ImportField")->setFocus();
    // Shows that keys are handled during the filling, and that Tab moves on to the next pane
    // instead of being typed.
    QTest::keyClick(namedControl<QPlainTextEdit>(window, "ImportField"), Qt::Key_Tab);
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->hasFocus());
    while (window->isFilling())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Painting lays out the blocks that are seen, so the check on the middle block is made after
    // the pane has really been drawn.
    window->repaint();
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText(), Text::toLF(window->session().importText()));
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText(), Text::toLF(window->session().titlelist()));
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().count(QStringLiteral("/tc ")), 20000);
    for (QPlainTextEdit *pane : {namedControl<QPlainTextEdit>(window, "ImportField"), namedControl<QPlainTextEdit>(window, "TextField")}) {
        const QTextDocument &text = *pane->document();
        // A block without layout has no lines. The middle one of so long a text is out of sight,
        // so 0 shows that the pane did not lay out everything.
        EXPECT_EQ(text.findBlockByNumber(text.blockCount() / 2).layout()->lineCount(), 0)
            << pane->objectName().toStdString();
    }

    // The long file is imported again, and the short one follows while its panes are still being
    // filled.
    window->FileImport(file);
    window->waitForRun();
    ASSERT_TRUE(window->isFilling());
    window->FileImport(write(QStringLiteral("short.srt"), "1\n00:00:01,000 --> 00:00:02,000\nShort\n"));
    window->waitForRun();
    EXPECT_FALSE(window->isFilling());
    // Gives a slice left over from the long text the chance to arrive; it would spoil the
    // comparisons below.
    QCoreApplication::processEvents();
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText(), QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nShort\n"));
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().count(QStringLiteral("/tc ")), 1);
}

// A line too long for the widget to lay out at once shows in lines of at
// most 4,096 characters, none parting a pair; the document takes it whole.
TEST_F(TitleListConverterWindowTest, ALongLineShowsCutAndGoesWhole)
{
    app->setDocumentWindowFactory([] { return new Main; });
    TitleListConverterWindow *window = converterWindow(QStringLiteral("Transscript"));
    // The emoji takes two UTF-16 units, at positions 4096 and 4097, so a cut after 4,096 units
    // would go through its middle.
    const QString line = QString(4095, u'a') + QStringLiteral("😀") + QString(6000, u'b');
    drop(window, write(QStringLiteral("line.txt"), line.toUtf8() + "\nshort\n").path());
    const QTextDocument &shown = *namedControl<QPlainTextEdit>(window, "ImportField")->document();
    QStringList blocks;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    // The first line therefore stops at 4,095. The second holds the pair and 4,094 letters,
    // together 4,096, and the third the 1,906 left of 6,000. The empty last block follows from the
    // file's final line end.
    EXPECT_EQ(blocks, QStringList({QString(4095, u'a'), QStringLiteral("😀") + QString(4094, u'b'),
                                   QString(1906, u'b'), QStringLiteral("short"), QString()}));
    window->CreateCorantineFile();
    ASSERT_NE(window->lastmain, nullptr);
    // The cuts exist only in the pane: the document's text still contains the line in one piece.
    EXPECT_TRUE(window->lastmain->Titlelist()->textControl().text().contains(line));
}

// Escape stops the panes' filling: they say they show a part, and the
// document made from the run takes all of it.
TEST_F(TitleListConverterWindowTest, EscapeStopsTheFillingOfThePanes)
{
    app->setDocumentWindowFactory([] { return new Main; });
    TitleListConverterWindow *window = converterWindow(QStringLiteral("Transscript"));
    QByteArray text;
    for (int i = 0; i < 60000; ++i)
        text += "A line of the long text " + QByteArray::number(i) + "\n";
    window->FileImport(write(QStringLiteral("long.txt"), text));
    window->waitForRun();
    ASSERT_TRUE(window->isFilling());
    // Before the first slice: a turn of the event loop fills as much as the
    // machine manages in its time, on a fast one all of it.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isFilling());
    // The text is plain ASCII, so its size in bytes can be compared with a count of characters.
    EXPECT_LT(namedControl<QPlainTextEdit>(window, "ImportField")->document()->characterCount(), text.size());
    EXPECT_TRUE(namedControl<QLabel>(window, "MessageLabel")->text().contains(QStringLiteral("only the start")))
        << namedControl<QLabel>(window, "MessageLabel")->text().toStdString();
    EXPECT_FALSE(namedControl<QLabel>(window, "MessageLabel")->isHidden());
    window->CreateCorantineFile();
    ASSERT_NE(window->lastmain, nullptr);
    // The document's own list is filled in slices as well and has to be complete before its text
    // is compared.
    while (window->lastmain->Titlelist()->isFilling())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Compared with the session and not with the panes, which hold just the beginning. Both sides
    // have carriage returns, so nothing is converted.
    EXPECT_EQ(window->lastmain->Titlelist()->textControl().text(), window->session().titlelist());
}

// A long list handed over fills its new window, which shows and paints its
// bar before the list is whole; the list's history starts at all of it.
TEST_F(TitleListConverterWindowTest, ALongListHandedOverPaintsItsWindowBeforeItIsWhole)
{
    app->setDocumentWindowFactory([] { return new Main; });
    QByteArray list;
    for (int i = 1; i <= 25000; ++i)
        list += QByteArray::number(i) + "\n00:00:01,000 --> 00:00:02,000\nTitle number " + QByteArray::number(i) + "\n\n";
    TitleListConverterWindow *window = converterWindow();
    drop(window, write(QStringLiteral("long.srt"), list).path());
    // The import window's own panes finish first, so that the filling watched below is the new
    // document's.
    while (window->isFilling())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    window->CreateCorantineFile();
    Main *made = window->lastmain;
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->Titlelist()->isFilling());
    EXPECT_TRUE(made->isVisible());
    // Found by its type, since the bar belongs to the title list and is not reached by a name.
    QProgressBar *bar = made->Titlelist()->findChild<QProgressBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // Counts the paint events sent to the bar. It returns false so that the bar still receives and
    // handles them.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    bar->installEventFilter(&count);
    while (made->Titlelist()->isFilling())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A bar that is merely visible may not have been drawn yet; one paint event during the filling
    // shows that the user got to see it.
    EXPECT_GE(count.paints, 1);
    EXPECT_EQ(made->Titlelist()->textControl().text(), window->session().titlelist());
    EXPECT_EQ(made->Titlelist()->titlecount(), 25000);
    made->Titlelist()->undo(); // nothing before the whole list to go back to
    EXPECT_EQ(made->Titlelist()->textControl().text(), window->session().titlelist());
    EXPECT_TRUE(made->HasChanged());
}

TEST_F(TitleListConverterWindowTest, EncodingAndFormatChangesReadTheFileAgain)
{
    // A format of untimed paragraphs, which takes any text.
    TitleListConverterWindow *window = converterWindow(QStringLiteral("Transscript"));
    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("Mac Roman"));
    const FileRef file = write(QStringLiteral("latin.txt"), "caf\xE9");
    window->FileImport(file);
    window->waitForRun();
    // The byte E9 is È in Mac Roman and é in Windows Latin1, so the pane shows which encoding the
    // file was read in.
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText(), QStringLiteral("caf\u00C8"));
    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("Windows Latin1"));
    window->waitForRun();
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText(), QStringLiteral("caf\u00E9"));

    // A byte order mark chooses its row whatever row was chosen, and the
    // file is not read in a loop.
    const FileRef marked = write(QStringLiteral("marked.txt"), "\xEF\xBB\xBFmarked");
    // Reads latin.txt again, and the next import follows without waiting. The result checked is
    // that of the later call.
    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("Mac Roman"));
    window->FileImport(marked);
    window->waitForRun();
    EXPECT_FALSE(window->isRunning());
    // The run itself has moved the popup. A change made by the user reads the file again, but this
    // one must not, or the window would not come to rest.
    EXPECT_EQ(namedControl<PopUpMenu2>(window, "TextEncodingMenu")->currentText(), QStringLiteral("UTF-8"));
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText(), QStringLiteral("marked"));

    // A format change reads the file again: once it is gone, that fails.
    QFile::remove(marked.path());
    ui().expectMessage();
    namedControl<PopUpMenu2>(window, "ImportFileFormatMenu")->Settext(QStringLiteral("PAC"));
    window->waitForRun();
    // value(0) gives an empty string if no message was shown, so the check fails with a report
    // instead of reading outside the list.
    EXPECT_TRUE(ui().shown().value(0).contains(QStringLiteral("\"marked.txt\""))) << ui().shown().value(0).toStdString();
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText().isEmpty());
}

TEST_F(TitleListConverterWindowTest, ARunDisablesTheControlsThatStartOneAndEscapeStopsIt)
{
    QByteArray many;
    for (int i = 0; i < 20000; ++i)
        many += QByteArray::number(i + 1) + "\n00:00:01,000 --> 00:00:02,000\nline\n\n";
    const FileRef file = write(QStringLiteral("many.srt"), many);
    TitleListConverterWindow *window = converterWindow();
    // The worker waits at its first step until Escape has been handled.
    window->session().setProgress(&held);
    // Unlike a drop, this way in also sets importpath to the file's folder, as the last check of
    // this test shows.
    window->ImportTitlelist(file);
    ASSERT_TRUE(window->isRunning());
    // From here on the worker sleeps at its first step, so the controls are looked at during a run
    // that cannot end in the meantime.
    held.waitUntilHeld();
    for (QWidget *control : QList<QWidget *>{namedControl<PopUpMenu2>(window, "ImportFileFormatMenu"), namedControl<PopUpMenu2>(window, "TextEncodingMenu"),
                                             namedControl<PopUpMenu2>(window, "FPSmenu"), namedControl<DocumentSelector>(window, "DocumentSelector1"),
                                             namedControl<QPushButton>(window, "ImportButton"), namedControl<QPushButton>(window, "CorantineButton")})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Escape is handled before the worker may go on. The other way round, a fast machine could
    // finish all 20,000 titles first.
    QTest::keyClick(window, Qt::Key_Escape);
    held.open();
    window->waitForRun();
    EXPECT_LT(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().count(QStringLiteral("/tc ")), 20000);
    EXPECT_TRUE(namedControl<QPushButton>(window, "ImportButton")->isEnabled());
    // What the cancelled run leaves can still be handed over.
    EXPECT_TRUE(namedControl<QPushButton>(window, "CorantineButton")->isEnabled());
    EXPECT_EQ(window->importpath, folder.path());
}

TEST_F(TitleListConverterWindowTest, ReturnPressesTheDefaultButton)
{
    app->setDocumentWindowFactory([] { return new Main; });
    TitleListConverterWindow *window = converterWindow();
    window->importpath = folder.path();
    // The answer is laid ready before the key is pressed, since the dialog is asked for while the
    // key is handled.
    ui().answerOpenFile(FileRef(subripFixture));
    QTest::keyClick(window, Qt::Key_Return);
    window->waitForRun();
    ASSERT_EQ(ui().choices().size(), 1);
    EXPECT_EQ(ui().choices()[0].prompt, QStringLiteral("Select a Title List"));
    EXPECT_EQ(ui().choices()[0].folder.path(), folder.path());
    // The folder of the chosen file replaces the one the dialog opened in, and so is where the
    // next dialog begins.
    EXPECT_EQ(window->importpath, QFileInfo(subripFixture).absolutePath());
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().count(QStringLiteral("/tc ")), 4);
    // The same key now makes the document, because the default button changed with the result.
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_NE(window->lastmain, nullptr);
    EXPECT_EQ(window->lastmain->windowTitle(), QStringLiteral("ffmpeg.srt titles"));
}

TEST_F(TitleListConverterWindowTest, AnRtfFileIsParsedIntoPlainText)
{
    TitleListConverterWindow *window = converterWindow(QStringLiteral("Transscript"));
    window->FileImport(write(QStringLiteral("list.rtf"), "{\\rtf1\\ansi plain {\\i slanted}}"));
    // Read before waiting: the text is set as FileImport starts the run and is cleared when the
    // run is over.
    EXPECT_EQ(namedControl<QLabel>(window, "statuslabel")->text(), QStringLiteral("Parsing RTF (may take a while)"));
    window->waitForRun();
    EXPECT_TRUE(namedControl<QLabel>(window, "statuslabel")->text().isEmpty());
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText(), QStringLiteral("plain slanted"));
}

TEST_F(TitleListConverterWindowTest, BrokenTimingsAreToldBesideTheResult)
{
    TitleListConverterWindow *window = converterWindow();
    // Title 1 ends three seconds before it begins; title 2 has letters in place of its seconds.
    // Both are counted in the message, but only the first is still in the result.
    drop(window, write(QStringLiteral("broken.srt"), "1\n00:00:05,000 --> 00:00:02,000\nBackwards\n\n"
                                                     "2\n00:00:xx,000 --> 00:00:09,000\nLetters\n").path());
    EXPECT_TRUE(ui().shown().isEmpty());
    const QString said = namedControl<QLabel>(window, "MessageLabel")->text();
    EXPECT_TRUE(said.startsWith(QStringLiteral("broken.srt: 2 titles have unreadable or reversed times; the first is title 1")))
        << said.toStdString();
    // The title that runs backwards is there to be mended in a document;
    // the one whose time cannot be read is skipped.
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().count(QStringLiteral("/tc ")), 1);
    EXPECT_TRUE(namedControl<QPushButton>(window, "CorantineButton")->isEnabled());
}

// The bytes the chosen encoding cannot read are told once beside the result,
// and no more once another encoding reads them.
TEST_F(TitleListConverterWindowTest, BytesNotValidInTheEncodingAreToldOnceBesideTheResult)
{
    TitleListConverterWindow *window = converterWindow();
    // Five bytes are outside ASCII: three in the first title and two in the second. None of them
    // forms a valid UTF-8 sequence, which gives the 5 in the message.
    drop(window, write(QStringLiteral("latin.srt"), "1\n00:00:01,000 --> 00:00:02,000\nCaf\xE9 \xE0 la cr\xE8me\n\n"
                                                    "2\n00:00:03,000 --> 00:00:04,000\nD\xE9j\xE0 vu\n").path());
    EXPECT_TRUE(ui().shown().isEmpty());
    const QString said = namedControl<QLabel>(window, "MessageLabel")->text();
    const QString told = QString::fromUtf8("latin.srt: 5 bytes of this file are not valid in the text encoding "
                                           "\u201cUTF-8\u201d and were replaced; choose another encoding to read them.");
    EXPECT_EQ(said, told);
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().count(QStringLiteral("/tc ")), 2);
    // The choice alone reads the file again. In this encoding the five bytes are letters, so the
    // message must be gone.
    namedControl<PopUpMenu2>(window, "TextEncodingMenu")->Settext(QStringLiteral("ISO Latin1"));
    window->waitForRun();
    EXPECT_TRUE(namedControl<QLabel>(window, "MessageLabel")->text().isEmpty()) << namedControl<QLabel>(window, "MessageLabel")->text().toStdString();
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().contains(QStringLiteral("Caf\u00E9 \u00E0 la cr\u00E8me")));
}

// RTF is known by its start in any case: by the import window, which parses
// it for a text format, and by the CapMaker Plus reader, whose captions hold it.
TEST_F(TitleListConverterWindowTest, RtfIsKnownByItsStartInAnyCase)
{
    TitleListConverterWindow *window = converterWindow(QStringLiteral("Transscript"));
    for (const char *start : {"{\\rtf1", "{\\RTF1", "{\\Rtf1"}) {
        SCOPED_TRACE(start);
        window->FileImport(write(QStringLiteral("list.rtf"), QByteArray(start) + "\\ansi plain {\\i slanted}}"));
        EXPECT_EQ(namedControl<QLabel>(window, "statuslabel")->text(), QStringLiteral("Parsing RTF (may take a while)"));
        window->waitForRun();
        EXPECT_EQ(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText(), QStringLiteral("plain slanted"));

        // The byte put before the caption in the file is its length: six characters for the start,
        // twelve for the rest, 18 in all.
        const QByteArray caption = QByteArray(start) + " {\\i Hello}}";
        const QByteArray file = QByteArray("CapMaker Plus") + QByteArray(2, '\0') + '\x0B' + "01:00:00:00"
                                + QByteArray(12, '\x01') + char(caption.size()) + caption;
        // The converter is used without window or session, so the timecode object and the rate it
        // needs are set by hand. tc has to live until Convert returns.
        CapMakerPlusConverter capmaker;
        TimeCodeOld tc(25.0);
        capmaker.tc = &tc;
        capmaker.framerate = 25;
        capmaker.Convert(ImportContent::fromBytes(file), QString());
        // The slanted word keeps its style as a tag here, whereas the pane above shows the RTF as
        // plain text.
        EXPECT_EQ(capmaker.titlelist.dump(true), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:02:00\r<i>Hello</i>"));
    }
}

TEST_F(TitleListConverterWindowTest, ANamedPipeIsRefusedWithoutBeingOpened)
{
    TitleListConverterWindow *window = converterWindow(QStringLiteral("TimeCode"));
    ScratchFifo pipe(folder.filePath(QStringLiteral("pipe.rtf")));
    ASSERT_TRUE(pipe.made());
    ui().expectMessage(QStringLiteral("The file \"pipe.rtf\" could not be read as \"TimeCode\": it is a "
                                      "named pipe (FIFO), not a regular file."));
    window->FileImport(FileRef(pipe.path()));
    window->waitForRun();
    EXPECT_EQ(ui().shown().size(), 1);
    // Opening a pipe for reading blocks until someone opens it for writing. The kind of file
    // therefore has to be known before any open, or the worker would hang here.
    EXPECT_FALSE(pipe.opened());
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText().isEmpty());
}

// The labels are made at the window's rate: the new document counts at it
// and takes only the style of a source at another rate, which the window says.
TEST_F(TitleListConverterWindowTest, TheNewDocumentCountsAtTheRateOfTheConversion)
{
    app->setDocumentWindowFactory([] { return new Main; });
    // The first frame is the time multiplied by the import's rate: 1.6 * 25 = 40 and 1.6 * 30 =
    // 48. A note is expected where the two rates differ.
    const struct {
        const char *sourceRate;
        const char *importRate;
        int firstFrame; // 00:00:01,600 at the import's rate
        bool note;
    } cases[] = {{"24", "25", 40, true}, {"25", "25", 40, false}, {"25", "30", 48, true}};
    const FileRef file = write(QStringLiteral("rate.srt"), "1\n00:00:01,600 --> 00:00:03,000\nRead at the rate\n");
    for (const auto &c : cases) {
        Main *source = document(QStringLiteral("Source"));
        source->movieSection().FrameRateMenu()->Settext(QString::fromLatin1(c.sourceRate));
        // A mark to recognise the source's style by in the new document.
        source->style->size = 41;
        ASSERT_EQ(source->style->framerate, QString::fromLatin1(c.sourceRate));
        // From the second row on this is the window of the row before, with its file still
        // imported. The popups may start runs of their own, and it is the run after FileImport
        // that counts.
        TitleListConverterWindow *window = converterWindow();
        namedControl<PopUpMenu2>(window, "FPSmenu")->Settext(QString::fromLatin1(c.importRate));
        namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(source);
        window->FileImport(file);
        window->waitForRun();
        const QString said = namedControl<QLabel>(window, "MessageLabel")->text();
        // The note names both rates, the source's and the import's. With equal rates neither
        // sentence may appear, which is why the same flag serves both checks.
        EXPECT_EQ(said.contains(QStringLiteral("counts at %1 fps").arg(QLatin1String(c.sourceRate))), c.note)
            << said.toStdString();
        EXPECT_EQ(said.contains(QStringLiteral("counts at %1 fps").arg(QLatin1String(c.importRate))), c.note);

        window->CreateCorantineFile();
        Main *made = window->lastmain;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->style->framerate, QString::fromLatin1(c.importRate)) << c.sourceRate;
        EXPECT_EQ(made->movieSection().FrameRateMenu()->currentText(), QString::fromLatin1(c.importRate));
        EXPECT_EQ(made->style->size, 41); // the source's style
        // The document has computed this frame from its label at its own rate. If it counted at
        // the source's 24, the 40 of the first row would not come out.
        EXPECT_EQ(made->Titlelist()->titletcstarts.value(0), c.firstFrame) << c.sourceRate;
        EXPECT_EQ(source->style->framerate, QString::fromLatin1(c.sourceRate)); // the source stays as it was
        // Both documents go before the next row, whose source bears the same name.
        closeNow(made);
        closeNow(source);
    }

    // The note follows the language, as the window's labels do.
    Main *film = document(QStringLiteral("Film"));
    film->movieSection().FrameRateMenu()->Settext(QStringLiteral("24"));
    TitleListConverterWindow *window = converterWindow();
    namedControl<PopUpMenu2>(window, "FPSmenu")->Settext(QStringLiteral("25"));
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(film);
    window->FileImport(file);
    window->waitForRun();
    // Switched after the run, without converting again: the note already on show has to change its
    // language by itself.
    app->switchLanguage(QStringLiteral("German"));
    EXPECT_EQ(namedControl<QLabel>(window, "MessageLabel")->text(),
              s("Die Stilvorlage zählt mit 24 fps: Das neue Dokument übernimmt nur ihren Stil und zählt mit 25 fps, "
                "wie umgewandelt."));
    // Back to English, so that the tests after this one find the language they expect.
    app->switchLanguage(QStringLiteral("English"));
}

TEST_F(TitleListConverterWindowTest, TheStyleSourceConvertsAgainOnlyWhenItChanges)
{
    Main *one = document(QStringLiteral("One"));
    Main *two = document(QStringLiteral("Two"));
    TitleListConverterWindow *window = converterWindow();
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(one);
    window->FileImport(FileRef(subripFixture));
    window->waitForRun();
    // Entering the popup brings its list of documents up to date. As the choice stays the same, no
    // run may come of it.
    namedControl<DocumentSelector>(window, "DocumentSelector1")->Event_MouseEnter();
    EXPECT_FALSE(window->isRunning());
    namedControl<DocumentSelector>(window, "DocumentSelector1")->SetDocument(two);
    // The run starts within the call that changes the source, so it can be seen before any event
    // is processed.
    EXPECT_TRUE(window->isRunning());
    window->waitForRun();
}

TEST_F(TitleListConverterWindowTest, ARunUsesTheApplicationsSplitDistance)
{
    app->splitdistance = 10;
    TitleListConverterWindow *window = converterWindow(QStringLiteral("Caption Oneliner"));
    window->FileImport(write(QStringLiteral("captions.txt"), "10:00:01:00 A\n10:00:05:00"));
    window->waitForRun();
    // The first caption has no out point of its own. It ends the split distance before the next
    // one begins: 10:00:05:00 less 10 frames is 10:00:04:15 at 25 frames a second.
    EXPECT_EQ(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText(), QStringLiteral("/file 0001\n/tc 10:00:01:00 10:00:04:15\nA"));
}

TEST_F(TitleListConverterWindowTest, ClearEmptiesBothPanesAndLeavesTheCommandUnhandled)
{
    TitleListConverterWindow *window = converterWindow();
    window->FileImport(FileRef(subripFixture));
    window->waitForRun();
    ASSERT_FALSE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().isEmpty());
    // The result is false although the panes are emptied: the command counts as not handled.
    EXPECT_FALSE(window->_EditClear_Action());
    window->waitForRun();
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "ImportField")->toPlainText().isEmpty());
    EXPECT_TRUE(namedControl<QPlainTextEdit>(window, "TextField")->toPlainText().isEmpty());
}

TEST_F(TitleListConverterWindowTest, TheLanguageTableRelabelsTheWindow)
{
    TitleListConverterWindow *window = converterWindow();
    // Only three keys, so that the fallback for a key missing from the table is tested as well.
    const QHash<QString, QString> table = {{"importtitle", "Importieren"}, {"importimport", "Einlesen"},
                                           {"importdocument", "Dokument"}};
    // The function refers to the local table and must not outlive it, so it is taken out again
    // before the test ends.
    Labels::setLookup([&table](const QString &key) -> std::optional<QString> {
        const auto found = table.constFind(key);
        return found == table.constEnd() ? std::nullopt : std::optional<QString>(*found);
    });
    window->SetLanguage();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Importieren"));
    EXPECT_EQ(namedControl<QLabel>(window, "ImportLabel")->text(), QStringLiteral("Einlesen"));
    // The label above the source pane and the button share one key and change together.
    EXPECT_EQ(namedControl<QPushButton>(window, "ImportButton")->text(), QStringLiteral("Einlesen"));
    EXPECT_EQ(namedControl<QPushButton>(window, "CorantineButton")->text(), QStringLiteral("Dokument"));
    // The table has no entry for this label, so it keeps its own text.
    EXPECT_EQ(namedControl<QLabel>(window, "TextlistLabel")->text(), QStringLiteral("Titlelist"));
    // Takes the test's table out, so that the switch to French finds the application's own labels.
    Labels::setLookup({});
    app->switchLanguage(QStringLiteral("French"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Importer"));
}

} // namespace

// Return in an open popup closes it on the row it stands on and presses no
// button; Return that reaches the window presses the default one.
TEST_F(TitleListConverterWindowTest, ReturnInAnOpenPopupChoosesItsRowAndPressesNoButton)
{
    TitleListConverterWindow *window = converterWindow();
    auto *encoding = namedControl<PopUpMenu2>(window, "TextEncodingMenu");
    encoding->Settext(QStringLiteral("MacRoman"));
    window->waitForRun();
    ASSERT_TRUE(namedControl<QPushButton>(window, "ImportButton")->isEnabled());
    encoding->setFocus();
    encoding->showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // Moves to the row in the open list without choosing it yet; the choice is left to the Return
    // that follows.
    encoding->view()->setCurrentIndex(encoding->model()->index(encoding->findText(QStringLiteral("UTF-8")), 0));
    // Sent to the list, which has the keyboard while the popup is open. No open dialog may have
    // been asked for afterwards.
    QTest::keyClick(encoding->view(), Qt::Key_Return);
    window->waitForRun();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(encoding->currentText(), QStringLiteral("UTF-8"));
    EXPECT_TRUE(ui().choices().isEmpty());

    ui().answerOpenFile(FileRef());
    // The popup is closed now, so the key it receives goes on to the window and presses the import
    // button. The dialog that was asked for is the proof.
    QTest::keyClick(encoding, Qt::Key_Return);
    ASSERT_EQ(ui().choices().size(), 1);
    EXPECT_EQ(ui().choices()[0].prompt, QStringLiteral("Select a Title List"));
}

// After a language switch the style popup names the untitled documents as
// their windows do, the chosen one still chosen; what was converted with it
// is not converted again, now or when the pointer enters the popup.
TEST_F(TitleListConverterWindowTest, ALanguageSwitchRenamesTheStyleSourcesAndKeepsTheChosenOne)
{
    app->switchLanguage(QStringLiteral("English"));
    document(QStringLiteral("Untitled 1"));
    Main *second = document(QStringLiteral("Untitled 2"));
    TitleListConverterWindow *window = converterWindow();
    auto *sources = namedControl<DocumentSelector>(window, "DocumentSelector1");
    // The second document is chosen, so that a list rebuilt with its first row selected would be
    // noticed.
    sources->SetDocument(second);
    window->FileImport(FileRef(subripFixture));
    window->waitForRun();

    app->switchLanguage(QStringLiteral("German"));
    EXPECT_EQ(second->windowTitle(), s("Unbenannt 2"));
    EXPECT_EQ(sources->currentText(), s("Unbenannt 2"));
    // The name alone could be right by chance; the entry must still lead to the same document.
    EXPECT_EQ(sources->GetDocument(false), second);
    EXPECT_FALSE(window->isRunning());
    // This brings the list up to date once more. The renamed entry has to be recognised as the
    // document already converted with, or a run would start.
    sources->Event_MouseEnter();
    EXPECT_EQ(sources->currentText(), s("Unbenannt 2"));
    EXPECT_FALSE(window->isRunning());
    app->switchLanguage(QStringLiteral("English"));
    EXPECT_EQ(sources->currentText(), s("Untitled 2"));
}
