/*
 * Runs STL text through the converter and compares the titles with expected lines, dumps and
 * messages, and for whole files with the events ffmpeg reads from the same path. Short inputs are
 * handed as text to a bare STLConverter through ConverterHarness, while the fixture files go
 * through an ImportSession, where format and encoding have to be set before the import. To compare
 * the two readers, both sides are brought to one form: times become milliseconds, and text becomes
 * lines without face marks.
 */
#include "ConverterHarness.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "import/ImportSession.h"
#include "import/STLConverter.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Gives the lines of the first title only. Without a title, value(0) yields a default one, so a
// failed read shows up as a mismatch in the lines and not as an index out of range.
QStringList linesOf(const QString &file)
{
    STLConverter converter;
    ConverterHarness::Settings settings;
    ConverterHarness::convert(converter, file, settings);
    return converter.titlelist.titles.value(0).lines;
}

} // namespace

// A switch turns its face on or off; every line read back has its tags
// balanced, a face on over several lines closed and opened again at each.
TEST(STLConverter, SwitchesGiveBalancedTagsOnEveryLine)
{
    // In the overlapping case the second ^b ends bold while italic is still open inside it, so
    // both are closed and italic is opened again for C. A blank line within a face gets no tags at
    // all, a face still on at the end of the text is closed there, and a caret before anything but
    // a face letter, as in 2^3, stays text.
    const struct {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"Hello|World", {"Hello", "World"}},
        {"^IHello^I world", {"<i>Hello</i> world"}},
        {"^bA^b ^bB", {"<b>A</b> <b>B</b>"}},
        {"^iHello|World^i", {"<i>Hello</i>", "<i>World</i>"}},
        {"^IOne italic block | over two lines.^I", {"<i>One italic block</i>", "<i>over two lines.</i>"}},
        {"^b^iX^i^b", {"<b><i>X</i></b>"}},
        {"^bA^iB^bC^i", {"<b>A<i>B</i></b><i>C</i>"}}, // overlapping faces nest
        {"^uU^U and ^Bb^b", {"<u>U</u> and <b>b</b>"}},
        {"^Ia| |b", {"<i>a</i>", "", "<i>b</i>"}},
        {" a | |b, c ", {"a", "", "b, c"}},
        {"2^3", {"2^3"}},
    };
    // The prefix supplies the in and out fields, so the case text is all that follows the second
    // comma. A comma further on is text, which the "b, c" case depends on.
    for (const auto &c : cases)
        EXPECT_EQ(linesOf(QStringLiteral("10:00:01:00 , 10:00:03:00 , ") + QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(STLConverter, LinesAndFields)
{
    STLConverter converter;
    ConverterHarness::Settings settings;
    EXPECT_EQ(ConverterHarness::convert(converter,
                                        QStringLiteral("$FontName = Arial\n$TapeOffset = true\n// by hand\n\n"
                                                       "10:00:01:00 , 10:00:03:00 , Hello|World\n"
                                                       " $Bold = true\n"
                                                       "10:00:04:00\t10:00:05:00\tA, b\tC\tdropped\n"
                                                       "10:00:06:00,10:00:07:00\tTabs win, here\n"
                                                       "stray word"),
                                        settings),
              QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:03:00\rHello\rWorld\r\r"
                             "/file 0002\r/tc 10:00:04:00 10:00:05:00\rA, b\rC"));
    // A setting after a blank, an in field that the tab cuts to both times,
    // and a stray word hold no in and out times.
    EXPECT_EQ(converter.messages, QStringList{"film.txt: 3 lines were skipped: they hold no in and out times. "
                                              "The first is at line 6: \u201c$Bold = true\u201d."});
}

namespace {

struct Event {
    qint64 start; // milliseconds, the frame field counted as hundredths as ffmpeg counts it
    qint64 end;
    QStringList lines;
};

// HH:MM:SS:FF with the frames as hundredths of a second.
qint64 milliseconds(const QString &timecode)
{
    // A field that is missing or no number counts as 0, so a malformed time gives a wrong value
    // and no error.
    const QStringList f = timecode.split(QLatin1Char(':'));
    // 00:00:05:12 gives 5 x 1000 + 12 x 10 = 5120, the value that 00:00:05,120 has in SubRip.
    return ((f.value(0).toLongLong() * 60 + f.value(1).toLongLong()) * 60 + f.value(2).toLongLong()) * 1000
         + f.value(3).toLongLong() * 10;
}

qint64 subripMilliseconds(const QString &time)
{
    // The digits after the comma are added as they stand, which is right only for the three digits
    // SubRip writes. A string that does not match leaves every capture empty and gives 0.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+):(\\d+):(\\d+),(\\d+)")).match(time);
    return ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong()) * 1000
         + m.captured(4).toLongLong();
}

// What ffmpeg reads: its text lines trimmed, the face switches (which it
// leaves in) taken out.
QList<Event> ffmpegEvents(const QString &path, const char *charenc, bool &ran)
{
    QProcess ffmpeg;
    // The options before -i apply to the input: they force the STL reader and name the encoding of
    // the text. -nostdin keeps ffmpeg from reading the test's own input, and the final "-" sends
    // the SubRip text to standard output.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-nostdin", "-sub_charenc", charenc, "-f", "stl", "-i", path,
                                            "-f", "srt", "-"});
    // False when ffmpeg does not start, takes longer than 30 seconds or exits with an error. The
    // caller needs this to tell a failed run from a file without events, as both can give an empty
    // list.
    ran = ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0;
    QList<Event> events;
    // Blocks are split at "\n\n", which would never match between CRLF line ends.
    const QString srt = QString::fromUtf8(ffmpeg.readAllStandardOutput()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &block : srt.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        const QStringList lines = block.trimmed().split(QLatin1Char('\n'));
        const QStringList times = lines.value(1).split(QStringLiteral(" --> "));
        Event event{subripMilliseconds(times.value(0)), subripMilliseconds(times.value(1)), {}};
        for (const QString &line : lines.mid(2))
            event.lines << QString(line).remove(QRegularExpression(QStringLiteral("\\^[BIUbiu]"))).trimmed();
        events << event;
    }
    return events;
}

} // namespace

// Files the project's STL Text exporter wrote read back with the same events
// through ffmpeg's STL reader and through this one.
TEST(STLConverter, ExportedFilesReadAsFfmpegReadsThem)
{
    SKIP_WITHOUT("ffmpeg");
    // Both files must give the same title list, though they differ in encoding and line ends. Each
    // encoding is named twice because the session and ffmpeg know it by different names.
    const struct {
        const char *file;
        const char *encoding;
        const char *charenc;
    } files[] = {
        {"import/stl/exported-utf8-crlf.stl", "UTF-8", "UTF-8"},
        {"import/stl/exported-macroman-cr.stl", "Mac Roman", "MACINTOSH"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.file);
        const QString path = TestEnvironment::fixture(QString::fromLatin1(f.file));
        // A new session for each file, so that no setting or title of the first carries over to
        // the second.
        ImportSession session;
        ASSERT_TRUE(session.setFormat(QStringLiteral("STL Text")));
        ASSERT_TRUE(session.setEncoding(QString::fromLatin1(f.encoding)));
        ASSERT_EQ(session.importFile(FileRef(path)).outcome, ImportOutcome::Converted);
        EXPECT_EQ(session.titlelist(),
                  QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:03:00\rHello\r<i>world</i>\r\r"
                                 "/file 0002\r/tc 00:00:04:00 00:00:05:12\r<b>Bold, and left</b>\r\r"
                                 "/file 0003\r/tc 00:00:06:00 00:00:07:00\r<u>under</u>, caf\u00e9 d\u00e9j\u00e0 vu\r\r"
                                 "/file 0004\r/tc 00:01:00:00 00:01:02:10\rLine one\rLine <b>two</b>\rLine three\r\r"
                                 "/file 0005\r/tc 01:02:03:24 01:02:05:00\rThe last title"));
        bool ran = false;
        const QList<Event> events = ffmpegEvents(path, f.charenc, ran);
        ASSERT_TRUE(ran);
        const auto &titles = session.converter()->titlelist.titles;
        // Has to stop the test on a difference, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(titles.size(), events.size());
        for (qsizetype i = 0; i < titles.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(milliseconds(titles[i].start), events[i].start);
            EXPECT_EQ(milliseconds(titles[i].ende), events[i].end);
            // A copy, because the tags are cut out here and the session's titles must stay as they
            // are. ffmpeg's lines have lost their face switches already, so only the plain text is
            // compared.
            QStringList lines = titles[i].lines;
            for (QString &line : lines)
                line.remove(QRegularExpression(QStringLiteral("</?[biu]>")));
            EXPECT_EQ(lines, events[i].lines);
        }
    }
}
