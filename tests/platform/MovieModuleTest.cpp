#include "TestEnvironment.h"

#include "platform/MovieModule.h"
#include "platform/MovieModuleApi.h"
#include "platform/MovieProbe.h"
#include "platform/MpvMovieEngine.h"
#include "platform/ScratchFifo.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

TEST(MovieModule, IsFoundAndProbesAMovie)
{
    ASSERT_NE(MovieModule::api(), nullptr) << MovieModule::problem().toStdString();
    EXPECT_TRUE(MovieModule::problem().isEmpty());
    const MovieInfo info = MovieProbe::probe(TestEnvironment::fixture(QStringLiteral("movie/pattern25.mov")));
    EXPECT_TRUE(info.ok) << info.problem.toStdString();
    EXPECT_EQ(info.naturalSize, QSize(160, 120));
}

// A document's stored movie path that names a pipe counts as missing: the
// probe never opens it, so it cannot block.
TEST(MovieModule, TheProbeTakesAPipeForAMissingFile)
{
    ASSERT_NE(MovieModule::api(), nullptr) << MovieModule::problem().toStdString();
    QTemporaryDir dir;
    ScratchFifo pipe(dir.filePath(QStringLiteral("movie.mov")));
    ASSERT_TRUE(pipe.made());
    const MovieInfo info = MovieProbe::probe(pipe.path());
    EXPECT_FALSE(info.ok);
    EXPECT_EQ(info.problem, MovieProbe::probe(dir.filePath(QStringLiteral("missing.mov"))).problem);
    EXPECT_FALSE(pipe.opened());
}

TEST(MovieModule, AFileThatIsNoModuleIsNamedInTheProblem)
{
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("text.so"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library\n");
    file.close();
    // A real library, but not the module.
    const QString other = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Test.so.6");
    ASSERT_TRUE(QFile::exists(other));
    const QString missing = folder.filePath(QStringLiteral("missing.so"));

    const struct {
        QStringList candidates;
        QString named;
    } cases[] = {
        {{folder.filePath(QStringLiteral("gone.so")), missing}, missing}, // none exists: the last is named
        {{missing, text}, text},
        {{other}, other},
    };
    for (const auto &c : cases) {
        QString problem;
        EXPECT_EQ(MovieModule::load(c.candidates, problem), nullptr);
        EXPECT_TRUE(problem.startsWith(QStringLiteral("The movie module ") + c.named + QStringLiteral(" could not be loaded: ")))
            << problem.toStdString();
    }
}

// Runs the test in a process of its own (the test binary runs itself again,
// for that test only) and checks that it passed there; true in that process.
bool inFreshProcess(const char *test)
{
    const char *child = "CORANTINE_FRESH_MOVIE_PROCESS";
    if (qEnvironmentVariableIsSet(child))
        return true;
    QProcess self;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(child), QStringLiteral("1"));
    self.setProcessEnvironment(environment);
    self.setProcessChannelMode(QProcess::MergedChannels);
    self.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    EXPECT_TRUE(self.waitForFinished(60000));
    const QByteArray output = self.readAll();
    EXPECT_EQ(self.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return false;
}

// Making an engine loads neither libmpv nor FFmpeg; the first movie brings both in.
TEST(MovieModule, LibmpvAndFfmpegComeWithTheFirstMovie)
{
    if (!inFreshProcess("MovieModule.LibmpvAndFfmpegComeWithTheFirstMovie"))
        return;
    MpvMovieEngine engine{MpvMovieEngine::Options{false}};
    EXPECT_FALSE(mapped("libmpv"));
    EXPECT_FALSE(mapped("libavcodec"));
    EXPECT_FALSE(mapped(MovieModule::fileName));
    ASSERT_TRUE(engine.open(TestEnvironment::fixture(QStringLiteral("movie/pattern25.mov"))))
        << engine.problem().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !engine.isSeeking() && !engine.currentFrame().isNull(); }, 5000));
    EXPECT_TRUE(mapped("libmpv"));
    EXPECT_TRUE(mapped("libavcodec"));
}

// A load in the background brings the module in with no movie, and a first
// use during it waits for that one load.
TEST(MovieModule, LoadsInTheBackgroundOnce)
{
    if (!inFreshProcess("MovieModule.LoadsInTheBackgroundOnce"))
        return;
    MovieModule::loadInBackground();
    const MovieModuleApi *api = MovieModule::api();
    ASSERT_NE(api, nullptr) << MovieModule::problem().toStdString();
    EXPECT_TRUE(mapped("libmpv"));
    MovieModule::loadInBackground();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    EXPECT_EQ(MovieModule::api(), api);
}

} // namespace
