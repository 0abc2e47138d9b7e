/*
 * Compares the Cinetyp exporter's output with literal bytes: numbered blocks of a dotted in and
 * out time, the text and a blank line between blocks. Most tests pass a title list through the
 * cinetyp helper, which runs a whole export, so line endings, encoding and title selection are
 * checked along with the layout. The last test calls the two timecode conversions directly,
 * without a document.
 */
#include "ExportFixture.h"
#include "TimecodeListCases.h"

#include "export/CinetypTimecodeExporterQV.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

// Runs the export from title list to bytes; a test that passes no options gets the default line
// ending and encoding.
QByteArray cinetyp(const QString &titlelist, const QString &rate = QStringLiteral("25"),
                   const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(QStringLiteral("Cinetyp Timecode"), ExportFixture::document(titlelist, rate),
                                      options);
}

TEST(CinetypFormat, DottedBlocksInWindowsLatin1ByDefault)
{
    // The ö comes out as the single byte F6, the italic tags vanish, and the last block ends after
    // one line ending with no blank line.
    EXPECT_EQ(cinetyp("/tc 10:00:01:00 10:00:03:12\rHello\r<i>w\u00f6rld</i>\r\r/tc 10:00:04:00 10:00:05:00\rSecond"),
              QByteArray("10.00.01.00 - 10.00.03.12\r\n1 Hello\r\nw\xf6rld\r\n\r\n"
                         "10.00.04.00 - 10.00.05.00\r\n2 Second\r\n"));
}

TEST(CinetypFormat, BlocksAtEachRate)
{
    // Only the first and last titles have both points, so the last is numbered 2: skipped titles
    // use up no number. Its in point lies after its out point, and it is still written.
    const char *list = "/tc %1 %2\rOne\rtwo\rthree\r\r"
                       "/tc %1 \rIn point only\r\r"
                       "No timing\r\r"
                       "/tc %2 %1\r/comment no text";
    for (const QString &rate : TimecodeListCases::rates) {
        const QString in = TimecodeListCases::timecodeAt(rate, "01:00:00", "02");
        const QString out = TimecodeListCases::timecodeAt(rate, "01:00:01", "00");
        // Replacing colons alone leaves a drop-frame semicolon in place, as in 01.00.00;02.
        const QString dottedIn = TimecodeListCases::timecodeAt(rate, "01.00.00", "02").replace(u':', u'.');
        const QString dottedOut = TimecodeListCases::timecodeAt(rate, "01.00.01", "00").replace(u':', u'.');
        EXPECT_EQ(QString::fromUtf8(cinetyp(QString::fromUtf8(list).arg(in, out), rate,
                                            {{"lineending", "Unix"}, {"textencoding", "UTF-8"}})),
                  QStringLiteral("%1 - %2\n1 One\ntwo\nthree\n\n"
                                 // A title without text still has its number and blank.
                                 "%2 - %1\n2 \n")
                      .arg(dottedIn, dottedOut))
            << rate.toStdString();
    }
}

TEST(CinetypFormat, NumbersGrowWithoutPadding)
{
    QStringList blocks;
    for (int i = 0; i < 10; ++i)
        blocks << QStringLiteral("/tc 00:00:01:00 00:00:02:00\rT%1").arg(i + 1);
    // Each title takes three lines (times, text, blank), so the text of title n is at index 3(n -
    // 1) + 1: 28 for the tenth.
    const QStringList lines = TimecodeListCases::linesOf(cinetyp(blocks.join("\r\r"), "25", {{"lineending", "Macintosh"}}),
                                                         "\r");
    ASSERT_EQ(lines.size(), 30); // the last is the empty line that ends the list
    EXPECT_EQ(lines[1], "1 T1");
    EXPECT_EQ(lines[28], "10 T10");
    EXPECT_EQ(lines[29], "");
}

TEST(CinetypFormat, EmptyWithoutATimedTitle)
{
    for (const QString &rate : TimecodeListCases::rates) {
        EXPECT_EQ(cinetyp(QString(), rate), QByteArray());
        // An in point alone does not make a title timed, and with nothing to write not even a line
        // ending comes out.
        EXPECT_EQ(cinetyp("/tc 00:00:01:00 \rIn only\r\rUntimed", rate), QByteArray());
    }
}

TEST(CinetypFormat, TheTwoTimecodeForms)
{
    // Outer spaces are trimmed and colons become dots; a semicolon or an inner space stays as it
    // is.
    const struct {
        const char *text;
        const char *dotted;
    } exports[] = {
        {"10:00:01:00", "10.00.01.00"},
        {"01:00:00;02", "01.00.00;02"},
        {"  10:00:01:00 ", "10.00.01.00"},
        {"10:00 01:00", "10.00 01.00"},
        {"", ""},
    };
    for (const auto &c : exports)
        EXPECT_EQ(CinetypTimecodeExporterQV::convertTCexport(c.text), c.dotted) << c.text;

    // The carry depends on the rate: 1 second and 30 frames is 55 frames at 25, giving 2:05, but
    // 54 at 23.98, which counts 24 to the second, giving 2:06.
    const struct {
        const char *rate;
        const char *dotted;
        const char *text;
    } imports[] = {
        {"25", "10.00.01.12", "10:00:01:12"},
        {"25", " 00.00.01.30 ", "00:00:02:05"}, // frames beyond the rate carry
        {"29.97 DF", "00.01.00.02", "00:01:00;02"},
        {"23.98", "00.00.01.30", "00:00:02:06"},
        {"23.98", "no digits", "00:00:00:00"},
    };
    for (const auto &c : imports) {
        CinetypTimecodeExporterQV format;
        // The conversion takes its rate from the style, so the style has to be in place before
        // convertTC is called.
        format.style = std::make_shared<Subtitle>();
        format.style->framerate = QString::fromLatin1(c.rate);
        EXPECT_EQ(format.convertTC(c.dotted), c.text) << c.rate << " " << c.dotted;
    }
}

} // namespace
