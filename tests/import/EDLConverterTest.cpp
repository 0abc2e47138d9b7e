/*
 * Checks how a CMX 3600 edit list becomes a title list: which lines count as events, how titles
 * get their names and times, and what becomes of lines that cannot be used. Most inputs are built
 * with event(), converted through ConverterHarness and compared as dumped text, while messages,
 * titles and edit lists are read from the converter afterwards. The last test takes its input from
 * the program's own exporter, so a change to either side of the format can break it.
 */
#include "ConverterHarness.h"
#include "export/ExportFixture.h"

#include "import/ConversionRefused.h"
#include "import/EDLConverter.h"

#include <gtest/gtest.h>

using ConverterHarness::DumpCase;

namespace {

// An event line of the CMX 3600 layout: source and record times from
// columns 30, 42, 54 and 66.
QString event(const char *number, const char *in, const char *out)
{
    // The number has to be three characters long, or the times leave their columns: 29 characters
    // then stand before the first time, and eleven characters plus a blank carry each time twelve
    // columns on, from 30 to 42, 54 and 66.
    return QStringLiteral("%1  0001     V     C        %2 %3 %2 %3")
        .arg(QLatin1String(number), QLatin1String(in), QLatin1String(out));
}

} // namespace

TEST(EDLConverter, Lists)
{
    const QString one = event("001", "01:00:00:00", "01:00:05:00");
    // Pictures are counted in the order of the events, so events 007 and 003 give 0001 and 0002. A
    // line that begins with a letter is no event even if it holds four times, and a clip name with
    // no event above it is dropped instead of being kept for the next one.
    ConverterHarness::expectDumps<EDLConverter>({
        {"empty", "", ""},
        {"one event", "TITLE: Film\r\r" + one, "/file 0001\r/tc 01:00:00:00 01:00:05:00"},
        {"event numbers are not used", event("007", "01:00:00:00", "01:00:05:00") + "\r" +
                                            event("003", "01:00:06:00", "01:00:07:00"),
         "/file 0001\r/tc 01:00:00:00 01:00:05:00\r\r/file 0002\r/tc 01:00:06:00 01:00:07:00"},
        {"drop frame stays as written", "FCM: DROP FRAME\r" + event("001", "01:00:00;02", "01:00:05;00"),
         "/file 0001\r/tc 01:00:00;02 01:00:05;00"},
        {"letter lines", " TITLE\rAbc 01:00:00:00 01:00:05:00 01:00:00:00 01:00:05:00\r" + one,
         "/file 0001\r/tc 01:00:00:00 01:00:05:00"},
        {"clip name before any event", "* FROM CLIP NAME:  0012.tif\r" + one, "/file 0001\r/tc 01:00:00:00 01:00:05:00"},
    });
}

// An event line whose record times are not where the layout has them is
// skipped and told, and a clip name after it names nothing; a list without
// any event is refused.
TEST(EDLConverter, EventLinesWithoutRecordTimes)
{
    const QString one = event("002", "01:00:06:00", "01:00:07:00");
    // The first line has one blank too many, which moves its record times a column to the right;
    // the second has letters where the record hour belongs; the third ends too early; the last
    // merely begins with a digit. The good event after them still becomes 0001, so a skipped line
    // uses up no picture number.
    for (const char *line : {"001  0001     V     C        01:00:00:00 01:00:05:00  01:00:00:00 01:00:05:00",
                             "001  0001     V     C        01:00:00:00 01:00:05:00 xx:00:00:00 01:00:05:00",
                             "001  short line", "7\x01\x02 binary rubbish that is long enough to reach column fifty 123"}) {
        EDLConverter converter;
        ConverterHarness::Settings settings;
        EXPECT_EQ(ConverterHarness::convert(converter, QString::fromLatin1(line) + "\r* FROM CLIP NAME:  lost.tif\r" + one,
                                            settings),
                  QStringLiteral("/file 0001\r/tc 01:00:06:00 01:00:07:00"))
            << line;
        // The line is named, cut where it runs long.
        const QString named = QString::fromLatin1(line).trimmed();
        // A line of more than 40 characters is quoted as its first 39 and an ellipsis, 40 in all;
        // "001  short line" is quoted whole.
        EXPECT_EQ(converter.messages,
                  QStringList{QStringLiteral("film.txt: 1 event line was skipped: it holds no record in and out "
                                             "timecodes. It is at line 1: \u201c%1\u201d.")
                                  .arg(named.size() > 40 ? named.left(39) + QChar(0x2026) : named)})
            << line;
    }
    // Title and FCM lines alone are text without an event, which throws. The empty input in the
    // Lists test expects an empty dump instead.
    EDLConverter converter;
    ConverterHarness::Settings settings;
    EXPECT_THROW(ConverterHarness::convert(converter, QStringLiteral("TITLE: Film\rFCM: NON-DROP FRAME\r"), settings),
                 ConversionRefused);
}

TEST(EDLConverter, ClipNamesNameThePictures)
{
    const QString one = event("001", "01:00:00:00", "01:00:05:00") + "\r";
    const struct {
        QString comments;
        const char *file;
    } cases[] = {
        {"* FROM CLIP NAME:  0012.tif", "0012"},
        {"* FROM CLIP NAME:  12a.tif", "0012a"},
        {"* from clip name:   clip.one.tif  ", "clip.one"},
        {"* FROM CLIP IS A STILL", "0001"},
        {"* COMMENT: nothing", "0001"},
        {"* FROM CLIP NAME:  12a.tif\r* FROM CLIP NAME:  still.tif", "still"},
    };
    // A clip name replaces the counted name 0001. It loses only its last extension, so
    // clip.one.tif gives clip.one, and a leading number is filled up to four digits with its
    // letter kept, so 12a gives 0012a. Case and outer blanks do not matter, and of two clip names
    // the later one wins.
    for (const auto &c : cases) {
        EDLConverter converter;
        ConverterHarness::Settings settings;
        EXPECT_EQ(ConverterHarness::convert(converter, one + c.comments, settings),
                  "/file " + QString::fromLatin1(c.file) + "\r/tc 01:00:00:00 01:00:05:00")
            << c.comments.toStdString();
    }
}

TEST(EDLConverter, ProgressRepeatsUntilTheNextEvent)
{
    QString list = QStringLiteral("TITLE: x");
    for (int i = 1; i <= 10; ++i)
        list += "\r" + event("001", "01:00:00:00", "01:00:05:00") + "\r* FROM CLIP NAME:  x.tif";
    // The tenth event and the clip name below it each report 66, because a line that is no event
    // does not move the figure on.
    EDLConverter converter;
    // 21 lines (last index 20): after the tenth event and its comment line.
    EXPECT_EQ(ConverterHarness::convertCancellingAt(converter, list, 0), (QList<int>{66, 66}));
    // A cancelled run keeps what it has read: ten titles and one edit list. The last title is
    // still called 0010 and not x, so the run stopped before the clip name below the tenth event
    // was applied.
    EDLConverter cancelled;
    ConverterHarness::convertCancellingAt(cancelled, list, 1);
    EXPECT_EQ(cancelled.titlelist.titles.size(), 10);
    EXPECT_EQ(cancelled.titlelist.titles.last().filename(), QStringLiteral("0010"));
    EXPECT_EQ(cancelled.edls.size(), 1);
}

// Lists the program's own EDL exporter writes give their titles back with
// their times and picture names.
TEST(EDLConverter, RoundTripOfTheExporter)
{
    for (const char *rate : {"25", "29.97 DF"}) {
        const bool drop = QLatin1String(rate) == QLatin1String("29.97 DF");
        const QString sep = drop ? ";" : ":";
        // The frame numbers stay below 25 so that the same list is valid at both rates.
        const QString list = "/tc 10:00:01:12 10:00:03" + sep + "00\rHello\r\r/file 0012a\r/tc 10:00:04" + sep +
                             "02 10:00:06" + sep + "24\rWorld\r\r/file still\r/tc 11:00:00" + sep + "02 11:00:01" + sep + "00\rx";
        const QByteArray bytes =
            ExportFixture::exportBytes(QStringLiteral("EDL CMX3600"), ExportFixture::document(list, QLatin1String(rate)));
        EDLConverter converter;
        ConverterHarness::Settings settings;
        // Texts do not come back, only times and picture names; the first title, which had no
        // name, returns with the counted 0001.
        EXPECT_EQ(ConverterHarness::convert(converter, QString::fromUtf8(bytes), settings),
                  "/file 0001\r/tc 10:00:01:12 10:00:03" + sep + "00\r\r/file 0012a\r/tc 10:00:04" + sep + "02 10:00:06" +
                      sep + "24\r\r/file still\r/tc 11:00:00" + sep + "02 11:00:01" + sep + "00")
            << rate << " " << converter.titlelist.dump(true).replace(u'\r', u'|').toStdString();
    }
}
