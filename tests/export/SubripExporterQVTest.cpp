#include "ExportFixture.h"
#include "OutsideTools.h"
#include "SubtitleReaderOracle.h"
#include "TestEnvironment.h"
#include "TimecodeListCases.h"
#include "import/ConverterHarness.h"
#include "import/ImportSession.h"
#include "import/SubripAngleTexts.h"

#include <gtest/gtest.h>

namespace {

using TimecodeListCases::linesOf;

QByteArray subrip(const QString &titlelist, const QString &rate = QStringLiteral("25"),
                  const ExportFixture::Options &options = {{"lineending", "Unix"}, {"textencoding", "UTF-8"}})
{
    return ExportFixture::exportBytes(QStringLiteral("Subrip"), ExportFixture::document(titlelist, rate), options);
}

// The timing line of a title from in to out.
QString timingOf(const QString &in, const QString &out, const QString &rate)
{
    return linesOf(ExportFixture::exportBytes(QStringLiteral("Subrip"), TimecodeListCases::oneTitle(in, out, rate)))
        .value(1);
}

TEST(SubripFormat, MillisecondsOfEachFramesRealTime)
{
    using TimecodeListCases::timecodeAt;
    for (const auto &c : TimecodeListCases::frameCases) {
        EXPECT_EQ(timingOf(timecodeAt(c.rate, "01:02:03", c.frames), timecodeAt(c.rate, "01:02:04", "00"), c.rate),
                  QStringLiteral("01:02:03,%1 --> 01:02:04,000").arg(c.milliseconds))
            << c.rate << " " << c.frames;
    }
    for (const auto &c : TimecodeListCases::dropFrameCases) {
        EXPECT_EQ(timingOf(QStringLiteral("01:02:03;") + QLatin1String(c.frames), "01:02:04;00", c.rate),
                  QStringLiteral("01:02:03,%1 --> 01:02:03,987").arg(c.milliseconds))
            << c.rate << " " << c.frames;
    }
    for (const auto &c : TimecodeListCases::slowRateCases) {
        EXPECT_EQ(timingOf(QStringLiteral("01:02:03:") + QLatin1String(c.frames), "01:02:04:00", c.rate),
                  QLatin1String(c.subrip) + QStringLiteral(" --> 01:02:07,724"))
            << c.rate << " " << c.frames;
    }
    EXPECT_EQ(timingOf("01:00:00;02", "01:00:00;04", "29.97 DF"), "01:00:00,063 --> 01:00:00,130");
    // A frame number at the rate carries into the seconds.
    EXPECT_EQ(timingOf("01:02:03:25", "01:02:03:28", "25"), "01:02:04,000 --> 01:02:04,120");
    // Any other text as the title list reads it, wrapped into the day.
    EXPECT_EQ(timingOf("25:61:99:00", "1:2:3:4", "25"), "02:02:39,000 --> 00:00:13,360");
}

TEST(SubripFormat, NumberedEntriesOfTheTimedTitlesWithTheirFaceTags)
{
    const char *list = "/tc 00:00:01:00 00:00:02:00\rPlain <i>tag</i> kept\r\r"
                       "/tc 00:00:03:00 \rIn point only\r\r"
                       "No timing\r\r"
                       "/tc 00:00:04:00 00:00:05:00\r/style italic\rHello\rworld\r\r"
                       "/tc 00:00:06:00 00:00:07:00\r/style underline italic\rOne line\r\r"
                       "/tc 00:00:08:00 00:00:09:00\r/style bold italic\rBoth\r\r"
                       "/tc 00:00:10:00 00:00:11:00\r/comment no text";
    EXPECT_EQ(subrip(QString::fromUtf8(list)).toStdString(),
              std::string("1\n00:00:01,000 --> 00:00:02,000\nPlain <i>tag</i> kept\n\n"
                             "2\n00:00:04,000 --> 00:00:05,000\n<i>Hello\nworld</i>\n\n"
                             "3\n00:00:06,000 --> 00:00:07,000\n<u><i>One line</i></u>\n\n"
                             "4\n00:00:08,000 --> 00:00:09,000\n<b><i>Both</i></b>\n\n"
                             // A title without text has no text line.
                             "5\n00:00:10,000 --> 00:00:11,000\n"));
    // A title whose text ends on an empty line (three line ends between two
    // blocks): that line would end the entry, so it is not written.
    EXPECT_EQ(subrip(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rEnds on an empty line\r\r\r"
                                    "/tc 00:00:03:00 00:00:04:00\rNext")).toStdString(),
              std::string("1\n00:00:01,000 --> 00:00:02,000\nEnds on an empty line\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\nNext\n"));
    // Nor is a line of spaces alone, which readers take for an empty line,
    // and the export names it; other blanks are text.
    TestEnvironment::interaction().expectMessage(QString::fromUtf8(
        "This format reads part of the text of title 1 as its own marks, so it was written otherwise: \"   \" \u2192 \"\"."));
    EXPECT_EQ(subrip(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rAbove\r   \rbelow\r \t \r\u00a0")).toStdString(),
              std::string("1\n00:00:01,000 --> 00:00:02,000\nAbove\nbelow\n \t \n\u00a0\n"));
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

TEST(SubripFormat, TheDefaultOptionsWriteDosLatin1WithWindowsLineEnds)
{
    const QByteArray bytes = ExportFixture::exportBytes(
        QStringLiteral("Subrip"),
        ExportFixture::document(QStringLiteral("/tc 10:00:01:12 10:00:03:00\r/style italic\rHello\rworld\r\r"
                                               "/tc 10:00:04:00 10:00:05:00\rCaf\u00e9")));
    EXPECT_EQ(bytes, QByteArray("1\r\n10:00:01,480 --> 10:00:03,000\r\n<i>Hello\r\nworld</i>\r\n\r\n"
                                "2\r\n10:00:04,000 --> 10:00:05,000\r\nCaf\x82\r\n"));
}

TEST(SubripFormat, LineEndsOffsetsAndEmptyLists)
{
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\rA\rB");
    EXPECT_EQ(subrip(list, "25", {{"lineending", "Macintosh"}}), QByteArray("1\r00:00:01,000 --> 00:00:02,000\rA\rB\r"));
    EXPECT_EQ(subrip(list, "25", {{"lineending", "Other"}}), QByteArray("100:00:01,000 --> 00:00:02,000AB"));
    EXPECT_EQ(subrip(list, "25", {{"lineending", "Unix"}, {"applyoffset", true}, {"applyoffsetvalue", "01:00:00:00"}}),
              subrip(list, "25", {{"lineending", "Unix"}}));
    for (const QString &rate : TimecodeListCases::rates) {
        EXPECT_EQ(subrip(QString(), rate), QByteArray());
        EXPECT_EQ(subrip(QStringLiteral("/tc 00:00:01:00 \rIn only\r\rUntimed"), rate), QByteArray());
    }
}

ExportSession::Result writtenAsSubrip(const QString &list)
{
    ExportSession session;
    session.SetApplicationFacts(ExportFixture::application());
    session.SetFormat(QStringLiteral("Subrip"));
    session.SetDocument(ExportFixture::document(list));
    session.options().setValue(QStringLiteral("textencoding"), QStringLiteral("UTF-8"));
    session.options().setValue(QStringLiteral("lineending"), QStringLiteral("Unix"));
    return session.RunPreview(session.TakeSnapshot());
}

// The title list the program's SubRip reader makes of bytes at 25.
QString readAsSubrip(const QByteArray &bytes)
{
    ImportSession session;
    EXPECT_TRUE(session.setFrameRate(QStringLiteral("25")));
    const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Subrip (.srt)"),
                                                              QStringLiteral("UTF-8"), QStringLiteral("film.srt"), bytes);
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_EQ(status.messages, QStringList());
    return session.titlelist();
}

// Each title's text of a title list (its lines after its "/tc" line).
QStringList textsOf(const QString &list)
{
    QStringList texts;
    for (const QString &block : list.split(QStringLiteral("\r\r"))) {
        const qsizetype timing = block.indexOf(QStringLiteral("/tc "));
        texts << block.mid(block.indexOf(u'\r', timing) + 1);
    }
    return texts;
}

// What the program's reader reads back of a row's title once written:
// the text as it stands, the stand-in as text.
QString readBack(const SubripAngleTexts::AngleText &row)
{
    return QString(row.written.isEmpty() ? row.text : row.written).replace(u'\n', u'\r');
}

// A title's own face tags aside, a tag players take gets a no-break space
// after its "<"; other angle signs are written as they stand.
TEST(SubripFormat, AngleTextGetsAStandInWhereAReaderTakesATag)
{
    const std::vector<SubripAngleTexts::AngleText> &rows = SubripAngleTexts::rows();
    const ExportSession::Result file = writtenAsSubrip(SubripAngleTexts::titleList());
    const QStringList entries = QString::fromUtf8(file.bytes).split(QStringLiteral("\n\n"));
    ASSERT_EQ(entries.size(), qsizetype(rows.size()));
    const QStringList read = textsOf(readAsSubrip(file.bytes));
    ASSERT_EQ(read.size(), entries.size());
    QStringList stoodIn;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SubripAngleTexts::AngleText &row = rows[size_t(i)];
        const QString written = row.written.isEmpty() ? row.text : row.written;
        EXPECT_EQ(entries[i].section(u'\n', 2).trimmed().toStdString(), written.toStdString());
        EXPECT_EQ(read[i].toStdString(), readBack(row).toStdString());
        // A stand-in exactly where the text as it stands reads otherwise.
        EXPECT_EQ(!row.written.isEmpty(), row.read != row.text) << row.text.toStdString();
        if (!row.written.isEmpty())
            stoodIn << QString::number(i + 1);
    }
    // The warning names the titles stood in, the first five and a count.
    ASSERT_EQ(file.warnings.size(), 1);
    ASSERT_GT(stoodIn.size(), 5);
    EXPECT_TRUE(file.warnings.first().contains(
        QStringLiteral("titles %1 and %2 more").arg(stoodIn.mid(0, 5).join(QStringLiteral(", "))).arg(stoodIn.size() - 5)))
        << file.warnings.first().toStdString();
    EXPECT_TRUE(file.warnings.first().endsWith(QStringLiteral("\"<\" \u2192 \"<\u237D\".")))
        << file.warnings.first().toStdString();
}

// ffmpeg shows every row as the writer wrote it: no text hidden.
TEST(SubripFormat, FfmpegShowsTheAngleTextAsWritten)
{
    SKIP_WITHOUT("ffmpeg");
    SKIP_WITHOUT("ffprobe");
    const std::vector<SubripAngleTexts::AngleText> &rows = SubripAngleTexts::rows();
    const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(
        writtenAsSubrip(SubripAngleTexts::titleList()).bytes, QStringLiteral("film.srt"), QStringLiteral("ass"));
    EXPECT_EQ(reading.errors, QString());
    ASSERT_EQ(reading.events.size(), qsizetype(rows.size()));
    for (qsizetype i = 0; i < reading.events.size(); ++i) {
        EXPECT_EQ(SubripAngleTexts::ffmpegLines(reading.events[i].text).toStdString(),
                  SubripAngleTexts::shownLines(readBack(rows[size_t(i)]).replace(u'\r', u'\n')).toStdString());
    }
}

// A stand-in is text the next export takes for no tag: SubRip to SubRip
// three times over gives the first file again, one stand-in to a tag.
TEST(SubripFormat, ThreePassesGiveOneStandIn)
{
    const ExportSession::Result first = writtenAsSubrip(SubripAngleTexts::titleList());
    EXPECT_EQ(first.warnings.size(), 1);
    QByteArray bytes = first.bytes;
    for (int pass = 2; pass <= 3; ++pass) {
        const ExportSession::Result again = writtenAsSubrip(readAsSubrip(bytes));
        EXPECT_EQ(again.bytes.toStdString(), first.bytes.toStdString()) << "pass " << pass;
        EXPECT_EQ(again.warnings, QStringList()) << "pass " << pass;
        bytes = again.bytes;
    }
}

} // namespace
