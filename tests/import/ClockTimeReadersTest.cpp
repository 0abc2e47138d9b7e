// Every reader of clock times reads a time field by one strict rule, its
// format's shape: a time whose fields are not the format's digits cannot be
// read, so its title is skipped, counted and named, never read as 0 or as
// its leading digits; a title that ends before it begins is kept and told.
// The cinema readers tell these as the converters do, once.
#include "ClockReaderFiles.h"
#include "ConverterHarness.h"

#include "import/ImportSession.h"

#include <gtest/gtest.h>

namespace {

using namespace ClockReaderFiles;

ImportStatus import(ImportSession &session, const Reader &reader, const char *rate, const QByteArray &file)
{
    EXPECT_TRUE(session.setFrameRate(QString::fromLatin1(rate))) << rate;
    return ConverterHarness::importBytes(session, QLatin1String(reader.label), QStringLiteral("UTF-8"),
                                         QLatin1String(reader.name), file);
}

} // namespace

TEST(ClockTimeReaders, AGarbledTimeIsNamedAReversedTitleTold)
{
    constexpr const char *none = nullptr;
    const struct {
        const Reader &reader;
        const char *rate, *in, *out;
        const char *tc;  // the second title's "/tc" line where it is kept; none where it is skipped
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
        {substationAlpha, "25", "0:00:61.00", "0:01:08.00", none, "Its time \u201c0:00:61.00\u201d cannot be read."},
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
        {dlpCinema, "25", "00:00:01:250", "00:00:08:000", none, "Its time \u201c00:00:01:250\u201d cannot be read."},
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
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << where;
        const QString first = session.titlelist().section(QStringLiteral("\r\r"), 0, 0);
        EXPECT_TRUE(first.endsWith(QStringLiteral("\rFirst"))) << where;
        EXPECT_EQ(session.titlelist().section(QStringLiteral("\r\r"), 1),
                  c.tc ? QStringLiteral("/file 0002\r") + QString::fromUtf8(c.tc) + QStringLiteral("\rLast") : QString())
            << where;
        const QStringList told =
            c.why ? QStringList{QString::fromLatin1(c.reader.name)
                                + QStringLiteral(": 1 title has an unreadable or reversed time: title 2, \u201cLast\u201d. ")
                                + QString::fromUtf8(c.why)}
                  : QStringList();
        EXPECT_EQ(status.messages, told) << where << ": " << status.messages.join(u' ').toStdString();
    }
}

// The cinema readers count every title whose times cannot be used, the
// reversed ones they keep and the unreadable ones they skip, and tell them
// once, naming the first.
TEST(ClockTimeReaders, TheCinemaReadersTellOnce)
{
    const struct {
        const Reader &reader;
        const char *root, *backwards, *garbled;
    } cases[] = {
        {dlpCinema, "DCSubtitle", "TimeIn=\"00:00:05:000\" TimeOut=\"00:00:02:000\"", "TimeIn=\"00:00:0x:100\" TimeOut=\"00:00:09:000\""},
        {dcdm, "SubtitleReel", "TimeIn=\"00:00:05:00\" TimeOut=\"00:00:02:00\"", "TimeIn=\"00:00:0x:10\" TimeOut=\"00:00:09:00\""},
    };
    for (const auto &c : cases) {
        const QByteArray root = c.root;
        const QByteArray file = "<?xml version=\"1.0\"?><" + root + "><Subtitle SpotNumber=\"1\" " + c.backwards
                              + "><Text>Back</Text></Subtitle><Subtitle SpotNumber=\"2\" " + c.garbled
                              + "><Text>Lost</Text></Subtitle><Subtitle SpotNumber=\"3\" " + c.garbled
                              + "><Text>Lost too</Text></Subtitle></" + root + ">";
        ImportSession session;
        const ImportStatus status = import(session, c.reader, "25", file);
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << c.reader.label;
        EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 00:00:05:00 00:00:02:00\rBack")) << c.reader.label;
        EXPECT_EQ(status.messages,
                  QStringList{QStringLiteral("film.xml: 3 titles have unreadable or reversed times; the first is title 1, "
                                             "\u201cBack\u201d. It ends at 00:00:02:00, before it begins at 00:00:05:00.")})
            << c.reader.label;
    }
}
