/*
 * Calls the application object's menu handlers and its quit directly, then checks which document
 * windows are open, their order from front to back, and what was asked or shown. Answers and
 * expected messages are queued before the call that needs them, because the scripted interaction
 * takes them while the handler runs and an unexpected modal fails the test. The later tests follow
 * a quit through its two stages, first the save questions of the changed documents, then the
 * writing of the preferences, and cancel it at either one.
 */
#include "app/AppFixture.h"

#include "shell/MenuItems.h"

#include <QDir>

#include <algorithm>

// The Open command closes the front window only when it is the unchanged
// first untitled window.
TEST_F(AppTest, OpenClosesTheUnchangedFirstUntitledWindow)
{
    // With the language table loaded, new windows are titled Untitled 1 or Untitled 2; without it
    // the title would be the number alone.
    app->openlanguage();
    struct Case {
        int number;
        bool changed;
        bool withFile;
        bool closes;
    };
    // Each later row breaks one condition of the first: a changed window, the second untitled
    // window, a window that has a file. Only the first row lets the front window go.
    const Case cases[] = {
        {1, false, false, true},
        {1, true, false, false},
        {2, false, false, false},
        {1, false, true, false},
    };
    int run = 0;
    for (const Case &c : cases) {
        // The pointer turns null if the window is deleted, so the check below counts a window as
        // closed whether it is only hidden or already gone.
        QPointer<DocumentWindow> front;
        if (c.withFile) {
            app->Event_OpenDocument(writeFile(s("Doc%1.crn").arg(run).toUtf8().constData()));
            front = app->nthDocWindow(0);
        } else {
            // A new window takes the counter plus one: for number 2 the counter is set to 1 and
            // the window becomes the second untitled one.
            app->untitledcount = c.number - 1;
            PlaceholderWindow *window = newDocument();
            if (c.changed)
                change(window);
            front = window;
        }
        ASSERT_EQ(app->actmain, front);
        // The run number keeps the names apart. The window of Chosen0.crn is still open in the
        // next case, and choosing the same file again would find that window instead of opening
        // one.
        ui().answerOpenFile(writeFile(s("Chosen%1.crn").arg(run).toUtf8().constData()));
        EXPECT_TRUE(app->FileOpen_Action());
        EXPECT_EQ(front && front->isVisible(), !c.closes) << "case " << run;
        EXPECT_EQ(app->nthDocWindow(0)->windowTitle(), s("Chosen%1.crn").arg(run));
        if (front)
            front->CloseAnyway();
        ++run;
    }
}

TEST_F(AppTest, OpenOffersDocumentsOrEveryFileAsTheOptionKeyWasAtEnabling)
{
    app->openlanguage();
    app->Event_EnableMenuItems();
    EXPECT_EQ(FileOpen()->text(), s("Open..."));
    ui().answerOpenFile(FileRef());
    app->FileOpen_Action();
    keys.setModifiers(Qt::AltModifier);
    app->Event_EnableMenuItems();
    EXPECT_TRUE(app->openany);
    EXPECT_EQ(FileOpen()->text(), s("Open Any..."));
    // The key is released before the command runs, so the missing filter in the second choice can
    // only come from the state kept when the menu items were enabled.
    keys.setModifiers(Qt::NoModifier);
    ui().answerOpenFile(FileRef());
    app->FileOpen_Action();
    ASSERT_EQ(ui().choices().size(), 2);
    EXPECT_EQ(ui().choices().at(0).filters, QStringList{s("Corantine (*.crn)")});
    EXPECT_EQ(ui().choices().at(1).filters, QStringList{});
}

TEST_F(AppTest, RecentAndWindowItemsOpenTheirEntries)
{
    const FileRef a = writeFile(s("a.crn"));
    const FileRef b = writeFile(s("b.crn"));
    app->recentfiles = {a, b};
    // Entries count from 0, so 1 is b.crn; opening it also moves it to the head of the recent
    // list.
    EXPECT_TRUE(app->RecentDocumentMenu_Action(1));
    EXPECT_EQ(app->nthDocWindow(0)->windowTitle(), s("b.crn"));
    EXPECT_EQ(app->recentfiles.first(), b);
    PlaceholderWindow *untitled = newDocument();
    EXPECT_EQ(app->nthDocWindow(0), untitled);
    // The untitled window stands at 0 and b.crn behind it at 1, so this brings an open window
    // forward and opens nothing.
    EXPECT_TRUE(app->WindowsDocument_Action(1));
    EXPECT_EQ(app->nthDocWindow(0)->windowTitle(), s("b.crn"));
    EXPECT_TRUE(untitled->isVisible()); // a recent item closes no untitled window
}

TEST_F(AppTest, HelpItemsOpenTheWebPageAndAMailMessage)
{
    EXPECT_TRUE(app->HelpOnlineHelp_Action());
    EXPECT_TRUE(app->HelpMail_Action());
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls.at(0).scheme(), s("https"));
    EXPECT_EQ(urls.at(1).scheme(), s("mailto"));
    EXPECT_TRUE(urls.at(1).toString().contains(s("subject=Corantine")));
}

TEST_F(AppTest, HelpItemsSayWhenNothingCanOpenThem)
{
    linksOpen = false; // no browser, no mail program
    // One expected message for each of the two commands; a message nobody expects would fail the
    // test.
    ui().expectMessage();
    ui().expectMessage();
    EXPECT_TRUE(app->HelpOnlineHelp_Action());
    EXPECT_TRUE(app->HelpMail_Action());
    ASSERT_EQ(ui().shown().size(), 2);
    EXPECT_EQ(ui().shown().at(0), s("No web browser could open https://corantine.example/help."));
    EXPECT_TRUE(ui().shown().at(1).startsWith(s("No mail program could open mailto:")));
}

TEST_F(AppTest, FindingDocumentWindowsFrontToBack)
{
    PlaceholderWindow *back = newDocument();
    PlaceholderWindow *front = newDocument();
    QWidget tool;
    // A plain widget in front of both documents must not be counted. In the window order the tool
    // is at 0, front at 1 and back at 2, yet the documents are numbered 0 and 1, and 2 gives null.
    WindowOrder::instance().bringToFront(&tool);
    EXPECT_EQ(app->nthDocWindow(0), front);
    EXPECT_EQ(app->nthDocWindow(1), back);
    EXPECT_EQ(app->nthDocWindow(2), nullptr);
    EXPECT_EQ(app->nthDocWindow(-1), nullptr);
    EXPECT_EQ(app->nthDocWindow(3), nullptr);
    EXPECT_EQ(app->ReturnOpenDoc(FileRef()), nullptr);
    EXPECT_EQ(app->ReturnOpenDoc(FileRef(s("/nowhere.crn"))), nullptr); // untitled windows never match
}

TEST_F(AppTest, CloseAllAsksEachDocumentWindowOnce)
{
    PlaceholderWindow *first = newDocument();
    PlaceholderWindow *middle = newDocument();
    PlaceholderWindow *last = newDocument();
    QWidget tool;
    WindowOrder::instance().bringToFront(&tool);
    // Only the middle window asks, so one answer is enough. The windows on both sides of it must
    // close, which shows that Cancel keeps its own window open and does not stop the others from
    // closing.
    change(middle);
    ui().answer(s("Cancel"));
    app->closeall();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(middle->isVisible());
    EXPECT_FALSE(last->isVisible());
    EXPECT_TRUE(tool.isVisible());
    EXPECT_EQ(ui().pendingAnswers(), 0);
}

TEST_F(AppTest, QuitStopsWhenASaveQuestionIsCancelled)
{
    app->Event_Open();
    PlaceholderWindow *window = newDocument();
    change(window);
    ui().answer(s("Cancel"));
    EXPECT_FALSE(app->Quit());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(app->quitting());
    // No preferences file yet: the cancelled quit stopped before the stage that writes it.
    EXPECT_FALSE(app->getpreffolderitem().exists());

    ui().answer(s("NoSave"));
    EXPECT_TRUE(app->Quit());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(app->getpreffolderitem().exists());
}

TEST_F(AppTest, EachQuestionAtQuitIsAboutADocumentBroughtToTheFront)
{
    app->Event_Open();
    PlaceholderWindow *behind = newDocument();
    PlaceholderWindow *minimised = newDocument();
    PlaceholderWindow *front = newDocument();
    for (PlaceholderWindow *window : {behind, minimised, front})
        change(window);
    minimised->showMinimized();
    WindowOrder::instance().bringToFront(front);
    struct Asked {
        QObject *about;
        QWidget *front;
        bool minimised;
    };
    QList<Asked> asked;
    // The state is recorded at the moment of each question, since the quit may change the front
    // window and the minimised state again before it returns.
    ui().whenAsked([&asked](const Question &question) {
        const auto *window = qobject_cast<QWidget *>(question.window);
        asked.append({question.window, WindowOrder::instance().front(), window && window->isMinimized()});
    });
    ui().answer(s("NoSave"));
    ui().answer(s("NoSave"));
    ui().answer(s("Cancel"));
    EXPECT_FALSE(app->Quit());
    ASSERT_EQ(asked.size(), 3);
    QList<QObject *> about;
    for (const Asked &question : asked) {
        about.append(question.about);
        EXPECT_EQ(question.front, question.about);
        EXPECT_FALSE(question.minimised);
    }
    // Both lists are sorted by address, so the test demands one question for each document but no
    // particular order among them.
    std::ranges::sort(about);
    QList<QObject *> documents{behind, minimised, front};
    std::ranges::sort(documents);
    EXPECT_EQ(about, documents);
}

// Cancel at any question of the quit leaves the documents minimised that
// were, those answered before it as well.
TEST_F(AppTest, CancelAtQuitMinimisesAgainTheDocumentsItShowed)
{
    const struct {
        const char *answers[3];
    } cases[] = {
        {{"Cancel", "", ""}},
        {{"NoSave", "Cancel", ""}},
        {{"NoSave", "NoSave", "cancel"}}, // at the preferences that cannot be written
    };
    app->Event_Open();
    // A folder at the path of the preferences file makes the write fail, so the third case gets a
    // third question after both documents are answered.
    ASSERT_TRUE(QDir().mkpath(app->getpreffolderitem().path()));
    for (const auto &c : cases) {
        PlaceholderWindow *minimised = newDocument();
        PlaceholderWindow *front = newDocument();
        change(minimised);
        change(front);
        minimised->showMinimized();
        WindowOrder::instance().bringToFront(front);
        for (const char *answer : c.answers) {
            if (*answer)
                ui().answer(s(answer));
        }
        EXPECT_FALSE(app->Quit()) << c.answers[0];
        // Every queued answer was used. In the second case that means two questions, and a third
        // would have failed the test for want of an answer.
        EXPECT_EQ(ui().pendingAnswers(), 0) << c.answers[0];
        EXPECT_TRUE(minimised->isMinimized()) << c.answers[0];
        EXPECT_FALSE(front->isMinimized()) << c.answers[0];
        // Closes without a save question, so the next case starts with its own two windows only.
        for (PlaceholderWindow *window : {minimised, front})
            window->CloseAnyway();
    }
}

TEST_F(AppTest, CancelAtThePreferencesQuestionLeavesEveryDocumentOpen)
{
    app->Event_Open();
    PlaceholderWindow *untouched = newDocument();
    PlaceholderWindow *discarded = newDocument();
    change(discarded);
    ASSERT_TRUE(QDir().mkpath(app->getpreffolderitem().path())); // a folder where the file goes

    // Don't Save for the changed one, then Cancel at the preferences: no
    // window has closed, and the changed one is still changed and asks again.
    ui().answer(s("NoSave"));
    // The preferences question names its buttons in lower case, the save question with a capital:
    // cancel belongs to the first, Cancel to the second.
    ui().answer(s("cancel"));
    EXPECT_FALSE(app->Quit());
    EXPECT_EQ(ui().pendingAnswers(), 0);
    EXPECT_TRUE(untouched->isVisible());
    EXPECT_TRUE(discarded->isVisible());
    EXPECT_TRUE(discarded->HasChanged());
    EXPECT_EQ(app->nthDocWindow(2), nullptr);

    // Cancel at the document's question asks nothing of the preferences.
    const qsizetype shown = ui().shown().size();
    ui().answer(s("Cancel"));
    EXPECT_FALSE(app->Quit());
    // The one new entry is the save question; a rise by two would mean the preferences were asked
    // about as well.
    EXPECT_EQ(ui().shown().size(), shown + 1);
    EXPECT_TRUE(discarded->isVisible());

    // Don't Save and Quit Anyway: every window closes, nothing asks twice.
    ui().answer(s("NoSave"));
    ui().answer(s("quit"));
    EXPECT_TRUE(app->Quit());
    EXPECT_EQ(app->nthDocWindow(0), nullptr);
    EXPECT_EQ(ui().pendingAnswers(), 0);
}

TEST_F(AppTest, PreferencesThatCannotBeWrittenAskBeforeTheProgramEnds)
{
    app->start({});
    // The start works through queued events, so the window exists only after the event loop has
    // turned a few times.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    ASSERT_NE(app->nthDocWindow(0), nullptr);
    const FileRef file = app->getpreffolderitem();
    ASSERT_TRUE(QDir().mkpath(file.path())); // a folder where the file goes

    // Quit: Cancel keeps the program going, in the window it had.
    const QPointer<DocumentWindow> window = app->nthDocWindow(0);
    ui().answer(s("cancel"));
    EXPECT_FALSE(app->Quit());
    ASSERT_EQ(ui().shown().size(), 1);
    EXPECT_TRUE(ui().shown().first().contains(file.path())) << ui().shown().first().toStdString();
    // Null here would mean that the cancelled quit had deleted the window and perhaps put another
    // in its place.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(app->nthDocWindow(0), window.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(app->quitting());

    // The last window closed: asked again; Quit Anyway ends the session,
    // and Close does not ask once more.
    closeEveryWindow();
    ui().answer(s("quit"));
    app->lastWindowClosed();
    EXPECT_EQ(ui().shown().size(), 2);
    EXPECT_EQ(app->nthDocWindow(0), nullptr);
    app->Event_Close();
    EXPECT_EQ(ui().shown().size(), 2);
    EXPECT_EQ(ui().pendingAnswers(), 0);
}
