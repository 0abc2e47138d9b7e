#include "tools/JobFile.h"

#include "TestEnvironment.h"
#include "platform/InputLimits.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <utility>

namespace {

FileRef write(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return FileRef(file.fileName());
}

} // namespace

TEST(JobFile, PathsAreTakenFromTheJobFilesFolderUnlessAbsolute)
{
    const struct {
        const char *path;
        const char *resolved;
    } cases[] = {
        {"in/night.srt", "/data/jobs/in/night.srt"},
        {"~/night.srt", "/data/jobs/~/night.srt"},
        {"./night.srt", "/data/jobs/night.srt"},
        {"../lists//night.txt", "/data/lists/night.txt"},
        {"/srv/in/night.srt", "/srv/in/night.srt"},
        {"/../night.srt", "/night.srt"},
        {"../../../../night.srt", "/night.srt"},
        {"/..", "/"},
        {"", "/data/jobs"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JobFile::resolvedPath(QStringLiteral("/data/jobs"), QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.resolved))
            << c.path;
}

TEST(JobFile, ReadsItsKeysInAnyOrderAndIgnoresOthersAndWrongKinds)
{
    QTemporaryDir dir;
    const FileRef file = write(dir, QStringLiteral("night.job"), R"(<?xml version="1.0" encoding="UTF-8"?>
<xmldict>
	<key>exportpath</key><string>/srv/lists/night.txt</string>
	<key>colour</key><string>blue</string>
	<key>importformat</key><string>Subrip (.srt)</string>
	<key>applyoffset</key><true/>
	<key>tapeoffset</key><string>true</string>
	<key>importframerate</key><integer>25</integer>
	<key>importpath</key><string>in/night.srt</string>
	<key>exportformat</key><string>Text</string>
</xmldict>
)");
    const JobFile job = JobFile::open(file);
    ASSERT_TRUE(job.loaded);
    EXPECT_EQ(job.importpath, dir.filePath(QStringLiteral("in/night.srt")));
    EXPECT_EQ(job.exportpath, QStringLiteral("/srv/lists/night.txt"));
    EXPECT_EQ(job.importformat, QStringLiteral("Subrip (.srt)"));
    EXPECT_EQ(job.exportlistformat, QStringLiteral("Text"));
    EXPECT_TRUE(job.applyoffset);
    EXPECT_FALSE(job.tapeoffset);             // a string where a Boolean belongs
    EXPECT_EQ(job.importframerate, QStringLiteral("25")); // a number where a text belongs: its text
    EXPECT_TRUE(job.importtextencoding.isEmpty());
    // Kept as written, for the run to refuse; the others are of their kind.
    const QMap<QString, QString> ofAnotherKind{{QStringLiteral("tapeoffset"), QStringLiteral("<string>true</string>")}};
    EXPECT_EQ(job.ofAnotherKind, ofAnotherKind);
}

TEST(JobFile, AFileThatIsNotAnXmlDictionaryIsNotLoadedAndKeepsEmptyPaths)
{
    QTemporaryDir dir;
    const JobFile job = JobFile::open(write(dir, QStringLiteral("night.job"), "importpath=in/night.srt\n"));
    EXPECT_FALSE(job.loaded);
    EXPECT_TRUE(job.importpath.isEmpty());
    EXPECT_TRUE(job.exportpath.isEmpty());
    EXPECT_FALSE(JobFile::open(FileRef(dir.filePath(QStringLiteral("missing.job")))).loaded);
}

// A line feed in a path is part of the name; the other texts get the
// system's line ends, as every text of a dictionary file does.
TEST(JobFile, PathsAreTakenAsWritten)
{
    QTemporaryDir dir;
    const JobFile job = JobFile::open(write(dir, QStringLiteral("night.job"), R"(<?xml version="1.0" encoding="UTF-8"?>
<xmldict><key>importpath</key><string>in&#10;put.srt</string><key>exportpath</key><string>out&#13;.txt</string>
<key>importformat</key><string>Sub&#10;rip</string></xmldict>
)"));
    ASSERT_TRUE(job.loaded);
    EXPECT_EQ(job.importpath, dir.filePath(QStringLiteral("in\nput.srt")));
    EXPECT_EQ(job.exportpath, dir.filePath(QStringLiteral("out\r.txt")));
    EXPECT_EQ(job.importformat, QStringLiteral("Sub\rrip"));
}

// A path is its text as XML reads it: a comment or a processing instruction
// is no part of it, a reference or a CDATA section is what it stands for.
TEST(JobFile, APathIsItsTextAsXmlReadsIt)
{
    const struct {
        const char *written;
        const char *path;
    } cases[] = {
        {"out<!-- c -->3.srt", "out3.srt"},
        {"out<?pi x?>3.srt", "out3.srt"},
        {"<!--a-->out<!--b-->3<?c?>.srt<!--d-->", "out3.srt"},
        {"out<![CDATA[3]]>.srt", "out3.srt"},
        {"out&#51;&amp;.srt", "out3&.srt"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const JobFile job = JobFile::open(write(dir, QStringLiteral("night.job"),
                                                QByteArray("<?xml version=\"1.0\"?>\n<xmldict><key>exportpath</key>"
                                                           "<string>") + c.written + "</string></xmldict>\n"));
        ASSERT_TRUE(job.loaded) << c.written;
        EXPECT_EQ(job.exportpath, dir.filePath(QString::fromUtf8(c.path))) << c.written;
        EXPECT_EQ(job.exportpathWritten.text, QString::fromUtf8(c.path)) << c.written;
    }
}

// A control character a job file cannot carry is dropped from the path the
// job would use, so the path as written keeps a mark where it stood; a
// trailing "/" is cleaned away, so the path as written keeps it too.
TEST(JobFile, ThePathsAsWrittenKeepWhatTheirResolvedFormsLose)
{
    const struct {
        QByteArray path;
        const char *written;
        bool unfit;
        const char *resolved;
    } cases[] = {
        {"o\a.srt", "o\uFFFD.srt", true, "o.srt"},
        {QByteArray("o\0.srt", 6), "o\uFFFD.srt", true, "o.srt"},
        {"in/\x1F\x01night.srt", "in/\uFFFD\uFFFDnight.srt", true, "in/night.srt"},
        {"out.srt/", "out.srt/", false, "out.srt"},
        {"caf\xE9.srt", "caf\uFFFD.srt", false, "caf\uFFFD.srt"}, // not UTF-8: the same in both
        {"in\tput.srt", "in\tput.srt", false, "in\tput.srt"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const JobFile job = JobFile::open(write(dir, QStringLiteral("night.job"),
                                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict><key>importpath"
                                                "</key><string>" + c.path + "</string><key>exportpath</key><string>"
                                                + c.path + "</string></xmldict>\n"));
        ASSERT_TRUE(job.loaded) << c.written;
        for (const auto &[path, written] : {std::pair(job.importpath, job.importpathWritten),
                                            std::pair(job.exportpath, job.exportpathWritten)}) {
            EXPECT_EQ(written.text, QString::fromUtf8(c.written)) << c.written;
            EXPECT_EQ(written.unfit, c.unfit) << c.written;
            EXPECT_EQ(path, dir.filePath(QString::fromUtf8(c.resolved))) << c.written;
        }
    }
}

// No job file takes megabytes: one that does is refused unread, and a
// broken one says why without a word to anyone.
TEST(JobFile, AFileTooLargeForAJobOrBrokenIsRefusedQuietly)
{
    QTemporaryDir dir;
    QFile large(dir.filePath(QStringLiteral("large.job")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(InputLimits::maxJobFileBytes + 1));
    large.close();
    const JobFile tooLarge = JobFile::open(FileRef(large.fileName()));
    EXPECT_FALSE(tooLarge.loaded);
    EXPECT_EQ(tooLarge.failure.kind, XMLDictionary::LoadFailure::Kind::File);
    EXPECT_EQ(tooLarge.failure.file, Files::ReadResult::Problem::TooLarge);

    const JobFile broken = JobFile::open(
        write(dir, QStringLiteral("broken.job"), "<?xml version=\"1.0\"?>\n<xmldict><key>importpath</key>\n<string>a"));
    EXPECT_FALSE(broken.loaded);
    EXPECT_EQ(broken.failure.kind, XMLDictionary::LoadFailure::Kind::Malformed);
    EXPECT_EQ(broken.failure.error.line, 3);
    EXPECT_TRUE(TestEnvironment::interaction().shown().isEmpty());
}
