/*
 * Follows the application object from construction through its start to the opening of documents,
 * templates and job files. Some tests raise the events directly; others call start, which only
 * queues its work, and then turn the event loop a bounded number of times to see each stage.
 * Window places, the untitled counter and the recent list are state in the application object that
 * one opening leaves for the next, so the order of calls within a test matters. Job files take a
 * path of their own: they lead to a question or a message, never to a document window or a recent
 * entry.
 */
#include "app/AppFixture.h"

#include "dialogs/About.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"
#include "style/Subtitle.h"

#include <QGuiApplication>

TEST_F(AppTest, PropertiesHoldTheirConstructionValuesBeforeOpen)
{
    EXPECT_EQ(app->MainLeft, 0);
    EXPECT_TRUE(app->exportformat.isEmpty());
    EXPECT_EQ(app->style, nullptr);
    EXPECT_TRUE(app->recentfiles.isEmpty());
    EXPECT_TRUE(app->templatefiles.isEmpty());
    EXPECT_FALSE(app->languagedict.has_value());
    // The instance is reachable from construction on, before the open event has filled in any
    // default.
    EXPECT_EQ(App::instance(), app.get());
}

TEST_F(AppTest, OpenSetsTheDefaultsOnAFirstStart)
{
    app->Event_Open();
    EXPECT_EQ(app->MainLeft, 21);
    EXPECT_EQ(app->MainTop, 48);
    EXPECT_EQ(app->MainWidth, 600);
    EXPECT_EQ(app->MainHeight, 422);
    // Half of a 1440 x 900 screen: 720 and 450.
    EXPECT_EQ(app->MonitorLeft, 720);
    EXPECT_EQ(app->MonitorTop, 450);
    EXPECT_EQ(app->findleft, 510);
    EXPECT_EQ(app->findtop, 382);
    EXPECT_EQ(app->monitorsize, 0);
    EXPECT_EQ(app->exportformat, s("TIFF-RLE"));
    EXPECT_EQ(app->pictextension, s(".pct"));
    EXPECT_EQ(app->tiffcreator, s("prvw"));
    EXPECT_EQ(app->editortextsize, 12);
    EXPECT_EQ(app->splitdistance, 3);
    EXPECT_EQ(app->readingspeed, 12);
    EXPECT_TRUE(app->stltapeoffset);
    EXPECT_EQ(app->language, s("English"));
    EXPECT_TRUE(app->qtok);
    EXPECT_TRUE(app->firsttime);
    ASSERT_NE(app->style, nullptr);
    EXPECT_EQ(app->style->standard, s("PAL"));
    ASSERT_TRUE(app->languagedict.has_value());
    EXPECT_EQ(app->GetLabel(s("filenew")), s("New"));
    EXPECT_TRUE(app->templatefiles.isEmpty());
}

TEST_F(AppTest, HalvingTheScreenDropsTheFraction)
{
    // Odd sizes give halves of 720.5 and 450.5, which must come out as 720 and 450. The find
    // window's top stays at 382, the same as on the even screen.
    screens.setSizes({QSize(1441, 901)});
    app->Event_Open();
    EXPECT_EQ(app->MonitorTop, 450);
    EXPECT_EQ(app->MonitorLeft, 720);
    EXPECT_EQ(app->findtop, 382);
}

TEST_F(AppTest, NewDocumentPlacesTheWindowWithinTheScreen)
{
    struct Case {
        int left, top, width, height;
        QSize screen;
        QRect expected;
    };
    // The cut rows keep the position and shorten the size: 1440 - 600 leaves a width of 840, and
    // 900 - 300 a height of 600. The last row has too little room even for the minimum of 700 x
    // 313, so the window moves to 1440 - 700 = 740 and 900 - 313 = 587.
    const Case cases[] = {
        {21, 48, 600, 422, {1440, 900}, {21, 48, 700, 422}},     // minimum width 700
        {2000, 48, 600, 422, {1440, 900}, {0, 48, 700, 422}},    // beyond the screen
        {-5, 20, 600, 422, {1440, 900}, {0, 48, 700, 422}},      // above the top margin
        {600, 48, 1000, 422, {1440, 900}, {600, 48, 840, 422}},  // cut at the right edge
        {21, 300, 600, 800, {1440, 900}, {21, 300, 700, 600}},   // cut at the bottom edge
        {1400, 800, 600, 422, {1440, 900}, {740, 587, 700, 313}}, // moved so it fits at its minimum
    };
    for (const Case &c : cases) {
        screens.setSizes({c.screen});
        // All four values are set again for each case, because making a window writes the
        // corrected place and size back into them.
        app->MainLeft = c.left;
        app->MainTop = c.top;
        app->MainWidth = c.width;
        app->MainHeight = c.height;
        PlaceholderWindow *window = newDocument();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->geometry(), c.expected) << c.left << "," << c.top;
        EXPECT_EQ(QRect(app->MainLeft, app->MainTop, app->MainWidth, app->MainHeight), c.expected);
        // A new window stands off the ones already open, so one left over from this case could
        // shift the next from its expected place.
        window->CloseAnyway();
    }
}

TEST_F(AppTest, UntitledWindowsAreNumberedFromOneCounter)
{
    app->openlanguage();
    app->exportformat = s("PNG");
    app->PageSetup = s("A4");
    EXPECT_EQ(newDocument()->windowTitle(), s("Untitled 1"));
    PlaceholderWindow *second = newDocument();
    EXPECT_EQ(second->windowTitle(), s("Untitled 2"));
    // The export format and page setup pass from the application to each window as it is made.
    EXPECT_EQ(second->exportformat, s("PNG"));
    EXPECT_EQ(second->PageSetup, s("A4"));
    // Closing a window does not give its number back: the next untitled one is 3, not 2.
    second->CloseAnyway();

    const FileRef templateFile = writeFile(s("Lower third.crn"), "template titles");
    app->templatefiles = {templateFile};
    ASSERT_TRUE(app->TemplateMenuItem_Action(0));
    auto *fromTemplate = qobject_cast<PlaceholderWindow *>(app->nthDocWindow(0));
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_EQ(fromTemplate->windowTitle(), s("Untitled 3"));
    // A window made from a template has no file of its own, takes the next untitled number and
    // starts unchanged, unlike one opened from a document.
    EXPECT_TRUE(fromTemplate->document.isNull());
    EXPECT_FALSE(fromTemplate->HasChanged());
    EXPECT_TRUE(fromTemplate->editor()->toPlainText().isEmpty());
    // The opening file is empty again, so the next new window is a plain untitled one.
    EXPECT_TRUE(app->openingfile.isNull());
    EXPECT_EQ(newDocument()->windowTitle(), s("Untitled 4"));
}

TEST_F(AppTest, WithoutALanguageTableTheTitleIsTheNumberAlone)
{
    // No language table has been loaded, so the label is empty and adds nothing to the title.
    EXPECT_EQ(app->GetLabel(s("Untitled")), QString());
    EXPECT_EQ(newDocument()->windowTitle(), s("1"));
}

TEST_F(AppTest, JobFilesAreKnownByTheirEnding)
{
    // Only the last ending counts, in either case, and the dot is part of it: .job with nothing
    // before it is a job, while job without a dot and run.job.crn are not.
    const struct {
        const char *name;
        bool job;
    } cases[] = {{"run.job", true}, {"RUN.JOB", true}, {"a.jobs", false}, {"job", false}, {".job", true},
                 {"run.job.crn", false}};
    for (const auto &c : cases)
        EXPECT_EQ(App::isJobFile(FileRef(s("/tmp/") + s(c.name))), c.job) << c.name;
}

TEST_F(AppTest, AJobFileOpensNoWindowAndIsNoRecentDocument)
{
    const FileRef job = writeFile(s("NIGHTLY.JOB"));
    // The file must lead to one message that names it, and leave no window, recent entry or
    // pending opening file behind.
    ui().expectMessage();
    app->Event_OpenDocument(job);
    EXPECT_TRUE(ui().shown().last().contains(s("NIGHTLY.JOB")));
    EXPECT_EQ(app->nthDocWindow(0), nullptr);
    EXPECT_TRUE(app->recentfiles.isEmpty());
    EXPECT_TRUE(app->openingfile.isNull());
}

// A job that turns night.srt into night.txt.
const char *const nightJob = "<?xml version=\"1.0\"?><xmldict>"
                             "<key>importpath</key><string>night.srt</string>"
                             "<key>importformat</key><string>Subrip (.srt)</string>"
                             "<key>exportpath</key><string>night.txt</string>"
                             "<key>exportformat</key><string>Text</string></xmldict>";

TEST_F(AppTest, AJobFromTheDesktopRunsOnlyWhenTheUserSaysSo)
{
    writeFile(s("night.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    const FileRef job = writeFile(s("night.job"), nightJob);
    // The job names night.txt without a folder, and the output is expected next to the job file,
    // not in the directory the tests run from.
    const QString output = home.path() + s("/night.txt");
    // Cancel has to come first: the output does not exist yet, so its absence proves that nothing
    // ran. After run the file would be there in any case.
    for (const char *button : {"cancel", "run"}) {
        ui().answer(s(button));
        app->Event_OpenDocument(job);
        // The question shows the full path of the output, so the user sees what would be written
        // before agreeing.
        EXPECT_TRUE(ui().shown().last().contains(output)) << button;
        EXPECT_EQ(QFile::exists(output), s(button) == s("run")) << button;
    }
    EXPECT_EQ(app->nthDocWindow(0), nullptr);
    EXPECT_TRUE(app->recentfiles.isEmpty());
}

TEST_F(AppTest, OpenDocumentMakesOneWindowPerFile)
{
    const FileRef file = writeFile(s("Interview.crn"));
    app->Event_OpenDocument(file);
    DocumentWindow *window = app->nthDocWindow(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), s("Interview.crn"));
    EXPECT_TRUE(window->document.sameFile(file));
    // The first opening puts the file in the recent list, newest first; the second file then goes
    // in front of it.
    EXPECT_EQ(app->recentfiles, QList<FileRef>{file});

    const FileRef other = writeFile(s("Other.crn"));
    app->Event_OpenDocument(other);
    // The same file by another path brings its window to the front.
    app->Event_OpenDocument(FileRef(home.path() + s("/./Interview.crn")));
    EXPECT_EQ(app->nthDocWindow(0), window);
    EXPECT_EQ(app->nthDocWindow(2), nullptr);
    // Opening a file that already has a window changes the window order only. The recent list
    // keeps Other.crn first, as it was before.
    EXPECT_EQ(app->recentfiles, (QList<FileRef>{other, file}));
}

TEST_F(AppTest, TheWaitCursorShowsWhileADocumentOpens)
{
    const FileRef file = writeFile(s("Long.crn"));
    bool waitingInWindow = false;
    // The factory is called in the middle of an opening, which is the one moment to see the wait
    // cursor. It holds a local variable by reference, so no window may be made through it after
    // the test body ends.
    app->setDocumentWindowFactory([&] {
        waitingInWindow = ui().waitCursor();
        return new PlaceholderWindow;
    });
    app->Event_OpenDocument(file);
    ASSERT_NE(app->nthDocWindow(0), nullptr);
    EXPECT_TRUE(waitingInWindow);
    EXPECT_FALSE(ui().waitCursor());
}

TEST_F(AppTest, AFileThatCannotBeReadOpensNoWindowAndIsNotRemembered)
{
    PlaceholderWindow *untitled = newDocument();
    const FileRef missing(home.path() + s("/gone.crn"));
    ui().expectMessage();
    app->Event_OpenDocument(missing);
    EXPECT_EQ(ui().shown().size(), 1);
    EXPECT_EQ(app->nthDocWindow(0), untitled);
    EXPECT_EQ(app->nthDocWindow(1), nullptr);
    // The failed opening must also leave the untitled window as the active document, not a window
    // that was given up.
    EXPECT_EQ(app->actmain, untitled);
    EXPECT_TRUE(app->recentfiles.isEmpty());

    // Open... with the first untitled window in front keeps that window.
    untitled->setWindowTitle(app->GetLabel(s("Untitled")) + s("1"));
    ui().answerOpenFile(missing);
    ui().expectMessage();
    EXPECT_TRUE(app->FileOpen_Action());
    // Carries out deletions that are still queued, so a window closed but not yet deleted cannot
    // pass for one that was kept.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->nthDocWindow(0), untitled);
}

TEST_F(AppTest, StartRaisesOpenThenEachFileOneByOne)
{
    const FileRef a = writeFile(s("a.crn"));
    const FileRef b = writeFile(s("b.crn"));
    app->start({a, b});
    EXPECT_FALSE(app->qtok); // nothing before the loop runs
    // The open event and the files are handled in separate turns of the loop; five turns are
    // enough for the three steps here.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(app->qtok);
    EXPECT_EQ(app->nthDocWindow(0)->windowTitle(), s("b.crn"));
    EXPECT_EQ(app->nthDocWindow(1)->windowTitle(), s("a.crn"));
    EXPECT_EQ(app->nthDocWindow(2), nullptr);
    // With files to open, the start makes no untitled window, so the counter has not moved.
    EXPECT_EQ(app->untitledcount, 0);
    EXPECT_TRUE(app->firsttime);
}

// The splash is on the screen before the template folder is read, and the
// templates are known before the first document window opens.
TEST_F(AppTest, StartShowsTheSplashBeforeReadingTheTemplates)
{
    // Opening for writing creates an empty template file, and the temporary object closes it at
    // the end of the statement.
    QFile(app->GetTemplatesFolder().child(s("News.crn")).path()).open(QIODevice::WriteOnly);
    const FileRef a = writeFile(s("a.crn"));
    app->start({a});
    // Both loops share this count, at most 5 turns for the first and 10 in all, so a start that
    // stalls fails an assertion instead of hanging the test.
    int turns = 0;
    while (!app->qtok && turns++ < 5)
        QCoreApplication::processEvents();
    ASSERT_TRUE(app->qtok);
    ASSERT_NE(About::current(), nullptr);
    EXPECT_TRUE(About::current()->isVisible());
    // The open event is done and the splash is visible, but the template folder is still unread
    // and no window exists: these are later turns of the loop.
    EXPECT_TRUE(app->templatefiles.isEmpty());
    EXPECT_EQ(app->nthDocWindow(0), nullptr);
    while (!app->nthDocWindow(0) && turns++ < 10)
        QCoreApplication::processEvents();
    ASSERT_NE(app->nthDocWindow(0), nullptr);
    ASSERT_EQ(app->templatefiles.size(), 1);
    EXPECT_EQ(app->templatefiles.first().name(), s("News.crn"));
}

TEST_F(AppTest, UnhandledOutOfBoundsIsTakenSilently)
{
    // True means the exception is taken care of and the program goes on; the other two give false,
    // which leaves them unhandled.
    EXPECT_TRUE(app->Event_UnhandledException(OutOfBoundsError()));
    EXPECT_FALSE(app->Event_UnhandledException(NilObjectError()));
    EXPECT_FALSE(app->Event_UnhandledException(std::runtime_error("other")));
}

TEST_F(AppTest, AJobIsKnownByWhatItHoldsWhereverItIsOpened)
{
    writeFile(s("night.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    // The ending is .xml, so only the contents can tell that this is a job.
    const FileRef job = writeFile(s("good-desktop.xml"), nightJob);
    ui().answer(s("cancel"));
    app->Event_OpenDocument(job);
    ASSERT_EQ(ui().shown().size(), 1);
    EXPECT_TRUE(ui().shown().first().contains(home.path() + s("/night.txt")));
    EXPECT_EQ(app->nthDocWindow(0), nullptr);
    EXPECT_TRUE(app->recentfiles.isEmpty());

    // Recent Files and Open reach the same question.
    app->recentfiles = {job};
    ui().answer(s("cancel"));
    EXPECT_TRUE(app->RecentDocumentMenu_Action(0));
    // Two answers for one command: the first chooses the file, the second answers the question
    // about running the job.
    ui().answerOpenFile(job);
    ui().answer(s("cancel"));
    EXPECT_TRUE(app->FileOpen_Action());
    // One question for each of the three ways in. Choosing the file is not counted among the
    // messages shown.
    EXPECT_EQ(ui().shown().size(), 3);
    EXPECT_EQ(app->nthDocWindow(0), nullptr);
}

TEST_F(AppTest, AMissingRecentDocumentSaysSoAndLeavesTheList)
{
    app->openlanguage();
    const FileRef kept = writeFile(s("Kept.crn"));
    const FileRef gone = writeFile(s("Gone.crn"));
    app->AddRecent(kept);
    // The newest entry goes first, so Gone.crn is at 0 and Kept.crn at 1. The file is deleted only
    // afterwards, which leaves an entry without a file.
    app->AddRecent(gone);
    ASSERT_TRUE(QFile::remove(gone.path()));
    ui().expectMessage();
    EXPECT_TRUE(app->RecentDocumentMenu_Action(0));
    ASSERT_EQ(ui().shown().size(), 1);
    EXPECT_TRUE(ui().shown().first().contains(gone.path()));
    EXPECT_TRUE(ui().shown().first().contains(s("cannot be found"))) << ui().shown().first().toStdString();
    EXPECT_FALSE(ui().shown().first().contains(s("no document chosen")));
    EXPECT_EQ(app->recentfiles, QList<FileRef>{kept});
    EXPECT_EQ(app->nthDocWindow(0), nullptr);
}

TEST_F(AppTest, AFileRefusedAtStartLetsTheOthersOpenAndNoneOpeningStartsUntitled)
{
    const FileRef good = writeFile(s("doc1.crn"));
    // The placeholder window cannot read a folder.
    const FileRef unreadable(home.path());
    app->start({unreadable, good});
    // The box must not end the start, nor its closing the session.
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    // Raised by hand in the middle of the start, as when the message box closes while no document
    // is open. No preferences file may appear, since writing it belongs to the end of a session.
    app->lastWindowClosed();
    EXPECT_FALSE(app->getpreffolderitem().exists());
    ui().expectMessage();
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(ui().shown().size(), 1);
    ASSERT_NE(app->nthDocWindow(0), nullptr);
    EXPECT_EQ(app->nthDocWindow(0)->windowTitle(), s("doc1.crn"));
    EXPECT_EQ(app->nthDocWindow(1), nullptr);
    // The second start needs an empty screen, or the window of doc1.crn would pass for the
    // untitled one.
    closeEveryWindow();

    app->start({unreadable});
    ui().expectMessage();
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
    ASSERT_NE(app->nthDocWindow(0), nullptr);
    EXPECT_TRUE(app->nthDocWindow(0)->document.isNull());
    // The first start opened a document and used no number, so the untitled window made here is
    // the first to be counted.
    EXPECT_EQ(app->untitledcount, 1);
}

TEST_F(AppTest, EachNewDocumentWindowStandsOffTheOnesBefore)
{
    PlaceholderWindow *first = newDocument();
    PlaceholderWindow *second = newDocument();
    // Each window steps 24 to the right and 24 down from the one before, so the third stands 48
    // and 48 from the first. The size must not shrink along the way.
    EXPECT_EQ(second->geometry().topLeft(), first->geometry().topLeft() + QPoint(24, 24));
    EXPECT_EQ(second->size(), first->size());
    PlaceholderWindow *third = newDocument();
    EXPECT_EQ(third->geometry().topLeft(), first->geometry().topLeft() + QPoint(48, 48));

    // Opened documents come off each other too.
    app->Event_OpenDocument(writeFile(s("One.crn")));
    DocumentWindow *one = app->nthDocWindow(0);
    app->Event_OpenDocument(writeFile(s("Two.crn")));
    DocumentWindow *two = app->nthDocWindow(0);
    ASSERT_NE(one, two);
    const QPoint off = two->geometry().topLeft() - one->geometry().topLeft();
    EXPECT_GT(off.x(), 0);
    EXPECT_GT(off.y(), 0);
    // The horizontal and vertical steps are added together: 24 and 24 would give 48. The test asks
    // only for a visible step in both directions, not for an exact one.
    EXPECT_GE(off.manhattanLength(), 24);
}
