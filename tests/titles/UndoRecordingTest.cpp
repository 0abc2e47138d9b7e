// The undo history as the user meets it in the editor widget: every edit
// the widget makes (typing, deleting, pasting, replacing) is recorded from
// the part it changed, and undo and redo give back each text exactly.
#include "EditTitleWidget.h"
#include "EditorFixture.h"
#include "Retypes.h"

#include "titles/EditTitle.h"
#include "titles/TitleListText.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace {

class UndoRecording : public ::testing::Test {
protected:
    UndoRecording()
    {
        showEditTitle(edit, events, canvas, label, style);
    }

    void load(const QString &text)
    {
        edit.textControl().setText(text);
        edit.resetundo();
    }

    // The widget's own text, read past the editor's cache.
    QString shown() const { return shownText(edit); }

    void select(int start, int length = 0) { edit.textControl().setSelection(start, length); }
    void key(Qt::Key k) { QTest::keyClick(&edit, k); }
    void type(const QString &keys) { QTest::keyClicks(&edit, keys); }
    void paste(const QString &text) { edit.insertPlainText(QString(text).replace(u'\r', u'\n')); }
    // A click of the mouse just after the widget position, in its line.
    void clickAt(int widget)
    {
        QTextCursor cursor(edit.document());
        cursor.setPosition(widget);
        const QRect place = edit.cursorRect(cursor);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, place.center() + QPoint(1, 0));
    }

    std::shared_ptr<Subtitle> style = std::make_shared<Subtitle>();
    RecordingEvents events;
    RecordingCanvas canvas;
    RecordingLabel label;
    EditTitle edit;
};

const QString threeTitles = "/tc 00:00:01:00 00:00:02:00\rOne\r\r/tc 00:00:03:00 00:00:04:00\rTwo\r\r"
                            "/tc 00:00:05:00 00:00:06:00\rThree";

// Each step is one undo step: after each, the caret has moved.
TEST_F(UndoRecording, EveryEditComesBackByUndoAndAgainByRedo)
{
    load(threeTitles);
    const int second = int(threeTitles.indexOf("Two"));
    const int firstSeparator = int(threeTitles.indexOf("\r\r"));
    const struct {
        const char *what;
        std::function<void()> edit;
    } steps[] = {
        {"inside a block", [&] { select(second + 1); type("x"); }},
        {"across a separator", [&] { select(firstSeparator - 1, 4); type("Z"); }},
        {"a line end at a block's end", [&] { select(int(shown().indexOf("Three")) + 5); key(Qt::Key_Return); }},
        {"a separator made", [&] { key(Qt::Key_Return); }},
        {"a separator removed", [&] { key(Qt::Key_Backspace); }},
        {"at the start", [&] { select(0); type("s"); }},
        {"at the end", [&] { select(int(shown().size())); type("e"); }},
        {"the last character removed", [&] { key(Qt::Key_Backspace); }},
        {"a paste of blocks", [&] { select(second); paste("p1\r\rp2\r\r"); }},
        {"a find and replace",
         [&] {
             select(int(shown().indexOf("00:00:03:00")), 11);
             edit.textControl().replaceSelection("00:00:03:10");
         }},
        {"a replace all",
         [&] {
             edit.textControl().setText(shown().replace("00:00", "00:01"));
             select(7);
         }},
        {"the whole text removed", [&] { select(0, int(shown().size())); key(Qt::Key_Delete); select(0); }},
    };
    QStringList texts = {shown()};
    for (const auto &step : steps) {
        step.edit();
        texts << shown();
        EXPECT_NE(texts.last(), texts[texts.size() - 2]) << step.what;
        EXPECT_EQ(edit.history.backtext(), texts.last()) << step.what;
    }
    for (qsizetype k = texts.size() - 2; k >= 0; --k) {
        ASSERT_TRUE(edit.history.canUndo()) << k;
        edit.undo();
        EXPECT_EQ(shown(), texts[k]) << "undo to before " << steps[k].what;
        EXPECT_EQ(edit.GetAllSources(), TitleListText::splitBlocks(texts[k]));
    }
    EXPECT_FALSE(edit.history.canUndo());
    for (qsizetype k = 1; k < texts.size(); ++k) {
        ASSERT_TRUE(edit.history.canRedo()) << k;
        edit.redo();
        EXPECT_EQ(shown(), texts[k]) << "redo of " << steps[k - 1].what;
    }
    EXPECT_FALSE(edit.history.canRedo());
}

// A long list is filled in slices, as a document opens; a word typed at a
// line's end then undoes as in a short list: a word a step, the caret where
// the undone text was.
TEST_F(UndoRecording, WordsUndoOneAtATimeAtEveryListLength)
{
    for (const int titles : {3, 100000}) {
        QStringList blocks;
        for (int n = 0; n < titles; ++n)
            blocks << QStringLiteral("/tc 00:00:01:00 00:00:02:00\rTitle %1").arg(n + 1);
        const QString list = blocks.join(QStringLiteral("\r\r"));
        edit.fillText(list);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !edit.isFilling(); }, 600000)) << titles;
        edit.resetundo();
        const int end = int(list.indexOf(u'\r', list.indexOf(QStringLiteral("Title 1"))));
        select(end);
        type(" alpha beta");
        const QStringList undone = {QStringLiteral(" alpha "), QStringLiteral(" "), QString()};
        for (const QString &left : undone) {
            edit.undo();
            EXPECT_EQ(shown(), QString(list).insert(end, left)) << titles << " left: '" << left.toStdString() << "'";
            EXPECT_EQ(edit.textControl().selStart(), end + left.size()) << titles;
            EXPECT_EQ(edit.textControl().selLength(), 0);
        }
        EXPECT_FALSE(edit.history.canUndo()) << titles;
    }
}

TEST_F(UndoRecording, ANewEditAfterUndoClearsRedo)
{
    load(threeTitles);
    select(5);
    type("a.");
    const QString afterA = threeTitles.left(5) + "a" + threeTitles.mid(5);
    edit.undo();
    EXPECT_EQ(shown(), afterA);
    ASSERT_TRUE(edit.history.canRedo());
    type("c");
    EXPECT_FALSE(edit.history.canRedo());
    EXPECT_TRUE(edit.history.redostack.isEmpty());
    edit.redo(); // nothing to redo: the text stays
    // Undo put the caret where the undone "." was: right after "a".
    EXPECT_EQ(shown(), QString(afterA).insert(6, u'c'));
    edit.undo();
    EXPECT_EQ(shown(), afterA);
}

// A key that leaves the caret where it was ends what can be redone, as any
// edit does; an input method's commit over a selection is one step.
TEST_F(UndoRecording, EveryEditEndsRedoAndACommitIsOneStep)
{
    const auto typedAndUndone = [&] {
        select(3);
        type("x");
        edit.undo();
    };
    const auto commitOver = [&](int start, int length) {
        select(start, length);
        QInputMethodEvent composing(QStringLiteral("e"), {});
        QApplication::sendEvent(&edit, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(&edit, &committed);
    };
    const struct {
        const char *what;
        QString text;
        std::function<void()> edit;
        QString edited;
    } rows[] = {
        {"Delete after a click", "abcdef", [&] { typedAndUndone(); clickAt(0); key(Qt::Key_Delete); }, "bcdef"},
        {"Delete where the undo left the caret", "abcdef", [&] { typedAndUndone(); key(Qt::Key_Delete); }, "abcef"},
        {"a commit over a selection", "abc" + QString(30, u'z') + "def", [&] { commitOver(3, 30); },
         QStringLiteral("abcédef")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        load(row.text);
        row.edit();
        ASSERT_EQ(shown(), row.edited);
        edit.redo();
        EXPECT_EQ(shown(), row.edited);
        key(Qt::Key_End); // the caret leaves the edit: it is recorded
        edit.undo();
        EXPECT_EQ(shown(), row.text);
        edit.redo();
        EXPECT_EQ(shown(), row.edited);
    }
}

// Edits that leave the caret where it was join the next edit that moves it,
// as one undo step.
TEST_F(UndoRecording, EditsThatLeaveTheCaretJoinTheNextStep)
{
    load(threeTitles);
    select(4);
    type("a");
    const QString afterA = shown();
    key(Qt::Key_Delete);
    key(Qt::Key_Delete);
    type("b");
    EXPECT_EQ(shown(), threeTitles.left(4) + "ab" + threeTitles.mid(6));
    edit.undo();
    EXPECT_EQ(shown(), afterA);
    edit.undo();
    EXPECT_EQ(shown(), threeTitles);
    edit.redo();
    edit.redo();
    EXPECT_EQ(shown(), threeTitles.left(4) + "ab" + threeTitles.mid(6));
}

// Typing takes back a word at a time, with the space that ends it;
// anything else typed is a step of its own.
TEST_F(UndoRecording, TypedWordsComeBackAWordAtATime)
{
    load(threeTitles);
    select(int(threeTitles.indexOf("Two")) + 3);
    type(" were you, Marek");
    key(Qt::Key_Backspace);
    const QStringList steps = {"Two were you, Mare", "Two were you, Marek", "Two were you, ", "Two were you,",
                               "Two were you", "Two were ", "Two "};
    for (const QString &text : steps) {
        EXPECT_EQ(edit.GetTitle(2)->GetText(), text);
        edit.undo();
    }
    EXPECT_EQ(shown(), threeTitles);
    EXPECT_FALSE(edit.history.canUndo());
}

// Undo shows the place it changes: a character deleted far down the list
// comes back in view, though the caret was elsewhere when it was recorded.
TEST_F(UndoRecording, UndoShowsThePlaceItChanges)
{
    QStringList blocks;
    for (int i = 0; i < 300; ++i)
        blocks << QStringLiteral("/tc 00:00:%1:00 00:00:%1:10\rTitle %2").arg(i % 60, 2, 10, QChar(u'0')).arg(i);
    const QString list = TitleListText::joinBlocks(blocks);
    load(list);
    const int place = int(list.indexOf("Title 250"));
    select(place);
    key(Qt::Key_Delete); // the caret stays: recorded at the next move
    select(int(list.indexOf("Title 3")));
    edit.verticalScrollBar()->setValue(0); // the user works near the top
    edit.undo();
    ASSERT_EQ(shown(), list);
    QTextCursor changed(edit.document());
    changed.setPosition(place);
    EXPECT_TRUE(edit.viewport()->rect().contains(edit.cursorRect(changed).center()));
}

// An edit that left the caret where it was is the step an undo takes back,
// also as the first edit of a list (the Undo item enabled for it), and it
// is kept for redo.
TEST_F(UndoRecording, AnUnrecordedEditIsTheStepUndoTakesBack)
{
    load(threeTitles);
    select(4);
    type("a");
    const QString typed = shown();
    key(Qt::Key_Delete); // the caret stays: not recorded yet
    const QString deleted = shown();
    edit.undo();
    EXPECT_EQ(shown(), typed);
    edit.undo();
    EXPECT_EQ(shown(), threeTitles);
    edit.redo();
    edit.redo();
    EXPECT_EQ(shown(), deleted);

    load(threeTitles);
    select(4);
    key(Qt::Key_Delete);
    events.enabled.clear();
    edit.enablemenus();
    EXPECT_EQ(events.enabled, QStringList{"EditUndo"});
    edit.undo();
    EXPECT_EQ(shown(), threeTitles);
    EXPECT_FALSE(edit.history.canUndo());
    edit.redo();
    EXPECT_EQ(shown(), QString(threeTitles).remove(4, 1));
}

// An undo or a redo that changes one half of a surrogate pair leaves the
// pair one character: Backspace after it takes it whole.
TEST_F(UndoRecording, AnUndoneHalfOfASurrogatePairLeavesThePairWhole)
{
    const struct {
        const char *what;
        QString pasted; // over the pair of "a👍b"
    } rows[] = {
        {"the second half differs", QString::fromUcs4(U"\U0001F600")},
        {"the first half differs", QString::fromUcs4(U"\U0001F84D")},
    };
    const QString text = QString::fromUcs4(U"a\U0001F44Db");
    for (const auto &row : rows) {
        for (const bool redone : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (redone ? ", redone" : ", undone"));
            load(text);
            select(1, 1);
            paste(row.pasted);
            key(Qt::Key_End); // the caret leaves the edit: it is recorded
            edit.undo();
            ASSERT_EQ(shown(), text);
            if (redone) {
                edit.redo();
                ASSERT_EQ(shown(), "a" + row.pasted + "b");
            }
            select(2);
            key(Qt::Key_Backspace);
            EXPECT_EQ(shown(), "ab");
        }
    }
}

// In a long list the history keeps its own copy of the text, so a
// keystroke changes both in place instead of copying the list.
TEST_F(UndoRecording, ALongListIsUndoneExactly)
{
    QStringList blocks;
    for (int i = 0; i < 3000; ++i)
        blocks << QStringLiteral("/tc 00:%1:%2:00 00:%1:%2:10\rTitle %3")
                      .arg(i / 60, 2, 10, QChar(u'0'))
                      .arg(i % 60, 2, 10, QChar(u'0'))
                      .arg(i);
    const QString list = TitleListText::joinBlocks(blocks);
    load(list);
    edit.SelectFromTitleNumber(1500);
    type("xy");
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(edit.titlecount(), 3001);
    EXPECT_NE(edit.history.backtext().constData(), edit.textControl().text().constData());
    for (int k = 0; k < 4; ++k) // "xy" typed is one step
        edit.undo();
    EXPECT_EQ(shown(), list);
    EXPECT_EQ(edit.titlecount(), 3000);
    for (int k = 0; k < 4; ++k)
        edit.redo();
    EXPECT_EQ(edit.titlecount(), 3001);
    EXPECT_EQ(edit.GetTitle(1500)->GetText(), QStringLiteral("x"));
    EXPECT_EQ(edit.GetTitle(1501)->GetText(), QStringLiteral("Title 1499"));
}

// A word typed over a selection is one step with the selection it took the
// place of: Undo never shows the text with only its first letter.
TEST_F(UndoRecording, AWordTypedOverASelectionIsOneStepWithIt)
{
    const QString line = "/tc 00:00:01:00 00:00:02:00\rThird title ok";
    const int selected = int(line.indexOf("ird "));
    const struct {
        const char *typed;
        QStringList undone; // the title's text after each Undo
    } rows[] = {
        {"ZZZ", {"Third title ok"}},
        {"Z", {"Third title ok"}},
        // The space ends the word; what follows is a step of its own.
        {"ZZ ab", {"ThZZ title ok", "Third title ok"}},
        {"\u00dcl", {"Third title ok"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        load(line);
        select(selected, 4);
        type(QString::fromUtf8(row.typed));
        const QString typed = shown();
        EXPECT_EQ(edit.GetTitle(1)->GetText(), "Th" + QString::fromUtf8(row.typed) + "title ok");
        for (const QString &text : row.undone) {
            edit.undo();
            EXPECT_EQ(edit.GetTitle(1)->GetText(), text);
        }
        EXPECT_EQ(shown(), line);
        EXPECT_FALSE(edit.history.canUndo());
        for (qsizetype k = 0; k < row.undone.size(); ++k)
            edit.redo();
        EXPECT_EQ(shown(), typed);
        EXPECT_FALSE(edit.history.canRedo());
    }
}

// A selection retyped at the keyboard, or begun by an input method, is one
// step with what it replaced, whatever letter the typing begins with: Undo
// gives back the list and selects what was selected, Redo the typing.
TEST_F(UndoRecording, RetypingASelectionIsOneStep)
{
    const struct {
        const char *what;
        std::function<void(const QString &)> type;
    } ways[] = {
        {"keys", [&](const QString &typed) { type(typed); }},
        {"keys queued before the event loop runs",
         [&](const QString &typed) {
             for (const QChar letter : typed) {
                 const auto key = Qt::Key(letter.toUpper().unicode());
                 const Qt::KeyboardModifiers shift = letter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
                 for (const QEvent::Type kind : {QEvent::KeyPress, QEvent::KeyRelease})
                     QCoreApplication::postEvent(&edit, new QKeyEvent(kind, key, shift, QString(letter)));
             }
             QCoreApplication::processEvents();
         }},
        {"an input method's composition, then keys",
         [&](const QString &typed) {
             QInputMethodEvent composing(typed.left(1), {});
             QApplication::sendEvent(&edit, &composing);
             QInputMethodEvent committed;
             committed.setCommitString(typed.left(1));
             QApplication::sendEvent(&edit, &committed);
             type(typed.mid(1));
         }},
        {"an input method's commit, then keys",
         [&](const QString &typed) {
             QInputMethodEvent committed;
             committed.setCommitString(typed.left(1));
             QApplication::sendEvent(&edit, &committed);
             type(typed.mid(1));
         }},
    };
    for (const auto &way : ways) {
        for (const Retypes::Retype &row : Retypes::rows) {
            SCOPED_TRACE(std::string(way.what) + ": " + row.what);
            load(Retypes::list);
            const int start = int(Retypes::list.indexOf(row.selected));
            select(start, int(row.selected.size()));
            way.type(row.typed);
            ASSERT_EQ(shown(), Retypes::retyped(row));
            edit.undo();
            EXPECT_EQ(shown(), Retypes::list);
            EXPECT_EQ(edit.textControl().selStart(), start);
            EXPECT_EQ(edit.textControl().selLength(), row.selected.size());
            EXPECT_FALSE(edit.history.canUndo());
            edit.redo();
            EXPECT_EQ(shown(), Retypes::retyped(row));
            EXPECT_FALSE(edit.history.canRedo());
        }
    }
}

// A command is a step of its own: a Delete just before it, not recorded
// while the caret stays, is undone after the command and on its own.
TEST_F(UndoRecording, ACommandIsAStepOfItsOwnAfterADelete)
{
    const QString list = "/tc 00:00:05:00 00:00:06:00\rThree\r\r/tc 00:00:01:00 00:00:04:00\rOne two\r\r"
                         "/tc 00:00:07:00 00:00:08:00\rFour";
    const auto frames = [&](int n) {
        TimeCode timecode = style->GetTimeCode();
        timecode.SetFrames(n);
        return timecode;
    };
    const struct {
        const char *what;
        std::function<void()> command;
    } rows[] = {
        {"Sort", [&] { edit.SortTitles(); }},
        {"Split", [&] { edit.SplitFromTimeCode(frames(50), 3); }},
        {"Join", [&] { edit.JoinFromTimecode(frames(50)); }},
        {"Replace", [&] { edit.replace(int(shown().indexOf("Four")), "Four", "Fine"); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        load(list);
        select(int(list.indexOf("Three")) + 1);
        key(Qt::Key_Delete);
        const QString deleted = shown();
        ASSERT_EQ(deleted, QString(list).remove(int(list.indexOf("Three")) + 1, 1));
        row.command();
        const QString commanded = shown();
        ASSERT_NE(commanded, deleted);
        edit.undo();
        EXPECT_EQ(shown(), deleted);
        edit.undo();
        EXPECT_EQ(shown(), list);
        EXPECT_FALSE(edit.history.canUndo());
        edit.redo();
        EXPECT_EQ(shown(), deleted);
        edit.redo();
        EXPECT_EQ(shown(), commanded);
        EXPECT_FALSE(edit.history.canRedo());
    }
}

} // namespace
