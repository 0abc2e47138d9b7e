/*
 * Looks up titles and cuts by frame number in small lists at 25 frames a second. A preview draws
 * the title's text on the canvas and may move the caret, a selection moves the caret without the
 * movie, and the cut lookups change the timecode they are given. The cases cover frames inside
 * titles, in gaps, before the first title and past the map's end, since the answers differ there.
 */
#include "EditorFixture.h"

namespace {

// Title 1 from frame 100 to 200, title 2 from 250 to 300.
const QString inTimeOrder = "/tc 00:00:04:00 00:00:08:00\rOne\r\r/tc 00:00:10:00 00:00:12:00\rTwo";
// Title 1 from 100 to 200, title 2 from 50 to 80.
const QString againstTimeOrder = "/tc 00:00:04:00 00:00:08:00\rOne\r\r/tc 00:00:02:00 00:00:03:05\rTwo";

using TimecodeLookup = EditorFixture;

TEST_F(TimecodeLookup, GapBetweenSuccessiveTitles)
{
    load(inTimeOrder);
    editor.previewfromtimecode(frames(220));
    EXPECT_EQ(canvas.text, "");
    control.moveCaret(int(inTimeOrder.size()));
    // In a gap the selection goes to the title before it: 220 lies behind title 1, which ends at
    // 200.
    editor.SelectFromTimecode(frames(220));
    EXPECT_EQ(control.selStart(), inTimeOrder.indexOf("One"));
    EXPECT_EQ(editor.GetNextTitleFromTimecode(frames(220))->GetText(), "Two");
    TimeCode cut = frames(220);
    EXPECT_EQ(editor.GetNextCutFromTimeCode(cut).GetFrames(), 250);
    EXPECT_EQ(cut.GetFrames(), 250); // the same object, changed
    // The lookup above has moved the timecode to 250, so it is set back before the next one.
    cut = frames(220);
    // Going back stops one frame before a cut, here 199 for the out point at 200; going forward
    // lands on the cut itself.
    EXPECT_EQ(editor.GetPreviousCutFromTimecode(cut).GetFrames(), 199);
}

TEST_F(TimecodeLookup, InsideATitle)
{
    load(inTimeOrder);
    editor.previewfromtimecode(frames(150));
    EXPECT_EQ(canvas.text, "One");
    EXPECT_EQ(canvas.face.textcolor, Color::rgb(235, 235, 235)); // the style's text colour
    EXPECT_EQ(editor.GetNextTitleFromTimecode(frames(150))->GetText(), "Two");
    TimeCode cut = frames(150);
    EXPECT_EQ(editor.GetNextCutFromTimeCode(cut).GetFrames(), 200);
    cut = frames(150);
    EXPECT_EQ(editor.GetPreviousCutFromTimecode(cut).GetFrames(), 99);
}

// Title 2 runs from 50 to 80, before title 1 at 100, so list order and time order disagree. Frame
// 10 previews "One" and frame 300 "Two", though both lie outside those titles. The text is then
// grey instead of the style's colour.
TEST_F(TimecodeLookup, ListOrderAgainstTimeOrder)
{
    load(againstTimeOrder);
    editor.previewfromtimecode(frames(10));
    EXPECT_EQ(canvas.text, "One");
    EXPECT_EQ(canvas.face.textcolor, Color::rgb(128, 128, 128));
    editor.previewfromtimecode(frames(90));
    EXPECT_EQ(canvas.text, "");
    EXPECT_EQ(canvas.face.textcolor, Color::rgb(128, 128, 128));
    EXPECT_EQ(control.selStart(), againstTimeOrder.size()); // title 3 does not exist: the end
    editor.previewfromtimecode(frames(300));
    EXPECT_EQ(canvas.text, "Two");
    EXPECT_EQ(canvas.face.textcolor, Color::rgb(128, 128, 128));
    control.moveCaret(int(againstTimeOrder.size()));
    editor.SelectFromTimecode(frames(10));
    EXPECT_EQ(control.selStart(), againstTimeOrder.indexOf("One"));
}

TEST_F(TimecodeLookup, BeforeTheFirstTitle)
{
    load(inTimeOrder);
    editor.previewfromtimecode(frames(20));
    EXPECT_EQ(canvas.text, "");
    control.moveCaret(int(inTimeOrder.size()));
    editor.SelectFromTimecode(frames(20));
    EXPECT_EQ(control.selStart(), inTimeOrder.indexOf("One"));
}

TEST_F(TimecodeLookup, InsideTheLastTitle)
{
    load(inTimeOrder);
    control.moveCaret(0);
    editor.SelectFromTimecode(frames(260));
    // In the last title the caret goes to the end of the list, not to the start of the title's
    // text as for title 1.
    EXPECT_EQ(control.selStart(), inTimeOrder.size());
    const int inLastBlock = int(inTimeOrder.indexOf("/tc 00:00:10")) + 2;
    control.moveCaret(inLastBlock);
    editor.previewfromtimecode(frames(260));
    // The caret already stands in the block of the title shown, so the preview leaves it alone.
    EXPECT_EQ(control.selStart(), inLastBlock);
    // After the last title there is still a title object, with empty text; a null pointer comes
    // back only for a frame past the map.
    EXPECT_EQ(editor.GetNextTitleFromTimecode(frames(260))->GetText(), "");
}

TEST_F(TimecodeLookup, PastTheMap)
{
    load(inTimeOrder);
    control.moveCaret(10);
    // lastIndex() is itself already past the map, so it serves as the first frame outside.
    const TimeCode past = frames(editor.lastIndex());
    editor.previewfromtimecode(past);
    EXPECT_EQ(canvas.text, "");
    editor.SelectFromTimecode(past);
    EXPECT_EQ(control.selStart(), 0);
    EXPECT_EQ(editor.GetNextTitleFromTimecode(past), nullptr);
    TimeCode cut = frames(editor.lastIndex() + 5);
    // A timecode beyond the end is brought back to lastIndex(), here from five frames further on.
    EXPECT_EQ(editor.GetNextCutFromTimeCode(cut).GetFrames(), editor.lastIndex());
}

// A preview is content with a caret anywhere in the title's block, while a selection moves it from
// the timing line to the text.
TEST_F(TimecodeLookup, CaretOnTheTimingLine)
{
    load(inTimeOrder);
    const int onTimingLine = 5;
    control.moveCaret(onTimingLine);
    editor.previewfromtimecode(frames(150));
    EXPECT_EQ(control.selStart(), onTimingLine);
    editor.SelectFromTimecode(frames(150));
    EXPECT_EQ(control.selStart(), inTimeOrder.indexOf("One"));
}

TEST_F(TimecodeLookup, SelectingDoesNotMoveTheMovie)
{
    load(inTimeOrder);
    // Requests made while loading must not count, so the list is emptied first.
    events.movieRequests.clear();
    editor.SelectFromTimecode(frames(260));
    EXPECT_TRUE(events.movieRequests.isEmpty());
    EXPECT_EQ(editor.lastselstarttitle, 2);
}

TEST_F(TimecodeLookup, SelectedTitlesInPoint)
{
    load(inTimeOrder + "\r\rno timing");
    control.moveCaret(int(inTimeOrder.indexOf("Two")));
    EXPECT_EQ(editor.GetSelectedTC().GetFrames(), 250);
    // Past the two \r that part the blocks, this is inside "no timing", whose title has no in
    // point and gives 0.
    control.moveCaret(int(inTimeOrder.size()) + 4);
    EXPECT_EQ(editor.GetSelectedTC().GetFrames(), 0);
}

TEST_F(TimecodeLookup, NoTimedTitles)
{
    load("a\r\rb");
    TimeCode cut = frames(7);
    EXPECT_EQ(editor.GetNextCutFromTimeCode(cut).GetFrames(), 7); // no cut: unchanged
}

} // namespace
