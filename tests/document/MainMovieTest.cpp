/*
 * Checks the movie section of a document window, mostly on a fake movie engine: attaching movies,
 * the movie timer, Sync between movie and title list, spotting, the strips, layout, undo and what
 * exporters read. A test builds a window with withMovie(), places the movie through fake(), drives
 * the section with key(), tick() or its action methods, and reads back titles, labels and the
 * timer's mode. moviefocus tells whether the movie has the keyboard, and MovieSyncOption whether
 * movie and list lead each other. The engine maker, clock and keys must be installed before a
 * window is opened, because the window builds its player with them.
 */
#include "CloseEveryWindow.h"
#include "MenuTextsKept.h"
#include "NamedControl.h"
#include "TestEnvironment.h"
#include "document/DocumentTestApp.h"

#include "app/App.h"
#include "controls/Canvas3.h"
#include "controls/PaintCounter.h"
#include "controls/PopUpMenu2.h"
#include "controls/StaticText2.h"
#include "document/Main.h"
#include "document/MovieSection.h"
#include "export/DocumentSelector.h"
#include "export/ExportSession.h"
#include "export/TitleExporterQV.h"
#include "movie/BetterMoviePlayer.h"
#include "movie/FocusCanvas.h"
#include "movie/Timeline.h"
#include "movie/WaveformCanvas.h"
#include "platform/FakeMovieEngine.h"
#include "platform/Files.h"
#include "platform/MovieEngines.h"
#include "platform/MpvMovieEngine.h"
#include "platform/ScriptedClock.h"
#include "platform/ScriptedKeyState.h"
#include "platform/ScriptedScreens.h"
#include "platform/Timer.h"
#include "shell/Menu.h"
#include "shell/MenuItems.h"
#include "shell/WindowOrder.h"
#include "style/Subtitle.h"
#include "support/FileTypes.h"
#include "titles/EditTitle.h"
#include "titles/OneTitle.h"
#include "tools/PreflightWindow.h"
#include "tools/ToolTarget.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFocusEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Event_KeyDown takes keys as text, and Escape is the character with code 27.
const QString kEscape = QString(QChar(27));

// Screens of the test's own, installed while it lasts.
struct InstalledScreens {
    ScriptedScreens screens;
    // screens has to stay declared before this member: members are initialised in the order of
    // declaration, and this initialiser installs the address of screens while it keeps what was
    // current before.
    Screens *previous = Screens::setCurrent(&screens);
    // Written out because a declared copy constructor, even a deleted one, suppresses the implicit
    // default constructor. Copying is ruled out because each copy's destructor would set the
    // previous screens again.
    InstalledScreens() = default;
    InstalledScreens(const InstalledScreens &) = delete;
    InstalledScreens &operator=(const InstalledScreens &) = delete;
    ~InstalledScreens() { Screens::setCurrent(previous); }
};

// Document windows on fake movie engines that know the movie file of the
// test folder; time moves only when a test says so.
class MainMovieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the application and its windows exist and given back last in TearDown, so
        // that it spans whatever they do to the menu texts.
        keptMenuTexts.emplace();
        ASSERT_TRUE(folder.isValid());
        app = documentTestApp();
        // The gap in frames that a split leaves between its two parts. A split at frame 150 ends
        // the first part there and starts the second at 153, which the split tests below count on.
        app->splitdistance = 3;
        app->readingspeed = 12;
        FileTypes::Initialize();
        // Installed before the first window, so that its timer and key queries meet the scripted
        // objects. The returned pointers are what TearDown puts back.
        previousClock = Clock::setCurrent(&clock);
        previousKeys = KeyState::setCurrent(&keys);
        moviePath = writeFile(QStringLiteral("pattern.mov"));
        textPath = writeFile(QStringLiteral("notes.txt"));
        // Runs when a window builds its player, so each window has an engine of its own. That
        // engine knows one movie, moviePath, of 100 seconds; notes.txt is not added and is
        // therefore refused. The lambda reads moviePath through this, so it must be replaced
        // before the fixture is gone.
        previousMaker = MovieEngines::setMaker([this] {
            auto *engine = new FakeMovieEngine;
            FakeMovieEngine::Movie movie;
            movie.duration = 100;
            engine->addMovie(moviePath, movie);
            return engine;
        });
    }

    void TearDown() override
    {
        // The windows close while the application, the engine maker, the clock and the keys they
        // were built with are still in place. The later lines take these away one by one.
        closeDocumentWindows(windows);
        app.reset();
        MovieEngines::setMaker(previousMaker);
        KeyState::setCurrent(previousKeys);
        Clock::setCurrent(previousClock);
        keptMenuTexts.reset();
    }

    // Only the file's existence and name matter to the tests. The path is made absolute because it
    // is compared with the window's moviepath character by character.
    QString writeFile(const QString &name)
    {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not read by the fake engine");
        return QFileInfo(out).absoluteFilePath();
    }

    Main *open(const FileRef &file = FileRef())
    {
        // The new window finds the file it should load in openingfile. The default, a null
        // FileRef, also wipes what an earlier open() left there, so a plain open() does not load
        // the last document again.
        app->openingfile = file;
        windows.push_back(new Main);
        // The text in front of the path in MovieLabel: the label reads "Movie" without a movie and
        // "Movie " plus the path with one.
        windows.back()->pmovie = QStringLiteral("Movie");
        return windows.back();
    }

    // A window with its movie section open and the movie attached.
    Main *withMovie(const QString &titles = QString())
    {
        Main *window = open();
        // The section is opened first, because player and strips are shown only in an open
        // section.
        namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
        window->Titlelist()->textControl().setText(titles);
        EXPECT_TRUE(window->movieSection().SetMovieFile(FileRef(moviePath)));
        // Setting the titles marks the document changed. The mark is taken off here so that a test
        // can tell whether its own step sets it.
        window->HasChanged(false);
        return window;
    }

    // The window saved as name, and the file opened in a new window.
    Main *savedAndReopened(Main *window, const QString &name)
    {
        // The save goes to this file, so it is named first. The old window stays open beside the
        // new one, and callers go on using its document to open the file a third time.
        window->document = FileRef(folder.filePath(name));
        EXPECT_TRUE(window->savedocument(window->windowTitle(), false, false));
        return open(window->document);
    }

    static FakeMovieEngine &fake(Main *window)
    {
        // The cast holds because the fixture's makers give FakeMovieEngine objects. The test that
        // installs MpvMovieEngine must not call this.
        return static_cast<FakeMovieEngine &>(window->movieSection().MoviePlayer1()->engine());
    }

    // One period of the movie timer.
    void tick(Main *window)
    {
        // The period is 200 milliseconds on the microsecond clock. poll() then lets the timer fire
        // if it is due; with the timer off nothing happens, which several tests rely on when they
        // count ticks.
        clock.advance(200 * 1000);
        namedControl<Timer>(window, "MovieTimer")->poll();
    }

    // Expects the window to consume the key, even a key that has no effect. Tests of keys that
    // should pass through call Event_KeyDown themselves and expect false.
    static void key(Main *window, const QString &k) { EXPECT_TRUE(window->Event_KeyDown(k)); }

    static OneTitle title(Main *window, int n)
    {
        // Works on a copy, so that parsing the timecodes does not touch the document's own title.
        // Titles count from 1, and n must exist because the result is dereferenced at once.
        OneTitle t = *window->Titlelist()->GetTitle(n);
        t.parseTimeCode();
        return t;
    }

    static QString text(Main *window) { return window->Titlelist()->textControl().text(); }

    std::unique_ptr<App> app;
    QTemporaryDir folder;
    QString moviePath;
    QString textPath;
    // Plain pointers that TearDown closes. A test that deletes a window itself has to take it out
    // of this list first.
    std::vector<Main *> windows;
    // Optional, so that SetUp and TearDown choose when the object begins and ends instead of the
    // fixture's constructor and destructor.
    std::optional<MenuTextsKept> keptMenuTexts;
    ScriptedClock clock;
    Clock *previousClock = nullptr;
    ScriptedKeyState keys;
    KeyState *previousKeys = nullptr;
    MovieEngines::Maker previousMaker;
};

// --- Attaching the movie --------------------------------------------------------

TEST_F(MainMovieTest, AttachingSizesThePlayerAndShowsTheStrips)
{
    Main *window = withMovie();
    BetterMoviePlayer *player = window->movieSection().MoviePlayer1();
    ASSERT_TRUE(player->hasMovie());
    // Half of 768 x 576 is 384 x 288, and the player is 16 pixels taller than its picture.
    EXPECT_EQ(player->size(), QSize(384, 304)); // PAL, 576 lines shown 768 wide
    EXPECT_DOUBLE_EQ(player->framerate, 25);
    EXPECT_EQ(window->moviepath, moviePath);
    EXPECT_EQ(player->moviepath, moviePath);
    EXPECT_EQ(window->moviefilename, QStringLiteral("pattern.mov"));
    EXPECT_EQ(window->MovieLabel()->text(), QStringLiteral("Movie ") + moviePath);
    EXPECT_FALSE(window->HasChanged());
    EXPECT_FALSE(namedControl<Timeline>(window, "Timeline1")->isHidden());
    EXPECT_FALSE(namedControl<WaveformCanvas>(window, "WaveCanvas")->isHidden());
    // Style and export closed: the player stands at 0 + 5 + 55.
    EXPECT_EQ(player->geometry(), QRect(21, 60, 384, 304));
    // The canvas stands two pixels outside the picture on each side: 21 - 2 and 60 - 2 for the
    // corner, 384 + 4 by 288 + 4 for the size. The player's extra 16 pixels are not framed.
    EXPECT_EQ(window->movieSection().MovieCanvas()->geometry(), QRect(19, 58, 388, 292));
    // Everything here is placed from the player's edges. The group starts 10 pixels right of it,
    // 21 + 384 + 10 = 415; the timeline 4 below it, 60 + 304 + 4 = 368; the waveform 4 below the
    // timeline, 368 + 26 + 4 = 398.
    EXPECT_EQ(namedControl<QGroupBox>(window, "MovieGroup")->pos(), QPoint(415, 60));
    EXPECT_EQ(namedControl<Timeline>(window, "Timeline1")->geometry(), QRect(21, 368, 600, 26));
    EXPECT_EQ(namedControl<WaveformCanvas>(window, "WaveCanvas")->geometry(), QRect(21, 398, 600, 26));

    // The section closed: the player and the strips go, the movie stays.
    namedControl<QToolButton>(window, "MovieDT")->setChecked(false);
    EXPECT_TRUE(player->isHidden());
    EXPECT_TRUE(namedControl<Timeline>(window, "Timeline1")->isHidden());
    EXPECT_TRUE(window->movieSection().MovieCanvas()->isHidden());
    EXPECT_TRUE(player->hasMovie());
}

TEST_F(MainMovieTest, TheStandardSetsThePlayerSize)
{
    Main *window = withMovie();
    struct Case {
        const char *standard;
        QSize player;
    };
    // Each height holds the 16 extra pixels. NTSC is shown at half size, 324 x 243; the two HD
    // standards at a quarter, 480 x 270 and 320 x 180.
    const Case cases[] = {{"NTSC", {324, 259}}, {"HD 1080p", {480, 286}}, {"HD 720p", {320, 196}}};
    for (const Case &c : cases) {
        namedControl<PopUpMenu2>(window, "VideoFormatMenu")->Settext(QString::fromLatin1(c.standard));
        EXPECT_EQ(window->movieSection().MoviePlayer1()->size(), c.player) << c.standard;
        // The new size must not cost the window its movie.
        EXPECT_TRUE(window->movieSection().MoviePlayer1()->hasMovie());
    }
}

// A fake engine that counts the times it is told to let its movie go.
class CountingEngine : public FakeMovieEngine {
public:
    explicit CountingEngine(int &closes) : closes_(closes) {}
    void close() override
    {
        // Counts first and then does the real work, so the player behaves as it does with the
        // plain fake engine.
        ++closes_;
        FakeMovieEngine::close();
    }

private:
    int &closes_;
};

TEST_F(MainMovieTest, AStandardChangeWithoutAMovieLeavesThePlayerAlone)
{
    int closes = 0;
    // The counting maker is in force for one window and the fixture's maker comes back right after
    // it. The window keeps the engine it was built with.
    const MovieEngines::Maker fixture = MovieEngines::setMaker([&closes] { return new CountingEngine(closes); });
    Main *window = open();
    MovieEngines::setMaker(fixture);
    ASSERT_TRUE(window->moviepath.isEmpty());
    // Opening a window may already close its engine, so the test compares with the count at this
    // point and not with zero.
    const int before = closes;
    namedControl<PopUpMenu2>(window, "VideoFormatMenu")->Settext(QStringLiteral("NTSC"));
    EXPECT_EQ(window->style->standard, QStringLiteral("NTSC"));
    EXPECT_EQ(closes, before); // no SetMovieFile, so no removal either
    EXPECT_FALSE(window->movieSection().MoviePlayer1()->hasMovie());
}

TEST_F(MainMovieTest, RemovingKeepsTheDocumentUnchangedAndImportingMarksIt)
{
    Main *window = withMovie();
    // Taking the movie away counts as no change of the document, while importing one through the
    // chooser does, as the second half shows.
    ASSERT_TRUE(window->movieSection()._FileRemoveMovie_Action());
    EXPECT_FALSE(window->movieSection().MoviePlayer1()->hasMovie());
    EXPECT_TRUE(window->moviepath.isEmpty());
    EXPECT_TRUE(window->moviefilename.isEmpty());
    EXPECT_EQ(window->MovieLabel()->text(), QStringLiteral("Movie"));
    EXPECT_TRUE(namedControl<Timeline>(window, "Timeline1")->isHidden());
    EXPECT_TRUE(namedControl<WaveformCanvas>(window, "WaveCanvas")->isHidden());
    EXPECT_FALSE(window->HasChanged());

    ScriptedInteraction &ask = TestEnvironment::interaction();
    // The answer is queued before the command runs, since the chooser asks for it during the
    // command. Each use of the chooser is also recorded in choices(), with its folder and filters.
    ask.answerOpenFile(FileRef(moviePath));
    ASSERT_TRUE(window->movieSection().Fileimportmoviecommand());
    EXPECT_TRUE(window->movieSection().MoviePlayer1()->hasMovie());
    EXPECT_TRUE(window->HasChanged());
    ASSERT_EQ(ask.choices().size(), 1);
    const FileChoice choice = ask.choices().first();
    EXPECT_EQ(choice.folder, Files::specialFolder(Files::Folder::Documents)); // no movie, no document
    ASSERT_EQ(choice.filters.size(), 1);
    for (const char *pattern : {"*.mov", "*.qt", "*.dv", "*.mp4", "*.mpg", "*.avi", "*.smil"})
        EXPECT_TRUE(choice.filters.first().contains(QString::fromLatin1(pattern))) << pattern;

    // The chooser starts beside the movie, even one that has gone.
    window->moviepath = folder.filePath(QStringLiteral("elsewhere/gone.mov"));
    // A null file stands for a cancelled chooser. Nothing is attached, but the folder offered is
    // still recorded and can be checked.
    ask.answerOpenFile(FileRef());
    window->movieSection().Fileimportmoviecommand();
    EXPECT_EQ(ask.choices().last().folder, FileRef(folder.filePath(QStringLiteral("elsewhere"))));
    // The start folder is looked for in order: beside the movie, beside the document, then
    // Documents. With the movie path cleared, the folder of doc.crn is next.
    window->moviepath.clear();
    window->document = FileRef(folder.filePath(QStringLiteral("doc.crn")));
    ask.answerOpenFile(FileRef());
    window->movieSection().Fileimportmoviecommand();
    EXPECT_EQ(ask.choices().last().folder, FileRef(folder.path()));
}

TEST_F(MainMovieTest, AFileThatIsNoMovieIsReportedAndChangesNothing)
{
    Main *window = withMovie();
    ScriptedInteraction &ask = TestEnvironment::interaction();
    ask.answerOpenFile(FileRef(textPath));
    // The message is announced before the command that brings it up. The file comes to the chooser
    // like a movie, and it is the engine that turns it down.
    ask.expectMessage(QStringLiteral("The file is not a movie that can be played."));
    // True here means that the command was carried out, not that a movie was attached. The old
    // movie, its path, the label and the unchanged mark have to be as before.
    ASSERT_TRUE(window->movieSection().Fileimportmoviecommand());
    EXPECT_EQ(ask.shown().size(), 1);
    EXPECT_TRUE(window->movieSection().MoviePlayer1()->hasMovie());
    EXPECT_EQ(window->moviepath, moviePath);
    EXPECT_EQ(window->MovieLabel()->text(), QStringLiteral("Movie ") + moviePath);
    EXPECT_FALSE(window->HasChanged());
}

TEST_F(MainMovieTest, TheRealEngineAttachesAMovieAndRefusesOtherFiles)
{
    // Stays in force for the rest of the test. Nothing is restored here because TearDown sets the
    // maker from before SetUp.
    MovieEngines::setMaker([] { return new MpvMovieEngine(MpvMovieEngine::Options{false}); });
    Main *window = open();
    namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
    ASSERT_TRUE(window->movieSection().SetMovieFile(FileRef(TestEnvironment::fixture(QStringLiteral("movie/pattern25.mov")))));
    EXPECT_TRUE(window->movieSection().MoviePlayer1()->hasMovie());
    // The duration comes from the real movie file, so it is compared loosely.
    EXPECT_GT(window->movieSection().MoviePlayer1()->Duration(), 1);
    EXPECT_FALSE(namedControl<Timeline>(window, "Timeline1")->isHidden());
    window->HasChanged(false);

    QFile smil(folder.filePath(QStringLiteral("show.smil")));
    ASSERT_TRUE(smil.open(QIODevice::WriteOnly));
    // The movie named inside the text does not help: the file is refused as SMIL, with a message
    // that says so.
    smil.write("<smil><body><video src=\"pattern25.mov\"/></body></smil>");
    smil.close();
    ScriptedInteraction &ask = TestEnvironment::interaction();
    // Two refusals in a fixed order, since shown() is read by first and last below. The movie
    // attached above must survive both.
    for (const QString &path : {smil.fileName(), textPath}) {
        ask.answerOpenFile(FileRef(path));
        ask.expectMessage();
        window->movieSection().Fileimportmoviecommand();
    }
    ASSERT_EQ(ask.shown().size(), 2);
    EXPECT_TRUE(ask.shown().first().contains(QStringLiteral("SMIL")));
    EXPECT_FALSE(ask.shown().last().isEmpty());
    EXPECT_TRUE(window->moviepath.endsWith(QStringLiteral("pattern25.mov")));
    EXPECT_TRUE(window->movieSection().MoviePlayer1()->hasMovie());
    EXPECT_FALSE(window->HasChanged());
}

TEST_F(MainMovieTest, ReopeningReattachesTheStoredMovie)
{
    Main *window = withMovie();
    window->movieSection().MovieOffsetField()->setText(QStringLiteral("01:00:00:00"));
    // Offset and Sync are set before the save, so that the second window can show they were
    // stored. Loading them must not leave the new window marked as changed.
    window->movieSection().MovieSyncOption()->setChecked(true);
    Main *again = savedAndReopened(window, QStringLiteral("spotted.crn"));
    EXPECT_TRUE(again->movieSection().MoviePlayer1()->hasMovie());
    EXPECT_EQ(again->moviepath, moviePath);
    EXPECT_EQ(again->movieSection().MovieOffsetField()->text(), QStringLiteral("01:00:00:00"));
    EXPECT_FALSE(again->HasChanged());

    // The movie file gone: no movie, an empty path, the rest restored.
    ASSERT_TRUE(QFile::remove(moviePath));
    // The saved document still names the missing movie. Loading has to get past that and go on to
    // the offset and Sync, which are expected as saved.
    Main *third = open(window->document);
    EXPECT_FALSE(third->movieSection().MoviePlayer1()->hasMovie());
    EXPECT_TRUE(third->moviepath.isEmpty());
    EXPECT_EQ(third->movieSection().MovieOffsetField()->text(), QStringLiteral("01:00:00:00"));
    EXPECT_TRUE(third->movieSection().MovieSyncOption()->isChecked());
}

TEST_F(MainMovieTest, InterestingPointsAreTheTitlesInPointsInMovieTime)
{
    // With the offset of one hour, title A starts at 10 seconds of the movie and title B 2 seconds
    // before its beginning. Half a frame at 25 a second is 0.02, so A's point is 10.02, while B's
    // stays at -2. The values come out in ascending order, B before A.
    Main *window = withMovie(QStringLiteral("/tc 01:00:10:00 01:00:12:00\rA\r\r/tc 00:59:58:00 01:00:01:00\rB"));
    window->movieSection().MovieOffsetField()->setText(QStringLiteral("01:00:00:00"));
    window->movieSection().setmovieinterestingpoints();
    // Half a frame later, except the negative point before the offset.
    EXPECT_EQ(window->movieSection().MoviePlayer1()->interestingpoints.values(), (QList<double>{-2.0, 10.02}));
}

// --- Keyboard and timer ------------------------------------------------------------

TEST_F(MainMovieTest, TheKeyboardPassesBetweenTitleListAndMovieOnlyWithTheSectionOpen)
{
    Main *window = withMovie();
    namedControl<QToolButton>(window, "MovieDT")->setChecked(false);
    // Without an open section the request is ignored: no movie focus, and the timer stays off.
    window->movieSection().SetMovieFocus(true);
    EXPECT_FALSE(window->moviefocus);
    EXPECT_EQ(namedControl<Timer>(window, "MovieTimer")->mode(), Timer::ModeOff);
    // Escape with the section closed: consumed, the movie focus as it was.
    EXPECT_TRUE(window->Event_KeyDown(kEscape));
    EXPECT_FALSE(window->Event_KeyDown(QStringLiteral("i")));

    namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
    // A real key event to the list, unlike key(). The Escape must change the focus and leave no
    // character in the text.
    QTest::keyClick(window->Titlelist(), Qt::Key_Escape); // Escape in the title list
    EXPECT_TRUE(window->moviefocus);
    EXPECT_TRUE(text(window).isEmpty());
    EXPECT_EQ(namedControl<Timer>(window, "MovieTimer")->mode(), Timer::ModeMultiple);
    EXPECT_TRUE(window->MovieLabel()->font().underline());
    // The handler's result tells whether the key was used up. An ordinary letter is left for the
    // list to type; Escape is not.
    EXPECT_FALSE(window->movieSection().Titlelist_Keydown(QStringLiteral("x")));
    EXPECT_TRUE(window->movieSection().Titlelist_Keydown(kEscape));

    // Movie keys reach the player.
    fake(window).setPosition(3);
    key(window, QStringLiteral("i"));
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->inpoint, 3);

    key(window, kEscape);
    EXPECT_FALSE(window->moviefocus);
    // Giving the keyboard back leaves one more tick, so that the labels are brought up to date
    // once, and then the timer is off.
    EXPECT_EQ(namedControl<Timer>(window, "MovieTimer")->mode(), Timer::ModeSingle);
    EXPECT_FALSE(window->MovieLabel()->font().underline());
    EXPECT_FALSE(window->Event_KeyDown(QStringLiteral("i")));

    // The offset field: Escape gives the movie the keyboard and is not typed.
    window->movieSection().MovieOffsetField()->setText(QStringLiteral("00:00:00:00"));
    QTest::keyClick(window->movieSection().MovieOffsetField(), Qt::Key_Escape);
    EXPECT_TRUE(window->moviefocus);
    EXPECT_EQ(window->movieSection().MovieOffsetField()->text(), QStringLiteral("00:00:00:00"));
    // An ordinary key goes on to the field. Clicking into the field takes the keyboard from the
    // movie, as GotFocus shows next.
    EXPECT_FALSE(window->movieSection().MovieOffsetField_KeyDown(QStringLiteral("1")));
    window->movieSection().MovieOffsetField_GotFocus();
    EXPECT_FALSE(window->moviefocus);
}

TEST_F(MainMovieTest, TimerModesFollowTheTable)
{
    Main *window = withMovie();
    Timer &timer = *namedControl<Timer>(window, "MovieTimer");
    ASSERT_EQ(timer.mode(), Timer::ModeOff);
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();

    // Each event from the state the step before left.
    struct Step {
        const char *event;
        std::function<void()> run;
        Timer::Mode mode;
    };
    // The rules behind the table: a focused or playing movie needs the repeating timer, and a
    // single event asks for one tick from ModeOff. While the timer repeats, position and text
    // changes leave it so, since the next tick covers them. A text change asks for its tick only
    // with Sync on. Stopping alone does not end the repeating; positioning from the title list
    // does.
    const Step steps[] = {
        {"position change while off", [&] { player.SetPosition(5); }, Timer::ModeSingle},
        {"movie takes the keyboard", [&] { window->movieSection().SetMovieFocus(true); }, Timer::ModeMultiple},
        {"position change while repeating", [&] { player.SetPosition(6); }, Timer::ModeMultiple},
        {"title list takes the keyboard", [&] { window->movieSection().SetMovieFocus(false); }, Timer::ModeSingle},
        {"the single tick", [&] { tick(window); }, Timer::ModeOff},
        {"text change, sync off", [&] { window->Titlelist()->textControl().setText(QStringLiteral("A")); },
         Timer::ModeOff},
        {"sync toggled", [&] { window->movieSection().MovieSyncOption()->setChecked(true); }, Timer::ModeSingle},
        {"the single tick", [&] { tick(window); }, Timer::ModeOff},
        {"text change, sync on", [&] { window->Titlelist()->textControl().setText(QStringLiteral("B")); },
         Timer::ModeSingle},
        {"playing starts", [&] { player.Play(); }, Timer::ModeMultiple},
        {"text change while repeating", [&] { window->Titlelist()->textControl().setText(QStringLiteral("C")); },
         Timer::ModeMultiple},
        {"stopping", [&] { player.Stop(); }, Timer::ModeMultiple},
        {"positioned from the title list", [&] { window->movieSection().SetMoviePosition(TimeCode::atRate(QStringLiteral("25"))); }, Timer::ModeSingle},
        {"window closes", [&] { window->Event_Close(); }, Timer::ModeOff},
    };
    // The order of the rows is part of the test, because each mode depends on the one before. A
    // row moved or left out changes what the following rows prove.
    for (const Step &step : steps) {
        step.run();
        EXPECT_EQ(timer.mode(), step.mode) << step.event;
    }
    EXPECT_FALSE(player.hasMovie()); // the closing window lets its movie go
}

TEST_F(MainMovieTest, ATextChangeWithSyncGivesExactlyOneRefresh)
{
    Main *window = withMovie();
    // Counts how often the timer really fires, as opposed to how often the test polls it.
    QSignalSpy ticks(namedControl<Timer>(window, "MovieTimer"), &Timer::Action);
    window->Titlelist()->textControl().setText(QStringLiteral("A"));
    tick(window);
    tick(window);
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_TRUE(window->HasChanged());

    window->movieSection().MovieSyncOption()->setChecked(true);
    tick(window);
    // Switching Sync on asked for a tick of its own. That one has run by now and is dropped from
    // the count.
    ticks.clear();
    window->Titlelist()->textControl().setText(QStringLiteral("B"));
    // Two periods pass and one tick is expected: the first uses up the single tick, the second
    // finds the timer off.
    tick(window);
    tick(window);
    EXPECT_EQ(ticks.count(), 1);
}

TEST_F(MainMovieTest, TheTickShowsPositionMarksAndStatus)
{
    Main *window = withMovie();
    window->movieSection().MovieOffsetField()->setText(QStringLiteral("01:00:00:00"));
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();
    // Two seconds into the movie plus the offset of one hour should read 01:00:02:00.
    fake(window).setPosition(2.0);
    player.MarkIn(1.0);
    // At 25 frames a second 4.48 seconds are 4 seconds and 12 frames. The duration is the
    // difference of the marks, 3.48 seconds or 00:00:03:12, and carries no offset.
    player.MarkOut(4.48);
    // Each tick takes one off, so 2 has to be 1 afterwards.
    player.keydelay = 2;
    window->movieSection().SetMovieFocus(true);
    tick(window);
    EXPECT_EQ(window->movieSection().MoviePositionLabel()->text(), QStringLiteral("01:00:02:00"));
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieMarkInLabel")->text(), QStringLiteral("01:00:01:00"));
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieMarkOutLabel")->text(), QStringLiteral("01:00:04:12"));
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieDurationLabel")->text(), QStringLiteral("00:00:03:12"));
    EXPECT_EQ(window->movieSection().MovieStatusLabel()->text(), QStringLiteral("Stop"));
    EXPECT_EQ(player.keydelay, 1);
    EXPECT_DOUBLE_EQ(namedControl<Timeline>(window, "Timeline1")->duration, 100);
    EXPECT_DOUBLE_EQ(namedControl<Timeline>(window, "Timeline1")->position, 2.0);
    EXPECT_DOUBLE_EQ(window->movieSection().lastposition, 2.0);

    player.Play();
    player.setRate(2);
    tick(window);
    // The status gives the speed in frames a second: rate 2 at 25 frames is 50, with the sign for
    // forward.
    EXPECT_EQ(window->movieSection().MovieStatusLabel()->text(), QStringLiteral("50 >"));

    // Slow play ends within a tick of letting L go.
    keys.press(Qt::Key_L);
    // While L is down a tick leaves the slow rate alone. The tick looks at the scripted keyboard,
    // so it finds out by itself that the key was let go and stops the movie.
    player.setRate(0.25);
    tick(window);
    EXPECT_DOUBLE_EQ(player.Rate(), 0.25);
    keys.release(Qt::Key_L);
    tick(window);
    EXPECT_DOUBLE_EQ(player.Rate(), 0);

    // With the section closed the repeating timer does nothing.
    namedControl<QToolButton>(window, "MovieDT")->setChecked(false);
    // The position changes while the section is closed. The label must keep the old time through
    // the first tick and show 01:00:07:00 at the first tick after reopening.
    fake(window).setPosition(7.0);
    tick(window);
    EXPECT_EQ(window->movieSection().MoviePositionLabel()->text(), QStringLiteral("01:00:02:00"));
    namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
    tick(window);
    EXPECT_EQ(window->movieSection().MoviePositionLabel()->text(), QStringLiteral("01:00:07:00"));
}

TEST_F(MainMovieTest, WithoutAMovieTheTickShowsTheZeroPosition)
{
    struct Case {
        const char *rate;
        const char *zero;
    };
    // Rates that count in drop frames write a semicolon before the frames. The menu gives 59.94 as
    // such a rate although its name does not say so.
    for (const Case &c : {Case{"25", "00:00:00:00"}, Case{"29.97 DF", "00:00:00;00"}, Case{"59.94", "00:00:00;00"}}) {
        Main *window = open();
        namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
        window->movieSection().FrameRateMenu()->Settext(QString::fromLatin1(c.rate));
        // The offset must not show: without a movie the position is plain zero, not one hour. The
        // "x" and "Stop" set next make sure that a label left untouched fails the test.
        window->movieSection().MovieOffsetField()->setText(QStringLiteral("01:00:00:00"));
        window->movieSection().MoviePositionLabel()->setText(QStringLiteral("x"));
        window->movieSection().MovieStatusLabel()->setText(QStringLiteral("Stop"));
        // Called directly, so that the result does not depend on the mode the timer is in.
        window->movieSection().MovieTimer_Action();
        EXPECT_EQ(window->movieSection().MoviePositionLabel()->text(), QString::fromLatin1(c.zero)) << c.rate;
        EXPECT_TRUE(window->movieSection().MovieStatusLabel()->text().isEmpty());
    }
}

// --- Following ------------------------------------------------------------------------

TEST_F(MainMovieTest, MovieAndTitleListFollowEachOtherWithoutChasing)
{
    Main *window = withMovie(QStringLiteral(
        "/tc 01:00:10:00 01:00:12:00\rFirst\r\rA note\r\r/tc 01:00:20:00 01:00:22:00\rSecond"));
    window->movieSection().MovieOffsetField()->setText(QStringLiteral("01:00:00:00"));
    window->movieSection().MovieSyncOption()->setChecked(true);
    TitleTextControl &list = window->Titlelist()->textControl();
    // The list must hold the focus for its caret to lead the movie. Without the focus the
    // direction turns round, as the second half shows.
    window->movieSection().Titlelist_GotFocus();
    ASSERT_TRUE(window->titlelisthasfocus);
    EXPECT_TRUE(window->PreviewLabel()->font().underline());

    // The caret into a title moves the movie just inside its in point.
    list.setSelection(int(text(window).indexOf(QStringLiteral("Second"))), 0);
    // The in point is 01:00:20:00, less the hour of offset 20 seconds, plus a hundredth of a
    // second. That keeps the position within the title's first frame instead of on its edge.
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 20.01);
    list.setSelection(int(text(window).indexOf(QStringLiteral("First"))), 0);
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 10.01);
    // A block without timecodes does not move the movie; the tick after the
    // positioning (stopped movie, focused title list) leaves the caret there.
    list.setSelection(int(text(window).indexOf(QStringLiteral("note"))), 0);
    const int caret = list.selStart();
    tick(window);
    EXPECT_EQ(list.selStart(), caret);

    // With the title list unfocused, a moved movie takes the caret along.
    window->movieSection().Titlelist_LostFocus();
    EXPECT_FALSE(window->PreviewLabel()->font().underline());
    // 21 seconds lies in "Second", from 20 to 22. It is title 3 and not 2, because the note
    // without timecodes counts as a title too.
    window->movieSection().MoviePlayer1()->SetPosition(21.0);
    tick(window);
    EXPECT_EQ(window->Titlelist()->getfirstselectedtitle(), 3);
    EXPECT_EQ(window->movieSection().MoviePositionLabel()->text(), QStringLiteral("01:00:21:00"));

    // Sync off: the title list does not move the movie.
    window->movieSection().MovieSyncOption()->setChecked(false);
    window->movieSection().Titlelist_GotFocus();
    list.setSelection(int(text(window).indexOf(QStringLiteral("First"))), 0);
    // The caret is in "First" at 10 seconds, yet the movie stays where it was put before.
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 21.0);
}

TEST_F(MainMovieTest, SwitchingSyncOnMovesTheMovieToTheSelectedTitle)
{
    Main *window = withMovie(QStringLiteral("/tc 00:00:10:00 00:00:12:00\rFirst\r\r/tc 00:00:20:00 00:00:22:00\rSecond"));
    window->movieSection().Titlelist_GotFocus();
    window->Titlelist()->textControl().setSelection(int(text(window).indexOf(QStringLiteral("Second"))), 0);
    // The switch itself moves the movie, without a caret movement or a tick. The list was given
    // the focus above, so it is the side that leads. Switching off leaves the position alone.
    window->movieSection().MovieSyncOption()->setChecked(true);
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 20.01);
    window->movieSection().MoviePlayer1()->SetPosition(3);
    window->movieSection().MovieSyncOption()->setChecked(false);
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 3);
}

// A title chosen in another window (a Preflight row, a tool's run) stays
// chosen when the list gets the keyboard back with Sync ticked: the movie
// goes to it, not it to the movie.
TEST_F(MainMovieTest, ATitleChosenElsewhereLeadsTheMovieWithSync)
{
    // The first title lasts five frames, so that Preflight has something to report about it.
    Main *window = withMovie(QStringLiteral("/tc 00:00:10:00 00:00:10:05\rToo short\r\r"
                                            "/tc 00:00:20:00 00:00:23:00\rSecond\r\r"
                                            "/tc 00:00:30:00 00:00:33:00\rThird"));
    window->movieSection().MovieSyncOption()->setChecked(true);
    // Brings about the state in which the caret follows the movie: the list without focus and the
    // movie at 31 seconds, inside the third title, whose number the tick then gives to the caret.
    // Each half of the test starts from here, so a caret on title 1 or 2 later cannot be left
    // over.
    const auto awayAtTheThird = [&] {
        window->movieSection().Titlelist_LostFocus();
        window->movieSection().MoviePlayer1()->SetPosition(31.0);
        tick(window);
        ASSERT_EQ(window->Titlelist()->getfirstselectedtitle(), 3);
    };

    awayAtTheThird();
    PreflightWindow *preflight = PreflightWindow::instance();
    // Document, run and choice are given through the Preflight window's own controls and handlers.
    // The number of the title stands in the first cell's user data, and row 0 must be title 1 for
    // the rest to mean anything.
    namedControl<DocumentSelector>(preflight, "DocumentSelector1")->SetDocument(window);
    preflight->RunButton_Action();
    ASSERT_GE(namedControl<QTableWidget>(preflight, "Results")->rowCount(), 1);
    ASSERT_EQ(namedControl<QTableWidget>(preflight, "Results")->item(0, 0)->data(Qt::UserRole).toInt(), 1);
    preflight->Results_CellClick(0, 0);
    preflight->Results_DoubleClick();
    // The event that would otherwise put the caret on the movie's title. The title chosen in
    // Preflight has to win, and the movie goes to 10 seconds and a hundredth.
    window->movieSection().Titlelist_GotFocus();
    EXPECT_EQ(window->Titlelist()->getfirstselectedtitle(), 1);
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 10.01);
    // One more tick, to see that the movie does not pull the caret away afterwards.
    tick(window);
    EXPECT_EQ(window->Titlelist()->getfirstselectedtitle(), 1);
    preflight->close();

    // A tool's run leaves the caret in the second title.
    awayAtTheThird();
    window->Titlelist()->textControl().setSelection(int(text(window).indexOf(QStringLiteral("Second"))), 0);
    // Tells the window that a tool is done with it. The focus event after it has to keep the
    // second title and bring the movie from 31 to 20.01 seconds.
    ToolTarget::finishRun(window, false);
    window->movieSection().Titlelist_GotFocus();
    EXPECT_EQ(window->Titlelist()->getfirstselectedtitle(), 2);
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 20.01);
}

TEST_F(MainMovieTest, SetMarksShowsTheMarksAndTheirDuration)
{
    Main *window = withMovie();
    const TimeCode zero = window->style->GetTimeCode();
    const auto at = [&](const char *label) {
        // Cloned from the style's timecode, so that the marks carry the rate of this document.
        TimeCode timecode = zero.Clone();
        timecode.SetText(QString::fromLatin1(label));
        return timecode;
    };
    // The out mark is written into the label by hand. SetMarks with only an in mark has to take
    // the other end from there: 15 less 10 seconds is 5.
    namedControl<StaticText2>(window, "MovieMarkOutLabel")->setText(QStringLiteral("00:00:15:00"));
    window->movieSection().SetMarks(at("00:00:10:00"), std::nullopt);
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieMarkInLabel")->text(), QStringLiteral("00:00:10:00"));
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieDurationLabel")->text(), QStringLiteral("00:00:05:00"));
    // An out mark one second before the in mark gives -1 second, which wraps round the day to
    // 23:59:59:00.
    window->movieSection().SetMarks(std::nullopt, at("00:00:09:00"));
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieDurationLabel")->text(), QStringLiteral("23:59:59:00"));
    // Two missing marks empty the duration but leave the mark labels as they are.
    window->movieSection().SetMarks(std::nullopt, std::nullopt);
    EXPECT_TRUE(namedControl<StaticText2>(window, "MovieDurationLabel")->text().isEmpty());
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieMarkInLabel")->text(), QStringLiteral("00:00:10:00"));
}

// Next Edit stands half a frame inside a title's first frame; the position
// shown and a mark set there are that frame, not the next.
TEST_F(MainMovieTest, AMarkSetAtATitlesEditIsItsInPoint)
{
    Main *window = withMovie(QStringLiteral("/tc 00:00:00:05 00:00:02:00\rFirst\r\r/tc 00:00:10:07 00:00:12:00\rSecond"));
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();
    window->movieSection().SetMovieFocus(true);
    // The first edit stands at 5.5 frames. Cut down to whole frames it is 5, the title's in point;
    // rounded up it would be 6. The same goes for frame 7 of the tenth second.
    for (const char *in : {"00:00:00:05", "00:00:10:07"}) {
        player.NextEdit();
        window->movieSection().MovieTimer_Action();
        EXPECT_EQ(window->movieSection().MoviePositionLabel()->text(), QString::fromLatin1(in));
        ASSERT_TRUE(window->movieSection()._SpottingMarkIn_Action());
        window->movieSection().MovieTimer_Action();
        EXPECT_EQ(namedControl<StaticText2>(window, "MovieMarkInLabel")->text(), QString::fromLatin1(in));
    }
}

TEST_F(MainMovieTest, TransportCommandsGiveTheMovieTheKeyboard)
{
    Main *window = withMovie();
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();
    // At the very end of the movie. Playing backward first steps back one frame, 1/25 of a second,
    // and takes the movie to 99.96 seconds before it sets the rate to -1.
    fake(window).setPosition(100);
    ASSERT_TRUE(window->movieSection()._SpottingPlayBackward_Action());
    EXPECT_TRUE(window->moviefocus);
    EXPECT_DOUBLE_EQ(player.Position(), 100 - 1.0 / 25);
    EXPECT_DOUBLE_EQ(player.Rate(), -1);
    EXPECT_EQ(namedControl<Timer>(window, "MovieTimer")->mode(), Timer::ModeMultiple);

    ASSERT_TRUE(window->movieSection()._SpottingPlayForward_Action());
    EXPECT_DOUBLE_EQ(player.Rate(), 1);
    // Lets the fake movie play for a second, so that the in mark set after Stop is not at the
    // place where playing began.
    fake(window).advance(1);
    ASSERT_TRUE(window->movieSection()._SpottingStop_Action());
    EXPECT_DOUBLE_EQ(player.Rate(), 0);
    ASSERT_TRUE(window->movieSection()._SpottingMarkIn_Action());
    EXPECT_DOUBLE_EQ(player.inpoint, player.Position());
    fake(window).setPosition(50);
    ASSERT_TRUE(window->movieSection()._SpottingMarkOut_Action());
    EXPECT_DOUBLE_EQ(player.outpoint, 50);

    window->movieSection().Play(0.5);
    EXPECT_DOUBLE_EQ(player.Rate(), 0.5);
    window->movieSection().Play(0);
    EXPECT_DOUBLE_EQ(player.Rate(), 0);
    // Jog counts in seconds: from 50 by 2 to 52.
    window->movieSection().Jog(2);
    EXPECT_DOUBLE_EQ(player.Position(), 52);
}

// --- The movie panel -----------------------------------------------------------------

TEST_F(MainMovieTest, FrameRatePopupTable)
{
    // One row for each entry of the menu, in the menu's order. The uneven speeds are 24000, 30000
    // and 60000 divided by 1001, and the last column tells whether timecodes at that rate drop
    // frame numbers.
    struct Case {
        const char *name;
        double speed;
        bool dropframe;
    };
    const Case cases[] = {
        {"23.98", 23.976023976023978, false}, {"24", 24, false},        {"25", 25, false},
        {"29.97 DF", 29.97002997002997, true}, {"29.97 NDF", 29.97002997002997, false},
        {"30", 30, false},                    {"50", 50, false},        {"59.94", 59.94005994005994, true},
    };
    Main *window = withMovie(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA"));
    PopUpMenu2 &menu = *window->movieSection().FrameRateMenu();
    ASSERT_EQ(menu.count(), 8);
    for (int row = 0; row < 8; ++row) {
        const Case &c = cases[row];
        EXPECT_EQ(menu.itemText(row), QString::fromLatin1(c.name));
        // Cleared in each round, so that every entry shows for itself that choosing it marks the
        // document. Neighbouring rows differ, so each choice is a real change of rate.
        window->HasChanged(false);
        menu.setListIndex(row);
        EXPECT_EQ(window->style->framerate, QString::fromLatin1(c.name));
        EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->framerate, c.speed) << c.name;
        EXPECT_EQ(window->style->GetTimeCode().GetDropFrame(), c.dropframe) << c.name;
        EXPECT_TRUE(window->HasChanged());
    }
    EXPECT_EQ(text(window), QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA")); // not converted
}

TEST_F(MainMovieTest, TheOpeningShowsTheStylesRateAndLeavesTheDocumentUnchanged)
{
    // New documents take their style from the application's. The name is written in lower case on
    // purpose: the menu still has to find its "29.97 NDF" entry.
    app->style->framerate = QStringLiteral("29.97 ndf");
    Main *window = open();
    EXPECT_EQ(window->movieSection().FrameRateMenu()->currentText(), QStringLiteral("29.97 NDF"));
    EXPECT_FALSE(window->HasChanged());

    app->style->framerate = QStringLiteral("12");
    // A rate the menu does not offer selects nothing instead of the nearest entry.
    EXPECT_EQ(open()->movieSection().FrameRateMenu()->currentIndex(), -1);
}

TEST_F(MainMovieTest, TheOffsetFieldMarksTheDocumentAndMovesTheCoverage)
{
    Main *window = withMovie(QStringLiteral("/tc 00:00:04:00 00:00:06:00\rA")); // frames 100 to 149
    // The cells of the timeline that are not zero, by number. The map is read anew at each call,
    // so the same lambda serves before and after a change of the offset.
    const auto covered = [&] {
        QList<int> cells;
        const QList<qint32> &map = namedControl<Timeline>(window, "Timeline1")->map;
        for (int i = 0; i < map.size(); ++i) {
            if (map[i] != 0)
                cells.append(i);
        }
        return cells;
    };
    window->Titlelist()->BuildTitleMap(true);
    ASSERT_EQ(namedControl<Timeline>(window, "Timeline1")->map.size(), 580);
    QList<int> cells;
    // The movie's 2500 frames share 580 cells, 0.232 of a cell each. Frame 100 falls at 23.2 and
    // frame 149 at 34.6, so cells 24 to 34 are marked.
    for (int i = 24; i <= 34; ++i)
        cells.append(i);
    EXPECT_EQ(covered(), cells);

    window->movieSection().MovieOffsetField()->setText(QStringLiteral("00:00:10:00"));
    EXPECT_TRUE(window->HasChanged());
    // Ten seconds at 25 frames. The title's frames 100 to 149 become -150 to -101, before the
    // movie begins.
    EXPECT_EQ(window->movieSection().MoviePlayer1_GetOffsetFrames(), 250);
    EXPECT_TRUE(covered().isEmpty()); // the title lies before the movie now
    window->movieSection().MovieOffsetField()->setText(QString());
    // An empty field counts as no offset, and the bars return to the same cells.
    EXPECT_EQ(window->movieSection().MoviePlayer1_GetOffsetFrames(), 0);
    EXPECT_EQ(covered(), cells);
}

TEST_F(MainMovieTest, ClicksOnTheMovieAreaImportOrTakeTheKeyboard)
{
    Main *window = open();
    namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
    ScriptedInteraction &ask = TestEnvironment::interaction();
    // Without a movie the press is consumed but the keyboard stays where it is. The chooser opens
    // at the release.
    EXPECT_TRUE(window->movieSection().MovieCanvas_MouseDown(5, 5));
    EXPECT_FALSE(window->moviefocus);
    ask.answerOpenFile(FileRef(moviePath));
    window->movieSection().MovieCanvas_MouseUp(5, 5);
    EXPECT_TRUE(window->movieSection().MoviePlayer1()->hasMovie());

    EXPECT_TRUE(window->movieSection().MovieCanvas_MouseDown(5, 5));
    EXPECT_TRUE(window->moviefocus);
    window->movieSection().MovieCanvas_MouseUp(5, 5);
    // With a movie the same click only gives it the keyboard: the chooser has still been used
    // once.
    EXPECT_EQ(ask.choices().size(), 1);

    // Presses on the group and on the list's selector are not consumed.
    EXPECT_FALSE(window->movieSection().MovieGroup_MouseDown(1, 1));
    EXPECT_FALSE(window->Titlelistselector_MouseDown(1, 1));

    // The strips move the movie and take the keyboard.
    window->movieSection().SetMovieFocus(false);
    window->movieSection().Timeline1_MouseDownEvent();
    EXPECT_TRUE(window->moviefocus);
    window->movieSection().Timeline1_PositionEvent(42);
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 42);
    // The waveform strip reports places in seconds, as the timeline does, and its last position
    // has to follow.
    window->movieSection().WaveCanvas_PositionEvent(43.5);
    EXPECT_DOUBLE_EQ(window->movieSection().WaveCanvas_GetLastPosition(), 43.5);
}

// --- Spotting keys ------------------------------------------------------------------------

class MainSpottingTest : public MainMovieTest {
protected:
    // A window ready for spotting keys: the movie is attached, the offset is set and the movie has
    // the keyboard. Keys sent with key() then reach the spotting keys, until a command hands the
    // keyboard back to the list.
    Main *spotting(const QString &titles, const QString &offset = QStringLiteral("00:00:00:00"))
    {
        Main *window = withMovie(titles);
        window->movieSection().MovieOffsetField()->setText(offset);
        window->movieSection().SetMovieFocus(true);
        return window;
    }
};

TEST_F(MainSpottingTest, NewTitleFromTheMarks)
{
    Main *window = spotting(QStringLiteral("/tc 01:00:10:00 01:00:12:00\rLater"), QStringLiteral("01:00:00:00"));
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();
    // Marks are in movie time. The new title adds the offset, so 2 and 4 seconds become
    // 01:00:02:00 and 01:00:04:00, and it is placed before the later title as number 1.
    player.MarkIn(2.0);
    player.MarkOut(4.0);
    player.Play();
    key(window, QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(player.Rate(), 0);
    EXPECT_EQ(window->Titlelist()->titlecount(), 2);
    EXPECT_EQ(title(window, 1).GetInPoint(), QStringLiteral("01:00:02:00"));
    EXPECT_EQ(title(window, 1).GetOutPoint(), QStringLiteral("01:00:04:00"));
    // Stopped and without the keyboard: the list has it now, so the new title can be typed.
    EXPECT_FALSE(window->moviefocus);

    // Marks in the wrong order, equal or cleared: a beep and no title.
    ScriptedInteraction &ask = TestEnvironment::interaction();
    // 4.0 and 4.01 seconds differ by a quarter of a frame at 25 a second and so count as equal.
    // After a refusal the movie keeps the keyboard, in contrast to a title made.
    for (const auto &[in, out] : {std::pair{5.0, 4.0}, std::pair{4.0, 4.0}, std::pair{4.0, 4.01}, std::pair{0.0, 0.0}}) {
        window->movieSection().SetMovieFocus(true);
        player.MarkIn(in);
        player.MarkOut(out);
        const int beeps = ask.beeps();
        key(window, QStringLiteral("n"));
        EXPECT_EQ(ask.beeps(), beeps + 1) << in << " " << out;
        EXPECT_EQ(window->Titlelist()->titlecount(), 2);
        EXPECT_TRUE(window->moviefocus);
    }

    // The menu command inserts even then.
    ASSERT_TRUE(window->movieSection()._SpottingNewTitle_Action());
    EXPECT_EQ(window->Titlelist()->titlecount(), 3);
}

TEST_F(MainSpottingTest, UpdateFromTheMarksOrClearedMarks)
{
    const QString list = QStringLiteral("/tc 00:00:10:00 00:00:12:00\rOnly");
    Main *window = spotting(list);
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();
    // Without an offset two marks at zero are accepted, and the title is left without an in point.
    // The movie goes from 30 seconds to the in mark.
    player.MarkIn(0);
    player.MarkOut(0);
    fake(window).setPosition(30);
    window->Titlelist()->textControl().setSelection(int(text(window).indexOf(QStringLiteral("Only"))), 0);
    key(window, QStringLiteral("m"));
    EXPECT_DOUBLE_EQ(player.Position(), 0); // at the in mark
    EXPECT_TRUE(title(window, 1).GetInPoint().isEmpty());
    EXPECT_TRUE(window->moviefocus);

    // Cleared marks with an offset are no frame 0: a beep.
    Main *other = spotting(list, QStringLiteral("01:00:00:00"));
    other->Titlelist()->textControl().setSelection(int(text(other).indexOf(QStringLiteral("Only"))), 0);
    other->movieSection().MoviePlayer1()->MarkIn(0);
    other->movieSection().MoviePlayer1()->MarkOut(0);
    const int beeps = TestEnvironment::interaction().beeps();
    key(other, QStringLiteral("m"));
    EXPECT_EQ(TestEnvironment::interaction().beeps(), beeps + 1);
    EXPECT_EQ(text(other), list);

    // Proper marks work again with the offset: 1 and 3 seconds are written as 01:00:01:00 and
    // 01:00:03:00.
    other->movieSection().MoviePlayer1()->MarkIn(1);
    other->movieSection().MoviePlayer1()->MarkOut(3);
    key(other, QStringLiteral("m"));
    EXPECT_EQ(title(other, 1).GetInPoint(), QStringLiteral("01:00:01:00"));
    EXPECT_EQ(title(other, 1).GetOutPoint(), QStringLiteral("01:00:03:00"));
}

TEST_F(MainSpottingTest, MarksFromTheSelectedTitle)
{
    Main *window = spotting(QStringLiteral("No timecode\r\r/tc 01:00:10:00\rIn only\r\r/tc 01:00:10:00 01:00:12:10\rBoth"),
                            QStringLiteral("01:00:00:00"));
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();
    TitleTextControl &list = window->Titlelist()->textControl();
    // Known values that the two incomplete titles must leave alone. A title without both timecodes
    // is passed over silently, not with a beep.
    player.MarkIn(1);
    player.MarkOut(2);
    player.Play();
    const int beeps = TestEnvironment::interaction().beeps();
    for (const char *at : {"No timecode", "In only"}) {
        list.setSelection(int(text(window).indexOf(QString::fromLatin1(at))), 0);
        key(window, QStringLiteral("t"));
        EXPECT_DOUBLE_EQ(player.inpoint, 1) << at;
        EXPECT_DOUBLE_EQ(player.outpoint, 2) << at;
    }
    EXPECT_EQ(TestEnvironment::interaction().beeps(), beeps);

    list.setSelection(int(text(window).indexOf(QStringLiteral("Both"))), 0);
    key(window, QStringLiteral("t"));
    EXPECT_DOUBLE_EQ(player.inpoint, 10);
    // The out point lies 12 seconds and 10 frames after the offset, and 10 / 25 is 0.4. The labels
    // change at once, without a tick.
    EXPECT_DOUBLE_EQ(player.outpoint, 12.4);
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieMarkInLabel")->text(), QStringLiteral("01:00:10:00"));
    EXPECT_EQ(namedControl<StaticText2>(window, "MovieDurationLabel")->text(), QStringLiteral("00:00:02:10"));
    EXPECT_DOUBLE_EQ(player.Rate(), 1); // playback goes on
    EXPECT_TRUE(window->moviefocus);

    // The command also redraws the waveform.
    QSignalSpy pictures(&player, &BetterMoviePlayer::WaveFormEvent);
    ASSERT_TRUE(window->movieSection()._SpottingMarkTitle_Action());
    EXPECT_EQ(pictures.count(), 1);
}

TEST_F(MainSpottingTest, SplitAndJoinAtThePosition)
{
    Main *window = spotting(QStringLiteral("/tc 00:00:04:00 00:00:08:00\rOne\rTwo\r\r/tc 00:00:09:00 00:00:10:00\rThree"));
    // Inside the title, which runs from frame 100 to 200. The second part starts three frames
    // after the cut, at 153 or 00:00:06:03.
    fake(window).setPosition(6.0); // frame 150
    key(window, QStringLiteral("y"));
    ASSERT_EQ(window->Titlelist()->titlecount(), 3);
    EXPECT_EQ(title(window, 1).GetOutPoint(), QStringLiteral("00:00:06:00"));
    EXPECT_EQ(title(window, 2).GetInPoint(), QStringLiteral("00:00:06:03"));
    EXPECT_EQ(title(window, 2).GetOutPoint(), QStringLiteral("00:00:08:00"));
    EXPECT_EQ(window->Titlelist()->getfirstselectedtitle(), 1); // the caret in the first part
    EXPECT_FALSE(window->moviefocus);

    // The split gave the keyboard to the list, so the movie has to take it again before the next
    // key.
    window->movieSection().SetMovieFocus(true);
    // Seven seconds lies in the second part, from 6:03 to 8:00. Joining it with the title after it
    // keeps its in point and takes the out point of "Three".
    fake(window).setPosition(7.0);
    key(window, QStringLiteral("u"));
    ASSERT_EQ(window->Titlelist()->titlecount(), 2);
    EXPECT_EQ(title(window, 2).GetInPoint(), QStringLiteral("00:00:06:03"));
    EXPECT_EQ(title(window, 2).GetOutPoint(), QStringLiteral("00:00:10:00"));
    EXPECT_FALSE(window->moviefocus);
}

TEST_F(MainSpottingTest, TrimKeysMoveTheTitleAndFollowWithSync)
{
    // Keys 1 and 2 move the in point back and forward, 8 and 9 the out point, 5 and 6 both; Alt
    // makes it ten frames instead of one. With Sync the movie goes to the edited end: the new in
    // point, or the last frame before the new out point, 201 - 1 = 200 for key 9. For both ends it
    // is the middle, (101 + 201) / 2 = 151 for key 6.
    struct Case {
        const char *key;
        bool option;
        bool sync;
        const char *in;
        const char *out;
        double position; // seconds, after the key
    };
    // The title covers frames 100 to 199; the movie stands on frame 150.
    const Case cases[] = {
        {"1", false, true, "00:00:03:24", "00:00:08:00", 99 / 25.0 + 0.01},
        {"2", true, true, "00:00:04:10", "00:00:08:00", 110 / 25.0 + 0.01},
        {"8", false, true, "00:00:04:00", "00:00:07:24", 198 / 25.0 + 0.01},
        {"9", false, true, "00:00:04:00", "00:00:08:01", 200 / 25.0 + 0.01},
        {"6", false, true, "00:00:04:01", "00:00:08:01", 151 / 25.0 + 0.01}, // on the halfway frame
        {"5", false, true, "00:00:03:24", "00:00:07:24", 149 / 25.0 + 0.01 - 1 / 25.0}, // one before it
        {"5", true, true, "00:00:03:15", "00:00:07:15", 140 / 25.0 + 0.01},
        {"6", false, false, "00:00:04:01", "00:00:08:01", 6.0},
        {"5", false, false, "00:00:03:24", "00:00:07:24", 6.0 - 1 / 25.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.option ? " option" : "") + (c.sync ? " sync" : ""));
        Main *window = spotting(QStringLiteral("/tc 00:00:04:00 00:00:08:00\rA title"));
        window->movieSection().MovieSyncOption()->setChecked(c.sync);
        // The movie plays from 6 seconds when the key comes, so that a trim which stops it can be
        // told from one which does not.
        fake(window).setPosition(6.0);
        window->movieSection().MoviePlayer1()->Play();
        keys.setModifiers(c.option ? Qt::AltModifier : Qt::NoModifier);
        key(window, QString::fromLatin1(c.key));
        // The step back takes real time through the event loop, not time of the scripted clock.
        // The position is final only when the jogging has ended; two seconds is the limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->movieSection().MoviePlayer1()->isJogging(); }, 2000));
        EXPECT_EQ(title(window, 1).GetInPoint(), QString::fromLatin1(c.in));
        EXPECT_EQ(title(window, 1).GetOutPoint(), QString::fromLatin1(c.out));
        EXPECT_NEAR(window->movieSection().MoviePlayer1()->Position(), c.position, 1e-9);
        // The step back plays its frame; everything else stops the movie.
        if (!(std::string(c.key) == "5" && !c.option)) {
            EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Rate(), 0);
        }
        EXPECT_TRUE(window->moviefocus);
        keys.setModifiers(Qt::NoModifier);
    }
}

// The trims as a user gives them (Help > Spotting Shortcuts): Escape in the
// title list gives the movie the keyboard, then each trim key reaches the
// window through the application's event filters and trims the title at
// the movie. Alt steps by 10 frames as the key came with it, though the
// keyboard has let go of Alt by the time the key is handled.
TEST_F(MainSpottingTest, TrimKeysTypedAfterEscapeTrimTheTitleAtTheMovie)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *in;
        const char *out;
    };
    const Case cases[] = {
        {Qt::Key_1, {}, "00:00:03:24", "00:00:08:00"},
        {Qt::Key_2, {}, "00:00:04:01", "00:00:08:00"},
        {Qt::Key_9, {}, "00:00:04:00", "00:00:08:01"},
        {Qt::Key_1, Qt::AltModifier, "00:00:03:15", "00:00:08:00"},
        {Qt::Key_2, Qt::AltModifier, "00:00:04:10", "00:00:08:00"},
        {Qt::Key_9, Qt::AltModifier, "00:00:04:00", "00:00:08:10"},
    };
    for (const Case &c : cases) {
        // The key codes of the digits follow one another, so the difference is the digit itself.
        SCOPED_TRACE(std::to_string(c.key - Qt::Key_0) + (c.modifiers ? " with Alt" : ""));
        Main *window = withMovie(QStringLiteral("/tc 00:00:04:00 00:00:08:00\rA title"));
        WindowOrder::instance().bringToFront(window);
        // Key events go through the focus of the active window. Without this wait they could come
        // before the window has it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EditTitle *list = window->Titlelist();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(window->moviefocus);
        fake(window).setPosition(6.0);
        // Escape has moved the focus, so the keys go to whichever widget holds it now. Sending
        // them to the list would type digits into the title.
        QWidget *movie = QApplication::focusWidget();
        ASSERT_NE(movie, nullptr);
        EXPECT_NE(movie, list);
        // The keyboard reports no Alt, while the key event itself carries it in the last three
        // cases. A trim that asked the keyboard would step by one frame and give 00:00:03:24
        // instead of 00:00:03:15.
        keys.setModifiers(Qt::NoModifier);
        QTest::keyClick(movie, c.key, c.modifiers);
        EXPECT_EQ(title(window, 1).GetInPoint(), QString::fromLatin1(c.in));
        EXPECT_EQ(title(window, 1).GetOutPoint(), QString::fromLatin1(c.out));
        EXPECT_TRUE(window->moviefocus); // several trims may follow
        // Qt takes the modifiers of the last key event for the keyboard's, and
        // Qt Test's release of Alt carries Alt: the tests after this one
        // would find Alt held.
        QTest::keyRelease(movie, Qt::Key_Alt);
        window->hide();
    }
}

TEST_F(MainSpottingTest, OtherKeysDoNothing)
{
    const QString list = QStringLiteral("/tc 00:00:04:00 00:00:08:00\rA title");
    Main *window = spotting(list);
    window->movieSection().MoviePlayer1()->MarkIn(1);
    window->movieSection().MoviePlayer1()->MarkOut(2);
    fake(window).setPosition(6);
    window->movieSection().MoviePlayer1()->Play();
    const int beeps = TestEnvironment::interaction().beeps();
    // key() expects each of these to be consumed; text, beeps and rate show that nothing else came
    // of them. The marks and the playing movie are there so that a wrongly taken key would have
    // something to act on.
    for (const char *other : {"3", "4", "7", "0", "b", "c", "h", "p", "v", "x", "z"})
        key(window, QString::fromLatin1(other));
    EXPECT_EQ(text(window), list);
    EXPECT_EQ(TestEnvironment::interaction().beeps(), beeps);
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Rate(), 1);

    // Without a movie no key gets as far as the spotting keys.
    window->movieSection()._FileRemoveMovie_Action();
    // The marks are good for a new title, so only the missing movie can be what keeps "n" from
    // making one.
    window->movieSection().MoviePlayer1()->MarkIn(1);
    window->movieSection().MoviePlayer1()->MarkOut(2);
    key(window, QStringLiteral("n"));
    EXPECT_EQ(text(window), list);
}

// --- Spotting commands ------------------------------------------------------------------

TEST_F(MainMovieTest, SplitWithoutSyncCutsTheSelectedTitleInTheMiddle)
{
    Main *window = withMovie(QStringLiteral("/tc 00:00:04:00 00:00:08:00\rOne\rTwo")); // 100 to 200
    // Far outside the title, to show that without Sync the movie's position plays no part.
    fake(window).setPosition(50);
    window->movieSection().MoviePlayer1()->Play();
    window->Titlelist()->textControl().setSelection(int(text(window).indexOf(QStringLiteral("One"))), 0);
    ASSERT_TRUE(window->movieSection()._SpottingSplitTitle_Action());
    ASSERT_EQ(window->Titlelist()->titlecount(), 2);
    EXPECT_EQ(title(window, 1).GetInPoint(), QStringLiteral("00:00:04:00"));
    // The middle of 100 and 200 is 150, and the gap of three frames is laid around it, from 148 to
    // 151. With Sync the cut would stand at the movie and the whole gap after it.
    EXPECT_EQ(title(window, 1).GetOutPoint(), QStringLiteral("00:00:05:23")); // 148
    EXPECT_EQ(title(window, 2).GetInPoint(), QStringLiteral("00:00:06:01"));  // 151
    EXPECT_EQ(title(window, 2).GetOutPoint(), QStringLiteral("00:00:08:00"));
    EXPECT_EQ(window->Titlelist()->getfirstselectedtitle(), 2);
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Rate(), 1); // playback left alone

    // Joined again at the selected title's in point.
    window->Titlelist()->textControl().setSelection(int(text(window).indexOf(QStringLiteral("One"))), 0);
    // Joins the selected title with the one after it, which restores the old out point. The movie
    // goes on playing, as it did at the split.
    ASSERT_TRUE(window->movieSection()._SpottingJoinTitle_Action());
    ASSERT_EQ(window->Titlelist()->titlecount(), 1);
    EXPECT_EQ(title(window, 1).GetOutPoint(), QStringLiteral("00:00:08:00"));
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Rate(), 1);
}

TEST_F(MainMovieTest, SplitAndJoinWithSyncWorkAtTheMoviePosition)
{
    Main *window = withMovie(QStringLiteral("/tc 00:00:04:00 00:00:08:00\rOne\rTwo"));
    window->movieSection().MovieSyncOption()->setChecked(true);
    fake(window).setPosition(5.0); // frame 125
    window->movieSection().MoviePlayer1()->Play();
    ASSERT_TRUE(window->movieSection()._SpottingSplitTitle_Action());
    ASSERT_EQ(window->Titlelist()->titlecount(), 2);
    // The first part ends at the movie's frame 125 and the second starts at 128. Unlike the split
    // without Sync this one stops the movie.
    EXPECT_EQ(title(window, 1).GetOutPoint(), QStringLiteral("00:00:05:00"));
    EXPECT_EQ(title(window, 2).GetInPoint(), QStringLiteral("00:00:05:03"));
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Rate(), 0);

    // Too close to the out point: a beep, nothing changes.
    const QString before = text(window);
    // The next part would start at 198 + 3 = 201, past the out point at 200.
    fake(window).setPosition(7.92); // frame 198
    const int beeps = TestEnvironment::interaction().beeps();
    window->movieSection().SplitTitle();
    EXPECT_EQ(TestEnvironment::interaction().beeps(), beeps + 1);
    EXPECT_EQ(text(window), before);

    // In the gap between the parts, 125 to 128. The join takes the title before the gap and the
    // one after it.
    fake(window).setPosition(5.08); // frame 127, before the second part
    ASSERT_TRUE(window->movieSection()._SpottingJoinTitle_Action());
    EXPECT_EQ(window->Titlelist()->titlecount(), 1);
}

// After a split, by key or menu, with Sync or without, the heading and the
// canvas show the title the caret stands in.
TEST_F(MainMovieTest, AfterASplitThePreviewShowsTheCaretsTitle)
{
    for (const bool sync : {false, true}) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(sync ? "sync" : "no sync") + (byKey ? ", key" : ", menu"));
            Main *window = withMovie(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rFirst\r\r/tc 00:00:04:00 00:00:08:00\rOne\rTwo"));
            window->movieSection().MovieSyncOption()->setChecked(sync);
            // The caret is in the second title, so the split parts are titles 2 and 3 and a
            // heading stuck on title 1 would be noticed.
            window->Titlelist()->textControl().setSelection(int(text(window).indexOf(QStringLiteral("One"))), 0);
            // The middle of the title, so that the split finds the same title with Sync and
            // without.
            fake(window).setPosition(6.0);
            if (byKey) {
                window->movieSection().SetMovieFocus(true);
                key(window, QStringLiteral("y"));
            } else {
                ASSERT_TRUE(window->movieSection()._SpottingSplitTitle_Action());
            }
            // The list takes the keyboard back, as its focus event tells the
            // section (the offscreen platform may not deliver it): with Sync
            // the movie, in the gap the split left, shows no title.
            window->movieSection().Titlelist_GotFocus();
            ASSERT_EQ(window->Titlelist()->titlecount(), 3);
            // Which part holds the caret differs between the ways of splitting. The test accepts
            // either and compares the preview with that one.
            const qint32 n = window->Titlelist()->getfirstselectedtitle();
            ASSERT_GE(n, 2);
            const std::shared_ptr<OneTitle> caret = window->Titlelist()->GetTitle(n);
            // The space before the name and the word after it make the whole name count, not a
            // part of a longer one.
            EXPECT_TRUE(window->PreviewLabel()->text().contains(u' ' + caret->GetFilename() + QStringLiteral(" DUR: ")))
                << window->PreviewLabel()->text().toStdString() << " for title " << n;
            EXPECT_EQ(window->Preview()->firstline, caret->GetText().section(u'\r', 0, 0)) << "title " << n;
        }
    }
}

TEST_F(MainMovieTest, ANewRateShowsThePositionAtItAtOnce)
{
    Main *window = withMovie();
    // 62.5 frames at 25 a second, shown as 2 seconds and 12 frames; at 30 a second the same place
    // is frame 75, or 2 seconds and 15. The label has to change without a tick in between.
    fake(window).setPosition(2.5);
    window->movieSection().SetMovieFocus(true);
    tick(window);
    ASSERT_EQ(window->movieSection().MoviePositionLabel()->text(), QStringLiteral("00:00:02:12"));
    window->movieSection().FrameRateMenu()->Settext(QStringLiteral("30"));
    EXPECT_EQ(window->movieSection().MoviePositionLabel()->text(), QStringLiteral("00:00:02:15"));
}

TEST_F(MainMovieTest, UpdateTimecodeAndSortFromTheMenu)
{
    Main *window = withMovie(QStringLiteral("/tc 00:00:09:00 00:00:10:00\rLate\r\rEarly"));
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();
    player.MarkIn(1.0);
    // Both marks fall on frame 25, so the title's in and out point are written alike.
    player.MarkOut(1.01); // less than a frame apart
    window->Titlelist()->textControl().setSelection(int(text(window).indexOf(QStringLiteral("Early"))), 0);
    ASSERT_TRUE(window->movieSection()._SpottingUpdateTimecode_Action());
    EXPECT_EQ(title(window, 2).GetInPoint(), QStringLiteral("00:00:01:00"));
    EXPECT_EQ(title(window, 2).GetOutPoint(), QStringLiteral("00:00:01:00"));
    EXPECT_DOUBLE_EQ(player.Position(), 1.0);

    ASSERT_TRUE(window->movieSection()._SpottingSortbyTimecode_Action());
    // "Early" now carries the first second and comes before "Late" at nine. The wait cursor must
    // be gone when the sort is over.
    EXPECT_TRUE(text(window).startsWith(QStringLiteral("/tc 00:00:01:00")));
    EXPECT_FALSE(TestEnvironment::interaction().waitCursor());
}

TEST_F(MainMovieTest, ThePlayerAsksForTheReadingSpeedAtAFrame)
{
    // 24 characters over 2 seconds: 12 a second.
    Main *window = withMovie(QStringLiteral("/tc 00:00:04:00 00:00:06:00\rtwenty-four characters!!"));
    EXPECT_EQ(window->movieSection().MoviePlayer1_HasTitleEvent(100), 12);
    // The frame may be a fraction: 149.9 still belongs to the last frame. From 150 on, before the
    // start and far past the end, the answer is -1 for no title.
    EXPECT_EQ(window->movieSection().MoviePlayer1_HasTitleEvent(149.9), 12);
    EXPECT_EQ(window->movieSection().MoviePlayer1_HasTitleEvent(150), -1); // the out point
    EXPECT_EQ(window->movieSection().MoviePlayer1_HasTitleEvent(-1), -1);
    EXPECT_EQ(window->movieSection().MoviePlayer1_HasTitleEvent(1e9), -1);
}

TEST_F(MainMovieTest, WaveformGainCommandsDoubleAndHalve)
{
    Main *window = withMovie();
    BetterMoviePlayer &player = *window->movieSection().MoviePlayer1();
    ASSERT_DOUBLE_EQ(player.wavevolume, 1.0 / 1024); // set by the first strip
    window->movieSection()._SpottingIncreaseWavefom_Action();
    EXPECT_DOUBLE_EQ(player.wavevolume, 1.0 / 512);
    window->movieSection()._SpottingReduceWaveform_Action();
    window->movieSection()._SpottingReduceWaveform_Action();
    // Doubled once and halved twice: from 1/1024 to 1/512, back, and to 1/2048.
    EXPECT_DOUBLE_EQ(player.wavevolume, 1.0 / 2048);
}

// --- The strips, the tables and the list kept current -------------------------------

TEST_F(MainMovieTest, ANewFrameRateReadsEveryTitleAtIt)
{
    Main *window = withMovie(QStringLiteral("/tc 00:00:20:00 00:00:24:00\rOne\rTwo"));
    window->movieSection().FrameRateMenu()->Settext(QStringLiteral("30"));
    // The same texts read at 30 frames: 20 and 24 seconds are frames 600 and 720, where at 25 they
    // were 500 and 600.
    EXPECT_EQ(window->Titlelist()->titletcstarts.value(0), 600);
    EXPECT_EQ(window->Titlelist()->titletcends.value(0), 720);
    EXPECT_EQ(text(window), QStringLiteral("/tc 00:00:20:00 00:00:24:00\rOne\rTwo")); // the texts stay

    // Next edit stops at the title's in point at the new rate.
    window->movieSection().SetMovieFocus(true);
    key(window, QStringLiteral("s"));
    // Half a frame into the title, with the frame now 1/30 of a second long.
    EXPECT_NEAR(window->movieSection().MoviePlayer1()->Position(), 20 + 0.5 / 30, 1e-9);

    // Split inside the title cuts it at the movie position.
    window->movieSection().MovieSyncOption()->setChecked(true);
    // Frame 660 at the new rate, between 600 and 720. Measured against the old table the position
    // would lie past the title and the split would beep.
    fake(window).setPosition(22.0);
    const int beeps = TestEnvironment::interaction().beeps();
    ASSERT_TRUE(window->movieSection()._SpottingSplitTitle_Action());
    EXPECT_EQ(TestEnvironment::interaction().beeps(), beeps);
    ASSERT_EQ(window->Titlelist()->titlecount(), 2);
    EXPECT_EQ(title(window, 1).GetOutPoint(), QStringLiteral("00:00:22:00"));
}

TEST_F(MainMovieTest, TheStripsShowTheTitlesAtOnceAndAfterEveryChange)
{
    Main *window = open();
    namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
    // The titles are there before the movie, so the strips have to pick them up when the movie is
    // attached. No tick of the movie timer helps them.
    window->Titlelist()->textControl().setText(QStringLiteral("/tc 00:00:04:00 00:00:08:00\rA title"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(window->movieSection().SetMovieFile(FileRef(moviePath)));

    // Frames 100 to 199 of a 100-second movie on the 580 cells of a 600-pixel strip.
    const QList<qint32> &map = namedControl<Timeline>(window, "Timeline1")->map;
    // 0.232 cells a frame put frame 100 at 23.2 and frame 199 at 46.2. Cell 24 is therefore the
    // first marked and 46 the last, with 23 and 47 empty.
    ASSERT_EQ(map.size(), 580);
    for (int cell : {23, 24, 46, 47})
        EXPECT_EQ(map[cell] != 0, cell == 24 || cell == 46) << cell;

    // A word typed changes the title's reading speed: the waveform strip's
    // band is drawn again.
    QSignalSpy strips(window->movieSection().MoviePlayer1(), &BetterMoviePlayer::WaveFormEvent);
    TitleTextControl &list = window->Titlelist()->textControl();
    list.setSelection(int(text(window).size()), 0);
    list.replaceSelection(QStringLiteral(" that grew"));
    EXPECT_GE(strips.count(), 1);

    // The title deleted: its bars go at once, without a tick of the movie timer.
    QTest::qWait(50);
    PaintCounter timeline(namedControl<Timeline>(window, "Timeline1"));
    list.setText(QString());
    // The map must be empty straight after setText. The painting needs the event loop, so it is
    // waited for separately.
    EXPECT_EQ(map[30], 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return timeline.paints > 0; }, 2000));
}

TEST_F(MainMovieTest, TheMovieSectionTakesItsRoomFromTheWindowNotTheTitleList)
{
    // Screens of a known size make the result independent of the machine. The window is moved to
    // the top left corner so that it can grow downwards.
    InstalledScreens installed;
    ScriptedScreens &screens = installed.screens;
    Main *window = open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->move(0, 0);
    const int list = window->Titlelist()->height();
    const int height = window->height();
    ASSERT_GT(list, 50);

    namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
    EXPECT_EQ(window->Titlelist()->height(), list);
    // The closed section already takes 18 pixels, so the window grows by the difference to 272.
    EXPECT_EQ(window->height(), height + 272 - 18); // the open section's room for a 180-pixel player
    ASSERT_TRUE(window->movieSection().SetMovieFile(FileRef(moviePath))); // a taller player for PAL
    EXPECT_EQ(window->Titlelist()->height(), list);
    namedControl<QToolButton>(window, "MovieDT")->setChecked(false);
    EXPECT_EQ(window->Titlelist()->height(), list);
    EXPECT_EQ(window->height(), height);

    // Where the screen ends first, the title list gives what the window
    // cannot take, and gets it back first when the section closes.
    screens.setAvailable(QRect(0, 0, 1920, window->frameGeometry().bottom() + 101));
    namedControl<QToolButton>(window, "MovieDT")->setChecked(true);
    EXPECT_EQ(window->frameGeometry().bottom(), screens.mainAvailable().bottom());
    // With the PAL player the open section takes 384 pixels, 18 of which it had when closed, and
    // the window can grow by 100. The list gives the rest, 266.
    EXPECT_EQ(window->Titlelist()->height(), list - (384 - 18 - 100));
    namedControl<QToolButton>(window, "MovieDT")->setChecked(false);
    EXPECT_EQ(window->Titlelist()->height(), list);
    EXPECT_EQ(window->height(), height);
}

// Sections that need more height than the window has below it on the screen
// move the window up as far as its title bar stays on the screen; where the
// screen is too short even then, the title list gives what the window cannot
// take, and the window's bottom line stays on the screen.
TEST_F(MainMovieTest, OpenSectionsKeepTheWindowOnTheScreen)
{
    const struct {
        int screenHeight;
        bool listWhole; // the title list keeps its least height
    } cases[] = {{1000, true}, {700, false}};
    for (const auto &c : cases) {
        InstalledScreens installed;
        installed.screens.setSizes({QSize(1600, c.screenHeight)});
        Main *window = open();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The window is 420 pixels high and begins 440 above the screen's end, so about 20 are
        // free below it. Three open sections need far more than that.
        window->setGeometry(100, c.screenHeight - 440, 1000, 420);
        ASSERT_TRUE(window->movieSection().SetMovieFile(FileRef(moviePath)));
        for (const char *section : {"StyleDT", "ExportDT", "MovieDT"})
            namedControl<QToolButton>(window, section)->setChecked(true);

        const QRect screen = installed.screens.mainAvailable();
        EXPECT_LE(window->frameGeometry().bottom(), screen.bottom()) << c.screenHeight;
        // geometry() leaves out the frame, so the contents, and not just the title bar, must begin
        // on the screen.
        EXPECT_GE(window->geometry().top(), screen.top()) << c.screenHeight;
        const QWidget *list = window->Titlelist();
        // The list's lower edge in window coordinates: however little height is left to it, it
        // must not run out of the window.
        EXPECT_LE(list->mapTo(window, QPoint(0, list->height())).y(), window->height()) << c.screenHeight;
        EXPECT_EQ(list->height() >= 50, c.listWhole) << c.screenHeight;
        // If the list had to give height, the window must first have used the screen down to its
        // last line.
        if (!c.listWhole)
            EXPECT_EQ(window->frameGeometry().bottom(), screen.bottom());
    }
}

TEST_F(MainMovieTest, AReopenedSyncedDocumentShowsItsFirstTitle)
{
    Main *window = withMovie(QStringLiteral("/tc 00:00:10:00 00:00:12:00\rFirst\r\r/tc 00:00:20:00 00:00:22:00\rSecond"));
    window->movieSection().MovieSyncOption()->setChecked(true);
    Main *again = savedAndReopened(window, QStringLiteral("synced.crn"));
    ASSERT_TRUE(again->movieSection().MoviePlayer1()->hasMovie());
    EXPECT_TRUE(again->movieSection().MovieSyncOption()->isChecked());
    // The list has the focus right after loading, so with Sync its first title leads the movie to
    // 10.01 seconds. This positioning must not mark the document as changed.
    EXPECT_TRUE(again->titlelisthasfocus);
    EXPECT_DOUBLE_EQ(again->movieSection().MoviePlayer1()->Position(), 10.01);
    EXPECT_FALSE(again->HasChanged());
}

TEST_F(MainMovieTest, AFoundTextStaysSelectedAndTheMovieFollowsIt)
{
    Main *window = withMovie(QStringLiteral(
        "/tc 00:00:10:00 00:00:12:00\rFirst\r\rA note\r\r/tc 00:00:20:00 00:00:22:00\rSecond line\r\r"
        "/tc 00:00:30:00 00:00:31:00\rLast"));
    window->movieSection().MovieSyncOption()->setChecked(true);
    TitleTextControl &list = window->Titlelist()->textControl();
    const int last = int(text(window).size());
    struct Case {
        const char *found;
        double position; // where the movie stands afterwards
    };
    // A timed title takes the movie along; an untimed one leaves it.
    for (const Case &c : {Case{"line", 20.01}, Case{"note", 20.01}, Case{"First", 10.01}}) {
        SCOPED_TRACE(c.found);
        window->movieSection().Titlelist_LostFocus(); // the find window has the keyboard
        const QString found = QString::fromLatin1(c.found);
        window->find(found, 1, last, false);
        // The list has no focus during this tick, so a movie that led the list here would drop the
        // found selection.
        tick(window);
        window->movieSection().Titlelist_GotFocus(); // and gives it back
        EXPECT_EQ(list.selStart(), int(text(window).indexOf(found)));
        EXPECT_EQ(list.selLength(), int(found.size()));
        EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), c.position);
        // A menu that opens and closes over the list takes no keyboard from it.
        for (const QEvent::Type type : {QEvent::FocusOut, QEvent::FocusIn}) {
            QFocusEvent popup(type, Qt::PopupFocusReason);
            // Sent straight to the list in place of a real menu. With the popup reason neither
            // event may count as losing or gaining the keyboard, or the selection would be lost.
            QCoreApplication::sendEvent(window->Titlelist(), &popup);
        }
        EXPECT_TRUE(window->titlelisthasfocus);
        EXPECT_EQ(list.selLength(), int(found.size()));
    }

    // The next time, the list follows the movie again.
    window->movieSection().MoviePlayer1()->SetPosition(20.5);
    window->movieSection().Titlelist_LostFocus();
    window->movieSection().Titlelist_GotFocus();
    EXPECT_EQ(list.selStart(), int(text(window).indexOf(QStringLiteral("Second"))));
    EXPECT_EQ(list.selLength(), 0);
}

TEST_F(MainMovieTest, AReopenedDocumentDrawsTheWaveformOfItsMovie)
{
    // Takes the place of the fixture's maker because this movie needs sound. It is set before the
    // first window, and the reopened window gets an engine with the same sound from it.
    MovieEngines::setMaker([this] {
        auto *engine = new FakeMovieEngine;
        FakeMovieEngine::Movie movie;
        movie.duration = 100;
        movie.sound = QByteArray(10 * 176400, char(0x40)); // ten seconds of a steady level
        engine->addMovie(moviePath, movie);
        return engine;
    });
    Main *window = withMovie();
    // The cache is filled through the event loop, so the test waits up to five seconds. The first
    // window proves that the sound can be drawn at all before the reopened one is judged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->movieSection().MoviePlayer1()->waveformcache.contains(0); }, 5000));
    Main *again = savedAndReopened(window, QStringLiteral("sound.crn"));
    ASSERT_TRUE(again->movieSection().MoviePlayer1()->hasMovie());
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->movieSection().MoviePlayer1()->waveformcache.contains(0); }, 5000));
}

// --- Menu enabling -------------------------------------------------------------------

TEST_F(MainMovieTest, MovieItemsAreEnabledWithAMovieAndMarks)
{
    // The names have to match the menu items letter for letter. They are grouped by what they
    // need: a movie, a movie and two different marks, or titles in the list.
    const QStringList transport{QStringLiteral("FileRemoveMovie"),      QStringLiteral("SpottingPlayForward"),
                                QStringLiteral("SpottingStop"),         QStringLiteral("SpottingPlayBackward"),
                                QStringLiteral("SpottingMarkIn"),       QStringLiteral("SpottingMarkOut"),
                                QStringLiteral("SpottingIncreaseWavefom"), QStringLiteral("SpottingReduceWaveform")};
    const QStringList marks{QStringLiteral("SpottingNewTitle"), QStringLiteral("SpottingUpdateTimecode")};
    const QStringList titles{QStringLiteral("SpottingMarkTitle"), QStringLiteral("SpottingSplitTitle"),
                             QStringLiteral("SpottingJoinTitle"), QStringLiteral("SpottingSortbyTimecode")};
    struct Case {
        bool movie;
        double in, out;
        const char *text;
        QStringList enabled;
    };
    // Marks at 1 and 2 enable nothing without a movie; equal marks enable only the transport
    // group. The last row has one title, which can be marked from and split, while joining and
    // sorting need a second.
    const Case cases[] = {
        {false, 1, 2, "One\r\rTwo",
         {QStringLiteral("SpottingSplitTitle"), QStringLiteral("SpottingJoinTitle"),
          QStringLiteral("SpottingSortbyTimecode")}},
        {true, 2, 2, "", transport},
        {true, 1, 2, "One", transport + marks + QStringList{QStringLiteral("SpottingMarkTitle"),
                                                            QStringLiteral("SpottingSplitTitle")}},
    };
    Menu &menu = Menu::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Main *window = c.movie ? withMovie() : open();
        window->Titlelist()->textControl().setText(QString::fromLatin1(c.text));
        window->movieSection().MoviePlayer1()->MarkIn(c.in);
        window->movieSection().MoviePlayer1()->MarkOut(c.out);
        // Items belong to the one menu that all windows share. Each is switched off first, so that
        // an enabled one was enabled by this call and not by the case before.
        for (const QString &name : transport + marks + titles)
            menu.find(name)->setEnabled(false);
        window->Event_EnableMenuItems();
        for (const QString &name : transport + marks + titles)
            EXPECT_EQ(menu.find(name)->isEnabled(), c.enabled.contains(name)) << name.toStdString();
    }
}

} // namespace

// --- What the exporters read -------------------------------------------------------

TEST_F(MainMovieTest, TheExportersReadTheDocumentsFactsWhileItIsOpen)
{
    // Set before the window opens; titleFiles() is expected to report it as the suffix.
    app->tiffextension = QStringLiteral(".tif");
    Main *window = withMovie(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne\r\rTwo"));
    window->setWindowTitle(QStringLiteral("Film.crn"));
    window->folderpath = QStringLiteral("/work/pictures/");
    window->movieSection().MovieOffsetField()->setText(QStringLiteral("01:00:00:00"));
    // A reference to the document's live facts: later changes of the window show through it
    // without asking again.
    const ExportDocumentFacts &facts = window->exportFacts();
    EXPECT_EQ(facts.documentTitle(), QStringLiteral("Film.crn"));
    EXPECT_EQ(facts.titleListText(), text(window));
    EXPECT_EQ(facts.folderPath(), QStringLiteral("/work/pictures/"));
    EXPECT_EQ(facts.exportFormat(), QStringLiteral("TIFF-RLE"));
    EXPECT_EQ(facts.titleFiles().suffix, QStringLiteral(".tif"));
    EXPECT_EQ(facts.movieFileName(), QStringLiteral("pattern.mov"));
    EXPECT_EQ(facts.movieOffsetText(), QStringLiteral("01:00:00:00"));
    EXPECT_EQ(facts.movieDuration(), 100);
    EXPECT_EQ(facts.movieNaturalSize(), QSize(320, 240));
    EXPECT_EQ(facts.windowGeometry(), window->geometry());
    // The document was not saved, so there is no file even though the window has a title.
    EXPECT_TRUE(facts.documentFile().isNull());

    ExportSession session;
    session.SetFormat(QStringLiteral("Text"));
    session.SetDocument(window, &facts);
    const ExportSession::Result result = session.Preview();
    EXPECT_EQ(result.status, ExportSession::Status::Done);
    // The text format gives out the title list as it stands, in UTF-8. The document name is the
    // window's title without its ending.
    EXPECT_EQ(result.bytes, text(window).toUtf8());
    EXPECT_EQ(session.previewedExporter()->documentname, QStringLiteral("Film"));

    window->Titlelist()->textControl().setText(QString());
    window->movieSection().MovieOffsetField()->setText(QStringLiteral("00:00:00:00"));
    // The exporter keeps the facts as they were at the preview, while the live reference follows
    // the field. Both are read after the change to tell them apart.
    EXPECT_EQ(session.previewedExporter()->documentfacts->movieOffsetText(), QStringLiteral("01:00:00:00"));
    EXPECT_EQ(facts.movieOffsetText(), QStringLiteral("00:00:00:00"));

    window->movieSection()._FileRemoveMovie_Action();
    EXPECT_EQ(facts.movieDuration(), 0);
    EXPECT_EQ(facts.movieNaturalSize(), QSize(0, 0));

    // Taken out of the fixture's list before it is deleted, or TearDown would close a window that
    // is gone.
    windows.erase(std::find(windows.begin(), windows.end(), window));
    delete window;
    // The session notices the deletion by itself, and a further preview reports a missing document
    // instead of using the old one.
    EXPECT_EQ(session.document(), nullptr);
    EXPECT_EQ(session.Preview().status, ExportSession::Status::NoDocument);
}

// With Sync on and the keyboard in another window, a change of the whole list
// (Replace All from the Replace window, an undo) leaves the list, its
// heading and the preview on the movie's title, the caret there too.
TEST_F(MainMovieTest, AWholeListChangeLeavesTheListOnTheMoviesTitle)
{
    QString titles;
    for (int n = 1; n <= 12; ++n)
        titles += QStringLiteral("/tc 00:00:%1:00 00:00:%1:10\rTitle number %2 word\r\r")
                      .arg(n * 5, 2, 10, QLatin1Char('0'))
                      .arg(n);
    // Takes off the last empty line, which would start one more block.
    titles.chop(2);
    Main *window = withMovie(titles);
    window->show();
    window->resize(window->width(), 760); // the list shows several blocks
    window->movieSection().MovieSyncOption()->setChecked(true);
    EditTitle &editor = *window->Titlelist();
    TitleTextControl &list = editor.textControl();
    // Checks that title n has the caret, is named in the heading and is visible from its first
    // line to its last. The last line must lie above the end of the view, counted in whole lines
    // after 16 pixels are taken off the height.
    const auto onTitle = [&](int n) {
        EXPECT_EQ(editor.getfirstselectedtitle(), n);
        EXPECT_TRUE(window->PreviewLabel()->text().contains(editor.GetTitle(n)->GetFilename()))
            << window->PreviewLabel()->text().toStdString();
        // The whole block shows, its /tc line with it.
        const int first = list.lineAt(editor.blockStart(n - 1));
        const int last = list.lineAt(editor.blockStart(n - 1) + editor.blockLength(n - 1));
        EXPECT_LE(list.topLine(), first) << list.heightPixels();
        EXPECT_LT(last, list.topLine() + (list.heightPixels() - 16) / list.lineHeight());
    };
    const struct {
        const char *what;
        std::function<void()> change;
    } cases[] = {
        {"replace all",
         [&] {
             TestEnvironment::interaction().expectMessage();
             window->Replace(QStringLiteral("word"), 1, int(text(window).size()), false, QStringLiteral("WORD"), true);
         }},
        {"undo", [&] { window->_EditUndo_Action(); }},
    };
    window->movieSection().Titlelist_LostFocus(); // the Replace window has the keyboard
    // The find puts the caret in title 9, and the tick after it brings heading and movie along.
    // That is the state both changes must keep.
    window->find(QStringLiteral("number 9 "), 1, int(text(window).size()), false);
    tick(window);
    onTitle(9);
    const double position = window->movieSection().MoviePlayer1()->Position();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        onTitle(9);
        // Checked before the tick too, since a change must not move the movie even for the moment
        // until the timer runs.
        EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), position);
        tick(window);
        onTitle(9);
    }
    // The undo has brought back the lower-case word, so the text is the one the test began with.
    EXPECT_EQ(text(window), titles);
}

// Twelve titles of two lines, five seconds apart, the first at 5 + shift seconds.
QString twelveTitles(int shift)
{
    QString titles;
    // Title n begins at n * 5 + shift seconds and lasts ten frames: title 7 stands at 35 seconds
    // with shift 0 and at 45 with shift 10. The field width of two keeps the seconds in timecode
    // form, as in 05.
    for (int n = 1; n <= 12; ++n)
        titles += QStringLiteral("/tc 00:00:%1:00 00:00:%1:10\rTitle number %2\rword\r\r")
                      .arg(n * 5 + shift, 2, 10, QLatin1Char('0'))
                      .arg(n);
    titles.chop(2);
    return titles;
}

// Title n is the caret's: its block shows whole, the heading names it, and
// the movie stands at its in point, `in` seconds (25 frames a second from 0).
void expectOnTitle(Main *window, int n, double in)
{
    EditTitle &editor = *window->Titlelist();
    TitleTextControl &control = editor.textControl();
    // Leaves this function only; the calling test goes on, so it should not count on the caret
    // after a failure here.
    ASSERT_EQ(editor.getfirstselectedtitle(), n);
    const std::shared_ptr<OneTitle> title = editor.GetTitle(n);
    EXPECT_TRUE(window->PreviewLabel()->text().contains(title->GetFilename()))
        << window->PreviewLabel()->text().toStdString();
    // A heading that counts no characters would mean that an empty title was drawn, even with the
    // right name in it.
    EXPECT_FALSE(window->PreviewLabel()->text().contains(QStringLiteral("LEN: 0")))
        << window->PreviewLabel()->text().toStdString();
    // Titles count from 1 and blocks from 0, hence n - 1.
    const int first = control.lineAt(editor.blockStart(n - 1));
    const int last = control.lineAt(editor.blockStart(n - 1) + editor.blockLength(n - 1));
    EXPECT_LE(control.topLine(), first);
    EXPECT_LT(last, control.topLine() + (control.heightPixels() - 16) / control.lineHeight())
        << first << " " << control.topLine() << " " << control.heightPixels() << " " << control.lineHeight();
    // The hundredth of a second that puts the movie inside the first frame is added here, so
    // callers give the plain in point.
    EXPECT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), in + 0.01);
}

// The in point of title n in seconds, read from its text at 25 frames a second.
double inPoint(Main *window, int n)
{
    // Splits at colons, so a drop-frame text with its semicolon gives three parts and fails. The
    // hours are not added, as the titles used here lie in hour 0.
    const QStringList in = window->Titlelist()->GetTitle(n)->GetInPoint().split(QLatin1Char(':'));
    EXPECT_EQ(in.size(), 4) << n;
    return in.size() == 4 ? in[1].toInt() * 60 + in[2].toInt() + in[3].toInt() / 25.0 : -1;
}

// The same for whichever title holds the caret.
void expectOnTheCaretsTitle(Main *window)
{
    // For steps after which the caret's title is not known beforehand: number and time are both
    // taken from the list, and the movie is measured against them.
    const int n = window->Titlelist()->getfirstselectedtitle();
    expectOnTitle(window, n, inPoint(window, n));
}

// With Sync on and the list holding the keyboard, an Undo or Redo of a change
// of times, a Join and the Redo of a Split leave the list on the caret's title:
// its block shows, the heading and the preview show it, and the movie stands
// at its in point, as after a found title.
TEST_F(MainMovieTest, UndoRedoAndJoinLeaveTheListAndTheMovieOnTheCaretsTitle)
{
    Main *window = withMovie(twelveTitles(0));
    window->show();
    window->resize(window->width(), 760); // the list shows several blocks
    window->movieSection().MovieSyncOption()->setChecked(true);
    EditTitle &editor = *window->Titlelist();
    TitleTextControl &control = editor.textControl();
    const auto onTitle = [&](int n, double in) { expectOnTitle(window, n, in); };
    const auto caretIn = [&](int n) {
        // The \r after the number keeps "number 1" from finding title 10, 11 or 12.
        control.setSelection(int(control.text().indexOf(QStringLiteral("number %1\r").arg(n))), 0);
    };

    // A tool's run moves every title ten seconds on, the caret in the seventh;
    // the movie goes to the seventh's new time, and the caret stays there.
    window->movieSection().Titlelist_GotFocus();
    caretIn(7);
    editor.SetSources(twelveTitles(10).split(QStringLiteral("\r\r")), -1);
    // The caret is set after the new texts are in, because its place is looked up in the text as
    // it then is.
    caretIn(7);
    ToolTarget::finishRun(window, false);
    window->movieSection().Titlelist_GotFocus();
    ASSERT_EQ(editor.getfirstselectedtitle(), 7);
    ASSERT_DOUBLE_EQ(window->movieSection().MoviePlayer1()->Position(), 45.01);
    ASSERT_TRUE(window->_EditUndo_Action());
    {
        SCOPED_TRACE("undo");
        EXPECT_EQ(control.text(), twelveTitles(0));
        // Undo gives title 7 its old time, 7 * 5 = 35 seconds, and redo brings back 45. The movie
        // has to go along both times without a focus event in between.
        onTitle(7, 35);
    }
    ASSERT_TRUE(window->_EditRedo_Action());
    {
        SCOPED_TRACE("redo");
        EXPECT_EQ(control.text(), twelveTitles(10));
        onTitle(7, 45);
    }

    // Join with the movie in the ninth title; the joined title is the ninth.
    fake(window).setPosition(9 * 5 + 10 + 0.5);
    ASSERT_TRUE(window->movieSection()._SpottingJoinTitle_Action());
    // Two of the twelve titles have become one, and the joined title keeps the in point of the
    // ninth, 9 * 5 + 10 = 55 seconds.
    ASSERT_EQ(editor.titlecount(), 11);
    {
        SCOPED_TRACE("join");
        onTitle(9, 55);
    }

    // A split of the fourth at its middle, the caret still in the ninth,
    // undone and done again: each part keeps a line.
    fake(window).setPosition(4 * 5 + 10 + 0.2);
    ASSERT_TRUE(window->movieSection()._SpottingSplitTitle_Action());
    ASSERT_EQ(editor.titlecount(), 12);
    EXPECT_EQ(editor.GetTitle(4)->GetText(), QStringLiteral("Title number 4"));
    EXPECT_EQ(editor.GetTitle(5)->GetText(), QStringLiteral("word"));
    ASSERT_TRUE(window->_EditUndo_Action());
    ASSERT_EQ(editor.titlecount(), 11);
    ASSERT_TRUE(window->_EditRedo_Action());
    ASSERT_EQ(editor.titlecount(), 12);
    {
        SCOPED_TRACE("redo of a split");
        const int n = editor.getfirstselectedtitle();
        // Redo may leave the caret in either part of the split title. Whichever it is, the list,
        // heading and movie must agree on it.
        EXPECT_TRUE(n == 4 || n == 5) << n;
        expectOnTheCaretsTitle(window);
    }
}

// The same when Undo and Redo reach the list's own handlers, the keyboard
// in the list: by their keys and by the Edit menu, after a Join, a tool's
// change of the frame rate and a Split, the caret moved on to another title.
TEST_F(MainMovieTest, UndoAndRedoInTheListLeaveTheListAndTheMovieOnTheCaretsTitle)
{
    Main *window = withMovie(twelveTitles(0));
    window->show();
    window->resize(window->width(), 760);
    WindowOrder::instance().bringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->movieSection().MovieSyncOption()->setChecked(true);
    EditTitle &editor = *window->Titlelist();
    // The test depends on real focus: with it the undo and redo commands are handled by the list
    // itself and not called on the window, as in the test before.
    editor.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(editor.hasFocus());
    MovieSection &movie = window->movieSection();
    const struct {
        const char *what;
        std::function<void()> edit;
    } edits[] = {
        {"a join",
         [&] {
             // Half a second after the fourth title's in point at 20 seconds.
             fake(window).setPosition(4 * 5 + 0.5);
             ASSERT_TRUE(movie._SpottingJoinTitle_Action());
         }},
        {"a change of the frame rate",
         [&] {
             // The change applies to the titles named here, counted from 1. After the join there
             // are eleven, so the numbers are made when the edit runs.
             QList<qint32> all;
             for (int n = 1; n <= editor.titlecount(); ++n)
                 all << n;
             editor.ChangeFrameRateList(all, QStringLiteral("25"), QStringLiteral("24"), false, QString());
         }},
        {"a split",
         [&] {
             // The three edits build on each other: this time fits the third title only after the
             // change of rate has moved it.
             fake(window).setPosition(15.8); // in the third title, at its new time
             ASSERT_TRUE(movie._SpottingSplitTitle_Action());
         }},
    };
    const struct {
        const char *what;
        std::function<void()> step;
    } ways[] = {
        {"Undo by its key", [&] { QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier); }},
        {"Redo by its key", [&] { QTest::keyClick(&editor, Qt::Key_R, Qt::ControlModifier); }},
        {"Undo from the menu",
         [&] {
             // Brings the items' enabled state up to date first, since Dispatch stands for a
             // choice from the menu just opened.
             Menu::instance().EnableMenus();
             ASSERT_TRUE(Menu::instance().Dispatch(EditUndo()));
         }},
        {"Redo from the menu",
         [&] {
             Menu::instance().EnableMenus();
             ASSERT_TRUE(Menu::instance().Dispatch(EditRedo()));
         }},
    };
    // For each edit the four ways run as undo, redo, undo, redo. Each step finds the text the one
    // before left, so they cannot be reordered freely.
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.edit();
        // Every edit has to leave the keyboard in the list, or the keys and commands below would
        // not reach its handlers.
        ASSERT_TRUE(editor.hasFocus());
        // The caret goes on to the eighth title, and the movie with it.
        TitleTextControl &control = editor.textControl();
        control.setSelection(int(control.text().indexOf(QStringLiteral("number 8\r"))), 0);
        // The eighth title's number is not fixed: after the join of two earlier titles it is the
        // seventh in the list. Number and time are therefore read from the list.
        ASSERT_DOUBLE_EQ(movie.MoviePlayer1()->Position(), inPoint(window, editor.getfirstselectedtitle()) + 0.01);
        const QString edited = control.text();
        for (const auto &way : ways) {
            SCOPED_TRACE(way.what);
            const QString before = control.text();
            way.step();
            // A step that did nothing would still pass the title check, so the text itself must
            // change.
            EXPECT_NE(control.text(), before);
            expectOnTheCaretsTitle(window);
        }
        // After the second redo the edited text is back exactly, with nothing of the four steps
        // left in it.
        EXPECT_EQ(control.text(), edited);
    }
}
