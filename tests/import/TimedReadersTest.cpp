// What the readers of formats in which every title has its times do with
// input that is not their format, run from files as the converter window
// runs them: a block without its timing is skipped and told, a file without
// any timed title (a binary one among them) is refused with the file's name
// and the format, and control characters never reach the title list.
#include "ConverterHarness.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

struct TimedFormat {
    const char *label;
    const char *file;    // one title whose text holds control characters, then a block without its timing
    const char *titles;  // the title list
    const char *skipped; // what the message says after the file's name
    const char *refusal; // what the refusal of a binary file says after the format
};

const TimedFormat formats[] = {
    {"Subrip (.srt)", "1\n00:00:01,000 --> 00:00:02,000\nA\x01\x1B\x7F\tb\n\n\nstray\nlines\n",
     "/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\tb",
     "1 block was skipped: it does not begin with a number line and a timing line. It is at line 6: \u201cstray\u201d.",
     "no title in it has a timing"},
    {"TimeCode", "10:00:01:00 10:00:02:00\nA\x01\x1B\x7F\tb\n\n0001 no times\nB",
     "/file 0001\r/tc 10:00:01:00 10:00:02:00\rA\tb",
     "1 block was skipped: its first line holds no in and out timecodes. It is at line 4: \u201c0001 no times\u201d.",
     "no title in it has a timing"},
    // A tab would cut the line into its fields.
    {"STL Text", "10:00:01:00 , 10:00:02:00 , A\x01\x1B\x7F" "b\nstray words\n",
     "/file 0001\r/tc 10:00:01:00 10:00:02:00\rAb", "1 line was skipped: it holds no in and out times. It is at line 2: \u201cstray words\u201d.",
     "no title in it has a timing"},
    {"Titra", "Titra list\n@\n100.00-102.00\nA\x01\x1B\x7F\tb\n@\nno positions\nB\n",
     "/file 0001\r/tc 00:01:04:00 00:01:05:08\rA\tb",
     "1 block was skipped: its first line holds no in and out positions.", "no title in it has a timing"},
    {"CMX 3600",
     "TITLE: Film\n001  0001     V     C        01:00:00:00 01:00:05:00 01:00:00:00 01:00:05:00\n"
     "* FROM CLIP NAME:  A\x01\x1B\x7F.tif\n"
     "002  0001     V     C        01:00:06:00 01:00:07:00  01:00:06:00 01:00:07:00\n",
     "/file A\r/tc 01:00:00:00 01:00:05:00",
     "1 event line was skipped: it holds no record in and out timecodes. It is at line 4: "
     "\u201c002  0001     V     C        01:00:06:0\u2026\u201d.",
     "no title in it has a timing"},
    {"Adobe Encore Text", "A header line\n1 10:00:01:00 10:00:02:00 A\x01\x1B\x7F\tb",
     "/file 0001\r/tc 10:00:01:00 10:00:02:00\rA\tb",
     "1 line before the first title was skipped: it holds no timecodes.", "no title in it has a timing"},
    {"Scantitling", "1.  10:00:01.00  10:00:02.00\nA\x01\x1B\x7F\tb\n\nno header here\nB",
     "/file 0001\r/tc 10:00:01:00 10:00:02:00\rA\tb",
     "1 block was skipped: its first line holds no number, in time and out time. It is at line 4: "
     "\u201cno header here\u201d.",
     "no title block was found"},
};

ImportStatus importAs(ImportSession &session, const char *label, const QString &name, const QByteArray &bytes)
{
    return ConverterHarness::importBytes(session, QString::fromLatin1(label), QStringLiteral("Windows Latin1"), name, bytes);
}

} // namespace

TEST(TimedReaders, ABlockWithoutItsTimingIsSkippedAndTold)
{
    for (const TimedFormat &format : formats) {
        SCOPED_TRACE(format.label);
        ImportSession session;
        const ImportStatus status = importAs(session, format.label, QStringLiteral("list.txt"), format.file);
        EXPECT_EQ(status.outcome, ImportOutcome::Converted);
        EXPECT_EQ(status.messages, QStringList{QStringLiteral("list.txt: ") + QString::fromUtf8(format.skipped)});
        EXPECT_EQ(session.titlelist(), QString::fromLatin1(format.titles));
    }
}

TEST(TimedReaders, ABinaryFileIsRefused)
{
    QRandomGenerator random(3);
    QByteArray binary("\x7F" "ELF\x02\x01\x01", 7);
    for (int i = 0; i < 40000; ++i)
        binary.append(i % 7 == 0 ? '\0' : char(random.bounded(256)));
    for (const TimedFormat &format : formats) {
        SCOPED_TRACE(format.label);
        ImportSession session;
        const ImportStatus status = importAs(session, format.label, QStringLiteral("ls"), binary);
        EXPECT_EQ(status.outcome, ImportOutcome::Failed);
        // The refusal, then the bytes Windows Latin1 does not have.
        ASSERT_EQ(status.messages.size(), 2);
        EXPECT_TRUE(status.messages[1].startsWith(QStringLiteral("ls: ")));
        EXPECT_TRUE(status.messages[1].contains(QStringLiteral("not valid in the text encoding \u201cWindows Latin1\u201d")))
            << status.messages[1].toStdString();
        EXPECT_TRUE(status.messages[0].startsWith(QStringLiteral("The file \"ls\" could not be converted as \"")
                                                  + QString::fromLatin1(format.label) + QStringLiteral("\": ")
                                                  + QString::fromLatin1(format.refusal)))
            << status.messages[0].toStdString();
        EXPECT_EQ(session.titlelist(), QString());
    }
}

// A file of blank lines holds nothing to refuse: it gives no titles.
TEST(TimedReaders, ABlankFileGivesNoTitles)
{
    for (const TimedFormat &format : formats) {
        ImportSession session;
        const ImportStatus status = importAs(session, format.label, QStringLiteral("blank.txt"), "\n  \n\t\n");
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << format.label;
        EXPECT_EQ(status.messages, QStringList()) << format.label;
        EXPECT_EQ(session.titlelist(), QString()) << format.label;
    }
}
