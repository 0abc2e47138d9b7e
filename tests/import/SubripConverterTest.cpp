#include "ConverterHarness.h"
#include "OutsideTools.h"
#include "SubripAngleTexts.h"
#include "TestEnvironment.h"
#include "TestText.h"
#include "export/SubtitleReaderOracle.h"

#include "import/ImportSession.h"
#include "import/SubripConverter.h"
#include "platform/CancelToken.h"

#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using ConverterHarness::Settings;

TEST(SubripConverter, ConvertTCGivesTheNearestFrame)
{
    const std::vector<ConverterHarness::TimeCase> cases({
        {"25", "00:00:02,999", "00:00:03:00"},  // 74.975 frames
        {"25", "00:00:02,979", "00:00:02:24"},  // 74.475
        {"25", "00:00:20,480", "00:00:20:12"},
        {"25", "00:00:20,500", "00:00:20:13"},  // halfway goes up
        {"24", "00:00:01,958", "00:00:01:23"},  // what the writer gives frame 23
        {"24", "00:00:01,999", "00:00:02:00"},
        {"30", "01:02:03,999", "01:02:04:00"},  // the next second
        {"30", "00:00:01,033", "00:00:01:01"},
        {"25", "00:00:01.000", "00:00:01:00"},
        {"25", "00:00:20,5", "00:00:20:00"},    // 5 milliseconds, not 500
        {"25", "0:00:01,480", "00:00:01:12"},   // one hour digit
        {"25", "00:00:00,040 X1:100", "00:00:00:01"},
        {"25", "00:00:00,040\tX1:100", "00:00:00:01"},
        {"25", "00:00:05", "00:00:05:00"},
        {"25", "", "00:00:00:00"},
        {"25", "24:00:01,040", nullptr},        // past the day's end: none, never the next day's label
        {"25", "23:59:59,999", "23:59:59:24"},  // nearest to the day's end: its last label
        {"25", "00:99:00,000", "01:39:00:00"},  // minutes past 59 count on
        {"25", "00:0a:01,000", "00:00:01:00"},  // each field's leading number
        {"25", "01:02:03:04,000", "02:03:04:00"}, // the seconds are the last field
        // The frame shown at that time: at 23.98, 1.5 s is frame 35.96, and
        // 10 hours are 36 seconds before the label 10:00:00:00.
        {"23.98", "00:00:01,500", "00:00:01:12"},
        {"23.98", "00:00:01,958", "00:00:01:23"},
        {"23.98", "10:00:00,000", "09:59:24:01"},
        {"23.98", "10:00:36,000", "10:00:00:00"},
        {"23.98", "24:01:26,358", "23:59:59:23"}, // the last label of the day
        {"29.97", "19:54:14,383", "19:54:14;14"},
        {"29.97", "23:59:59,880", "23:59:59;29"},
        {"29.97", "00:00:01,000", "00:00:01;00"},
        {"29.97", "00:00:01,967", "00:00:01;29"},
        // Second 00 of a dropped minute starts at label 02.
        {"29.97", "00:01:00,067", "00:01:00;02"},
        {"29.97", "00:01:00,967", "00:01:00;29"},
        {"29.97", "00:10:00,000", "00:10:00;00"},
    });
    ConverterHarness::expectConvertTC<SubripConverter>(cases);
    // An entry's times, however the import reads their shape, are the same
    // where it keeps the title (a time that is no time of day drops it;
    // minutes past 59 run on there too).
    const QStringList dropped = {"", "24:00:01,040", "00:0a:01,000", "01:02:03:04,000"};
    for (const ConverterHarness::TimeCase &c : cases) {
        SubripConverter converter;
        Settings settings{QString::fromLatin1(c.rate)};
        const QString time = QString::fromUtf8(c.time);
        const QString text = QStringLiteral("1\n") + time + QStringLiteral(" --> ") + time + QStringLiteral("\nA\n");
        const QString timecode = QString::fromLatin1(c.timecode);
        EXPECT_EQ(ConverterHarness::convert(converter, text, settings),
                  dropped.contains(time) ? QString()
                                         : QStringLiteral("/file 0001\r/tc ") + timecode + u' ' + timecode
                                               + QStringLiteral("\rA"))
            << c.rate << " " << c.time;
    }
}

TEST(SubripConverter, EntriesBecomeTitles)
{
    SubripConverter converter;
    Settings settings;
    const QString text = QStringLiteral(
        "1\n00:00:01,000 --> 00:00:03,500\nHello\nWorld\n\n"
        "2\n00:00:04,000 --> 00:00:05,000\n\n"              // no text: a title without text
        "7\n00:00:06,000 --> 00:00:07,000 X1:10 X2:20\n<i>Seven</i>\n\n"
        "8\n00:00:08,000\nNo arrow\n\n"                   // no timing line: skipped
        "9\n00:00:09,000 --> 00:00:10,000\nNine\n"
        "10\n00:00:11,000 --> 00:00:12,000\nNo empty line before\n");
    EXPECT_EQ(ConverterHarness::convert(converter, text, settings),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:03:13\rHello\rWorld\r\r"
                             "/file 0002\r/tc 00:00:04:00 00:00:05:00\r\r"
                             "/file 0007\r/tc 00:00:06:00 00:00:07:00\r<i>Seven</i>\r\r"
                             "/file 0009\r/tc 00:00:09:00 00:00:10:00\rNine\r\r"
                             "/file 0010\r/tc 00:00:11:00 00:00:12:00\rNo empty line before"));
    EXPECT_EQ(converter.messages,
              QStringList{"film.txt: 1 block was skipped: it does not begin with a number line and a timing line. "
                          "It is at line 13: \u201c8\u201d."});
    ASSERT_EQ(converter.edls.size(), 1);
    EXPECT_EQ(converter.edls[0].title, QStringLiteral("FILM.TXT"));
    EXPECT_EQ(converter.edls[0].events.size(), 5);
}

// Any number of empty (or blank) lines separates entries; text between
// entries that is none is skipped and told.
TEST(SubripConverter, EmptyLinesBetweenEntries)
{
    SubripConverter converter;
    Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter, QStringLiteral("\r\r1\r00:00:01,000 --> 00:00:02,000\rA\r\r\r"
                                                                  "2\r00:00:03,000 --> 00:00:04,000\rB\r\r  \r\r"
                                                                  "stray line\r\r\r"
                                                                  "3\r00:00:05,000 --> 00:00:06,000\rC\r\r\r"),
                                        settings),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\rA\r\r/file 0002\r/tc 00:00:03:00 00:00:04:00\rB\r\r"
                             "/file 0003\r/tc 00:00:05:00 00:00:06:00\rC"));
    EXPECT_EQ(converter.messages.size(), 1);
    SubripConverter empty;
    EXPECT_EQ(ConverterHarness::convert(empty, QString(), settings), QString());
    EXPECT_TRUE(empty.messages.isEmpty());
    EXPECT_EQ(empty.edls.size(), 1);
    EXPECT_EQ(ConverterHarness::convert(empty, QStringLiteral("\r \r\t\r"), settings), QString());
}

// Blocks that are no entry are counted and the first named, by the line it
// begins at in the file and its first words; entries with a timing and no
// text are titles without text, a file of only those one of timed titles.
TEST(SubripConverter, SkippedBlocksAndEntriesWithoutText)
{
    const struct {
        const char *file;
        ImportOutcome outcome;
        QStringList messages;
        int titles;
    } cases[] = {
        {"1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n\r\nstray line\r\n\r\nx\r\n\r\n"
         "3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n",
         ImportOutcome::Converted,
         {"film.srt: 2 blocks were skipped: they do not begin with a number line and a timing line. "
          "The first is at line 6: \u201cstray line\u201d."},
         2},
        {"2\n00:00:01,000\nno arrow\n\n3\n00:00:05,000 --> 00:00:06,000\nC\n", ImportOutcome::Converted,
         {"film.srt: 1 block was skipped: it does not begin with a number line and a timing line. "
          "It is at line 1: \u201c2\u201d."},
         1},
        {"  A line far longer than a message quotes, cut where it runs long\n\n"
         "3\n00:00:05,000 --> 00:00:06,000\nC\n",
         ImportOutcome::Converted,
         {"film.srt: 1 block was skipped: it does not begin with a number line and a timing line. "
          "It is at line 1: \u201cA line far longer than a message quotes\u2026\u201d."},
         1},
        // Without a title the file is refused, its skipped blocks untold.
        {"no entry\n", ImportOutcome::Failed,
         {"The file \"film.srt\" could not be converted as \"Subrip (.srt)\": no title in it has a timing."},
         0},
        {"1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\n", ImportOutcome::Converted, {}, 2},
        {"1\n00:00:01,000 --> 00:00:02,000\n", ImportOutcome::Converted, {}, 1},
        {"1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n", ImportOutcome::Converted, {}, 2},
        // Entries that begin with their timing line are skipped, and a file
        // of only those is refused for what they lack.
        {"1\n00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n", ImportOutcome::Converted,
         {"film.srt: 1 block was skipped: it does not begin with a number line and a timing line. "
          "It is at line 5: \u201c00:00:03,000 --> 00:00:04,000\u201d."},
         1},
        {"00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n\nstray line\n", ImportOutcome::Failed,
         {"The file \"film.srt\" could not be converted as \"Subrip (.srt)\": "
          "its 2 entries lack the number line before their timing line."},
         0},
        {"00:00:01,000 --> 00:00:02,000\nA\n", ImportOutcome::Failed,
         {"The file \"film.srt\" could not be converted as \"Subrip (.srt)\": "
          "its one entry lacks the number line before its timing line."},
         0},
        // An entry of its timing alone is a timed title: the file is none to refuse.
        {"00:00:01,000 --> 00:00:02,000\n\n1\n00:00:03,000 --> 00:00:04,000\n", ImportOutcome::Converted,
         {"film.srt: 1 block was skipped: it does not begin with a number line and a timing line. "
          "It is at line 1: \u201c00:00:01,000 --> 00:00:02,000\u201d."},
         1},
    };
    for (const auto &c : cases) {
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Subrip (.srt)"),
                                                                  QStringLiteral("UTF-8"), QStringLiteral("film.srt"),
                                                                  QByteArray(c.file));
        EXPECT_EQ(status.outcome, c.outcome) << c.file;
        EXPECT_EQ(status.messages.join(u'|').toStdString(), c.messages.join(u'|').toStdString()) << c.file;
        EXPECT_EQ(session.titlelist().count(QStringLiteral("/tc ")), c.titles) << c.file;
    }
}

// The bytes the chosen encoding cannot read are told also when the run then
// fails, as it is what tells the user to choose another encoding.
TEST(SubripConverter, BytesNotInTheEncodingAreToldWhenTheRunFails)
{
    const struct {
        QByteArray bytes;
        ImportOutcome outcome;
        QStringList messages;
    } cases[] = {
        {QByteArray(4096, '\xFF'), ImportOutcome::Failed,
         {"The file \"bad.srt\" could not be converted as \"Subrip (.srt)\": no title in it has a timing.",
          "bad.srt: 4096 bytes of this file are not valid in the text encoding \u201cUTF-8\u201d and were replaced; "
          "choose another encoding to read them."}},
        {QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\xFF\n"), ImportOutcome::Converted,
         {"bad.srt: 1 byte of this file is not valid in the text encoding \u201cUTF-8\u201d and was replaced; "
          "choose another encoding to read it."}},
        {QByteArray("prose, no titles\n"), ImportOutcome::Failed,
         {"The file \"bad.srt\" could not be converted as \"Subrip (.srt)\": no title in it has a timing."}},
    };
    for (const auto &c : cases) {
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Subrip (.srt)"),
                                                                  QStringLiteral("UTF-8"), QStringLiteral("bad.srt"), c.bytes);
        EXPECT_EQ(status.outcome, c.outcome) << c.bytes.left(20).toHex().toStdString();
        EXPECT_EQ(status.messages, c.messages) << c.bytes.left(20).toHex().toStdString();
    }
}

// The title list's own tags stay (in lower case); the others other programs
// write, such as font colours, go.
TEST(SubripConverter, TagsOtherThanItalicBoldAndUnderlineAreDropped)
{
    const struct {
        const char *line;
        const char *text;
    } cases[] = {
        {"<font color=\"#ffff00\">Yellow</font> words", "Yellow words"},
        {"<FONT face='Arial' size=\"3\">A</FONT>", "A"},
        {"<I>Loud</I> <b>bold</b> <u >under</u>", "<i>Loud</i> <b>bold</b> <u>under</u>"},
        {"<i><font color=red>both</font></i>", "<i>both</i>"},
        {"a < b and 3 <4> c > d", "a < b and 3  c > d"}, // as players hide "<4>"
        {"a < b and c > d.", "a <b> d."},            // "b" after blanks names a face
        {"<s>struck</s> <span class=x>span</span>", "struck span"},
        {"unclosed <font", "unclosed <font"},
    };
    for (const auto &c : cases) {
        SubripConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\r") + QString::fromUtf8(c.line),
                                  settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.line;
        EXPECT_EQ(converter.titlelist.titles[0].lines, QStringList{QString::fromUtf8(c.text)}) << c.line;
    }
}

// The lines of each title a SubRip file of the angle text table gives.
QList<QStringList> titleLinesOfTheAngleTexts()
{
    SubripConverter converter;
    Settings settings;
    ConverterHarness::convert(converter, QString::fromUtf8(SubripAngleTexts::file()), settings);
    QList<QStringList> titles;
    for (const cTitle &title : converter.titlelist.titles)
        titles << title.lines;
    return titles;
}

// Angle text as players show it: kept as written, dropped as markup, read
// as a face or as a line end.
TEST(SubripConverter, AngleTextReadsAsPlayersShowIt)
{
    const std::vector<SubripAngleTexts::AngleText> &rows = SubripAngleTexts::rows();
    const QList<QStringList> titles = titleLinesOfTheAngleTexts();
    ASSERT_EQ(titles.size(), qsizetype(rows.size()));
    for (qsizetype i = 0; i < titles.size(); ++i)
        EXPECT_EQ(titles[i].join(u'\n').toStdString(), rows[size_t(i)].read.toStdString()) << rows[size_t(i)].text.toStdString();
}

// ffmpeg, on which the players are built, reads the same file so.
TEST(SubripConverter, FfmpegReadsTheAngleTextsTheSame)
{
    SKIP_WITHOUT("ffmpeg");
    SKIP_WITHOUT("ffprobe");
    const std::vector<SubripAngleTexts::AngleText> &rows = SubripAngleTexts::rows();
    const SubtitleReaderOracle::Reading reading =
        SubtitleReaderOracle::read(SubripAngleTexts::file(), QStringLiteral("film.srt"), QStringLiteral("ass"));
    EXPECT_EQ(reading.errors.toStdString(), "");
    ASSERT_EQ(reading.events.size(), qsizetype(rows.size()));
    for (qsizetype i = 0; i < reading.events.size(); ++i) {
        EXPECT_EQ(SubripAngleTexts::ffmpegLines(reading.events[i].text).toStdString(), rows[size_t(i)].read.toStdString())
            << rows[size_t(i)].text.toStdString();
    }
}

// Override codes as script writers put them into SubRip: the italic, bold
// and underline codes become the title list's tags, as a script's do, and
// every other code block goes (placement is not kept).
TEST(SubripConverter, OverrideCodesBecomeTagsOrGo)
{
    const struct {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"{\\an8}Top of the picture.", {"Top of the picture."}},
        {"{\\i1}Italic{\\i0} plain", {"<i>Italic</i> plain"}},
        {"{\\b1}bold{\\b0} {\\u1}under{\\u0}", {"<b>bold</b> <u>under</u>"}},
        {"{\\pos(192,50)}Placed", {"Placed"}},
        {"{\\i1}runs on\nthe next line{\\i0}", {"<i>runs on</i>", "<i>the next line</i>"}}, // balanced on each line
        {"{\\i1}left open\nto the end", {"<i>left open</i>", "<i>to the end</i>"}},
        {"{\\an8}\nBelow a line of codes only", {"Below a line of codes only"}}, // no empty line parts the title
        {"<i>Tagged</i> and {\\b1}coded", {"<i>Tagged</i> and <b>coded</b>"}},
        {"{\\i1}{\\i0}nothing switched", {"nothing switched"}},
        {"{\\i1}It{\\i0}\nx", {"<i>It</i>", "x"}},
        // Tags nest: the last opened closes first.
        {"{\\i1}{\\b1}x", {"<i><b>x</b></i>"}},
        {"{\\i1\\b1\\u1}b{\\i0}c", {"<i><b><u>b</u></b></i><b><u>c</u></b>"}},
        {"{\\b1}{\\i1}x{\\b0}y{\\i0}z", {"<i><b>x</b>y</i>z"}},
        {"{\\b1}x{\\i1}y{\\b0}z", {"<b>x<i>y</i></b><i>z</i>"}},
        {"{\\u1}a{\\b1}b\nc{\\u0}d", {"<u>a<b>b</b></u>", "<b><u>c</u>d</b>"}},
        {"{braces} without a code, {\\unclosed", {"{braces} without a code, {\\unclosed"}},
        {"{\\an8}", {""}},
        // A block ends at the first "}" after it; a "{\\" after the last "}" opens none.
        {"{\\i1}a{\\b1 b", {"<i>a{\\b1 b</i>"}},
        {"}{\\i1 after the last brace", {"}{\\i1 after the last brace"}},
        {"{\\i1{\\b1}z", {"<b>z</b>"}},
        {"{\\i1 x {\\b1}y{\\u1", {"<b>y{\\u1</b>"}},
        {"{\\i1{\\i1{\\i1", {"{\\i1{\\i1{\\i1"}},
    };
    for (const auto &c : cases) {
        SubripConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\r")
                                                 + QString::fromUtf8(c.text).replace(u'\n', u'\r'),
                                  settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.text;
        EXPECT_EQ(converter.titlelist.titles[0].lines, c.lines) << c.text;
    }

    // A long line of blocks that never close is kept as it stands.
    const QString unclosed = QStringLiteral("{\\i1").repeated(20000);
    SubripConverter converter;
    Settings settings;
    ConverterHarness::convert(converter, QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\r") + unclosed, settings);
    ASSERT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_EQ(converter.titlelist.titles[0].lines, QStringList{unclosed});
}

// A byte order mark names the encoding whatever encoding was chosen: the
// first entry is read as the others are.
TEST(SubripConverter, AByteOrderMarkOutweighsTheChosenEncoding)
{
    const QByteArray bytes = "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nGr\xC3\xBC\xC3\x9F" "e\n\n"
                             "2\n00:00:03,000 --> 00:00:04,000\nTwo\n";
    for (const char *encoding : {"Mac Roman", "Windows Latin1", "UTF-16", "UTF-8"}) {
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Subrip (.srt)"),
                                                                  QString::fromLatin1(encoding), QStringLiteral("bom.srt"),
                                                                  bytes);
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << encoding;
        EXPECT_EQ(status.messages, QStringList()) << encoding;
        EXPECT_EQ(session.encoding(), QStringLiteral("UTF-8")) << encoding;
        EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\rGr\u00FC\u00DFe\r\r"
                                                      "/file 0002\r/tc 00:00:03:00 00:00:04:00\rTwo"))
            << encoding;
    }
}

// A file as other programs write it: a byte order mark, CR LF, doubled
// empty lines, milliseconds off the frames, font tags and a control character.
TEST(SubripConverter, AFileOtherProgramsWrite)
{
    const QByteArray bytes = "\xEF\xBB\xBF" "1\r\n00:00:02,999 --> 00:00:04,021\r\n<font color=\"#00ff00\">Gr\xC3\xBCn</font>\r\n"
                             "\r\n\r\n"
                             "2\r\n00:00:05,013 --> 00:00:06,950\r\nTab\there, bell\x07 gone\r\n\r\n\r\n\r\n";
    ImportSession session;
    const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Subrip (.srt)"),
                                                              QStringLiteral("UTF-8"), QStringLiteral("other.srt"), bytes);
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_EQ(status.messages, QStringList());
    EXPECT_EQ(session.titlelist(), QStringLiteral("/file 0001\r/tc 00:00:03:00 00:00:04:01\rGr\u00FCn\r\r"
                                                  "/file 0002\r/tc 00:00:05:00 00:00:06:24\rTab\there, bell gone"));
}

// A file that is no SubRip at all is refused, naming the file and the format.
TEST(SubripConverter, AFileThatIsNoSubripIsRefused)
{
    QRandomGenerator random(47);
    QByteArray binary("\x7F" "ELF\x02\x01\x01", 7);
    binary.append(QByteArray(9, '\0'));
    for (int i = 0; i < 8000; ++i)
        binary.append(i % 5 == 0 ? '\0' : char(random.bounded(256)));
    binary.append("\n1\n2\nthree\n\nplain words\n");
    for (const QByteArray &bytes : {binary, QByteArray("Just some\nprose.\n\nNo times here.\n")}) {
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(
            session, QStringLiteral("Subrip (.srt)"), QStringLiteral("Windows Latin1"), QStringLiteral("ls.srt"), bytes);
        EXPECT_EQ(status.outcome, ImportOutcome::Failed);
        ASSERT_FALSE(status.messages.isEmpty());
        EXPECT_EQ(status.messages[0], "The file \"ls.srt\" could not be converted as \"Subrip (.srt)\": "
                                      "no title in it has a timing.");
        // The binary file's bytes that Windows Latin1 does not have are told too.
        EXPECT_EQ(status.messages.size(), bytes == binary ? 2 : 1);
        EXPECT_EQ(session.titlelist(), QString());
    }
}

// Numbers are the file's, gaps and repeats included; the line end after the
// last entry adds an empty line, not a text line.
TEST(SubripConverter, EntryNumbersComeFromTheFile)
{
    SubripConverter converter;
    Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter, QStringLiteral("5\r00:00:01,000 --> 00:00:02,000\rA\r\r"
                                                                  "5\r00:00:03,000 --> 00:00:04,000\rB\r\r"
                                                                  "2.9\r00:00:05,000 --> 00:00:06,000\rC\r"),
                                        settings),
              QStringLiteral("/file 0005\r/tc 00:00:01:00 00:00:02:00\rA\r\r/file 0005\r/tc 00:00:03:00 00:00:04:00\rB\r\r"
                             "/file 0002\r/tc 00:00:05:00 00:00:06:00\rC"));
}

TEST(SubripConverter, CancelKeepsTheTitlesSoFar)
{
    SubripConverter converter;
    Settings settings;
    settings.apply(converter);
    CancelToken cancel;
    cancel.cancel();
    converter.cancel = &cancel;
    converter.Convert(ImportContent::fromText(QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\rA\r\r"
                                                             "2\r00:00:03,000 --> 00:00:04,000\rB")),
                      QString());
    EXPECT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_EQ(converter.edls.size(), 1);
}

TEST(SubripConverter, WithoutACalculatorTheRunEndsWithTheSupportMessage)
{
    SubripConverter converter;
    converter.Convert(ImportContent::fromText(QStringLiteral("1\r00:00:01,000 --> 00:00:02,000\rA")), QString());
    EXPECT_TRUE(converter.titlelist.titles.isEmpty());
    ASSERT_EQ(converter.messages.size(), 1);
    EXPECT_TRUE(converter.messages[0].startsWith(QStringLiteral("Could not convert the file.")));
}

// A file ffmpeg wrote, read headless through the session as a user would.
TEST(SubripConverter, FfmpegFileThroughTheSession)
{
    ImportSession session;
    ASSERT_TRUE(session.setFormat(QStringLiteral("subrip (.SRT)")));
    ASSERT_TRUE(session.setEncoding(QStringLiteral("UTF-8")));
    const ImportStatus status =
        session.importFile(FileRef(TestEnvironment::fixture(QStringLiteral("import/subrip/ffmpeg.srt"))));
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_TRUE(status.messages.isEmpty());
    EXPECT_EQ(session.titlelist(),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:03:13\rHello, world.\rA second line.\r\r"
                             "/file 0002\r/tc 00:00:20:13 00:00:22:01\r<i>In italics</i>, caf\u00E9 d\u00E9j\u00E0 vu\r\r"
                             "/file 0003\r/tc 00:01:05:08 00:01:08:00\r\u041F\u0440\u0438\u0432\u0435\u0442, "
                             "\u043C\u0438\u0440!\r\r"
                             "/file 0004\r/tc 01:02:04:00 01:02:05:00\rThe last title"));
    EXPECT_EQ(session.documentTitle(), QStringLiteral("ffmpeg.srt titles"));
}

// ffmpeg's own SubRip reader gives the times; at 25 frames a second an in
// point is the frame nearest to its milliseconds.
TEST(SubripConverter, InPointsAgreeWithFfprobe)
{
    SKIP_WITHOUT("ffprobe");
    const QString path = TestEnvironment::fixture(QStringLiteral("import/subrip/ffmpeg.srt"));
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-of", "csv=p=0", "-show_entries", "packet=pts_time", path});
    ASSERT_TRUE(ffprobe.waitForFinished(30000));
    ASSERT_EQ(ffprobe.exitCode(), 0) << ffprobe.readAllStandardError().toStdString();
    const QStringList times = QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ImportSession session;
    session.setFormat(QStringLiteral("Subrip (.srt)"));
    session.setEncoding(QStringLiteral("UTF-8"));
    session.importFile(FileRef(path));
    const auto &titles = session.converter()->titlelist.titles;
    ASSERT_EQ(titles.size(), times.size());
    TimeCodeOld tc(25.0);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const qint64 milliseconds = qRound64(times[i].toDouble() * 1000);
        EXPECT_EQ(titles[i].start, tc.TCtoText(tc.FramesToTC(qint32((milliseconds * 25 + 500) / 1000)))) << i;
    }
}

// A title with a time that cannot be read is skipped, one that runs
// backwards is kept; the import says how many titles have such times and
// names the first, with why.
TEST(SubripConverter, UnreadableAndReversedTimesAreCountedAndTheFirstNamed)
{
    const auto import = [](const QByteArray &bytes) {
        ImportSession session;
        return ConverterHarness::importBytes(session, QStringLiteral("Subrip (.srt)"), QStringLiteral("UTF-8"),
                                             QStringLiteral("film.srt"), bytes);
    };
    ImportSession session;
    const ImportStatus broken = ConverterHarness::importBytes(
        session, QStringLiteral("Subrip (.srt)"), QStringLiteral("UTF-8"), QStringLiteral("film.srt"),
        "1\n00:00:01,000 --> 00:00:02,000\nFine\n\n"
        "2\n00:00:05,000 --> 00:00:02,000\nBackwards\n\n"
        "3\n00:00:xx,000 --> 00:00:09,000\nLetters\n\n"
        "4\n00:00:10,000 --> 99:99:99,999\nToo far\n");
    EXPECT_EQ(broken.outcome, ImportOutcome::Converted);
    EXPECT_EQ(broken.messages,
              (QStringList{s("film.srt: 3 titles have unreadable or reversed times; the first is title 2, "
                             "\u201cBackwards\u201d. It ends at 00:00:02:00, before it begins at 00:00:05:00.")}));
    EXPECT_EQ(session.titlelist(), s("/file 0001\r/tc 00:00:01:00 00:00:02:00\rFine\r\r"
                                     "/file 0002\r/tc 00:00:05:00 00:00:02:00\rBackwards"));
    EXPECT_EQ(import("1\n00:00:01,000 --> 00:00:02,000\nFine\n\n"
                     "2\n00:00:xx,000 --> 00:00:09,000\nLetters\n").messages,
              (QStringList{s("film.srt: 1 title has an unreadable or reversed time: title 2, \u201cLetters\u201d. "
                             "Its time \u201c00:00:xx,000\u201d cannot be read.")}));

    // The forms SubRip files take are read without a word; only a time that
    // is no time of day is unreadable.
    const struct {
        const char *time;
        bool readable;
    } forms[] = {
        {"00:00:01,480", true},  {"0:00:01,480", true},  {"00:00:01.480", true},
        {"00:00:20,5", true},    {"00:00:05", true},     {"00:00:00,040 X1:100", true},
        {"00:00:00,040\tX1:100", true}, // a tab before the position, as ffmpeg and srt read it
        {"23:59:59,999", true},  {"", false},            {"00:00:xx,000", false},
        {"99:99:99,999", false}, {"24:00:01,040", false}, {"00:99:00,000", false},
        {"00:00:60,000", false}, {"00:00:01,", false},    {"00:00:01,0a0", false},
        {"00:00:22,02222222222222222222222", false}, // a fraction is counted whole, without overflow: past the day
    };
    for (const auto &form : forms) {
        const QByteArray entry = QByteArray("1\n") + form.time + " --> 23:59:59,999\nText\n";
        EXPECT_EQ(import(entry).messages.isEmpty(), form.readable) << form.time;
    }

    // At 23.98 the day's last labels are shown after 24:00:00, as the writer
    // gives them; beyond the day's end a time is still unreadable.
    const struct {
        const char *rate, *time;
        bool readable;
    } dayEnds[] = {
        {"23.98", "24:01:26,358", true}, {"23.98", "24:01:26,400", false},
        {"25", "24:00:00,000", false},   {"29.97", "24:00:00,000", false},
    };
    for (const auto &day : dayEnds) {
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(day.rate))) << day.rate;
        const QByteArray entry = QByteArray("1\n23:59:00,000 --> ") + day.time + "\nText\n";
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Subrip (.srt)"),
                                                                  QStringLiteral("UTF-8"), QStringLiteral("film.srt"), entry);
        EXPECT_EQ(status.messages.isEmpty(), day.readable) << day.rate << " " << day.time;
    }
}

// At every rate a time is read against the end of the day's last label:
// past it the title is skipped, counted and named; a time within the day
// that is nearest to its end is the last label. No label wraps to the next
// day. At 23.98 the last labels stand after 24:00:00; at 29.97 (drop frame)
// the day ends at 23:59:59,9136.
TEST(SubripConverter, TheDaysEndAtEachRate)
{
    const struct {
        const char *rate, *in, *out;
        const char *read; // the title's "/tc" line, or the time named as unreadable when it is skipped
        bool skipped;
    } cases[] = {
        {"23.98", "00:00:01,000", "24:01:26,358", "/tc 00:00:01:00 23:59:59:23", false},
        {"23.98", "00:00:01,000", "24:01:26,399", "/tc 00:00:01:00 23:59:59:23", false},
        {"23.98", "00:00:01,000", "24:01:26,400", "24:01:26,400", true},
        {"23.98", "25:00:00,000", "25:00:01,000", "25:00:00,000", true},
        {"24", "00:00:01,000", "23:59:59,999", "/tc 00:00:01:00 23:59:59:23", false},
        {"24", "00:00:01,000", "24:00:00,000", "24:00:00,000", true},
        {"25", "23:59:59,990", "23:59:59,999", "/tc 23:59:59:24 23:59:59:24", false},
        {"25", "00:00:01,000", "24:00:00,000", "24:00:00,000", true},
        {"25", "24:00:30,000", "24:00:32,000", "24:00:30,000", true},
        {"25", "25:00:00,000", "25:00:02,000", "25:00:00,000", true},
        {"25", "99:00:00,000", "99:00:02,000", "99:00:00,000", true},
        {"25", "100:00:00,000", "100:00:02,000", "100:00:00,000", true},    // three hour digits
        {"25", "00:00:05,000", "00:00:06,111111111", "00:00:06,111111111", true},       // milliseconds in 9 digits
        {"25", "00:00:05,000", "00:00:06,111111111111", "00:00:06,111111111111", true}, // and in 12
        {"29.97", "23:59:59,880", "23:59:59,913", "/tc 23:59:59;29 23:59:59;29", false},
        {"29.97", "23:59:59,880", "23:59:59,914", "23:59:59,914", true},
        {"29.97", "23:59:59,880", "24:00:00,000", "24:00:00,000", true},
        {"30", "00:00:01,000", "23:59:59,999", "/tc 00:00:01:00 23:59:59:29", false},
        {"30", "00:00:01,000", "24:00:00,000", "24:00:00,000", true},
    };
    for (const auto &c : cases) {
        ImportSession session;
        ASSERT_TRUE(session.setFrameRate(QString::fromLatin1(c.rate))) << c.rate;
        const QByteArray file = QByteArray("1\n00:00:00,000 --> 00:00:00,500\nFirst\n\n2\n") + c.in + " --> " + c.out
                              + "\nLast\n";
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Subrip (.srt)"),
                                                                  QStringLiteral("UTF-8"), QStringLiteral("film.srt"), file);
        const QString first = session.titlelist().section(QStringLiteral("\r\r"), 0, 0);
        const std::string where = std::string(c.rate) + " " + c.in + " --> " + c.out;
        EXPECT_TRUE(first.endsWith(QStringLiteral("\rFirst"))) << where;
        if (!c.skipped) {
            EXPECT_EQ(session.titlelist(), first + QStringLiteral("\r\r/file 0002\r") + QLatin1String(c.read)
                                               + QStringLiteral("\rLast")) << where;
            EXPECT_TRUE(status.messages.isEmpty()) << where;
            continue;
        }
        EXPECT_EQ(session.titlelist(), first) << where;
        EXPECT_EQ(status.messages,
                  (QStringList{QStringLiteral("film.srt: 1 title has an unreadable or reversed time: title 2, "
                                              "\u201cLast\u201d. Its time \u201c%1\u201d cannot be read.")
                                   .arg(QLatin1String(c.read))}))
            << where;
    }
}
