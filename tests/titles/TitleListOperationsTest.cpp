/*
 * Checks the operations that rewrite a whole title list: setting, sorting, trimming, changing the
 * frame rate and cleaning flashes, and the reading of a list into titles. Typically a test loads a
 * text into the control, calls one operation on the editor and compares the control's text, caret,
 * undo steps or frame tables with literal values. In those texts two CRs part titles and a single
 * CR parts lines. Title numbers handed to the operations count from 1, while the editor's tables
 * are indexed from 0.
 */
#include "EditorFixture.h"

#include "platform/OutOfBoundsError.h"
#include "titles/TitleListOperations.h"
#include "titles/TitleListText.h"

#include <functional>

namespace {

using WholeList = EditorFixture;

TEST_F(WholeList, SetSourcesPutsTheCaretOnTheTitlesBlock)
{
    // With two-character separators the blocks start at 0, 10 + 2 = 12 and 12 + 20 + 2 = 34, and
    // the text ends at 39. A number below 1 gives the start of the text, one past the last title
    // its end.
    const QStringList blocks = {QString(10, u'a'), QString(20, u'b'), QString(5, u'c')};
    const struct {
        int title;
        int caret;
    } cases[] = {{3, 34}, {2, 12}, {1, 0}, {0, 0}, {-1, 0}, {9, 39}};
    for (const auto &c : cases) {
        editor.SetSources(blocks, c.title);
        EXPECT_EQ(control.selStart(), c.caret) << c.title;
        EXPECT_EQ(control.text(), TitleListText::joinBlocks(blocks));
    }
}

TEST_F(WholeList, SetSourcesIsOneUndoStep)
{
    load("b\r\ra");
    editor.SetSources({"a", "b"}, -1);
    // The typed x is an undo step of its own, so the first undo takes back only the x and the
    // second the whole replacement.
    control.moveCaret(1);
    control.type("x");
    editor.undo();
    EXPECT_EQ(control.text(), "a\r\rb");
    editor.undo();
    EXPECT_EQ(control.text(), "b\r\ra");
    EXPECT_EQ(events.textEvents > 0, true);
}

// A list operation that gives the list back as it was records nothing and
// tells the window of no change.
TEST_F(WholeList, AnOperationThatChangesNothingIsNoEdit)
{
    const QString list = "/tc 10:00:00:00 10:00:02:00\rA\r\r/tc 10:00:05:00 10:00:06:00\rB";
    const struct {
        const char *what;
        std::function<void()> run;
    } cases[] = {
        {"a sort of a sorted list", [&] { editor.SortTitles(); }},
        {"a flash clean that finds no flash", [&] { editor.CleanFlashList({1, 2}); }},
        {"the same titles set again", [&] { editor.SetTitles(editor.GetAllTitles()); }},
    };
    for (const auto &c : cases) {
        load(list);
        control.moveCaret(20);
        const int textEvents = events.textEvents;
        // Emptied here so that the check below sees only what enablemenus enables after the
        // operation.
        events.enabled.clear();
        c.run();
        EXPECT_EQ(control.text(), list) << c.what;
        EXPECT_EQ(events.textEvents, textEvents) << c.what;
        editor.enablemenus();
        EXPECT_TRUE(events.enabled.isEmpty()) << c.what; // nothing to undo
        // The caret leaves 20 for the start even though the text stayed the same.
        EXPECT_EQ(control.selStart(), 0) << c.what;
    }
}

// A list operation whose new text the paste filter changes: undo after the
// next edit gives back the list as it was shown, never the unfiltered one.
TEST_F(WholeList, TheTextAfterAnOperationIsTheTextShown)
{
    load("B\r\rA");
    control.moveCaret(1);
    control.type("\t"); // one character: the filter lets it be
    control.setSelection(0, int(control.text().size()));
    control.type("C");
    editor.undo(); // the list with the tab is back, its length not filtered
    ASSERT_EQ(control.text(), "B\t\r\rA");
    // Sorting puts "B\t" last and the filter turns its tab into a line end, hence the CR that
    // closes the expected text.
    editor.SortTitles();
    const QString sorted = control.text();
    EXPECT_EQ(sorted, "A\r\rB\r");
    control.moveCaret(0);
    control.type("x");
    editor.undo();
    EXPECT_EQ(control.text(), sorted);
    editor.undo();
    EXPECT_EQ(control.text(), "B\t\r\rA");
}

TEST_F(WholeList, GetAllTitlesSkipsBlankBlocksButKeepsTheirNumbers)
{
    // The blocks are One, an empty one, Three, a single space and Five with its second line;
    // skipped blocks still count towards the file names.
    load("One\r\r\r\rThree\r\r \r\rFive\nline");
    const auto titles = editor.GetAllTitles();
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0]->GetFilename(), "0001");
    EXPECT_EQ(titles[1]->GetFilename(), "0003");
    EXPECT_EQ(titles[2]->GetFilename(), "0005");
    EXPECT_EQ(titles[1]->GetText(), "Three");

    editor.SetTitles(titles);
    EXPECT_EQ(control.text(), "One\r\rThree\r\rFive\rline");
}

TEST(TitlesFromText, ReadsAListWithoutAnEditor)
{
    // The source comes back with CR line ends only, the colon in the file name becomes a hyphen,
    // and a doubled slash at the start of a line stands for one slash of text.
    auto style = std::make_shared<Subtitle>();
    const auto titles = TitleListOperations::titlesFromText(
        "/tc 10:00:00:00 10:00:01:00\n/file a:b\nHello\r\n\r\n//slash", style, {"pre_", ".png", FileRef()});
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->source, "/tc 10:00:00:00 10:00:01:00\r/file a:b\rHello");
    EXPECT_EQ(titles[0]->FilenameComplete(), "pre_a-b.png");
    EXPECT_EQ(titles[0]->GetInPoint(), "10:00:00:00");
    EXPECT_EQ(titles[1]->GetText(), "/slash");
    EXPECT_EQ(titles[1]->GetFilename(), "0002");
    EXPECT_TRUE(TitleListOperations::titlesFromText("", style).isEmpty());
}

TEST_F(WholeList, SortPutsUntimedTitlesFirst)
{
    // Both pairs of equals, the untimed titles and the two at 10:00:01:00, are loaded in reverse,
    // so a stable sort by time alone would fail here.
    load("/tc 10:00:05:00 10:00:06:00\rC\r\r/tc 10:00:01:00 10:00:02:00\rB\r\rz untimed\r\r"
         "/tc 10:00:01:00 10:00:02:00\rA\r\ra untimed");
    editor.SortTitles();
    EXPECT_EQ(control.text(), "a untimed\r\rz untimed\r\r/tc 10:00:01:00 10:00:02:00\rA\r\r"
                              "/tc 10:00:01:00 10:00:02:00\rB\r\r/tc 10:00:05:00 10:00:06:00\rC");
    EXPECT_EQ(control.selStart(), 0);
}

TEST_F(WholeList, TrimListMovesTheListedTitles)
{
    load("/tc 10:00:00:00 10:00:01:00\rA\r\rB\r\r/tc 23:59:59:00 00:00:01:00\rC");
    // An untimed title counts as starting and ending at zero, so B gains a timing line of ten
    // seconds twice. C passes midnight: 23:59:59:00 plus ten seconds wraps to 00:00:09:00, which
    // is 9 * 25 = 225 frames.
    editor.TrimList({2, 3}, at("00:00:10:00"));
    EXPECT_EQ(control.text(), "/tc 10:00:00:00 10:00:01:00\rA\r\r/tc 00:00:10:00 00:00:10:00\rB\r\r"
                              "/tc 00:00:09:00 00:00:11:00\rC");
    EXPECT_EQ(editor.titletcstarts[2], 225);
    editor.undo();
    EXPECT_EQ(control.text(), "/tc 10:00:00:00 10:00:01:00\rA\r\rB\r\r/tc 23:59:59:00 00:00:01:00\rC");
}

TEST_F(WholeList, TrimListRewritesTheLineThatTimesTheTitle)
{
    // With two timing lines in one block the later one holds, so only that one is moved.
    load("/tc 10:00:00:00 10:00:01:00\rA\r/tc 10:00:05:00 10:00:06:00");
    editor.TrimList({1}, at("00:00:10:00"));
    EXPECT_EQ(control.text(), "/tc 10:00:00:00 10:00:01:00\rA\r/tc 10:00:15:00 10:00:16:00");
    EXPECT_EQ(editor.GetTitle(1)->GetInPoint(), "10:00:15:00");
}

TEST_F(WholeList, ChangeFrameRate)
{
    // The in point lies 10 * 25 + 12 = 262 frames after the base. Constant time turns 12/25 of a
    // second into 11.52 frames, rounded to 12; otherwise the 262 frames are kept, and 262 = 10 *
    // 24 + 22.
    const struct {
        bool constantTime;
        const char *result;
    } cases[] = {{true, "/tc 10:00:10:12 10:00:00:00\rA"}, {false, "/tc 10:00:10:22 10:00:00:00\rA"}};
    for (const auto &c : cases) {
        load("/tc 10:00:10:12 10:00:00:00\rA");
        editor.ChangeFrameRateList({1}, "25", "24", c.constantTime, "10:00:00:00");
        EXPECT_EQ(control.text(), c.result) << c.constantTime;
    }
    style->framerate = "24";
    load("/tc 10:00:10:12 10:00:00:00\rA\r\r/tc 10:00:00:00 10:00:01:00\rB");
    editor.ChangeFrameRateList({1, 2}, "25", "24", false, "10:00:00:00");
    EXPECT_EQ(editor.titletcstarts[0], 36000 * 24 + 10 * 24 + 22); // the map reads the new text
}

TEST_F(WholeList, CleanFlashList)
{
    load("/tc 10:00:00:00 10:00:00:01\rflash\r\r"
         "/tc 10:00:00:00 10:00:00:02\rkept\r\r"
         "/tc 10:00:01:00 10:00:00:00\rbackwards\r\r"
         "untimed");
    // One frame is a flash and goes; two frames are enough to stay.
    editor.CleanFlashList({1, 2, 3, 4});
    // A title ending before it begins stays for the preflight to report; an
    // untimed one stays untimed.
    EXPECT_EQ(control.text(), "/tc 10:00:00:00 10:00:00:02\rkept\r\r/tc 10:00:01:00 10:00:00:00\rbackwards\r\r"
                              "untimed");
    EXPECT_EQ(editor.titlecount(), 3);
}

TEST_F(WholeList, ANumberOutsideTheListChangesNothing)
{
    load("/tc 10:00:00:00 10:00:00:01\rA");
    // Title 1 is a flash that could be removed, yet the bad number 2 must stop the call before it
    // touches the text.
    EXPECT_THROW(editor.CleanFlashList({1, 2}), OutOfBoundsError);
    EXPECT_THROW(editor.TrimList({0}, at("00:00:01:00")), OutOfBoundsError);
    EXPECT_EQ(control.text(), "/tc 10:00:00:00 10:00:00:01\rA");
}

} // namespace
