/*
 * Exercises saving, reading, checking, name screening and temporary files against real nodes in
 * temporary folders, mostly comparing the exact reason given. Helpers make and inspect the awkward
 * cases, such as sockets and links, and a file-size limit stands in for a full disk. The failing
 * saves follow one pattern: save "old", let a second save fail, then check both the reported
 * result and that the old contents are still there.
 */
#include "platform/Files.h"

#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "ShippedLanguage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// System calls take bytes, so the path gets the encoding Qt itself uses for file names. A pointer
// into the result is valid only while the array lives: within one call expression, or as long as a
// named copy is kept.
QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Uses lstat, so a symbolic link reports itself (S_IFLNK) and not what it points to. Gives 0,
// which is none of the file types, where nothing can be found.
mode_t typeOf(const QString &path)
{
    struct stat node;
    return lstat(encoded(path).constData(), &node) == 0 ? node.st_mode & S_IFMT : 0;
}

// A socket file at path; its descriptor, to be closed by the caller.
int bindSocket(const QString &path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = encoded(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    // The address was zeroed and the name is shorter than sun_path, so a zero byte still ends the
    // copied path.
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // bind is what creates the node in the folder. Nobody connects to it, so there is no listen.
    if (bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Runs body in a child process whose files may not grow past limit bytes
// (and that survives the signal for it, as the program does); gives what
// the body returned, or "killed by signal N".
QByteArray inChildUnderFileSizeLimit(rlim_t limit, const std::function<QByteArray()> &body)
{
    const ChildProcess child = ChildProcess::run([&](int out) {
        // The limit counts for a whole process, and a hard limit once lowered cannot be raised
        // again without privilege, which is why it is set in a child and not in the test program.
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        // By default this signal kills the process. Ignored, it lets the write fail with EFBIG,
        // which the save can then report.
        signal(SIGXFSZ, SIG_IGN);
        const QByteArray report = body();
        [[maybe_unused]] const ssize_t n = write(out, report.constData(), size_t(report.size()));
        // Ends the child at once, without the exit handlers and static destructors of the test
        // program.
        _exit(0);
    });
    // These words take the place of a report, so the comparison in the test fails and shows what
    // happened.
    if (child.status < 0)
        return "no child";
    if (WIFSIGNALED(child.status))
        return "killed by signal " + QByteArray::number(WTERMSIG(child.status));
    return child.output;
}

// The marker keeps a file that is gone or cannot be opened from passing for an empty one.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(Files, SafeChildRefusesNamesThatLeaveTheFolder)
{
    QTemporaryDir outside;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("escape")));
    const FileRef folder(dir.path());
    // Most names are refused for their characters or for standing for a folder. "escape" is a
    // plain name and is caught only because the link behind it leads to another folder. The NUL is
    // put in as a QChar because a C string literal would end there.
    const QString refused[] = {
        "", ".", "..", "a/b", "/etc", "../x", QString("a") + QChar(0) + "b",
        "tab\there", "line\n", "del\x7f", QString("c1") + QChar(0x85), "escape",
    };
    for (const QString &name : refused)
        EXPECT_TRUE(Files::safeChild(folder, name).isNull()) << name.toStdString();
    // Here the name is fine and the folder is at fault: one does not exist, the other is not given
    // at all.
    EXPECT_TRUE(Files::safeChild(FileRef(dir.filePath("missing")), "a").isNull());
    EXPECT_TRUE(Files::safeChild(FileRef(), "a").isNull());
}

TEST(Files, RefusalsSayWhy)
{
    QTemporaryDir outside;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(outside.path(), dir.filePath("escape")));
    const FileRef folder(dir.path());
    // An empty reason means the name is accepted. "fine.tif" does not exist in the folder, so a
    // name need not be in use to pass.
    const std::pair<QString, QString> cases[] = {
        {"", "the name is empty"},
        {"..", "the name \"..\" stands for a folder"},
        {"a/b", "the name holds a \"/\", which would lead into another folder"},
        {"tab\there", "the name holds a control character"},
        {"escape", "an item of that name leads outside the folder"},
        {"fine.tif", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Files::refusalOfChild(folder, c.first), c.second) << c.first.toStdString();
    EXPECT_EQ(Files::refusalOfChild(FileRef(dir.filePath("missing")), "a"),
              "the folder " + dir.filePath("missing") + " does not exist");
}

TEST(Files, SafeChildAcceptsAPlainName)
{
    QTemporaryDir dir;
    // The path that comes back lies under the folder with its links resolved. Where the temporary
    // folder is itself reached through a link, comparing with dir.path() would fail.
    const QString canonical = QDir(dir.path()).canonicalPath();
    // Three dots are an ordinary name, unlike "." and "..", and letters outside ASCII are no
    // reason to refuse.
    for (const QString &name : {QStringLiteral("Title 001.tif"), QStringLiteral("..."), QStringLiteral("été")})
        EXPECT_EQ(Files::safeChild(FileRef(dir.path()), name).path(), canonical + "/" + name);
}

TEST(Files, SaveReplacesTheFile)
{
    QTemporaryDir dir;
    const FileRef file(dir.filePath("a.txt"));
    ASSERT_TRUE(Files::save(file, QByteArray("old")));
    const Files::SaveResult result = Files::save(file, QByteArray("new"));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(contentsOf(file.path()), "new");
}

TEST(Files, DeclinedSaveReportsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const FileRef file(dir.filePath("a.txt"));
    ASSERT_TRUE(Files::save(file, QByteArray("old")));

    // The writer returns false after it has written something: the bytes must not reach the
    // target, and stopped tells this apart from a failure of the system.
    const Files::SaveResult declined = Files::save(file, [](QIODevice &out) {
        out.write("partial");
        return false;
    });
    EXPECT_FALSE(declined.ok);
    EXPECT_EQ(declined.error, QStringLiteral("Writing was stopped"));
    EXPECT_TRUE(declined.stopped);
    EXPECT_EQ(contentsOf(file.path()), "old");
}

TEST(Files, SaveWhereTheFolderCannotHoldFilesFails)
{
    // A regular file in place of the folder refuses the write even for the superuser.
    QTemporaryDir dir;
    const FileRef notAFolder(dir.filePath("plain"));
    ASSERT_TRUE(Files::save(notAFolder, QByteArray("old")));
    const Files::SaveResult result = Files::save(notAFolder.child("a.txt"), QByteArray("new"));
    EXPECT_FALSE(result.ok);
    // Only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(contentsOf(notAFolder.path()), "old");
}

// A full disk without root: a child process whose files may not grow past
// 4 KB saves 11 KB, which a small save
// writes only when it commits, and 100 KB, which goes out while the writer writes.
TEST(Files, SavePastAFileSizeLimitFailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    for (const int size : {11 * 1024, 100 * 1024}) {
        QTemporaryDir dir;
        const FileRef file(dir.filePath("document.crn"));
        ASSERT_TRUE(Files::save(file, QByteArray("old")));
        const QByteArray report = inChildUnderFileSizeLimit(4096, [&] {
            // The child shares no memory with the test, so the result travels back as one string:
            // the outcome, the reason, and whether the save got as far as creating a file. A full
            // success would read "ok:" with nothing after the colon but the created mark.
            const Files::SaveResult saved = Files::save(file, QByteArray(size, 'n'));
            return (saved.ok ? "ok:" : "failed:") + saved.error.toUtf8()
                + (saved.created ? ":created" : "");
        });
        EXPECT_EQ(report, "failed:File too large:created") << "the system's reason, " << size;
        EXPECT_EQ(contentsOf(file.path()), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"document.crn"})
            << "no partial file stays behind";
    }
}

// However the writer takes a write the system cut short, the save fails
// with the system's reason: a writer that ignores the count, one whose lost
// write was still in the buffer when it finished, one that stopped for it.
TEST(Files, ALostWriteFailsTheSaveWhateverTheWriterMakesOfIt)
{
    struct Case {
        const char *name;
        qsizetype bytes;
        bool returns;
    };
    // Each size is above the limit of 4096 bytes. The last column is what the writer returns: true
    // claims success although bytes were lost, false gives up.
    const Case cases[] = {
        {"ignores the count of a large write", 100 * 1024, true},
        {"ignores the count of a buffered write", 11 * 1024, true},
        {"stops after the write", 100 * 1024, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const FileRef file(dir.filePath("document.crn"));
        ASSERT_TRUE(Files::save(file, QByteArray("old")));
        Files::SaveResult saved;
        {
            // The block keeps the limit to the second save; the first save is done before it and
            // the results are looked at after it.
            const FileSizeLimit limit(4096);
            saved = Files::save(file, [&c](QIODevice &out) {
                // The count that write returns is dropped on purpose, so the save has to notice
                // the loss by itself.
                out.write(QByteArray(c.bytes, 'n'));
                return c.returns;
            });
        }
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_TRUE(saved.created);
        // Holds for the writer that returned false as well: when the system failed first, its
        // reason counts and not the writer's stop.
        EXPECT_FALSE(saved.stopped);
        EXPECT_EQ(contentsOf(file.path()), "old");
        // Hidden files are listed too, so a leftover partial file with a leading dot would show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"document.crn"});
    }
}

// What a path names is refused unless it is a regular file: renaming over
// a pipe, a socket or a device node would replace it.
TEST(Files, SaveRefusesWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(encoded(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath("socket");
    const int socketFd = bindSocket(socketPath);
    ASSERT_GE(socketFd, 0);
    const QString link = dir.filePath("link-to-pipe");
    ASSERT_TRUE(QFile::link(fifo, link));
    const QString loop = dir.filePath("loop");
    // The link names itself, so following it never ends and the system gives up with ELOOP.
    ASSERT_TRUE(QFile::link(dir.filePath("loop"), loop));
    struct Case {
        QString path;
        mode_t type; // of the path itself, afterwards as before
        const char *reason;
    };
    // The link to the pipe is refused for what it leads to, while its expected type is that of the
    // link, since typeOf does not follow it.
    QList<Case> cases = {
        {fifo, S_IFIFO, "it is a named pipe (FIFO), not a regular file"},
        {socketPath, S_IFSOCK, "it is a socket, not a regular file"},
        {link, S_IFLNK, "it is a named pipe (FIFO), not a regular file"},
        {dir.path(), S_IFDIR, "it is a folder, not a regular file"},
        {loop, S_IFLNK, "Too many levels of symbolic links"},
    };
    // A device node like /dev/null, where the system lets one be made.
    const QString device = dir.filePath("null");
    // Making a device node usually needs root. Where mknod fails, the table simply goes without
    // this case.
    if (mknod(encoded(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.append({device, S_IFCHR, "it is a character device, not a regular file"});
    for (const Case &c : cases) {
        const Files::SaveResult result = Files::save(FileRef(c.path), QByteArray("x"));
        EXPECT_FALSE(result.ok) << c.path.toStdString();
        // The refusal comes before any file is made, unlike a save that fails while writing, which
        // reports created as true.
        EXPECT_FALSE(result.created) << c.path.toStdString();
        EXPECT_EQ(result.error, QString::fromLatin1(c.reason)) << c.path.toStdString();
        // A save that had renamed its file over the path would leave a regular file here.
        EXPECT_EQ(typeOf(c.path), c.type) << c.path.toStdString();
    }
    close(socketFd);

    // A link to a regular file is followed, and the file replaced.
    const FileRef target(dir.filePath("target.txt"));
    ASSERT_TRUE(Files::save(target, QByteArray("old")));
    ASSERT_TRUE(QFile::link(target.path(), dir.filePath("link-to-file")));
    EXPECT_TRUE(Files::save(FileRef(dir.filePath("link-to-file")), QByteArray("new")).ok);
    EXPECT_EQ(contentsOf(target.path()), "new");
    // The link is still a link, so the new contents went to its target and did not replace the
    // link.
    EXPECT_EQ(typeOf(dir.filePath("link-to-file")), mode_t(S_IFLNK));
}

// check finds what read would, without reading: a name that leads nowhere
// is missing, one the system cannot follow is unreadable, with its reason.
TEST(Files, ReadAndCheckTakeOnlyARegularFileWithinTheLimit)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(encoded(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath("socket");
    const int socketFd = bindSocket(socketPath);
    ASSERT_GE(socketFd, 0);
    const FileRef small(dir.filePath("small.txt"));
    ASSERT_TRUE(Files::save(small, QByteArray("abc")));
    // Each link points to the other. The first can be made before its target exists, as a symbolic
    // link may lead nowhere.
    ASSERT_TRUE(QFile::link(dir.filePath("loop-b"), dir.filePath("loop-a")));
    ASSERT_TRUE(QFile::link(dir.filePath("loop-a"), dir.filePath("loop-b")));
    QFile sparse(dir.filePath("sparse.bin"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // Only the size in the file's metadata grows, so the file takes next to no disk space, yet it
    // is far over the limit.
    ASSERT_TRUE(sparse.resize(qint64(8) * 1024 * 1024 * 1024)); // 8 GB, nothing written
    sparse.close();

    using Problem = Files::ReadResult::Problem;
    // Read and check must agree on each row. A missing folder on the way counts as Missing like a
    // missing file, but a regular file used as a folder ("small.txt/in.srt") is Unreadable,
    // because the system answers ENOTDIR and not ENOENT.
    const struct {
        QString path;
        Problem problem;
        QString error;
    } cases[] = {
        {small.path(), Problem::None, ""},
        {fifo, Problem::NotAFile, "it is a named pipe (FIFO), not a regular file"},
        {socketPath, Problem::NotAFile, "it is a socket, not a regular file"},
        {dir.path(), Problem::NotAFile, "it is a folder, not a regular file"},
        {sparse.fileName(), Problem::TooLarge, "it is larger than 64 MB, the most that is read"},
        {dir.filePath("missing"), Problem::Missing, "No such file or directory"},
        {dir.filePath("missing/in.srt"), Problem::Missing, "No such file or directory"},
        {dir.filePath("loop-a"), Problem::Unreadable, "Too many levels of symbolic links"},
        {small.path() + "/in.srt", Problem::Unreadable, "Not a directory"},
    };
    for (const auto &c : cases) {
        // An ordinary blocking open of the pipe would hang here, since nothing ever writes to it.
        const Files::ReadResult read = Files::read(FileRef(c.path), 64 * 1024 * 1024);
        EXPECT_EQ(read.problem, c.problem) << c.path.toStdString();
        EXPECT_EQ(read.error, c.error) << c.path.toStdString();
        const Files::ReadResult checked = Files::check(FileRef(c.path), 64 * 1024 * 1024);
        EXPECT_EQ(checked.problem, c.problem) << c.path.toStdString();
        EXPECT_EQ(checked.error, c.error) << c.path.toStdString();
        // Holds for the accepted file too: check gives a verdict and no contents.
        EXPECT_TRUE(checked.bytes.isEmpty());
    }
    close(socketFd);
    // The limit is inclusive: three bytes pass with a limit of 3 and are too large with a limit of
    // 2.
    EXPECT_EQ(Files::read(small, 3).bytes, "abc");
    EXPECT_EQ(Files::read(small, 2).problem, Problem::TooLarge);
    // Gives the errno of the lookup, or 0 when the path leads to something.
    EXPECT_EQ(Files::lookupError(small), 0);
    EXPECT_EQ(Files::lookupError(FileRef(dir.filePath("missing"))), ENOENT);
    EXPECT_EQ(Files::lookupError(FileRef(dir.filePath("loop-a"))), ELOOP);
}

// A piece reader reads on from a seek in the file it opened, whatever took
// its path since, and counts the limit from there.
TEST(Files, APieceReaderReadsTheFileItOpenedOnFromASeek)
{
    QTemporaryDir dir;
    const FileRef path(dir.filePath("in.txt"));
    const QByteArray opened = QByteArray(100 * 1024, 'a') + "end"; // more than one piece
    ASSERT_TRUE(Files::save(path, opened));
    // The limit is exactly the file's size, 102403 bytes. Reading it twice fits only because a
    // seek starts the count again; a running total would reach 204806.
    Files::PieceReader reader(path, opened.size());
    // An empty piece ends the loop, both at the end of the file and on a failure, so result has to
    // be asked which it was. Each piece is appended before the next call to next.
    const auto rest = [&reader] {
        QByteArray bytes;
        for (QByteArrayView piece = reader.next(); !piece.isEmpty(); piece = reader.next())
            bytes += piece;
        return bytes;
    };
    EXPECT_EQ(rest(), opened);
    // The save puts a new file at the path, while the reader still holds the one it opened, so the
    // old contents must come back.
    ASSERT_TRUE(Files::save(path, QByteArray("another file")));
    ASSERT_TRUE(reader.seek(0));
    EXPECT_EQ(rest(), opened);
    ASSERT_TRUE(reader.seek(opened.size() - 3));
    EXPECT_EQ(rest(), "end");
    EXPECT_TRUE(reader.result().ok());
    // A file that cannot be opened shows in the results of seek and result, not in the
    // construction.
    Files::PieceReader missing(FileRef(dir.filePath("missing")), 10);
    EXPECT_FALSE(missing.seek(0));
    EXPECT_EQ(missing.result().problem, Files::ReadResult::Problem::Missing);
}

TEST(Files, SaveOverAFolderFails)
{
    QTemporaryDir dir;
    const Files::SaveResult result = Files::save(FileRef(dir.path()), QByteArray("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(Files, TemporaryFilesAreUniqueAndOpen)
{
    // Both files are held at the same time; if the first were already gone, its name could be
    // given out again and the comparison would prove little.
    const auto a = Files::temporaryFile(".tif");
    const auto b = Files::temporaryFile(".tif");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isOpen());
    EXPECT_NE(a->fileName(), b->fileName());
    EXPECT_TRUE(a->fileName().endsWith(".tif"));
    EXPECT_TRUE(a->fileName().startsWith(QDir::tempPath()));
}

} // namespace

// The reasons the program words itself are the language table's; what the
// system words (strerror) stays as the system gives it.
TEST(Files, ReasonsComeFromTheLanguageTable)
{
    const ShippedLanguage german(QStringLiteral("German"));

    QTemporaryDir dir;
    QFile small(dir.filePath("small.txt"));
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(encoded(fifo).constData(), 0600), 0);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("abc");
    small.close();

    // read is the reason expected from check with a limit of 2 bytes, save the one from
    // saveRefusal, where empty means the save may go ahead. The 3-byte file is too large to read
    // but may be replaced, and its limit shows as 0 MB because 2 bytes are less than one whole MB.
    // A missing file cannot be read but may be created.
    const struct {
        QString path;
        QString read;
        QString save;
    } cases[] = {
        {fifo, "es ist eine benannte Pipe (FIFO), keine reguläre Datei", "es ist eine benannte Pipe (FIFO), keine reguläre Datei"},
        {dir.path(), "es ist ein Ordner, keine reguläre Datei", "es ist ein Ordner, keine reguläre Datei"},
        {small.fileName(), "sie ist größer als 0 MB, das Höchste, was gelesen wird", ""},
        {QString(), "es ist keine Datei angegeben", "es ist keine Datei angegeben"},
        {dir.filePath("missing"), QString::fromLocal8Bit(std::strerror(ENOENT)), ""},
    };
    for (const auto &c : cases) {
        // A null path becomes a FileRef without a file, which is the case with the reason that no
        // file is given.
        const FileRef file = c.path.isNull() ? FileRef() : FileRef(c.path);
        EXPECT_EQ(Files::check(file, 2).error, c.read) << c.path.toStdString();
        EXPECT_EQ(Files::saveRefusal(file), c.save) << c.path.toStdString();
    }
    // The kind alone is the phrase that the longer reason for the pipe is built around, so both
    // have to match in wording.
    EXPECT_EQ(Files::nonFileKind(FileRef(fifo)), QStringLiteral("eine benannte Pipe (FIFO)"));
    EXPECT_EQ(Files::refusalOfChild(FileRef(dir.path()), QString()), QStringLiteral("der Name ist leer"));
    EXPECT_EQ(Files::refusalOfChild(FileRef(dir.path()), QStringLiteral("a/b")),
              QStringLiteral("der Name enthält ein „/“, das in einen anderen Ordner führen würde"));
}
