#include "style/Subtitle.h"
#include "titles/OneTitle.h"
#include "titles/StringTitleControl.h"
#include "titles/TitleListEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A title list with no window: an editor on a string, no preview, no events.
struct HeadlessList {
    HeadlessList()
    {
        style->framerate = QStringLiteral("25");
        control.setEditor(&editor);
        editor.Edittitle(nullptr, nullptr, style, std::make_shared<OneTitle>(style));
    }

    std::shared_ptr<Subtitle> style = std::make_shared<Subtitle>();
    StringTitleControl control;
    TitleListEditor editor{control};
};

TEST(StringTitleControl, RunsTheListOperationsWithNoWidget)
{
    HeadlessList list;
    list.control.setText(QStringLiteral("/tc 00:00:09:00 00:00:10:00\rLate\r\r"
                                        "/tc 00:00:01:00 00:00:02:00\rEarly"));
    list.editor.resetundo();
    ASSERT_EQ(list.editor.titlecount(), 2);
    EXPECT_EQ(list.editor.GetTitle(2)->GetText(), QStringLiteral("Early"));

    list.editor.SortTitles();
    EXPECT_EQ(list.control.text(), QStringLiteral("/tc 00:00:01:00 00:00:02:00\rEarly\r\r"
                                                  "/tc 00:00:09:00 00:00:10:00\rLate"));
    EXPECT_EQ(list.editor.GetTitle(1)->GetText(), QStringLiteral("Early"));
    list.editor.undo();
    EXPECT_EQ(list.editor.GetTitle(1)->GetText(), QStringLiteral("Late"));
}

TEST(StringTitleControl, CountsCharactersNotUtf16Units)
{
    // U+1F600 takes two UTF-16 units but is one character.
    StringTitleControl control(QString::fromUtf8("a\U0001F600b\rc"));
    control.setSelection(1, 1);
    EXPECT_EQ(control.selStart(), 1);
    EXPECT_EQ(control.selLength(), 1);
    control.replaceSelection(QStringLiteral("xy"));
    EXPECT_EQ(control.text(), QStringLiteral("axyb\rc"));
    EXPECT_EQ(control.selStart(), 3);
    EXPECT_EQ(control.selLength(), 0);

    control.setText(QString::fromUtf8("\U0001F600\U0001F600\r\U0001F600"));
    control.setSelection(0, 99); // kept within the text's four characters
    EXPECT_EQ(control.selLength(), 4);
    EXPECT_EQ(control.lineAt(2), 0);
    EXPECT_EQ(control.lineAt(3), 1);
    control.setSelection(-5, 2);
    EXPECT_EQ(control.selStart(), 0);
    EXPECT_EQ(control.selLength(), 2);
}

TEST(StringTitleControl, ATextChangeReachesTheEditorBeforeTheSelection)
{
    HeadlessList list;
    list.control.setText(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\rTwo"));
    list.editor.resetundo();
    list.control.setSelection(int(list.control.text().indexOf(QStringLiteral("Two"))), 0);
    EXPECT_EQ(list.editor.getfirstselectedtitle(), 2);
    // Typing a third title after the second: the map is rebuilt from the new
    // text before the selection change asks it for the caret's title.
    list.control.setSelection(int(list.control.text().size()), 0);
    list.control.replaceSelection(QStringLiteral("\r\r/tc 00:00:05:00 00:00:06:00\rThree"));
    EXPECT_EQ(list.editor.titlecount(), 3);
    EXPECT_EQ(list.editor.getfirstselectedtitle(), 3);
}

} // namespace
