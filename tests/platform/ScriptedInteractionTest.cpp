/*
 * Drives a ScriptedInteraction through queued answers and checks what it returns, records and
 * reports. The first test queues a matching answer for each modal before any is raised, so the
 * calls must follow the queue's order. The second raises modals that the queue does not fit and
 * expects cancel-like results plus a failure for each misfit.
 */
#include "platform/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

Question saveQuestion()
{
    return {"", "Save changes?", "", {{"Save", "Save"}, {"NoSave", "Don't Save"}, {"Cancel", "Cancel"}},
            "Save", "Cancel"};
}

// A scripted interaction of its own whose failures the test reads.
struct Script : ::testing::Test {
    ScriptedInteraction script;
};

TEST_F(Script, AnswersInOrderAndRecordsTexts)
{
    script.expectMessage("Done");
    script.answer("NoSave");
    script.answerSaveFile(FileRef("/tmp/out.srt"));
    script.answerColor(Color(0x102030));
    // An empty optional plays a cancelled colour dialog: chooseColor returns false and its in-out
    // argument keeps 0x102030 from the pick before.
    script.answerColor(std::nullopt);

    script.message("Done");
    EXPECT_EQ(script.ask(saveQuestion()), "NoSave");
    EXPECT_EQ(script.chooseSaveFile({"Export", {}, "Untitled.srt", {}, {}}).path(), "/tmp/out.srt");
    Color colour(0xFFFFFF);
    EXPECT_TRUE(script.chooseColor("Pick", colour));
    EXPECT_EQ(colour, Color(0x102030));
    EXPECT_FALSE(script.chooseColor("Pick", colour));
    EXPECT_EQ(colour, Color(0x102030)); // Cancel leaves it

    EXPECT_EQ(script.shown(), QStringList({"Done", "Save changes?"}));
    // Only the file dialog is recorded here; the two colour dialogs add nothing to choices() or
    // shown().
    ASSERT_EQ(script.choices().size(), 1);
    EXPECT_EQ(script.choices().first().name, "Untitled.srt");
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(Script, UnexpectedModalsFailAndAnswerAsCancel)
{
    QStringList handled;
    script.setFailureHandler([&handled](const QString &text) { handled.append(text); });
    script.answerOpenFile(FileRef("/tmp/in.srt"));

    // A misfit leaves the queued answer in place, so the open-file answer outlasts this call and
    // chooseFolder until chooseOpenFile takes it.
    EXPECT_EQ(script.ask(saveQuestion()), "Cancel");        // an open-file answer is next
    EXPECT_TRUE(script.chooseFolder({}).isNull());          // still not a folder answer
    EXPECT_EQ(script.chooseOpenFile({}).path(), "/tmp/in.srt");
    script.message("Surprise");                             // nothing queued
    script.expectMessage("Expected");
    script.message("Other");                                // wrong text
    script.answer("Maybe");
    EXPECT_EQ(script.ask(saveQuestion()), "Cancel");        // no such button

    // Two questions, one folder choice and two messages fail; chooseOpenFile, which got its
    // answer, does not.
    EXPECT_EQ(script.failures().size(), 5);
    EXPECT_EQ(handled, script.failures());
    EXPECT_TRUE(script.failures().first().contains("Save changes?"));
    EXPECT_EQ(script.shown(), QStringList({"Save changes?", "Surprise", "Other", "Save changes?"}));
}

} // namespace
