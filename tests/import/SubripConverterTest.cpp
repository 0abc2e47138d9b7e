#include "ConverterHarness.h"
#include "TestEnvironment.h"

#include "import/ImportSession.h"
#include "import/SubripConverter.h"
#include "platform/CancelToken.h"

#include <QProcess>
#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(SubripConverter, ConvertTCWorkedValues)
{
    ConverterHarness::expectConvertTC<SubripConverter>({
        {"25", "00:00:20,500", "00:00:20:12"},
        {"25", "00:00:03,500", "00:00:03:12"},
        {"24", "00:00:01,999", "00:00:01:23"},
        {"30", "01:02:03,999", "01:02:03:29"},
        {"25", "00:00:01.000", "00:00:01:00"},
        {"25", "00:00:20,5", "00:00:20:00"},    // 5 milliseconds, not 500
        {"25", "00:00:00,040 X1:100", "00:00:00:01"},
        {"25", "", "00:00:00:00"},
        {"25", "24:00:01,040", "00:00:00:01"},  // out of range: only the milliseconds count
        // Seconds through the calculator (24 labels a second), milliseconds
        // at 23.98: 24 + 11.99 frames, truncated.
        {"23.98", "00:00:01,500", "00:00:01:11"},
        {"24", "00:00:01,500", "00:00:01:12"},
        {"29.97", "00:00:01,000", "00:00:01;00"},
        // A frame's fraction is dropped, not rounded: 33 ms at 30 (what a
        // writer that rounds gives frame 1) is 0.99 frames.
        {"30", "00:00:01,033", "00:00:01:00"},
    });
}

TEST(SubripConverter, EntriesBecomeTitles)
{
    SubripConverter converter;
    Settings settings;
    const QString text = QStringLiteral(
        "1\n00:00:01,000 --> 00:00:03,500\nHello\nWorld\n\n"
        "2\n00:00:04,000 --> 00:00:05,000\n\n"              // no text: no title
        "7\n00:00:06,000 --> 00:00:07,000 X1:10 X2:20\n<i>Seven</i>\n\n"
        "8\n00:00:08,000\nNo arrow\n");
    EXPECT_EQ(ConverterHarness::convert(converter, text, settings),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:03:12\rHello\rWorld\r\r"
                             "/file 0007\r/tc 00:00:06:00 00:00:07:00\r<i>Seven</i>\r\r"
                             "/file 0008\r/tc 00:00:08:00 00:00:00:00\rNo arrow"));
    ASSERT_EQ(converter.edls.size(), 1);
    EXPECT_EQ(converter.edls[0].title, QStringLiteral("FILM.TXT"));
    EXPECT_EQ(converter.edls[0].events.size(), 3);
}

TEST(SubripConverter, EmptyLinesBetweenEntries)
{
    SubripConverter converter;
    Settings settings;
    // Two empty lines: the next block starts with an empty line, so its
    // timing line is read as its first text line. Three: an empty block.
    ConverterHarness::convert(converter, QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\rA\r\r\r"
                                                        "2\r00:00:03,000 --> 00:00:04,000\rB\r\r\r\r"
                                                        "3\r00:00:05,000 --> 00:00:06,000\rC"),
                              settings);
    const auto &titles = converter.titlelist.titles;
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[1].eventnr, 0);
    EXPECT_EQ(titles[1].lines, (QStringList{"00:00:03,000 --> 00:00:04,000", "B"}));
    EXPECT_EQ(titles[2].eventnr, 3);
    SubripConverter empty;
    EXPECT_EQ(ConverterHarness::convert(empty, QString(), settings), QString());
    EXPECT_EQ(empty.edls.size(), 1);
}

// Numbers are the file's, gaps and repeats included; the line end after the
// last entry adds an empty line, not a text line.
TEST(SubripConverter, EntryNumbersComeFromTheFile)
{
    SubripConverter converter;
    Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter, QStringLiteral("5\r00:00:01,000 --> 00:00:02,000\rA\r\r"
                                                                  "5\r00:00:03,000 --> 00:00:04,000\rB\r\r"
                                                                  "2.9\r00:00:05,000 --> 00:00:06,000\rC\r"),
                                        settings),
              QStringLiteral("/file 0005\r/tc 00:00:01:00 00:00:02:00\rA\r\r/file 0005\r/tc 00:00:03:00 00:00:04:00\rB\r\r"
                             "/file 0002\r/tc 00:00:05:00 00:00:06:00\rC"));
}

TEST(SubripConverter, CancelKeepsTheTitlesSoFar)
{
    SubripConverter converter;
    Settings settings;
    settings.apply(converter);
    CancelToken cancel;
    cancel.cancel();
    converter.cancel = &cancel;
    converter.Convert(ImportContent::fromText(QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\rA\r\r"
                                                             "2\r00:00:03,000 --> 00:00:04,000\rB")),
                      QString());
    EXPECT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_EQ(converter.edls.size(), 1);
}

TEST(SubripConverter, WithoutACalculatorTheRunEndsWithTheSupportMessage)
{
    SubripConverter converter;
    converter.Convert(ImportContent::fromText(QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\rA")), QString());
    EXPECT_TRUE(converter.titlelist.titles.isEmpty());
    ASSERT_EQ(converter.messages.size(), 1);
    EXPECT_TRUE(converter.messages[0].startsWith(QStringLiteral("Could not convert the file.")));
}

// A file ffmpeg wrote, read headless through the session as a user would.
TEST(SubripConverter, FfmpegFileThroughTheSession)
{
    ImportSession session;
    ASSERT_TRUE(session.setFormat(QStringLiteral("subrip (.SRT)")));
    ASSERT_TRUE(session.setEncoding(QStringLiteral("UTF-8")));
    const ImportStatus status =
        session.importFile(FileRef(TestEnvironment::fixture(QStringLiteral("import/subrip/ffmpeg.srt"))));
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_TRUE(status.messages.isEmpty());
    EXPECT_EQ(session.titlelist(),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:03:12\rHello, world.\rA second line.\r\r"
                             "/file 0002\r/tc 00:00:20:12 00:00:22:01\r<i>In italics</i>, caf\u00E9 d\u00E9j\u00E0 vu\r\r"
                             "/file 0003\r/tc 00:01:05:08 00:01:07:24\r\u041F\u0440\u0438\u0432\u0435\u0442, "
                             "\u043C\u0438\u0440!\r\r"
                             "/file 0004\r/tc 01:02:03:24 01:02:05:00\rThe last title"));
    EXPECT_EQ(session.documentTitle(), QStringLiteral("ffmpeg.srt titles"));
}

// ffmpeg's own SubRip reader gives the times; at 25 frames a second an in
// point is the whole frames of its milliseconds.
TEST(SubripConverter, InPointsAgreeWithFfprobe)
{
    const QString path = TestEnvironment::fixture(QStringLiteral("import/subrip/ffmpeg.srt"));
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-of", "csv=p=0", "-show_entries", "packet=pts_time", path});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        GTEST_SKIP() << "ffprobe is not installed";
    const QStringList times = QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ImportSession session;
    session.setFormat(QStringLiteral("Subrip (.srt)"));
    session.setEncoding(QStringLiteral("UTF-8"));
    session.importFile(FileRef(path));
    const auto &titles = session.converter()->titlelist.titles;
    ASSERT_EQ(titles.size(), times.size());
    TimeCodeOld tc(25.0);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const qint64 milliseconds = qRound64(times[i].toDouble() * 1000);
        EXPECT_EQ(titles[i].start, tc.TCtoText(tc.FramesToTC(qint32(milliseconds * 25 / 1000)))) << i;
    }
}
