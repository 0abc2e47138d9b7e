/*
 * Tests the QuickTime text export as a list of lines: a header of descriptors in braces made from
 * the document's style, then for each title with both times its in stamp, its text and its out
 * stamp. Descriptors around a title appear where its style departs from the document's. Most tests
 * build a document from title list text, change its style or the export options, and compare lines
 * cut by linesOf; the last one asks the exporter object itself for its names and codes.
 */
#include "ExportFixture.h"
#include "TestEnvironment.h"

#include "export/QuicktimeTextExporterQV.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("Quicktime Text");

// The file's lines end in a carriage return alone. The bytes are read as UTF-8, so a test whose
// titles go beyond ASCII has to pass that encoding in the options.
QStringList linesOf(const std::shared_ptr<StoredDocumentFacts> &document, const ExportFixture::Options &options = {})
{
    return QString::fromUtf8(ExportFixture::exportBytes(label, document, options)).split(u'\r');
}

// The default PAL style's header: text 235,235,235 and no box or shadow.
QStringList defaultHeader(const Subtitle &style)
{
    // Colour parts are widened from 8 to 16 bits by the factor 257, so 235 becomes 60395. The
    // height is taken from the style because it depends on the font's measure. The blank after
    // {QTtext} belongs to the line.
    return {"{QTtext} ", "{width:720}", QStringLiteral("{height:%1}").arg(2 * style.TextHeight()),
            "{font:Geneva}", "{size:36}", "{textColor:60395,60395,60395}", "{timeStamps:absolute}",
            "{timeScale:25}", "{keyedtext:on}"};
}

TEST(QuicktimeTextFormat, HeaderAndTitles)
{
    auto document = ExportFixture::document("/tc 00:00:01:00 00:00:02:00\rHello <i>there</i>\rsecond {line} [x]\r\r"
                                            "Untimed\r\r"
                                            "/tc 00:00:03:00 00:00:04:00\r/style underline\rUnder\r\r"
                                            "/tc 00:00:05:00 00:00:06:00\r/style left color(255,0,0)\rRed\r\r"
                                            "/tc 00:00:07:00\r/style right\rNo out point\r\r"
                                            "/tc 00:00:07:00 00:00:08:00\r/style centerleft\rBlock\r\r"
                                            "/tc 00:00:09:00 00:00:10:00\r/style italic center\rSlanted");
    // The untimed title and the one without an out point leave nothing behind, not even a
    // {justify:right}. A title's face or colour is set before its in stamp and taken back after
    // its out stamp, also after the last title. The tags around "there" are dropped, as the
    // format's faces are written for whole titles here. Going from centerleft to center writes
    // {justify:center} again although both come out centred.
    const QStringList titles = {
        "{justify:center}", "[00:00:01.00]", "Hello there", "second {line}\u00a0[x]", "[00:00:02.00]",
        "{underline}", "[00:00:03.00]", "Under", "[00:00:04.00]", "{plain}",
        "{justify:left}", "{plain}", "{textcolor:65535,0,0}", "[00:00:05.00]", "Red", "[00:00:06.00]",
        "{textcolor:60395,60395,60395}{plain}",
        "{justify:center}", "[00:00:07.00]", "Block", "[00:00:08.00]",
        "{justify:center}", "{italic}", "[00:00:09.00]", "Slanted", "[00:00:10.00]", "{plain}",
    };
    // A descriptor's end before a blank would end a line of descriptors
    // there and make "[x]" a stamp: the export names the no-break space it
    // wrote in the blank's place.
    const QString told = QString::fromUtf8("This format reads part of the text of title 1 as its own marks, so it was "
                                           "written otherwise: \"} \" \u2192 \"}\u237d\".");
    TestEnvironment::interaction().expectMessage(told);
    // In UTF-8, as linesOf reads the file.
    EXPECT_EQ(linesOf(document, {{"textencoding", "UTF-8"}}), defaultHeader(*document->style) + titles);
    // The second export, in the default encoding, raises the message again and so needs an
    // expectation of its own.
    TestEnvironment::interaction().expectMessage(told);
    EXPECT_FALSE(ExportFixture::exportBytes(label, document).endsWith('\r'));
    EXPECT_EQ(TestEnvironment::interaction().pendingAnswers(), 0);
}

TEST(QuicktimeTextFormat, HeaderDescriptors)
{
    // Each edit changes the default style, and run holds the neighbouring header lines it has to
    // give. A visible box adds {backColor} and turns keyed text off, a shadow adds its three lines
    // after {keyedtext}, and a broken frame rate is rounded up to a whole time scale, as 23.98 to
    // 24.
    const struct {
        std::function<void(Subtitle &)> edit;
        QStringList run;
    } cases[] = {
        {[](Subtitle &s) { s.bold = s.italic = s.underline = true; },
         {"{font:Geneva}", "{bold}", "{italic}", "{underline}", "{size:36}"}},
        {[](Subtitle &s) { s.italic = true; }, {"{font:Geneva}", "{italic}", "{size:36}"}},
        {[](Subtitle &s) { s.textc = Color::rgb(255, 255, 255); }, {"{textColor:65535,65535,65535}"}},
        {[](Subtitle &s) { s.textc = Color::rgb(1, 128, 0); }, {"{textColor:257,32896,0}"}},
        {[](Subtitle &s) { s.rectc = Color::rgb(0, 0, 0); s.rectalpha = 0.5; },
         {"{timeScale:25}", "{backColor:0,0,0}", "{keyedtext:off}"}},
        {[](Subtitle &s) { s.shadowalpha = 0.5; s.shadowx = -3; s.shadowy = 4; },
         {"{keyedtext:on}", "{dropShadow:on}", "{dropShadowOffset:-3,4}", "{dropShadowTransparency:50}"}},
        {[](Subtitle &s) { s.framerate = QStringLiteral("29.97 DF"); }, {"{timeScale:30}"}},
        {[](Subtitle &s) { s.framerate = QStringLiteral("29.97 NDF"); }, {"{timeScale:30}"}},
        {[](Subtitle &s) { s.framerate = QStringLiteral("23.98"); }, {"{timeScale:24}"}},
        {[](Subtitle &s) { s.framerate = QStringLiteral("59.94"); }, {"{timeScale:60}"}},
        {[](Subtitle &s) { s.framerate = QStringLiteral("50"); }, {"{timeScale:50}"}},
        {[](Subtitle &s) { s.setstandard(QStringLiteral("NTSC")); }, {"{QTtext} ", "{width:720}"}},
    };
    for (const auto &c : cases) {
        auto document = ExportFixture::document("/tc 00:00:01:00 00:00:02:00\rOne");
        c.edit(*document->style);
        const QString text = QString::fromUtf8(ExportFixture::exportBytes(label, document));
        // Joining with the line end makes the lines match only when they stand next to each other
        // in this order, so an extra line between them fails the case.
        EXPECT_TRUE(text.contains(c.run.join(u'\r'))) << c.run.join(u'|').toStdString() << "\n" << text.toStdString();
    }
}

// The height is the leading plus two text lines of the style's font.
TEST(QuicktimeTextFormat, HeightFromTheFontsLineHeight)
{
    auto document = ExportFixture::document("/tc 00:00:01:00 00:00:02:00\rOne");
    Subtitle &s = *document->style;
    s.font = QStringLiteral("Liberation Sans");
    s.size = 50;
    s.leading = 1.5;
    const qint32 line = s.TextHeight();
    // A line height equal to the size would let a height wrongly worked out from the size pass.
    ASSERT_GT(line, 50);
    // The half comes from the leading of 1.5: a line height of 57 would give 2 * 57 + 1 and then
    // .5, so 115.5.
    EXPECT_EQ(linesOf(document).at(2), QStringLiteral("{height:%1.5}").arg(2 * line + 1));
}

TEST(QuicktimeTextFormat, TimeStampsAtEachRateAndOffset)
{
    // The frames follow a dot whatever the rate, also where drop frame time has a semicolon. The
    // offset counts only when applyoffset is true. A result below zero wraps around midnight:
    // 10:05 less 10:06 is one frame before 00:00:00:00, which at 25 frames is 23:59:59.24.
    const struct {
        const char *rate;
        const char *in;
        ExportFixture::Options options;
        const char *stamp;
    } cases[] = {
        {"29.97 DF", "01:00:00;02", {}, "[01:00:00.02]"},
        {"25", "00:00:10:05", {{"applyoffset", true}, {"applyoffsetvalue", "01:00:00:00"}}, "[01:00:10.05]"},
        {"25", "00:00:10:05", {{"applyoffset", false}, {"applyoffsetvalue", "01:00:00:00"}}, "[00:00:10.05]"},
        {"25", "00:00:10:05", {{"applyoffset", true}, {"applyoffsetvalue", "-00:00:10:06"}}, "[23:59:59.24]"},
        {"23.98", "00:00:01:23", {}, "[00:00:01.23]"},
    };
    for (const auto &c : cases) {
        auto document = ExportFixture::document(QStringLiteral("/tc %1 %1\rx").arg(QString::fromUtf8(c.in)),
                                                QString::fromUtf8(c.rate));
        const QStringList lines = linesOf(document, c.options);
        ASSERT_GE(lines.size(), 3);
        // The file ends with in stamp, text and out stamp and no line end after them, so the in
        // stamp is third from last. In and out are equal here, and the title is still written.
        EXPECT_EQ(lines[lines.size() - 3], QString::fromUtf8(c.stamp)) << c.rate << " " << c.in;
    }
}

TEST(QuicktimeTextFormat, FacesAgainstTheDocumentStyle)
{
    auto document = ExportFixture::document("/tc 00:00:01:00 00:00:02:00\r/style plain\rUpright\r\r"
                                            "/tc 00:00:03:00 00:00:04:00\rBold");
    document->style->bold = true;
    const QStringList lines = linesOf(document);
    // The header has no justify line, so the first one marks where the titles begin.
    const QStringList titles = lines.mid(lines.indexOf(QStringLiteral("{justify:center}")));
    // {bold} is the return to the document's face after the upright title; the second title
    // already has that face and adds no descriptor.
    EXPECT_EQ(titles, QStringList({"{justify:center}", "{plain}", "[00:00:01.00]", "Upright", "[00:00:02.00]",
                                   "{bold}", "[00:00:03.00]", "Bold", "[00:00:04.00]"}));
}

TEST(QuicktimeTextFormat, EncodingAndLineEnds)
{
    auto document = ExportFixture::document("/tc 00:00:01:00 00:00:02:00\rCaf\u00e9");
    // Mac Roman by default; "lineending" plays no part.
    EXPECT_TRUE(ExportFixture::exportBytes(label, document, {{"lineending", "Windows"}}).endsWith("\rCaf\x8e\r[00:00:02.00]"));
    EXPECT_TRUE(ExportFixture::exportBytes(label, document, {{"textencoding", "UTF-8"}}).endsWith("Caf\xc3\xa9\r[00:00:02.00]"));
    // This choice changes the kind of file and not just its characters: the lines come wrapped in
    // an RTF document.
    EXPECT_TRUE(ExportFixture::exportBytes(label, document, {{"textencoding", "Unicode RTF"}}).startsWith("{\\rtf1"));
}

TEST(QuicktimeTextFormat, ItsNameFolderAndCodes)
{
    QuicktimeTextExporterQV quicktime;
    quicktime.documentname = QStringLiteral("Film");
    EXPECT_EQ(quicktime.GetDefaultName(), QStringLiteral("Film.txt"));
    // With no document file set there is no folder to offer, so this has to be asked before the
    // file is given below.
    EXPECT_TRUE(quicktime.GetDefaultPath().isNull());
    quicktime.document = FileRef(QStringLiteral("/films/Film.crn"));
    EXPECT_EQ(quicktime.GetDefaultPath().path(), QStringLiteral("/films"));
    EXPECT_EQ(quicktime.GetCreator(), QStringLiteral("ttxt"));
    EXPECT_FALSE(quicktime.IsBinary());
}

} // namespace
