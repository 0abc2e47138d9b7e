/*
 * Checks the text of the two EDL exports, CMX3600 and Premiere, by exporting small title lists and
 * comparing the lines that come back. A test builds a document from list text, where \r ends a
 * line and an empty line separates titles, and may change its title or picture names before
 * passing it to an edl overload. The result is addressed by index: the TITLE line is 0, an FCM
 * line follows at the 29.97 rates, then come three lines per written event. At other rates event n
 * therefore starts at 1 + 3 * (n - 1).
 */
#include "ExportFixture.h"
#include "TimecodeListCases.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

using TimecodeListCases::linesOf;

// The label picks the variant. The document comes in by shared pointer, so a caller can adjust it
// first and still hold it after the export.
QStringList edl(std::shared_ptr<StoredDocumentFacts> document, const QString &label = QStringLiteral("EDL CMX3600"),
                const ExportFixture::Options &options = {})
{
    return linesOf(ExportFixture::exportBytes(label, std::move(document), options));
}

QStringList edl(const QString &titlelist, const QString &rate = QStringLiteral("25"))
{
    return edl(ExportFixture::document(titlelist, rate));
}

// The fixed columns hold only while each timecode has 11 characters: 29 columns, four timecodes
// and three spaces make 76. The closing case shows the rest: 00:00:01:00:99 loses its :99, while
// 1:2 stays three characters long and pulls what follows eight columns to the left.
TEST(EDLFormat, TheEventLineColumnByColumn)
{
    for (const QString &rate : TimecodeListCases::rates) {
        const bool drop = rate == QStringLiteral("29.97 DF");
        const QString in = TimecodeListCases::timecodeAt(rate, "01:00:00", "02");
        const QString out = TimecodeListCases::timecodeAt(rate, "01:00:03", "12");
        const QStringList lines = edl(TimecodeListCases::oneTitle(in, out, rate));
        // The FCM line pushes the first event from index 1 to 2. A non-drop 29.97 rate in the list
        // would need the same shift.
        const QString line = lines.value(drop ? 2 : 1);
        ASSERT_EQ(line.size(), 76) << line.toStdString();
        // Positions are 1-based and inclusive at both ends, so columns(1, 3) is three characters.
        const auto columns = [&line](int from, int to) { return Text::mid(line, from, to - from + 1); };
        EXPECT_EQ(columns(1, 3), "001");
        EXPECT_EQ(columns(4, 5), "  ");
        EXPECT_EQ(columns(6, 9), "0001"); // the default picture name "0001"
        EXPECT_EQ(columns(10, 14), "     ");
        EXPECT_EQ(columns(15, 20), "V     ");
        EXPECT_EQ(columns(21, 29), "C        ");
        EXPECT_EQ(columns(30, 40), in);
        EXPECT_EQ(columns(41, 41), " ");
        EXPECT_EQ(columns(42, 52), out);
        EXPECT_EQ(columns(53, 53), " ");
        EXPECT_EQ(columns(54, 64), in);
        EXPECT_EQ(columns(65, 65), " ");
        EXPECT_EQ(columns(66, 76), out);
    }
    // Texts are cut to 11 characters and never padded.
    EXPECT_EQ(edl("/tc 00:00:01:00:99 1:2\rx").value(1),
              "001  0001     V     C        00:00:01:00 1:2 00:00:01:00 1:2");
}

TEST(EDLFormat, TheFrameCodeModeLineOnlyAtThe2997Rates)
{
    const struct {
        const char *rate;
        const char *fcm; // "" for none
    } cases[] = {
        {"29.97 DF", "FCM: DROP FRAME"}, {"29.97 NDF", "FCM: NON-DROP FRAME"}, {"23.98", ""}, {"24", ""},
        {"25", ""},                      {"30", ""},                           {"50", ""},    {"59.94", ""},
    };
    for (const auto &c : cases) {
        const QStringList expected = *c.fcm ? QStringList({"TITLE: FILM", c.fcm}) : QStringList({"TITLE: FILM"});
        const QStringList lines = edl("/tc 00:00:01:00 00:00:02:00\rOne", c.rate);
        EXPECT_EQ(lines.mid(0, expected.size()), expected) << c.rate;
        // The comparison above looks only at the expected header lines, so this is the check that
        // catches a stray FCM line at the other rates.
        EXPECT_TRUE(lines.value(expected.size()).startsWith(QStringLiteral("001 "))) << c.rate;
        // Without a timed title there is no list.
        EXPECT_TRUE(ExportFixture::exportBytes(QStringLiteral("EDL CMX3600"),
                                               ExportFixture::document("/tc 00:00:01:00 \rIn only\r\rUntimed", c.rate))
                        .isEmpty())
            << c.rate;
    }
}

// The reel is read from the digits at the very start of the clip name, so a sign, space or letter
// there gives 0, and 12.5x gives 12. The 21-digit name exceeds 64 bits, yet its remainder must be
// exact: 1000 is a multiple of 200, so the last three digits decide, and 901 modulo 200 is 101.
TEST(EDLFormat, ReelsFromTheClipNamesLeadingNumberModulo200)
{
    const struct {
        const char *file;
        const char *suffix;
        const char *reel;
    } cases[] = {
        {"", "", "0001"},        {"250", ".tif", "0050"},  {"199", ".tif", "0199"},
        {"200", "", "0000"},     {"abc12", "", "0000"},    {"12.5x", "", "0012"},
        {"-5", "", "0000"},      {" 7", "", "0000"},       {"123456789012345678901", "", "0101"},
    };
    for (const auto &c : cases) {
        // An empty file entry leaves out the /file line, so the default picture name is used.
        auto document = ExportFixture::document(
            QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + (*c.file ? QStringLiteral("/file %1\r").arg(c.file) : "")
            + "x");
        document->titlefiles.suffix = QString::fromLatin1(c.suffix);
        const QStringList lines = edl(document);
        EXPECT_EQ(Text::mid(lines.value(1), 6, 4), c.reel) << c.file;
        EXPECT_EQ(lines.value(2), "* FROM CLIP NAME:  " + QString::fromLatin1(*c.file ? c.file : "0001") + c.suffix);
    }
    // A picture prefix that begins with a letter puts every event on reel 0.
    auto prefixed = ExportFixture::document("/tc 00:00:01:00 00:00:02:00\rx\r\r/tc 00:00:03:00 00:00:04:00\ry");
    prefixed->titlefiles = {QStringLiteral("Film_"), QStringLiteral(".png"), {}};
    const QStringList lines = edl(prefixed);
    EXPECT_EQ(lines.value(1).left(9), "001  0000");
    // Index 4 is the second event. Its number still advances although the reel stays at 0000.
    EXPECT_EQ(lines.value(4).left(9), "002  0000");
    EXPECT_EQ(lines.value(5), "* FROM CLIP NAME:  Film_0002.png");
}

TEST(EDLFormat, EventsCountTheWrittenTitlesModulo1000)
{
    // Two titles that can't be written, one without an out time and one without any, come first to
    // show that they use up no event number.
    QStringList blocks{"/tc 00:00:00:01 \rin only", "untimed"};
    for (int i = 1; i <= 1001; ++i)
        blocks << QStringLiteral("/tc 00:00:01:00 00:00:02:00\r/file %1\rx").arg(i);
    const QStringList lines = edl(blocks.join("\r\r"));
    // Must stay an assertion that stops the test, because eventLine indexes the list without a
    // bounds check.
    ASSERT_EQ(lines.size(), 1 + 3 * 1001);
    // Event 1000 is at 1 + 3 * 999 = 2998. Its number wraps to 000, and its reel is 1000 modulo
    // 200, also 0.
    const auto eventLine = [&lines](int event) { return lines[1 + 3 * (event - 1)]; };
    EXPECT_TRUE(eventLine(1).startsWith("001  0001 ")); // the skipped titles take no number
    EXPECT_TRUE(eventLine(999).startsWith("999  0199 "));
    EXPECT_TRUE(eventLine(1000).startsWith("000  0000 "));
    EXPECT_TRUE(eventLine(1001).startsWith("001  0001 "));
}

TEST(EDLFormat, TheTwoVariantsDifferOnlyInTheLastCommentLine)
{
    const char *list = "/tc 00:00:01:00 00:00:02:00\rFirst\r\r/tc 00:00:03:00 00:00:04:00\rSecond";
    const QStringList cmx = edl(ExportFixture::document(list), "EDL CMX3600");
    const QStringList premiere = edl(ExportFixture::document(list), "EDL Premiere");
    EXPECT_EQ(cmx, QStringList({"TITLE: FILM",
                                "001  0001     V     C        00:00:01:00 00:00:02:00 00:00:01:00 00:00:02:00",
                                "* FROM CLIP NAME:  0001", "* FROM CLIP IS A STILL",
                                "002  0002     V     C        00:00:03:00 00:00:04:00 00:00:03:00 00:00:04:00",
                                "* FROM CLIP NAME:  0002", "* FROM CLIP IS A STILL"}));
    QStringList expected = cmx;
    // Indexes 3 and 6 are the third lines of the two events, where Premiere repeats the clip name
    // in place of the still remark.
    expected[3] = "* FROM CLIP IS 0001";
    expected[6] = "* FROM CLIP IS 0002";
    EXPECT_EQ(premiere, expected);
}

// The title drops .crn, is cut to 16 characters and then upper-cased. In the other order the sharp
// s case would end with 16 S instead of 32.
TEST(EDLFormat, TheTitleLineAndTheOptionsIgnored)
{
    const struct {
        const char *window;
        const char *line;
    } cases[] = {
        {"Film.crn", "TITLE: FILM"},
        {".crn", "TITLE: "},
        {"A very long document name.crn", "TITLE: A VERY LONG DOCU"},
        // Cut to 16 characters before upper case makes each one two.
        {"\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00df\u00dfx",
         "TITLE: SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"}, // 32 S
    };
    for (const auto &c : cases) {
        auto document = ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rOne"));
        document->title = QString::fromUtf8(c.window);
        EXPECT_EQ(edl(document).value(0), QString::fromUtf8(c.line));
    }
    // The program's own text and CR LF, whatever the options say.
    auto document = ExportFixture::document("/tc 00:00:01:00 00:00:02:00\r/file caf\u00e9\rx");
    document->title = QStringLiteral("Caf\u00e9.crn");
    // Compares raw bytes, since encoding and line ends are what is being tested. The output stays
    // UTF-8 with CR LF between lines and none after the last, and the one-hour offset is not added
    // to the timecodes.
    EXPECT_EQ(ExportFixture::exportBytes("EDL Premiere", document,
                                         {{"textencoding", "UTF-16"}, {"lineending", "Unix"}, {"applyoffset", true},
                                          {"applyoffsetvalue", "01:00:00:00"}}),
              QByteArray("TITLE: CAF\xc3\x89\r\n"
                         "001  0000     V     C        00:00:01:00 00:00:02:00 00:00:01:00 00:00:02:00\r\n"
                         "* FROM CLIP NAME:  caf\xc3\xa9\r\n* FROM CLIP IS caf\xc3\xa9"));
}

} // namespace
