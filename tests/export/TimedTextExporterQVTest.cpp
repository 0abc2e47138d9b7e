/*
 * Exports timed titles as a Timed Text XML document and checks it line by line. linesOf does the
 * common work: it exports, has xmllint judge the XML, and splits the text at "\r". Tests that use
 * it first skip themselves when xmllint is not installed. documentOf builds the input with a movie
 * offset, which the exporter takes off each in point. Several tests pick lines by index and so
 * depend on the fixed order of the header lines.
 */
#include "ExportFixture.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"
#include "XmlLintOracle.h"

#include "export/TimedTextExporterQV.h"
#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("Timed Text");

// Returns the exported lines after checking that the file is well-formed. A caller must skip
// without xmllint first, because a tool that does not start is reported as a problem too.
QStringList linesOf(const std::shared_ptr<StoredDocumentFacts> &document)
{
    const QByteArray bytes = ExportFixture::exportBytes(label, document);
    EXPECT_EQ(XmlLintOracle::problems(bytes), QString());
    // A closing "\r" would add an empty last element to the split list and upset comparisons of
    // the whole document.
    EXPECT_FALSE(bytes.endsWith('\r'));
    return QString::fromUtf8(bytes).split(u'\r');
}

// With the default offset a title at 10:00:01:00 begins at 00:00:01:00. An empty offset leaves the
// title's own times.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list, const QString &rate = QStringLiteral("25"),
                                                const QString &offset = QStringLiteral("10:00:00:00"))
{
    auto document = ExportFixture::document(list, rate);
    document->movieoffset = offset;
    return document;
}

TEST(TimedText, TheDocumentLineByLine)
{
    SKIP_WITHOUT("xmllint");
    // The untimed title in the middle must leave no trace. The last title starts before the
    // offset: 09:59:59:00 less 10 hours wraps to 23:59:59:00, and its duration of 1 second 10
    // frames comes from its own two points. U+0001 and U+FFFE are characters XML 1.0 does not
    // allow.
    auto document = documentOf(QStringLiteral("/tc 10:00:01:00 10:00:03:12\rTom & Jerry\r<i>Yes</i> <b>no</b>\r\r"
                                              "untimed\r\r/tc 09:59:59:00 10:00:00:10\ra < b\u0001 > c\uFFFE"));
    // The 8 checks that each colour part is written with two digits, "08".
    document->style->textc = Color::rgb(255, 8, 0);
    // The blanks at the ends of the first four lines belong to the expected text; an editor that
    // trims them breaks the comparison.
    const QStringList expected = {
        "<tt tts:extent=\"768px 576px\"  ttp:frameRate=\"25\" xml:lang=\"en\" ",
        "   xmlns=\"http://www.w3.org/2006/10/ttaf1\" ",
        "   xmlns:ttp=\"http://www.w3.org/2006/10/ttaf1#parameter\" ",
        "   xmlns:tts=\"http://www.w3.org/2006/10/ttaf1#styling\"> ",
        "<head>",
        " <styling>",
        "   <style tts:color=\"#FF0800\"/>",
        "   <style tts:textAlign=\"center\"/>",
        "   <style tts:fontSize=\"36\"/>",
        " </styling>",
        "</head>",
        "<body>",
        " <div xml:lang=\"en\">",
        "   <p begin=\"00:00:01:00\" dur=\"00:00:02:12\">",
        // Lines broken by <br/>, italics in a span; other faces are not written.
        "    Tom &amp; Jerry<br/>",
        "    <span tts:fontStyle=\"italic\">Yes</span> no",
        "   </p>",
        "",
        // One second before the movie's start: near 24 hours, the duration kept.
        "   <p begin=\"23:59:59:00\" dur=\"00:00:01:10\">",
        // What XML cannot carry is dropped.
        "    a &lt; b &gt; c",
        "   </p>",
        " </div>",
        "</body>",
        "</tt>",
    };
    EXPECT_EQ(linesOf(document), expected);
}

TEST(TimedText, NoTimedTitleGivesNoFile)
{
    // Calls the fixture directly, since linesOf would have xmllint reject the empty output. An in
    // point without an out point does not count as timed.
    for (const char *list : {"", "Untimed\r\r/tc 10:00:01:00\rIn only"})
        EXPECT_TRUE(ExportFixture::exportBytes(label, documentOf(QString::fromLatin1(list))).isEmpty()) << list;
}

TEST(TimedText, WithoutAMovieOffsetTheTitlesOwnTimes)
{
    SKIP_WITHOUT("xmllint");
    const QStringList lines = linesOf(documentOf(QStringLiteral("/tc 10:00:01:00 10:00:03:12\rHi"), "25", ""));
    EXPECT_EQ(lines[13], "   <p begin=\"10:00:01:00\" dur=\"00:00:02:12\">");
}

TEST(TimedText, FrameRatesAndTimecodesOfEachRate)
{
    SKIP_WITHOUT("xmllint");
    const struct {
        const char *rate;
        const char *attributes;
        // Compared as the start of the value, so the entries in frames run on into the dur
        // attribute and check that as well.
        const char *begin;
    } cases[] = {
        {"24", "ttp:frameRate=\"24\"", "00:00:01:00"},
        {"25", "ttp:frameRate=\"25\"", "00:00:01:00"},
        {"30", "ttp:frameRate=\"30\"", "00:00:01:00"},
        {"50", "ttp:frameRate=\"50\"", "00:00:01:00"},
        // A second of labels is no whole second of media time: frames are counted.
        {"23.98", "ttp:frameRate=\"24\" ttp:frameRateMultiplier=\"1000 1001\"", "24f\" dur=\"24f\""},
        {"29.97 NDF", "ttp:frameRate=\"30\" ttp:frameRateMultiplier=\"1000 1001\"", "30f\" dur=\"30f\""},
        {"29.97 DF", "ttp:frameRate=\"30\" ttp:frameRateMultiplier=\"1000 1001\" ttp:dropMode=\"dropNTSC\"",
         "30f\" dur=\"30f\""},
        {"59.94", "ttp:frameRate=\"60\" ttp:frameRateMultiplier=\"1000 1001\" ttp:dropMode=\"dropNTSC\"",
         "60f\" dur=\"60f\""},
    };
    // One second of labels is 24 frames at 23.98 and 60 at 59.94. No label is skipped within the
    // first minute, so the drop-frame rates count 30 and 60 plainly.
    for (const auto &c : cases) {
        const QStringList lines = linesOf(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rHi"),
                                                     QString::fromUtf8(c.rate), QString()));
        EXPECT_EQ(lines[0], QStringLiteral("<tt tts:extent=\"768px 576px\"  ") + c.attributes
                                + QStringLiteral(" xml:lang=\"en\" "))
            << c.rate;
        EXPECT_TRUE(lines[13].startsWith(QStringLiteral("   <p begin=\"") + c.begin)) << c.rate;
    }
}

TEST(TimedText, AlignmentOfTheDocumentStyle)
{
    SKIP_WITHOUT("xmllint");
    // Value 3 is written as "center" like 1. The first pair is spelled out because it gives the
    // braced list its element type.
    for (const auto &[halign, name] : {std::pair{0, "left"}, {1, "center"}, {2, "right"}, {3, "center"}}) {
        auto document = documentOf(QStringLiteral("/tc 10:00:01:00 10:00:02:00\rHi"));
        document->style->halign = halign;
        EXPECT_EQ(linesOf(document)[7], QStringLiteral("   <style tts:textAlign=\"%1\"/>").arg(name)) << halign;
    }
}

TEST(TimedText, NameAndCodes)
{
    TimedTextExporterQV exporter;
    exporter.documentname = QStringLiteral("Film");
    EXPECT_EQ(exporter.GetLabel(), label);
    EXPECT_EQ(exporter.GetDefaultName(), "Film.tt");
    EXPECT_EQ(exporter.GetCreator(), "ttxt");
    EXPECT_FALSE(exporter.GetDefaultDict().has_value());
}

} // namespace
