/*
 * Runs handlers through guarded() and checks both its result and what the user is shown. The kind
 * of exception picks one of three messages, and the result is true only when the handler ran to
 * its end.
 */
#include "platform/Guarded.h"

#include "TestEnvironment.h"
#include "platform/NilObjectError.h"
#include "platform/OutOfBoundsError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Guarded, TurnsEachFailureIntoItsMessage)
{
    const GuardMessages messages(seriousErrorMessage("App.Open"), outOfBoundsMessage("EditTitle.BuildTitleMap"),
                                 "Something else");
    struct Case { std::function<void()> handler; QString shown; };
    // The last two cases share the third message: a standard exception and a plain int, which no
    // catch of std::exception would stop.
    const Case cases[] = {
        {[] { throw NilObjectError(); }, "Serious error in App.Open. Please contact developer"},
        {[] { throw OutOfBoundsError(); }, "OutOfBoundsException in EditTitle.BuildTitleMap"},
        {[] { throw std::runtime_error("x"); }, "Something else"},
        {[] { throw 42; }, "Something else"},
    };
    ScriptedInteraction &script = TestEnvironment::interaction();
    for (const Case &c : cases) {
        // One script serves all cases, and shown() is compared with a one-entry list.
        script.reset();
        script.expectMessage(c.shown);
        bool after = false;
        EXPECT_FALSE(guarded(messages, [&] { c.handler(); after = true; }));
        EXPECT_FALSE(after);
        EXPECT_EQ(script.shown(), QStringList{c.shown});
    }
}

TEST(Guarded, FinishedHandlerShowsNothing)
{
    int runs = 0;
    EXPECT_TRUE(guarded(seriousErrorMessage("App.Close"), [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty());
}

TEST(Guarded, EmptyMessageCatchesSilently)
{
    // This exception picks the second message, so neither "a" nor "c" may appear.
    EXPECT_FALSE(guarded(GuardMessages("a", "", "c"), [] { throw OutOfBoundsError(); }));
    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty());
}

} // namespace
