// Moves by a page and by a line in the title-list editor. Beside long emoji
// sequences joined by zero-width joiners Qt's own moves put the caret
// outside the text, where the next letter typed ends the program, or never
// end: every move here ends (a hang is ended by the test's time limit) with
// the caret inside the text and the text as it was.
#include "EditTitleWidget.h"

#include "titles/TitleListText.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// `count` people joined by zero-width joiners.
QString people(int count)
{
    QString joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            joined += QChar(0x200D);
        joined += QString::fromUcs4(U"\U0001F468", 1);
    }
    return joined;
}

// One line of 752 UTF-16 units: three long sequences with letters between.
const QString longSequences = "ab" + people(100) + "cd" + people(51) + "e" + people(99);
// An empty line, a sequence, then a few words and a longer sequence.
const QString threeLines = "\r" + people(43) + "\rsome few words " + people(85);

// A list of short titles, more than a page at every size.
QString shortTitles()
{
    QString list;
    for (int i = 1; i <= 40; ++i)
        list += QStringLiteral("/tc 00:00:%1:00 00:00:%1:10\rTitle %1\r\r").arg(i, 2, 10, QChar(u'0'));
    return list;
}

// A line long enough to be shown in pieces, with sequences at its edges.
QString longLine()
{
    QString line;
    while (line.size() < 3 * 4096)
        line += QStringLiteral("word ") + people(7) + u' ';
    return "/tc 00:00:01:00 00:00:02:00\r" + line + "\rend";
}

class EditTitlePaging : public ::testing::Test, public ShownEditTitle {
protected:
    void load(const QString &text, QSize size)
    {
        edit.resize(size);
        edit.fillText(text);
        edit.resetundo();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        QApplication::processEvents();
    }

    // The caret at a widget position, nothing selected.
    void put(int widget)
    {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(widget);
        edit.setTextCursor(cursor);
    }

    int last() const { return edit.document()->characterCount() - 1; }
    bool inside(int widget) const { return widget >= 0 && widget <= last(); }

    QString shown() const { return shownText(edit); }
};

// The first reproduction: PageUp in one line of long sequences, then a
// letter typed where the caret went.
TEST_F(EditTitlePaging, PageUpBesideLongSequencesLeavesTheCaretInTheText)
{
    for (const QSize size : {QSize(400, 300), QSize(500, 400)}) {
        SCOPED_TRACE(size.width());
        load(longSequences, size);
        put(662);
        ASSERT_EQ(edit.textCursor().position(), 662);
        QTest::keyClick(&edit, Qt::Key_PageUp);
        const int caret = edit.textCursor().position();
        ASSERT_TRUE(inside(caret)) << caret;
        EXPECT_LT(caret, 662);
        EXPECT_EQ(shown(), longSequences);
        const int typedAt = edit.textControl().selStart();
        QTest::keyClicks(&edit, "x");
        EXPECT_EQ(shown(), QString(longSequences).insert(typedAt, u'x'));
    }
}

// The second: PageDown from the end of the second of three lines, with
// Shift and without, ends, the anchor kept when it selects.
TEST_F(EditTitlePaging, PageDownBesideLongSequencesEnds)
{
    const int secondEnd = int(threeLines.indexOf(u'\r', 1));
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                  Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(int(modifiers));
        load(threeLines, QSize(400, 300));
        put(secondEnd);
        QTest::keyClick(&edit, Qt::Key_PageDown, modifiers);
        const QTextCursor cursor = edit.textCursor();
        EXPECT_TRUE(inside(cursor.position())) << cursor.position();
        EXPECT_GT(cursor.position(), secondEnd);
        EXPECT_EQ(cursor.anchor(), modifiers == Qt::ShiftModifier ? secondEnd : cursor.position());
        EXPECT_EQ(shown(), threeLines);
    }
}

// Every page and line key at several sizes, from carets all over the text:
// the caret stays inside it and the text as it was.
TEST_F(EditTitlePaging, EveryMoveKeepsTheCaretInsideAndTheText)
{
    const QString texts[] = {longSequences, threeLines, shortTitles(), longLine()};
    const QSize sizes[] = {QSize(300, 200), QSize(400, 300), QSize(500, 400), QSize(700, 250)};
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_PageUp, Qt::ShiftModifier},
        {Qt::Key_PageDown, Qt::ShiftModifier}, {Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Down, Qt::ShiftModifier},
    };
    for (const QString &text : texts) {
        for (const QSize size : sizes) {
            load(text, size);
            const QString before = shown();
            ASSERT_EQ(before, text);
            const int step = std::max(1, last() / 23);
            for (const auto &key : keys) {
                for (int from = 0; from <= last(); from += step) {
                    SCOPED_TRACE(QStringLiteral("%1 units, %2x%3, key %4, from %5")
                                     .arg(text.size())
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(key.key)
                                     .arg(from)
                                     .toStdString());
                    put(from);
                    QTest::keyClick(&edit, key.key, key.modifiers);
                    const QTextCursor cursor = edit.textCursor();
                    ASSERT_TRUE(inside(cursor.position())) << cursor.position();
                    ASSERT_TRUE(inside(cursor.anchor())) << cursor.anchor();
                    const bool down = key.key == Qt::Key_PageDown || key.key == Qt::Key_Down;
                    EXPECT_TRUE(down ? cursor.position() >= from : cursor.position() <= from) << cursor.position();
                    if (key.modifiers == Qt::ShiftModifier) {
                        EXPECT_EQ(cursor.anchor(), from);
                    }
                }
            }
            EXPECT_EQ(shown(), before);
        }
    }
}

// In a list of short lines a page is the lines the view shows: PageDown
// takes the caret that many lines down and scrolls the view with it, and
// PageUp brings it back, in its column.
TEST_F(EditTitlePaging, APageIsTheLinesTheViewShows)
{
    const QString list = shortTitles();
    for (const QSize size : {QSize(300, 200), QSize(500, 400)}) {
        SCOPED_TRACE(size.height());
        load(list, size);
        const int from = int(list.indexOf("Title 02")) + 3;
        put(from);
        const int lineHeight = int(edit.document()->begin().layout()->lineAt(0).height());
        const int shownLines = edit.viewport()->height() / lineHeight;
        const int top = edit.verticalScrollBar()->value();
        QTest::keyClick(&edit, Qt::Key_PageDown);
        const QTextBlock reached = edit.textCursor().block();
        EXPECT_EQ(reached.blockNumber() - edit.document()->findBlock(from).blockNumber(), shownLines);
        EXPECT_EQ(edit.textCursor().position() - reached.position(), std::min(3, reached.length() - 1));
        EXPECT_EQ(edit.verticalScrollBar()->value() - top, shownLines);
        QTest::keyClick(&edit, Qt::Key_PageUp);
        EXPECT_EQ(edit.textCursor().position(), from);
        EXPECT_EQ(shown(), list);
    }
}

} // namespace
