#include "ConverterHarness.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "import/BSPlayerConverter.h"
#include "import/ImportSession.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString dumpOf(const QString &text, const char *rate = "25")
{
    return ConverterHarness::read<BSPlayerConverter>(text, rate).dump;
}

// HH:MM:SS:FF at 25 frames a second as a frame count.
qint64 framesAt25(const QString &timecode)
{
    const QStringList f = timecode.split(QLatin1Char(':'));
    return ((f[0].toLongLong() * 60 + f[1].toLongLong()) * 60 + f[2].toLongLong()) * 25 + f[3].toLongLong();
}

// HH:MM:SS,mmm as a frame count at 25 frames a second.
qint64 framesOfSubrip(const QString &time)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+):(\\d+):(\\d+),(\\d+)")).match(time);
    const qint64 ms = ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong()) * 1000
                    + m.captured(4).toLongLong();
    return ms * 25 / 1000;
}

// The entries of ffmpeg's SubRip reading of a file (input: its options and
// "-i" path), each its number, times and text lines; none where it fails.
QStringList ffmpegEntries(const QStringList &input)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-nostdin"} + input + QStringList{"-f", "srt", "-"});
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return {};
    return QString::fromUtf8(ffmpeg.readAllStandardOutput())
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
}

// The titles the import reads from the file at path, at 25 frames a second.
QList<cTitle> imported(const QString &path)
{
    ImportSession session;
    EXPECT_TRUE(session.setFormat(QStringLiteral("BSPlayer")));
    EXPECT_TRUE(session.setEncoding(QStringLiteral("UTF-8")));
    EXPECT_TRUE(session.setFrameRate(QStringLiteral("25")));
    EXPECT_EQ(session.importFile(FileRef(path)).outcome, ImportOutcome::Converted);
    return session.converter()->titlelist.titles;
}

} // namespace

TEST(BSPlayerConverter, FrameCountsInBraces)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"25", "{100}{250}Hello|World", "/file 0001\r/tc 00:00:04:00 00:00:10:00\rHello\rWorld"},
        {"29.97", "{0}{1800}x", "/file 0001\r/tc 00:00:00;00 00:01:00;02\rx"},
        {"23.98", "{0}{86400}x", "/file 0001\r/tc 00:00:00:00 01:00:00:00\rx"},
        // A day's frames or more wrap to no label of the next day: the title is skipped.
        {"25", "{100}{2160000}x", ""},
        {"25", "{2159999}{2159999}x", "/file 0001\r/tc 23:59:59:24 23:59:59:24\rx"},
        {"29.97", "{2589407}{2589408}x", ""},
        // The text follows the out point, each line without the brace codes
        // it begins with; a line's codes never take the lines before it.
        {"25", "{100}{250}{y:i}Hello", "/file 0001\r/tc 00:00:04:00 00:00:10:00\rHello"},
        {"25", "{100}{250}{y:i}{c:$0000FF}Two|{Y:b}lines", "/file 0001\r/tc 00:00:04:00 00:00:10:00\rTwo\rlines"},
        {"25", "{76}{125}Two lines|{c:$0000ff}second", "/file 0001\r/tc 00:00:03:01 00:00:05:00\rTwo lines\rsecond"},
        {"25", "{100}{250}a}b {y:i}", "/file 0001\r/tc 00:00:04:00 00:00:10:00\ra}b {y:i}"},
        {"25", "{100}{250}{P:1}{o:10,20}{H:UTF-8}{f:Arial}{S:20}At", "/file 0001\r/tc 00:00:04:00 00:00:10:00\rAt"},
        {"25", "{100}{250}{x:1}{y:i}Kept| {y:i}too", "/file 0001\r/tc 00:00:04:00 00:00:10:00\r{x:1}{y:i}Kept\r {y:i}too"},
        // A "/" among the codes a line begins with is the italic mark: the
        // line is italic without it, as ffmpeg reads it (a mark alone leaves
        // an empty line, which the block leaves out); later it is text.
        {"25", "{100}{250}/italic|plain|{y:b}/after|//x|/|a/b", "/file 0001\r/tc 00:00:04:00 00:00:10:00\r"
                                                             "<i>italic</i>\rplain\r<i>after</i>\r<i>x</i>\ra/b"},
        // A point left off is not set: the title is kept untimed.
        {"25", "{100}Hello", "/file 0001\rHello"},
        {"25", "{ 100 }{ 250 }Hi", "/file 0001\r/tc 00:00:04:00 00:00:10:00\rHi"},
        {"25", "No braces", "/file 0001\rNo braces"},
        // A frame count with a sign is none: the title is skipped.
        {"25", "{-5}{x}Hello | World", ""},
        {"25", "{100}{250}", "/file 0001\r/tc 00:00:04:00 00:00:10:00"},
        // Codes or blanks alone show nothing: a timed title without text.
        {"25", "{150}{175}{y:i}", "/file 0001\r/tc 00:00:06:00 00:00:07:00"},
        {"25", "{150}{175}   |{c:$0000ff}", "/file 0001\r/tc 00:00:06:00 00:00:07:00"},
        {"25", "\n{1}{2}a\n\n{3}{4}b\n", "/file 0001\r/tc 00:00:00:01 00:00:00:02\ra\r\r/file 0002\r/tc 00:00:00:03 00:00:00:04\rb"},
        // A line of blanks alone is an empty line, as players take it.
        {"25", " \t \n{1}{2}a\n  \n{3}{4}b\n\u00a0\n", "/file 0001\r/tc 00:00:00:01 00:00:00:02\ra\r\r/file 0002\r/tc 00:00:00:03 00:00:00:04\rb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dumpOf(QString::fromUtf8(c.file), c.rate), QString::fromUtf8(c.dump)) << c.file << " at " << c.rate;
}

// A first line "{1}{1}23.976" names the file's frame rate and is no title:
// the frame counts are times at that rate, the nearest frame of the
// import's, and the import says so where the rates differ.
TEST(BSPlayerConverter, AFirstLineNamesTheFilesRate)
{
    const auto said = [](const char *rate) {
        return QStringList{QStringLiteral("film.txt names its frame rate, %1 frames a second, on its first line; its "
                                          "frame counts were read at that rate.")
                               .arg(QLatin1String(rate))};
    };
    const auto unknown = [](const char *rate) {
        return QStringList{QStringLiteral("film.txt names a frame rate on its first line, %1, which is none the "
                                          "program has; its frame counts were read at the import's rate.")
                               .arg(QLatin1String(rate))};
    };
    const struct {
        const char *rate, *file, *dump;
        QStringList told;
    } cases[] = {
        {"25", "{1}{1}23.976\n{24}{48}Hello", "/file 0001\r/tc 00:00:01:00 00:00:02:00\rHello", said("23.976")},
        {"25", "{0}{0}29.97\n{30}{300}Hi", "/file 0001\r/tc 00:00:01:00 00:00:10:00\rHi", said("29.97")},
        {"23.98", "{1}{1}23.976\n{24}{48}Hello", "/file 0001\r/tc 00:00:01:00 00:00:02:00\rHello", {}},
        {"25", "{1}{1}25\n{24}{48}Hello", "/file 0001\r/tc 00:00:00:24 00:00:01:23\rHello", {}},
        {"29.97", "{1}{1}25.000\n{25}{50}Hi", "/file 0001\r/tc 00:00:01;00 00:00:02;00\rHi", said("25.000")},
        {"25", " \n{1}{1}23.976\n{24}{48}Hello", "/file 0001\r/tc 00:00:01:00 00:00:02:00\rHello", said("23.976")},
        // Past the day at the import's rate: skipped and named as every reader does.
        {"25", "{1}{1}50\n{50}{4320000}Hi", "", said("50")},
        // Only the first line names a rate, and only a number there.
        {"25", "{24}{48}Hello\n{1}{1}23.976",
         "/file 0001\r/tc 00:00:00:24 00:00:01:23\rHello\r\r/file 0002\r/tc 00:00:00:01 00:00:00:01\r23.976", {}},
        {"25", "{1}{1}x\n{24}{48}Hello",
         "/file 0001\r/tc 00:00:00:01 00:00:00:01\rx\r\r/file 0002\r/tc 00:00:00:24 00:00:01:23\rHello", {}},
        {"25", "{1}{2}23.976\n{24}{48}Hello",
         "/file 0001\r/tc 00:00:00:01 00:00:00:02\r23.976\r\r/file 0002\r/tc 00:00:00:24 00:00:01:23\rHello", {}},
        // A number in a rate's place names a rate the program has, or it is
        // named and the import's rate counts; it is no title either way.
        {"25", "{1}{1}23.98\n{24}{48}Hello", "/file 0001\r/tc 00:00:01:00 00:00:02:00\rHello", said("23.98")},
        {"25", "{1}{1}0.0001\n{24}{48}Hello", "/file 0001\r/tc 00:00:00:24 00:00:01:23\rHello", unknown("0.0001")},
        {"25", "{1}{1}0\n{24}{48}Hello", "/file 0001\r/tc 00:00:00:24 00:00:01:23\rHello", unknown("0")},
        {"25", "{0}{0}-25\n{24}{48}Hello", "/file 0001\r/tc 00:00:00:24 00:00:01:23\rHello", unknown("-25")},
        {"25", "{1}{1}nan\n{24}{48}Hello", "/file 0001\r/tc 00:00:00:24 00:00:01:23\rHello", unknown("nan")},
        {"25", "{1}{1}12.5\n{24}{48}Hello", "/file 0001\r/tc 00:00:00:24 00:00:01:23\rHello", unknown("12.5")},
    };
    for (const auto &c : cases) {
        const ConverterHarness::Outcome read = ConverterHarness::read<BSPlayerConverter>(QString::fromUtf8(c.file), c.rate);
        EXPECT_EQ(read.dump, QString::fromUtf8(c.dump)) << c.file << " at " << c.rate;
        EXPECT_EQ(read.messages, c.told) << c.file << " at " << c.rate;
    }
}

// ffmpeg takes the first line's rate as the program does.
TEST(BSPlayerConverter, FfmpegReadsTheFilesRateAlike)
{
    SKIP_WITHOUT("ffmpeg");
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rate.sub"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{1}{1}23.976\n{24}{48}Hello\n{240}{360}Ten\n");
    file.close();
    const QStringList events = ffmpegEntries({"-i", path});
    const QList<cTitle> titles = imported(path);
    ASSERT_EQ(titles.size(), events.size());
    ASSERT_EQ(titles.size(), 2);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QStringList times = events[i].trimmed().split(QLatin1Char('\n'))[1].split(QStringLiteral(" --> "));
        EXPECT_EQ(framesAt25(titles[i].start), framesOfSubrip(times[0])) << i;
        EXPECT_EQ(framesAt25(titles[i].ende), framesOfSubrip(times[1])) << i;
    }
}

// A line's leading "/", alone or among its codes, is italics to ffmpeg too.
TEST(BSPlayerConverter, TheItalicMarkReadsAsFfmpegReadsIt)
{
    SKIP_WITHOUT("ffmpeg");
    const ConverterHarness::TempFile file(QStringLiteral("italic.sub"),
                                          "{25}{50}/italic|plain\n{75}{100}{y:b}/after a code|//twice\n");
    const QString path = file.ref().path();
    const QStringList events = ffmpegEntries({"-f", "microdvd", "-subfps", "25", "-i", path});
    const QList<cTitle> titles = imported(path);
    ASSERT_EQ(titles.size(), events.size());
    ASSERT_EQ(titles.size(), 2);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QStringList lines = events[i].trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(titles[i].lines,
                  lines.mid(2).join(QLatin1Char('\n')).remove(QRegularExpression(QStringLiteral("</?(b|font[^>]*)>"))).split(QLatin1Char('\n')))
            << i;
    }
}

TEST(BSPlayerConverter, TheTenThousandthTitleKeepsItsDigits)
{
    BSPlayerConverter converter;
    ConverterHarness::Settings settings;
    ConverterHarness::convert(converter, QStringLiteral("{1}{2}x\n").repeated(10000), settings);
    ASSERT_EQ(converter.titlelist.titles.size(), 10000);
    EXPECT_EQ(converter.titlelist.titles.last().filename(), QStringLiteral("10000"));
    EXPECT_EQ(converter.titlelist.titles[9].filename(), QStringLiteral("0010"));
}

// ffmpeg wrote the file and reads it back: every event, its times and its
// text lines (ffmpeg's tags for the brace codes left out, a line's codes
// taking nothing of the lines before it), as the reader has it.
TEST(BSPlayerConverter, AFileFfmpegWroteReadsAsFfmpegReadsIt)
{
    SKIP_WITHOUT("ffmpeg");
    const QString path = TestEnvironment::fixture(QStringLiteral("import/bsplayer/ffmpeg.sub"));
    const QStringList events = ffmpegEntries({"-f", "microdvd", "-subfps", "25", "-i", path});
    const QList<cTitle> titles = imported(path);
    ASSERT_EQ(titles.size(), events.size());
    ASSERT_EQ(titles.size(), 6);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList lines = events[i].trimmed().split(QLatin1Char('\n'));
        const QStringList times = lines[1].split(QStringLiteral(" --> "));
        EXPECT_EQ(framesAt25(titles[i].start), framesOfSubrip(times[0]));
        EXPECT_EQ(framesAt25(titles[i].ende), framesOfSubrip(times[1]));
        EXPECT_EQ(titles[i].lines, lines.mid(2).join(QLatin1Char('\n')).remove(QRegularExpression(QStringLiteral("</?([ib]|font[^>]*)>"))).split(QLatin1Char('\n')));
        EXPECT_EQ(titles[i].eventnr, i + 1);
    }
}
