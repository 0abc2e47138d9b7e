/*
 * Drives the converter for xmeml documents, the XML that Final Cut Pro exports, with small
 * documents built in memory, and compares the resulting titles, messages and tallies with exact
 * expected text. The helpers nest: textItem goes into track, track into sequence, sequence into
 * xml, and the bytes of that go to convert, which sets up a converter, runs it and returns the
 * dump of its title list. Tests that look at more than the dump own the converter themselves and
 * read its messages, unusabletimes and edls afterwards. Cancelling and progress call Convert
 * directly, since they must attach an object before the run.
 */
#include "ConverterHarness.h"

#include "import/FCPXMLConverter.h"
#include "platform/CancelToken.h"

#include <gtest/gtest.h>

#include <algorithm>

using ConverterHarness::Settings;

namespace {

// A Text generator item, as Final Cut Pro writes one.
QString textItem(int start, int end, const QString &text, const QString &effect = QStringLiteral("Text"))
{
    // The text goes in unescaped, so a case can write entities such as &#13; and have the
    // converter decode them. Effect and text are filled by one two-argument arg call: a "%1"
    // inside the text would stay as it is, where a chain of single calls could replace it.
    return QStringLiteral("<generatoritem id=\"t\"><name>Text</name><start>%1</start><end>%2</end>"
                          "<effect><name>Text</name><effectid>%3</effectid><effecttype>generator</effecttype>"
                          "<parameter><parameterid>str</parameterid><name>Text</name><value>%4</value></parameter>"
                          "<parameter><parameterid>fontname</parameterid><value>Lucida</value></parameter>"
                          "</effect></generatoritem>\n")
        .arg(start)
        .arg(end)
        .arg(effect, text);
}

// The timebase written is 25 whatever rate a test converts at. The tests at 29.97 and 30 rely on
// the rate set on the converter deciding the labels: there 30 frames are one second, not one
// second and five frames.
QString sequence(const QString &tracks, const QString &timecode = QStringLiteral("10:00:00:00"))
{
    // Only an empty timecode leaves the element out. A blank one, " ", still writes it, and the
    // two are read differently: without the element labels count from 01:00:00:00, while a blank
    // one is refused and leaves the titles untimed.
    const QString tc = timecode.isEmpty()
        ? QString()
        : QStringLiteral("<timecode><rate><timebase>25</timebase></rate><string>%1</string></timecode>").arg(timecode);
    return QStringLiteral("<sequence id=\"s\"><name>Seq</name>%1<media><video><format/>%2</video></media></sequence>")
        .arg(tc, tracks);
}

QString xml(const QString &sequences)
{
    // The length of this declaration matters to the encoding test, which expects exact columns in
    // it. The line feeds here and at the end of each text item are the ones the line-end test
    // swaps for other line ends.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE xmeml>\n<xmeml version=\"4\">") +
           sequences + QStringLiteral("</xmeml>\n");
}

QString track(const QString &items)
{
    return QStringLiteral("<track>") + items + QStringLiteral("</track>");
}

// Settings and seed have to be in place before Convert runs. The converter belongs to the caller,
// so what the run left in it besides the titles can still be checked after the dump is returned.
QString convert(FCPXMLConverter &converter, const QByteArray &bytes, const QString &rate = QStringLiteral("25"))
{
    Settings settings{rate};
    settings.apply(converter);
    converter.random.seed(7);
    converter.Convert(ImportContent::fromBytes(bytes), QString());
    return converter.titlelist.dump(true);
}

// For tests that need the dump alone: the converter, with its messages and tallies, is gone on
// return.
QString convert(const QString &text, const QString &rate = QStringLiteral("25"))
{
    FCPXMLConverter converter;
    return convert(converter, text.toUtf8(), rate);
}

} // namespace

TEST(FCPXMLConverter, Sequences)
{
    // In the dumps "\r" parts the lines of a title and "\r\r" parts titles. Labels are the first
    // sequence's timecode plus the frame count at 25 a second: item 50 to 100 after 10:00:00:00
    // gives 10:00:02:00 to 10:00:04:00. Item 75 of the second sequence gives 10:00:03:00, its own
    // 20:00:00:00 being passed over. Decoding &amp; last is what keeps "&amp;#13;" as the literal
    // text "&#13;" and not a line break.
    const struct {
        const char *why;
        QString xml;
        const char *dump; // UTF-8
    } cases[] = {
        {"one item", xml(sequence(track(textItem(50, 100, "Hello&#13;World")))),
         "/file 0001\r/tc 10:00:02:00 10:00:04:00\rHello\rWorld"},
        {"no sequence timecode", xml(sequence(track(textItem(0, 25, "A")), QString())),
         "/file 0001\r/tc 01:00:00:00 01:00:01:00\rA"},
        // Read by the rule of labels, field by field.
        {"a sequence timecode of fields of one digit", xml(sequence(track(textItem(0, 25, "A")), QStringLiteral("10:00:00:0"))),
         "/file 0001\r/tc 10:00:00:00 10:00:01:00\rA"},
        {"a sequence timecode of digits alone", xml(sequence(track(textItem(0, 25, "A")), QStringLiteral("10000000"))),
         "/file 0001\r/tc 10:00:00:00 10:00:01:00\rA"},
        {"other generators take no number",
         xml(sequence(track(textItem(0, 25, "A") + textItem(25, 50, "x", "Slug") + textItem(50, 75, "B")))),
         "/file 0001\r/tc 10:00:00:00 10:00:01:00\rA\r\r/file 0002\r/tc 10:00:02:00 10:00:03:00\rB"},
        {"second track after the first, second sequence against the first's start",
         xml(sequence(track(textItem(0, 25, "A")) + track(textItem(25, 50, "B"))) +
             sequence(track(textItem(75, 100, "C")), QStringLiteral("20:00:00:00"))),
         "/file 0001\r/tc 10:00:00:00 10:00:01:00\rA\r\r/file 0002\r/tc 10:00:01:00 10:00:02:00\rB\r\r"
         "/file 0003\r/tc 10:00:03:00 10:00:04:00\rC"},
        {"empty and blank pieces give no line", xml(sequence(track(textItem(0, 25, "&#13;  &#13; a &#13;")))),
         "/file 0001\r/tc 10:00:00:00 10:00:01:00\ra"},
        {"empty text", xml(sequence(track(textItem(0, 25, "")))), "/file 0001\r/tc 10:00:00:00 10:00:01:00"},
        {"entities once each, &amp; last",
         xml(sequence(track(textItem(0, 25, "&quot;a&quot; &LT;b&gt; &amp;amp; &amp;#13; caf\u00E9 \u00E0")))),
         "/file 0001\r/tc 10:00:00:00 10:00:01:00\r\"a\" <b> &amp; &#13; caf\u00E9 \u00E0"},
        {"no video", xml(QStringLiteral("<sequence><media><audio>") + textItem(0, 25, "A") +
                         QStringLiteral("</audio></media></sequence>")),
         ""},
        {"upper-case names", xml(sequence(track(textItem(0, 25, "A")).toUpper().replace("STR", "Str"))),
         "/file 0001\r/tc 10:00:00:00 10:00:01:00\rA"},
    };
    // A new converter for each case keeps titles and messages of one from reaching the next. One
    // edl is expected per document, not per sequence: the case with two sequences gives one, and
    // so does the case without video, which has no titles.
    for (const auto &c : cases) {
        FCPXMLConverter converter;
        EXPECT_EQ(convert(converter, c.xml.toUtf8()), QString::fromUtf8(c.dump)) << c.why;
        EXPECT_TRUE(converter.messages.isEmpty()) << c.why;
        EXPECT_EQ(converter.edls.size(), 1) << c.why;
    }
}

// An item past the end of the day after the sequence's timecode wraps to
// no label of the next day: it is skipped, counted and named by the label
// it would have, as every reader of labels does.
TEST(FCPXMLConverter, ItemsPastTheDayAreSkippedAndNamed)
{
    // The last label at 25 is 23:59:59:24, so from 23:59:59:00 an end of 24 frames fits and 25
    // does not. A title is named by the point that fails: with 60 to 70 that is the start, 2
    // seconds 10 frames on, 24:00:01:10; with 0 to 25 it is the end, 24:00:00:00. At 30 a day has
    // 2,592,000 frames, so two days and 30 frames give 48:00:01:00, which shows that the hours are
    // not reduced by whole days.
    const struct {
        const char *rate, *timecode;
        int start, end;
        const char *dump, *told;
    } cases[] = {
        {"25", "23:59:59:00", 0, 24, "/file 0001\r/tc 23:59:59:00 23:59:59:24\rA", ""},
        {"25", "23:59:59:00", 60, 70, "",
         "film.txt: 1 title has an unreadable or reversed time: title 1, \u201cA\u201d. Its time \u201c24:00:01:10\u201d "
         "cannot be read."},
        {"25", "23:59:59:00", 0, 25, "",
         "film.txt: 1 title has an unreadable or reversed time: title 1, \u201cA\u201d. Its time \u201c24:00:00:00\u201d "
         "cannot be read."},
        {"30", "00:00:00:00", 2592000 * 2 + 30, 2592000 * 2 + 60, "",
         "film.txt: 1 title has an unreadable or reversed time: title 1, \u201cA\u201d. Its time \u201c48:00:01:00\u201d "
         "cannot be read."},
    };
    for (const auto &c : cases) {
        FCPXMLConverter converter;
        const QString text = xml(sequence(track(textItem(c.start, c.end, QStringLiteral("A"))), QString::fromLatin1(c.timecode)));
        EXPECT_EQ(convert(converter, text.toUtf8(), QString::fromLatin1(c.rate)), QString::fromUtf8(c.dump))
            << c.timecode << " + " << c.start;
        EXPECT_EQ(converter.unusabletimes, QString::fromUtf8(c.told)) << c.timecode << " + " << c.start;
    }
}

// A sequence timecode the rule of labels refuses times no title: every
// title is kept untimed with its text, and named by that timecode.
TEST(FCPXMLConverter, ASequenceTimecodeTheLabelRuleRefusesKeepsTheTitlesUntimed)
{
    // The tally quotes the timecode without the blanks around it, so " " is quoted as nothing
    // between the quotation marks.
    const struct {
        const char *timecode;
        const char *told; // as the tally quotes it
    } cases[] = {
        {"24:00:00:00", "24:00:00:00"},
        {"10:00:0x:00", "10:00:0x:00"},
        {" 1:2:3:4:5 ", "1:2:3:4:5"},
        {" ", ""},
    };
    for (const auto &c : cases) {
        FCPXMLConverter converter;
        // The second item's frames would be past the day: they are not counted.
        const QString items = textItem(0, 25, QStringLiteral("A&#13;a")) + textItem(5000000, 5000025, QStringLiteral("B"));
        const QString text = xml(sequence(track(items), QString::fromLatin1(c.timecode)));
        // Untimed titles keep their numbers and lines but have no "/tc" line. Both count in the
        // tally, which names only the first, and the refusal goes to unusabletimes while messages
        // stays empty.
        EXPECT_EQ(convert(converter, text.toUtf8()), QStringLiteral("/file 0001\rA\ra\r\r/file 0002\rB")) << c.timecode;
        EXPECT_TRUE(converter.messages.isEmpty()) << c.timecode;
        EXPECT_EQ(converter.unusabletimes,
                  QStringLiteral("film.txt: 2 titles have unreadable or reversed times; the first is title 1, \u201cA\u201d. "
                                 "Its time \u201c%1\u201d cannot be read.")
                      .arg(QLatin1String(c.told)))
            << c.timecode;
        EXPECT_EQ(converter.edls.size(), 1) << c.timecode;
    }
}

TEST(FCPXMLConverter, TheXmlDeclarationWithinEightyBytes)
{
    const QString body = xml(sequence(track(textItem(0, 25, "A"))));
    // The declaration need only begin within the first 80 bytes. After 79 blanks its "<" is the
    // 80th byte and the document is read; after 80 blanks it is the 81st, and the run ends with a
    // message, no titles and no edl.
    for (const int before : {0, 79, 80}) {
        FCPXMLConverter converter;
        const QString dump = convert(converter, (QString(before, u' ') + body).toUtf8());
        if (before < 80) {
            EXPECT_EQ(dump, QStringLiteral("/file 0001\r/tc 10:00:00:00 10:00:01:00\rA")) << before;
            EXPECT_TRUE(converter.messages.isEmpty());
        } else {
            EXPECT_EQ(dump, QString());
            EXPECT_EQ(converter.messages, QStringList{QStringLiteral("This is not an XML document")});
            EXPECT_TRUE(converter.edls.isEmpty());
        }
    }
    // Empty input takes the same refusal as a document whose declaration comes too late.
    FCPXMLConverter empty;
    EXPECT_EQ(convert(empty, QByteArray()), QString());
    EXPECT_EQ(empty.messages, QStringList{QStringLiteral("This is not an XML document")});
}

// An encoding in the declaration that is no name makes no XML document, as
// the other XML readers and libxml2 have it: refused, placed where they
// place it.
TEST(FCPXMLConverter, AnEncodingThatIsNoNameIsRefused)
{
    const QString body = xml(sequence(track(textItem(0, 25, "A"))));
    const struct {
        const char *before, *encoding, *told;
    } cases[] = {
        {"", "ISO_8859-1:1987", "line 1, column 48: ISO_8859-1:1987 is an invalid encoding name."},
        {"", "ISO 8859-1", "line 1, column 43: ISO 8859-1 is an invalid encoding name."},
        {"\r\n \n", "", "line 3, column 33:  is an invalid encoding name."},
    };
    for (const auto &c : cases) {
        FCPXMLConverter converter;
        const QString text = QLatin1String(c.before)
            + QString(body).replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"%1\"").arg(QLatin1String(c.encoding)));
        EXPECT_EQ(convert(converter, text.toUtf8()), QString()) << c.encoding;
        EXPECT_EQ(converter.messages,
                  QStringList{QStringLiteral("This is not well-formed XML (%1)").arg(QLatin1String(c.told))})
            << c.encoding;
    }
    // Only the form of the name is judged: letters, digits, "_" and "." pass, and the document
    // converts although the name is a made-up one.
    FCPXMLConverter named;
    EXPECT_EQ(convert(named, QString(body).replace(QStringLiteral("UTF-8"), QStringLiteral("latin_1.x")).toUtf8()),
              QStringLiteral("/file 0001\r/tc 10:00:00:00 10:00:01:00\rA"));
    EXPECT_TRUE(named.messages.isEmpty());
}

TEST(FCPXMLConverter, FrameRates)
{
    // The ";" in the sequence's timecode does not choose the kind of label; the rate does. The
    // same document is labelled with ";" at 29.97 and with ":" at 30.
    const QString list = xml(sequence(track(textItem(30, 60, "A")), QStringLiteral("01:00:00;00")));
    EXPECT_EQ(convert(list, QStringLiteral("29.97")), QStringLiteral("/file 0001\r/tc 01:00:01;00 01:00:02;00\rA"));
    EXPECT_EQ(convert(list, QStringLiteral("30")), QStringLiteral("/file 0001\r/tc 01:00:01:00 01:00:02:00\rA"));
}

TEST(FCPXMLConverter, GetNextItem)
{
    FCPXMLConverter converter;
    const QString text = QStringLiteral("<a><b x=\"1\">one</b><startx>two</startx><c/>after<d>");
    // On success position is the index where the content starts: "<a>" takes 0 to 2 and the b tag
    // 3 to 11, so "one" starts at 12. When a step of the path is not found, position is the start
    // plus one, 14 from 13, even if an earlier step matched, as with "a/zz". For "d" the tag is
    // found but no content ends after it, so position is just behind the tag, at 51.
    const struct {
        int start;
        const char *path;
        bool found;
        const char *content;
        int position;
    } cases[] = {
        {0, "a/b", true, "one", 12},
        {0, "start", true, "two", 27},  // a longer name that begins with it
        {0, "c", true, "after", 43},    // an empty element: the text after it
        {13, "b", false, "-", 14},      // end tags never match
        {0, "d", false, "-", 51},       // no "<" after the content
        {0, "a/zz", false, "-", 1},
    };
    for (const auto &c : cases) {
        // These starting values are ones no case could produce by reading. They show that a failed
        // search leaves content untouched but still sets position, so a caller can't take a
        // changed position for a find.
        QString content = QStringLiteral("-");
        qint32 position = -5;
        EXPECT_EQ(converter.GetNextItem(c.start, text, QLatin1String(c.path), content, position), c.found) << c.path;
        EXPECT_EQ(content, QLatin1String(c.content)) << c.path;
        EXPECT_EQ(position, c.position) << c.path;
    }
}

TEST(FCPXMLConverter, CancelStopsAtTheCurrentItem)
{
    QString items;
    for (int i = 0; i < 30; ++i)
        items += textItem(i * 25, i * 25 + 20, QStringLiteral("T"));
    FCPXMLConverter converter;
    Settings settings;
    settings.apply(converter);
    CancelToken cancel;
    // Cancelled before the run begins, so the result doesn't hang on timing. One title of the 30
    // is still expected, as the item in hand is finished before the converter stops, and the edl
    // is still made for what was read.
    cancel.cancel();
    converter.cancel = &cancel;
    converter.Convert(ImportContent::fromBytes(xml(sequence(track(items))).toUtf8()), QString());
    EXPECT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_EQ(converter.edls.size(), 1);
}

// The seeded generator spaces the reports alike on every run.
TEST(FCPXMLConverter, ProgressFromTheSeededGenerator)
{
    QString items;
    for (int i = 0; i < 200; ++i)
        items += textItem(i * 25, i * 25 + 20, QStringLiteral("T"));
    const QByteArray bytes = xml(sequence(track(items))).toUtf8();
    QList<QList<int>> reports;
    for (int r = 0; r < 2; ++r) {
        class Recorder : public Progress {
        public:
            // Keeps just the first argument of each report, in order of arrival, for the
            // comparisons below.
            void report(int value, int, const QString &) override { values << value; }
            QList<int> values;
        } recorder;
        FCPXMLConverter converter;
        Settings settings;
        settings.apply(converter);
        // Both rounds need the same seed, set before Convert: the generator decides at which items
        // a report is made, and the two lists are compared value by value.
        converter.random.seed(11);
        converter.myprogress = &recorder;
        converter.Convert(ImportContent::fromBytes(bytes), QString());
        EXPECT_EQ(converter.titlelist.titles.size(), 200);
        reports << recorder.values;
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_GT(reports[0].size(), 5);  // about one item in ten
    EXPECT_LT(reports[0].size(), 40);
    // Reports may repeat a value but must not go back, and the last must not exceed 100.
    EXPECT_TRUE(std::is_sorted(reports[0].begin(), reports[0].end()));
    EXPECT_LE(reports[0].last(), 100);
}

// The file's own line ends are bytes between elements: any of them reads alike.
TEST(FCPXMLConverter, EveryLineEndReadsAlike)
{
    // The break inside the first title is written as &#13;, so replacing the raw line feeds leaves
    // it alone. Only the line ends after the declaration, after the items and at the end of the
    // document change.
    const QString list = xml(sequence(track(textItem(0, 25, "A&#13;B") + textItem(25, 50, "C"))));
    for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
        EXPECT_EQ(convert(QString(list).replace(u'\n', QLatin1String(lineEnd))),
                  QStringLiteral("/file 0001\r/tc 10:00:00:00 10:00:01:00\rA\rB\r\r/file 0002\r/tc 10:00:01:00 10:00:02:00\rC"));
    }
}

// An item's start is a frame count: blanks beside it are no part of it; an
// empty one, a sign (-1, an edge in a transition) or another character is
// a point the item does not set: its title is kept untimed and named, the
// items around it kept.
TEST(FCPXMLConverter, AFrameCountOfDigitsOnly)
{
    // A fraction is allowed after digits, so "50.0" reads as 50 and gives 10:00:02:00, while ".5",
    // with no digit before the point, is refused. A refused start also costs the title its valid
    // end of 75, as no "/tc" line is dumped.
    const struct {
        const char *start;
        const char *second; // the second title's dump
        bool named;
    } cases[] = {
        {" 50 ", "/file 0002\r/tc 10:00:02:00 10:00:03:00\rB", false},
        {"50.0", "/file 0002\r/tc 10:00:02:00 10:00:03:00\rB", false},
        {"5x", "/file 0002\rB", true},
        {"", "/file 0002\rB", true},
        {"-1", "/file 0002\rB", true},
        {"+50", "/file 0002\rB", true},
        {".5", "/file 0002\rB", true},
    };
    for (const auto &c : cases) {
        FCPXMLConverter converter;
        const QString b = textItem(987654, 75, QStringLiteral("B")).replace(QStringLiteral("987654"), QLatin1String(c.start));
        const QString text = xml(sequence(track(textItem(0, 25, QStringLiteral("A")) + b + textItem(100, 125, QStringLiteral("C")))));
        const QString first = QStringLiteral("/file 0001\r/tc 10:00:00:00 10:00:01:00\rA\r\r");
        const QString second = QString::fromLatin1(c.second) + QStringLiteral("\r\r");
        const QString third = QStringLiteral("/file 0003\r/tc 10:00:04:00 10:00:05:00\rC");
        // The title after the refused one is still number 3: an untimed title keeps its place in
        // the count.
        EXPECT_EQ(convert(converter, text.toUtf8()), first + second + third) << "[" << c.start << "]";
        EXPECT_EQ(converter.unusabletimes,
                  !c.named ? QString()
                           : QStringLiteral("film.txt: 1 title has an unreadable or reversed time: title 2, \u201cB\u201d. "
                                            "Its time \u201c%1\u201d cannot be read.")
                                 .arg(QLatin1String(c.start)))
            << "[" << c.start << "]";
    }
}
