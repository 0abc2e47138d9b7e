#include "ConverterHarness.h"

#include "import/EuroLab2Converter.h"
#include "import/ImportSession.h"

#include <gtest/gtest.h>

namespace {

QString dumpOf(const QString &text, const char *rate = "24", const QString &italic = QString())
{
    return ConverterHarness::read<EuroLab2Converter>(text, rate, italic).dump;
}

} // namespace

TEST(EuroLab2Converter, RecordsBetweenAtLines)
{
    const struct {
        const char *file;
        const char *dump;
    } cases[] = {
        {"*0123.05-0125.10\nHello", "/tc 00:01:22:05 00:01:23:18\rHello"},
        {"REEL 1\n*0123.05-0125.10\nHello", "/tc 01:01:22:05 01:01:23:18\rHello"},
        // The reel carries into later records until the next reel line.
        {"REEL 2\n*0001.00-0002.00\n@\nx\n*0001.00-0002.00\n@\nREEL 0\n*0001.00-0002.00",
         "/tc 02:00:00:16 02:00:01:08\r\r/tc 02:00:00:16 02:00:01:08\rx\r\r/tc 00:00:00:16 00:00:01:08"},
        // A time line counts wherever it stands; the last one wins; a reel
        // line after it changes only later ones.
        {"A\n*0001.00-0002.00\n*0003.00-0004.00\nreel 1\n@\nB\nReel 2\n*0001.00-0002.00",
         "/tc 00:00:02:00 00:00:02:16\rA\r\r/tc 02:00:00:16 02:00:01:08\rB"},
        {"*0123.05\nx", "x"}, // an out point not set: kept untimed, named (below)
        {"* 0123.05-0125.10\nx", "x"}, // no time before the blank: named (below)
        {"*0123.05-0125.10 Scene 4-5\nx", "/tc 00:01:22:05 00:01:23:18\rx"},
        {"REEL2\n@ \nA\tB\n\t\t\n\nlast\n@", "REEL2\r@ \rAB\rlast\r\r"},
        // The last "@" line ends its record, with the blanks of the file's end.
        {"x\n@  \n", "x\r\r"},
        // The lines before the first "@" line are a record too; of two "@"
        // lines in a row the second is text.
        {"Header of the list\n@\n*0001.00-0002.00\nx\n@\n@\n",
         "Header of the list\r\r/tc 00:00:00:16 00:00:01:08\rx\r\r@"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dumpOf(QString::fromUtf8(c.file)), QString::fromUtf8(c.dump))
            << c.file << ": " << dumpOf(QString::fromUtf8(c.file)).toStdString();
    EuroLab2Converter converter;
    ConverterHarness::Settings settings;
    // A last "@" line and line end leave an empty title.
    EXPECT_EQ(ConverterHarness::convert(converter, QStringLiteral("x\n@\n"), settings), QStringLiteral("x\r\r"));
    ASSERT_EQ(converter.titlelist.titles.size(), 2);
    EXPECT_TRUE(converter.titlelist.titles[1].lines.isEmpty());
    EXPECT_TRUE(converter.titlelist.titles[1].start.isEmpty());
}

// The format cannot tell a text line that begins with "*" from a time line,
// nor one in a reel line's form from a reel line: such a line without a
// number sets no time and no reel, and is named. A reel line is "REEL " and
// a number: what follows the number is left out, named once; reel lines
// that hold their number alone say nothing.
TEST(EuroLab2Converter, AMarkLineWithoutANumberIsNamed)
{
    const struct {
        const char *file;
        const char *dump;
        QStringList told;
    } cases[] = {
        {"*0001.00-0002.00\n*bold* text\nx\n@\nReel of fortune\n*0001.00-0002.00\ny\n@\nREEL x\n*0001.00-0002.00\nz",
         "/tc 00:00:00:16 00:00:01:08\rx\r\r/tc 00:00:00:16 00:00:01:08\rReel of fortune\ry\r\r"
         "/tc 00:00:00:16 00:00:01:08\rz",
         {QString::fromUtf8("film.txt: 2 lines were passed over: they begin as time or reel lines but hold no time or "
                            "reel number. The first is at line 2: \u201c*bold* text\u201d.")}},
        {"REEL -1\n*0001.00-0002.00\nx",
         "/tc 00:00:00:16 00:00:01:08\rx",
         {QString::fromUtf8("film.txt: 1 line was passed over: it begins as a time or reel line but holds no time or "
                            "reel number. It is at line 1: \u201cREEL -1\u201d.")}},
        {"* 0123.05-0125.10\nx",
         "x",
         {QString::fromUtf8("film.txt: 1 line was passed over: it begins as a time or reel line but holds no time or "
                            "reel number. It is at line 1: \u201c* 0123.05-0125.10\u201d.")}},
        // A well-formed list of reels says nothing; blanks beside the number
        // are no part of it.
        {"REEL 1\n*0001.00-0002.00\nx",
         "/tc 01:00:00:16 01:00:01:08\rx",
         {}},
        {"REEL 2\n*0001.00-0002.00\nx\n@\nreel  2 \n*0001.00-0002.00\ny\n@\nREEL 0\n*0001.00-0002.00\nz",
         "/tc 02:00:00:16 02:00:01:08\rx\r\r/tc 02:00:00:16 02:00:01:08\ry\r\r/tc 00:00:00:16 00:00:01:08\rz",
         {}},
        // Words after the number are no part of it: the reel is set all the
        // same, and the first line's words are named.
        {"REEL 1 ; first reel\n*0001.00-0002.00\nx\n@\nREEL 2 second reel\n*0001.00-0002.00\ny",
         "/tc 01:00:00:16 01:00:01:08\rx\r\r/tc 02:00:00:16 02:00:01:08\ry",
         {QString::fromUtf8("film.txt: 2 reel lines hold more than their reel numbers, which set the reels: the words "
                            "after them are left out, \u201c; first reel\u201d in the first. The first is at line 1: "
                            "\u201cREEL 1 ; first reel\u201d.")}},
        {"*0001.00-0002.00\nFirst\n@\nReel 2 is loaded, he said.\n*0003.00-0004.00\nLast",
         "/tc 00:00:00:16 00:00:01:08\rFirst\r\r/tc 02:00:02:00 02:00:02:16\rLast",
         {QString::fromUtf8("film.txt: 1 reel line holds more than its reel number, which sets the reel: \u201cis "
                            "loaded, he said.\u201d after it is left out. It is at line 4: \u201cReel 2 is loaded, he "
                            "said.\u201d.")}},
    };
    for (const auto &c : cases) {
        const ConverterHarness::Outcome read = ConverterHarness::read<EuroLab2Converter>(QString::fromUtf8(c.file), "24");
        EXPECT_EQ(read.dump, QString::fromUtf8(c.dump)) << c.file << ": " << read.dump.toStdString();
        EXPECT_EQ(read.messages, c.told) << c.file << ": " << read.messages.join(u'|').toStdString();
    }
}

// A reel whose hours take a position past the day, however many digits
// its number has, skips the title, named; the titles after the next reel
// line are read. An out point left off is a point not set.
TEST(EuroLab2Converter, APositionPastTheDayOrNotSetIsNamed)
{
    const struct {
        const char *file;
        const char *list;
        QStringList told;
    } cases[] = {
        {"REEL 2147483648\n*0001.00-0002.00\nx\n@\nREEL 0\n*0001.00-0002.00\ny",
         "/tc 00:00:00:16 00:00:01:08\ry",
         {QString::fromUtf8("film.txt: 1 title has an unreadable or reversed time: title 1, \u201cx\u201d. Its time "
                            "\u201c0001.00\u201d cannot be read.")}},
        {"REEL 23\n*0100.00-90000.00\nx\n@\n*0001.00-0002.00\ny",
         "/tc 23:00:00:16 23:00:01:08\ry",
         {QString::fromUtf8("film.txt: 1 title has an unreadable or reversed time: title 1, \u201cx\u201d. Its time "
                            "\u201c90000.00\u201d cannot be read.")}},
        {"*0123.05\nx\n@\n*0001.00-0002.00\ny",
         "x\r\r/tc 00:00:00:16 00:00:01:08\ry",
         {QString::fromUtf8("film.txt: 1 title has an unreadable or reversed time: title 1, \u201cx\u201d. Its time "
                            "\u201c\u201d cannot be read.")}},
    };
    for (const auto &c : cases) {
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QStringLiteral("24")));
        const ImportStatus status =
            ConverterHarness::importBytes(session, QStringLiteral("EuroLab 2"), QStringLiteral("UTF-8"),
                                          QStringLiteral("film.txt"), QByteArray(c.file));
        ASSERT_EQ(status.outcome, ImportOutcome::Converted) << c.file;
        EXPECT_EQ(session.titlelist(), QString::fromUtf8(c.list)) << c.file;
        EXPECT_EQ(status.messages, c.told) << c.file;
    }
}

// Reel hours are hours of real time: at 24 and 25 whole timecode hours, at
// 23.98 and at 30 (which runs at 29.97) a few seconds less, at 29.97 drop
// frame exactly one hour again.
TEST(EuroLab2Converter, AReelIsAnHourOfRealTime)
{
    const struct {
        const char *rate;
        const char *reel;
    } cases[] = {{"24", "01:00:00:00"}, {"25", "01:00:00:00"}, {"23.98", "00:59:56:10"},
                 {"30", "00:59:56:12"}, {"29.97", "01:00:00;00"}};
    for (const auto &c : cases) {
        EuroLab2Converter converter;
        ConverterHarness::Settings settings{QString::fromLatin1(c.rate)};
        ConverterHarness::convert(converter, QStringLiteral("REEL 1\n*0-0\nx"), settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1);
        EXPECT_EQ(converter.titlelist.titles[0].start, QString::fromLatin1(c.reel)) << c.rate;
    }
}

TEST(EuroLab2Converter, ItalicsFromTheMapOfRtfInput)
{
    const QString text = QStringLiteral("*0001.00-0002.00\rHello world\r@\rHello world");
    QString map(text.size(), QLatin1Char('P'));
    const qsizetype second = text.lastIndexOf(QStringLiteral("world"));
    for (qsizetype i = second; i < second + 5; ++i)
        map[i] = QLatin1Char('I');
    EXPECT_EQ(dumpOf(text, "24", map), QStringLiteral("/tc 00:00:00:16 00:00:01:08\rHello world\r\rHello <i>world</i>"));
    EXPECT_EQ(dumpOf(text), QStringLiteral("/tc 00:00:00:16 00:00:01:08\rHello world\r\rHello world"));
}
