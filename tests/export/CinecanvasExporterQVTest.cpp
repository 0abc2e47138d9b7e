/*
 * Checks the "DLP Cinema" format as it is written and as it is read. Lists become documents,
 * exportOf turns them into XML and holds each result against the schema, and single values are
 * then picked out with XPath expressions through value. The other way, file wraps Subtitle
 * elements into a small document that DigitalCinemaFixture::read turns into a title list. Tests
 * that export need xmllint and are skipped without it. Bold, italic and underline get the most
 * attention, because they can stand around a whole title or around a part of a line.
 */
#include "DigitalCinemaFixture.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "export/CinecanvasExporterQV.h"
#include "platform/Text.h"
#include "titles/OneTitle.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using DigitalCinemaFixture::document;
using XmlLintOracle::value;

const QString label = QStringLiteral("DLP Cinema");

// The schema check does not end the calling test: EXPECT records the problem and the bytes are
// still returned, so the caller's own comparisons run as well.
QByteArray exportOf(const std::shared_ptr<StoredDocumentFacts> &facts, const ExportFixture::Options &options = {})
{
    const QByteArray bytes = ExportFixture::exportBytes(label, facts, options, ExportFixture::application());
    EXPECT_EQ(XmlLintOracle::schemaProblems(bytes, TestEnvironment::fixture(QStringLiteral("export/dlp-cinema/DCSubtitle.xsd"))),
              QString());
    return bytes;
}

// A DCSubtitle document around the given subtitles.
QString file(const QString &subtitles)
{
    // The Font has a size but no face, so titles placed inside it get no bold, italic or underline
    // from the wrapper.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DCSubtitle Version=\"1.0\">"
                          "<SubtitleID>x</SubtitleID><Font Id=\"f\" Size=\"42\">")
           + subtitles + QStringLiteral("</Font></DCSubtitle>\n");
}

TEST(DLPCinemaFormat, TheWholeFile)
{
    SKIP_WITHOUT("xmllint");
    // The three titles cover an italic run that crosses a line break, a title without an out
    // point, and a style for a whole title.
    auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:12\rHello <i>world\rand</i> you\r\r"
                                         "/tc 00:00:03:00\rUntimed\r\r"
                                         "/style italic\r/tc 10:00:00:12 10:00:01:00\rOne line"));
    facts->style->valign = 2;
    QFile golden(TestEnvironment::fixture(QStringLiteral("export/dlp-cinema/film.xml")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The identifier differs in each export, so the bytes cannot be held directly against a stored
    // file and pass through normalised first.
    EXPECT_EQ(DigitalCinemaFixture::normalised(exportOf(facts)), QString::fromUtf8(golden.readAll()));
}

TEST(DLPCinemaFormat, ItsNameLabelAndIdentifiers)
{
    SKIP_WITHOUT("xmllint");
    CinecanvasExporterQV format;
    format.documentname = QStringLiteral("Film");
    EXPECT_EQ(format.GetLabel(), label);
    EXPECT_EQ(format.GetDefaultName(), QStringLiteral("Film.xml"));
    EXPECT_FALSE(format.IsBinary());
    // Each export is a new file with an identifier of its own.
    const auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\ra"));
    // Both exports use the same facts, so a difference between the identifiers can only come from
    // the export itself.
    const QByteArray first = exportOf(facts);
    const QByteArray second = exportOf(facts);
    const QString id = value(first, QStringLiteral("string(/DCSubtitle/SubtitleID)"));
    EXPECT_EQ(id.size(), 36);
    EXPECT_NE(id, value(second, QStringLiteral("string(/DCSubtitle/SubtitleID)")));
}

// The markup inside each "Text" element, "|" between them.
QString textContents(const QByteArray &bytes)
{
    // The match is lazy, so it ends at the nearest closing tag and two elements do not merge into
    // one. It works on the raw markup because the tags inside a line are what is compared, and
    // XPath's string value would drop them.
    static const QRegularExpression text(QStringLiteral("<Text [^>]*>(.*?)</Text>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList contents;
    for (QRegularExpressionMatchIterator it = text.globalMatch(QString::fromUtf8(bytes)); it.hasNext();)
        contents << it.next().captured(1);
    return contents.join(u'|');
}

TEST(DLPCinemaFormat, FacesOfTheTitleAroundItsLinesAndRunsInside)
{
    SKIP_WITHOUT("xmllint");
    // In the around column ",," stands for a line with no face around it. A run still open at the
    // end of a line is closed there and opened again on the next, so "<i>one\rtwo</i>" gives each
    // line a Font of its own inside its Text. Only faces from the /style line go around the Text.
    // In an italic title an inner <i> adds nothing, which is why "a <i>b</i>" is written as plain
    // "a b".
    const struct {
        const char *styleWords;
        const char *text;
        const char *around; // per line: Italic, Underlined, Weight of the "Font" around its "Text", "|" between lines
        const char *inside; // per line: the markup inside its "Text"
    } cases[] = {
        {"", "This is <i>really</i> inline.", ",,", "This is <Font Italic=\"yes\">really</Font> inline."},
        {"", "<i>one\rtwo</i>", ",,|,,", "<Font Italic=\"yes\">one</Font>|<Font Italic=\"yes\">two</Font>"}, // carried over
        {"", "<u>one\rtwo</u>", ",,|,,", "<Font Underlined=\"yes\">one</Font>|<Font Underlined=\"yes\">two</Font>"},
        {"", "a <b>word</b> b\rplain", ",,|,,", "a <Font Weight=\"bold\">word</Font> b|plain"},
        {"", "one <i>x</i>\rtwo", ",,|,,", "one <Font Italic=\"yes\">x</Font>|two"}, // closed on line 1
        {"", "<b><i>x</i></b> y", ",,", "<Font Italic=\"yes\" Weight=\"bold\">x</Font> y"},
        {"bold italic", "one\rtwo", "yes,,bold|yes,,bold", "one|two"}, // the title's own style
        {"underline", "one", ",yes,", "one"},
        {"italic", "a <i>b</i> <u>c</u>", "yes,,", "a b <Font Underlined=\"yes\">c</Font>"},
        {"", "plain\rtext", ",,|,,", "plain|text"},
    };
    for (const auto &c : cases) {
        QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r") + QString::fromUtf8(c.text);
        // The first character decides: for an empty string it is the terminator, and then no
        // /style line is put in front.
        if (*c.styleWords)
            list.prepend(QStringLiteral("/style ") + QString::fromUtf8(c.styleWords) + u'\r');
        const QByteArray bytes = exportOf(document(list));
        QStringList faces;
        const qint32 lines = value(bytes, QStringLiteral("count(//Text)")).toInt();
        // XPath counts positions from 1. If the count cannot be read as a number the loop does not
        // run, and the comparison with the around column then fails.
        for (qint32 i = 1; i <= lines; ++i) {
            // The path stops after "@" so that each of the three attribute names can be appended
            // to it. Only the direct parent of the Text is looked at, and an absent attribute
            // gives an empty string.
            const QString face = QStringLiteral("(//Text)[%1]/parent::Font/@").arg(i);
            faces << value(bytes, QStringLiteral("concat(string(%1Italic), ',', string(%1Underlined), ',', string(%1Weight))")
                                      .arg(face));
        }
        EXPECT_EQ(faces.join(u'|'), QString::fromUtf8(c.around)) << c.text;
        EXPECT_EQ(textContents(bytes), QString::fromUtf8(c.inside)) << c.text;
        // The string value of an element joins the text of everything inside it, so the first Text
        // must equal the first source line with its tags removed.
        EXPECT_EQ(value(bytes, QStringLiteral("string((//Text)[1])")),
                  OneTitle::TextClean(Text::field(QString::fromUtf8(c.text), QStringLiteral("\r"), 1)));
    }
    // Attributes in their order.
    const QByteArray bytes = exportOf(document(QStringLiteral("/style bold italic underline\r/tc 00:00:01:00 00:00:02:00\ra")));
    // The style words are given as bold, italic, underline, yet the attributes must come out as
    // Italic, Underlined, Weight. The bytes are searched because the order of attributes cannot be
    // seen through XPath.
    EXPECT_TRUE(bytes.contains("<Font Italic=\"yes\" Underlined=\"yes\" Weight=\"bold\">")) << bytes.toStdString();
}

// Inline and whole-title faces come back as they were written: the runs as
// tags in their lines, the title's own faces as its style.
TEST(DLPCinemaFormat, FacesReadBack)
{
    SKIP_WITHOUT("xmllint");
    // Each pair holds the list as written and as read back. The "center" in every result comes
    // from the alignment in the exported file. The two ways of setting italics stay distinct: a
    // run over two lines returns as tags on each line, not as a style, while "/style italic"
    // returns as a style.
    DigitalCinemaFixture::expectReadBack<CinecanvasExporterQV>(
        [](const auto &facts) { return exportOf(facts); },
        {
            {"This is <i>really</i> inline.", "/style center\rThis is <i>really</i> inline."},
            {"<i>One italic block\rover two lines.</i>", "/style center\r<i>One italic block</i>\r<i>over two lines.</i>"},
            {"a <b>bold</b> and <u>under</u> <b><i>both</i></b>",
             "/style center\ra <b>bold</b> and <u>under</u> <b><i>both</i></b>"},
            {"/style italic\rWhole\rtitle", "/style center italic\rWhole\rtitle"},
            {"/style bold underline\rWhole <i>and inline</i>", "/style center bold underline\rWhole <i>and inline</i>"},
        });
}

TEST(DLPCinemaFormat, LinesOfTagsOrBlanksAreNotWritten)
{
    SKIP_WITHOUT("xmllint");
    // The second line has nothing but blanks between its tags, so only "first" may be written.
    auto facts = document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rfirst\r<i>  </i>"));
    facts->style->valign = 2;
    const QByteArray bytes = exportOf(facts);
    EXPECT_EQ(value(bytes, QStringLiteral("count(//Text)")), QStringLiteral("1"));
    EXPECT_EQ(value(bytes, QStringLiteral("string(//Text/@VPosition)")), QStringLiteral("77"));
}

TEST(DLPCinemaFormat, TheOptions)
{
    SKIP_WITHOUT("xmllint");
    const QString list = QStringLiteral("/tc 00:00:01:00 00:00:02:00\ra");
    // Without options there is one comment and no LoadFont, and the Font around the titles has no
    // Id, since there is no font for it to refer to.
    const QByteArray defaults = exportOf(document(list));
    EXPECT_EQ(value(defaults, QStringLiteral("count(/comment())")), QStringLiteral("1"));
    EXPECT_EQ(value(defaults, QStringLiteral("count(//LoadFont)")), QStringLiteral("0"));
    EXPECT_EQ(value(defaults, QStringLiteral("count(/DCSubtitle/Font/@Id)")), QStringLiteral("0"));
    EXPECT_EQ(value(defaults, QStringLiteral("concat(/DCSubtitle/ReelNumber, ' ', /DCSubtitle/Language)")),
              QStringLiteral("1 English"));
    EXPECT_EQ(value(defaults, QStringLiteral("count(/DCSubtitle/Font/Subtitle)")), QStringLiteral("1"));

    // With "fonttag" off, the sized Font goes and the Subtitle stands directly under DCSubtitle.
    // The font file still brings its LoadFont element.
    const QByteArray options = exportOf(document(list), {{"fonttag", false},
                                                         {"fontfile", "Cinema.ttf"},
                                                         {"language", "Deutsch"},
                                                         {"reelnumber", "3"}});
    // Asking for the Size attribute singles out the Font around all titles; a Font that only
    // carries faces would not be counted.
    EXPECT_EQ(value(options, QStringLiteral("count(//Font[@Size])")), QStringLiteral("0"));
    EXPECT_EQ(value(options, QStringLiteral("count(/DCSubtitle/Subtitle)")), QStringLiteral("1"));
    EXPECT_EQ(value(options, QStringLiteral("concat(/DCSubtitle/LoadFont/@Id, ' ', /DCSubtitle/LoadFont/@URI)")),
              QStringLiteral("theFont Cinema.ttf"));
    // The note about the font file is the second comment, after the one that is written without
    // any option.
    EXPECT_EQ(value(options, QStringLiteral("string(/comment()[2])")),
              QStringLiteral("You need to put the font file Cinema.ttf into the same folder than the XML file"));
    EXPECT_EQ(value(options, QStringLiteral("concat(/DCSubtitle/ReelNumber, ' ', /DCSubtitle/Language)")),
              QStringLiteral("3 Deutsch"));
    // The header in its order, the element for the font before the titles.
    EXPECT_EQ(value(options, QStringLiteral("concat(name(/DCSubtitle/*[1]), name(/DCSubtitle/*[2]), name(/DCSubtitle/*[3]), "
                                            "name(/DCSubtitle/*[4]), name(/DCSubtitle/*[5]), name(/DCSubtitle/*[6]))")),
              QStringLiteral("SubtitleIDMovieTitleReelNumberLanguageLoadFontSubtitle"));
    // Only with both the font file and the surrounding Font does the Id appear there, and it must
    // equal the Id of LoadFont for the reference to work.
    const QByteArray withTag = exportOf(document(list), {{"fontfile", "Cinema.ttf"}});
    EXPECT_EQ(value(withTag, QStringLiteral("string(/DCSubtitle/Font/@Id)")), QStringLiteral("theFont"));
}

TEST(DLPCinemaFormat, TimesInTicksOfTheSecond)
{
    SKIP_WITHOUT("xmllint");
    // The last part of a time counts 250 ticks to the second, rounded to the nearest: frame 12 at
    // 25 is 12 × 250 / 25 = 120, and frame 23 at 24 is 239.6, written as 240. At 29.97 and 23.98
    // the real running time is written, not the label, so 10:00:00:00 at 23.98 comes out 36
    // seconds later.
    const struct {
        const char *rate;
        const char *in;
        const char *timeIn;
    } cases[] = {
        {"25", "10:00:00:12", "10:00:00:120"},
        {"24", "00:00:01:23", "00:00:01:240"},  // 239.6
        {"30", "00:00:00:07", "00:00:00:058"},  // 58.3
        {"50", "00:00:00:49", "00:00:00:245"},
        {"29.97 DF", "00:01:00:02", "00:01:00:015"}, // frame 1800: 60.06 s
        {"23.98", "10:00:00:00", "10:00:36:000"},    // frame 864000: 36036 s
        {"25", "23:59:59:24", "23:59:59:240"},
    };
    for (const auto &c : cases) {
        // Only the in point varies between the rows. The out point is fixed and is not compared.
        const QByteArray bytes = exportOf(
            document(QStringLiteral("/tc %1 23:00:00:00\ra").arg(QString::fromUtf8(c.in)), QString::fromUtf8(c.rate)));
        EXPECT_EQ(value(bytes, QStringLiteral("string(//Subtitle/@TimeIn)")), QString::fromUtf8(c.timeIn)) << c.rate;
    }
}

TEST(DLPCinemaFormat, TheReader)
{
    // Ticks turn back into frames at 25: 120 × 25 / 250 = 12. SpotNumber becomes the four-digit
    // file number, and one that is too large stops at 2147483647, the highest signed 32-bit value.
    // In the first row the two lines differ in HAlign, and the title takes the alignment of its
    // first line.
    const struct {
        QString text;
        const char *titles;
    } cases[] = {
        {file("<Subtitle SpotNumber=\"3\" TimeIn=\"00:00:05:120\" TimeOut=\"00:00:06:000\">"
              "<Text HAlign=\"center\">\tfirst</Text><Text HAlign=\"left\">\t\twords\t</Text></Subtitle>"),
         "/file 0003\r/tc 00:00:05:12 00:00:06:00\r/style center\rfirst\rwords"},
        // Only the first tab goes inside the line; the faces of a font inside
        // the text are kept, another element stands as its content.
        {file("<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
              "<Text>a\tb\tc <Font Italic=\"yes\">slanted</Font> &amp; <Font Weight=\"bold\" Color=\"FFFFFFFF\">x</Font> "
              "<Ruby>y</Ruby></Text></Subtitle>"),
         "/file 0001\r/tc 00:00:01:00 00:00:02:00\rab\tc <i>slanted</i> & <b>x</b> y"},
        // A face around every line of the title is the title's own.
        {file("<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
              "<Font Italic=\"yes\"><Text VPosition=\"80\">outside</Text></Font></Subtitle>"),
         "/file 0002\r/tc 00:00:01:00 00:00:02:00\r/style italic\routside"},
        // No attributes: file 0000; no text: no lines; an overlong number stays
        // bounded (an overlong time is past the day: its title is skipped).
        {file("<Subtitle TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\"/>"
              "<Subtitle SpotNumber=\"99999999999999999999999\" TimeIn=\"00:00:02:000\" "
              "TimeOut=\"00:00:03:000\"></Subtitle>"
              "<Subtitle SpotNumber=\"4\" TimeIn=\"99999999999999999999:00:00:999999999999\" "
              "TimeOut=\"00:00:03:000\"></Subtitle>"),
         "/file 0000\r/tc 00:00:01:00 00:00:02:00\r\r/file 2147483647\r/tc 00:00:02:00 00:00:03:00"},
    };
    for (const auto &c : cases) {
        const QString read = DigitalCinemaFixture::read<CinecanvasExporterQV>(c.text);
        // Only the beginning is compared, so whatever the reader might add after the expected
        // titles would go unnoticed here.
        EXPECT_TRUE(read.startsWith(QString::fromUtf8(c.titles))) << read.toStdString();
    }
    // The declaration may start as late as character 80, in any letter case.
    const QString late = QString(79, u' ') + QStringLiteral("<?XML version=\"1.0\"?>")
                         + file(QString()).mid(file(QString()).indexOf(u'\n'));
    // The 79 blanks put the declaration at character 80, the last place allowed. One more blank in
    // the next check moves it to 81, and the reader throws.
    EXPECT_NO_THROW(DigitalCinemaFixture::read<CinecanvasExporterQV>(late));
    EXPECT_THROW(DigitalCinemaFixture::read<CinecanvasExporterQV>(u' ' + late), ExportError);
}

// Faces come from every "Font" around a line, the innermost deciding:
// around the subtitles, a subtitle, a line or a run; a "Space" is a blank, a
// "Ruby" its base text; no element of the format is read as text.
TEST(DLPCinemaFormat, TheReaderAsOtherSystemsWrite)
{
    // Title 1 is italic from the outermost Font, but its second line is switched back by an inner
    // one. Title 2 has a Font around the whole Subtitle that turns italics off and adds bold and
    // underline. Title 3 has no Font of its own and keeps the outer italics.
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DCSubtitle Version=\"1.0\"><SubtitleID>x</SubtitleID>"
        "<Font Id=\"f\" Size=\"42\" Italic=\"yes\">"
        "<Subtitle SpotNumber=\"1\" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\">"
        "<Text>First line.</Text><Font Italic=\"no\"><Text>Second <Font Weight=\"bold\">line</Font>.</Text></Font>"
        "</Subtitle>"
        "<Font Italic=\"no\" Weight=\"bold\" Underlined=\"yes\">"
        "<Subtitle SpotNumber=\"2\" TimeIn=\"00:00:03:000\" TimeOut=\"00:00:04:000\"><Text>Heavy</Text>"
        "<Text>and <Font Italic=\"yes\">slanted</Font></Text></Subtitle></Font>"
        "<Subtitle SpotNumber=\"3\" TimeIn=\"00:00:05:000\" TimeOut=\"00:00:06:000\">"
        "<Text>Left <Space Size=\"6em\"/>right</Text>"
        "<Text><Ruby><Rb>Base</Rb><Rt>Annotate</Rt></Ruby>Hello world</Text></Subtitle>"
        "</Font></DCSubtitle>\n");
    // A face becomes the title's style only if all its lines share it. Title 1 therefore gets tags
    // around its first line alone, while titles 2 and 3 get a /style line. "Left  right" has two
    // blanks, one from the text and one from Space, and the annotation in Rt is left out.
    EXPECT_EQ(DigitalCinemaFixture::read<CinecanvasExporterQV>(text),
              QStringLiteral("/file 0001\r/tc 00:00:01:00 00:00:02:00\r<i>First line.</i>\rSecond <b>line</b>.\r\r"
                             "/file 0002\r/tc 00:00:03:00 00:00:04:00\r/style bold underline\rHeavy\rand <i>slanted</i>\r\r"
                             "/file 0003\r/tc 00:00:05:00 00:00:06:00\r/style italic\rLeft  right\rBaseHello world"));
}

} // namespace

namespace {

// Times in seconds and their decimal fraction, which the form allows beside
// ticks, read to the nearest frame (halves up).
TEST(DLPCinemaFormat, TimesInDecimalSeconds)
{
    // A full stop before the last part marks decimals, a colon marks ticks, and one title may use
    // both. The fraction is multiplied by the rate: 5.5 seconds at 25 is 137.5, rounded up to
    // frame 138, which is 00:00:05:13, while 0.019 seconds is 0.475 of a frame and falls to 0. The
    // number of digits is free, so ".5" equals ".500", and a full stop with nothing after it
    // counts as zero.
    const struct {
        const char *rate;
        const char *in;
        const char *out;
        const char *timing;
    } cases[] = {
        {"25", "00:00:05.500", "00:00:06.250", "/tc 00:00:05:13 00:00:06:06"}, // frames 137.5 and 156.25
        {"24", "00:00:05.500", "00:00:06.250", "/tc 00:00:05:12 00:00:06:06"},
        {"30", "00:00:05.5", "00:01:06.25", "/tc 00:00:05:15 00:01:06:08"},    // 1987.5
        {"25", "10:20:30.019", "10:20:30.03", "/tc 10:20:30:00 10:20:30:01"},  // 0.475 and 0.75 of a frame
        {"25", "00:00:01.04", "00:00:02:000", "/tc 00:00:01:01 00:00:02:00"},  // beside ticks
        {"50", "00:00:00.0099", "00:00:01.", "/tc 00:00:00:00 00:00:01:00"},
    };
    for (const auto &c : cases) {
        // The rate goes to the reader as well, since the same decimal time falls on a different
        // frame at another rate.
        const QString read = DigitalCinemaFixture::read<CinecanvasExporterQV>(
            file(QStringLiteral("<Subtitle SpotNumber=\"1\" TimeIn=\"%1\" TimeOut=\"%2\"><Text>a</Text></Subtitle>")
                     .arg(QString::fromUtf8(c.in), QString::fromUtf8(c.out))),
            QString::fromUtf8(c.rate));
        // The whole list is compared, so the times must match exactly and no second title may
        // appear.
        EXPECT_EQ(read, QStringLiteral("/file 0001\r%1\ra").arg(QString::fromUtf8(c.timing))) << c.rate << " " << c.in;
    }
}

} // namespace
