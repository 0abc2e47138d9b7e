#include "ExportFixture.h"
#include "TimecodeListCases.h"

#include <gtest/gtest.h>

namespace {

using TimecodeListCases::linesOf;

QByteArray script(const QString &titlelist, const QString &rate = QStringLiteral("25"),
                  const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(QStringLiteral("Substation Alpha"), ExportFixture::document(titlelist, rate),
                                      options);
}

// The event lines of the script.
QStringList eventsOf(const QByteArray &bytes)
{
    return linesOf(bytes).mid(22);
}

TEST(SubstationAlphaFormat, TheFixedHeaderAndStyle)
{
    ExportSession session;
    ExportApplicationFacts facts;
    facts.shortVersion = QStringLiteral("2.4.1");
    session.SetApplicationFacts(facts);
    for (const QString &rate : TimecodeListCases::rates) {
        const QStringList lines = linesOf(
            ExportFixture::preview(session, QStringLiteral("Substation Alpha"), ExportFixture::document(QString(), rate))
                .bytes);
        ASSERT_EQ(lines.size(), 22) << rate.toStdString();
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
                               "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, text"}));
    }
    // Without titles the file ends with the events' format line.
    EXPECT_TRUE(script(QStringLiteral("/tc 00:00:01:00 \rIn only\r\rUntimed"))
                    .endsWith("MarginV, Effect, text"));
}

TEST(SubstationAlphaFormat, HundredthsOfEachFramesRealTime)
{
    using TimecodeListCases::timecodeAt;
    for (const auto &c : TimecodeListCases::frameCases) {
        const QString list = QStringLiteral("/tc %1 %2\rx").arg(timecodeAt(c.rate, "01:02:03", c.frames),
                                                                timecodeAt(c.rate, "01:02:04", "00"));
        EXPECT_EQ(eventsOf(script(list, c.rate)),
                  QStringList({QStringLiteral("Dialogue: Marked=0,01:02:03.%1,01:02:04.00,*Default,NTP,0000,0000,"
                                              "0000,!Effect,x")
                                   .arg(c.hundredths)}))
            << c.rate << " " << c.frames;
    }
    for (const auto &c : TimecodeListCases::dropFrameCases) {
        const QString list = QStringLiteral("/tc 01:02:03;%1 01:02:04;00\rx").arg(QLatin1String(c.frames));
        EXPECT_EQ(eventsOf(script(list, c.rate)),
                  QStringList({QStringLiteral("Dialogue: Marked=0,01:02:03.%1,01:02:03.99,*Default,NTP,0000,0000,"
                                              "0000,!Effect,x")
                                   .arg(c.hundredths)}))
            << c.rate << " " << c.frames;
    }
    for (const auto &c : TimecodeListCases::slowRateCases) {
        const QString list = QStringLiteral("/tc 01:02:03:%1 01:02:04:00\rx").arg(QLatin1String(c.frames));
        EXPECT_EQ(eventsOf(script(list, c.rate)),
                  QStringList({QStringLiteral("Dialogue: Marked=0,%1,01:02:07.72,*Default,NTP,0000,0000,0000,!Effect,x")
                                   .arg(QLatin1String(c.script))}))
            << c.rate << " " << c.frames;
    }
    // A frame number at the rate carries into the seconds.
    EXPECT_EQ(eventsOf(script(QStringLiteral("/tc 01:02:03:25 01:02:04:00\rx"), QStringLiteral("25"))),
              QStringList({QStringLiteral("Dialogue: Marked=0,01:02:04.00,01:02:04.00,*Default,NTP,0000,0000,"
                                          "0000,!Effect,x")}));
}

// Lines are broken by the script's code, italic runs (of the tags, in any
// letter case, and of the title's style) switched by its italic codes as the
// tags switch them; bold and underline tags are dropped.
TEST(SubstationAlphaFormat, OneDialogueLinePerTimedTitle)
{
    const char *list = "/tc 10:00:01:12 10:00:03:00\rHello\rworld\r\r"
                       "/tc 10:00:04:00 \rIn point only\r\r"
                       "No timing\r\r"
                       "/tc 10:00:05:00 10:00:06:00\r/style italic bold\r<i>Yes</i>, {braces} a\\b\rthird <U>line</U>\r\r"
                       "/tc 10:00:07:00 10:00:08:00\r/comment no text\r\r"
                       "/tc 10:00:09:00 10:00:10:00\rOne <I>word</I>,\r<b>bold</b>";
    const QStringList expected = {
        "Dialogue: Marked=0,10:00:01.48,10:00:03.00,*Default,NTP,0000,0000,0000,!Effect,Hello\\Nworld",
        "Dialogue: Marked=0,10:00:05.00,10:00:06.00,*Default,NTP,0000,0000,0000,!Effect,"
        "{\\i1}{\\i1}Yes{\\i0}, {braces} a\\b\\Nthird line{\\i0}",
        "Dialogue: Marked=0,10:00:07.00,10:00:08.00,*Default,NTP,0000,0000,0000,!Effect,",
        "Dialogue: Marked=0,10:00:09.00,10:00:10.00,*Default,NTP,0000,0000,0000,!Effect,One {\\i1}word{\\i0},\\Nbold",
    };
    EXPECT_EQ(eventsOf(script(QString::fromUtf8(list))), expected);

    // Neither the line-end nor the offset options nor the document's font
    // change anything; only a named encoding, and an italic style, do.
    auto styled = ExportFixture::document(QString::fromUtf8(list));
    styled->style->font = QStringLiteral("Courier");
    styled->style->size = 60;
    EXPECT_EQ(ExportFixture::exportBytes(QStringLiteral("Substation Alpha"), styled,
                                         {{"lineending", "Unix"}, {"applyoffset", true},
                                          {"applyoffsetvalue", "01:00:00:00"}}),
              script(QString::fromUtf8(list)));
    auto italic = ExportFixture::document(QStringLiteral("/tc 10:00:01:12 10:00:03:00\rHello\rworld"));
    italic->style->italic = true;
    EXPECT_EQ(eventsOf(ExportFixture::exportBytes(QStringLiteral("Substation Alpha"), italic)),
              QStringList{"Dialogue: Marked=0,10:00:01.48,10:00:03.00,*Default,NTP,0000,0000,0000,!Effect,"
                          "{\\i1}Hello\\Nworld{\\i0}"});
    EXPECT_TRUE(script(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rCaf\u00e9")).endsWith("Caf\xc3\xa9"));
    EXPECT_TRUE(script(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rCaf\u00e9"), "25",
                       {{"textencoding", "Windows Latin1"}})
                    .endsWith("Caf\xe9"));
}

} // namespace
