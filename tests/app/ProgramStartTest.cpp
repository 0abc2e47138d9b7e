// The program started as a whole process, up to its event loop (its windows
// are made in the loop).
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Starts at once, so that each start shares the machine with the others.
constexpr int kTogether = 4;
constexpr int kRounds = 10;

// Qt takes the first thread that touches it for the main thread; a worker
// of the start that came first made every window of the run deaf to input.
// Each start either says so or not: what each start says, not its timing,
// makes the test.
TEST(ProgramStart, QtsMainThreadIsTheProgramsOwnInEveryStart)
{
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CORANTINE_STOP_AT_EVENT_LOOP));
    int started = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < kTogether; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            starts.back()->setProcessEnvironment(environment);
            starts.back()->start(QStringLiteral(CORANTINE_BINARY), QStringList());
        }
        for (const std::unique_ptr<QProcess> &start : starts) {
            ASSERT_TRUE(start->waitForFinished(60000));
            const QString errors = QString::fromLocal8Bit(start->readAllStandardError());
            ASSERT_TRUE(errors.contains(QLatin1String("event loop reached"))) << errors.toStdString();
            EXPECT_FALSE(errors.contains(QLatin1String("was not created in the main() thread")))
                << "start " << started << ": " << errors.toStdString();
            ++started;
        }
    }
}

} // namespace
