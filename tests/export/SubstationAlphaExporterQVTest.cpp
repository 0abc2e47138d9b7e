/*
 * Exports small title lists through the "Substation Alpha" format and compares the resulting
 * script with expected text: the header, the time fields, the dialogue text and the encoding. The
 * helpers form a chain: one turns a title list, a rate and options into bytes, the other cuts the
 * fixed header off those bytes so that a test sees the dialogue lines alone. Expected times come
 * partly from the shared timecode tables and partly from literals. The last test hands the same
 * bytes to aeidon and compares its reading with the times and text parsed straight from the
 * script.
 */
#include "AeidonOracle.h"
#include "ExportFixture.h"
#include "TestEnvironment.h"
#include "TimecodeListCases.h"

#include <gtest/gtest.h>

namespace {

using TimecodeListCases::linesOf;

// Passes no options by default, so a test that names none checks the exporter's own defaults, such
// as UTF-8 text.
QByteArray script(const QString &titlelist, const QString &rate = QStringLiteral("25"),
                  const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(QStringLiteral("Substation Alpha"), ExportFixture::document(titlelist, rate),
                                      options);
}

// The event lines of the script.
QStringList eventsOf(const QByteArray &bytes)
{
    // The header is 22 lines long, up to and including the Format line of [Events]; the header
    // test pins that number. A header line added or removed shifts every comparison built on this
    // helper. An empty script gives an empty list, since mid() past the end returns nothing.
    return linesOf(bytes).mid(22);
}

TEST(SubstationAlphaFormat, TheFixedHeaderAndStyle)
{
    // One session serves all the rates, so the loop also shows that an earlier export leaves
    // nothing behind in a later header.
    ExportSession session;
    ExportApplicationFacts facts;
    // Comes back in the script as "; Version 2.4.1".
    facts.shortVersion = QStringLiteral("2.4.1");
    session.SetApplicationFacts(facts);
    for (const QString &rate : TimecodeListCases::rates) {
        const QStringList all = linesOf(ExportFixture::preview(session, QStringLiteral("Substation Alpha"),
                                                               ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne"), rate))
                                            .bytes);
        // 22 header lines plus one dialogue line for the single title. It has to be an ASSERT,
        // because the fixed indexes below would run past the end of a shorter list.
        ASSERT_EQ(all.size(), 23) << rate.toStdString();
        const QStringList lines = all.mid(0, 22);
        EXPECT_EQ(lines.mid(0, 3), QStringList({"[Script Info]", "; This is a Sub Station Alpha v4 script.",
                                                "; For Sub Station Alpha info and downloads,"}));
        EXPECT_TRUE(lines[3].startsWith("; go to ")) << lines[3].toStdString();
        EXPECT_TRUE(lines[4].startsWith("; or email ")) << lines[4].toStdString();
        EXPECT_EQ(lines[5], "; This file was created with Quoravista Corantine");
        EXPECT_TRUE(lines[6].startsWith("; ")) << lines[6].toStdString();
        EXPECT_EQ(lines.mid(7),
                  QStringList({"; Version 2.4.1", "Title: Film", "Original Script: <unknown>", "ScriptType: v4.00",
                               "Collisions: Normal", "PlayResY: 768", "PlayDepth: 0", "Timer: 100,0000", "",
                               "[V4 Styles]",
                               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
                               "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
                               "MarginV, AlphaLevel, Encoding",
                               "Style: Default,Arial,20,65535,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,0", "",
                               "[Events]",
                               "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"}));
    }
    // Without a timed title there is no script.
    EXPECT_TRUE(script(QStringLiteral("/tc 00:00:01:00 \rIn only\r\rUntimed")).isEmpty());
}

// Times are real time rather than the timecode's digits, so the same timecode gives different
// fields at different rates. The three loops cover rates where the end stays on the whole second,
// drop-frame counting, and rates where real time runs behind the timecode.
TEST(SubstationAlphaFormat, HundredthsOfEachFramesRealTime)
{
    using TimecodeListCases::timecodeAt;
    for (const auto &c : TimecodeListCases::frameCases) {
        const QString list = QStringLiteral("/tc %1 %2\rx").arg(timecodeAt(c.rate, "01:02:03", c.frames),
                                                                timecodeAt(c.rate, "01:02:04", "00"));
        EXPECT_EQ(eventsOf(script(list, c.rate)),
                  QStringList({QStringLiteral("Dialogue: Marked=0,1:02:03.%1,1:02:04.00,*Default,NTP,0000,0000,"
                                              "0000,!Effect,x")
                                   .arg(c.hundredths)}))
            << c.rate << " " << c.frames;
    }
    // The end falls just short of its label: 01:02:04;00 is frame 111720 - 112 dropped numbers =
    // 111608, and 111608 x 1001/30000 s is 3723.987 s, written as 1:02:03.99.
    for (const auto &c : TimecodeListCases::dropFrameCases) {
        const QString list = QStringLiteral("/tc 01:02:03;%1 01:02:04;00\rx").arg(QLatin1String(c.frames));
        EXPECT_EQ(eventsOf(script(list, c.rate)),
                  QStringList({QStringLiteral("Dialogue: Marked=0,1:02:03.%1,1:02:03.99,*Default,NTP,0000,0000,"
                                              "0000,!Effect,x")
                                   .arg(c.hundredths)}))
            << c.rate << " " << c.frames;
    }
    // Without dropped numbers the timecode lags by 1001/1000: 3724 s becomes 3727.724 s, hence the
    // end 1:02:07.72. The seconds of the start move too, so the table holds the whole start time
    // and not just its hundredths.
    for (const auto &c : TimecodeListCases::slowRateCases) {
        const QString list = QStringLiteral("/tc 01:02:03:%1 01:02:04:00\rx").arg(QLatin1String(c.frames));
        EXPECT_EQ(eventsOf(script(list, c.rate)),
                  QStringList({QStringLiteral("Dialogue: Marked=0,%1,1:02:07.72,*Default,NTP,0000,0000,0000,!Effect,x")
                                   .arg(QLatin1String(c.script))}))
            << c.rate << " " << c.frames;
    }
    // A frame number at the rate carries into the seconds.
    EXPECT_EQ(eventsOf(script(QStringLiteral("/tc 01:02:03:25 01:02:04:00\rx"), QStringLiteral("25"))),
              QStringList({QStringLiteral("Dialogue: Marked=0,1:02:04.00,1:02:04.00,*Default,NTP,0000,0000,"
                                          "0000,!Effect,x")}));
}

// Lines are broken by the script's code, italic runs (of the tags, in any
// letter case, and of the title's style) switched by its italic codes as the
// tags switch them; bold and underline tags are dropped.
TEST(SubstationAlphaFormat, OneDialogueLinePerTimedTitle)
{
    // Titles 2 and 3 lack an out point or any timing and give no line, yet they still count in the
    // numbering: the title with braces is the second dialogue line but "title 4" in the message.
    const char *list = "/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r"
                       "/tc 10:00:04:00 \rIn point only\r\r"
                       "No timing\r\r"
                       "/tc 10:00:05:00 10:00:06:00\r/style italic bold\r<i>Yes</i>, {braces} a\\b\rthird <U>line</U>\r\r"
                       "/tc 10:00:07:00 10:00:08:00\r/comment no text\r\r"
                       "/tc 10:00:09:00 10:00:10:00\rOne <I>word</I>,\r<b>bold</b>";
    // In the second line the style opens italics, <i> opens them again and </i> ends them, so the
    // text after "Yes" is upright although the style's closing code still follows at the end. The
    // closing brace and the backslash of "a\b" stay as they are. A title without text keeps its
    // line, which ends after the last comma.
    const QStringList expected = {
        "Dialogue: Marked=0,10:00:01.48,10:00:03.00,*Default,NTP,0000,0000,0000,!Effect,Hello\\Nworld",
        "Dialogue: Marked=0,10:00:05.00,10:00:06.00,*Default,NTP,0000,0000,0000,!Effect,"
        "{\\i1}{\\i1}Yes{\\i0}, (braces} a\\b\\Nthird line{\\i0}",
        "Dialogue: Marked=0,10:00:07.00,10:00:08.00,*Default,NTP,0000,0000,0000,!Effect,",
        "Dialogue: Marked=0,10:00:09.00,10:00:10.00,*Default,NTP,0000,0000,0000,!Effect,One {\\i1}word{\\i0},\\Nbold",
    };
    // A brace of the text would open a block of codes, which players do not
    // show: it is written as a parenthesis, and each export says so.
    for (int run = 0; run < 3; ++run)
        TestEnvironment::interaction().expectMessage(QString::fromUtf8(
            "This format reads part of the text of title 4 as its own marks, so it was written otherwise: \"{\" \u2192 \"(\"."));
    EXPECT_EQ(eventsOf(script(QString::fromUtf8(list))), expected);
    // One of the three queued messages is used up here; the two exports compared below take the
    // others.
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 2);

    // Neither the line-end nor the offset options nor the document's font
    // change anything; only a named encoding, and an italic style, do.
    auto styled = ExportFixture::document(QString::fromUtf8(list));
    styled->style->font = QStringLiteral("Courier");
    styled->style->size = 60;
    EXPECT_EQ(ExportFixture::exportBytes(QStringLiteral("Substation Alpha"), styled,
                                         {{"lineending", "Unix"}, {"applyoffset", true},
                                          {"applyoffsetvalue", "01:00:00:00"}}),
              script(QString::fromUtf8(list)));
    // Italics set on the document's style wrap the whole text in one pair of codes, which runs
    // across the line break.
    auto italic = ExportFixture::document(QStringLiteral("/tc 10:00:01:12 10:00:03:00\rHello\rworld"));
    italic->style->italic = true;
    EXPECT_EQ(eventsOf(ExportFixture::exportBytes(QStringLiteral("Substation Alpha"), italic)),
              QStringList{"Dialogue: Marked=0,10:00:01.48,10:00:03.00,*Default,NTP,0000,0000,0000,!Effect,"
                          "{\\i1}Hello\\Nworld{\\i0}"});
    // Matching the very end of the bytes also shows that no line end follows the last dialogue
    // line.
    EXPECT_TRUE(script(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rCaf\u00e9")).endsWith("Caf\xc3\xa9"));
    EXPECT_TRUE(script(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rCaf\u00e9"), "25",
                       {{"textencoding", "Windows Latin1"}})
                    .endsWith("Caf\xe9"));
}

// Hours take one digit up to 9:59:59.99, as version 4 readers read them,
// and two from 10 hours on.
TEST(SubstationAlphaFormat, OneHourDigitBelowTenHours)
{
    // At 25 a frame lasts 40 ms, so frame 19 is .76 and frame 24 is .96. The third title crosses
    // the boundary: its start has one hour digit and its end two.
    const QString list = QStringLiteral("/tc 00:00:02:19 00:00:04:00\ra\r\r/tc 09:59:58:00 09:59:59:24\rb\r\r"
                                        "/tc 09:59:59:24 10:00:01:00\rc\r\r/tc 23:59:50:00 23:59:59:24\rd");
    const QStringList times = {"0:00:02.76,0:00:04.00", "9:59:58.00,9:59:59.96", "9:59:59.96,10:00:01.00",
                               "23:59:50.00,23:59:59.96"};
    const QStringList events = eventsOf(script(list));
    ASSERT_EQ(events.size(), times.size());
    // The comma appended to the times makes the end field match in full, not just as a prefix of a
    // longer number.
    for (qsizetype i = 0; i < times.size(); ++i)
        EXPECT_TRUE(events[i].startsWith(QStringLiteral("Dialogue: Marked=0,") + times[i] + u','))
            << events[i].toStdString();
}

// aeidon, which keeps to version 4's form, reads every title below ten hours
// with the times and the text the file holds.
TEST(SubstationAlphaFormat, AeidonReadsTheScript)
{
    SKIP_WITHOUT("python3-aeidon");
    // 00:01:00:02 is the first frame number of that minute in drop-frame counting, so it exists at
    // every rate. The last title stops at 09:59:20 to leave room for rates that lag by 1001/1000:
    // 35960 s becomes 35995.96 s, still below ten hours.
    const QString list = QStringLiteral("/tc 00:00:02:19 00:00:04:00\rOne, <i>two</i>\rthree\r\r"
                                        "/tc 00:01:00:02 00:01:02:00\rA dropped minute\r\r"
                                        "/tc 09:59:00:00 09:59:20:00\rThe last hour that reads");
    for (const QString &rate : TimecodeListCases::rates) {
        SCOPED_TRACE(rate.toStdString());
        const QByteArray bytes = script(list, rate);
        const AeidonOracle::Reading reading = AeidonOracle::read(bytes, QStringLiteral("film.ssa"), QStringLiteral("SSA"));
        EXPECT_EQ(reading.errors.toStdString(), "");
        // The expected events are parsed from the same bytes, so no table of times per rate is
        // needed. This shows that both readings agree, not that the times are right; the check at
        // 25 below ties them to fixed numbers.
        const QList<SubtitleReaderOracle::Event> written = SubtitleReaderOracle::assEvents(QString::fromUtf8(bytes));
        // Keeps two equally empty readings from passing as a match.
        ASSERT_EQ(written.size(), 3);
        ASSERT_EQ(reading.events.size(), written.size());
        for (qsizetype i = 0; i < written.size(); ++i) {
            EXPECT_EQ(reading.events[i].start, written[i].start) << "title " << i + 1;
            EXPECT_EQ(reading.events[i].end, written[i].end) << "title " << i + 1;
            // aeidon returns line breaks as real line ends, while the file holds "\N"; its text is
            // turned back to the file's form before comparing. The italic codes come through
            // unchanged.
            EXPECT_EQ(QString(reading.events[i].text).replace(u'\n', QStringLiteral("\\N")).toStdString(),
                      written[i].text.toStdString());
        }
        // 2760 ms is 2 s plus 19 frames of 40 ms.
        if (rate == u"25") {
            EXPECT_EQ(reading.events[0], (SubtitleReaderOracle::Event{2760, 4000, "One, {\\i1}two{\\i0}\nthree"}));
        }
    }
}

} // namespace
