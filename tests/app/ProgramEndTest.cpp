#include "app/ProgramEnd.h"

#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Whatever still runs or is still to be taken apart, the program ends
// with the event loop's status, taking nothing apart.
TEST(ProgramEnd, EndsAtOnceWithTheStatus)
{
    // A fresh process runs each statement: the pool's thread must not be forked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char *name;
        bool poolWorks;
        int status;
    } cases[] = {{"the pool still works", true, 3}, {"the pool is idle", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                // A movie module that takes long to load: one that never ends,
                // so that an end waiting for it would never come.
                if (c.poolWorks)
                    QThreadPool::globalInstance()->start([] { QSemaphore().acquire(); });
                // An object whose teardown would be seen: it never runs.
                static const struct Teardown {
                    ~Teardown() { std::fputs("torn down\n", stderr); }
                } teardown;
                std::fputs("ending\n", stderr);
                ProgramEnd::finish(c.status);
            },
            ::testing::ExitedWithCode(c.status), "ending\n$");
    }
}

} // namespace
