// Every reader of clock times reads a time field by one strict rule, its
// format's shape: a time whose fields are not the format's digits cannot be
// read, so its title is skipped, counted and named, never read as 0 or as
// its leading digits; a title that ends before it begins is kept and told;
// minutes and seconds past 59 run on, the first such title named.
// The cinema readers tell these as the converters do, once.
#include "export/SubtitleReaderOracle.h"
#include "ClockReaderFiles.h"
#include "ConverterHarness.h"
#include "OutsideTools.h"

#include "import/ImportSession.h"

#include <gtest/gtest.h>

namespace {

using namespace ClockReaderFiles;

// The rate has to be set before the file goes in, because the reader turns clock times into frame
// labels while it imports.
ImportStatus import(ImportSession &session, const Reader &reader, const char *rate, const QByteArray &file)
{
    // An EXPECT, since an ASSERT can only stand in a function that returns nothing and this one
    // returns the status.
    EXPECT_TRUE(session.setFrameRate(QString::fromLatin1(rate))) << rate;
    return ConverterHarness::importBytes(session, QLatin1String(reader.label), QStringLiteral("UTF-8"),
                                         QLatin1String(reader.name), file);
}

} // namespace

TEST(ClockTimeReaders, AGarbledTimeIsNamedAReversedTitleTold)
{
    constexpr const char *none = nullptr;
    // A fraction of a second becomes the nearest frame: .50 at 25 frames is 12.5 and gives frame
    // 13. DLP Cinema's digits after a colon are ticks of 1/250 second, so 125 is also frame 13,
    // and 249 is 24.9 frames, which rounds to 25 and carries into the next second. After a dot
    // they are a decimal fraction, so 01.5 is a second and a half.
    const struct {
        const Reader &reader;
        // The rows at 29.97 frames show clock time turned into drop frame labels. 600.5 seconds
        // are 17997 frames; the first ten minutes of labels use 17982 of them, which leaves 15 and
        // gives 00:10:00;15. The Distribution Master's last field is a frame, not a fraction, so
        // 25 does not exist at 25 frames and a time without it is unreadable.
        const char *rate, *in, *out;
        const char *tc;  // the second title's "/tc" line where it is kept; none where it is skipped
        // One message covers the title, whichever of its times is at fault. The in point is named
        // if it cannot be read, otherwise the out point, and the text is quoted as the file has
        // it, with blanks and signs.
        const char *why; // what the message says of it; none where nothing is told
    } cases[] = {
        {substationAlpha, "25", "0:00:01.00", "0:00:02.50", "/tc 00:00:01:00 00:00:02:13", none},
        {substationAlpha, "25", " 0:00:01.00 ", "0:00:05", "/tc 00:00:01:00 00:00:05:00", none},
        {substationAlpha, "25", "0:00:x7.00", "0:00:08.00", none, "Its time \u201c0:00:x7.00\u201d cannot be read."},
        {substationAlpha, "25", "x:00:07.00", "0:00:08.00", none, "Its time \u201cx:00:07.00\u201d cannot be read."},
        {substationAlpha, "25", "", "0:00:08.00", none, "Its time \u201c\u201d cannot be read."},
        {substationAlpha, "25", "0::07.00", "0:00:08.00", none, "Its time \u201c0::07.00\u201d cannot be read."},
        {substationAlpha, "25", "-0:00:01.00", "0:00:08.00", none, "Its time \u201c-0:00:01.00\u201d cannot be read."},
        {substationAlpha, "25", "+0:00:01.00", "0:00:08.00", none, "Its time \u201c+0:00:01.00\u201d cannot be read."},
        {substationAlpha, "25", "0:00:07.00", "0:00:08.0x", none, "Its time \u201c0:00:08.0x\u201d cannot be read."},
        {substationAlpha, "25", "0:00:07.00", "0:00:08.", none, "Its time \u201c0:00:08.\u201d cannot be read."},
        {substationAlpha, "25", "0:00:\u0667.00", "0:00:08.00", none,
         "Its time \u201c0:00:\u0667.00\u201d cannot be read."}, // a digit, but not an ASCII one
        {substationAlpha, "29.97", "0:00:05.00", "0:00:02.00", "/tc 00:00:05;00 00:00:02;00",
         "It ends at 00:00:02;00, before it begins at 00:00:05;00."},

        {quickTime, "25", "00:00:01.00", "00:00:02.50", "/tc 00:00:01:00 00:00:02:13", none},
        {quickTime, "25", "00:00:0x.00", "00:00:08.00", none, "Its time \u201c00:00:0x.00\u201d cannot be read."},
        {quickTime, "25", "00:00:07.00", "00:00:08.0x", none, "Its time \u201c00:00:08.0x\u201d cannot be read."},
        {quickTime, "25", "-00:00:01.00", "00:00:08.00", none, "Its time \u201c-00:00:01.00\u201d cannot be read."},
        {quickTime, "25", "00:00:01.00 later", "00:00:08.00", none,
         "Its time \u201c00:00:01.00 later\u201d cannot be read."},
        {quickTime, "25", "00:00:05.00", "00:00:02.00", "/tc 00:00:05:00 00:00:02:00",
         "It ends at 00:00:02:00, before it begins at 00:00:05:00."},

        {dlpCinema, "25", "00:00:01:000", "00:00:02:125", "/tc 00:00:01:00 00:00:02:13", none},
        {dlpCinema, "25", "00:00:01.5", "00:00:02:249", "/tc 00:00:01:13 00:00:03:00", none},
        {dlpCinema, "25", "00:00:0x:100", "00:00:08:000", none, "Its time \u201c00:00:0x:100\u201d cannot be read."},
        {dlpCinema, "25", "00:00:01:000", "00:00:08.5x", none, "Its time \u201c00:00:08.5x\u201d cannot be read."},
        {dlpCinema, "25", "", "00:00:08:000", none, "Its time \u201c\u201d cannot be read."},
        {dlpCinema, "25", "00:00:01:", "00:00:08:000", none, "Its time \u201c00:00:01:\u201d cannot be read."},
        {dlpCinema, "25", "00:00:01:-10", "00:00:08:000", none, "Its time \u201c00:00:01:-10\u201d cannot be read."},
        // A time not of the shape is named before one past the day.
        {dlpCinema, "25", "25:00:00:000", "00:00:0x:000", none, "Its time \u201c00:00:0x:000\u201d cannot be read."},
        {dlpCinema, "25", "00:00:05:000", "00:00:02:000", "/tc 00:00:05:00 00:00:02:00",
         "It ends at 00:00:02:00, before it begins at 00:00:05:00."},

        {dcdm, "25", "00:00:01:00", "00:00:02:24", "/tc 00:00:01:00 00:00:02:24", none},
        {dcdm, "29.97", "00:00:03;00", "00:00:04:00", "/tc 00:00:03;00 00:00:04;00", none},
        {dcdm, "25", "00:00:0x:10", "00:00:08:00", none, "Its time \u201c00:00:0x:10\u201d cannot be read."},
        {dcdm, "25", "00:00:01:25", "00:00:08:00", none, "Its time \u201c00:00:01:25\u201d cannot be read."},
        {dcdm, "25", "00:00:01", "00:00:08:00", none, "Its time \u201c00:00:01\u201d cannot be read."},
        {dcdm, "25", "00:00:01:00", "00:00:08.00", none, "Its time \u201c00:00:08.00\u201d cannot be read."},
        {dcdm, "25", "00:00:05:00", "00:00:02:00", "/tc 00:00:05:00 00:00:02:00",
         "It ends at 00:00:02:00, before it begins at 00:00:05:00."},

        {subrip, "25", "00:00:01,000", "00:00:02,500 X1:10", "/tc 00:00:01:00 00:00:02:13", none},
        {subrip, "25", "00:00:0x,000", "00:00:08,000", none, "Its time \u201c00:00:0x,000\u201d cannot be read."},
        {subrip, "25", "-00:00:01,000", "00:00:08,000", none, "Its time \u201c-00:00:01,000\u201d cannot be read."},
        {subrip, "25", "00:00:05,000", "00:00:02,000", "/tc 00:00:05:00 00:00:02:00",
         "It ends at 00:00:02:00, before it begins at 00:00:05:00."},
        {subrip, "25", "000:00:01,000", "0001:00:02,500", "/tc 00:00:01:00 01:00:02:13", none}, // hours in more digits
        {subrip, "25", "1:00:01,000", "100:00:00,000", none, "Its time \u201c100:00:00,000\u201d cannot be read."},

        {tmpgEnc, "25", "00:00:01,000", "00:00:02,500", "/tc 00:00:01:00 00:00:02:13", none},
        {tmpgEnc, "29.97", "00:10:00,500", "00:10:01", "/tc 00:10:00;15 00:10:01;00", none},
        {tmpgEnc, "25", "00:00:0x,000", "00:00:08,000", none, "Its time \u201c00:00:0x,000\u201d cannot be read."},
        {tmpgEnc, "25", "00:00:01,1500", "00:00:08,000", none, "Its time \u201c00:00:01,1500\u201d cannot be read."},
        {tmpgEnc, "25", "00:00:07,000", "24:00:00,000", none, "Its time \u201c24:00:00,000\u201d cannot be read."},
        {tmpgEnc, "25", "00:00:05,000", "00:00:02,000", "/tc 00:00:05:00 00:00:02:00",
         "It ends at 00:00:02:00, before it begins at 00:00:05:00."},
    };
    for (const auto &c : cases) {
        ImportSession session;
        const ImportStatus status = import(session, c.reader, c.rate, c.reader.file(c.in, c.out));
        const std::string where = std::string(c.reader.label) + " at " + c.rate + ": " + c.in + " " + c.out;
        // Losing the second title does not fail the import, as the first can always be used. The
        // checks below read the title list, so a failed import ends the test here.
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << where;
        const QString first = session.titlelist().section(QStringLiteral("\r\r"), 0, 0);
        // Only the end of the first title is compared, since its times depend on the reader and
        // the rate. It must come through whatever the second title's times are.
        EXPECT_TRUE(first.endsWith(QStringLiteral("\rFirst"))) << where;
        // Takes everything after the first title, so an unexpected third title would fail as well.
        // A skipped title leaves nothing there, and a null QString equals an empty one.
        EXPECT_EQ(session.titlelist().section(QStringLiteral("\r\r"), 1),
                  c.tc ? QStringLiteral("/file 0002\r") + QString::fromUtf8(c.tc) + QStringLiteral("\rLast") : QString())
            << where;
        // The expected texts hold curly quotes, and one an Arabic digit, that take several bytes
        // in UTF-8, so they go through fromUtf8; fromLatin1 is enough for the plain file name.
        const QStringList told =
            c.why ? QStringList{QString::fromLatin1(c.reader.name)
                                + QStringLiteral(": 1 title has an unreadable or reversed time: title 2, \u201cLast\u201d. ")
                                + QString::fromUtf8(c.why)}
                  : QStringList();
        // The whole list is compared, so a title that is read without trouble must leave no
        // message at all.
        EXPECT_EQ(status.messages, told) << where << ": " << status.messages.join(u' ').toStdString();
    }
}

// The cinema readers count every title whose times cannot be used, the
// reversed ones they keep and the unreadable ones they skip, and tell them
// once, naming the first.
TEST(ClockTimeReaders, TheCinemaReadersTellOnce)
{
    // The backwards title is readable and only reversed, the garbled one has a letter in its
    // seconds. Both are written with the last field of their format, three digits of ticks or two
    // of frames, so that nothing else in them can be refused.
    const struct {
        const Reader &reader;
        const char *root, *backwards, *garbled;
    } cases[] = {
        {dlpCinema, "DCSubtitle", "TimeIn=\"00:00:05:000\" TimeOut=\"00:00:02:000\"", "TimeIn=\"00:00:0x:100\" TimeOut=\"00:00:09:000\""},
        {dcdm, "SubtitleReel", "TimeIn=\"00:00:05:00\" TimeOut=\"00:00:02:00\"", "TimeIn=\"00:00:0x:10\" TimeOut=\"00:00:09:00\""},
    };
    for (const auto &c : cases) {
        const QByteArray root = c.root;
        // These files need three titles with the bad ones in front, so they are put together here
        // and not by the reader's own function, which makes a good first title and one more.
        const QByteArray file = "<?xml version=\"1.0\"?><" + root + "><Subtitle SpotNumber=\"1\" " + c.backwards
                              + "><Text>Back</Text></Subtitle><Subtitle SpotNumber=\"2\" " + c.garbled
                              + "><Text>Lost</Text></Subtitle><Subtitle SpotNumber=\"3\" " + c.garbled
                              + "><Text>Lost too</Text></Subtitle></" + root + ">";
        ImportSession session;
        const ImportStatus status = import(session, c.reader, "25", file);
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << c.reader.label;
        // The reversed title stays with its times as they are, neither swapped nor cut. The two
        // garbled ones leave no empty entry behind.
        EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 00:00:05:00 00:00:02:00\rBack")) << c.reader.label;
        // One reversed and two unreadable titles make the count of 3, though only the first is
        // explained. A single entry in the list shows that the reader does not tell of its titles
        // a second time beside the common message.
        EXPECT_EQ(status.messages,
                  QStringList{QStringLiteral("film.xml: 3 titles have unreadable or reversed times; the first is title 1, "
                                             "\u201cBack\u201d. It ends at 00:00:02:00, before it begins at 00:00:05:00.")})
            << c.reader.label;
    }
}

// Minutes and seconds of 60 or more run on into the next hour and minute in
// every reader of clock times, as the formats' players read them; the first
// title of each is named, and the day rule holds for the time they make.
// The Distribution Master's times are labels, whose fields never run on.
TEST(ClockTimeReaders, MinutesAndSecondsPast59RunOn)
{
    // These helpers build the expected messages. They name title 2 in each case, because the first
    // title of the files has ordinary times. The time is quoted as written in the file, not as the
    // time it was read as.
    const auto seconds = [](const char *name, const char *time) {
        return QString::fromLatin1(name) + QStringLiteral(": title 2, \u201cLast\u201d, has the time ")
             + QString::fromLatin1(time)
             + QStringLiteral(", whose seconds reach 60; such times were read as running on into the next minute.");
    };
    const auto minutes = [](const char *name, const char *time) {
        return QString::fromLatin1(name) + QStringLiteral(": title 2, \u201cLast\u201d, has the time ")
             + QString::fromLatin1(time)
             + QStringLiteral(", whose minutes reach 60; such times were read as running on into the next hour.");
    };
    const auto ticks = [](const char *name, const char *time) {
        return QString::fromLatin1(name) + QStringLiteral(": title 2, \u201cLast\u201d, has the time ")
             + QString::fromLatin1(time)
             + QStringLiteral(", whose ticks reach 250 a second; such times were read as running on into the next second.");
    };
    const auto unreadable = [](const char *name, const char *time) {
        return QString::fromLatin1(name)
             + QStringLiteral(": 1 title has an unreadable or reversed time: title 2, \u201cLast\u201d. Its time \u201c")
             + QString::fromLatin1(time) + QStringLiteral("\u201d cannot be read.");
    };
    constexpr const char *none = nullptr;
    // The fields are added up before the day is checked: 75 seconds are 00:01:15 and 61 minutes
    // 01:01:00. Ticks work alike, as 999 are 3.996 seconds, so 00:00:59:999 is 62.996 seconds and
    // rounds to 00:01:03:00. At 29.97 frames, 61 seconds are 1828 frames, and with the two labels
    // dropped at the first minute that is 00:01:01;00.
    const struct {
        const Reader &reader;
        const char *rate, *in, *out;
        const char *tc; // the second title's "/tc" line where it is kept; none where it is skipped
        // A title gives one message for each kind of field that ran on, ticks before seconds
        // before minutes, even if one time holds two of them, as 00:00:75:500 does. A title pushed
        // past the day is skipped and gets the unreadable message alone, without a word on running
        // on.
        QStringList told;
    } cases[] = {
        {subrip, "25", "00:00:75,000", "00:01:20,000", "/tc 00:01:15:00 00:01:20:00", {seconds("film.srt", "00:00:75,000")}},
        {subrip, "25", "00:59:00,000", "00:61:00,000", "/tc 00:59:00:00 01:01:00:00", {minutes("film.srt", "00:61:00,000")}},
        {subrip, "25", "00:00:60,000", "00:61:00,000", "/tc 00:01:00:00 01:01:00:00",
         {seconds("film.srt", "00:00:60,000"), minutes("film.srt", "00:61:00,000")}},
        {substationAlpha, "25", "0:00:75.00", "0:61:00.00", "/tc 00:01:15:00 01:01:00:00",
         {seconds("film.ssa", "0:00:75.00"), minutes("film.ssa", "0:61:00.00")}},
        {substationAlpha, "25", "0:00:60.00", "0:01:08.00", "/tc 00:01:00:00 00:01:08:00", {seconds("film.ssa", "0:00:60.00")}},
        {substationAlpha, "29.97", "0:00:61.00", "0:01:08.00", "/tc 00:01:01;00 00:01:08;00", {seconds("film.ssa", "0:00:61.00")}},
        // The day rule holds for the time that results: 24:00:15 is past it.
        {substationAlpha, "25", "23:59:75.00", "23:59:80.00", none, {unreadable("film.ssa", "23:59:75.00")}},
        {quickTime, "25", "00:00:75.00", "00:01:20.00", "/tc 00:01:15:00 00:01:20:00", {seconds("film.txt", "00:00:75.00")}},
        {quickTime, "25", "00:00:05.00", "00:61:00.00", "/tc 00:00:05:00 01:01:00:00", {minutes("film.txt", "00:61:00.00")}},
        {dlpCinema, "25", "00:00:75:000", "00:01:20:000", "/tc 00:01:15:00 00:01:20:00", {seconds("film.xml", "00:00:75:000")}},
        {dlpCinema, "25", "00:00:05.5", "00:60:00.0", "/tc 00:00:05:13 01:00:00:00", {minutes("film.xml", "00:60:00.0")}},
        // DLP Cinema's ticks of 250 or more (three digits, as its schema has them) run on too.
        {dlpCinema, "25", "00:00:01:250", "00:00:08:000", "/tc 00:00:02:00 00:00:08:00", {ticks("film.xml", "00:00:01:250")}},
        {dlpCinema, "25", "00:00:01:000", "00:00:59:999", "/tc 00:00:01:00 00:01:03:00", {ticks("film.xml", "00:00:59:999")}},
        {dlpCinema, "24", "00:00:75:500", "00:01:20:000", "/tc 00:01:17:00 00:01:20:00",
         {ticks("film.xml", "00:00:75:500"), seconds("film.xml", "00:00:75:500")}},
        {dlpCinema, "25", "23:59:59:250", "23:59:59:300", none, {unreadable("film.xml", "23:59:59:250")}},
        {dcdm, "25", "00:00:75:00", "00:01:20:00", none, {unreadable("film.xml", "00:00:75:00")}},
        {tmpgEnc, "25", "00:00:75,000", "00:61:00,000", "/tc 00:01:15:00 01:01:00:00",
         {seconds("film.txt", "00:00:75,000"), minutes("film.txt", "00:61:00,000")}},
    };
    for (const auto &c : cases) {
        ImportSession session;
        const ImportStatus status = import(session, c.reader, c.rate, c.reader.file(c.in, c.out));
        const std::string where = std::string(c.reader.label) + " at " + c.rate + ": " + c.in + " " + c.out;
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << where;
        // The list shows the times after running on, with minutes and seconds below 60 again,
        // while the messages checked next keep the spelling of the file.
        EXPECT_EQ(session.titlelist().section(QStringLiteral("\r\r"), 1),
                  c.tc ? QStringLiteral("/file 0002\r") + QString::fromUtf8(c.tc) + QStringLiteral("\rLast") : QString())
            << where;
        // The order of the messages is part of the comparison, so a reader that told of minutes
        // before seconds would fail.
        EXPECT_EQ(status.messages, c.told) << where << ": " << status.messages.join(u' ').toStdString();
    }
}

// ffmpeg reads the times that run on, and hours in more digits, as the
// readers do.
TEST(ClockTimeReaders, FfmpegRunsOnAsTheReadersDo)
{
    SKIP_WITHOUT("ffmpeg");
    // The extension picks the spelling of the times below and the ending of the file name given to
    // ffmpeg.
    const struct {
        const Reader &reader;
        const char *extension;
    } readers[] = {{subrip, "srt"}, {substationAlpha, "ssa"}};
    // Each pair is one time in the two formats. The fractions are whole frames at 25 a second, so
    // no rounding can part the two readings: 01:99:99,960 is 3600 + 5940 + 99.96 seconds, or
    // 240999 frames exactly.
    const struct {
        const char *srt, *ssa;
    } times[] = {{"00:00:75,000", "0:00:75.00"}, {"00:61:00,000", "0:61:00.00"}, {"00:00:60,040", "0:00:60.04"},
                 {"01:99:99,960", "1:99:99.96"}, {"000:00:01,000", "000:00:01.00"}, {"002:00:01,000", "02:00:01.00"}};
    for (const auto &reader : readers) {
        for (const auto &time : times) {
            // The extension is a plain character pointer, so it is wrapped in a QByteArray to
            // compare the text and not the address.
            const char *in = QByteArray(reader.extension) == "srt" ? time.srt : time.ssa;
            // Three hours is later than the latest in point, 1:99:99.96 or 2:40:39.96, so no title
            // is reversed and the start is the one thing under test.
            const char *out = QByteArray(reader.extension) == "srt" ? "03:00:00,000" : "3:00:00.00";
            const QByteArray file = reader.reader.file(in, out);
            const SubtitleReaderOracle::Reading theirs =
                SubtitleReaderOracle::read(file, QStringLiteral("film.") + QLatin1String(reader.extension), QStringLiteral("srt"));
            // The second event is read below, so the test stops here if ffmpeg found fewer titles;
            // its error text goes into the failure.
            ASSERT_EQ(theirs.events.size(), 2) << in << theirs.errors.toStdString();
            ImportSession session;
            import(session, reader.reader, "25", file);
            const QString tc = session.titlelist().section(QStringLiteral("\r\r"), 1).section(u'\r', 1, 1);
            // If our reader had skipped the title, the line would be empty and the fields taken
            // from it below would not exist.
            ASSERT_TRUE(tc.startsWith(QStringLiteral("/tc "))) << in;
            // 25 frames a second: a frame is 40 ms.
            const QStringList f = tc.mid(4, 11).split(u':');
            // Turns the label back into milliseconds. 00:01:15:00 is 75 seconds, times 25 is 1875
            // frames, times 40 is 75000. This holds because at 25 frames no labels are dropped.
            const qint64 ours = (((f[0].toLongLong() * 60 + f[1].toLongLong()) * 60 + f[2].toLongLong()) * 25
                                 + f[3].toLongLong()) * 40;
            // Both sides are the start of the second title in milliseconds, and they must agree
            // exactly, without a tolerance of a frame.
            EXPECT_EQ(ours, theirs.events[1].start) << reader.extension << " " << in;
        }
    }
}
