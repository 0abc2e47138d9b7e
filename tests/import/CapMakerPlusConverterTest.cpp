/*
 * Builds CapMaker Plus files byte by byte and checks the title list, edit lists and messages the
 * converter makes of them. record() lays out one record, file() puts the signature and two zero
 * bytes before a run of records, and convert() reads the result at a chosen frame rate and returns
 * the title list as text. The expected ends come from the next usable record or, for the last
 * title, from a length of two seconds. The final test reads stored fixtures through an
 * ImportSession instead.
 */
#include "ConverterHarness.h"
#include "TestBytes.h"

#include "import/CapMakerPlusConverter.h"
#include "import/ImportSession.h"

#include <gtest/gtest.h>

using ConverterHarness::Settings;
using TestBytes::bytes;

namespace {

QByteArray record(const char *in, const QByteArray &caption)
{
    // The caption's length starts at offset 24: one byte 0x0B, 11 characters of timecode and 12
    // bytes of 0x01. in must therefore be exactly 11 characters long, or the fields after it move.
    QByteArray r = bytes({0x0B}) + in + QByteArray(12, '\x01');
    // One byte holds a length up to 254, because 0xFF announces a two-byte length, low byte first.
    // A caption of 255 bytes already takes the long form, FF FF 00, and 65535 bytes is the most
    // two bytes can tell.
    if (caption.size() < 255)
        r += char(caption.size());
    else
        r += bytes({0xFF, int(caption.size() & 0xFF), int(caption.size() >> 8)});
    return r + caption;
}

QByteArray file(const QByteArray &records, const QByteArray &magic = "CapMaker Plus")
{
    return magic + bytes({0, 0}) + records;
}

QString convert(CapMakerPlusConverter &converter, const QByteArray &data, const char *rate = "25")
{
    Settings settings{QString::fromLatin1(rate)};
    return ConverterHarness::convertBytes(converter, data, settings);
}

} // namespace

TEST(CapMakerPlusConverter, CaptionsBecomeLines)
{
    // Each caption stands in a file of its own, so its title is the last one and runs two seconds.
    // In the final case the line without any character goes, while the line of three blanks stays
    // a line.
    const struct {
        const char *why;
        QByteArray caption;
        QString lines;
    } cases[] = {
        {"plain text", "Hello", "Hello"},
        {"RTF with an italic run left open", "{\\rtf1 {\\i Hello}}", "<i>Hello</i>"},
        {"RTF behind blanks, in capitals", "  {\\RTF1 Hi\\par there}", "Hi\rthere"},
        {"RTF behind stray characters", "xy{\\rtf1 Hi}", "Hi"},
        {"empty lines dropped, blanks kept", "  a  \r\n\r\n   \nb", "  a  \r   \rb"},
    };
    for (const auto &c : cases) {
        CapMakerPlusConverter converter;
        EXPECT_EQ(convert(converter, file(record("01:00:00:00", c.caption))),
                  "/file 0001\r/tc 01:00:00:00 01:00:02:00\r" + c.lines) << c.why;
    }
}

TEST(CapMakerPlusConverter, RecordsAndTheirTimecodes)
{
    // At 25 frames "Zero" makes no title and does not end "One", and neither does frame 25, which
    // that rate lacks. The record without a caption makes no title either but does end "One",
    // three frames ahead of itself: 01:00:02:00 is 50 frames past the hour, less 3 is 47, so
    // 01:00:01:22.
    const QByteArray data = file(record("01:00:00:00", "One") + record("00:00:00:00", "Zero")
                                 + record("01:00:00:25", "At 30 only") + record("01:00:02:00", QByteArray())
                                 + record("01:00:04:00", "Two"));
    CapMakerPlusConverter converter;
    EXPECT_EQ(convert(converter, data), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:01:22\rOne\r\r"
                                                       "/file 0002\r/tc 01:00:04:00 01:00:06:00\rTwo"));
    EXPECT_EQ(converter.edls[0].title, QStringLiteral("film.txt"));
    // At 30 frames the label 01:00:00:25 exists, so the same bytes give a third title and "One"
    // now ends at frame 25 less 3, which is 22.
    EXPECT_EQ(convert(converter, data, "30"), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:00:22\rOne\r\r"
                                                             "/file 0002\r/tc 01:00:00:25 01:00:01:27\rAt 30 only\r\r"
                                                             "/file 0003\r/tc 01:00:04:00 01:00:06:00\rTwo"));
    // The previous title ends three frames before midnight's first frame.
    EXPECT_EQ(convert(converter, file(record("01:00:00:00", "One") + record("00:00:00:01", ""))),
              QStringLiteral("/file 0001\r/tc 01:00:00:00 23:59:59:23\rOne"));
}

// A record whose in point the rate cannot hold is still a record: its title
// is skipped and named, and the titles around it keep their numbers and ends.
TEST(CapMakerPlusConverter, RecordsPastTheDayOrTheRateAreNamed)
{
    const QByteArray data = file(record("01:00:00:00", "One") + record("24:00:00:00", "Late")
                                 + record("01:00:00:25", "At 30 only") + record("00:00:00:00", "Zero")
                                 + record("01:00:04:00", "Two"));
    CapMakerPlusConverter converter;
    EXPECT_EQ(convert(converter, data), QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:03:22\rOne\r\r"
                                                       "/file 0002\r/tc 01:00:04:00 01:00:06:00\rTwo"));
    // "Late" and "At 30 only" are the two counted; "Zero" is left out without being counted. The
    // message numbers "Late" as title 2, the place it would have had, and "Two" then takes that
    // number in the list.
    EXPECT_EQ(converter.unusabletimes, QStringLiteral("film.txt: 2 titles have unreadable or reversed times; the first "
                                                      "is title 2, \u201cLate\u201d. Its time \u201c24:00:00:00\u201d "
                                                      "cannot be read."));
    EXPECT_TRUE(converter.messages.isEmpty()) << converter.messages.join(u' ').toStdString();
}

TEST(CapMakerPlusConverter, LengthsAndRecordsCutShort)
{
    CapMakerPlusConverter converter;
    // 0xFF 0x2C 0x01 announces 300 bytes.
    const QByteArray long300 = QByteArray(300, 'x');
    EXPECT_EQ(record("01:00:00:00", long300).mid(24, 3), bytes({0xFF, 0x2C, 0x01}));
    EXPECT_EQ(convert(converter, file(record("01:00:00:00", long300))),
              "/file 0001\r/tc 01:00:00:00 01:00:02:00\r" + QString(300, QLatin1Char('x')));
    // Lengths from 32768 are lengths, not negative numbers.
    EXPECT_EQ(convert(converter, file(record("01:00:00:00", QByteArray(40000, 'y')))).size(),
              QString("/file 0001\r/tc 01:00:00:00 01:00:02:00\r").size() + 40000);
    // A caption that would run past the end is no record.
    const QByteArray cut = file(record("01:00:00:00", "Hello")).chopped(1);
    // The length still says 5 while 4 bytes follow, so the caption is not shortened to fit but the
    // whole record is refused.
    EXPECT_EQ(convert(converter, cut), QString());
    EXPECT_EQ(converter.messages, QStringList{"The file \"film.txt\" is damaged: its data ends inside a record, and no title could be read."});
    // The cuts fall after the first byte, inside the timecode, right after it, just before the
    // length, after 0xFF and between the two length bytes. Each must end the reading without a
    // title, yet with the file's edit list in place.
    for (const int keep : {1, 5, 12, 24, 25, 26}) {
        const QByteArray data = file(QByteArray()) + record("01:00:00:00", QByteArray(300, 'z')).left(keep);
        EXPECT_EQ(convert(converter, data), QString()) << keep;
        EXPECT_EQ(converter.edls.size(), 1);
    }
}

TEST(CapMakerPlusConverter, Magic)
{
    CapMakerPlusConverter converter;
    EXPECT_EQ(convert(converter, file(record("01:00:00:00", "One"), "CapMaker")), QString());
    EXPECT_EQ(converter.messages, QStringList{"CapMaker Plus Import\n\nWrong file format (magic)"});
    EXPECT_TRUE(converter.edls.isEmpty());
    // The signature is compared without regard to case. The same converter has just refused a
    // file, so this also shows that a refusal does not spoil the next run.
    EXPECT_EQ(convert(converter, file(record("01:00:00:00", "One"), "capmaker plus")),
              QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:02:00\rOne"));
    EXPECT_EQ(convert(converter, file(QByteArray())), QString());
    EXPECT_TRUE(converter.messages.isEmpty());
    EXPECT_EQ(converter.edls.size(), 1);
}

TEST(CapMakerPlusConverter, CancelKeepsTheTitlesRead)
{
    QByteArray records;
    for (int i = 0; i < 40; ++i)
        records += record(qPrintable(QStringLiteral("01:00:%1:00").arg(i + 1, 2, 10, QLatin1Char('0'))), "Title");
    CapMakerPlusConverter converter;
    const QList<int> values = ConverterHarness::convertCancellingAt(converter, ImportContent::fromBytes(file(records)), 20);
    ASSERT_EQ(values.size(), 20);
    // The count is held between bounds, since the test does not fix after which record the
    // twentieth report falls.
    EXPECT_GT(converter.titlelist.titles.size(), 0);
    EXPECT_LT(converter.titlelist.titles.size(), 40);
    EXPECT_EQ(converter.edls.size(), 1);
}

TEST(CapMakerPlusConverter, FixturesThroughTheSession)
{
    for (const char *name : {"sample.cap", "sample.cap.truncated", "sample.cap.corrupted"}) {
        ImportSession session;
        const auto st = ConverterHarness::importBinaryFixture(session, QStringLiteral("CapMaker Plus (.cap)"), name);
        EXPECT_EQ(st.outcome, ImportOutcome::Converted) << name;
        // The text stops before the second title's out point, because that depends on what
        // follows: a third record at 01:00:06:00 ends it at 01:00:05:22, while in the truncated
        // file it is the last title and gets its two seconds, 01:00:06:00.
        const QString two = QStringLiteral("/file 0001\r/tc 01:00:00:00 01:00:03:22\rPlain <i>italic</i>\rsecond\r\r"
                                           "/file 0002\r/tc 01:00:04:00 ");
        if (QByteArray(name) == "sample.cap") {
            EXPECT_EQ(session.titlelist(), two + "01:00:05:22\r  Text line\rnext  \r\r/file 0003\r/tc 01:00:06:00 01:00:08:00\r"
                                               + QString(300, QLatin1Char('x')));
        }
        if (QByteArray(name) == "sample.cap.truncated") {
            EXPECT_EQ(session.titlelist(), two + "01:00:06:00\r  Text line\rnext  ");
        }
    }
}
