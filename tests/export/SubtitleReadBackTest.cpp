// The SubRip and SSA files as ffmpeg's own demuxers read them: the same
// events, times and text, and nothing for ffprobe to complain about.
#include "ExportFixture.h"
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
} cases[] = {
    {"25",
     "/tc 00:00:01:12 00:00:03:00\rHello\rworld\r\r/tc 00:00:04:00 \rskipped\r\r"
     "/tc 01:02:03:24 01:02:05:01\r/style italic\rCaf\u00e9, <b>bold</b>",
     {{1480, 3000, "Hello\nworld"}, {3723960, 3725040, "<i>Caf\u00e9, <b>bold</b></i>"}},
     {{1480, 3000, "Hello world"}, {3723960, 3725040, "Caf\u00e9, bold"}}},
    {"29.97 DF",
     "/tc 01:00:00;02 01:00:01;29\rDrop\r\r/tc 01:00:02;12 01:00:03;00\rframe",
     // Each frame's real time: frame n at n x 1001/30000 s.
     {{3600063, 3601965, "Drop"}, {3602399, 3602999, "frame"}},
     {{3600060, 3601970, "Drop"}, {3602400, 3603000, "frame"}}},
    {"23.98",
     "/tc 00:00:00:12 00:00:01:23\rFilm\r\r/tc 00:00:02:01 00:00:02:02\rrate",
     {{500, 1958, "Film"}, {2042, 2083, "rate"}},
     {{500, 1960, "Film"}, {2040, 2080, "rate"}}},
};

TEST(SubtitleReadBack, FfmpegReadsTheSameEventsFromSubrip)
{
    for (const auto &c : cases) {
        const QByteArray bytes = ExportFixture::exportBytes(
            QStringLiteral("Subrip"), ExportFixture::document(QString::fromUtf8(c.list), c.rate),
            {{"textencoding", "UTF-8"}});
        const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(bytes, "out.srt", "srt");
        EXPECT_EQ(reading.errors, QString()) << c.rate;
        EXPECT_EQ(reading.events, c.subrip) << c.rate;
    }
}

TEST(SubtitleReadBack, FfmpegReadsTheSameEventsFromSubstationAlpha)
{
    for (const auto &c : cases) {
        const QByteArray bytes = ExportFixture::exportBytes(
            QStringLiteral("Substation Alpha"), ExportFixture::document(QString::fromUtf8(c.list), c.rate));
        const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(bytes, "out.ssa", "ass");
        EXPECT_EQ(reading.errors, QString()) << c.rate;
        EXPECT_EQ(reading.events, c.ssa) << c.rate;
    }
}

} // namespace
