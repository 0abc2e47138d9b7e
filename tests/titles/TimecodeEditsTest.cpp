/*
 * Splits, joins, inserts, retimes and trims titles through the editor, then compares the control's
 * whole text with the expected list. The fixture is loaded with a list in which \r ends a line and
 * an empty line parts two titles. A caret move picks the title or the place in its text, a frame
 * number picks the moment, and the edit rewrites the list. Refused edits are told by a beep count
 * one higher and an unchanged text. At 25 frames a second, 00:00:10:00 is frame 250.
 */
#include "EditorFixture.h"

#include "TestEnvironment.h"

namespace {

// Frames 250 to 351 at 25 frames a second.
const QString dawn = "/tc 00:00:10:00 00:00:14:01\rWe leave at dawn";

using TimecodeEdits = EditorFixture;

// The split frame becomes the first part's out point and the second part begins the given gap
// later: 299 is 00:00:11:24, and 299 + 3 = 302 is 00:00:12:02. With the caret at the start of the
// text, the 16 characters are parted at the space at index 8, the middle, and that space is
// dropped.
TEST_F(TimecodeEdits, SplitAtTheWordNearestTheMiddle)
{
    load(dawn);
    control.moveCaret(int(dawn.indexOf("We")));
    editor.SplitFromTimeCode(frames(299), 3);
    EXPECT_EQ(control.text(), "/tc 00:00:10:00 00:00:11:24\rWe leave\r\r/tc 00:00:12:02 00:00:14:01\rat dawn");
    ASSERT_EQ(events.movieRequests.size() >= 1, true);
    EXPECT_EQ(events.movieRequests.last().frames, 302);
    // The movie is asked to go to the second part's in point without force, unlike the requests a
    // trim makes.
    EXPECT_FALSE(events.movieRequests.last().force);
    EXPECT_EQ(control.selStart(), control.text().size()); // the second part is the last title
    editor.undo();
    EXPECT_EQ(control.text(), dawn);
}

// A title with a /file line gives its second part the same name with an "a" added, so that the two
// parts don't share a name.
TEST_F(TimecodeEdits, SplitNamesTheSecondPartAfterTheFirst)
{
    load("/file reel1\r" + dawn);
    control.moveCaret(int(("/file reel1\r" + dawn).indexOf("We")));
    editor.SplitFromTimeCode(frames(299), 3);
    EXPECT_EQ(control.text(), "/file reel1\r/tc 00:00:10:00 00:00:11:24\rWe leave\r\r"
                              "/file reel1a\r/tc 00:00:12:02 00:00:14:01\rat dawn");
}

// With the caret at the text's start, text of several lines is parted after its first line, and a
// single word stays whole in the first part. A caret inside the text parts it there, and one at
// the end leaves the second part without text. The /style line is copied to both parts.
TEST_F(TimecodeEdits, SplitByLinesAtTheCaretOrNotAtAll)
{
    const struct {
        const char *text;
        int caretInText; // -1: at the text start
        const char *first;
        const char *second;
    } cases[] = {
        {"line one\rline two\rline three", -1, "line one", "line two\rline three"},
        {"Nospacesatallhere", -1, "Nospacesatallhere", ""},
        {"We leave at dawn", 3, "We", "leave at dawn"},
        {"We leave at dawn", 99, "We leave at dawn", ""},
    };
    for (const auto &c : cases) {
        const QString text = "/tc 00:00:10:00 00:00:14:01\r/style bold\r" + QString::fromUtf8(c.text);
        load(text);
        const int start = int(text.indexOf(QString::fromUtf8(c.text)));
        // The caret is held to the end of the list, so 99 stands for a caret behind the last
        // letter.
        control.moveCaret(c.caretInText < 0 ? start : std::min(start + c.caretInText, int(text.size())));
        editor.SplitFromTimeCode(frames(299), 3);
        // A part without text has no empty text line: it would end the block.
        const QString second = *c.second ? "\r" + QString::fromUtf8(c.second) : QString();
        const QString expected = "/tc 00:00:10:00 00:00:11:24\r/style bold\r" + QString::fromUtf8(c.first)
                                 + "\r\r/tc 00:00:12:02 00:00:14:01\r/style bold" + second;
        EXPECT_EQ(control.text().toStdString(), expected.toStdString()) << c.text;
    }
}

TEST_F(TimecodeEdits, SplitOutsideATitleBeeps)
{
    load(dawn);
    // 250 is the title's own in point, 348 + 3 = 351 would start the second part on the out point,
    // and 100 lies before the title.
    for (const int f : {250, 348, 100}) {
        const int beeps = TestEnvironment::interaction().beeps();
        editor.SplitFromTimeCode(frames(f), 3);
        EXPECT_EQ(TestEnvironment::interaction().beeps(), beeps + 1) << f;
        EXPECT_EQ(control.text(), dawn) << f;
    }
}

TEST_F(TimecodeEdits, SplitKeepsTextBeyond256Characters)
{
    const QString text = QString(150, u'a') + u' ' + QString(150, u'b');
    load("/tc 00:00:10:00 00:00:14:01\r" + text);
    // The timing line with its \r takes 28 characters, so this is the start of the text and the
    // split falls at the middle space, index 150 of 301.
    control.moveCaret(28);
    editor.SplitFromTimeCode(frames(299), 3);
    EXPECT_EQ(editor.GetTitle(1)->GetText(), QString(150, u'a'));
    EXPECT_EQ(editor.GetTitle(2)->GetText(), QString(150, u'b'));
}

// The joined title runs from the first part's in point to the second's out point. It keeps the
// first part's /file line and the /note lines of both, while the second part's /file and /style
// lines go. The texts are joined by a space.
TEST_F(TimecodeEdits, JoinTakesTheSplitBack)
{
    const QString parts = "/file reel1\r/tc 00:00:10:00 00:00:11:24\r/note first\rWe leave\r\r"
                          "/file reel1a\r/style italic\r/tc 00:00:12:02 00:00:14:01\r/note second\rat dawn";
    // A join works from the first title's in point, 250, from inside it, and from the gap up to
    // 301, the last frame before the second title begins at 302.
    for (const int f : {250, 280, 301}) {
        load(parts);
        editor.JoinFromTimecode(frames(f));
        EXPECT_EQ(control.text(),
                  "/file reel1\r/tc 00:00:10:00 00:00:14:01\r/note first\r/note second\rWe leave at dawn")
            << f;
        EXPECT_EQ(control.selStart(), control.text().size());
    }
}

// A text line that begins with a slash stands in the list with two, and GetText() gives it with
// one. The join has to carry the doubled form over, or "/y" would no longer read as text.
TEST_F(TimecodeEdits, JoinKeepsSlashLinesText)
{
    load("/tc 00:00:10:00 00:00:11:00\rA\r\r/tc 00:00:12:00 00:00:13:00\rx\r//y");
    editor.JoinFromTimecode(frames(260));
    EXPECT_EQ(control.text(), "/tc 00:00:10:00 00:00:13:00\rA x\r//y");
    EXPECT_EQ(editor.GetTitle(1)->GetText(), "A x\r/y");
}

TEST_F(TimecodeEdits, JoinOutsideThePairsBeeps)
{
    const QString parts = "/tc 00:00:10:00 00:00:11:24\rWe leave\r\r/tc 00:00:12:02 00:00:14:01\rat dawn";
    load(parts);
    // 249 is one frame before the first title. 302 is already the last title's in point, with no
    // title after it to join, and 400 lies behind both.
    for (const int f : {249, 302, 400}) {
        const int beeps = TestEnvironment::interaction().beeps();
        editor.JoinFromTimecode(frames(f));
        EXPECT_EQ(TestEnvironment::interaction().beeps(), beeps + 1) << f;
        EXPECT_EQ(control.text(), parts);
    }
}

// The new title goes where its time belongs, after the one ending at frame 100 and before the one
// starting at 225. Its empty text line is kept, and the caret waits there for typing.
TEST_F(TimecodeEdits, InsertBetweenTitlesWithAnEmptyTextLine)
{
    const QString list = "/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\rTwo\r\r"
                         "/tc 00:00:09:00 00:00:10:00\rThree";
    load(list);
    events.currentTC = frames(130);
    editor.InsertWithTimecode(at("00:00:05:00"), at("00:00:06:00"));
    const QString inserted = "/tc 00:00:05:00 00:00:06:00\r";
    EXPECT_EQ(control.text(), "/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\rTwo\r\r" + inserted
                                  + "\r\r/tc 00:00:09:00 00:00:10:00\rThree");
    EXPECT_EQ(control.selStart(), control.text().indexOf(inserted) + inserted.size());
    EXPECT_TRUE(control.focused);
    // The movie is sent to the current timecode, set to 130 above, and not to the new title's in
    // point, 125.
    EXPECT_EQ(events.movieRequests.last().frames, 130);
    EXPECT_EQ(editor.titlecount(), 4);
}

TEST_F(TimecodeEdits, InsertIntoAnEmptyListMakesTitleOne)
{
    load("");
    editor.InsertWithTimecode(at("00:00:05:00"), at("00:00:06:00"));
    EXPECT_EQ(control.text(), "/tc 00:00:05:00 00:00:06:00\r");
    EXPECT_EQ(editor.titlecount(), 1);
    EXPECT_EQ(editor.titletcstarts[0], 125);
    EXPECT_TRUE(control.focused);
    // What is typed next is the title's text, under its timecode.
    control.type("Where were you?");
    EXPECT_EQ(control.text(), "/tc 00:00:05:00 00:00:06:00\rWhere were you?");
    EXPECT_EQ(editor.GetTitle(1)->GetText(), "Where were you?");
    EXPECT_EQ(editor.GetTitle(1)->GetInPoint(), "00:00:05:00");
}

// The title "Two" has no timing line, so the update has to put one above its text. The title
// before it stays as it was.
TEST_F(TimecodeEdits, UpdateRetimesTheCaretsTitle)
{
    const QString list = "/tc 00:00:01:00 00:00:02:00\rOne\r\rTwo";
    load(list);
    control.moveCaret(int(list.indexOf("Two")));
    editor.UpdateWithTimecode(at("00:00:05:00"), at("00:00:06:00"));
    EXPECT_EQ(control.text(), "/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:05:00 00:00:06:00\rTwo");
    EXPECT_EQ(editor.titletcstarts[1], 125);
}

// A trim moves the chosen points by a number of frames and then sends the movie, by force, to
// where the change shows: the new in point, the frame before the new out point, or the middle when
// both move. An out point moved from 351 to 352 shows 351; with both moved by 10, (260 + 361) / 2
// gives 310.
TEST_F(TimecodeEdits, TrimKeys)
{
    const struct {
        bool in, out;
        int frames;
        const char *line;
        int movie;
    } cases[] = {
        {true, true, 10, "/tc 00:00:10:10 00:00:14:11", (260 + 361) / 2}, // "6" with Option
        {true, false, -1, "/tc 00:00:09:24 00:00:14:01", 249},           // "1"
        {false, true, 1, "/tc 00:00:10:00 00:00:14:02", 351},            // "9"
    };
    for (const auto &c : cases) {
        load(dawn);
        events.movieRequests.clear();
        TimeCode position = frames(300);
        editor.trim(position, c.in, c.out, c.frames);
        EXPECT_EQ(control.text(), QString::fromUtf8(c.line) + "\rWe leave at dawn");
        ASSERT_EQ(events.movieRequests.size(), 1);
        EXPECT_EQ(events.movieRequests[0].frames, c.movie);
        EXPECT_TRUE(events.movieRequests[0].force);
        // The trim takes the position by reference and leaves it on the frame the movie was sent
        // to.
        EXPECT_EQ(position.GetFrames(), c.movie);
    }
}

TEST_F(TimecodeEdits, TrimOutsideEveryTitleBeepsAndRebuilds)
{
    load(dawn);
    const int beeps = TestEnvironment::interaction().beeps();
    const int maps = events.mapEvents;
    TimeCode position = frames(10);
    editor.trim(position, true, true, 1);
    EXPECT_EQ(TestEnvironment::interaction().beeps(), beeps + 1);
    EXPECT_EQ(events.mapEvents, maps + 1);
    EXPECT_EQ(control.text(), dawn);
}

// The block holds two timing lines and the title is timed by the second, 250 to 351. Only that
// line may change; the earlier one stays, even though it comes first in the block.
TEST_F(TimecodeEdits, TrimActsOnTheRealTimingLine)
{
    const QString list = "/tc 00:00:01:00 00:00:02:00\rnote\r/tc 00:00:10:00 00:00:14:01\rWe leave at dawn";
    load(list);
    TimeCode position = frames(300);
    editor.trim(position, true, false, 1);
    EXPECT_EQ(control.text(), "/tc 00:00:01:00 00:00:02:00\rnote\r/tc 00:00:10:01 00:00:14:01\rWe leave at dawn");
    EXPECT_EQ(editor.titletcstarts[0], 251);
}

} // namespace
