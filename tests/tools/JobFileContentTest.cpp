/*
 * Checks that holdsJob tells a job from other files by what the file holds, not by its name. The
 * first test writes one file for each case and compares the answer; the second gives it a pipe, a
 * socket and an oversized file. In the cases an importpath or exportpath entry marks a job, unless
 * a document heading or a PREFIX entry stands beside it. A missing file, a folder and an empty
 * reference give false like the rest, so a caller gets an answer and not an error.
 */
#include "tools/JobFileContent.h"

#include "platform/InputLimits.h"
#include "platform/ScratchFifo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray dictionary(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmldict>\n" + entries + "</xmldict>\n";
}

} // namespace

TEST(JobFileContent, AJobIsKnownByWhatItHoldsWhateverItsName)
{
    QTemporaryDir dir;
    const QByteArray job = "<key>importpath</key><string>in.srt</string>"
                           "<key>importformat</key><string>Subrip (.srt)</string>"
                           "<key>exportpath</key><string>out.stl</string>";
    // Broken XML and plain text that merely contain the key names give false. The binary row
    // passes its length because its first byte is zero, where a length taken from the text would
    // end.
    const struct {
        const char *name;
        QByteArray bytes;
        bool job;
    } cases[] = {
        {"good-desktop.xml", dictionary(job), true},
        {"only-output.crn", dictionary("<key>exportpath</key><string>out.stl</string>"), true},
        // A job reads its keys in any case.
        {"capitals.xml", dictionary("<key>ExportPath</key><string>out.stl</string>"), true},
        // The preferences name an export format too.
        {"formats.xml", dictionary("<key>exportformat</key><string>EBU STL</string>"), false},
        {"headed.xml", dictionary("<key>document</key><dict><key>type</key><string>PREF</string></dict>" + job),
         false},
        // A job's entry after a value that nests dictionaries and arrays.
        {"nested.xml",
         dictionary("<key>style</key><dict><key>font</key><string>A</string><key>l</key><array><integer>1"
                    "</integer></array></dict><key>exportpath</key><string>o</string>"),
         true},
        // A document that names an export format is a document.
        {"doc.crn", dictionary("<key>exportformat</key><string>PNG</string><key>titlelist</key><string>a</string>"),
         false},
        {"Prefix.crn", dictionary(job + "<key>PREFIX</key><string>p</string>"), false},
        {"preferences.xml",
         dictionary("<key>document</key><dict><key>type</key><string>PREF</string></dict>"
                    "<key>mainleft</key><integer>21</integer><key>language</key><string>German</string>"),
         false},
        {"empty.xml", dictionary(""), false},
        {"broken.xml", "<?xml version=\"1.0\"?>\n<xmldict><key>importpath</key><string>a", false},
        {"text.txt", "importpath exportpath\n", false},
        {"binary.stl", QByteArray("\x00\x01<key>importpath</key>", 24), false},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing writes out what is buffered, so holdsJob reads the whole file.
        file.close();
        EXPECT_EQ(JobFileContent::holdsJob(FileRef(path)), c.job) << c.name;
    }
    EXPECT_FALSE(JobFileContent::holdsJob(FileRef(dir.filePath("gone.xml"))));
    EXPECT_FALSE(JobFileContent::holdsJob(FileRef(dir.path())));
    EXPECT_FALSE(JobFileContent::holdsJob(FileRef()));
}

// A pipe or a socket given as a document is never opened: nothing can wait
// on a writer that never comes. A file too large for a job is not read.
TEST(JobFileContent, WhatIsNoRegularFileOrTooLargeIsNoJobAndIsNotOpened)
{
    QTemporaryDir dir;
    ScratchFifo fifo(dir.filePath(QStringLiteral("pipe.xml")));
    ASSERT_TRUE(fifo.made());
    const QString socketPath = dir.filePath(QStringLiteral("socket.xml"));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    // sun_path has a fixed size, so a long temporary folder could overflow the copy below. The
    // strict comparison leaves room for the zero byte that the cleared address already holds after
    // the name.
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Binding is what creates the socket's file; nobody listens on it.
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);

    QFile large(dir.filePath(QStringLiteral("large.xml")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(dictionary("<key>importpath</key><string>in.srt</string>"));
    // The file begins with a valid job and is stretched one byte past the limit, so its size is
    // the reason for the refusal.
    ASSERT_TRUE(large.resize(InputLimits::maxJobFileBytes + 1));
    large.close();

    EXPECT_FALSE(JobFileContent::holdsJob(FileRef(fifo.path())));
    EXPECT_FALSE(JobFileContent::holdsJob(FileRef(socketPath)));
    EXPECT_FALSE(JobFileContent::holdsJob(FileRef(large.fileName())));
    EXPECT_FALSE(fifo.opened());
    ::close(socketFd);
}
