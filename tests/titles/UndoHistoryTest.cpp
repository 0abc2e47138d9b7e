#include "titles/UndoHistory.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Join = UndoHistory::Join;

// A reset followed by `edits` recorded edits, the text after edit k being "k".
UndoHistory historyWithEdits(int edits)
{
    UndoHistory history;
    history.resetundo(0, "0");
    for (int k = 1; k <= edits; ++k)
        history.backupstate(k, QString::number(k));
    return history;
}

// The text an undo or redo leaves.
QString restored(QString text, const UndoHistory::Restore &restore)
{
    return text.replace(restore.position, restore.removed, restore.inserted);
}

// Every text undo gives, from the current one back, until it can go no further.
QStringList undoneTexts(UndoHistory &history, QString text)
{
    QStringList texts;
    while (const auto restore = history.undo(0, text)) {
        text = restored(text, *restore);
        texts << text;
    }
    return texts;
}

// What a key typed over a selection replaced makes the step that selection,
// its letter the start of a word the next ones join; told of a place the
// edit does not lie in, the history records the edit as the texts tell it.
TEST(UndoHistory, ASelectionTypedOverIsTheStepWhenTheEditLiesInIt)
{
    const QString before = "Third title ok";
    const struct {
        const char *what;
        UndoHistory::Replaced replaced;
        int caret;    // after one undo (each edit recorded with the caret where it began)
        int selected; // after one undo
        QStringList undone;
    } rows[] = {
        {"in the selection", {2, 4, 2, 4}, 2, 4, {"Third title ok"}},
        {"elsewhere", {8, 3, 8, 3}, 3, 0, {"Thititle ok", "Third title ok"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        UndoHistory history;
        history.resetundo(0, before);
        // "ird " typed over by "iXY": the texts alone tell of "rd " taken out.
        history.backupstate(3, "Thititle ok", ChangedSpan::everywhere(), Join::TypedWord, row.replaced);
        history.backupstate(3, "ThiXtitle ok", ChangedSpan::everywhere(), Join::TypedWord);
        history.backupstate(4, "ThiXYtitle ok", ChangedSpan::everywhere(), Join::TypedWord);
        QString text = "ThiXYtitle ok";
        const auto first = history.undo(5, text);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->caret, row.caret);
        EXPECT_EQ(first->selected, row.selected);
        EXPECT_EQ(QStringList(restored(text, *first)) + undoneTexts(history, restored(text, *first)), row.undone);
    }
}

TEST(UndoHistory, KeepsAtMost200Entries)
{
    const struct {
        int edits;
        int entries;
    } cases[] = {{0, 2}, {1, 4}, {99, 200}, {100, 200}, {150, 200}};
    for (const auto &c : cases)
        EXPECT_EQ(historyWithEdits(c.edits).undostack.size(), c.entries) << c.edits;
}

TEST(UndoHistory, TheStateFromBeforeAResetIsNeverOffered)
{
    UndoHistory history = historyWithEdits(0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo(0, "0").has_value());
    EXPECT_EQ(history.undostack.size(), 2); // nothing moved to the redo stack

    history.backupstate(3, "edited");
    ASSERT_TRUE(history.canUndo());
    const auto restore = history.undo(3, "edited");
    ASSERT_TRUE(restore.has_value());
    EXPECT_EQ(restored("edited", *restore), "0");
    EXPECT_EQ(restore->caret, 3); // where the caret was right after the edit
    EXPECT_EQ(history.backtext(), "0");
    EXPECT_FALSE(history.canUndo());
    ASSERT_TRUE(history.canRedo());
    const auto again = history.redo(3, "0");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(restored("0", *again), "edited");
}

TEST(UndoHistory, NinetyNineStepsBackAfter150Edits)
{
    UndoHistory history = historyWithEdits(150);
    const QStringList texts = undoneTexts(history, "150");
    EXPECT_EQ(texts.size(), 99);
    EXPECT_EQ(texts.last(), "51");
}

TEST(UndoHistory, ANewEditEmptiesRedo)
{
    UndoHistory history = historyWithEdits(2);
    ASSERT_TRUE(history.undo(2, "2").has_value());
    EXPECT_TRUE(history.canRedo());
    history.backupstate(5, "other");
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.redostack.isEmpty());
}

// The edit handed back covers what differs, not the whole text.
TEST(UndoHistory, UndoAndRedoHandBackTheEditOnly)
{
    const QString list = QString(10000, u'a') + "middle" + QString(10000, u'b');
    QString edited = list;
    edited.insert(10003, "XY");
    UndoHistory history;
    history.resetundo(0, list);
    history.backupstate(10005, edited);
    const auto back = history.undo(10005, edited);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->position, 10003);
    EXPECT_EQ(back->removed, 2);
    EXPECT_EQ(back->inserted, "");
    const auto forth = history.redo(10003, list);
    ASSERT_TRUE(forth.has_value());
    EXPECT_EQ(forth->removed, 0);
    EXPECT_EQ(forth->inserted, "XY");
    EXPECT_EQ(restored(list, *forth), edited);
}

// An edit not yet recorded when undo comes goes to the redo stack.
TEST(UndoHistory, AnUnrecordedEditIsRedone)
{
    UndoHistory history;
    history.resetundo(0, "one");
    history.backupstate(3, "one two");
    const auto back = history.undo(3, "one two three");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(restored("one two three", *back), "one");
    const auto forth = history.redo(0, "one");
    ASSERT_TRUE(forth.has_value());
    EXPECT_EQ(restored("one", *forth), "one two three");
}

// Texts recorded one after the other as the user types, each joining the
// state below as typed words may; undo then gives back the texts listed.
TEST(UndoHistory, ATypedWordIsOneStep)
{
    const struct {
        const char *what;
        QString start;
        QStringList typed;
        QStringList undone;
    } cases[] = {
        {"a word and its space, then the next word", "x", {"xW", "xWh", "xWho", "xWho ", "xWho a", "xWho ar"},
         {"xWho ", "x"}},
        {"a word typed into a text", "ab", {"aXb", "aXYb", "aXYZb"}, {"ab"}},
        {"letters like the one after them", "the", {"tthe", "tothe", "too the"}, {"tothe", "the"}},
        {"a word with an apostrophe and a dash", "", {"i", "it", "it'", "it's", "it's-", "it's-a"}, {""}},
        {"letters beyond the basic plane", "", {"\U00010400", "\U00010400\U00010401"}, {""}},
        {"a letter typed elsewhere", "ab", {"aXb", "aXbY"}, {"aXb", "ab"}},
        {"a paste", "ab", {"aXYb", "aXYZb"}, {"aXYb", "ab"}},
        {"a letter removed", "abc", {"abcd", "abc"}, {"abcd", "abc"}},
        {"punctuation", "", {"a", "a?", "a?b"}, {"a?", "a", ""}},
        {"a space that begins", "", {" ", " a", " ab"}, {" ", ""}},
        {"two spaces", "", {"a", "a ", "a  "}, {"a ", ""}},
        {"a line end", "", {"a", "a\r", "a\rb"}, {"a\r", "a", ""}},
    };
    for (const auto &c : cases) {
        UndoHistory history;
        history.resetundo(0, c.start);
        for (const QString &text : c.typed)
            history.backupstate(0, text, ChangedSpan::everywhere(), Join::TypedWord);
        EXPECT_EQ(undoneTexts(history, c.typed.last()), c.undone) << c.what;
    }
}

TEST(UndoHistory, AWordEndsWhereTheCaretLeavesIt)
{
    UndoHistory history;
    history.resetundo(0, "");
    history.backupstate(1, "a", ChangedSpan::everywhere(), Join::TypedWord);
    history.endWord();
    history.backupstate(2, "ab", ChangedSpan::everywhere(), Join::TypedWord);
    history.backupstate(3, "abc", ChangedSpan::everywhere(), Join::Never);
    EXPECT_EQ(undoneTexts(history, "abc"), QStringList({"ab", "a", ""}));
}

// The joined state keeps the caret of the word's first character, so undo
// leaves the caret as close to the word as after a step of one character;
// a step undone and redone ends the word.
TEST(UndoHistory, AJoinedWordKeepsTheFirstCaretAndEndsAtUndo)
{
    UndoHistory history;
    history.resetundo(0, "");
    history.backupstate(1, "a", ChangedSpan::everywhere(), Join::TypedWord);
    history.backupstate(2, "ab", ChangedSpan::everywhere(), Join::TypedWord);
    const auto back = history.undo(2, "ab");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->caret, 1);
    ASSERT_TRUE(history.redo(0, "").has_value());
    history.backupstate(3, "abc", ChangedSpan::everywhere(), Join::TypedWord);
    EXPECT_EQ(undoneTexts(history, "abc"), QStringList({"ab", ""}));
}

} // namespace
