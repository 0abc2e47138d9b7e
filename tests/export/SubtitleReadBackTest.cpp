// The SubRip and SSA files as ffmpeg's own demuxers read them: the same
// events, times and text, and nothing for ffprobe to complain about.
#include "ExportFixture.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"
#include "SubtitleReaderOracle.h"

#include <gtest/gtest.h>

namespace {

using SubtitleReaderOracle::Event;

// ffmpeg's ass writer holds one hour digit, so the times stay below 10 hours.
const struct {
    const char *rate;
    const char *list;
    QList<Event> subrip;
    QList<Event> ssa;
    QList<Event> ssaAsSubrip; // the lines and italics ffmpeg reads from the script
    const char *subripTold = nullptr; // what the SubRip export says of a change it made
} cases[] = {
    {"25",
     "/tc 00:00:01:12 00:00:03:00\rHello\rworld\r\r/tc 00:00:04:00 \rskipped\r\r"
     "/tc 01:02:03:24 01:02:05:01\r/style italic\rCaf\u00e9, <b>bold</b>\r\r"
     "/tc 01:02:06:00 01:02:07:00\rOne <i>word</i>\r<i>and a line</i>\r\r"
     "/tc 01:02:08:00 01:02:09:00\rAbove\r  \rbelow",
     {{1480, 3000, "Hello\nworld"}, {3723960, 3725040, "<i>Caf\u00e9, <b>bold</b></i>"},
      {3726000, 3727000, "One <i>word</i>\n<i>and a line</i>"}, {3728000, 3729000, "Above\nbelow"}},
     {{1480, 3000, "Hello\\Nworld"}, {3723960, 3725040, "{\\i1}Caf\u00e9, bold{\\i0}"},
      {3726000, 3727000, "One {\\i1}word{\\i0}\\N{\\i1}and a line{\\i0}"}, {3728000, 3729000, "Above\\N  \\Nbelow"}},
     {{1480, 3000, "Hello\nworld"}, {3723960, 3725040, "<i>Caf\u00e9, bold</i>"},
      {3726000, 3727000, "One <i>word</i>\n<i>and a line</i>"}, {3728000, 3729000, "Above\n  \nbelow"}},
     "This format reads part of the text of title 5 as its own marks, so it was written otherwise: \"  \" \u2192 \"\"."},
    {"29.97 DF",
     "/tc 01:00:00;02 01:00:01;29\rDrop\r\r/tc 01:00:02;12 01:00:03;00\rframe",
     // Each frame's real time: frame n at n x 1001/30000 s.
     {{3600063, 3601965, "Drop"}, {3602399, 3602999, "frame"}},
     {{3600060, 3601970, "Drop"}, {3602400, 3603000, "frame"}},
     {{3600060, 3601970, "Drop"}, {3602400, 3603000, "frame"}}},
    {"23.98",
     "/tc 00:00:00:12 00:00:01:23\rFilm\r\r/tc 00:00:02:01 00:00:02:02\rrate",
     // Each frame's real time too: frame n at n x 1001/24000 s.
     {{501, 1960, "Film"}, {2044, 2085, "rate"}},
     {{500, 1960, "Film"}, {2040, 2090, "rate"}},
     {{500, 1960, "Film"}, {2040, 2090, "rate"}}},
};

TEST(SubtitleReadBack, FfmpegReadsTheSameEventsFromSubrip)
{
    SKIP_WITHOUT("ffmpeg");
    SKIP_WITHOUT("ffprobe");
    for (const auto &c : cases) {
        if (c.subripTold)
            TestEnvironment::interaction().expectMessage(QString::fromUtf8(c.subripTold));
        const QByteArray bytes = ExportFixture::exportBytes(
            QStringLiteral("Subrip"), ExportFixture::document(QString::fromUtf8(c.list), c.rate),
            {{"textencoding", "UTF-8"}});
        EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0) << c.rate;
        const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(bytes, "out.srt", "srt");
        EXPECT_EQ(reading.errors, QString()) << c.rate;
        EXPECT_EQ(reading.events, c.subrip) << c.rate;
    }
}

TEST(SubtitleReadBack, FfmpegReadsTheSameEventsFromSubstationAlpha)
{
    SKIP_WITHOUT("ffmpeg");
    SKIP_WITHOUT("ffprobe");
    for (const auto &c : cases) {
        const QByteArray bytes = ExportFixture::exportBytes(
            QStringLiteral("Substation Alpha"), ExportFixture::document(QString::fromUtf8(c.list), c.rate));
        const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(bytes, "out.ssa", "ass");
        EXPECT_EQ(reading.errors, QString()) << c.rate;
        EXPECT_EQ(reading.events, c.ssa) << c.rate;
        // ffmpeg's own reading of the codes: line breaks and italic runs.
        const SubtitleReaderOracle::Reading lines = SubtitleReaderOracle::read(bytes, "out.ssa", "srt");
        EXPECT_EQ(lines.errors, QString()) << c.rate;
        EXPECT_EQ(lines.events, c.ssaAsSubrip) << c.rate;
    }
}

} // namespace
