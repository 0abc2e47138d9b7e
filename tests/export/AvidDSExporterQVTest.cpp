/*
 * Checks the Avid DS subtitle export, which writes a header of style keywords followed by the
 * timed titles as plain text. One test compares a whole file, another changes single style
 * settings and looks for the header lines they lead to, and the rest cover an export without timed
 * titles and the exporter's fixed properties. All but the last go through ExportFixture, which
 * takes the exporter by its label.
 */
#include "ExportFixture.h"

#include "export/AvidDSExporterQV.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("Avid DS");

QByteArray exportOf(const std::shared_ptr<StoredDocumentFacts> &document, const ExportFixture::Options &options = {})
{
    return ExportFixture::exportBytes(label, document, options, ExportFixture::application());
}

QStringList linesOf(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
}

TEST(AvidDSFormat, TheWholeFile)
{
    auto document = ExportFixture::document(
        "/tc 00:00:01:00 00:00:02:12\r<i>Hello</i> <b>w\u00f6rld</b>\r@ <not a tag>\r\r"
        "Untimed\r\r"
        "/style plain left\r/tc 00:00:03:00 00:00:04:00\rSecond");
    // A reference into the document, so the edits below reach the export. The softness values come
    // out times 20, so 3 gives 60, and the colour part 128 of 255 gives 50 percent. The shadow
    // offset is the length of (3, 3), about 4.24, written as 4, at an angle of 45 degrees.
    Subtitle &s = *document->style;
    s.font = QStringLiteral("Helvetica");
    s.size = 40;
    s.bold = s.italic = true;
    s.spacing = 0.5;
    s.leading = 2;
    s.halign = 3;
    s.textc = Color::rgb(255, 255, 255);
    s.textalpha = 1;
    s.textsoft = 3;
    s.borderc = Color::rgb(255, 128, 0);
    s.borderalpha = 0.5;
    s.bordersoft = 1;
    s.borderwidth = 3;
    s.shadowc = Color::rgb(0, 0, 0);
    s.shadowalpha = 0.75;
    s.shadowsoft = 2;
    s.shadowx = 3;
    s.shadowy = 3;

    // Unix line ends are asked for, yet the lines are still split at CR LF and match. The format
    // does not follow that option.
    const QStringList lines = linesOf(exportOf(document, {{"lineending", "Unix"}}));
    // Guards the access to the third line below.
    ASSERT_GT(lines.size(), 3);
    // The date differs from run to run, so only its prefix is checked, along with something after
    // it: the prefix is 8 characters long. The line then goes into the expected list as it was
    // found.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("@ Date: ")) && lines[2].size() > 8) << lines[2].toStdString();
    // The untimed title and the /style line leave no trace. The italic and bold tags are removed
    // from the text, while "<not a tag>" stays.
    const QStringList expected = {
        "@ This is a DS Subtitles file", "@ Creator: Quoravista Corantine 2.0", lines[2], "", "@ Header", "",
        "<font> Helvetica", "<font style> Bold Italic", "<font size> 40", "<kerning> 0.5", "<leading> 2",
        "<alignment> center", "",
        "<use face> on", "<face color> 100 100 100", "<face opacity> 100", "<face softness> 60", "",
        "<use edge> on", "<edge color> 100 50 0", "<edge opacity> 0.5", "<edge softness> 20", "<edge width> 3", "",
        "<use shadow> on", "<shadow color> 0 0 0", "<shadow opacity> 75", "<shadow softness> 40",
        "<shadow offset> 4", "<shadow angle> 45", "",
        "", "@ Subtitles", "", "<begin subtitles>", "",
        "00:00:01:00 00:00:02:12", "Hello w\u00f6rld", "@ <not a tag>", "",
        "00:00:03:00 00:00:04:00", "Second", "",
        "<end subtitles>",
    };
    EXPECT_EQ(lines, expected);
}

// Runs of consecutive lines the header holds for a style.
TEST(AvidDSFormat, HeaderKeywordsAndValues)
{
    // Each case changes a default style and names lines that must follow one another, so a run can
    // also prove that a line is absent. With halign 7, the blank line comes straight after the
    // leading, without an alignment. The colour part 51 of 255 gives 20 percent.
    const struct {
        std::function<void(Subtitle &)> edit;
        QStringList run;
    } cases[] = {
        {[](Subtitle &s) { s.textalpha = s.borderalpha = s.shadowalpha = 0; },
         {"<use face> off", "<use edge> off", "<use shadow> off", "", "@ Subtitles"}},
        {[](Subtitle &s) { s.textalpha = 1; s.textsoft = 0; s.borderalpha = 0; },
         {"<face softness> 0", "", "<use edge> off"}},
        {[](Subtitle &s) { s.bold = true; }, {"<font> Geneva", "<font style> Bold", "<font size> 36"}},
        {[](Subtitle &s) { s.italic = true; }, {"<font style> Italic", "<font size> 36"}},
        {[](Subtitle &s) { s.underline = true; }, {"<font> Geneva", "<font size> 36"}},
        {[](Subtitle &s) { s.halign = 0; }, {"<alignment> left", ""}},
        {[](Subtitle &s) { s.halign = 2; }, {"<alignment> right", ""}},
        {[](Subtitle &s) { s.halign = 7; s.leading = 0; }, {"<leading> 0", "", "<use face> on"}},
        {[](Subtitle &s) { s.spacing = 1.25; s.leading = -2; }, {"<kerning> 1.25", "<leading> -2"}},
        // The edge level stays a level, face and shadow levels become percentages.
        {[](Subtitle &s) { s.borderalpha = 1; }, {"<edge opacity> 1"}},
        {[](Subtitle &s) { s.textalpha = 0.5; }, {"<face opacity> 50"}},
        {[](Subtitle &s) { s.textc = Color::rgb(0, 51, 255); }, {"<face color> 0 20 100"}},
        // Offset length and the angle divided by 3.1415.
        {[](Subtitle &s) { s.shadowalpha = 1; s.shadowx = 4; s.shadowy = 0; },
         {"<shadow offset> 4", "<shadow angle> 0"}},
        {[](Subtitle &s) { s.shadowalpha = 1; s.shadowx = 0; s.shadowy = 5; },
         {"<shadow offset> 5", "<shadow angle> 90"}},
        {[](Subtitle &s) { s.shadowalpha = 1; s.shadowx = -4; s.shadowy = 0; },
         {"<shadow offset> 4", "<shadow angle> 180"}},
        {[](Subtitle &s) { s.shadowalpha = 1; s.shadowx = -3; s.shadowy = -3; },
         {"<shadow offset> 4", "<shadow angle> -135"}},
        {[](Subtitle &s) { s.shadowalpha = 1; s.shadowx = 0; s.shadowy = 0; },
         {"<shadow offset> 0", "<shadow angle> 0"}},
        // 89.4974 degrees, but 89.5001 after dividing by 3.1415.
        {[](Subtitle &s) { s.shadowalpha = 1; s.shadowx = 1; s.shadowy = 114; },
         {"<shadow offset> 114", "<shadow angle> 90"}},
    };
    for (const auto &c : cases) {
        // A new document for each case keeps one case's edits out of the next.
        auto document = ExportFixture::document("/tc 00:00:01:00 00:00:02:00\rOne");
        c.edit(*document->style);
        const QString text = QString::fromUtf8(exportOf(document));
        // The characters around the run tie it to whole lines. Without the closing CR, "<edge
        // opacity> 1" would also be found in "<edge opacity> 100".
        EXPECT_TRUE(text.contains(u'\n' + c.run.join(QStringLiteral("\r\n")) + u'\r')) << c.run.join(u'|').toStdString();
        // A style that is neither bold nor italic must have no font style line at all. This also
        // covers the underline case, as underlining has no keyword there.
        if (!document->style->bold && !document->style->italic) {
            EXPECT_FALSE(text.contains(QStringLiteral("<font style>")));
        }
    }
}

TEST(AvidDSFormat, NoTimedTitleGivesNoFile)
{
    // Two ways to have nothing to export: no titles at all, or titles without times or with an in
    // time only. Both give empty output, not a header alone.
    for (const char *list : {"", "Untimed\r\r/tc 00:00:01:00\rIn only"})
        EXPECT_TRUE(exportOf(ExportFixture::document(QString::fromUtf8(list))).isEmpty()) << list;
}

TEST(AvidDSFormat, ItsNameAndCodes)
{
    // The exporter is used directly here, without a document. Only the document name is set, as
    // the default file name is made from it.
    AvidDSExporterQV avid;
    avid.documentname = QStringLiteral("Film");
    EXPECT_EQ(avid.GetDefaultName(), QStringLiteral("Film.txt"));
    EXPECT_EQ(avid.GetCreator(), QStringLiteral("ttxt"));
    EXPECT_EQ(avid.GetType(), QStringLiteral("TEXT"));
    EXPECT_FALSE(avid.IsBinary());
    EXPECT_FALSE(avid.GetDefaultDict().has_value());
}

} // namespace
