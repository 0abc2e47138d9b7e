#include "ConverterHarness.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "import/ImportSession.h"
#include "import/SubstationAlphaConverter.h"
#include "platform/CancelToken.h"

#include "export/SubtitleReaderOracle.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

using ConverterHarness::Settings;

namespace {

const QString scriptStart = QStringLiteral(
    "[Script Info]\rTitle: film\r\r[V4 Styles]\r"
    "Format: Name, Fontname, Fontsize\rStyle: Default,Arial,20\r\r[Events]\r");
// The column line this program's own export writes (a lower-case text column).
const QString exportFormat =
    QStringLiteral("Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, text\r");

QString dialogue(const QString &start, const QString &name, const QString &text)
{
    return QStringLiteral("Dialogue: Marked=0,%1,0:00:09.00,*Default,%2,0000,0000,0000,!Effect,%3\r")
        .arg(start, name, text);
}

} // namespace

TEST(SubstationAlphaConverter, ConvertTCWorkedValues)
{
    ConverterHarness::expectConvertTC<SubstationAlphaConverter>({
        {"25", "0:00:01.48", "00:00:01:12"},
        {"25", "0:00:01.50", "00:00:01:13"},    // halfway goes up
        {"25", "0:00:01.5", "00:00:01:01"},     // 5 hundredths, not 50
        {"24", "0:00:02.96", "00:00:02:23"},    // what the writer gives frame 23
        {"24", "0:00:02.99", "00:00:03:00"},
        {"30", "1:02:03.97", "01:02:03:29"},
        {"30", "1:02:03.99", "01:02:04:00"},
        {"25", "0:00:05", "00:00:05:00"},       // no full stop: no hundredths
        {"23.98", "0:00:01.50", "00:00:01:12"}, // frame 35.96: real time
        {"23.98", "10:00:00.00", "09:59:24:01"},
        {"29.97", "0:00:01.00", "00:00:01;00"},
        {"29.97", "0:01:00.07", "00:01:00;02"}, // second 00 of a dropped minute
        {"25", "25:00:00.04", nullptr},         // past the day's end: none, never the next day's label
        {"25", "23:59:59.99", "23:59:59:24"},   // nearest the day's end: its last label
        {"25", "", nullptr},                    // no time at all, not 0
    });
}

TEST(SubstationAlphaConverter, DialogueLinesBecomeTitles)
{
    SubstationAlphaConverter converter;
    Settings settings;
    const QString text = scriptStart + exportFormat
                       + dialogue("0:00:01.50", "NTP", "Hello, world, again")
                       + QStringLiteral("Comment: Marked=0,0:00:02.00,0:00:03.00,*Default,NTP,0,0,0,,Not a title\r")
                       + dialogue("0:00:04.00", "Anna", "{\\i1}Codes{\\i0} stay\\Nin two lines")
                       + QStringLiteral("dialogue:   Marked=0,0:00:05.00,0:00:06.00,*Default,12b,0,0,0,,\r");
    ConverterHarness::convert(converter, text, settings);
    const auto &titles = converter.titlelist.titles;
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0].start, QStringLiteral("00:00:01:13"));
    EXPECT_EQ(titles[0].ende, QStringLiteral("00:00:09:00"));
    EXPECT_EQ(titles[0].lines, QStringList{QStringLiteral("Hello, world, again")});
    EXPECT_EQ(titles[0].filename(), QStringLiteral("0001"));
    EXPECT_EQ(titles[1].lines, (QStringList{QStringLiteral("<i>Codes</i> stay"), QStringLiteral("in two lines")}));
    EXPECT_EQ(titles[1].filename(), QStringLiteral("Anna"));
    EXPECT_EQ(titles[1].eventnr, 2);
    // A numbered name keeps its suffix; the number is the Dialogue ordinal.
    EXPECT_EQ(titles[2].filename(), QStringLiteral("0003b"));
    EXPECT_EQ(titles[2].lines, QStringList{QString()});
    ASSERT_EQ(converter.edls.size(), 1);
    EXPECT_EQ(converter.edls[0].events.size(), 3);
}

// The text column as script readers show it: line breaks, hard blanks,
// italic, bold and underline codes as the title list's tags, every other
// override block dropped.
TEST(SubstationAlphaConverter, TheTextsCodes)
{
    const struct {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"Two lines,\\Nsecond line", {"Two lines,", "second line"}},
        {"soft\\nbreak", {"soft", "break"}},
        {"hard\\hblank", {"hard blank"}},
        {"{\\i1}Italic{\\i0} plain", {"<i>Italic</i> plain"}},
        {"{\\i1}runs\\Nover lines{\\i0}", {"<i>runs</i>", "<i>over lines</i>"}}, // balanced on each line
        {"{\\b1}bold{\\b0} {\\u1}under{\\u0} {\\b700}heavy{\\b400} light", {"<b>bold</b> <u>under</u> <b>heavy</b> light"}},
        {"{\\pos(320,50)\\an8\\i1}placed{\\i}", {"<i>placed</i>"}},
        {"{\\i1\\b1}both{\\r} none", {"<i><b>both</b></i> none"}},
        // Tags nest: the last opened closes first, the others open again.
        {"{\\i1}{\\b1}x", {"<i><b>x</b></i>"}},
        {"{\\b1}a{\\i1}b{\\b0}c", {"<b>a<i>b</i></b><i>c</i>"}},
        {"{\\u1\\i1\\b1}all{\\i0}two{\\u0}one{\\b0}", {"<i><b><u>all</u></b></i><b><u>two</u>one</b>"}},
        {"{\\i1}left open", {"<i>left open</i>"}},
        {"{\\i1}{\\i0}nothing{\\i1}", {"nothing"}},
        {"{a comment}shown {\\fnArial\\fs20\\c&H00FFFF&\\iclip(0,0,1,1)\\be1\\bord2}text", {"shown text"}},
        {"\\N\\Nlead and trail\\N", {"lead and trail"}},
        {"an unclosed { brace", {"an unclosed { brace"}},
        {"back\\slash", {"back\\slash"}},
        {"", {""}},
    };
    for (const auto &c : cases) {
        SubstationAlphaConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, scriptStart + exportFormat + dialogue("0:00:01.00", "NTP", QString::fromUtf8(c.text)),
                                  settings);
        ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.text;
        EXPECT_EQ(converter.titlelist.titles[0].lines, c.lines) << c.text;
    }
}

// A version 4+ script as other programs write it: [V4+ Styles], a Layer
// column, an empty Name, CR LF line ends and a byte order mark.
TEST(SubstationAlphaConverter, AVersion4PlusScript)
{
    const QByteArray script =
        "\xEF\xBB\xBF[Script Info]\r\n; Script generated by an editor\r\nTitle: film\r\nScriptType: v4.00+\r\n"
        "WrapStyle: 0\r\nPlayResX: 1920\r\nPlayResY: 1080\r\n\r\n"
        "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
        "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
        "MarginL, MarginR, MarginV, Encoding\r\n"
        "Style: Default,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r\n\r\n"
        "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
        "Dialogue: 0,0:00:01.00,0:00:03.48,Default,,0,0,0,,{\\an8}Top line,\\Nsecond line\r\n"
        "Comment: 0,0:00:02.00,0:00:03.00,Default,,0,0,0,,a note\r\n"
        "Dialogue: 0,0:00:04.04,0:00:05.96,Default,Mia,0,0,0,,{\\i1}Whisper{\\i0}, then {\\b1}shout{\\b0}\r\n";
    ImportSession session;
    const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Substation Alpha (.ssa)"),
                                                              QStringLiteral("UTF-8"), QStringLiteral("film.ass"), script);
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_EQ(session.titlelist(),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:03:12\rTop line,\rsecond line\r\r"
                             "/file Mia\r/tc 00:00:04:01 00:00:05:24\r<i>Whisper</i>, then <b>shout</b>"));
}

namespace {

// A v4 script (no underline column) and a v4+ one, each with a plain
// default style, an italic one and a bold one (bold and underlined in v4+).
const QString v4Styles = QStringLiteral(
    "[Script Info]\rScriptType: v4.00\r\r[V4 Styles]\r"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, "
    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\r"
    "Style: Default,Arial,20,16777215,65535,65535,0,0,0,1,2,2,2,10,10,10,0,0\r"
    "Style: Slanted,Arial,20,16777215,65535,65535,0,0,-1,1,2,2,2,10,10,10,0,0\r"
    "Style: Heavy,Arial,20,16777215,65535,65535,0,-1,0,1,2,2,2,10,10,10,0,0\r\r"
    "[Events]\rFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r");
const QString v4PlusStyles = QStringLiteral(
    "[Script Info]\rScriptType: v4.00+\r\r[V4+ Styles]\r"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\r"
    "Style: Default,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r"
    "Style: Slanted,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,-1,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r"
    "Style: Heavy,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,-1,0,-1,0,100,100,0,0,1,2,2,2,10,10,10,1\r\r"
    "[Events]\rFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r");

QString styledDialogue(bool v4, const QString &style, const QString &text)
{
    return QStringLiteral("Dialogue: %1,0:00:01.00,0:00:02.00,%2,,0,0,0,,%3\r")
        .arg(v4 ? QStringLiteral("Marked=0") : QStringLiteral("0"), style, text);
}

} // namespace

// A title starts from its style's italic, bold and underline; its codes
// switch them, "{\r}" returns to its style and "{\rName}" to that style's.
TEST(SubstationAlphaConverter, StylesGiveFaces)
{
    const struct {
        const char *style, *text;
        QStringList v4, v4Plus; // the lines of a v4 and of a v4+ script
    } cases[] = {
        {"Slanted", "Italic by its style.", {"<i>Italic by its style.</i>"}, {"<i>Italic by its style.</i>"}},
        {"Heavy", "Heavy by its style.", {"<b>Heavy by its style.</b>"}, {"<b><u>Heavy by its style.</u></b>"}},
        {" Heavy ", "Blanks around the name.", {"<b>Blanks around the name.</b>"},
         {"<b><u>Blanks around the name.</u></b>"}},
        // Names match exactly: these are styles the script does not have.
        {"*Heavy", "A star before the name.", {"A star before the name."}, {"A star before the name."}},
        {"slanted", "Letter case.", {"Letter case."}, {"Letter case."}},
        {"Slanted", "Style italic, {\\i0}override off{\\i1} back.",
         {"<i>Style italic, </i>override off<i> back.</i>"}, {"<i>Style italic, </i>override off<i> back.</i>"}},
        {"Slanted", "{\\b1}More{\\r} and back to the style.", {"<i><b>More</b> and back to the style.</i>"},
         {"<i><b>More</b> and back to the style.</i>"}},
        {"Default", "{\\rSlanted}Reset to a style.", {"<i>Reset to a style.</i>"}, {"<i>Reset to a style.</i>"}},
        {"Heavy", "{\\rNoSuchStyle}Reset to its own.", {"<b>Reset to its own.</b>"}, {"<b><u>Reset to its own.</u></b>"}},
        {"Default", "Plain.", {"Plain."}, {"Plain."}},
        {"Missing", "An unknown style is plain.", {"An unknown style is plain."}, {"An unknown style is plain."}},
        {"", "No style at all.", {"No style at all."}, {"No style at all."}},
        {"Default", "{\\i1}It{\\i0}\\Nx", {"<i>It</i>", "x"}, {"<i>It</i>", "x"}},
        {"Slanted", "Two\\Nlines", {"<i>Two</i>", "<i>lines</i>"}, {"<i>Two</i>", "<i>lines</i>"}},
    };
    for (const auto &c : cases) {
        for (const bool v4 : {true, false}) {
            SubstationAlphaConverter converter;
            Settings settings;
            ConverterHarness::convert(converter,
                                      (v4 ? v4Styles : v4PlusStyles)
                                          + styledDialogue(v4, QString::fromUtf8(c.style), QString::fromUtf8(c.text)),
                                      settings);
            ASSERT_EQ(converter.titlelist.titles.size(), 1) << c.text;
            EXPECT_EQ(converter.titlelist.titles[0].lines, v4 ? c.v4 : c.v4Plus) << c.text << (v4 ? " (v4)" : " (v4+)");
        }
    }
}

// A title that names no style takes the Default style's faces; one of a
// style the script does not have is plain, as "*Default" is, which names
// the style of this program's own scripts. Styles stand in their own
// section, read by its own Format line: a Style line elsewhere, or one
// before the section's Format line, names none.
TEST(SubstationAlphaConverter, TitlesTakeTheFacesOfTheStylesSectionsStyles)
{
    const struct {
        const char *script;
        bool v4;
        const char *styles[3];
        const char *lines[3]; // of the titles "a", "b" and "c"
    } cases[] = {
        {"[V4 Styles]\rFormat: Name, Bold\rStyle: Default,-1\r\r[Events]\r"
         "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r",
         true,
         {"", "Default", "*Default"},
         {"<b>a</b>", "<b>b</b>", "c"}},
        {"[Script Info]\rStyle: Loose,-1\r\r[V4+ Styles]\rStyle: Early,Arial,48,0,0,0,0,0,-1\r"
         "Format: Name, Italic, Bold\rStyle: Swapped,0,-1\r\r[Events]\r"
         "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r",
         false,
         {"Loose", "Early", "Swapped"},
         {"a", "b", "<b>c</b>"}},
    };
    for (const auto &c : cases) {
        SubstationAlphaConverter converter;
        Settings settings;
        QString script = QString::fromUtf8(c.script);
        for (int i = 0; i < 3; ++i)
            script += styledDialogue(c.v4, QString::fromUtf8(c.styles[i]), QString(QChar(u'a' + i)));
        ConverterHarness::convert(converter, script, settings);
        const auto &titles = converter.titlelist.titles;
        ASSERT_EQ(titles.size(), 3) << c.script;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(titles[i].lines, QStringList{QString::fromUtf8(c.lines[i])}) << c.styles[i];
    }
}

namespace {

// The italic, bold and underline of each character of a text with tags,
// the faces running on over line ends; other tags are left out.
QString facesOf(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)([ibu])>|<[^>]*>"));
    QString faces;
    bool on[3] = {false, false, false};
    qsizetype from = 0;
    const auto add = [&](QStringView piece) {
        for (const QChar c : piece) {
            if (c == u'\n' || c == u'\r')
                continue;
            faces += c;
            faces += QString::fromLatin1(on[0] ? "i" : "-") + (on[1] ? "b" : "-") + (on[2] ? "u" : "-") + u' ';
        }
    };
    for (QRegularExpressionMatchIterator it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        add(QStringView(text).mid(from, m.capturedStart() - from));
        from = m.capturedEnd();
        if (m.capturedLength(2) == 0)
            continue;
        on[QStringLiteral("ibu").indexOf(m.captured(2))] = m.capturedLength(1) == 0;
    }
    add(QStringView(text).mid(from));
    return faces;
}

} // namespace

// ffmpeg reads the faces of styles and codes alike: each character has the
// same italic, bold and underline here as in the SubRip that ffmpeg makes.
TEST(SubstationAlphaConverter, StyleFacesAgreeWithFfmpeg)
{
    SKIP_WITHOUT("ffmpeg");
    const char *const texts[][2] = {
        {"Slanted", "Italic by its style."},
        {"Heavy", "Bold and underlined by its style."},
        {"Slanted", "Style italic, {\\i0}override off{\\i1} back."},
        {"Default", "{\\rSlanted}Reset to a style."},
        {"Default", "{\\i1}It{\\i0}\\Nx"},
        {"Slanted", "Two\\Nlines"},
    };
    const qsizetype count = qsizetype(std::size(texts));
    // With the sections' Format lines and without them: both read the
    // standard columns.
    static const QRegularExpression formatLines(QStringLiteral("Format: [^\r]*\r"));
    for (const QString &start : {v4PlusStyles, QString(v4PlusStyles).remove(formatLines)}) {
        QString script = start;
        for (qsizetype i = 0; i < count; ++i)
            script += QStringLiteral("Dialogue: 0,0:00:%1.00,0:00:%2.00,%3,,0,0,0,,%4\r")
                          .arg(2 * i + 1, 2, 10, QLatin1Char('0'))
                          .arg(2 * i + 2, 2, 10, QLatin1Char('0'))
                          .arg(QLatin1String(texts[i][0]), QLatin1String(texts[i][1]));
        const SubtitleReaderOracle::Reading ffmpeg =
            SubtitleReaderOracle::read(script.toUtf8().replace("\r", "\r\n"), "film.ass", "srt");
        ASSERT_TRUE(ffmpeg.errors.isEmpty()) << ffmpeg.errors.toStdString();
        ASSERT_EQ(ffmpeg.events.size(), count);
        SubstationAlphaConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, script, settings);
        ASSERT_EQ(converter.titlelist.titles.size(), count);
        for (qsizetype i = 0; i < count; ++i)
            EXPECT_EQ(facesOf(converter.titlelist.titles[i].lines.join(u'\n')), facesOf(ffmpeg.events[i].text))
                << texts[i][1] << (start == v4PlusStyles ? "" : " (no Format lines)");
    }
}

TEST(SubstationAlphaConverter, WhatTheEventsSectionIs)
{
    struct Case { const char *why; QString text; int titles; };
    const QString events = exportFormat + dialogue("0:00:01.00", "NTP", "A");
    const Case cases[] = {
        {"no [Events] line", QStringLiteral("[Script Info]\r") + events, 0},
        {"[Events] at the very start", QStringLiteral("[Events]\r") + events, 0},
        {"a later section still counts", scriptStart + events + QStringLiteral("\r[Fonts]\rfontname: a.ttf\r")
                                              + dialogue("0:00:02.00", "NTP", "B"), 2},
        {"a second [Events] ends it", scriptStart + events + QStringLiteral("[Events]\r")
                                          + dialogue("0:00:02.00", "NTP", "B"), 1},
        {"Dialogue before Format is not reached", QStringLiteral("Dialogue: 0,0:00:01.00\r") + scriptStart + events, 1},
        {"a later Format replaces the columns", scriptStart + events + QStringLiteral("Format: Start, Text\r")
                                                    + QStringLiteral("Dialogue: 0:00:02.00,B, with comma\r"), 2},
    };
    for (const Case &c : cases) {
        SubstationAlphaConverter converter;
        Settings settings;
        ConverterHarness::convert(converter, c.text, settings);
        EXPECT_EQ(converter.titlelist.titles.size(), c.titles) << c.why;
        EXPECT_TRUE(converter.messages.isEmpty()) << c.why;
    }
    SubstationAlphaConverter converter;
    Settings settings;
    ConverterHarness::convert(converter, cases[5].text, settings);
    EXPECT_EQ(converter.titlelist.titles[1].start, QStringLiteral("00:00:02:00"));
    EXPECT_EQ(converter.titlelist.titles[1].ende, QString());
    EXPECT_EQ(converter.titlelist.titles[1].lines, QStringList{QStringLiteral("B, with comma")});
}

TEST(SubstationAlphaConverter, AFormatWithoutTextGivesTitlesWithoutLines)
{
    SubstationAlphaConverter converter;
    Settings settings;
    ConverterHarness::convert(converter, scriptStart + QStringLiteral("Format: Start, End\rDialogue: 0:00:01.00,0:00:02.00\r"),
                              settings);
    ASSERT_EQ(converter.titlelist.titles.size(), 1);
    EXPECT_TRUE(converter.titlelist.titles[0].lines.isEmpty());
    EXPECT_EQ(converter.titlelist.titles[0].ende, QStringLiteral("00:00:02:00"));
}

// A Dialogue line that does not fit the section's Format line, having
// fewer fields than it names columns or standing before it, is skipped: the
// others are read, and the message counts them and names the first by its
// line in the file, its first words and what is wrong with it.
TEST(SubstationAlphaConverter, BadDialogueLinesAreSkippedCountedAndTheFirstNamed)
{
    const QString good = dialogue("0:00:01.00", "NTP", "A");
    const struct {
        const char *why;
        QString events; // after the script's start, whose [Events] line is line 8
        QStringList messages;
        QString titles;
    } cases[] = {
        {"a short line among good ones", exportFormat + good + QStringLiteral("Dialogue: Marked=0,0:00:02.00,0:00:03.00\r") + good,
         {"short.ssa: 1 Dialogue line was skipped: it does not fit the section's Format line. It is at line 11: "
          "\u201cDialogue: Marked=0,0:00:02.00,0:00:03.00\u201d. It holds 3 of the Format line's 10 columns."},
         "/file 0001\r/tc 00:00:01:00 00:00:09:00\rA\r\r/file 0003\r/tc 00:00:01:00 00:00:09:00\rA"},
        {"a line before the Format line", good + exportFormat + QStringLiteral("Dialogue: x\r") + good,
         {"short.ssa: 2 Dialogue lines were skipped: they do not fit the section's Format line. The first is at line 9: "
          "\u201cDialogue: Marked=0,0:00:01.00,0:00:09.0\u2026\u201d. "
          "It stands before the section's Format line."},
         "/file 0003\r/tc 00:00:01:00 00:00:09:00\rA"},
        {"a blank Dialogue line", exportFormat + QStringLiteral("\rDialogue:\r") + good,
         {"short.ssa: 1 Dialogue line was skipped: it does not fit the section's Format line. It is at line 11: "
          "\u201cDialogue:\u201d. It holds 1 of the Format line's 10 columns."},
         "/file 0002\r/tc 00:00:01:00 00:00:09:00\rA"},
        {"fields enough", exportFormat + QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,,,,,,,\r"), {},
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\r"},
    };
    for (const auto &c : cases) {
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Substation Alpha (.ssa)"),
                                                                  QStringLiteral("UTF-8"), QStringLiteral("short.ssa"),
                                                                  (scriptStart + c.events).toUtf8());
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << c.why;
        EXPECT_EQ(status.messages, c.messages) << c.why;
        EXPECT_EQ(session.titlelist(), c.titles) << c.why;
    }

    // A thousand good lines and one bad: the thousand stay.
    QString many = scriptStart + QStringLiteral("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r");
    for (int i = 0; i < 1000; ++i)
        many += QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Line %1\r").arg(i);
    many += QStringLiteral("Dialogue: 0,0:00:03.00\r");
    SubstationAlphaConverter converter;
    Settings settings;
    ConverterHarness::convert(converter, many, settings);
    EXPECT_EQ(converter.titlelist.titles.size(), 1000);
    ASSERT_EQ(converter.messages.size(), 1);
    EXPECT_TRUE(converter.messages[0].contains(QStringLiteral("at line 1010"))) << converter.messages[0].toStdString();
}

// Sections without a Format line stand in their version's standard
// columns: the events are read, and the styles keep their faces.
TEST(SubstationAlphaConverter, SectionsWithoutAFormatLineTakeTheStandardColumns)
{
    const struct {
        const char *script;
        const char *titles;
    } cases[] = {
        {"[Script Info]\rScriptType: v4.00+\r\r[V4+ Styles]\r"
         "Style: Default,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,-1,-1,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r"
         "Style: Under,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,-1,0,100,100,0,0,1,2,2,2,10,10,10,1\r\r"
         "[Events]\rDialogue: 0,0:00:01.00,0:00:02.00,Default,Anna,0,0,0,,Hello, world\r"
         "Dialogue: 0,0:00:03.00,0:00:04.00,Under,,0,0,0,,Low\r",
         "/file Anna\r/tc 00:00:01:00 00:00:02:00\r<i><b>Hello, world</b></i>\r\r"
         "/file 0002\r/tc 00:00:03:00 00:00:04:00\r<u>Low</u>"},
        {"[Script Info]\rScriptType: v4.00\r\r[V4 Styles]\r"
         "Style: Default,Arial,20,16777215,65535,65535,0,0,-1,1,2,2,2,10,10,10,0,0\r\r"
         "[Events]\rDialogue: Marked=0,0:00:01.00,0:00:02.00,Default,NTP,0,0,0,,Slanted\r",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\r<i>Slanted</i>"},
        // A later section's Format line names the columns of what follows it.
        {"[Events]\rDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,First\r\r[Other]\r"
         "Format: Start, Text\rDialogue: 0:00:03.00,Second\r",
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rFirst\r\r/file 0002\rSecond"}, // no out point: no /tc line
    };
    for (const auto &c : cases) {
        ImportSession session;
        const ImportStatus status = ConverterHarness::importBytes(session, QStringLiteral("Substation Alpha (.ssa)"),
                                                                  QStringLiteral("UTF-8"), QStringLiteral("film.ass"),
                                                                  QByteArray("\r") + c.script);
        EXPECT_EQ(status.outcome, ImportOutcome::Converted) << c.script;
        EXPECT_EQ(status.messages, QStringList()) << c.script;
        EXPECT_EQ(session.titlelist(), QString::fromUtf8(c.titles)) << c.script;
    }
}

// A cancel stops after the line being read: the short Dialogue line behind
// the Format line is never reached.
TEST(SubstationAlphaConverter, CancelStopsAfterTheCurrentLine)
{
    SubstationAlphaConverter converter;
    Settings settings;
    settings.apply(converter);
    CancelToken cancel;
    converter.cancel = &cancel;
    cancel.cancel();
    converter.Convert(ImportContent::fromText(scriptStart + exportFormat + QStringLiteral("Dialogue: short\r")), QString());
    EXPECT_TRUE(converter.titlelist.titles.isEmpty());
    EXPECT_EQ(converter.edls.size(), 1);
}

// A script ffmpeg wrote, read through the session with the events ffmpeg's own
// reader finds in it: in point = the frame nearest its start, out point its
// end; its default style is bold.
TEST(SubstationAlphaConverter, FfmpegFileReadsWithFfprobesEvents)
{
    SKIP_WITHOUT("ffprobe");
    const QString path = TestEnvironment::fixture(QStringLiteral("import/ssa/ffmpeg.ssa"));
    ImportSession session;
    ASSERT_TRUE(session.setFormat(QStringLiteral("Substation Alpha (.ssa)")));
    ASSERT_TRUE(session.setEncoding(QStringLiteral("UTF-8")));
    const ImportStatus status = session.importFile(FileRef(path));
    EXPECT_EQ(status.outcome, ImportOutcome::Converted);
    EXPECT_EQ(session.titlelist(),
              QStringLiteral("/file 0001\r/tc 01:02:04:00 01:02:05:00\r<b>The last title</b>\r\r"
                             "/file 0002\r/tc 00:00:20:13 00:00:22:01\r<i><b>In italics</b></i><b>, caf\u00E9 d\u00E9j\u00E0 vu</b>\r\r"
                             "/file Anna\r/tc 00:00:01:00 00:00:03:13\r<b>Hello, world.</b>\r<b>A second line.</b>\r\r"
                             "/file Boris\r/tc 00:01:05:08 00:01:08:00\r<b>\u041F\u0440\u0438\u0432\u0435\u0442, "
                             "\u043C\u0438\u0440!</b>"));

    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-of", "csv=p=0", "-show_entries", "packet=pts_time,duration_time", path});
    ASSERT_TRUE(ffprobe.waitForFinished(30000));
    ASSERT_EQ(ffprobe.exitCode(), 0) << ffprobe.readAllStandardError().toStdString();
    const QStringList packets =
        QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    auto titles = session.converter()->titlelist.titles;
    ASSERT_EQ(titles.size(), packets.size());
    std::sort(titles.begin(), titles.end(), [](const cTitle &a, const cTitle &b) { return a.start < b.start; });
    TimeCodeOld tc(25.0);
    const auto timecode = [&tc](double seconds) {
        return tc.TCtoText(tc.FramesToTC(qint32((qRound64(seconds * 100) * 25 + 50) / 100)));
    };
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QStringList fields = packets[i].split(QLatin1Char(','));
        const double start = fields[0].toDouble();
        EXPECT_EQ(titles[i].start, timecode(start)) << i;
        EXPECT_EQ(titles[i].ende, timecode(start + fields[1].toDouble())) << i;
    }
}
