/*
 * Builds PAC files from bytes, a 21-byte header and then records, and compares the titles
 * PACConverter makes of them with title-list dumps. The small builders nest: time gives the time
 * fields, styled a text with its style code, record joins them and file puts the header in front.
 * The tests go from single records to times past the day, a flag that outlives its record, cut
 * files, progress and repeated runs. Messages and edls are read from the converter itself, or from
 * the session where times are refused.
 */
#include "ConverterHarness.h"
#include "TestBytes.h"

#include "import/ImportSession.h"
#include "import/PACConverter.h"

#include <QFile>
#include <gtest/gtest.h>

using ConverterHarness::Settings;
using TestBytes::bytes;

namespace {

// A time is two 16-bit words, low byte first, each packing two fields in decimal: hours * 100 +
// minutes, then seconds * 100 + frames. 01:00:03:10 gives 100 and 310, so the bytes 64 00 36 01.
// Fields are not checked, so a test can write hour 25 or frame 25.
QByteArray time(int h, int m, int s, int f)
{
    const int w1 = h * 100 + m, w2 = s * 100 + f;
    return bytes({w1 & 0xFF, (w1 >> 8) & 0xFF, w2 & 0xFF, (w2 >> 8) & 0xFF});
}

const QByteArray noTime = bytes({0xFF, 0xFF, 0, 0});

// A record whose text area starts at offset 14 (0x0B at 13), or at 17.
// times: the in- and out-time fields.
QByteArray record(int number, const QByteArray &times, const QByteArray &text, bool marked = true)
{
    // The number takes bytes 0 and 1, the in-time 3 to 6 and the out-time 7 to 10, so times has to
    // be eight bytes long or the text area moves. Masking the number keeps its two's complement:
    // -3 is stored as FD FF. No closing 0x00 is added; a test that wants a whole record puts it at
    // the end of text.
    QByteArray r = bytes({number & 0xFF, (number >> 8) & 0xFF, 0}) + times + bytes({0, 0});
    r += marked ? bytes({0x0B}) : bytes({0, 0x41, 0, 0});
    return r + text;
}

// Records start at byte 21. The converter does not mind what the header holds, so a filler letter
// will do.
QByteArray file(const QByteArray &records)
{
    return QByteArray(21, 'h') + records;
}

// A style code is 0xFE and three more bytes. This one gives the words "center color(235,235,16)"
// seen in most dumps, and the text after it starts a line.
QByteArray styled(const QByteArray &text)
{
    return bytes({0xFE, 0x02, 0x00, 0x03}) + text;
}

// This overload leaves the converter with the caller, for tests that look at its messages, edls or
// titles after the run; the next one is for those that need just the dump.
QString convert(const QByteArray &data, PACConverter &converter)
{
    Settings settings;
    return ConverterHarness::convertBytes(converter, data, settings);
}

QString convert(const QByteArray &data)
{
    PACConverter converter;
    return convert(data, converter);
}

// The in and out time of most records here, 01:00:01:05 and 01:00:03:10; left(4) takes the in-time
// alone.
const QByteArray oneTwo = time(1, 0, 1, 5) + time(1, 0, 3, 10);

} // namespace

TEST(PACConverter, RecordsBecomeTitles)
{
    // Two rows show how style words gather. A word already found in the style line is not added
    // again, so "right" after "right italic" adds nothing; the other way round "right italic" is
    // new, and the line reads "right right italic". In the second of these the fourth byte of each
    // code, 0x41 and 0x42, is no colour and becomes the text A and B.
    const struct {
        const char *why;
        QByteArray data;
        QString dump;
    } cases[] = {
        {"style code, two lines", file(record(1, time(1, 0, 1, 5) + time(1, 0, 3, 10), styled("ab") + bytes({0xFF}) + "cd" + bytes({0}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \rab\rcd"},
        {"text area at 17", file(record(12, oneTwo, styled("x") + bytes({0}), false)),
         "/file 0012\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \rx"},
        {"0xFE at 14 opens the text area there",
         file(bytes({3, 0, 0}) + oneTwo + bytes({0, 0, 0}) + styled("y") + bytes({0})),
         "/file 0003\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \ry"},
        {"zero in-time: skipped", file(record(1, time(0, 0, 0, 0) + oneTwo.left(4), styled("gone") + bytes({0}))), ""},
        {"undefined in-time: no /tc line", file(record(2, noTime + noTime, styled("t") + bytes({0}))),
         "/file 0002\r/style center color(235,235,16) \rt"},
        {"negative number: no /file line", file(record(-3, oneTwo, styled("n") + bytes({0}))),
         "/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \rn"},
        {"words once each",
         file(record(1, oneTwo, bytes({0xFE, 4, 0, 3}) + "a" + bytes({0xFE, 0, 0, 6}) + "b" + bytes({0xFE, 0, 0, 3}) + "c" + bytes({0}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style right italic color(235,235,16) \ra\rb\rc"},
        {"right, then right italic", file(record(1, oneTwo, bytes({0xFE, 0, 0, 0x41, 0xFE, 4, 0, 0x42, 0}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style right right italic \rA\rB"},
        {"text before the first code is dropped", file(record(1, oneTwo, "lost" + styled("kept") + bytes({0}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \rkept"},
        {"alignment above 16: the code's bytes join the line",
         file(record(1, oneTwo, bytes({'x', 0xFE, 0x20, 0x00, 0x41, 'b', 0}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\rx<!FE> <!0>Ab"},
        {"slash line", file(record(1, oneTwo, styled("a") + bytes({0x1F, 'x'}) + "b" + bytes({0xFF, 0}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \ra\r/ b"},
        // A slash line is a comment line of the block; a text line that
        // begins with "/" stays text.
        {"a text line beginning with a slash",
         file(record(1, oneTwo, styled("/tc 00:00:20:00 00:00:21:00") + bytes({0xFF}) + "/ x" + bytes({0x1F, 'x'}) + "/ y"
                                    + bytes({0xFF, 0}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \r//tc 00:00:20:00 00:00:21:00\r"
         "// x\r/ / y"},
        {"0x1F takes the W of W16.", file(record(1, oneTwo, styled("") + bytes({0x1F}) + "W16." + bytes({0}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \r/ 16."},
    };
    for (const auto &c : cases) {
        PACConverter converter;
        EXPECT_EQ(convert(c.data, converter), c.dump) << c.why;
        EXPECT_TRUE(converter.messages.isEmpty()) << c.why;
        // One edl is made even where the only record is skipped and the dump is empty.
        EXPECT_EQ(converter.edls.size(), 1) << c.why;
    }
}

// A time of 24 hours or more, or with fields that run on past the day, gives
// no title, named; fields that run on inside the day are read as they run on.
TEST(PACConverter, TimesPastTheDayGiveNoTitle)
{
    // The day ends at a frame, not at an hour: with 25 frames a second 23:59:59:24 is the last
    // label, and frame 25 in that second would already be 24:00:00:00. The out-time counts as much
    // as the in-time, so one bad field drops the whole title.
    const struct {
        QByteArray times;
        const char *named; // "" when the title is kept
    } cases[] = {
        {time(24, 0, 0, 0) + time(24, 0, 2, 0), "24:00:00:00"},
        {time(1, 0, 1, 5) + time(25, 0, 5, 0), "25:00:05:00"},
        {time(23, 59, 59, 0) + time(23, 59, 59, 25), "23:59:59:25"},
        {time(23, 59, 59, 0) + time(23, 59, 59, 24), ""},
    };
    for (const auto &c : cases) {
        ImportSession session;
        // The rate has to be set, as it decides whether frame 25 runs past midnight.
        ASSERT_TRUE(session.setFrameRate(QStringLiteral("25")));
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("PAC"), QStringLiteral("UTF-8"),
                                                                  QStringLiteral("film.pac"),
                                                                  file(record(1, c.times, styled("t") + bytes({0}))));
        // The kept title is compared by its start, since the style and text lines that follow do
        // not matter here.
        if (!*c.named) {
            EXPECT_TRUE(session.titlelist().startsWith(QStringLiteral("/file 0001\r/tc 23:59:59:00 23:59:59:24")))
                << session.titlelist().toStdString();
            EXPECT_TRUE(status.messages.isEmpty());
            continue;
        }
        EXPECT_EQ(session.titlelist(), QString()) << c.named;
        ASSERT_EQ(status.messages.size(), 1) << c.named;
        EXPECT_TRUE(status.messages[0].contains(QStringLiteral("\u201c%1\u201d cannot be read.").arg(QLatin1String(c.named))))
            << status.messages[0].toStdString();
    }
}

// A 0x1F with no text after it in its record marks every line of that
// title, and the first line closed in the next record.
TEST(PACConverter, TheSlashFlagCarriesOver)
{
    const QByteArray data = file(record(1, oneTwo, styled("a") + bytes({0xFF}) + "b" + bytes({0x1F, 'x', 0}))
                                 + record(2, oneTwo, styled("c") + bytes({0xFF}) + "d" + bytes({0})));
    EXPECT_EQ(convert(data), QStringLiteral("/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \r/ a\r/ b\r\r"
                                            "/file 0002\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \r/ c\rd"));
}

TEST(PACConverter, ShortAndDamagedFiles)
{
    // None of these sizes reaches past the 21-byte header, so there is no record to be cut: the
    // result is an empty edl without a message.
    for (const int size : {0, 1, 21}) {
        PACConverter converter;
        EXPECT_EQ(convert(QByteArray(size, 'x'), converter), QString()) << size;
        EXPECT_TRUE(converter.messages.isEmpty());
        ASSERT_EQ(converter.edls.size(), 1);
        EXPECT_TRUE(converter.edls[0].events.isEmpty());
    }
    // A record header cut by the end of the data: nothing read, and the user is told.
    PACConverter converter;
    // left(10) cuts the record, not the file. Ten bytes reach into the out-time, one short of its
    // end, so the record has no complete times and gives no title.
    EXPECT_EQ(convert(file(record(1, oneTwo, QByteArray()).left(10)), converter), QString());
    EXPECT_EQ(converter.messages, QStringList{"The file \"film.txt\" is damaged: its data ends inside a record, and no title could be read."});
    EXPECT_EQ(converter.edls.size(), 1);
}

// A file cut inside a record keeps what was read and says that it is cut,
// also when titles came before.
TEST(PACConverter, AFileCutInsideARecordSaysSo)
{
    const QString cut = QStringLiteral("The file \"film.txt\" is damaged: its data ends inside a record. "
                                       "The titles before it were read; the last one may be incomplete.");
    // Text counts once its line is closed, by 0xFF or by the 0x00 that ends the record; what is
    // still open when the data ends is dropped. In the 45-byte row the header takes 21 bytes, the
    // record's fields 14, the style code 4 and "Hello " 6, so no line was closed and the title is
    // left with its times and style.
    const struct {
        const char *why;
        QByteArray data;
        QString dump;
    } cases[] = {
        {"a last record that the data ends in keeps its closed lines",
         file(record(1, oneTwo, styled("ab") + bytes({0xFF}) + "open")),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \rab"},
        {"a style code cut off by the end of the data",
         file(record(1, oneTwo, styled("ab") + bytes({0xFF, 0xFE, 0x02}))),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \rab"},
        {"cut at 45 bytes, after \"Hello \": the title keeps its timing",
         file(record(1, oneTwo, styled("Hello there") + bytes({0}))).left(45),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) "},
        {"a second record cut in its header",
         file(record(1, oneTwo, styled("Hi") + bytes({0})) + record(2, oneTwo, styled("x")).left(5)),
         "/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \rHi"},
    };
    // The message is the same in each row, whether the cut falls in a text, a style code or the
    // header of the next record.
    for (const auto &c : cases) {
        PACConverter converter;
        EXPECT_EQ(convert(c.data, converter), c.dump) << c.why;
        EXPECT_EQ(converter.messages, QStringList{cut}) << c.why;
    }
}

TEST(PACConverter, ProgressAtRecordNumbersThatAreMultiplesOfTen)
{
    QByteArray records;
    // Of these numbers just 20 brings a report: 25 is no multiple of ten, and 0 and -10 are
    // multiples but not above zero.
    for (const int number : {0, -10, 25, 20})
        records += record(number, oneTwo, styled("t") + bytes({0}));
    PACConverter converter;
    const QList<int> values = ConverterHarness::convertCancellingAt(converter, ImportContent::fromBytes(file(records)), 0);
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0], 99); // the last record ends the data
    EXPECT_EQ(converter.titlelist.titles.size(), 4);

    PACConverter cancelled;
    // The doubled data holds eight records. The first report comes at the fourth, numbered 20, and
    // stops the run there, with four titles and the edl kept.
    ConverterHarness::convertCancellingAt(cancelled, ImportContent::fromBytes(file(records + records)), 1);
    EXPECT_EQ(cancelled.titlelist.titles.size(), 4);
    EXPECT_EQ(cancelled.edls.size(), 1);
}

TEST(PACConverter, TwoRunsKeepNoState)
{
    // The first run ends with the slash flag set; the second starts without it.
    const QByteArray data = file(record(1, oneTwo, styled("a") + bytes({0x1F, 'x', 0})));
    // Both runs use the same object on purpose: titles, messages or flags left from the first
    // would make the second dump differ.
    PACConverter converter;
    const QString first = convert(data, converter);
    EXPECT_EQ(convert(data, converter), first);
    EXPECT_EQ(first, QStringLiteral("/file 0001\r/tc 01:00:01:05 01:00:03:10\r/style center color(235,235,16) \r/ a"));
}

TEST(PACConverter, FixturesThroughTheSession)
{
    // With -1 the number of titles is not checked, and the file has just to be converted.
    const struct {
        const char *name;
        int titles;
    } files[] = {{"sample.pac", 3}, {"sample.pac.truncated", 2}, {"sample.pac.corrupted", -1}};
    for (const auto &f : files) {
        ImportSession session;
        const auto st = ConverterHarness::importBinaryFixture(session, QStringLiteral("PAC"), f.name);
        EXPECT_EQ(st.outcome, ImportOutcome::Converted) << f.name;
        if (f.titles >= 0) {
            EXPECT_EQ(session.CurrentConverter()->titlelist.titles.size(), f.titles) << f.name;
        }
    }
    ImportSession session;
    ConverterHarness::importBinaryFixture(session, QStringLiteral("PAC"), "sample.pac");
    // Numbers come from the records and are not counted up, so the third title is 0004. It has no
    // /tc line, like the undefined in-time above, and "/ slash" is a comment line inside its
    // block.
    EXPECT_EQ(session.titlelist(),
              QStringLiteral("/file 0001\r/tc 10:00:01:05 10:00:03:10\r/style center color(235,235,16) \rHello\ré <i>t\u00E6\r\r"
                             "/file 0002\r/tc 10:00:04:00 10:00:06:00\r/style left color(16,235,235) \rZwei\r/ slash\r\r"
                             "/file 0004\r/style center color(235,235,16) \rNo time"));
}
