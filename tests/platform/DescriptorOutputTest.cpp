#include "platform/DescriptorOutput.h"

#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Write {
    qint64 size;
    char byte;
};
struct Seek {
    qint64 position;
};
using Step = std::variant<Write, Seek>;

// A new, empty file of dir, open for writing; closed with the object.
class OpenFile {
public:
    explicit OpenFile(const QTemporaryDir &dir)
        : path_(dir.filePath(QStringLiteral("out"))),
          fd_(::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600))
    {
    }
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }
    QByteArray contents() const { return TestFiles::readAll(path_); }

private:
    QString path_;
    int fd_;
};

} // namespace

// Small writes gather in the device's buffer, large ones go straight
// through, and seeks go back into either: the file holds each byte where
// its write put it.
TEST(DescriptorOutput, EveryByteLandsWhereItsWritePutIt)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    std::vector<Step> manySmall;
    for (int i = 0; i < 3000; ++i)
        manySmall.push_back(Write{50, char('a' + i % 26)});
    const Case cases[] = {
        {"small writes past the buffer's size", manySmall},
        {"a write larger than the buffer between small ones", {Write{10, 'a'}, Write{100000, 'b'}, Write{10, 'c'}}},
        {"back into what is still buffered", {Write{300, 'z'}, Seek{4}, Write{8, 'h'}, Seek{300}, Write{20, 'r'}}},
        {"back into what went out", {Write{200000, 'x'}, Seek{10}, Write{5, 'y'}, Seek{199990}, Write{30, 'w'}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const OpenFile file(dir);
        ASSERT_GE(file.fd(), 0);
        QByteArray expected;
        qint64 at = 0;
        DescriptorOutput out(file.fd());
        for (const Step &step : c.steps) {
            if (const auto *write = std::get_if<Write>(&step)) {
                const QByteArray bytes(write->size, write->byte);
                ASSERT_EQ(out.write(bytes), write->size);
                if (at + write->size > expected.size())
                    expected.resize(at + write->size);
                expected.replace(at, write->size, bytes);
                at += write->size;
            } else {
                at = std::get<Seek>(step).position;
                ASSERT_TRUE(out.seek(at));
            }
            ASSERT_EQ(out.pos(), at);
            ASSERT_EQ(out.size(), expected.size());
        }
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(out.failure(), 0);
        EXPECT_EQ(file.contents(), expected);
    }
}

// A write the system cuts short (here at a file-size limit of 1000 bytes)
// is tried again for the rest, which fails with the system's reason; the
// device then refuses everything, so that no later write can pass for whole.
TEST(DescriptorOutput, AWriteCutShortFailsTheDeviceWithTheSystemsReasonAndRefusesTheRest)
{
    struct Case {
        const char *name;
        std::vector<qint64> writes;
        qsizetype refused; // the write that comes back -1; writes.size(): none, the flush fails
    };
    const Case cases[] = {
        {"a write larger than the buffer", {100, 70000}, 1},
        {"small writes, lost as the buffer goes out", std::vector<qint64>(40, 2000), 32},
        {"a small write, lost at the flush", {3000}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const OpenFile file(dir);
        ASSERT_GE(file.fd(), 0);
        DescriptorOutput out(file.fd());
        {
            const FileSizeLimit limit(1000);
            qsizetype refused = qsizetype(c.writes.size());
            for (qsizetype i = 0; i < qsizetype(c.writes.size()); ++i) {
                if (out.write(QByteArray(c.writes[size_t(i)], 'n')) < 0) {
                    refused = i;
                    break;
                }
            }
            EXPECT_EQ(refused, c.refused);
            EXPECT_FALSE(out.flush());
            EXPECT_EQ(out.write("x", 1), -1);
            EXPECT_FALSE(out.seek(0));
        }
        EXPECT_EQ(out.failure(), EFBIG);
        EXPECT_EQ(out.errorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(file.contents(), QByteArray(1000, 'n')) << "what the system took, and nothing after";
    }
}
