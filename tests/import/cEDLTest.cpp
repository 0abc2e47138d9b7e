/*
 * Checks how an edit list is written as text and how a converter fills one from its titles. The
 * first tests set events by hand and compare their dump. The later ones give a bare converter
 * timed titles, call CreateEDL with a name and a first and last index, and read the list that the
 * call appends to edls.
 */
#include "import/cEDL.h"
#include "import/cTitlelistConverter.h"

#include <gtest/gtest.h>

namespace {

constexpr ImportFormat listerRow{.label = "Lister"};

class Lister : public cTitlelistConverter {
public:
    Lister() : cTitlelistConverter(listerRow) {}
};

// An empty line argument, such as the {} used below, leaves the title with no lines at all, not
// with one empty line.
cTitle timed(qint32 number, const QString &in, const QString &out, const QString &line = QStringLiteral("text"))
{
    cTitle title;
    title.eventnr = number;
    title.start = in;
    title.ende = out;
    if (!line.isEmpty())
        title.lines << line;
    return title;
}

} // namespace

TEST(cEDL, EventLineColumnByColumn)
{
    cEDLevent event;
    event.eventnr = 3;
    event.tape = 12;
    event.sourcein = event.recordin = QStringLiteral("10:00:01:00");
    event.sourceout = event.recordout = QStringLiteral("10:00:03:12");
    event.comment = QStringLiteral("Hello");
    event.filename = QStringLiteral("0012");
    EXPECT_EQ(event.dump(), QStringLiteral("003  0012     V     C        10:00:01:00 10:00:03:12 10:00:01:00 "
                                           "10:00:03:12* FROM CLIP NAME:  0012.TIF* FROM CLIP IS A STILL"));
    cEDL list;
    list.title = QStringLiteral("FILM.SRT");
    list.events << event;
    // The last event line ends in CR LF too, so the split leaves an empty fifth piece after the
    // heading and the event's three lines.
    const QStringList lines = list.dump().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("TITLE: FILM.SRT"));
    const QString line = lines[1];
    EXPECT_EQ(line.mid(0, 3), QStringLiteral("003"));       // columns 1-3
    EXPECT_EQ(line.mid(3, 2), QStringLiteral("  "));
    EXPECT_EQ(line.mid(5, 4), QStringLiteral("0012"));      // 6-9
    EXPECT_EQ(line.mid(14, 6), QStringLiteral("V     "));   // 15-20
    EXPECT_EQ(line.mid(20, 9), QStringLiteral("C        ")); // 21-29
    EXPECT_EQ(line.mid(29, 11), QStringLiteral("10:00:01:00")); // 30-40
    EXPECT_EQ(line.mid(41, 11), QStringLiteral("10:00:03:12")); // 42-52
    EXPECT_EQ(line.mid(53, 11), QStringLiteral("10:00:01:00")); // 54-64
    EXPECT_EQ(line.mid(65, 11), QStringLiteral("10:00:03:12")); // 66-76
    EXPECT_EQ(line.size(), 76);
    EXPECT_EQ(lines[2], QStringLiteral("* FROM CLIP NAME:  0012.TIF"));
    EXPECT_EQ(lines[3], QStringLiteral("* FROM CLIP IS A STILL"));
    EXPECT_EQ(lines[4], QString());
}

// The number has three columns, so only its last three digits are written: 1001 gives 001. A
// fourth digit would push each later column one place on.
TEST(cEDL, EventNumbersWrapAtOneThousand)
{
    for (auto [number, text] : {std::pair{1000, "000"}, {1001, "001"}, {999, "999"}}) {
        cEDLevent event;
        event.eventnr = number;
        EXPECT_EQ(event.dump().left(3), QString::fromLatin1(text));
    }
    cEDL empty;
    empty.title = QStringLiteral("X");
    EXPECT_EQ(empty.dump(), QStringLiteral("TITLE: X\r\n"));
}

// Titles 1, 3 and 5 become events. Title 2 has no times, and title 4 starts at 00:00:00:00, which
// counts as untimed. Events are numbered 1 to 3 while the tape keeps the title's own number, so
// the third event has tape 5.
TEST(cEDL, CreateEDLSkipsUntimedTitlesAndNumbersWithoutGaps)
{
    Lister converter;
    converter.clipnames = true;
    const QString in = QStringLiteral("10:00:01:00"), out = QStringLiteral("10:00:02:00");
    converter.titlelist.titles = {timed(1, in, out), timed(2, QString(), QString()), timed(3, in, out, {}),
                                  timed(4, QStringLiteral("00:00:00:00"), out), timed(5, in, out)};
    // Both ends lie outside the five titles and are held to the list, so this asks for all of
    // them.
    converter.CreateEDL(QStringLiteral("NAME"), -3, 99);
    ASSERT_EQ(converter.edls.size(), 1);
    const cEDL &edl = converter.edls[0];
    EXPECT_EQ(edl.title, QStringLiteral("NAME"));
    ASSERT_EQ(edl.events.size(), 3);
    EXPECT_EQ(edl.events[0].eventnr, 1);
    EXPECT_EQ(edl.events[2].eventnr, 3);
    EXPECT_EQ(edl.events[2].tape, 5);
    EXPECT_EQ(edl.events[0].comment, QStringLiteral("text"));
    EXPECT_TRUE(edl.events[1].comment.isEmpty()); // a title without lines
    converter.clipnames = false;
    converter.CreateEDL(QStringLiteral("NAME"), 0, 4);
    EXPECT_TRUE(converter.edls[1].events[0].comment.isEmpty());
    converter.titlelist.titles.clear();
    // An empty range still appends a list, one without events.
    converter.CreateEDL(QStringLiteral("EMPTY"), 0, -1);
    EXPECT_TRUE(converter.edls[2].events.isEmpty());
}

// The size of the range decides for all its events: with 255 titles, number 200 stays tape 200,
// with 256 it becomes 0 and the last one 256 - 200 = 56. A title numbered -1 keeps -1 in both
// cases.
TEST(cEDL, TapesAreTitleNumbersModulo200FromARangeOf256)
{
    for (const int count : {255, 256}) {
        Lister converter;
        for (int n = 1; n <= count; ++n)
            converter.titlelist.titles << timed(n, QStringLiteral("10:00:01:00"), QStringLiteral("10:00:02:00"));
        converter.titlelist.titles[0].eventnr = -1; // never numbered
        converter.CreateEDL(QStringLiteral("N"), 0, count - 1);
        const auto &events = converter.edls[0].events;
        EXPECT_EQ(events[0].tape, -1);
        EXPECT_EQ(events[198].tape, 199);
        EXPECT_EQ(events[199].tape, count == 256 ? 0 : 200);
        EXPECT_EQ(events.last().tape, count == 256 ? 56 : 255);
    }
}

TEST(cEDL, AsciiconvertReplacesHighBytesAndEndsWithZero)
{
    EXPECT_EQ(cEDLevent::asciiconvert(QString()), QByteArray(1, '\0'));
    // The accented letter is two bytes in UTF-8, and each becomes a question mark. The length 4
    // takes the closing zero into the expected bytes.
    EXPECT_EQ(cEDLevent::asciiconvert(QStringLiteral("\u00E9a")), QByteArray("??a\0", 4));
}
