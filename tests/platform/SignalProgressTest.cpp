#include "platform/SignalProgress.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

// A worker that reports faster than the GUI thread looks: the GUI thread
// gets the latest report once, not each one after the other.
TEST(SignalProgress, ReportsFromAWorkerFoldIntoTheLatest)
{
    struct Report {
        int value, maximum;
        QString text;
        bool operator==(const Report &) const = default;
    };
    SignalProgress progress;
    QList<Report> reported;
    QObject::connect(&progress, &SignalProgress::reported,
                     [&reported](int value, int maximum, const QString &text) { reported.append({value, maximum, text}); });
    std::unique_ptr<QThread> worker(QThread::create([&progress] {
        for (int value = 1; value <= 50; ++value)
            progress.report(value, 50, QString::number(value));
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    EXPECT_EQ(reported.count(), 0); // nothing arrives behind the GUI thread's back
    QCoreApplication::processEvents();
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.at(0), (Report{50, 50, QStringLiteral("50")}));

    // The next report after a delivery comes again.
    progress.report(7, 9, QString());
    QCoreApplication::processEvents();
    ASSERT_EQ(reported.count(), 2);
    EXPECT_EQ(reported.at(1), (Report{7, 9, QString()}));
}
