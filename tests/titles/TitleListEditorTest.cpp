/*
 * Drives the title-list editor through its text control and checks what comes out: the text, the
 * per-title tables, the undo history, the preview and the requests sent to the movie. A test loads
 * a list, moves the caret or types, then compares counters and state that the fixture's control
 * and events object gathered. An empty line parts two titles, line ends are CR, titles are
 * numbered from 1 while the editor's tables are indexed from 0, and times count 25 frames a
 * second. The label lookup and the installed preferences live outside the fixture, so a test that
 * sets them has to put them back.
 */
#include "EditorFixture.h"
#include "Retypes.h"

#include "TestEnvironment.h"
#include "platform/Labels.h"
#include "shell/Preferences.h"

#include <functional>

namespace {

// Some tests use bare positions in this text. Each timecode line takes 27 characters and a line
// end, so "One" starts at 28, the second block at 33, "Two" at 61 and "Three" at 94. The last
// title has no line end after it, which changes the length a selection of its text gets.
const QString threeTitles = "/tc 00:00:01:00 00:00:02:00\rOne\r\r"
                            "/tc 00:00:03:00 00:00:05:00\rTwo\r\r"
                            "/tc 00:00:06:00 00:00:07:00\rThree";

using EditTitleCore = EditorFixture;

TEST_F(EditTitleCore, TypingInAWordLeavesTheMapButGetTitleSeesIt)
{
    load(threeTitles);
    // load raises events of its own, so the counts are taken after it and the checks below compare
    // differences.
    const int mapEvents = events.mapEvents;
    const int textEvents = events.textEvents;
    control.moveCaret(int(threeTitles.indexOf("Two")) + 3);
    control.type("s");
    EXPECT_EQ(events.textEvents, textEvents + 1);
    EXPECT_EQ(editor.GetTitle(2)->GetText(), "Twos");
    EXPECT_EQ(canvas.text, "Twos"); // the preview follows the caret's title
    // The map stays; its reading speed moved, which the strips draw.
    EXPECT_EQ(editor.titlereadingspeed[1], 2);
    EXPECT_EQ(events.mapEvents, mapEvents + 1);
}

// The title typed into, which the editor takes from the lines it cut the
// block into as it read it, is the title its block parses into afresh.
TEST_F(EditTitleCore, TheTitleTypedIntoIsTheTitleItsBlockParsesInto)
{
    // The blocks vary what the editor has to cut up: a plain timed title, command lines before and
    // between text, a title without a timecode, a line feed as line end, and an empty block that
    // becomes title 2 when the "x" is typed.
    const char *blocks[] = {
        "/tc 00:00:03:00 00:00:05:00\rTwo",
        "/tc 00:00:03:00 00:00:05:00\r/file name:x\r/style bold\r/comment\rTwo\r//slash",
        "/style italic\rtwo lines\rof text",
        "Two\nwith a line feed",
        "",
    };
    editor.prefix = "p";
    for (const char *block : blocks) {
        SCOPED_TRACE(block);
        load("/tc 00:00:01:00 00:00:02:00\rOne\r\r" + QString::fromLatin1(block));
        control.moveCaret(int(control.text().size()));
        control.type("x");
        ASSERT_EQ(editor.titlecount(), 2);
        // The reference title gets the same number, source, prefix, suffix and default style as
        // the editor's own. The source goes through toCR first, since the comparison below is of
        // the raw source and one of the blocks holds a line feed.
        OneTitle afresh(style);
        afresh.SetItemFilename(2, false);
        afresh.source = Text::toCR(editor.titlesources[1]);
        afresh.prefix = editor.prefix;
        afresh.suffix = editor.Suffix();
        afresh.style(style);
        const auto typed = editor.GetTitle(2);
        EXPECT_EQ(typed->source, afresh.source);
        EXPECT_EQ(typed->GetText(), afresh.GetText());
        EXPECT_EQ(typed->GetTextWithStyle(), afresh.GetTextWithStyle());
        EXPECT_EQ(typed->comment, afresh.comment);
        EXPECT_EQ(typed->GetInPoint(), afresh.GetInPoint());
        EXPECT_EQ(typed->GetOutPoint(), afresh.GetOutPoint());
        EXPECT_EQ(typed->FilenameComplete(), afresh.FilenameComplete());
        EXPECT_EQ(typed->filenamedefined, afresh.filenamedefined);
        EXPECT_EQ(typed->extrastyle, afresh.extrastyle);
    }
}

TEST_F(EditTitleCore, ATitleIsAnnouncedOnlyWhenItsReadingSpeedMoves)
{
    // Title 2: four characters over two seconds, 2 a second; title 3 untimed.
    load("/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:05:00\rFour\r\rUntimed");
    const struct {
        const char *what;
        const char *after;
        const char *typed;
        int events;
    } cases[] = {
        {"a letter that keeps the speed", "Four", "x", 0}, // 5 x 25 / 50 is 2 still
        {"a letter that raises it", "Fourx", "y", 1},    // 6 x 25 / 50 is 3
        {"a letter in an untimed title", "Untimed", "z", 0},
    };
    // The rows share one text and build on each other: the second looks for "Fourx", which exists
    // because the first typed its "x". Reordering them breaks the search.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = events.mapEvents;
        control.moveCaret(int(control.text().indexOf(QString::fromLatin1(c.after))) + int(qstrlen(c.after)));
        control.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(events.mapEvents, before + c.events);
    }
}

TEST_F(EditTitleCore, ChangingTimingOrCountRebuildsOnce)
{
    load(threeTitles);
    int before = events.mapEvents;
    // Seven characters in is between the 0 and the 5 of the seconds, so the out point comes to
    // read 00:00:015:00.
    control.moveCaret(int(threeTitles.indexOf("00:00:05:00")) + 7);
    control.type("1");
    EXPECT_EQ(events.mapEvents, before + 1);
    before = events.mapEvents;
    control.moveCaret(int(control.text().size()));
    // Typed in one go, the empty line and the text add a fourth title, and the change of count
    // still costs one map event, not one for each character.
    control.type("\r\rFour");
    EXPECT_EQ(events.mapEvents, before + 1);
    EXPECT_EQ(editor.titlecount(), 4);
}

TEST_F(EditTitleCore, GetTitleOutOfRangeIsEmptyWithItsDefaultName)
{
    load(threeTitles);
    editor.prefix = "p";
    editor.Suffix("TIFF");
    // One number below the range and one above it. A title object still comes back, with empty
    // text and a name from the number padded to four digits: p0000.tif and p0004.tif.
    for (const int n : {0, 4}) {
        const auto title = editor.GetTitle(n);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->GetText(), "");
        EXPECT_EQ(title->FilenameComplete(), "p" + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) + ".tif");
    }
    const auto two = editor.GetTitle(2);
    EXPECT_EQ(two->GetText(), "Two");
    EXPECT_EQ(two->GetFilename(), "0002");
    EXPECT_EQ(two->GetInPoint(), "00:00:03:00");
}

TEST_F(EditTitleCore, SuffixFromTheExportFormat)
{
    const struct {
        const char *format;
        const char *suffix;
    } cases[] = {{"TIFF", ".tif"}, {".TIFF", ".tif"}, {"pict", ".pct"}, {".bmp", ".bmp"}, {".PNG", ".png"}, {"jpeg", ""}};
    // The format is taken with or without its dot and in either letter case; one that is not
    // known, such as jpeg, gives an empty suffix.
    for (const auto &c : cases) {
        editor.Suffix(c.format);
        EXPECT_EQ(editor.Suffix(), c.suffix) << c.format;
    }
}

TEST_F(EditTitleCore, TIFFAndPICTTakeTheApplicationsExtensions)
{
    Preferences preferences;
    preferences.tiffextension = QStringLiteral(".tiff");
    preferences.pictextension = QString(); // "none"
    Preferences::install(&preferences);
    editor.Suffix("TIFF");
    EXPECT_EQ(editor.Suffix(), ".tiff");
    editor.Suffix(".pct");
    EXPECT_EQ(editor.Suffix(), "");
    editor.Suffix(".png");
    EXPECT_EQ(editor.Suffix(), ".png");
    // The installed object is a local of this test, so it is taken out before it goes out of
    // scope. The checks above are EXPECTs, which go on after a failure, so this line is still
    // reached.
    Preferences::install(nullptr);
}

TEST_F(EditTitleCore, AnEmptyTextHasNoTitles)
{
    load("");
    EXPECT_EQ(editor.titlecount(), 0);
    EXPECT_EQ(editor.getfirstselectedtitle(), 0);
}

TEST_F(EditTitleCore, CaretAtBlockBoundaries)
{
    // The two line ends are at 3 and 4, and "def" starts at 5. A caret at 4, between the line
    // ends, still belongs to title 1; the selection from 2 to 6 touches both titles.
    load("abc\r\rdef");
    control.moveCaret(5);
    EXPECT_EQ(editor.getfirstselectedtitle(), 2);
    control.moveCaret(4);
    EXPECT_EQ(editor.getfirstselectedtitle(), 1);
    control.setSelection(2, 4);
    EXPECT_EQ(editor.getlastselectedtitle(), 2);
    EXPECT_TRUE(editor.titleinselection(1));
    EXPECT_TRUE(editor.titleinselection(2));
}

TEST_F(EditTitleCore, UndoAndRedoOfOneEdit)
{
    load(threeTitles);
    // Events of the load are dropped first. That nothing is enabled afterwards shows that a
    // freshly loaded document has no step to undo.
    events.enabled.clear();
    editor.enablemenus();
    EXPECT_TRUE(events.enabled.isEmpty());

    control.moveCaret(int(threeTitles.size()));
    control.type("!");
    editor.enablemenus();
    EXPECT_EQ(events.enabled, QStringList{"EditUndo"});

    editor.undo();
    EXPECT_EQ(control.text(), threeTitles);
    EXPECT_EQ(control.selStart(), threeTitles.size()); // beyond the restored text: at its end
    events.enabled.clear();
    editor.enablemenus();
    EXPECT_EQ(events.enabled, QStringList{"EditRedo"});

    editor.redo();
    EXPECT_EQ(control.text(), threeTitles + "!");
    EXPECT_EQ(editor.GetTitle(3)->GetText(), "Three!");
}

// A selection retyped a letter at a time is one step with what it replaced:
// Undo gives back the list and selects what was selected, Redo the typing.
TEST_F(EditTitleCore, RetypingASelectionIsOneStep)
{
    for (const Retypes::Retype &row : Retypes::rows) {
        SCOPED_TRACE(row.what);
        load(Retypes::list);
        const int start = int(Retypes::list.indexOf(row.selected));
        control.setSelection(start, int(row.selected.size()));
        // One call for each letter, as from a keyboard, so the history has to join several edits
        // into one step. A single call with the whole word would not test that.
        for (const QChar letter : row.typed)
            control.type(QString(letter));
        ASSERT_EQ(control.text(), Retypes::retyped(row));
        editor.undo();
        EXPECT_EQ(control.text(), Retypes::list);
        EXPECT_EQ(control.selStart(), start);
        EXPECT_EQ(control.selLength(), row.selected.size());
        EXPECT_FALSE(editor.history.canUndo());
        editor.redo();
        EXPECT_EQ(control.text(), Retypes::retyped(row));
        EXPECT_FALSE(editor.history.canRedo());
        editor.undo(); // and back again, the selection with it
        EXPECT_EQ(control.text(), Retypes::list);
        EXPECT_EQ(control.selLength(), row.selected.size());
    }
}

TEST_F(EditTitleCore, UndoNeverRestoresTheTextFromBeforeTheDocument)
{
    // The text is set on the control directly, not through load, so the history holds two states,
    // the empty text and the list. Undo must stop at the second, and must leave nothing to redo
    // either.
    control.setText(threeTitles); // the first state recorded holds the empty text
    EXPECT_EQ(editor.history.undostack.size(), 2);
    editor.undo();
    EXPECT_EQ(control.text(), threeTitles);
    EXPECT_TRUE(editor.history.redostack.isEmpty());
}

// A list of count titles, each a timecode line and a text line "Title k".
QString titlesOf(int count)
{
    QStringList blocks;
    for (int k = 1; k <= count; ++k)
        blocks << QStringLiteral("/tc 00:00:%1:00 00:00:%1:10\rTitle %2").arg(k % 60, 2, 10, QChar(u'0')).arg(k);
    return blocks.join("\r\r");
}

// Undo and redo set no whole text: they change what differs, so a long
// list keeps its layout in the widget.
TEST_F(EditTitleCore, UndoAndRedoChangeOnlyWhatDiffers)
{
    const QString list = titlesOf(50);
    load(list);
    // Taken after load, so that what counts is the whole texts set by the edits, the undos and the
    // redos.
    const int before = control.textsSet;
    control.moveCaret(int(list.indexOf("Title 20")) + 5);
    control.type("x");
    editor.SortTitles();
    editor.undo();
    editor.undo();
    EXPECT_EQ(control.text(), list);
    editor.redo();
    editor.redo();
    EXPECT_EQ(control.textsSet, before);
    EXPECT_EQ(editor.GetTitle(20)->GetText(), "Titlex 20");
}

// The caret goes where it was after the edit; the place that changed shows
// even when that caret is elsewhere.
TEST_F(EditTitleCore, UndoAndRedoShowThePlaceThatChanged)
{
    const QString list = titlesOf(60);
    load(list);
    const int place = int(list.indexOf("Title 21")) + 2;
    const int line = control.lineAt(place);
    ASSERT_GT(line, 50);
    control.setSelection(place, 1);
    control.type(""); // a character deleted in title 21
    const QString deleted = control.text();
    control.moveCaret(int(list.indexOf("Title 3")));
    control.setTopLine(0); // the user went on near the top
    // The place counts as in view when it is among the ten lines from the top line.
    const auto shows = [&] { return control.topLine() <= line && line < control.topLine() + 10; };
    editor.undo();
    EXPECT_EQ(control.text(), list);
    EXPECT_EQ(control.selStart(), place);
    EXPECT_TRUE(shows()) << control.topLine();
    control.setTopLine(0);
    editor.redo();
    EXPECT_EQ(control.text(), deleted);
    EXPECT_TRUE(shows()) << control.topLine();
}

TEST_F(EditTitleCore, MovingTheCaretRecordsNothing)
{
    load(threeTitles);
    const qsizetype entries = editor.history.undostack.size();
    control.moveCaret(10);
    control.moveCaret(30);
    EXPECT_EQ(editor.history.undostack.size(), entries);
}

TEST_F(EditTitleCore, ANewEditAfterUndoEmptiesRedo)
{
    load(threeTitles);
    control.moveCaret(0);
    control.type("a");
    editor.undo();
    control.type("b");
    EXPECT_TRUE(editor.history.redostack.isEmpty());
}

// Every edit ends what can be redone, a Delete that leaves the caret where
// it was too; an input method's commit over a selection is one step with
// the selection it replaces.
TEST_F(EditTitleCore, EveryEditEndsRedoAndACommitIsOneStep)
{
    // Leaves a step to redo and the caret at 3, so a Delete right after it removes the "d" without
    // moving the caret. The history cannot rely on a caret move to notice that edit.
    const auto typedAndUndone = [&] {
        control.moveCaret(3);
        control.type("x");
        editor.undo();
    };
    const auto commitOver = [&](int start, int length) {
        control.setSelection(start, length);
        control.compose();
        control.commit(QStringLiteral("é"));
    };
    const struct {
        const char *what;
        QString text;
        std::function<void()> edit;
        QString edited;
    } rows[] = {
        {"a Delete after a click", "abcdef", [&] { typedAndUndone(); control.moveCaret(0); control.deleteForward(); },
         "bcdef"},
        {"a Delete where the undo left the caret", "abcdef", [&] { typedAndUndone(); control.deleteForward(); },
         "abcef"},
        {"a commit over a selection", "abc" + QString(30, u'z') + "def", [&] { commitOver(3, 30); },
         QStringLiteral("abcédef")},
        {"a commit over a selection after an undo", "abcdef", [&] { typedAndUndone(); commitOver(0, 3); },
         QStringLiteral("édef")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        load(row.text);
        row.edit();
        ASSERT_EQ(control.text(), row.edited);
        // A redo straight after the edit must change nothing: the step left by typedAndUndone is
        // gone, and the edit itself has not been undone.
        editor.redo();
        EXPECT_EQ(control.text(), row.edited);
        EXPECT_FALSE(editor.history.canRedo());
        control.moveCaret(int(row.edited.size())); // the caret leaves the edit: it is recorded
        editor.undo();
        EXPECT_EQ(control.text(), row.text);
        editor.redo();
        EXPECT_EQ(control.text(), row.edited);
    }
}

TEST_F(EditTitleCore, ReplaceIsOneUndoStepAndUpdatesTheTables)
{
    load(threeTitles);
    const int position = int(threeTitles.indexOf("00:00:01:00"));
    editor.replace(position, "00:00:01:00", "00:00:08:00");
    // Title 1 now starts at 8 seconds, 8 x 25 = 200 frames. That is later than title 3 at 6
    // seconds, so the sort moves it to the end.
    EXPECT_EQ(editor.titletcstarts[0], 200);
    editor.SortTitles(); // reads the replaced title
    EXPECT_TRUE(control.text().endsWith("/tc 00:00:08:00 00:00:02:00\rOne"));
    // Two steps back: the sort first, then the replacement.
    editor.undo();
    editor.undo();
    EXPECT_EQ(control.text(), threeTitles);
}

TEST_F(EditTitleCore, PasteFilter)
{
    load("Hello");
    control.moveCaret(5);
    // The tab becomes a line end, the bell character goes, and CR LF becomes one line end. Four
    // characters remain after the five of "Hello", which puts the caret at 9.
    control.type("\ta\x07\r\nb");
    EXPECT_EQ(control.text(), "Hello\ra\rb");
    EXPECT_EQ(control.selStart(), 9);

    load("abc");
    control.moveCaret(1);
    control.type("x\x1b\n\x1by"); // five characters in, two removed, one line end converted
    EXPECT_EQ(control.text(), "ax\rybc");
    EXPECT_EQ(control.selStart(), 4); // still two characters before the end

    load("abc");
    control.moveCaret(3);
    control.type("\t"); // one character: not filtered yet
    EXPECT_EQ(control.text(), "abc\t");
    // Two characters at once set the filter off, and it also reaches the tab that was typed before
    // them, turning it into a line end.
    control.type("de");
    EXPECT_EQ(control.text(), "abc\rde");
}

// A pasted line of characters the filter drops does not part the title it
// lands in.
TEST_F(EditTitleCore, APastedLineOfControlsKeepsItsTitleWhole)
{
    load("/tc 00:00:01:00 00:00:02:00\rA");
    control.moveCaret(29);
    // The length is given because the string holds a zero character, at which fromLatin1 would
    // otherwise stop. Dropping just the two controls would leave two line ends in a row, an empty
    // line that starts a new title, so one of the line ends has to go too.
    control.type(QString::fromLatin1("\r\0\x01\rB", 5));
    EXPECT_EQ(control.text(), "/tc 00:00:01:00 00:00:02:00\rA\rB");
    EXPECT_EQ(editor.GetAllSources().size(), 1);
}

TEST_F(EditTitleCore, PreviewLabelAndFace)
{
    Labels::setLookup([](const QString &key) -> std::optional<QString> {
        if (key == u"Preview")
            return QStringLiteral("Preview");
        return std::nullopt;
    });
    load("/tc 00:00:01:00 00:00:03:00\r/style italic right color(200,10,20)\rHello");
    // Position 55 is inside the style line, which runs from 28 to 64. The title is previewed from
    // its command lines as well as from its text.
    control.moveCaret(55);
    // From 1 to 3 seconds is a duration of 2 seconds, and five characters over it give 2.5. The
    // label shows the fraction, unlike the whole numbers in the reading speed table.
    EXPECT_EQ(label.value, "Preview 0001 DUR: 02:00 LEN: 5 RS: 2.5");
    EXPECT_TRUE(canvas.face.italic);
    EXPECT_EQ(canvas.face.textalign, 2);
    EXPECT_EQ(canvas.face.textcolor, Color::rgb(200, 10, 20)); // the title's own colour
    EXPECT_EQ(canvas.text, "Hello");
    const int sets = label.sets;
    control.moveCaret(56);
    EXPECT_EQ(label.sets, sets); // assigned only when it changes
    // The lookup is shared by the whole test program, so it is cleared for the tests that follow.
    Labels::setLookup({});

    // Number 0 stands for no title: the canvas and the current title both become empty.
    editor.preview(0);
    EXPECT_EQ(canvas.text, "");
    EXPECT_EQ(editor.acttitle->GetText(), "");
}

TEST_F(EditTitleCore, SelectionChangesAskTheMovieOnlyForAnotherTimedTitle)
{
    load(threeTitles + "\r\runtimed");
    events.movieRequests.clear();
    control.moveCaret(30);
    control.moveCaret(31); // same title
    control.moveCaret(int(threeTitles.indexOf("Two")));
    control.moveCaret(int(threeTitles.indexOf("Two")) + 1);
    control.moveCaret(int(threeTitles.size()) + 3); // untimed title: nothing
    // Positions 30 and 31 are in title 1, where the caret already was after the load, so they ask
    // nothing. The one request comes from entering title 2, whose in point of 3 seconds is 3 x 25
    // = 75 frames.
    ASSERT_EQ(events.movieRequests.size(), 1);
    EXPECT_EQ(events.movieRequests[0].frames, 75);
    EXPECT_FALSE(events.movieRequests[0].force);
}

TEST_F(EditTitleCore, SelectTitleText)
{
    load(threeTitles);
    control.moveCaret(int(threeTitles.indexOf("Two")));
    editor.SelectTitleText();
    EXPECT_EQ(control.selStart(), threeTitles.indexOf("Two"));
    EXPECT_EQ(control.selLength(), 4); // "Two" and its line end
    control.moveCaret(int(threeTitles.size()) - 1);
    // The action selects the text although it returns false, unlike EditSelectAll_Action, which
    // returns true.
    EXPECT_FALSE(editor.EditSelectTitle_Action());
    EXPECT_EQ(control.selLength(), 5); // to the end of the text
}

TEST_F(EditTitleCore, SelectFromTitleNumber)
{
    load(threeTitles);
    editor.SelectFromTitleNumber(2);
    EXPECT_EQ(control.selStart(), threeTitles.indexOf("Two"));
    EXPECT_EQ(editor.lastselstarttitle, 2);
    // There are three titles, so 9 is out of range and the caret goes to the start of the text.
    editor.SelectFromTitleNumber(9);
    EXPECT_EQ(control.selStart(), 0);
}

TEST_F(EditTitleCore, EnableMenuItemsAndSelectAll)
{
    load(threeTitles);
    events.enabled.clear();
    editor.Event_EnableMenuItems();
    EXPECT_EQ(events.enabled, (QStringList{"EditSelectAll", "EditSelectTitle"}));
    EXPECT_TRUE(editor.EditSelectAll_Action());
    EXPECT_EQ(control.selLength(), threeTitles.size());
}

TEST_F(EditTitleCore, MouseDownFollowsTheMovieOnlyWhenSyncIsOn)
{
    load(threeTitles);
    // The position the control reports for the point of the click. With sync off the handler
    // leaves the caret alone; with sync on it moves it there.
    control.pointPosition = 20;
    EXPECT_FALSE(editor.Event_MouseDown(1, 1));
    EXPECT_EQ(control.selStart(), 0);
    events.sync = true;
    editor.Event_MouseDown(1, 1);
    EXPECT_EQ(control.selStart(), 20);
}

TEST_F(EditTitleCore, GotFocusOncePerGain)
{
    load(threeTitles);
    control.moveCaret(int(threeTitles.indexOf("Two")));
    // The caret is in title 2. Setting the remembered title back to 1 makes the first focus event
    // find a different title and ask the movie; the second, with no loss of focus between, must
    // not ask again.
    editor.lastselstarttitle = 1;
    events.movieRequests.clear();
    editor.Event_GotFocus();
    editor.Event_GotFocus();
    EXPECT_EQ(events.movieRequests.size(), 1);
    EXPECT_TRUE(editor.hasfocus);
    editor.Event_LostFocus();
    EXPECT_FALSE(editor.hasfocus);
}

TEST_F(EditTitleCore, ScrollToSelection)
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("line %1\r").arg(i);
    load(text);
    control.moveCaret(int(text.indexOf("line 20")));
    editor.ScrollToSelection();
    EXPECT_EQ(control.topLine(), 19);
    control.moveCaret(int(text.indexOf("line 22")));
    editor.ScrollToSelection();
    EXPECT_EQ(control.topLine(), 19); // still in view
    control.moveCaret(int(text.indexOf("line 5")));
    editor.ScrollToSelection();
    EXPECT_EQ(control.topLine(), 4);
}

TEST_F(EditTitleCore, TextMacAndConversions)
{
    load("a\rb");
    EXPECT_EQ(editor.TextMac(), "a\rb");
    // Hours, minutes, seconds and frames become one byte each: 10, 0, 10 and 12 are 0A, 00, 0A and
    // 0C. The explicit length keeps the zero byte from ending the expected array early.
    EXPECT_EQ(editor.tc2ebu(at("10:00:10:12")), QByteArray("\x0A\x00\x0A\x0C", 4));
}

} // namespace
