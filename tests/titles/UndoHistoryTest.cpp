#include "titles/UndoHistory.h"

#include <gtest/gtest.h>

namespace {

// A reset followed by `edits` recorded edits, the text after edit k being "k".
UndoHistory historyWithEdits(int edits)
{
    UndoHistory history;
    history.resetundo(0, "0");
    for (int k = 1; k <= edits; ++k)
        history.backupstate(k, QString::number(k));
    return history;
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
    const auto state = history.undo(3, "edited");
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->text, "0");
    EXPECT_EQ(state->caret, 3); // where the caret was right after the edit
    EXPECT_FALSE(history.canUndo());
    ASSERT_TRUE(history.canRedo());
    const auto again = history.redo(3, "0");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->text, "edited");
}

TEST(UndoHistory, NinetyNineStepsBackAfter150Edits)
{
    UndoHistory history = historyWithEdits(150);
    int steps = 0;
    QString text = "150";
    while (const auto state = history.undo(0, text)) {
        text = state->text;
        ++steps;
    }
    EXPECT_EQ(steps, 99);
    EXPECT_EQ(text, "51");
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

} // namespace
