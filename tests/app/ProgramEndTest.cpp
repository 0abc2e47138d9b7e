#include "app/ProgramEnd.h"

#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ProgramEnd, EndsAtOnceWhileThePoolStillWorks)
{
    // A fresh process runs the statement: the pool's thread must not be forked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EXIT(
        {
            // A movie module that takes long to load.
            QThreadPool::globalInstance()->start([] { QThread::sleep(30); });
            const int status = ProgramEnd::finish(3);
            std::exit(status + 1);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_LT(clock.elapsed(), 15000);
}

TEST(ProgramEnd, LeavesTheEndToMainWhenThePoolIsIdle)
{
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(ProgramEnd::finish(5), 5);
}

} // namespace
