#include "ExportFixture.h"
#include "SubtitleReaderOracle.h"
#include "TestEnvironment.h"

#include "style/Subtitle.h"

#include <gtest/gtest.h>

namespace {

const QString label = QStringLiteral("SAMI");

// A document with a plain, centred style and a movie of 12.5 seconds.
std::shared_ptr<StoredDocumentFacts> documentOf(const QString &list, const QString &rate = QStringLiteral("25"))
{
    auto document = ExportFixture::document(list, rate);
    Subtitle &s = *document->style;
    s.font = QStringLiteral("Arial");
    s.size = 36;
    s.left->value = 60;
    s.right->value = 660;
    s.ver->value = 500;
    s.bold = s.italic = false;
    s.textc = Color::rgb(255, 255, 0);
    s.rectalpha = 0;
    s.halign = 1;
    document->moviefilename = QStringLiteral("Film.mov");
    document->movieduration = 12.5;
    return document;
}

QStringList linesOf(const std::shared_ptr<StoredDocumentFacts> &document)
{
    const QByteArray bytes = ExportFixture::exportBytes(label, document, {}, ExportFixture::application());
    EXPECT_FALSE(bytes.endsWith("\r\n"));
    return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
}

// The lines from "<Body>" on.
QStringList bodyOf(const std::shared_ptr<StoredDocumentFacts> &document)
{
    const QStringList lines = linesOf(document);
    return lines.mid(lines.indexOf(QStringLiteral("<Body>")));
}

TEST(Sami, HeadAndParagraphStyle)
{
    const QStringList expected = {
        "<SAMI>",
        "<Title>Film</Title>",
        "<Head>",
        "\t<SAMIParam>",
        "\t\tProgram {Quoravista Corantine 2.0}",
        "\t\tMedia {Film.mov}",
        "\t\tMetrics {time:ms; duration:12500}",
        "\t\tSpec {MSFT:1.0;}",
        "\t</SAMIParam>",
        "\t<STYLE TYPE = \"text/css\"><!--",
        "\t\tP { ",
        "\t\t\tmargin-left: 60px; ",
        "\t\t\tmargin-right: 108px; ",
        "\t\t\tmargin-top: 446px; ",
        "\t\t\tmargin-bottom: 22px; ",
        "\t\t\tfont-family: Arial, sans-serif; ",
        "\t\t\tfont-size: 36; ",
        "\t\t\tcolor: #FFFF00;",
        "\t\t\ttext-align: center;",
        "\t\t\t}",
        "\t--></STYLE>",
        "</Head>",
        "<Body>",
        "</Body>",
        "</SAMI>",
    };
    EXPECT_EQ(linesOf(documentOf(QString())), expected);
}

TEST(Sami, StyleDeclarationsOfTheDocumentStyle)
{
    const struct {
        qint32 size;
        bool bold;
        bool italic;
        double rectalpha;
        qint32 halign;
        QStringList declarations; // from margin-top on
    } cases[] = {
        {25, false, false, 0, 3,
         {"margin-top: 462.5px; ", "margin-bottom: 38.5px; ", "font-family: Arial, sans-serif; ", "font-size: 25; ",
          "color: #FFFF00;", "text-align: center;"}},
        {36, true, true, 0.5, 2,
         {"margin-top: 446px; ", "margin-bottom: 22px; ", "font-family: Arial, sans-serif; ", "font-size: 36; ",
          "font-weight: bold; ", "font-style: italic; ", "color: #FFFF00;", "background-color: #102030;",
          "text-align: right;"}},
        {400, false, false, 0, 7,
         {"margin-top: -100px; ", "margin-bottom: -524px; ", "font-family: Arial, sans-serif; ", "font-size: 400; ",
          "color: #FFFF00;"}},
    };
    for (const auto &c : cases) {
        auto document = documentOf(QString());
        Subtitle &s = *document->style;
        s.size = c.size;
        s.bold = c.bold;
        s.italic = c.italic;
        s.rectalpha = c.rectalpha;
        s.rectc = Color::rgb(16, 32, 48);
        s.halign = c.halign;
        const QStringList lines = linesOf(document);
        QStringList declarations = lines.mid(13, lines.indexOf(QStringLiteral("\t\t\t}")) - 13);
        for (QString &line : declarations)
            line.remove(0, 3);
        EXPECT_EQ(declarations, c.declarations) << c.size;
    }
}

TEST(Sami, SyncsInMillisecondsAndSharedOutAndInPoints)
{
    const QStringList expected = {
        "<Body>",
        "\t<SYNC Start=1000>",
        "\t\t<P>First",
        "\t\tsecond line",
        // The next title starts where this one ends: one SYNC serves both.
        "\t<SYNC Start=3480>",
        "\t\t<P>Next",
        "\t<SYNC Start=5000>",
        "\t<SYNC Start=6000>",
        "\t\t<P>&lt;i&gt;Caf&eacute; &amp; Tom&lt;/i&gt; \"x\"",
        "\t<SYNC Start=7000>",
        "</Body>",
        "</SAMI>",
    };
    EXPECT_EQ(bodyOf(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:03:12\rFirst\rsecond line\r\r"
                                               "/tc 00:00:03:12 00:00:05:00\rNext\r\runtimed\r\r"
                                               "/tc 00:00:06:00 00:00:07:00\r<i>Caf\u00e9 & Tom</i> \"x\""))),
              expected);
}

TEST(Sami, TheRealSpeedOfTheRate)
{
    const QStringList body = bodyOf(documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rHi"), "29.97 NDF"));
    EXPECT_EQ(body[1], "\t<SYNC Start=1001>");
    EXPECT_EQ(body[3], "\t<SYNC Start=2002>");
}

TEST(Sami, TitleStyleWordsBecomeInlineDeclarations)
{
    const QStringList body = bodyOf(documentOf(
        QStringLiteral("/tc 00:00:01:00 00:00:02:00\r/style bold color(255,0,0) centerleft plain Left\rOne\rTwo\r\r"
                       "/tc 00:00:03:00 00:00:04:00\r/style italic\r\r/tc 00:00:05:00 00:00:06:00\r/style centerleft\rC")));
    const QStringList expected = {
        "<Body>",
        "\t<SYNC Start=1000>",
        "\t\t<P><DIV style=\"font-weight: bold; color: #FF0000; font-weight: normal; font-style: normal; "
        "text-decoration: none; text-align: left; \">One",
        "\t\tTwo",
        "\t\t</DIV>",
        "\t<SYNC Start=2000>",
        // A title without text writes only its SYNCs.
        "\t<SYNC Start=3000>",
        "\t<SYNC Start=4000>",
        "\t<SYNC Start=5000>",
        "\t\t<P>C",
        "\t<SYNC Start=6000>",
        "</Body>",
        "</SAMI>",
    };
    EXPECT_EQ(body, expected);
}

TEST(Sami, NamesWithMarkupCharactersAreEscaped)
{
    auto document = documentOf(QStringLiteral("/tc 00:00:01:00 00:00:02:00\rHi"));
    document->title = QStringLiteral("Tom & Jerry \"Live\" <b>.crn");
    document->moviefilename = QStringLiteral("A<B>&C.mov");
    document->style->font = QStringLiteral("Evil</STYLE><b>{x;y}'\"");
    const QStringList lines = linesOf(document);
    EXPECT_EQ(lines[1], "<Title>Tom &amp; Jerry \"Live\" &lt;b&gt;</Title>");
    EXPECT_EQ(lines[5], "\t\tMedia {A&lt;B&gt;&amp;C.mov}");
    EXPECT_EQ(lines[15], "\t\t\tfont-family: Evil/STYLEbxy, sans-serif; ");
}

TEST(Sami, WithoutAMovieTheMediaIsEmpty)
{
    auto document = documentOf(QString());
    document->moviefilename.clear();
    document->movieduration = 0;
    const QStringList lines = linesOf(document);
    EXPECT_EQ(lines[5], "\t\tMedia {}");
    EXPECT_EQ(lines[6], "\t\tMetrics {time:ms; duration:0}");
}

TEST(Sami, FfmpegReadsTheSameTextAndTimes)
{
    using SubtitleReaderOracle::Event;
    const QByteArray bytes = ExportFixture::exportBytes(
        label,
        documentOf(QStringLiteral("/tc 00:00:01:00 00:00:03:12\rFirst\r\r/tc 00:00:03:12 00:00:05:00\rTom & Jerry \u00e9\r\r"
                                  "/tc 01:00:06:00 01:00:07:00\r/style bold\rBold")));
    const SubtitleReaderOracle::Reading reading = SubtitleReaderOracle::read(bytes, "out.smi", "srt");
    EXPECT_EQ(reading.errors, QString());
    // ffmpeg keeps the clearing SYNCs as events without text, and passes
    // entity references through as they stand.
    QList<Event> texts;
    for (const Event &event : reading.events)
        if (!event.text.isEmpty())
            texts << event;
    const QList<Event> expected = {
        {1000, 3480, "First"}, {3480, 5000, "Tom &amp; Jerry &eacute;"}, {3606000, 3607000, "Bold"}};
    EXPECT_EQ(texts, expected);
    ASSERT_FALSE(reading.events.isEmpty());
    EXPECT_EQ(reading.events.last().start, 3607000); // the last clear
}

} // namespace
